# The working company and period (GLO_EMPRESA_CODIGO, GLO_EMPRESA_RAZAO, GLO_ANO, GLO_MES,
# TipoFornecedorEmpresa, CNPJEmpresa, InicioPeriodo, FimPeriodo, the folders PastaEmpresa,
# PastaEmpresaVorel, PastaEscrita and PastaAno, and shell::PeriodoDeTrabalho() that answers the
# calling thread's) are read, and a working company asked for (shell::GaranteEmpresa), by the
# shell, the executable, the windows (files named *_window, *_form, *_browse) and the menu's entry
# points (a subsystem's procedures.cpp) only; they hand the period to the library calls as a value (shell::EmpresaPeriodo,
# vorel/shell/period.h). A window works on the company, period and options it was opened with: each
# procedure thread holds its own (vorel/shell/contexto_de_trabalho.h), which PeriodoDeTrabalho() and
# ContextoDeTrabalhoAtual() answer on it; a window takes it in its set-up and its handlers use that
# value, never the program-wide globals, which only the files that own them name: the globals
# themselves, the working context (their thread values' source), the company and period windows
# and the company form (which set them) and the main frame (which shows them). Run by ctest as a
# script (cmake/working_period_check_test.cmake tries it on planted files):
#     cmake -DVOREL_SOURCE_DIR=<source root> -P cmake/working_period_check.cmake
# It fails naming every library file that reads one of them outside a comment, and every other
# file, in the shell and the executable too, that names one of the program-wide globals instead of
# its thread's value (tests and benchmarks, which set the working period up, are not looked at).
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR is not set")
endif()

set(globals "(GLO_(EMPRESA_CODIGO|EMPRESA_RAZAO|ANO|MES)|TipoFornecedorEmpresa|CNPJEmpresa|InicioPeriodo|FimPeriodo)([^A-Za-z0-9_]|$)|Pasta(Empresa|EmpresaVorel|Escrita|Ano)\\.(Get|Set) *\\(")
set(reads "${globals}|(PeriodoDeTrabalho|GaranteEmpresa) *\\(")
set(skipped_tops tests bench docs scripts cmake)
# The shell and the executable read the working value freely, but not the program-wide globals.
set(shell_tops shell app)
set(owners
  shell/services/include/vorel/shell/globals.h
  shell/services/src/globals.cpp
  shell/services/src/working_context.cpp
  shell/src/seleciona_empresa.cpp
  shell/src/seleciona_periodo.cpp
  shell/src/empresa_form.cpp
  shell/src/main_frame.cpp)
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/*)
set(found "")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${VOREL_SOURCE_DIR}/${top} OR top IN_LIST skipped_tops OR top MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/${top}/*.cpp ${VOREL_SOURCE_DIR}/${top}/*.h)
  foreach(source IN LISTS sources)
    if(source MATCHES "/tests/" OR source IN_LIST owners)
      continue()
    endif()
    set(refused "${reads}")
    if(top IN_LIST shell_tops OR source MATCHES "_(window|form|browse)\\.(cpp|h)$"
       OR source MATCHES "/src/procedures\\.cpp$")
      set(refused "${globals}")
    endif()
    file(STRINGS ${VOREL_SOURCE_DIR}/${source} lines REGEX "${refused}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "${refused}")
        list(APPEND found ${source})
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "The working period is read, or a working company asked for, outside the shell "
                      "and the windows, or a file reads the program-wide company, its name or the period "
                      "instead of its thread's (shell::PeriodoDeTrabalho() or "
                      "shell::ContextoDeTrabalhoAtual() at a window's set-up); pass the period as a "
                      "shell::EmpresaPeriodo instead:\n  ${text}")
endif()
