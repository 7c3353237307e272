# A library call opens a company's table (one whose file the company's or the year's names give:
# products, rate history, suppliers and customers, entries, exits, balances, ...) at the file of
# the period it was handed, through shell::TabelasDoPeriodo (vorel/shell/tabelas_do_periodo.h),
# never at the table's name variable, which follows the windows' working company and year. Run by
# ctest as a script:
#     cmake -DVOREL_SOURCE_DIR=<source root> -P cmake/company_tables_check.cmake
# It fails naming every library source file (the files the working-period check looks at, and the
# shell's services) that opens a company table by its name variable: a cursor made on a company
# table (`x(dictionary::Produtos())`, `x = ...file(dictionary::ForCli())`, ...) whose `open(` or
# `AbreArquivo(` the file calls, or that it hands to a helper of its own which opens the cursor it
# is given (a function or constructor taking `data::FileManager& f` whose body calls `f.open(`), or
# an `open(` on such a table's thread object in one expression, or that object handed straight to
# such a helper. Cursors at an explicit path (`open_path`, shell::OtherYearFile) are not
# name-variable opens. The one-time conversion walks every company at its explicit paths and is
# not concerned. It fails too naming every such file outside the shell's services that calls
# shell::AbreNoAno itself: TabelasDoPeriodo stands on it and is the one way to the period's files.
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR is not set")
endif()

# The company tables and their aliases (dictionary::CaminhoNaEmpresa and CaminhoNoAno name their files).
set(company "(EntradaVorel0?|SaidaVorel0?|QuantidadeVorel[01]?|EntradaVeiculo0?|SaidaVeiculo0?|LancICMSEletronico0?|AnaliticoICMS0?|MovMaqRegistradora0?|SaldosVorel0?|Funcionarios|ACFuncionarios|Dependentes|DepVacinacao|DepSuspSF|MovFuncionarios|RefTotalMedia|RefMedCta|RefVlrMensais|ForCli0?|ForCliMorto|Produtos0?|ProdutosAliq|TabValorIndProduto|TabelaValorProdutoSaida)")
set(table "(^|[^A-Za-z_0-9])(dictionary::)?${company}\\(\\)")
# A cursor made on the table alone (`x(T())`, `x{T()}`, `x = file(T())`, `x(make(T()))`); a
# cursor at a path takes more (shell::OtherYearFile: the company and the year).
set(named "[A-Za-z_][A-Za-z_0-9]* *([({]|= *)([A-Za-z_][A-Za-z_0-9:<>]* *\\( *)*(dictionary::)?${company}\\(\\) *[)}]")
set(direct "(file|ThreadFile)\\( *(dictionary::)?${company}\\(\\) *\\) *\\. *open *\\(")
set(by_path "OtherYearFile|TabelasDoPeriodo|\\.Abre *\\(|AbreNoAno|open_path")

