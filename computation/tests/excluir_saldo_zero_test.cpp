// The month's balances of rate 0: the window's list, the deletion after its question, and the
// report's lines.
#include <gtest/gtest.h>

#include "calculo_window_fixture.h"
#include "legibilidade.h"
#include "pagina_danificada.h"
#include "registro_cheio.h"
#include "vorel/core/paths.h"
#include "vorel/data/asker.h"
#include "vorel/data/error_manager.h"
#include "vorel/computation/rel_exclui_saldo_zero.h"
#include "vorel/report/page_model.h"

namespace vorel::computation::testing {
namespace {

constexpr const char* kCaption = "Exclui Saldo Zero";

class ExcluirSaldoZeroTest : public CalculoWindowFixture {
protected:
    // March: products 1 (registered) and 7 (not registered) at rate 0, one of quantity 0; product 2
    // of quantity 0 at 12; February's row of product 3 at rate 0.
    void Meses() {
        Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
            r.Codigo = 1;
            r.Produtos = "PARAFUSO";
        });
        Saldo({.produto = 1, .mes = Dia(2016, 3, 1), .aliquota = "0", .qtd = "5", .unit = "2", .base = "10"});
        Saldo({.produto = 7, .mes = Dia(2016, 3, 1), .aliquota = "0", .qtd = "0"});
        Saldo({.produto = 2, .mes = Dia(2016, 3, 1), .aliquota = "12", .qtd = "0"});
        Saldo({.produto = 3, .mes = Dia(2016, 2, 1), .aliquota = "0", .qtd = "4"});
    }
    std::vector<std::string> Ficam() {
        std::vector<std::string> out;
        for (const auto& s : Saldos()) out.push_back(std::string(s.Produto.clipped()) + "/" + std::to_string(date::month(s.Competencia)));
        return out;
    }
    // "&Excluir" in window `w`, confirmed, and its message answered.
    void Exclui(int w) {
        ui->Press(ui->ByText(w, "&Excluir"));
        ui->Answer("&Sim");
        ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the deletion's message");
        EXPECT_EQ(ui->PendingMessageBox().text, "Saldos Excluidos com Sucesso !!!");
        ui->Answer(1);
        ui->WaitIdle();
    }
};

TEST_F(ExcluirSaldoZeroTest, ListsAndDeletesOnlyTheMonthsRowsOfRateZeroAfterAsking) {
    Meses();
    ui->Start("ExcluirSaldoZero");
    const int w = ui->WindowByCaption(kCaption);
    auto lista = ui->Control(w, 3);
    auto rows = ui->Rows(lista);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "03/2016");
    EXPECT_EQ(rows[0][1], "1");
    EXPECT_EQ(rows[0][2], "PARAFUSO");
    EXPECT_EQ(text::trim(rows[0][4]), "5,000");
    EXPECT_EQ(rows[1][1], "7");
    EXPECT_EQ(rows[1][2], "");  // not in the register
    EXPECT_TRUE(ui->Hidden(ui->Control(w, 4)));  // the counter, until the first deletion

    // "&Não" is the default and deletes nothing.
    ui->Press(ui->ByText(w, "&Excluir"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Deseja realmente excluir todos os saldos com alíquota zero de 03/2016?");
    EXPECT_EQ(ui->PendingMessageBox().defaultButton, 2);
    ui->Answer("&Não");
    ui->WaitIdle();
    EXPECT_EQ(Ficam().size(), 4u);

    ASSERT_NO_FATAL_FAILURE(Exclui(w));
    EXPECT_EQ(Ficam(), (std::vector<std::string>{"2/3", "3/2"}));
    EXPECT_TRUE(ui->Rows(lista).empty());
    EXPECT_EQ(text::trim(ui->Text(ui->Control(w, 4))), "2");

    // Nothing left: no message, the counter shows 0.
    ui->Press(ui->ByText(w, "&Excluir"));
    ui->Answer("&Sim");
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(text::trim(ui->Text(ui->Control(w, 4))), "0");
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow(kCaption));
}

std::vector<std::string> Textos(const report::Document& d) {
    std::vector<std::string> out;
    for (const auto& p : d.pages)
        for (const report::Item& i : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&i)) out.push_back(std::string(text::trim(text::to_utf8(t->text))));
    return out;
}

TEST_F(ExcluirSaldoZeroTest, ReportPrintsTheMonthsRowsOfRateZeroWithCodeAndDescription) {
    Meses();
    const report::Document d = [&] {
        report::Document out;
        std::thread([&] {
            dictionary::InitDictionary();
            out = DocumentoRelExcluiSaldoZero(shell::PeriodoDeTrabalho());
            dictionary::TeardownDictionary();
        }).join();
        return out;
    }();
    ASSERT_EQ(d.pages.size(), 1u);
    const auto t = Textos(d);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), "Relação de Saldos Com Aliquota Zero - 03/2016");
    auto tem = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); };
    EXPECT_TRUE(tem("1 - PARAFUSO"));
    EXPECT_TRUE(tem("7 -"));  // "7 - " with its blanks trimmed
    EXPECT_TRUE(tem("10,00"));
    EXPECT_FALSE(tem("2 -"));
    EXPECT_FALSE(tem("3 -"));
    // A month without such rows prints nothing.
    shell::EmpresaPeriodo abril = shell::PeriodoDeTrabalho();
    abril.mes = 4;
    report::Document vazio;
    std::thread([&] {
        dictionary::InitDictionary();
        vazio = DocumentoRelExcluiSaldoZero(abril);
        dictionary::TeardownDictionary();
    }).join();
    EXPECT_TRUE(vazio.pages.empty());
}

