// The supplier register copy: where the registers lie, the copy taking the destination alone and
// putting a whole copy in place, the window's refusals, and a copy killed at each of its steps.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>

#include "arquivo_ilegivel.h"
#include "killed_run.h"
#include "pagina_danificada.h"
#include "unificacao_fixture.h"
#include "vorel/data/open_mode.h"
#include "vorel/maintenance/copia_fornecedores.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::maintenance::testing {
namespace {

using dictionary::EmpresaRec;

class CopiaFornecedoresTest : public UnificacaoFixture {
protected:
    void SetUp() override {
        UnificacaoFixture::SetUp();
        // The working company 1 and the head office 123 keep their own registers, 200 the shared one.
        Grava<EmpresaRec>(dictionary::Empresa(), 3, [](EmpresaRec& e, int i) {
            const std::uint32_t codigos[] = {1, 123, 200};
            e.Codigo = codigos[i];
            e.TIPOFORNECEDOR = i == 2 ? 1 : 2;
        });
        destino = DestinoDaCopia(root, 1);
        matriz = OrigemDaCopia(root, TipoCopia::PlanoIndividual, 123);
        Registro(destino, 1, "ANTIGO");
        Registro(matriz, 3, "MATRIZ");
    }
    // A register of `n` records named `nome` at `arquivo` (its folder made).
    void Registro(const std::string& arquivo, int n, const char* nome) {
        std::filesystem::create_directories(files::resolve(arquivo).parent_path());
        Grava<ForCliRec>(dictionary::ForCli0(), n, [&](ForCliRec& f, int i) {
            Fornecedor(f, static_cast<std::uint32_t>(i + 1), nome, "");
        }, arquivo);
    }
    // The names in the register at `arquivo`.
    std::vector<std::string> Nomes(const std::string& arquivo) {
        std::vector<std::string> out;
        for (const auto& f : Le<ForCliRec>(dictionary::ForCli0(), keys::FOR0_KEY_CODIGO1, arquivo))
            out.emplace_back(f.Nome.clipped());
        return out;
    }
    // The names beside the destination that are neither the register nor its lock file.
    std::vector<std::string> Temporarios() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(files::resolve(destino).parent_path()))
            if (const std::string n = e.path().filename().string(); n.rfind("ForCli.Tps", 0) == 0 || n[0] == '.')
                if (n != "ForCli.Tps" && n != "ForCli.Tps-lock") out.push_back(n);
        return out;
    }
    std::string destino, matriz;
};

TEST_F(CopiaFornecedoresTest, AHeadOfficesRegisterLiesInItsFolderOfEightDigitsAndIsCopiedWhole) {
    EXPECT_EQ(matriz, root + "00000123\\Escrita\\ForCli.Tps");
    EXPECT_EQ(OrigemDaCopia(root, TipoCopia::PlanoGeral, 0), root + "BComuns\\ForCli.Tps");
    EXPECT_EQ(destino, root + "00000001\\Escrita\\ForCli.Tps");
    // A link planted beside the destination, at the name an earlier copy took, to the shared
    // register, is never written through: the copy is made new at a name of its own.
    const std::string comum = root + "BComuns\\ForCli.Tps";
    Registro(comum, 2, "COMUM");
    std::filesystem::create_symlink(files::resolve(comum), files::resolve(destino + ".novo"));
    EXPECT_EQ(NaThread([&] { return CopiaCadastroFornecedores(matriz, destino); }), "");
    EXPECT_EQ(Nomes(destino), std::vector<std::string>(3, "MATRIZ"));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(files::resolve(destino))));
    EXPECT_EQ(Nomes(comum), std::vector<std::string>(2, "COMUM"));
    EXPECT_EQ(Temporarios(), std::vector<std::string>{"ForCli.Tps.novo"});
}

