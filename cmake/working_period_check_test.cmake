# cmake/working_period_check.cmake tried on small source trees: each case plants one file in an
# empty tree and the check must refuse it (naming it) or let it pass, as the table below says. Run
# by ctest as a script:
#     cmake -DVOREL_SOURCE_DIR=<source root> -DWORK_DIR=<scratch folder> -P cmake/working_period_check_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR and WORK_DIR must be set")
endif()

# case name|the planted file|refused (1) or not (0)|its code (";" written "," , "|" never used)
set(cases
  "a library report reads the working month|listings/src/planta.cpp|1|const int mes = shell::GLO_MES.Get()"
  "a library report reads the working period|computation/src/planta.cpp|1|const auto periodo = shell::PeriodoDeTrabalho()"
  "a library report asks for a working company|movements/src/planta.cpp|1|if (!shell::GaranteEmpresa(ctx)) return"
  "a window asks for a working company and reads the period|movements/src/planta_window.cpp|0|if (!shell::GaranteEmpresa(context())) return\n    periodo_ = shell::PeriodoDeTrabalho()"
  "a window reads the program-wide month|computation/src/planta_window.cpp|1|const int mes = shell::GLO_MES.Get()"
  "a menu entry point reads the program-wide company|exports/src/procedures.cpp|1|const auto e = shell::GLO_EMPRESA_CODIGO.Get()"
  "a menu entry point asks for a working company|listings/src/procedures.cpp|0|(void)shell::GaranteEmpresa(ctx)"
  "only a comment names the call|sheets/src/planta.cpp|0|// the window calls GaranteEmpresa(ctx) first"
  "a window reads the program-wide company name|computation/src/planta_window.cpp|1|const auto titulo = shell::GLO_EMPRESA_RAZAO.Get()"
  "a window reads the program-wide supplier option|registers/src/planta_form.cpp|1|tipo_ = shell::TipoFornecedorEmpresa.Get()"
  "a library report reads the program-wide company name|computation/src/planta.cpp|1|cab.razao = shell::GLO_EMPRESA_RAZAO.Get()"
  "a shell service reads the program-wide company|shell/services/src/planta.cpp|1|e.Codigo = GLO_EMPRESA_CODIGO.Get()"
  "a shell service reads the thread's period|shell/services/src/planta.cpp|0|const EmpresaPeriodo p = PeriodoDeTrabalho()"
  "the executable reads the program-wide year|app/src/planta.cpp|1|const int ano = shell::GLO_ANO.Get()"
  "a window reads the program-wide company folder|integration/src/planta_window.cpp|1|const auto pasta = shell::PastaEmpresa.Get()"
  "a library names the folder its period gives|integration/src/planta.cpp|0|const auto pasta = caminhos.PastaEmpresa"
  "a shell service reads the program-wide CNPJ|shell/services/src/planta.cpp|1|const auto cnpj = CNPJEmpresa.Get()"
  "the company window sets the program-wide name|shell/src/seleciona_empresa.cpp|0|GLO_EMPRESA_RAZAO.Set(razao)"
  "the working context reads the program-wide value|shell/services/src/working_context.cpp|0|return {GLO_EMPRESA_CODIGO.Get()}"
  "a test sets the working month|movements/tests/planta_test.cpp|0|shell::GLO_MES.Set(3)")

include(${CMAKE_CURRENT_LIST_DIR}/planted_files.cmake)
vorel_try_planted_files(${VOREL_SOURCE_DIR}/cmake/working_period_check.cmake "working period check" "${cases}")
