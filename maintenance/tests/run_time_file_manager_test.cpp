// The table maintenance window and its operations on our files: the two questions, the sorted list
// and the buttons that follow the marks, the run-time files passed over, Info and Create on a missing
// file, a file another process holds left alone with its message while the run goes on, a stopped
// table left as it was (the progress window's "&Cancel" stops the table in hand so), Fix, Release
// and Freshen from the window, Fix on files that no longer open (cut short, header written over),
// Fix ending soon on a large entries table cut inside a page of its records, and another table's file
// left as it is by every operation, and so a newer release's file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <thread>

#include "arquivo_ilegivel.h"
#include "reparo_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/open_mode.h"
#include "vorel/data/sqlite_collation.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/maintenance/manutencao_arquivos.h"

namespace vorel::maintenance::testing {
namespace {

using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

const char* kSuporte = "Esta opção deve ser utilizada mediante suporte técnico! Deseja continuar ?";
const char* kEstacoes = "Esta opção não deve ser utilizada se existir alguma estação com o programa aberto. Deseja continuar ?";

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct RunTimeFileManagerTest : ReparoFixture {
    // `n` rate-history rows and one product in the working company's (shared) files.
    void Registros(int n) {
        Grava<ProdutosRec>(dictionary::Produtos(), [](ProdutosRec& p) { p.Codigo = Decimal(1); });
        Aliquotas(n);
    }
    // `n` rate-history rows alone.
    void Aliquotas(int n) {
        Grava<ProdutosAliqRec>(dictionary::ProdutosAliq(), n, [](ProdutosAliqRec& a, int i) {
            a.CODIGO_PRODUTO = Decimal(1 + i % 50);
            a.CODIGO = Decimal(i + 1);
            a.ALIQUOTA = D("18");
            a.DATA_INICIAL = Dia(2000, 1, 1) + i;
        });
    }
    std::string Arquivo(const data::TableDesc& d) { return files::resolve(d.file_name()).string(); }
    // Drops a key's index of the file (it then opens with 46) and tells whether it is still missing.
    static void SemIndice(const std::string& file) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP INDEX k1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    static bool TemIndice(const std::string& file) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'k1'", -1, &st, nullptr);
        const bool tem = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return tem;
    }
    // Opens the window past its two questions.
    int Abre() {
        ui->Start("RunTimeFileManager");
        ui->Answer("&Sim");
        ui->Answer("&Sim");
        return ui->WindowByCaption("Atualização Arquivos");
    }
    ui::HeadlessDriver::Ctl Lista(int w) { return ui->Control(w, 1); }
    // The row (1-based) of a description.
    int Linha(int w, const std::string& descricao) {
        const auto rows = ui->Rows(Lista(w));
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i][1] == descricao) return static_cast<int>(i) + 1;
        ADD_FAILURE() << "no row " << descricao;
        return 1;
    }
    void Marca(int w, const std::string& descricao) { ui->PickRow(Lista(w), Linha(w, descricao), true); }
    std::vector<std::string> Colunas(int w, const std::string& descricao) {
        return ui->Rows(Lista(w))[static_cast<std::size_t>(Linha(w, descricao) - 1)];
    }
};

