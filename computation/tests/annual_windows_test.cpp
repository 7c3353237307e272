// The annual windows through the headless driver: "CalculoAnual" lists the year's records and its
// "&Calcular" runs the recalculation on a thread of its own, the list showing the new records;
// "PlanilhaAnual" presets the e-mail fields, sums the year under the process window "Preparando
// Relatório" and, in printing mode 2, hides the e-mail options and prints nothing.
#include <gtest/gtest.h>

#include <memory>

#include "arquivo_ilegivel.h"
#include "calculo_window_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/computation/procedures.h"
#include "vorel/shell/printer_codes.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/progress_window.h"
#include "vorel/ui/record_access.h"
#include "vorel/ui/runtime.h"

namespace vorel::computation::testing {
namespace {

class AnnualWindows : public CalculoWindowFixture {
protected:
};

TEST_F(AnnualWindows, CalcularFillsTheListOfTheYear) {
    Cfo(1403, 1);
    Produto(1, "18");
    Entrada({.produto = 1, .data = Dia(2016, 2, 3), .numero = 1, .cfo = 1403, .qtd = "10", .base = "100"});
    Saldo({.produto = 1, .mes = Dia(2015, 12, 1), .qtd = "1", .base = "1"});  // another year: not listed
    ui->Start("CalculoAnual");
    const int w = ui->WindowByCaption("Cálculo Anual de Produtos");
    ui->Press(ui->ByText(w, "&Calcular"));
    ui->WaitUntil([&] { return Saldos().size() == 2; }, "the recalculated record");
    ui->WaitUntil([&] { return rt->Running().size() == 1; }, "the run to end");
    const auto lista = ui->Control(w, 5);  // the list
    ui->WaitUntil([&] { return ui->Rows(lista).size() == 1; }, "the list to show the new record");
    const auto linha = ui->Rows(lista).at(0);
    EXPECT_EQ(linha.at(0), "1");
    EXPECT_EQ(linha.at(1), "02/2016");
    EXPECT_EQ(linha.at(10), "10,000");
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitUntil([&] { return !ui->HasWindow("Cálculo Anual de Produtos"); }, "the window to close");
}

// A previous year's balances that cannot be read stop the recalculation: the box is titled with the
// window it was started from, over the progress window's own text, and names the file.
TEST_F(AnnualWindows, AStopOfCalcularIsToldUnderTheAnnualWindowsName) {
    Produto(1, "18");
    const std::string saldos2015 = ArquivoAno(2015, true);
    Saldo({.produto = 1, .mes = Dia(2015, 12, 1), .qtd = "7", .unit = "11.222857", .base = "78.56"}, saldos2015);
    vorel::testing::Estraga(files::resolve(saldos2015), vorel::testing::Ilegivel::Texto);
    ui->Start("CalculoAnual");
    const int w = ui->WindowByCaption("Cálculo Anual de Produtos");
    ui->Press(ui->ByText(w, "&Calcular"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the stop");
    const auto& caixa = ui->PendingMessageBox();
    EXPECT_EQ(caixa.title, "Cálculo Anual de Produtos");
    EXPECT_NE(caixa.text.find("Abrindo os saldos do ano anterior"), std::string::npos) << caixa.text;
    EXPECT_NE(caixa.text.find(text::to_utf8(files::to_display_path(saldos2015))), std::string::npos) << caixa.text;
    EXPECT_TRUE(ui->HasWindow("Cálculo Mensal de Produtos"));  // the progress window
    ui->Answer(1);
    ui->WaitUntil([&] { return rt->Running().size() == 1; }, "the run to end");
    ui->Press(ui->ByText(w, "&Fecha"));
}

TEST_F(AnnualWindows, PlanilhaAnualPresetsTheEmailAndInTextModePrintsNothing) {
    Saldo({.produto = 1, .mes = Dia(2016, 1, 1), .qtd = "1", .base = "1"});
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "1", .base = "1"});
    Saldo({.produto = 2, .mes = Dia(2016, 3, 1), .qtd = "1", .base = "1"});
    shell::DataHoje.Set(Dia(2016, 4, 2));
    shell::ModoImpressao.Set(shell::kModoDos);
    ui->Start("PlanilhaAnual");
    const int w = ui->WindowByCaption("Planilha Anual");
    EXPECT_TRUE(ui->Hidden(ui->ByText(w, "Enviar e-mail")));
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "Página Inicial:")), "     1");
    EXPECT_EQ(text::clip(ui->Value(ui->ByPrompt(w, "Assunto:"))), "Planilha Anual - 02/04/2016");
    EXPECT_EQ(text::clip(ui->Value(ui->ByPrompt(w, "Texto:"))), "Planilha Anual - Empresa: 00001 -  - Período: 03/2016.");
    ui->Press(ui->ByText(w, "&Imprimir"));
    ui->WaitIdle();
    EXPECT_EQ(ui->Captions(), (std::vector<std::string>{"Planilha Anual"}));
    // The process window came and went: full bar, no button.
    ASSERT_FALSE(ui->ClosedWindows().empty());
    const auto& processo = ui->ClosedWindows().back();
    EXPECT_EQ(processo.header.caption, "Preparando Relatório");
    EXPECT_EQ(processo.Find(ui::ProgressWindow::kBar)->progress, 100);
    EXPECT_TRUE(processo.Find(ui::ProgressWindow::kCancel)->hidden);
    ui->Press(ui->ByText(w, "&Cancelar"));
    shell::ModoImpressao.Set(shell::kModoWindows);
    shell::DataHoje.Set(0);
}

// Rows whose product text names no product ("12AB", blank) are left out of the sheet's lines and
// said in one box, before the sheet (none in printing mode 2), however many there are.
TEST_F(AnnualWindows, PlanilhaAnualSaysOnceWhichRowsOfNoProductItLeftOut) {
    Saldo({.produto = 1, .mes = Dia(2016, 3, 1), .qtd = "1", .base = "1"});
    Saldo({.mes = Dia(2016, 2, 1), .qtd = "5", .base = "50", .texto = "12AB"});
    Saldo({.mes = Dia(2016, 3, 1), .qtd = "5", .base = "50", .texto = ""});
    shell::ModoImpressao.Set(shell::kModoDos);
    ui->Start("PlanilhaAnual");
    const int w = ui->WindowByCaption("Planilha Anual");
    ui->Press(ui->ByText(w, "&Imprimir"));
    ui->WaitIdle();
    EXPECT_EQ(Responde(), (std::vector<std::string>{"Saldos cujo produto não é um código de produto ficaram fora dos totais:\n"
                                   "\"12AB\" de 02/2016, alíquota 18,000\n(em branco) de 03/2016, alíquota 18,000"}));
    EXPECT_EQ(ui->Captions(), (std::vector<std::string>{"Planilha Anual"}));
    ui->Press(ui->ByText(w, "&Cancelar"));
    shell::ModoImpressao.Set(shell::kModoWindows);
}

}  // namespace
}  // namespace vorel::computation::testing