// Rows whose product text names no code, one blank and one lettered ("12AB" beside product 12): the
// window lists them without a description and deletes them, and the report prints the text as it
// is, never as product 12 (the window closed on "not a decimal number" and the rows could be neither
// listed nor deleted; the report printed "12 - ARRUELA").
TEST_F(ExcluirSaldoZeroTest, RowsWhoseProductTextNamesNoCodeAreListedPrintedAndDeleted) {
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        r.Codigo = 12;
        r.Produtos = "ARRUELA";
    });
    Saldo({.mes = Dia(2016, 3, 1), .aliquota = "0", .qtd = "2", .texto = ""});
    Saldo({.mes = Dia(2016, 3, 1), .aliquota = "0", .qtd = "3", .texto = "12AB"});
    Saldo({.produto = 12, .mes = Dia(2016, 3, 1), .aliquota = "12", .qtd = "1"});

    std::vector<std::string> t;
    std::thread([&] {
        dictionary::InitDictionary();
        t = Textos(DocumentoRelExcluiSaldoZero(shell::PeriodoDeTrabalho()));
        dictionary::TeardownDictionary();
    }).join();
    auto tem = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); };
    EXPECT_TRUE(tem("12AB -"));
    EXPECT_FALSE(tem("12 - ARRUELA"));

    ui->Start("ExcluirSaldoZero");
    ui->WaitIdle();
    ASSERT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
    ASSERT_TRUE(ui->HasWindow(kCaption));
    const int w = ui->WindowByCaption(kCaption);
    const auto rows = ui->Rows(ui->Control(w, 3));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "");
    EXPECT_EQ(rows[0][2], "");
    EXPECT_EQ(rows[1][1], "12AB");
    EXPECT_EQ(rows[1][2], "");
    ASSERT_NO_FATAL_FAILURE(Exclui(w));
    EXPECT_EQ(Ficam(), (std::vector<std::string>{"12/3"}));
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
}

// A products file that opens but whose records cannot be read: the report warns once with warning
// 35 naming the file and prints every row without its description; the window warns the same way,
// lists the rows without descriptions and still deletes them (it does not go by the descriptions).
// Both showed the rows as products not registered, without a word.
TEST_F(ExcluirSaldoZeroTest, AProductsFileWhoseRecordsCannotBeReadIsNamedAndTheRowsStayListed) {
    Meses();
    const std::string produtos = dictionary::Produtos().name->get();
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(produtos)), 0);
    const std::string nome = text::to_utf8(files::to_display_path(produtos));

    data::ScriptedAsker asker;
    std::vector<std::string> t;
    std::thread([&] {
        dictionary::InitDictionary();
        data::ErrorManager::current().set_asker(&asker);
        t = Textos(DocumentoRelExcluiSaldoZero(shell::PeriodoDeTrabalho()));
        data::ErrorManager::current().set_asker(nullptr);
        dictionary::TeardownDictionary();
    }).join();
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_NE(asker.asked[0].text.find("attempting to access a record from the " + nome + " file."), std::string::npos)
        << asker.asked[0].text;
    auto tem = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); };
    EXPECT_TRUE(tem("1 -"));
    EXPECT_TRUE(tem("7 -"));

    const int tarefa = rt->Start("ExcluirSaldoZero");
    ui->WaitUntil([&] { return ui->HasMessageBox() || rt->Finished(tarefa).has_value(); }, "the window's warning");
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_NE(ui->PendingMessageBox().text.find(nome), std::string::npos) << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;  // warned once
    const int w = ui->WindowByCaption(kCaption);
    const auto rows = ui->Rows(ui->Control(w, 3));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][2], "");
    EXPECT_EQ(rows[1][2], "");
    ASSERT_NO_FATAL_FAILURE(Exclui(w));
    EXPECT_EQ(Ficam(), (std::vector<std::string>{"2/3", "3/2"}));
    ui->Press(ui->ByText(w, "&Fechar"));
    ui->WaitIdle();
}

// Filled with the longest values its fields hold (the product's code and description, the
// quantity, unit value and base), the report prints every text whole (the description smaller),
// apart from the others and clear of the lines.
TEST_F(ExcluirSaldoZeroTest, FullWidthValuesStayReadable) {
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        vorel::testing::PreencheCheio(dictionary::Produtos(), r);
        r.Codigo = D("99999999999999");
    });
    Grava<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [](auto& r) {
        vorel::testing::PreencheCheio(dictionary::SaldosVorel(), r);
        r.Produto = "99999999999999";
        r.Competencia = Dia(2016, 3, 1);
        r.Aliquota = D("0");
    });
    report::Document d;
    std::thread([&] {
        dictionary::InitDictionary();
        d = DocumentoRelExcluiSaldoZero(shell::PeriodoDeTrabalho());
        dictionary::TeardownDictionary();
    }).join();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vorel::computation::testing