TEST_F(RunTimeFileManagerTest, AsksTwiceThenListsTheTablesByDescriptionWithButtonsFollowingTheMarks) {
    StartUser();
    ui->Start("RunTimeFileManager");
    ASSERT_TRUE(ui->HasMessageBox());
    auto pergunta = ui->PendingMessageBox();
    EXPECT_EQ(pergunta.text, kSuporte);
    EXPECT_EQ(pergunta.title, "ATENÇÃO!!!");
    EXPECT_EQ(pergunta.buttons, (std::vector<std::string>{"&Não", "&Sim"}));
    EXPECT_EQ(pergunta.defaultButton, 1);
    ui->Answer("&Não");
    ASSERT_TRUE(ui->HasMessageBox());  // the second is asked all the same
    EXPECT_EQ(ui->PendingMessageBox().text, kEstacoes);
    EXPECT_EQ(ui->PendingMessageBox().defaultButton, 1);
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow("Atualização Arquivos"));

    const int w = Abre();
    const auto rows = ui->Rows(Lista(w));
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[0][1], "Aliquotas dos produtos por periodo");
    EXPECT_EQ(rows[1][1], "Analítico da Vorel");
    EXPECT_EQ(rows[2][1], "Arquivo da quantidade da Vorel");
    EXPECT_EQ(rows[3][1], "Arquivo de Empresas");
    EXPECT_EQ(Linha(w, "Tabela de alterações no cadastro de func"), 35);  // a description's first 40 characters
    for (const auto& r : rows) EXPECT_EQ(r[2], "?");
    const char* operacoes[] = {"&Reindexa", "&Limpa", "&Atualiza", "&Corrige", "Força Indexação", "&Informações",
                               "&Cria Arquivos"};
    auto habilitados = [&] {
        int n = 0;
        for (const char* b : operacoes) n += ui->State(ui->ByText(w, b)).enabled ? 1 : 0;
        return n;
    };
    EXPECT_EQ(habilitados(), 0);
    // The list opens on its first row: Enter there marks it, and again unmarks it.
    ASSERT_EQ(ui->Focus(w), Lista(w).feq);
    ui->Key(w, ui::key::Enter);
    EXPECT_EQ(ui->CellAt(Lista(w), 1, 1).icon, 1);
    EXPECT_EQ(habilitados(), 7);
    ui->Key(w, ui::key::Enter);
    EXPECT_EQ(ui->CellAt(Lista(w), 1, 1).icon, 0);
    ui->PickRow(Lista(w), 2, true);
    EXPECT_EQ(ui->CellAt(Lista(w), 2, 1).icon, 1);
    EXPECT_EQ(habilitados(), 7);
    ui->PickRow(Lista(w), 2, true);
    EXPECT_EQ(ui->CellAt(Lista(w), 2, 1).icon, 0);
    EXPECT_EQ(habilitados(), 0);
    ui->Press(ui->ByText(w, "&Marca Todos"));
    EXPECT_EQ(habilitados(), 7);
    ui->Press(ui->ByText(w, "&Desmarca Todos"));
    EXPECT_EQ(habilitados(), 0);
}

TEST_F(RunTimeFileManagerTest, RunTimeFilesArePassedOverAndAMissingFileIsToldThenCreated) {
    StartUser();
    const int w = Abre();
    Marca(w, "ImpMatricial");
    ui->Press(ui->ByText(w, "&Informações"));
    EXPECT_FALSE(ui->HasWindow("Progress..."));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(Colunas(w, "ImpMatricial")[2], "?");
    EXPECT_EQ(Colunas(w, "ImpMatricial")[3], "Arquivo temporário");

    const std::string lote = dictionary::CaminhoLoteVorel.get();
    ASSERT_FALSE(files::exists(lote));
    Marca(w, "ImpMatricial");
    Marca(w, "Arquivo de Lote Vorel");
    ui->Press(ui->ByText(w, "&Informações"));
    EXPECT_EQ(Colunas(w, "Arquivo de Lote Vorel")[2], "?");
    EXPECT_EQ(Colunas(w, "Arquivo de Lote Vorel")[3], "Error 2 : Arquivo não encontrado");
    EXPECT_FALSE(files::exists(lote));
    ui->Press(ui->ByText(w, "&Cria Arquivos"));
    EXPECT_EQ(Colunas(w, "Arquivo de Lote Vorel")[2], "0");
    EXPECT_EQ(Colunas(w, "Arquivo de Lote Vorel")[3], lote);
    EXPECT_TRUE(files::exists(lote));
}

