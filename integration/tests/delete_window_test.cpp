// The deletion windows as the user drives them: the range lists what it selects, the deletion asks
// first (No by default) and the register imports' windows are started by the menu's names.
#include <gtest/gtest.h>

#include "arquivo_ilegivel.h"
#include "import_fixture.h"
#include "pagina_danificada.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

struct DeleteWindow : ImportFixture {
    void Saida(std::uint32_t numero, int mesImpor) {
        Seed<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), [&](auto& s) {
            s.Numero = numero;
            s.MesImpor = static_cast<std::uint8_t>(mesImpor);
        });
    }
    std::size_t Saidas() { return All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size(); }
    // The native path of the working year's file of `tabela`, and its name as the messages show it.
    std::pair<fs::path, std::string> Arquivo(const data::TableDesc& tabela) {
        std::string nome;
        OnThread([&] { nome = data::FileManager(tabela).file_name(); });
        const fs::path nativo = files::resolve(nome);
        return {nativo, nativo.filename().string()};
    }
};

}  // namespace

TEST_F(DeleteWindow, TheRangeListsWhatItSelectsAndTheDeletionAsksFirst) {
    for (int mes : {2, 3, 4, 5, 6}) Saida(static_cast<std::uint32_t>(mes), mes);
    ui->Start("ExcluiSaidasImportada");
    const int w = ui->WindowByCaption(" Exclusão das Notas de Saída Importadas");
    const auto lista = ui->Control(w, 8);
    EXPECT_EQ(ui->Rows(lista).size(), 1u);  // the working month, March, on both ends
    EXPECT_EQ(ui->State(ui->Control(w, 4)).text, "Março");
    ui->PickItem(ui->ByPrompt(w, "Mês Final"), "05");
    EXPECT_EQ(ui->Rows(lista).size(), 3u);
    EXPECT_EQ(ui->State(ui->Control(w, 7)).text, "Maio");

    ui->Press(ui->ByText(w, "&Excluir"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().defaultButton, 1);  // "&Não"
    ui->Answer("&Não");
    ui->WaitIdle();
    EXPECT_EQ(Saidas(), 5u);

    ui->Press(ui->ByText(w, "&Excluir"));
    ui->Answer("&Sim");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Notas excluídas com sucesso !!!");
    ui->Answer(1);
    EXPECT_TRUE(ui->Rows(lista).empty());
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
    EXPECT_EQ(Saidas(), 2u);
}

// A balance of a deleted item's product that cannot be read is no balance missing: the deletion
// stops, naming the balances' file, and nothing is deleted; a table that does not open is named too.
TEST_F(DeleteWindow, AFailedReadStopsTheDeletionNamingTheFile) {
    Saida(1, 3);
    Seed<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [](auto& s) {
        s.Produto = "0";
        s.Competencia = date::make(2016, 3, 1);
    });
    const auto [saldos, nomeSaldos] = Arquivo(dictionary::SaldosVorel());
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(saldos), 0);
    ui->Start("ExcluiSaidasImportada");
    int w = ui->WindowByCaption(" Exclusão das Notas de Saída Importadas");
    ui->Press(ui->ByText(w, "&Excluir"));
    ui->Answer("&Sim");
    ASSERT_TRUE(ui->HasMessageBox());
    const std::string falha = ui->PendingMessageBox().text;
    EXPECT_TRUE(falha.starts_with("A exclusão falhou e nada foi excluído: ")) << falha;
    EXPECT_NE(falha.find(nomeSaldos), std::string::npos) << falha;
    ui->Answer(1);
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
    EXPECT_EQ(Saidas(), 1u);

    const auto [saidas, nomeSaidas] = Arquivo(dictionary::SaidaVorel());
    vorel::testing::Estraga(saidas, vorel::testing::Ilegivel::Texto);
    ui->Start("ExcluiSaidasImportada");
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasMessageBox());
    const std::string abrir = ui->PendingMessageBox().text;
    EXPECT_TRUE(abrir.starts_with("Não foi possível abrir ")) << abrir;
    EXPECT_NE(abrir.find(nomeSaidas), std::string::npos) << abrir;
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(" Exclusão das Notas de Saída Importadas"));
}

TEST_F(DeleteWindow, RegisterImportWindowsOpenUnderTheMenuNames) {
    Layout(kTipoProdutos, 1, "Produtos", {});
    ui->Start("ImportaProdutos");
    const int w = ui->WindowByCaption("Importação do Cadastro de Produtos");
    EXPECT_EQ(ui->Rows(ui->ByPrompt(w, "Layout do arquivon de produtos:")).size(), 1u);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
    for (const char* p : {"ImportaFornecedores", "ImportaMaquinaECF"}) {
        ui->Start(p);
        ui->WaitIdle();
        const int j = ui->TopWindow();
        ui->Press(ui->ByText(j, "&Fecha"));
        ui->WaitIdle();
    }
    EXPECT_TRUE(fs::is_empty(dir / "Temp"));
}

}  // namespace vorel::integration::testing
