// The tables the main frame holds open from its start (the companies register and its related
// tables): one that is there and cannot be read is told in the box every window shows for a table it
// cannot open, naming the file as paths are written for the user, the cause and what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "arquivo_ilegivel.h"
#include "company_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/shell/main_frame.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace shell_test {
namespace {

using vorel::testing::Ilegivel;

struct StartTablesTest : CompanyTest {};

TEST_F(StartTablesTest, ACompanyTableThatCannotBeReadIsToldWithItsCauseAndWhatToDo) {
    using namespace vorel;
    Seed({{1, "EMPRESA UM"}});
    std::string arquivo;
    OnTables([&] { arquivo = data::FileManager(dictionary::Empresa()).file_name(); });
    const std::filesystem::path nativo = files::resolve(arquivo), sao = dir_ / "Empresas.sao";
    std::filesystem::copy_file(nativo, sao);
    const struct {
        const char* nome;
        std::function<void()> estraga;
        const char* causa;
    } casos[] = {
        {"a text file", [&] { vorel::testing::Estraga(nativo, Ilegivel::Texto); }, "arquivo danificado"},
        {"cut to 0 bytes", [&] { std::ofstream(nativo, std::ios::trunc); }, "arquivo vazio, não é um arquivo de tabela"},
        {"its header overwritten", [&] { vorel::testing::Estraga(nativo, Ilegivel::CabecalhoDanificado); }, "arquivo danificado"},
        {"another table's file", [&] { vorel::testing::Estraga(nativo, Ilegivel::OutraTabela); },
         "o arquivo é da tabela ForCli, não da tabela Empresa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::filesystem::copy_file(sao, nativo, std::filesystem::copy_options::overwrite_existing);
        c.estraga();
        const int t = rt->Start("Inicio", [](ui::ProcContext& ctx) {
            const std::shared_ptr<void> abertas = shell::ServicosPadrao().abreTabelas(ctx);
        });
        driver->WaitUntil([&] { return driver->HasMessageBox() || rt->Finished(t).has_value(); }, "the box or the end");
        ASSERT_TRUE(driver->HasMessageBox());
        EXPECT_EQ(driver->PendingMessageBox().title, "Erro ao Abrir");
        EXPECT_EQ(driver->PendingMessageBox().text, "Erro (Arquivo inválido: " + std::string(c.causa) + " (47)) ao abrir o arquivo " +
                                                        text::to_utf8(files::to_display_path(arquivo)) +
                                                        ".|Restaure a cópia de segurança do arquivo.");
        driver->Answer(1);
        driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the start to end");
    }
}

// A company's table needs the company's record to find its file: a companies register that cannot
// be read then is the failure, named under its own step before the cause and the register's file,
// so that the caller's "Abrindo os produtos: ..." does not pass the register for the products.
TEST_F(StartTablesTest, ACompaniesRegisterThatCannotBeReadIsNamedUnderItsOwnStep) {
    using namespace vorel;
    Seed({{1, "EMPRESA UM"}});
    std::string arquivo;
    OnTables([&] { arquivo = data::FileManager(dictionary::Empresa()).file_name(); });
    vorel::testing::Estraga(files::resolve(arquivo), Ilegivel::Texto);
    OnTables([&] {
        shell::TabelasDoPeriodo tabelas({.empresa = 1, .ano = 2016, .mes = 3});
        EXPECT_FALSE(tabelas.Abre(dictionary::Produtos()).aberta.ok());
        const std::string dito = text::to_utf8(data::describe(data::last_error()));
        EXPECT_TRUE(dito.starts_with("Lendo a empresa 1 no cadastro de empresas: Arquivo inválido")) << dito;
        EXPECT_NE(dito.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << dito;
    });
}

// The companies register cut to 0 bytes: after the start's box, F2 (the company choice) says what
// the start said, the file, the cause and what to do, never "Arquivo inválido" alone.
TEST_F(StartTablesTest, F2AfterTheStartsBoxOverAnEmptyCompaniesFileNamesIt) {
    using namespace vorel;
    Seed({{1, "EMPRESA UM"}});
    std::string arquivo;
    OnTables([&] { arquivo = data::FileManager(dictionary::Empresa()).file_name(); });
    std::ofstream(files::resolve(arquivo), std::ios::trunc);
    const int t = rt->Start("Inicio", [](ui::ProcContext& ctx) {
        const std::shared_ptr<void> abertas = shell::ServicosPadrao().abreTabelas(ctx);
    });
    driver->WaitUntil([&] { return driver->HasMessageBox() || rt->Finished(t).has_value(); }, "the start's box");
    ASSERT_TRUE(driver->HasMessageBox());
    driver->Answer(1);
    driver->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the start to end");

    const int f2 = driver->Start("SelecionaEmpresa");
    driver->WaitUntil([&] { return driver->HasMessageBox() || rt->Finished(f2).has_value(); }, "F2's box");
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text,
              "Não foi possível abrir o cadastro de empresas: Arquivo inválido: arquivo vazio, não é um arquivo de tabela (" +
                  text::to_utf8(files::to_display_path(arquivo)) + "); restaure a cópia de segurança do arquivo");
    driver->Answer(1);
    driver->WaitUntil([&] { return rt->Finished(f2).has_value(); }, "the company window to end");
    EXPECT_EQ(shell::GLO_EMPRESA_CODIGO.Get(), 0u);
}

}  // namespace
}  // namespace shell_test