TEST_F(RunTimeFileManagerTest, AFileAnotherProcessHoldsIsSaidAndLeftAsItWasWhileTheRunGoesOn) {
    Registros(300);
    const std::string produtos = Arquivo(dictionary::Produtos()), aliq = Arquivo(dictionary::ProdutosAliq());
    int ida[2];
    ASSERT_EQ(pipe(ida), 0);
    const pid_t filho = fork();
    if (filho == 0) {
        std::thread([&] {
            data::FileManager fm(dictionary::Produtos());
            char c = fm.open_path(produtos).ok() ? 'o' : 'x';
            if (write(ida[1], &c, 1) != 1) _exit(2);
            for (;;) pause();
        }).join();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ida[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    const std::string antes = Bytes(produtos);

    StartUser();
    const int w = Abre();
    Marca(w, "Cadastro de Produtos");
    Marca(w, "Aliquotas dos produtos por periodo");
    for (const char* botao : {"&Reindexa", "&Limpa"}) {
        SCOPED_TRACE(botao);
        SemIndice(aliq);
        ui->Press(ui->ByText(w, botao));
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().title, "File Access Error");
        EXPECT_EQ(ui->PendingMessageBox().text,
                  "This option requires exclusive file access.|Please ensure no other users are in the system. "
                  "|An error occured trying to open the file : Error Arquivo bloqueado por outro usuário (" +
                      text::to_utf8(files::to_display_path(dictionary::Produtos().file_name())) + ")");
        ui->Answer(1);
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasWindow("Progress..."));
        EXPECT_EQ(Colunas(w, "Aliquotas dos produtos por periodo")[2], "300");
        EXPECT_EQ(TemIndice(aliq), std::string(botao) == "&Reindexa");
    }
    kill(filho, SIGKILL);
    waitpid(filho, nullptr, 0);
    EXPECT_EQ(Bytes(produtos), antes);
    EXPECT_EQ(Colunas(w, "Cadastro de Produtos")[2], "?");
}

// A file another window of this program holds (the products register open in its own thread):
// said as this workstation's hold, with what to do, never as another user's; the words on the main
// frame's registers belong to the company register and its branches alone.
TEST_F(RunTimeFileManagerTest, AFileThisProgramHoldsElsewhereIsSaidAsThisWorkstationsHold) {
    Registros(3);
    const auto tabelas = TabelasDaManutencao();
    const auto produtos = std::find_if(tabelas.begin(), tabelas.end(), [](const TabelaListada& t) {
        return t.rotulo == "Produtos";
    });
    ASSERT_NE(produtos, tabelas.end());
    std::promise<void> aberto, solta;
    std::thread janela([&] {
        data::FileManager fm(dictionary::Produtos());
        ASSERT_TRUE(fm.open().ok());
        aberto.set_value();
        solta.get_future().wait();
        (void)fm.close();
    });
    aberto.get_future().wait();
    const ResultadoOperacao r = NaThread([&] { return ExecutaOperacao(Operacao::Build, *produtos); });
    solta.set_value();
    janela.join();
    EXPECT_EQ(r.acessoNegado,
              "An error occured trying to open the file : Error Arquivo em uso nesta estação: aberto por este "
              "programa, em outra janela ou na janela principal, de um modo que impede esta abertura (" +
                  text::to_utf8(files::to_display_path(dictionary::Produtos().file_name())) +
                  ")|Feche as janelas deste programa que usam o arquivo e tente de novo.");
}

TEST_F(RunTimeFileManagerTest, AStoppedBuildLeavesTheTableAsItWasAndALaterOneBuildsIt) {
    Registros(300);
    const std::string aliq = Arquivo(dictionary::ProdutosAliq());
    SemIndice(aliq);
    const auto tabelas = TabelasDaManutencao();
    const TabelaListada& historico = tabelas[0];
    ASSERT_EQ(historico.rotulo, "ProdutosAliq");
    const ResultadoOperacao parado = NaThread([&] {
        return ExecutaOperacao(Operacao::Build, historico, [](const std::string& acao, int) { return acao != "Key :PALIQ:KEY:CODIGOPRODUTO"; });
    });
    EXPECT_FALSE(TemIndice(aliq));
    EXPECT_EQ(parado.registros, "300");
    const ResultadoOperacao feito = NaThread([&] { return ExecutaOperacao(Operacao::Build, historico); });
    EXPECT_TRUE(TemIndice(aliq));
    EXPECT_EQ(feito.registros, "300");
}