set(allowed_tops shell app tests bench docs scripts cmake platform dictionary tools)
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/*)
set(sources "")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${VOREL_SOURCE_DIR}/${top} OR top IN_LIST allowed_tops OR top MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE found_here RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/${top}/*.cpp ${VOREL_SOURCE_DIR}/${top}/*.h)
  list(APPEND sources ${found_here})
endforeach()
file(GLOB_RECURSE services RELATIVE ${VOREL_SOURCE_DIR} ${VOREL_SOURCE_DIR}/shell/services/src/*.cpp
     ${VOREL_SOURCE_DIR}/shell/services/include/*.h)
list(APPEND sources ${services})

set(found "")
set(direct_calls "")
foreach(source IN LISTS sources)
  if(source MATCHES "/tests/" OR source MATCHES "_(window|form|browse)\\.(cpp|h)$" OR source MATCHES "/src/procedures\\.cpp$")
    continue()
  endif()
  file(READ ${VOREL_SOURCE_DIR}/${source} content)
  string(REGEX REPLACE "//[^\n]*" "" content "${content}")
  if(NOT source MATCHES "^shell/services/" AND content MATCHES "(^|[^A-Za-z_0-9])AbreNoAno *\\(")
    list(APPEND direct_calls ${source})
  endif()
  # A list of lines (brackets would join list elements in CMake).
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "<" content "${content}")
  string(REPLACE "]" ">" content "${content}")
  string(REGEX REPLACE "\n" ";" lines "${content}")
  # The file's helpers that open the cursor handed to them: `H(... FileManager& p` whose body (from
  # its line to the closing brace at that line's indentation) calls `p.open(`.
  set(helpers "")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]* *\\([^(){}=]*FileManager *& *[A-Za-z_][A-Za-z_0-9]*" signatures "${content}")
  foreach(signature IN LISTS signatures)
    string(REGEX REPLACE "^([A-Za-z_][A-Za-z_0-9]*).*$" "\\1" helper "${signature}")
    string(REGEX REPLACE "^.*[^A-Za-z_0-9]([A-Za-z_][A-Za-z_0-9]*)$" "\\1" param "${signature}")
    string(FIND "${content}" "${signature}" at)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(FIND "${before}" "\n" line_start REVERSE)
    math(EXPR line_start "${line_start} + 1")
    string(SUBSTRING "${content}" ${line_start} -1 body)
    string(REGEX MATCH "^ +" indent "${body}")
    string(FIND "${body}" "\n${indent}}" end)
    string(SUBSTRING "${body}" 0 ${end} body)
    if(body MATCHES "(^|[^A-Za-z_0-9.>])${param} *(\\.|->) *open *\\(")
      list(APPEND helpers ${helper})
    endif()
  endforeach()
  set(opens FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "${direct}")
      set(opens TRUE)
      break()
    endif()
    if(NOT line MATCHES "${table}" OR line MATCHES "${by_path}")
      continue()
    endif()
    foreach(helper IN LISTS helpers)
      if(line MATCHES "(^|[^A-Za-z_0-9])${helper}( +[A-Za-z_][A-Za-z_0-9]*)? *[({] *(ui::|data::)?(dictionary::file|ThreadFile) *\\( *(dictionary::)?${company}\\(\\)")
        set(opens TRUE)
        break()
      endif()
    endforeach()
    string(REGEX MATCHALL "${named}" names "${line}")
    foreach(name IN LISTS names)
      string(REGEX REPLACE "^([A-Za-z_][A-Za-z_0-9]*).*$" "\\1" name "${name}")
      if(content MATCHES "(^|[^A-Za-z_0-9.>])${name} *(\\.|->) *open *\\(" OR
         content MATCHES "AbreArquivo *\\( *\\*?${name} *[,)]")
        set(opens TRUE)
      endif()
      foreach(helper IN LISTS helpers)
        if(content MATCHES "(^|[^A-Za-z_0-9])${helper}( +[A-Za-z_][A-Za-z_0-9]*)? *[({] *\\*?${name} *[,)}]")
          set(opens TRUE)
        endif()
      endforeach()
      if(opens)
        break()
      endif()
    endforeach()
    if(opens)
      break()
    endif()
  endforeach()
  if(opens)
    list(APPEND found ${source})
  endif()
endforeach()

set(messages "")
if(found)
  list(JOIN found "\n  " text)
  string(APPEND messages "A library file opens a company table by its name variable (the windows' working company "
                         "and year); open it through shell::TabelasDoPeriodo at the period handed down:\n  ${text}\n")
endif()
if(direct_calls)
  list(JOIN direct_calls "\n  " text)
  string(APPEND messages "A library file calls shell::AbreNoAno itself; take the period's tables through "
                         "shell::TabelasDoPeriodo, which opens them so and closes them:\n  ${text}\n")
endif()
if(messages)
  message(FATAL_ERROR "${messages}")
endif()