TEST_F(CopiaFornecedoresTest, ARegisterOpenElsewhereOrAMissingSourceCopiesNothingAndSaysSo) {
    std::string emUso;
    std::thread([&] {
        dictionary::InitDictionary();
        data::FileManager aberto(dictionary::ForCli0());
        ASSERT_TRUE(aberto.open_path(destino).ok());  // another window's shared open
        emUso = NaThread([&] { return CopiaCadastroFornecedores(matriz, destino); });
        (void)aberto.close();
        dictionary::TeardownDictionary();
    }).join();
    EXPECT_NE(emUso.find("em uso"), std::string::npos) << emUso;
    const std::string falta = NaThread([&] { return CopiaCadastroFornecedores(root + "nada\\ForCli.Tps", destino); });
    EXPECT_NE(falta.find("não foi encontrado"), std::string::npos) << falta;
    // A file that is no register of this system.
    std::filesystem::create_directories(dir / "texto");
    { std::ofstream(dir / "texto" / "ForCli.Tps") << "linha de outro programa\n"; }
    const std::string texto = NaThread([&] { return CopiaCadastroFornecedores(root + "texto\\ForCli.Tps", destino); });
    EXPECT_NE(texto.find("não pôde ser lido"), std::string::npos) << texto;
    EXPECT_EQ(Nomes(destino), std::vector<std::string>{"ANTIGO"});
}

TEST_F(CopiaFornecedoresTest, ACopyKilledAtAnyStepLeavesTheOldRegisterOrTheWholeCopy) {
    for (int passo = 1; passo <= 4; ++passo) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        vorel::testing::MataNaChamada(passo, [&](const std::function<void()>& pausa) {
            return CopiaCadastroFornecedores(matriz, destino, [&](int) { pausa(); }).empty();
        });
        // The copy the killed run was writing goes at the next start.
        shell::RemoveSobras();
        EXPECT_EQ(Temporarios(), std::vector<std::string>{});
        const auto nomes = Nomes(destino);
        if (passo < 4) {
            EXPECT_EQ(nomes, std::vector<std::string>{"ANTIGO"});
        } else {
            EXPECT_EQ(nomes, std::vector<std::string>(3, "MATRIZ"));
        }
        std::filesystem::remove(files::resolve(destino));
        Registro(destino, 1, "ANTIGO");
    }
}

struct Escolha {
    const char* nome;
    const char* tipo;     // the radio chosen, or null
    const char* codigo;   // the head office typed, or null
    const char* mensagem;
    bool busca = false;   // the code typed is no company's: its entry opens the company browse
};
void PrintTo(const Escolha& e, std::ostream* os) { *os << e.nome; }

class CopiaFornecedoresJanela : public CopiaFornecedoresTest, public ::testing::WithParamInterface<Escolha> {};