TEST_F(RunTimeFileManagerTest, FixReleaseAndFreshenFromTheWindow) {
    Registros(2000);
    const std::string aliq = Arquivo(dictionary::ProdutosAliq());
    StartUser();
    const int w = Abre();
    Marca(w, "Aliquotas dos produtos por periodo");
    // A sound file: Fix changes nothing.
    const std::string antes = Bytes(aliq);
    ui->Press(ui->ByText(w, "&Corrige"));
    EXPECT_EQ(Colunas(w, "Aliquotas dos produtos por periodo")[2], "2000");
    EXPECT_EQ(Colunas(w, "Aliquotas dos produtos por periodo")[3], dictionary::CaminhoProdutosAliq.get());
    EXPECT_EQ(Bytes(aliq), antes);
    // A damaged key: rebuilt whole, the original kept.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(aliq.c_str(), &db), SQLITE_OK);
        data::register_collations(db);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat WHERE name = 'k1' AND pagetype = 'leaf'", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const long pagina = sqlite3_column_int64(st, 0), tamanho = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(db);
        std::fstream f(aliq, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((pagina - 1) * tamanho);
        const std::string lixo(static_cast<std::size_t>(tamanho), '\x5A');
        f.write(lixo.data(), static_cast<std::streamsize>(lixo.size()));
    }
    ui->Press(ui->ByText(w, "&Corrige"));
    const auto linha = Colunas(w, "Aliquotas dos produtos por periodo");
    EXPECT_EQ(linha[2], "2000");
    EXPECT_EQ(linha[3].rfind("Refeito: 2000 registros mantidos, 0 perdidos; original em " + dictionary::CaminhoProdutosAliq.get() + ".", 0), 0u)
        << linha[3];
    // Release reads everything and changes nothing; Freshen rewrites it and tells its count.
    ui->Press(ui->ByText(w, "&Atualiza"));
    EXPECT_EQ(Colunas(w, "Aliquotas dos produtos por periodo")[2], "2000");
    EXPECT_EQ(Colunas(w, "Aliquotas dos produtos por periodo")[3], dictionary::CaminhoProdutosAliq.get());
    ui->Press(ui->ByText(w, "Força Indexação"));
    EXPECT_EQ(Colunas(w, "Aliquotas dos produtos por periodo")[2], "2000");
    EXPECT_EQ(Le<ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_Key_Codigo).size(), 2000u);
}

// A file cut to half, to nothing, or whose header was written over no longer opens as a table:
// "&Corrige" keeps what still reads of it, says how many records that is, and keeps the damaged
// original under its dated name; a file from which nothing reads is made an empty table, with a box.
TEST_F(RunTimeFileManagerTest, FixKeepsWhatStillReadsOfAFileThatNoLongerOpens) {
    enum class Dano { Metade, Vazio, Cabecalho };
    const std::string aliq = Arquivo(dictionary::ProdutosAliq());
    const std::string nome = dictionary::CaminhoProdutosAliq.get();
    const std::string linha = "Aliquotas dos produtos por periodo";
    StartUser();
    const int w = Abre();
    Marca(w, linha);
    for (const Dano dano : {Dano::Metade, Dano::Vazio, Dano::Cabecalho}) {
        SCOPED_TRACE(static_cast<int>(dano));
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(aliq).parent_path()))
            if (e.path().filename().string().rfind(std::filesystem::path(aliq).filename().string(), 0) == 0)
                std::filesystem::remove(e.path());
        Aliquotas(2000);
        const auto tamanho = std::filesystem::file_size(aliq);
        if (dano == Dano::Cabecalho) {
            std::fstream f(aliq, std::ios::in | std::ios::out | std::ios::binary);
            const std::string lixo(4096, '\x5A');
            f.write(lixo.data(), static_cast<std::streamsize>(lixo.size()));
        } else {
            std::filesystem::resize_file(aliq, dano == Dano::Metade ? tamanho / 2 : 0);
        }
        const std::string antes = Bytes(aliq);
        // Before: the file does not even open.
        ui->Press(ui->ByText(w, "&Informações"));
        EXPECT_EQ(Colunas(w, linha)[2], "?");
        EXPECT_EQ(Colunas(w, linha)[3].rfind("Error 47 : ", 0), 0u) << Colunas(w, linha)[3];

        ui->Press(ui->ByText(w, "&Corrige"));
        std::string aviso;
        if (ui->HasMessageBox()) {
            aviso = ui->PendingMessageBox().text;
            EXPECT_EQ(ui->PendingMessageBox().title, "Atenção");
            ui->Answer(1);
            ui->WaitIdle();
        }
        const auto mantidos = Le<ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_Key_Codigo);
        const auto colunas = Colunas(w, linha);
        EXPECT_EQ(colunas[2], std::to_string(mantidos.size()));
        std::string original;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(aliq).parent_path()))
            if (e.path().filename().string().rfind(std::filesystem::path(aliq).filename().string() + ".", 0) == 0)
                original = e.path().string();
        ASSERT_FALSE(original.empty());
        EXPECT_EQ(Bytes(original), antes);
        const std::string guardado = nome + original.substr(aliq.size());
        if (dano == Dano::Vazio) {
            EXPECT_TRUE(mantidos.empty());
            EXPECT_EQ(colunas[3], "Refeito vazio: nenhum registro pôde ser lido; original em " + guardado);
            EXPECT_EQ(aviso, "Nenhum registro do arquivo " + nome +
                                 " pôde ser lido. O arquivo foi refeito vazio; o original danificado foi guardado em " +
                                 guardado + ".");
            continue;
        }
        EXPECT_TRUE(aviso.empty()) << aviso;
        if (dano == Dano::Cabecalho) EXPECT_EQ(mantidos.size(), 2000u);
        else EXPECT_GT(mantidos.size(), 400u);
        for (const ProdutosAliqRec& a : mantidos) EXPECT_EQ(a.DATA_INICIAL, Dia(2000, 1, 1) + static_cast<std::int32_t>(Decimal(a.CODIGO).to_integer() - 1));
        EXPECT_EQ(colunas[3].rfind("Refeito: " + std::to_string(mantidos.size()) + " registros mantidos, ", 0), 0u) << colunas[3];
        EXPECT_NE(colunas[3].find(" perdidos; original em " + guardado), std::string::npos) << colunas[3];
    }
}

