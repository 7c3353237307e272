// "Configura Arquivos" (AtualizaArquivos) and a month already computed: a product whose rate history
// says 12 % until 2012 and 18 % since keeps its history, so its March 2011 sheet, exported again
// after the conversion, is the one exported before it, rate 12 included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calculo_window_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/exports/procedures.h"
#include "vorel/maintenance/atualiza_arquivos.h"

namespace vorel::computation::testing {
namespace {

class ConversaoPlanilha : public CalculoWindowFixture {
protected:
    void SetUp() override {
        CalculoWindowFixture::SetUp();
        exports::AddExportProcedures();
        // The export window writes under root + "Excel\\", so the folder must exist before any run
        // or the write has nowhere to go.
        fs::create_directories(dir / "Excel");
    }
    // The March 2011 sheet of every product, through the export window.
    std::string Exporta() {
        // The Windows-style path is relative to the data root; files::resolve maps it to the real
        // file for reading back.
        const std::string alvo = root + "Excel\\Marco2011.csv";
        ui->Start("ExpExcelPlanMensal");
        const int w = ui->WindowByCaption("Exporta Plan. Mensal de Produtos -> Excel");
        ui->Type(ui->ByPrompt(w, "Nome do Arquivo:"), alvo);
        ui->Press(ui->ByText(w, "&Exportar"));
        // The window closing is taken as the end of the export, so the file is read only after
        // this wait.
        ui->WaitUntil([&] { return !ui->HasWindow("Exporta Plan. Mensal de Produtos -> Excel"); }, "the window to close");
        // Any message box counts as a failure; front() is streamed only when the list is not
        // empty.
        EXPECT_TRUE(ui->MessageBoxes().empty()) << ui->MessageBoxes().front().text;
        std::ifstream in(files::resolve(alvo), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ConversaoPlanilha, AnEarlierMonthsSheetIsTheSameAfterTheConversion) {
    Ano(2011);
    shell::GLO_MES.Set(3);
    Cfo(5102, kConsumidorFinal);
    // The product's own rate is 18, while its history rows say 12 from 2010 through 2012 and 18
    // from 2013 with an end date of 0.
    Produto(1, "18");
    for (auto [sequencia, aliquota, inicio, fim] : {std::tuple{1, "12", Dia(2010, 1, 1), Dia(2012, 12, 31)},
                                                   std::tuple{2, "18", Dia(2013, 1, 1), 0}})
        Grava<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [&](auto& a) {
            a.CODIGO_PRODUTO = 1;
            a.CODIGO = sequencia;
            a.ALIQUOTA = D(aliquota);
            a.DATA_INICIAL = inicio;
            a.DATA_FINAL = fim;
        });
    // February's balance carries rate 12, so March 2011 falls in the 12 % row of the history.
    Saldo({.produto = 1, .mes = Dia(2011, 2, 1), .aliquota = "12", .qtd = "10", .unit = "2", .base = "20"});
    Saida(1, Dia(2011, 3, 10), 15, 5102, "2", "4");

    const std::string antes = Exporta();
    // The first export must already print rate 12, so the comparison below checks that the
    // conversion keeps it.
    EXPECT_NE(antes.find("Aliquota;12,00"), std::string::npos) << antes;
    maintenance::ResultadoConversao r;
    // The conversion runs on its own thread with its own dictionary set up and torn down, as
    // procedures run.
    std::thread([&] {
        dictionary::InitDictionary();
        r = maintenance::AtualizaArquivos(root, {});
        dictionary::TeardownDictionary();
    }).join();
    // No failures and nothing included; the second export must then match the first byte for byte.
    ASSERT_TRUE(r.falhas.empty()) << r.falhas.front();
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_EQ(Exporta(), antes);
}

}  // namespace
}  // namespace vorel::computation::testing
