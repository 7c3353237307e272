// The monthly computation window through the headless driver: the month's list (red rows of a
// negative base, read again when the window or the list gets the focus), the negative clean-up with
// its question, "&Fecha" starting nothing and "&Calcular" running the computation after the window
// is gone.
#include <gtest/gtest.h>

#include <memory>

#include "arquivo_ilegivel.h"
#include "calculo_window_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/procedures.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/record_access.h"

namespace vorel::computation::testing {
namespace {

constexpr const char* kCaption = "Cálculo Mensal de Produtos";

class CalculoMensalTest : public CalculoWindowFixture {
protected:
    std::vector<std::string> Meses() {
        std::vector<std::string> out;
        for (const auto& s : Saldos())
            out.push_back(std::string(s.Produto.clipped()) + "/" + std::to_string(date::month(s.Competencia)));
        return out;
    }
    // "Excluir Saldo Negativo" in window `w`, confirmed, and its message answered.
    void ExcluiSaldoNegativo(int w) {
        ui->Press(ui->ByText(w, "Excluir Saldo Negativo"));
        ASSERT_TRUE(ui->HasMessageBox());
        ui->Answer("Sim");
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the clean-up's message");
        EXPECT_EQ(ui->PendingMessageBox().text, "Lançamentos Excluídos!");
        ui->Answer(1);
        ui->WaitIdle();
    }
};

TEST_F(CalculoMensalTest, ListCleanUpAndComputationOnlyOnCalcular) {
    const date::Day fev = Dia(2016, 2, 1), mar = Dia(2016, 3, 1);
    Produto(3);
    Saldo({.produto = 1, .mes = mar, .qtd = "-5", .base = "3"});  // default colours, taken by the clean-up
    Saldo({.produto = 2, .mes = mar, .qtd = "4", .base = "-1"});  // red, left alone
    Saldo({.produto = 3, .mes = fev, .qtd = "2", .unit = "1", .base = "2"});
    Saida(1, Dia(2016, 3, 20), 1, 5102, "5");

    ui->Start("CalculoMensal");
    int w = ui->WindowByCaption(kCaption);
    auto lista = ui->Control(w, 1);
    auto rows = ui->Rows(lista);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(ui->CellAt(lista, 1, 1).fg, ui::kDefaultColour);
    EXPECT_EQ(ui->CellAt(lista, 2, 14).fg, 255);

    ASSERT_NO_FATAL_FAILURE(ExcluiSaldoNegativo(w));
    rows = ui->Rows(lista);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "2");

    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(kCaption));
    EXPECT_EQ(Meses(), (std::vector<std::string>{"2/3", "3/2"}));  // nothing computed

    ui->Start("CalculoMensal");
    ui->Press(ui->ByText(ui->WindowByCaption(kCaption), "&Calcular"));
    ui->WaitUntil([&] { return !ui->HasWindow(kCaption) || ui->HasMessageBox(); }, "the computation");
    while (ui->HasMessageBox()) {
        ui->Answer(1);
        ui->WaitIdle();
    }
    ui->WaitUntil([&] { return !ui->HasWindow(kCaption); }, "the end of the run");
    ui->WaitIdle();
    const auto meses = Meses();
    EXPECT_NE(std::find(meses.begin(), meses.end(), "3/3"), meses.end());  // product 3 carried into March
}