// The rate history's file replaced by another table's (a copy of the suppliers' register), its keys
// missing too: no operation rebuilds, packs, repairs or rewrites it as the rate history; each tells
// the cause, and the file stays byte for byte with nothing beside it.
TEST_F(RunTimeFileManagerTest, AnotherTablesFileIsLeftAsItIsByEveryOperation) {
    Registros(300);
    const std::string aliq = Arquivo(dictionary::ProdutosAliq());
    vorel::testing::Estraga(aliq, vorel::testing::Ilegivel::OutraTabela);
    SemIndice(aliq);
    const std::string antes = Bytes(aliq);
    const auto tabelas = TabelasDaManutencao();
    const TabelaListada& historico = tabelas[0];
    ASSERT_EQ(historico.rotulo, "ProdutosAliq");
    const std::string causa = "Arquivo inválido: o arquivo é da tabela ForCli, não da tabela ProdutosAliq";
    for (const Operacao op : {Operacao::Build, Operacao::Pack, Operacao::Release, Operacao::Fix, Operacao::Freshen,
                              Operacao::Info, Operacao::Create}) {
        SCOPED_TRACE(static_cast<int>(op));
        const ResultadoOperacao r = NaThread([&] { return ExecutaOperacao(op, historico); });
        if (op == Operacao::Build || op == Operacao::Pack || op == Operacao::Release) {
            EXPECT_NE(r.acessoNegado.find("Error " + causa), std::string::npos) << r.acessoNegado;
            EXPECT_TRUE(r.acessoNegado.ends_with("|Restaure a cópia de segurança do arquivo.")) << r.acessoNegado;
            EXPECT_TRUE(r.acessoNegado.starts_with("An error occured")) << "no other user is in its way";
        } else {
            EXPECT_EQ(r.registros, "?");
            EXPECT_EQ(r.nome, "Error 47 : " + causa);
        }
        EXPECT_EQ(Bytes(aliq), antes);
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(aliq).parent_path()))
            EXPECT_NE(e.path().filename().string().rfind(std::filesystem::path(aliq).filename().string() + ".", 0), 0u)
                << e.path();
    }
}

