// Every writer of a file the clerk names refuses a file the program keeps, whichever name reaches
// it: a table of the shared folder or of a company's year named by the real place of its folder,
// which is a link to another disk; a link at the name that points to a table's file not made yet;
// a shared or year folder reached through a second mount of it; the month's lock while another
// workstation holds the month. Nothing is written there: the file keeps its bytes and its inode,
// and a file not made yet stays unmade.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "data_root.h"
#include "vorel/computation/arquivo_inteiro.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/exporta_entradas.h"
#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/core/paths.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/exports/planilha_excel.h"
#include "vorel/exports/saidas.h"
#include "vorel/exports/saldo_mensal.h"
#include "vorel/listings/produtos.h"
#include "vorel/maintenance/arquivos_unificacao.h"
#include "vorel/maintenance/gera_unificacao.h"
#include "vorel/shell/month_exclusion.h"
#include "vorel/shell/text_viewer.h"

namespace vorel::testing {
namespace {

namespace fs = std::filesystem;

struct Avisos : computation::AvisosCalculo {
    bool Progresso(const computation::ProgressoCalculo&) override { return true; }
    void Mensagem(std::string_view, std::string_view) override {}
};

// A writer: what it says when asked to write the file `alvo` (a program path); "" when written.
struct Escritor {
    const char* nome;
    std::function<std::string(const std::string& alvo)> grava;
};

struct EscritoresGuardados : ::testing::Test, DataRoot {
    const shell::EmpresaPeriodo periodo{.empresa = 1, .ano = 2016, .mes = 3};
    fs::path outro;  // another disk: the real places of the linked folders

