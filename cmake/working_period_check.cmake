# The working company and period (GLO_EMPRESA_CODIGO, GLO_ANO, GLO_MES, TipoFornecedorEmpresa, and
# shell::PeriodoDeTrabalho() that answers the calling thread's) are read, and a working company asked
# for (shell::GaranteEmpresa), by the shell, the executable, the windows (files named *_window,
# *_form, *_browse) and the menu's entry points (a subsystem's procedures.cpp) only; they hand the
# period to the library calls as a value (shell::EmpresaPeriodo, vorel/shell/period.h). A window
# works on the company, period and options it was opened with: each procedure thread holds its own
# (vorel/shell/contexto_de_trabalho.h), which PeriodoDeTrabalho() answers on it; a window takes it
# in its set-up and its handlers use that value, never the program-wide GLO_ globals, which only the
# shell's company and period windows, the company form and the main frame read and write. Run by
# ctest as a script (cmake/working_period_check_test.cmake tries it on planted files):
#     cmake -DVOREL_SOURCE_DIR=<source root> -P cmake/working_period_check.cmake
# It fails naming every other source file that reads one of them outside a comment, and every window
# or entry point outside the shell that reads the program-wide GLO_EMPRESA_CODIGO, GLO_ANO or GLO_MES
# instead of its thread's value (tests and benchmarks, which set the working period up, are not
# looked at).
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR is not set")
endif()

set(reads "(GLO_(EMPRESA_CODIGO|ANO|MES)|TipoFornecedorEmpresa)([^A-Za-z0-9_]|$)|(PeriodoDeTrabalho|GaranteEmpresa) *\\(")
set(globals "GLO_(EMPRESA_CODIGO|ANO|MES)([^A-Za-z0-9_]|$)")
set(allowed_tops shell app tests bench docs scripts cmake)
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/*)
set(found "")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${VOREL_SOURCE_DIR}/${top} OR top IN_LIST allowed_tops OR top MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/${top}/*.cpp ${VOREL_SOURCE_DIR}/${top}/*.h)
  foreach(source IN LISTS sources)
    if(source MATCHES "/tests/")
      continue()
    endif()
    set(refused "${reads}")
    if(source MATCHES "_(window|form|browse)\\.(cpp|h)$" OR source MATCHES "/src/procedures\\.cpp$")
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
                      "and the windows, or a window reads the program-wide company or period instead of its "
                      "own (shell::PeriodoDeTrabalho() at its set-up); pass the period as a "
                      "shell::EmpresaPeriodo instead:\n  ${text}")
endif()