// The states' file as a newer release wrote it (structure version 12, a field more holding data):
// no operation rebuilds its keys, packs, repairs, rewrites or reads it as this program's states
// table, which would drop the field; each tells the file's version and the one this program reads,
// and the file stays byte for byte with nothing beside it. From the window, "&Reindexa" and
// "&Atualiza" say it in their box, naming the file, with what to do (bring the program up to that
// release), and list the table's row as it was.
TEST_F(RunTimeFileManagerTest, ANewerReleasesFileIsLeftAsItIsByEveryOperation) {
    const std::string estados = Arquivo(dictionary::Estados());
    Grava<dictionary::EstadosRec>(dictionary::Estados(), 3, [](dictionary::EstadosRec& e, int i) {
        e.UF = std::string(1, static_cast<char>('A' + i)) + "X";
        e.DESC = "Estado " + std::to_string(i);
    });
    vorel::testing::GravaVersaoMaisNova(estados, 12, "EST:REGIAO", "Sudeste");
    SemIndice(estados);
    const std::string antes = Bytes(estados);
    const auto tabelas = TabelasDaManutencao();
    const auto tabela = std::find_if(tabelas.begin(), tabelas.end(), [](const TabelaListada& t) {
        return t.tabela == &dictionary::Estados();
    });
    ASSERT_NE(tabela, tabelas.end());
    const std::string causa =
        "Arquivo inválido: o arquivo é de uma versão mais nova da tabela Estados (12); este programa lê até a 11";
    for (const Operacao op : {Operacao::Build, Operacao::Pack, Operacao::Release, Operacao::Fix, Operacao::Freshen,
                              Operacao::Info, Operacao::Create}) {
        SCOPED_TRACE(static_cast<int>(op));
        const ResultadoOperacao r = NaThread([&] { return ExecutaOperacao(op, *tabela); });
        if (op == Operacao::Build || op == Operacao::Pack || op == Operacao::Release) {
            EXPECT_NE(r.acessoNegado.find("Error " + causa), std::string::npos) << r.acessoNegado;
        } else {
            EXPECT_EQ(r.registros, "?");
            EXPECT_EQ(r.nome, "Error 47 : " + causa);
        }
        EXPECT_EQ(Bytes(estados), antes);
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(estados).parent_path()))
            EXPECT_NE(e.path().filename().string().rfind(std::filesystem::path(estados).filename().string() + ".", 0), 0u)
                << e.path();
    }

    StartUser();
    const int w = Abre();
    const std::string linha = "Tabela de Estados da Feredação";
    Marca(w, linha);
    for (const char* botao : {"&Reindexa", "&Atualiza"}) {
        SCOPED_TRACE(botao);
        ui->Press(ui->ByText(w, botao));
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().title, "File Access Error");
        // No other user holds it: the box says what to do, not to look for other users.
        EXPECT_EQ(ui->PendingMessageBox().text,
                  "An error occured trying to open the file : Error " + causa + " (" +
                      text::to_utf8(files::to_display_path(dictionary::Estados().file_name())) +
                      ")|Atualize o programa desta estação para a versão que gravou o arquivo.");
        ui->Answer(1);
        ui->WaitIdle();
        EXPECT_EQ(Colunas(w, linha)[2], "?");
        EXPECT_FALSE(TemIndice(estados));
        EXPECT_EQ(Bytes(estados), antes);
    }
}