TEST_P(CopiaFornecedoresJanela, RefusesWithoutAHeadOfficeOfItsOwn) {
    const Escolha& e = GetParam();
    // The company browse, left by the user without a choice.
    static std::atomic<int> buscas;
    buscas = 0;
    ui::ProcedureRegistry::Add("Empresa", [](ui::ProcContext& ctx) {
        ++buscas;
        ctx.response = ui::Response::Cancelled;
    });
    StartUser();
    ui->Start("CopiaFornecedores");
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the opening message");
    EXPECT_EQ(ui->PendingMessageBox().text.rfind("Atenção, esta opção executa a ", 0), 0u);
    ui->Answer(1);
    const int w = ui->WindowByCaption("Cópia de Arquivos");
    EXPECT_TRUE(ui->Hidden(ui->ByPrompt(w, "2 Empresa Matriz..........")));
    if (e.tipo) ui->Check(ui->ByText(w, e.tipo), true);
    ui->WaitIdle();
    if (e.codigo) ui->Type(ui->ByPrompt(w, "2 Empresa Matriz.........."), e.codigo);
    ui->Press(ui->ByText(w, "C&opiar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, e.mensagem);
    EXPECT_EQ(ui->PendingMessageBox().text, e.mensagem);
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_EQ(buscas, e.busca ? 1 : 0);
    if (std::string(e.mensagem) == "Cópia executada com êxito!!!") {
        ui->WaitUntil([&] { return !ui->HasWindow("Cópia de Arquivos"); }, "the window to close");
        EXPECT_EQ(Nomes(destino), std::vector<std::string>(3, "MATRIZ"));
    } else {
        EXPECT_TRUE(ui->HasWindow("Cópia de Arquivos"));
        EXPECT_EQ(Nomes(destino), std::vector<std::string>{"ANTIGO"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Escolhas, CopiaFornecedoresJanela,
    ::testing::Values(Escolha{"NoChoice", nullptr, nullptr, "Empresa não cadastrada!!!"},
                      Escolha{"IndividualWithoutCode", "2 Plano Individual", nullptr,
                              "Não é possível executar a cópia do arquivo sem uma empresa matriz selecionada!!!"},
                      Escolha{"HeadOfficeOnTheGeneralPlan", "2 Plano Individual", "200",
                              "Empresa matriz cadastrada com tipo de fornecedores Geral!!!"},
                      Escolha{"HeadOffice123", "2 Plano Individual", "123", "Cópia executada com êxito!!!"},
                      // Past the register's 16 bits no company has the code: 65537 is not company 1.
                      Escolha{"HeadOffice65537", "2 Plano Individual", "65537", "Empresa não cadastrada!!!", true},
                      Escolha{"HeadOffice65536", "2 Plano Individual", "65536", "Empresa não cadastrada!!!", true}),
    [](const ::testing::TestParamInfo<Escolha>& i) { return std::string(i.param.nome); });

TEST_F(CopiaFornecedoresTest, AWorkingCompanyOnTheGeneralPlanIsRefusedAtOpening) {
    Grava<EmpresaRec>(dictionary::Empresa(), 1, [](EmpresaRec& e, int) {
        e.Codigo = 2;
        e.TIPOFORNECEDOR = 1;
    });
    shell::GLO_EMPRESA_CODIGO.Set(2);
    StartUser();
    ui->Start("CopiaFornecedores");
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the opening message");
    ui->Answer(1);
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the refusal");
    EXPECT_EQ(ui->PendingMessageBox().text, "Empresa cadastrada com tipo de fornecedores geral!!!");
    ui->Answer(1);
    ui->WaitUntil([&] { return !ui->HasWindow("Cópia de Arquivos"); }, "the window to close");
}

// A companies register that is there and cannot be read is no "Empresa não cadastrada!!!": at the
// opening (the working company's plan) and at "C&opiar" (the head office's) it is told, naming its
// file, and nothing is copied; so is one that opens and whose records cannot be read (a damaged
// page), whose look-up of the company fails rather than finding none.
TEST_F(CopiaFornecedoresTest, AnUnreadableCompaniesRegisterIsNamedAndNothingIsCopied) {
    using vorel::testing::Ilegivel;
    const std::string empresas = dictionary::Empresa().name->get();
    const std::filesystem::path nativo = files::resolve(empresas);
    const std::filesystem::path copia = nativo.string() + ".copia";
    std::filesystem::copy_file(nativo, copia);
    const struct {
        std::optional<Ilegivel> como;  // none: its records' page damaged
        bool naAbertura;               // spoiled before the window opens, else before "C&opiar"
    } casos[] = {{Ilegivel::SemTabela, true}, {Ilegivel::Texto, false}, {std::nullopt, true}, {std::nullopt, false}};
    const auto Estraga = [&](const std::optional<Ilegivel>& como) {
        if (como)
            vorel::testing::Estraga(nativo, *como);
        else
            ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(nativo), 0);
    };
    StartUser();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como ? vorel::testing::Nome(*c.como) : "its records' page damaged");
        SCOPED_TRACE(c.naAbertura ? "at the opening" : "at C&opiar");
        if (c.naAbertura) Estraga(c.como);
        ui->Start("CopiaFornecedores");
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the opening message");
        ui->Answer(1);
        if (!c.naAbertura) {
            const int w = ui->WindowByCaption("Cópia de Arquivos");
            ui->Check(ui->ByText(w, "2 Plano Individual"), true);
            ui->WaitIdle();
            ui->Type(ui->ByPrompt(w, "2 Empresa Matriz.........."), "123");
            ui->WaitIdle();
            Estraga(c.como);
            ui->Press(ui->ByText(w, "C&opiar"));
        }
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the register named");
        const std::string texto = ui->PendingMessageBox().text;
        EXPECT_EQ(texto.rfind("O cadastro de empresas não pôde ser lido (", 0), 0u) << texto;
        EXPECT_NE(texto.find(text::to_utf8(files::to_display_path(empresas))), std::string::npos) << texto;
        ui->Answer(1);
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
        EXPECT_EQ(ui->HasWindow("Cópia de Arquivos"), !c.naAbertura);
        if (!c.naAbertura) ui->Press(ui->ByText(ui->WindowByCaption("Cópia de Arquivos"), "&Cancela"));
        ui->WaitUntil([&] { return !ui->HasWindow("Cópia de Arquivos"); }, "the window to close");
        EXPECT_EQ(Nomes(destino), std::vector<std::string>{"ANTIGO"});
        std::filesystem::copy_file(copia, nativo, std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace vorel::maintenance::testing