// The month computed again in another window ("Planilha Mensal" runs the same computation) while
// the list is open: the list shows the month's records as they are once the clerk comes back to the
// window, and again once the list is selected, never stale rows beside new ones.
TEST_F(CalculoMensalTest, TheListIsReadAgainWhenTheWindowOrTheListGetsTheFocus) {
    const date::Day fev = Dia(2016, 2, 1), mar = Dia(2016, 3, 1);
    Produto(3);
    Saldo({.produto = 1, .mes = mar, .qtd = "5", .base = "3"});
    Saldo({.produto = 2, .mes = mar, .qtd = "4", .base = "1"});
    Saldo({.produto = 3, .mes = fev, .qtd = "2", .unit = "1", .base = "2"});

    ui->Start("CalculoMensal");
    const int w = ui->WindowByCaption(kCaption);
    const auto lista = ui->Control(w, 1);
    auto listados = [&] {
        std::vector<std::string> p;
        for (const auto& r : ui->Rows(lista)) p.push_back(r[0]);
        return p;
    };
    auto doMes = [&] {
        std::vector<std::string> p;
        for (const auto& s : Saldos())
            if (s.Competencia == mar) p.push_back(std::string(s.Produto.clipped()));
        return p;
    };
    ASSERT_EQ(listados(), (std::vector<std::string>{"1", "2"}));

    ui->Deactivate(w);
    const int t = rt->Start("PlanilhaMensal", [](ui::ProcContext& c) {
        OpcoesCalculo o;
        o.todos = true;
        (void)CalculoProdutos(c, {.empresa = 1, .ano = 2016, .mes = 3}, o);
    });
    for (;;) {
        ui->WaitIdle();
        if (ui->HasMessageBox()) ui->Answer(1);
        else if (rt->Finished(t)) break;
    }
    const std::vector<std::string> calculados = doMes();
    ASSERT_NE(calculados, (std::vector<std::string>{"1", "2"})) << "the computation rewrote the month";
    ui->Activate(w);
    EXPECT_EQ(listados(), calculados);

    Saldo({.produto = 9, .mes = mar, .qtd = "1", .base = "1"});  // written at another station
    ui->FocusOn(ui->ByText(w, "&Ajuda"));
    ui->FocusOn(lista);
    EXPECT_EQ(listados(), doMes());
    ui->Press(ui->ByText(w, "&Fecha"));
}

// Negative rows whose product text names no code, one blank and one lettered ("12AB" beside product
// 12): the list shows them without a description, and the clean-up deletes the two rows and no
// exit, product 12's exit staying (the window closed on "not a decimal number", and the clean-up
// failed on them).
TEST_F(CalculoMensalTest, RowsWhoseProductTextNamesNoCodeAreListedAndCleanedUpAlone) {
    const date::Day mar = Dia(2016, 3, 1);
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        r.Codigo = 12;
        r.Produtos = "ARRUELA";
    });
    Saldo({.mes = mar, .qtd = "-2", .texto = ""});
    Saldo({.mes = mar, .qtd = "-5", .texto = "12AB"});
    Saida(12, Dia(2016, 3, 20), 1, 5102, "5");

    ui->Start("CalculoMensal");
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    ASSERT_TRUE(ui->HasWindow(kCaption));
    const int w = ui->WindowByCaption(kCaption);
    auto lista = ui->Control(w, 1);
    auto rows = ui->Rows(lista);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "");
    EXPECT_EQ(rows[0][1], "");
    EXPECT_EQ(rows[1][0], "12AB");
    EXPECT_EQ(rows[1][1], "");

    ASSERT_NO_FATAL_FAILURE(ExcluiSaldoNegativo(w));
    EXPECT_TRUE(ui->Rows(lista).empty());
    EXPECT_TRUE(Meses().empty());
    EXPECT_EQ(Le<dictionary::SaidaVorelRec>(dictionary::SaidaVorel(), dictionary::keys::SAI_KEY_NUMERO).size(), 1u);
    ui->Press(ui->ByText(w, "&Fecha"));
    ui->WaitIdle();
}

// The month's windows over a products file there that cannot be read: the standard box names the
// file and the window does not open (the box said only "Não foi possível abrir a tabela de
// produtos.").
TEST_F(CalculoMensalTest, AProductsFileThatCannotBeReadIsNamedAndTheWindowDoesNotOpen) {
    Produto(3);
    const std::string produtos = dictionary::Produtos().name->get();
    vorel::testing::Estraga(files::resolve(produtos), vorel::testing::Ilegivel::SemTabela);
    for (const auto& [procedimento, caption] : {std::pair{"CalculoMensal", kCaption}, std::pair{"ExcluirSaldoZero", "Exclui Saldo Zero"}}) {
        SCOPED_TRACE(procedimento);
        const int t = rt->Start(procedimento);
        ui->WaitUntil([&] { return ui->HasMessageBox() || rt->Finished(t).has_value(); }, "the window or its message");
        ASSERT_TRUE(ui->HasMessageBox());
        const ui::MessageBoxAsked m = ui->PendingMessageBox();
        EXPECT_EQ(m.title, "Erro ao Abrir");
        EXPECT_NE(m.text.find(text::to_utf8(files::to_display_path(produtos))), std::string::npos) << m.text;
        ui->Answer(1);
        ui->WaitUntil([&] { return rt->Finished(t).has_value(); }, "the procedure to end");
        EXPECT_FALSE(ui->HasWindow(caption));
    }
}

}  // namespace
}  // namespace vorel::computation::testing