// A company's entries table of 20,000 rows cut inside a page of its records (which once sent "&Corrige"
// round the records it had already copied, for as long as it was let run), at places and depths into
// the page like a clerk's file cut at 2,222,080, 2,220,132, 4,001,696 and 827,415 bytes: each repair
// ends in seconds (a run still going after a minute is stopped, and fails here), keeping every record
// of the pages before the cut and those of the cut page the file still holds whole, each once and as it
// was written, never one made of the zeros past the end.
TEST_F(RunTimeFileManagerTest, FixEndsSoonOnALargeTableCutInsideAPageOfItsRecords) {
    using dictionary::EntradaVorelRec;
    constexpr int kLinhas = 20000;
    const auto preenche = [](EntradaVorelRec& e, int i) {
        e.Cnpj = std::to_string(11222333000100LL + (i % 40) * 97);
        e.DataEmissao = Dia(2016, 1, 1) + i / 60;
        e.Serie = "1";
        e.Numero = static_cast<std::uint32_t>(i + 1);
        e.CFO = 1403;
        e.Quantidade = Decimal(1 + i % 13);
        e.BaseICMS = Decimal(100 + i % 900);
        e.ValorICMS = Decimal(18 + i % 162);
        e.CodMercadoria = Decimal(1 + i % 500);
        e.Aliquota = D("18");
        e.MesImpor = static_cast<std::uint8_t>(1 + (i / 60) % 12);
        e.Estado = "SP";
        e.Lote = "L" + std::to_string(i % 97);
        e.CodigoForCli = static_cast<std::uint32_t>(1 + i % 40);
    };
    const auto linha = [](const EntradaVorelRec& e) {
        return std::to_string(e.Numero) + "|" + e.Cnpj.str() + "|" + std::to_string(e.DataEmissao) + "|" +
               e.Serie.str() + "|" + std::to_string(e.CFO) + "|" + Decimal(e.Quantidade).to_fixed(3) + "|" +
               Decimal(e.BaseICMS).to_fixed(2) + "|" + Decimal(e.ValorICMS).to_fixed(2) + "|" +
               Decimal(e.CodMercadoria).to_fixed(0) + "|" + Decimal(e.Aliquota).to_fixed(3) + "|" +
               std::to_string(e.MesImpor) + "|" + e.Estado.str() + "|" + e.Lote.str() + "|" +
               std::to_string(e.CodigoForCli);
    };
    Grava<EntradaVorelRec>(dictionary::EntradaVorel(), kLinhas, preenche);
    const std::string entradas = Arquivo(dictionary::EntradaVorel());
    const std::string inteiro = entradas + ".inteiro";
    std::filesystem::rename(entradas, inteiro);
    // The pages that hold records, each with its count of them.
    std::map<long, int> paginas;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(inteiro.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(
                      db, "SELECT pageno, ncell FROM dbstat WHERE name = 'rec' AND pagetype = 'leaf'", -1,
                      &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            paginas[sqlite3_column_int64(st, 0)] = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    const auto tabelas = TabelasDaManutencao();
    const auto tabela = std::find_if(tabelas.begin(), tabelas.end(), [](const TabelaListada& t) {
        return t.tabela == &dictionary::EntradaVorel();
    });
    ASSERT_NE(tabela, tabelas.end());
    // Cut at a page of records near a clerk's cut (0: the last of them), `fundo` bytes into it.
    struct Corte {
        long perto;
        int fundo;
    };
    for (const Corte corte : {Corte{2222080, 2048}, Corte{2220132, 100}, Corte{4001696, 4000},
                              Corte{827415, 23}, Corte{0, 100}}) {
        SCOPED_TRACE(std::to_string(corte.perto) + " " + std::to_string(corte.fundo));
        const auto pagina =
            corte.perto ? std::prev(paginas.upper_bound(corte.perto / 4096 + 1)) : std::prev(paginas.end());
        const long antes =
            std::accumulate(paginas.begin(), pagina, 0L, [](long n, const auto& p) { return n + p.second; });
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(entradas).parent_path()))
            if (e.path().filename().string().rfind("Entradas.Tps", 0) == 0 && e.path() != inteiro)
                std::filesystem::remove(e.path());
        std::filesystem::copy_file(inteiro, entradas);
        std::filesystem::resize_file(entradas,
                                     static_cast<std::uintmax_t>((pagina->first - 1) * 4096 + corte.fundo));
        const auto inicio = std::chrono::steady_clock::now();
        const ResultadoOperacao r = NaThread([&] {
            return ExecutaOperacao(Operacao::Fix, *tabela, [&](const std::string&, int) {
                return std::chrono::steady_clock::now() - inicio < std::chrono::minutes(1);
            });
        });
        if (!r.registros) {
            ADD_FAILURE() << "stopped after a minute";
            continue;
        }
        const auto mantidas = Le<EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO);
        EXPECT_EQ(*r.registros, std::to_string(mantidas.size()));
        EXPECT_GE(static_cast<long>(mantidas.size()), antes);
        EXPECT_LE(static_cast<long>(mantidas.size()), antes + pagina->second);
        if (corte.fundo >= 2048) {
            EXPECT_GT(static_cast<long>(mantidas.size()), antes);  // the page's first half holds some whole
        }
        std::set<std::uint32_t> numeros;
        for (const EntradaVorelRec& e : mantidas) {
            ASSERT_TRUE(e.Numero >= 1 && e.Numero <= kLinhas) << linha(e);
            EXPECT_TRUE(numeros.insert(e.Numero).second) << linha(e);
            EntradaVorelRec escrita{};
            preenche(escrita, static_cast<int>(e.Numero) - 1);
            EXPECT_EQ(linha(e), linha(escrita));
        }
    }
}

}  // namespace
}  // namespace vorel::maintenance::testing