    void SetUp() override {
        CreateDataRoot("vorel-guarda");
        std::string tmpl = (fs::temp_directory_path() / "vorel-outro-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        outro = tmpl;
        // The shared folder and the company's year 2016 kept on the other disk, linked in place.
        fs::create_directories(outro / "BComunsReal");
        fs::create_directories(outro / "2016Real");
        fs::remove(dir / "BComuns");
        fs::create_directory_symlink(outro / "BComunsReal", dir / "BComuns");
        fs::create_directories(dir / "00000001" / "Vorel");
        fs::create_directory_symlink(outro / "2016Real", dir / "00000001" / "Vorel" / "2016");
        fs::create_directories(dir / "Excel");
        SetWorkingCompany();
        shell::PastaTemp.Set(root + "Temp\\");
        dictionary::InitDictionary();
        std::ofstream(dir / "Temp" / "relatorio.txt") << "relatorio\r\n";
    }
    void TearDown() override {
        dictionary::TeardownDictionary();
        RemoveDataRoot();
        std::error_code ec;
        fs::remove_all(outro, ec);
    }

    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static ino_t Inode(const fs::path& p) {
        struct stat s {};
        return ::stat(p.c_str(), &s) == 0 ? s.st_ino : 0;
    }

    std::vector<Escritor> Escritores() {
        return {
            {"entradas",
             [&](const std::string& alvo) {
                 return computation::ExportaEntradas(periodo, {.caminho = alvo}).error;
             }},
            {"saidas",
             [&](const std::string& alvo) {
                 return exports::ExportaSaidas(periodo, {.caminho = alvo}).error;
             }},
            {"planilha mensal",
             [&](const std::string& alvo) {
                 return exports::GravaPlanilhaExcel(root + "Temp\\trabalho", periodo, {.caminho = alvo})
                     .saida.error;
             }},
            {"saldo mensal",
             [&](const std::string& alvo) {
                 return exports::ExportaSaldoMensal(periodo, exports::TipoSaldoMensal::Todos, alvo).error;
             }},
            {"arquivo magnetico",
             [](const std::string& alvo) {
                 computation::ArquivoInteiro f;
                 std::string erro = f.Abre(alvo);
                 if (erro.empty()) {
                     f.Linha("01");
                     erro = f.Conclui();
                 }
                 return erro;
             }},
            {"produtos",
             [&](const std::string& alvo) {
                 return listings::ExportaProdutos(periodo, alvo, listings::OrdemProdutos::Codigo, {}).error;
             }},
            {"salvar do visualizador",
             [&](const std::string& alvo) {
                 const std::size_t barra = alvo.find_last_of('\\');
                 return shell::CopiaRelatorio(root + "Temp\\relatorio.txt", alvo.substr(0, barra + 1),
                                              alvo.substr(barra + 1))
                     .error;
             }},
            {"planilha de veiculos",
             [&](const std::string& alvo) {
                 Avisos avisos;
                 computation::ResultadoVeiculos run;
                 run.periodo = periodo;
                 return computation::PlanilhaVeiculoExcel(run, {}, alvo, avisos).erro;
             }},
        };
    }
};

const char* const kTabela = "é o de um arquivo de tabela do sistema (";

// The shared folder's and the year's tables named by the real place of their linked folders, and
// links at the name that point to files of the program not made yet.
TEST_F(EscritoresGuardados, EveryWriterRefusesAKeptFileByWhicheverNameReachesIt) {
    // The tables made through their linked folders, as the program makes them (the entries export
    // reads the year's entries before it opens its file).
    for (const data::TableDesc* t : {&dictionary::Empresa(), &dictionary::EntradaVorel()}) {
        data::FileManager fm(*t);
        ASSERT_TRUE(fm.open().ok());
        (void)fm.close();
    }
    const std::string empresas = Bytes(outro / "BComunsReal" / "Empresas.Tps");
    const std::string entradas = Bytes(outro / "2016Real" / "Entradas.Tps");
    ASSERT_FALSE(empresas.empty());
    ASSERT_FALSE(entradas.empty());
    const auto atalho = [&](const std::string& nome, const fs::path& para) {
        fs::create_symlink(para, dir / "Excel" / nome);
        return root + "Excel\\" + nome;
    };
    struct Alvo {
        std::string pedido;
        fs::path lugar;     // where the name leads
        std::string texto;  // the kind of file the refusal names
    } alvos[] = {
        {files::to_program_path(outro / "BComunsReal" / "Empresas.Tps"),
         outro / "BComunsReal" / "Empresas.Tps", kTabela},
        {files::to_program_path(outro / "2016Real" / "Entradas.Tps"), outro / "2016Real" / "Entradas.Tps",
         kTabela},
        {atalho("ano.csv", dir / "00000001" / "Vorel" / "2030" / "Entradas.Tps"),
         dir / "00000001" / "Vorel" / "2030" / "Entradas.Tps", kTabela},
        {atalho("ini.csv", dir / "BComuns" / "Vorel.ini"), outro / "BComunsReal" / "Vorel.ini",
         "é o de um arquivo de configuração do escritório ("},
        {atalho("diario.csv", outro / "2016Real" / "Saidas.Tps-journal"),
         outro / "2016Real" / "Saidas.Tps-journal", kTabela},
        // A folder link whose text goes up through another link ("d/../BComunsReal", `d` leading to
        // the other disk): the system takes the ".." from where `d` leads, so the link is the shared
        // folder; named in the data root and as a drive letter through a chain of links in
        // `Unidades`.
        {root + "Excel\\dd\\Empresas.Tps", outro / "BComunsReal" / "Empresas.Tps", kTabela},
        {"q:\\empresas.tps", outro / "BComunsReal" / "Empresas.Tps", kTabela},
    };
    fs::create_directory_symlink(outro / "BComunsReal", dir / "Excel" / "d");
    fs::create_directory_symlink("d/../BComunsReal", dir / "Excel" / "dd");
    fs::create_directories(dir / "Unidades");
    fs::create_directory_symlink(dir / "Excel" / "dd", dir / "Unidades" / "R");
    fs::create_directory_symlink("R", dir / "Unidades" / "Q");
    for (const Escritor& e : Escritores()) {
        for (const Alvo& a : alvos) {
            const bool existia = fs::exists(a.lugar);
            const std::string antes = Bytes(a.lugar);
            const ino_t inode = Inode(a.lugar);
            const std::string erro = e.grava(a.pedido);
            EXPECT_NE(erro.find("O nome de arquivo \"" + a.pedido + "\" " + a.texto), std::string::npos)
                << e.nome << ": " << a.pedido << ": " << erro;
            EXPECT_EQ(fs::exists(a.lugar), existia) << e.nome << ": " << a.pedido;
            if (existia) {
                EXPECT_EQ(Bytes(a.lugar), antes) << e.nome << ": " << a.pedido;
                EXPECT_EQ(Inode(a.lugar), inode) << e.nome << ": " << a.pedido;
            }
        }
    }
    EXPECT_EQ(Bytes(outro / "BComunsReal" / "Empresas.Tps"), empresas);
    EXPECT_EQ(Bytes(outro / "2016Real" / "Entradas.Tps"), entradas);
    EXPECT_FALSE(fs::exists(dir / "00000001" / "Vorel" / "2030"));
}

// "Gerar Unificação dos Arquivos" with the real place of a linked folder as the destination: the
// year's entries and the shared supplier register stay as they were, and no file of the set is made.
TEST_F(EscritoresGuardados, TheUnificationSetIsNotWrittenOverTheTablesOfALinkedFolder) {
    std::ofstream(outro / "2016Real" / "Entradas.Tps") << "tabela de entradas";
    std::ofstream(outro / "BComunsReal" / "ForCli.Tps") << "fornecedores";
    struct Caso {
        maintenance::GrupoUnificacao grupo;
        fs::path pasta, tabela;
    } casos[] = {
        {maintenance::GrupoUnificacao::Entradas, outro / "2016Real", outro / "2016Real" / "Entradas.Tps"},
        {maintenance::GrupoUnificacao::Fornecedores, outro / "BComunsReal",
         outro / "BComunsReal" / "ForCli.Tps"},
    };
    for (const Caso& c : casos) {
        const std::string antes = Bytes(c.tabela);
        const ino_t inode = Inode(c.tabela);
        maintenance::PreparoUnificacao p;
        ASSERT_EQ(p.Abre(), "");
        const std::string pasta = files::to_program_path(c.pasta) + "\\";
        const std::string erro =
            maintenance::GravaUnificacao(p, c.grupo, {pasta, pasta, pasta, pasta, pasta, pasta});
        EXPECT_NE(erro.find(kTabela), std::string::npos) << erro;
        EXPECT_EQ(Bytes(c.tabela), antes);
        EXPECT_EQ(Inode(c.tabela), inode);
        EXPECT_EQ(std::distance(fs::directory_iterator(c.pasta), fs::directory_iterator()), 1) << c.pasta;
    }
}

// A folder mounted at a second place too (a bind mount), unmounted when it goes.
class SegundaMontagem {
  public:
    SegundaMontagem(const fs::path& pasta, const fs::path& ponto) : ponto_(ponto) {
        fs::create_directories(ponto);
        montada_ = ::mount(pasta.c_str(), ponto.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    SegundaMontagem(const SegundaMontagem&) = delete;
    SegundaMontagem& operator=(const SegundaMontagem&) = delete;
    ~SegundaMontagem() {
        if (montada_) ::umount2(ponto_.c_str(), MNT_DETACH);
    }
    bool montada() const { return montada_; }

  private:
    fs::path ponto_;
    bool montada_ = false;
};

// The shared folder and a year folder, no links, reached through a second mount of each (as a
// drive letter and a network name reach one folder on the users' machines), and a year folder and a
// company's folder that are themselves mount points (a folder mounted in place), reached through
// another mount of what is mounted there: every writer refuses their kept files named through it,
// and the unification set is not written into the years through it. The mounts are made in a mount
// namespace of this test's own; where they cannot be made the test is skipped.
TEST_F(EscritoresGuardados, EveryWriterRefusesAKeptFileThroughASecondMountOfItsFolder) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace can be made here: " << std::strerror(errno);
    fs::remove(dir / "BComuns");
    fs::create_directories(dir / "BComuns");
    {
        data::FileManager fm(dictionary::Empresa());
        ASSERT_TRUE(fm.open().ok());
        (void)fm.close();
    }
    const fs::path ano = dir / "00000001" / "Vorel" / "2017";
    fs::create_directories(ano);
    std::ofstream(ano / "Entradas.Tps") << "tabela de entradas";
    fs::create_directories(outro / "ano2018");
    std::ofstream(outro / "ano2018" / "Entradas.Tps") << "tabela de entradas de 2018";
    fs::create_directories(outro / "empresa2" / "Vorel" / "2016");
    std::ofstream(outro / "empresa2" / "Vorel" / "2016" / "Entradas.Tps") << "tabela de entradas da empresa 2";
    const fs::path ano2018 = dir / "00000001" / "Vorel" / "2018", empresa2 = dir / "00000002";
    const SegundaMontagem montagens[] = {
        {dir / "BComuns", outro / "rede" / "comuns"},
        {ano, outro / "rede" / "ano"},
        {outro / "ano2018", ano2018},
        {ano2018, outro / "rede" / "ano2018"},
        {outro / "empresa2", empresa2},
        {empresa2, outro / "rede" / "empresa2"},
    };
    for (const SegundaMontagem& m : montagens)
        if (!m.montada()) GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
    // Each file named through a second mount, the kept file it reaches and what the refusal says.
    struct Alvo {
        fs::path lugar, mantido;
        const char* texto;
    };
    const Alvo alvos[] = {
        {outro / "rede" / "comuns" / "Empresas.Tps", dir / "BComuns" / "Empresas.Tps", kTabela},
        {outro / "rede" / "ano" / "Entradas.Tps", ano / "Entradas.Tps", kTabela},
        {outro / "rede" / "ano2018" / "Entradas.Tps", ano2018 / "Entradas.Tps", kTabela},
        {outro / "rede" / "empresa2" / "Vorel" / "2016" / "Entradas.Tps",
         empresa2 / "Vorel" / "2016" / "Entradas.Tps", kTabela},
        {outro / "rede" / "empresa2" / "Escrita", empresa2 / "Escrita", "é o de uma pasta do sistema ("},
    };
    // A kept file as it is: made or not, its bytes and its inode.
    const auto estado = [](const fs::path& p) { return std::tuple(fs::exists(p), Bytes(p), Inode(p)); };
    std::vector<decltype(estado(fs::path()))> antes;
    for (const Alvo& a : alvos) antes.push_back(estado(a.mantido));
    ASSERT_FALSE(std::get<1>(antes[0]).empty());
    for (const Escritor& e : Escritores()) {
        for (std::size_t i = 0; i < std::size(alvos); ++i) {
            const std::string pedido = files::to_program_path(alvos[i].lugar);
            const std::string erro = e.grava(pedido);
            EXPECT_NE(erro.find("O nome de arquivo \"" + pedido + "\" " + alvos[i].texto), std::string::npos)
                << e.nome << ": " << pedido << ": " << erro;
            EXPECT_TRUE(estado(alvos[i].mantido) == antes[i]) << e.nome << ": " << alvos[i].mantido << " changed";
        }
    }
    for (std::size_t i : {1, 2}) {
        const fs::path& mantido = alvos[i].mantido;
        maintenance::PreparoUnificacao p;
        ASSERT_EQ(p.Abre(), "");
        const std::string pasta = files::to_program_path(alvos[i].lugar.parent_path()) + "\\";
        const std::string erro = maintenance::GravaUnificacao(p, maintenance::GrupoUnificacao::Entradas,
                                                              {pasta, pasta, pasta, pasta, pasta, pasta});
        EXPECT_NE(erro.find(kTabela), std::string::npos) << pasta << ": " << erro;
        EXPECT_TRUE(estado(mantido) == antes[i]) << pasta;
        EXPECT_EQ(std::distance(fs::directory_iterator(mantido.parent_path()), fs::directory_iterator()), 1)
            << pasta;
    }
}

// An export named over the month's lock while another workstation imports into the month: refused,
// the lock keeps its inode, and a computation of the month is still refused.
TEST_F(EscritoresGuardados, AnExportOverTheMonthsLockIsRefusedWhileAnotherProcessHoldsTheMonth) {
    int ida[2], volta[2];
    ASSERT_EQ(pipe(ida), 0);
    ASSERT_EQ(pipe(volta), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        shell::MesEmUso importa(shell::MesEmUso::Gravacao, 1, 2016, 3);
        char c = importa.tomado() ? 1 : 0;
        if (write(ida[1], &c, 1) != 1 || read(volta[0], &c, 1) != 1) _exit(2);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ida[0], &c, 1), 1);
    ASSERT_EQ(c, 1) << "the other process did not take the month";
    const fs::path trava = outro / "2016Real" / std::string(shell::kControleDosMeses);
    const ino_t inode = Inode(trava);
    ASSERT_NE(inode, 0u);
    for (const std::string& pedido :
         {root + "00000001\\Vorel\\2016\\Meses.lck", files::to_program_path(trava)}) {
        for (const Escritor& e : Escritores()) {
            const std::string erro = e.grava(pedido);
            EXPECT_NE(
                erro.find("O nome de arquivo \"" + pedido + "\" é o de um arquivo de controle do sistema ("),
                std::string::npos)
                << e.nome << ": " << erro;
            EXPECT_EQ(Inode(trava), inode) << e.nome;
        }
    }
    {
        shell::MesEmUso calcula(shell::MesEmUso::Calculo, 1, 2016, 3);
        EXPECT_FALSE(calcula.tomado());
    }
    EXPECT_EQ(write(volta[1], &c, 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace vorel::testing
