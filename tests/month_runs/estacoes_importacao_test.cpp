// Two workstations import into two companies at once: an import holds the office's lot register
// (BComuns\LotVorel.Tps) for its whole transaction, so the second one waits its second, is refused
// with "Arquivo bloqueado por outro usuário" and writes nothing; its staged lines stay, and the next
// press of "Importa Arquivo" after the first one ends imports all of them.
#include <gtest/gtest.h>

#include "estacao.h"
#include "import_fixture.h"
#include "vorel/data/data_root.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/integration/importa_saidas.h"

namespace vorel::integration::testing {
namespace {

using vorel::testing::Estacao;

struct ImportacoesSimultaneas : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        data::set_data_root(dir);
        LayoutPadrao(17, 1, "Saídas");
        SeedProduct(10);
        for (int complemento : {0, 1})
            Seed<dictionary::CFORec>(dictionary::CFO(), [&](auto& c) {
                c.CODIGO = 5102;
                c.COMPLEMENTO = static_cast<std::int16_t>(complemento);
                c.COLUNA = 2;
            });
    }
    void TearDown() override {
        data::set_data_root({});
        ImportFixture::TearDown();
    }
    void Nomeia(int empresa) {
        vorel::testing::NameCompanyTables(root, empresa);
        vorel::testing::NameYearTables(root, empresa, 2016);
        shell::GLO_EMPRESA_CODIGO.Set(empresa);
    }
    // An exits file of March 2016 with `n` lines numbered from `primeira`.
    std::string Arquivo(const std::string& nome, int primeira, int n) {
        std::vector<std::string> linhas;
        for (int i = primeira; i < primeira + n; ++i)
            linhas.push_back(LinhaPadrao(17, {{1, "00000000000000"}, {3, std::to_string(100000 + i)}, {4, "05"},
                                              {5, "03"}, {6, "2016"}, {7, "0000000001000"}, {8, "10"},
                                              {9, "5102"}, {11, "0000000010000"}, {14, "SP"}}));
        return FileOfLines(nome, linhas);
    }
    std::size_t Saidas(int empresa) {
        Nomeia(empresa);
        return All<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size();
    }
};

TEST_F(ImportacoesSimultaneas, TheSecondImportIsRefusedWritesNothingAndImportsItsStagedLinesOnTheNextPress) {
    const std::string deles = Arquivo("outra.txt", 1, 30), nosso = Arquivo("nossa.txt", 501, 25);

    // Another clerk imports into company 2 and is inside the import's transaction.
    Estacao outra(dir, 2, [&](const Estacao::Passo& passo) {
        Nomeia(2);
        ImportacaoSaidas run;
        if (!run.Abre().empty() || !run.Le({deles, 1, 1, 3, 2016, {}, 2}).PodeImportar()) return 4;
        bool primeiro = true;
        return run.Importa(3, [&](long) {
                      if (std::exchange(primeiro, false)) passo();
                      return true;
                  }).ok()
                   ? 0
                   : 3;
    });
    ASSERT_TRUE(outra.Chegou());

    // This clerk reads a file for company 1 and presses "Importa Arquivo": refused, nothing written.
    Nomeia(1);
    ui->Start("ImportaSaidasNota");
    const int w = ui->WindowByCaption("Importação do Lançamentos de Saídas por Notas Fiscais");
    ui->Type(ui->ByPrompt(w, "Arquivo texto de NF"), nosso);
    ui->PickRow(ui->ByPrompt(w, "Layout do arquivo"), 1);
    ui->Press(ui->ByText(w, "&Ler arquivo"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Leitura Efetuada com sucesso");
    ui->Answer(1);
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    ASSERT_TRUE(ui->HasMessageBox());
    // The cause as the tables gave it when the write was refused, with the file held by the other run.
    const std::string recusa = ui->PendingMessageBox().text;
    EXPECT_TRUE(recusa.starts_with("A importação falhou e nada foi gravado: Arquivo bloqueado por outro usuário: "
                                   "arquivo em uso por outro usuário ou estação (") &&
                recusa.ends_with("LotVorel.Tps)"))
        << recusa;
    ui->Answer(1);
    EXPECT_EQ(Saidas(1), 0u) << "nothing written";
    EXPECT_TRUE(ui->Enabled(ui->ByText(w, "Importa Arquivo"))) << "the staged lines stay for the next press";

    // The other import ends; the next press imports every staged line.
    EXPECT_EQ(outra.Termina(), 0);
    Nomeia(1);
    ui->Press(ui->ByText(w, "Importa Arquivo"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Importação efetuada com sucesso !!!");
    ui->Answer(1);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
    EXPECT_EQ(Saidas(2), 30u);
    EXPECT_EQ(Saidas(1), 25u);
}

}  // namespace
}  // namespace vorel::integration::testing
