# cmake/company_tables_check.cmake tried on small source trees: each case plants one library file
# in an empty tree and the check must refuse it (naming it) or let it pass, as the table below
# says. Run by ctest as a script:
#     cmake -DVOREL_SOURCE_DIR=<source root> -DWORK_DIR=<scratch folder> -P cmake/company_tables_check_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT VOREL_SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "VOREL_SOURCE_DIR and WORK_DIR must be set")
endif()

# case name|the planted file|refused (1) or not (0)|its code (";" written "," , "|" never used)
set(cases
  "a cursor on a company table opened at its name variable|computation/src/planta.cpp|1|data::FileManager produtos(dictionary::Produtos())\n    (void)produtos.open()"
  "the thread's object opened in one expression|sheets/src/planta.cpp|1|(void)data::dictionary::file(dictionary::ForCli()).open()"
  "a member made in the constructor and opened later|listings/src/planta.cpp|1|Relatorio::Relatorio() : saldos_(dictionary::SaldosVorel()), cfo_(dictionary::CFO()) {}\nvoid Relatorio::Abre() { data::AbreArquivo(saldos_, 1, 0, 0, 1) }"
  "a window may open the working company's table|movements/src/planta_window.cpp|0|data::FileManager produtos(dictionary::Produtos())\n    (void)produtos.open()"
  "an office register at its name variable|exports/src/planta.cpp|0|data::FileManager cfo(dictionary::CFO())\n    (void)cfo.open()"
  "a company table taken from the period|computation/src/planta.cpp|0|shell::TabelasDoPeriodo tabelas(periodo)\n    auto& produtos = tabelas.Abre(dictionary::Produtos())\n    (void)produtos.f.get(keys::PRO_KEY_CODIGO)"
  "another year's file at its path|maintenance/src/planta.cpp|0|shell::OtherYearFile anterior(dictionary::SaldosVorel(), empresa, ano - 1)\n    (void)anterior.open()"
  "only a comment names the open|fiscal/src/planta.cpp|0|// data::FileManager f(dictionary::ForCli())  f.open()"
  "the thread's object handed to a guard that opens it|shell/services/src/planta.cpp|1|class Aberta { explicit Aberta(data::FileManager& f) : f_(f) { (void)f.open() } }\n    data::FileManager& pro = data::dictionary::file(dictionary::Produtos0())\n    Aberta aberta(pro)"
  "the thread's object handed straight to a helper that opens it|computation/src/planta.cpp|1|bool Abre(data::FileManager& tabela) { return tabela.open().ok() }\n    (void)Abre(data::dictionary::file(dictionary::ProdutosAliq()))"
  "a direct call of AbreNoAno outside the shell's services|listings/src/planta.cpp|1|data::FileManager saidas(dictionary::SaidaVorel())\n    (void)shell::AbreNoAno(saidas, periodo)"
  "AbreNoAno under the period's tables in the shell's services|shell/services/src/planta.cpp|0|data::Result r = AbreNoAno(fm, periodo_, opcoes.modo)"
  "a guard that opens what it is handed at the period's file|shell/services/src/planta.cpp|0|class Cursor { Cursor(data::FileManager& f, const EmpresaPeriodo& p) : tabelas_(p) { (void)tabelas_.Abre(f) } }\n    data::FileManager& aliq = data::dictionary::file(dictionary::ProdutosAliq())\n    Cursor cursor(aliq, periodo)"
  "a company table handed to a local reader that opens it at its name variable|listings/src/planta.cpp|1|class Leitura { public: Leitura(const data::TableDesc& t, std::string n) : fm_(t) {} Leitura(const data::TableDesc& t, std::string n, const shell::EmpresaPeriodo& p) : fm_(t) {} void Abre() { data::AbreArquivo(fm_, 1, 0, 0, 1) } data::FileManager fm_ }\n    Leitura produtos(dictionary::Produtos(), \"Produtos\")"
  "the same reader made on a company table in a constructor's list|listings/src/planta.cpp|1|class Leitura { public: Leitura(const data::TableDesc& t, std::string n) : fm_(t) {} Leitura(const data::TableDesc& t, std::string n, const shell::EmpresaPeriodo& p) : fm_(t) {} void Abre() { data::AbreArquivo(fm_, 1, 0, 0, 1) } data::FileManager fm_ }\n    struct Relatorio { Relatorio() : produtos_(dictionary::Produtos(), \"Produtos\") {} Leitura produtos_ }"
  "the same reader in its form with a period|listings/src/planta.cpp|0|class Leitura { public: Leitura(const data::TableDesc& t, std::string n) : fm_(t) {} Leitura(const data::TableDesc& t, std::string n, const shell::EmpresaPeriodo& p) : fm_(t) {} void Abre() { data::AbreArquivo(fm_, 1, 0, 0, 1) } data::FileManager fm_ }\n    Leitura produtos(dictionary::Produtos(), \"Produtos\", periodo)"
  "a function that opens the table handed to it|exports/src/planta.cpp|1|bool Le(const data::TableDesc& t) { data::FileManager f(t)\n    return f.open().ok() }\n    (void)Le(dictionary::ForCli())"
  "a function that only names a table's file|computation/src/planta.cpp|0|std::string Arquivo(const data::TableDesc& t, int ano) { return dictionary::CaminhoNoAno(Caminhos(ano), t) }\n    (void)Arquivo(dictionary::SaldosVorel(), 2016)")

include(${CMAKE_CURRENT_LIST_DIR}/planted_files.cmake)
vorel_try_planted_files(${VOREL_SOURCE_DIR}/cmake/company_tables_check.cmake "company tables check" "${cases}")
