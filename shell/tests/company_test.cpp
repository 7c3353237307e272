// The working company and period windows, and the company browse, driven headless.
#include <gtest/gtest.h>

#include <optional>

#include "company_fixture.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/shell/working_context.h"

using namespace vorel;
using namespace vorel::shell;
using namespace vorel::ui;

namespace {

// Tests that drive the company window, the period window and the company browse through the
// headless driver, on companies seeded by the fixture. In each test, rt->Start runs a procedure on
// a runtime thread, the test finds its window, acts through `driver`, and then calls WaitEnd
// before reading the globals that the windows write. Those globals are GLO_EMPRESA_CODIGO,
// GLO_ANO, GLO_MES, the folders and the period dates. All window actions must come before WaitEnd,
// because the procedure's thread stays inside the window until a button or the close box ends it.
// When no year is set, choosing a company leads straight into the period window on the same
// thread.
class CompanySelection : public shell_test::CompanyTest {};

// The company code is set before the start so that the year folder can be built under it: the data
// folder, then the code padded to eight digits (15 becomes 00000015), then Vorel, then the year.
TEST_F(CompanySelection, PeriodWindowProposesTheStartDayAndSetsThePeriod) {
    GLO_EMPRESA_CODIGO.Set(15);
    int t = rt->Start("SelecionaPeriodo");
    int w = driver->TopWindow();
    EXPECT_EQ(driver->Text(driver->Control(w, 1)), "Selecione o Período");
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "01 Ano")), "2016");
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "02 Mês")), "3 Março");
    EXPECT_EQ(GLO_ANO.Get(), 0) << "nothing changes before the window closes";
    // Only the month is changed; the proposed year 2016 is kept.
    driver->PickItem(driver->ByPrompt(w, "02 Mês"), "2 Fevereiro");
    driver->Press(driver->ByText(w, "&Seleciona"));
    // WaitEnd blocks until the procedure's thread returns, so the globals checked below are final.
    WaitEnd(t);
    EXPECT_EQ(GLO_ANO.Get(), 2016);
    EXPECT_EQ(GLO_MES.Get(), 2);
    EXPECT_EQ(InicioPeriodo.Get(), date::make(2016, 2, 1));
    // February 2016 falls in a leap year, so the period ends on the 29th.
    EXPECT_EQ(FimPeriodo.Get(), date::make(2016, 2, 29));
    EXPECT_EQ(PastaAno.Get(), Folder("dados") + "\\00000015\\Vorel\\2016");
    // The folder is checked on disk through Native with forward slashes, while PastaAno keeps the
    // program's backslashed form.
    EXPECT_TRUE(std::filesystem::is_directory(Native("dados/00000015/Vorel/2016")));
}

// No company code is set here, and GLO_ANO starts at 0.
TEST_F(CompanySelection, PeriodWindowDoesNotCloseWithoutAYear) {
    int t = rt->Start("SelecionaPeriodo");
    int w = driver->TopWindow();
    // Refused years keep the window open with the message, whichever button closes it; a text
    // that is no number is told what the field takes, and the click does not close the window on
    // the year shown again (2016, proposed).
    for (const char* ano : {"abcd", "0", "20167", "1800", "-2016"}) {
        // Only "abcd" fails to parse as a number. The other four parse but are refused as years,
        // and they are tried with "&Cancela" to show that even cancelling cannot close the window
        // without a year.
        const bool numero = std::string(ano) != "abcd";
        driver->Type(driver->ByPrompt(w, "01 Ano"), ano);
        driver->Press(driver->ByText(w, numero ? "&Cancela" : "&Seleciona"));
        ASSERT_TRUE(driver->HasMessageBox()) << ano;
        EXPECT_EQ(driver->PendingMessageBox().text,
                  numero ? "É necessário informar o ano"
                         : "Valor inválido: o campo aceita números de -2147483648 a 2147483647.")
            << ano;
        EXPECT_EQ(driver->PendingMessageBox().title, "Atenção");
        // Answer(1) presses the message box's first button.
        driver->Answer(1);
        // Finished gives an empty optional while the procedure is still running.
        EXPECT_FALSE(rt->Finished(t).has_value()) << ano;
        EXPECT_EQ(driver->Focus(w), driver->ByPrompt(w, "01 Ano").feq) << ano;
        EXPECT_EQ(GLO_ANO.Get(), 0) << ano;
        if (!numero) {
            // After a text that is not a number, the field falls back to the proposed year.
            EXPECT_EQ(driver->Value(driver->ByPrompt(w, "01 Ano")), "2016");
        }
    }
    driver->Type(driver->ByPrompt(w, "01 Ano"), "2015");
    // The close box takes the typed year 2015, and the month keeps its proposed 3.
    driver->CloseWindow(w);
    WaitEnd(t);
    EXPECT_EQ(GLO_ANO.Get(), 2015);
    EXPECT_EQ(GLO_MES.Get(), 3);
}

TEST_F(CompanySelection, UnknownCodeOpensTheBrowseAndNeverBecomesTheWorkingCompany) {
    // The tuples hold code, name and CNPJ, then a flag that marks company 16 as inactive (it is
    // drawn red and shows "Empresa Inativa"), then the value read back as TipoFornecedorEmpresa.
    Seed({{15, "Mercado Central", "11222333000181", 0, 2}, {16, "Padaria Sol", "12345678000195", 1}});
    // Year and month are set so that choosing a company does not go on into the period window.
    GLO_ANO.Set(2016);
    GLO_MES.Set(3);
    int t = rt->Start("SelecionaEmpresa");
    int w = driver->TopWindow();
    EXPECT_EQ(driver->Text(driver->Control(w, 1)), "Selecione a Empresa");
    // "&Seleciona" without a code.
    driver->Press(driver->ByText(w, "&Seleciona"));
    EXPECT_EQ(driver->PendingMessageBox().text, "É necessário informar o Código da Empresa!!!");
    driver->Answer(1);
    // A code that does not exist opens the browse instead of a message.
    driver->Type(driver->ByPrompt(w, "01 Código"), "99");
    driver->Key(w, key::Tab);
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    EXPECT_FALSE(driver->HasMessageBox());
    // Opened from the company window, the browse shows its select button; the "Empresa" procedure
    // opens it with that button hidden.
    EXPECT_FALSE(driver->Hidden(driver->ByText(b, "&Seleciona Empresa")));
    // List control 10 holds the code in column 1 and the formatted CNPJ in column 5.
    auto rows = driver->Rows(driver->Control(b, 10));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "15");
    // The stored digits 11222333000181 are shown as 11.222.333/0001-81.
    EXPECT_EQ(rows[0][5], "11.222.333/0001-81");
    // CellAt takes a 1-based row and a column; row 2 is company 16, which is inactive.
    EXPECT_EQ(driver->CellAt(driver->Control(b, 10), 2, 3).fg, 255) << "an inactive company is red";
    EXPECT_EQ(driver->CellAt(driver->Control(b, 10), 1, 3).fg, kDefaultColour);
    driver->Press(driver->ByText(b, "&Fecha"));
    EXPECT_FALSE(driver->HasWindow("Visualização de Empresas Cadastradas"));
    // The unknown code was not taken: leaving its field for "&Seleciona" checks it again, and
    // "&Seleciona" refuses to close.
    driver->Press(driver->ByText(w, "&Seleciona"));
    driver->Press(driver->ByText(WaitWindow("Visualização de Empresas Cadastradas"), "&Fecha"));
    EXPECT_EQ(driver->PendingMessageBox().text, "Seleciona uma Empresa");
    driver->Answer(1);
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 0u);
    // Through the browse: the second row, then "&Seleciona Empresa".
    driver->Press(driver->Control(w, 4));
    b = WaitWindow("Visualização de Empresas Cadastradas");
    // Rows are 1-based, so row 2 is "Padaria Sol", code 16.
    driver->PickRow(driver->Control(b, 10), 2);
    driver->Press(driver->ByText(b, "&Seleciona Empresa"));
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "01 Código")), "16");
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "02 Razão Social")), "Padaria Sol");
    EXPECT_FALSE(driver->Hidden(driver->ByText(w, "Empresa Inativa")));
    // Typing a code that exists loads it.
    driver->Type(driver->ByPrompt(w, "01 Código"), "15");
    driver->Key(w, key::Tab);
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "02 Razão Social")), "Mercado Central");
    EXPECT_TRUE(driver->Hidden(driver->ByText(w, "Empresa Inativa")));
    driver->Press(driver->ByText(w, "&Seleciona"));
    WaitEnd(t);
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 15u);
    EXPECT_EQ(GLO_EMPRESA_RAZAO.Get(), "Mercado Central");
    EXPECT_EQ(CNPJEmpresa.Get(), "11222333000181");
    EXPECT_EQ(TipoFornecedorEmpresa.Get(), 2);
    EXPECT_EQ(PastaEmpresa.Get(), Folder("dados") + "\\00000015");
    EXPECT_EQ(PastaAno.Get(), Folder("dados") + "\\00000015\\Vorel\\2016");
    // The company's Escrita folder is created on disk when the company is chosen.
    EXPECT_TRUE(std::filesystem::is_directory(Native("dados/00000015/Escrita")));
    // The entries file path is built from the year folder.
    EXPECT_EQ(dictionary::CaminhoEntradaVorel.get(), Folder("dados") + "\\00000015\\Vorel\\2016\\Entradas.Tps");
}

// The company browse moves the window's record buffer as its rows are highlighted; closed without
// a choice, the window shows the company of the code in its field again, and leaving the field
// always checks its code, changed or not.
TEST_F(CompanySelection, LookUpClosedWithoutAChoiceKeepsTheTypedCompany) {
    Seed({{15, "Mercado Central", "11222333000181", 0, 2}, {16, "Padaria Sol", "12345678000195", 1}});
    GLO_ANO.Set(2016);
    GLO_MES.Set(3);
    int t = rt->Start("SelecionaEmpresa");
    int w = driver->TopWindow();
    driver->Type(driver->ByPrompt(w, "01 Código"), "15");
    driver->Key(w, key::Tab);
    ASSERT_EQ(driver->Value(driver->ByPrompt(w, "02 Razão Social")), "Mercado Central");
    driver->Press(driver->Control(w, 4));
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    // Highlighting row 2 moves the record buffer to company 16, but "&Fecha" restores company 15
    // from the code still in the field.
    driver->PickRow(driver->Control(b, 10), 2);
    driver->Press(driver->ByText(b, "&Fecha"));
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "01 Código")), "15");
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "02 Razão Social")), "Mercado Central");
    EXPECT_TRUE(driver->Hidden(driver->ByText(w, "Empresa Inativa")));
    // An unknown code left twice opens the browse each time.
    driver->Type(driver->ByPrompt(w, "01 Código"), "99");
    driver->Key(w, key::Tab);
    driver->Press(driver->ByText(WaitWindow("Visualização de Empresas Cadastradas"), "&Fecha"));
    // An unknown code clears the name field.
    EXPECT_EQ(driver->Value(driver->ByPrompt(w, "02 Razão Social")), "");
    // Refocusing and leaving the field with "99" unchanged checks the code again and reopens the
    // browse.
    driver->FocusOn(driver->ByPrompt(w, "01 Código"));
    driver->Key(w, key::Tab);
    driver->Press(driver->ByText(WaitWindow("Visualização de Empresas Cadastradas"), "&Fecha"));
    driver->Type(driver->ByPrompt(w, "01 Código"), "15");
    driver->Key(w, key::Tab);
    driver->Press(driver->ByText(w, "&Seleciona"));
    WaitEnd(t);
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 15u);
    EXPECT_EQ(GLO_EMPRESA_RAZAO.Get(), "Mercado Central");
}

TEST_F(CompanySelection, AProcedureWithoutACompanyAsksForOneAndThePeriodOnItsOwnThread) {
    Seed({{7, "Oficina Leste"}});
    bool escolhida = false;
    // The lambda runs on the procedure's own thread, and GaranteEmpresa's result records whether a
    // company ended up chosen.
    int t = rt->Start("Relatorio", [&](ProcContext& ctx) { escolhida = GaranteEmpresa(ctx); });
    int w = driver->TopWindow();
    driver->Type(driver->ByPrompt(w, "01 Código"), "7");
    driver->Press(driver->ByText(w, "&Seleciona"));
    // No year yet: the period window follows on the same thread.
    int p = driver->TopWindow();
    EXPECT_NE(p, w);
    EXPECT_EQ(driver->Value(driver->ByPrompt(p, "01 Ano")), "2016");
    driver->Press(driver->ByText(p, "&Seleciona"));
    WaitEnd(t);
    EXPECT_TRUE(escolhida);
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 7u);
    EXPECT_EQ(GLO_ANO.Get(), 2016);
    EXPECT_EQ(GLO_MES.Get(), 3);
    // With a company chosen, nothing is asked.
    t = rt->Start("Relatorio2", [&](ProcContext& ctx) { escolhida = GaranteEmpresa(ctx); });
    WaitEnd(t);
    EXPECT_TRUE(escolhida);
}

TEST_F(CompanySelection, CancelWithoutACompanyLeavesAndTheProcedureGoesNoFurther) {
    Seed({{7, "Oficina Leste"}});
    // The same path is run once with "&Cancela" and once with the close box.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "&Cancela");
        // An optional tells "never assigned" apart from false; the EXPECT_EQ below needs a value
        // that is false.
        std::optional<bool> escolhida;
        int t = rt->Start("Relatorio", [&](ProcContext& ctx) { escolhida = GaranteEmpresa(ctx); });
        int w = driver->TopWindow();
        driver->Type(driver->ByPrompt(w, "01 Código"), "99");  // not found: the browse opens
        driver->Key(w, key::Tab);
        driver->Press(driver->ByText(WaitWindow("Visualização de Empresas Cadastradas"), "&Fecha"));
        if (closeBox) driver->CloseWindow(w);
        else driver->Press(driver->ByText(w, "&Cancela"));
        WaitEnd(t);
        EXPECT_FALSE(driver->HasMessageBox());
        EXPECT_EQ(escolhida, false);
        EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 0u);
    }
}

TEST_F(CompanySelection, TwoWindowsAskingAtOnceTakeTheCompanyChosenInEither) {
    Seed({{7, "Oficina Leste"}});
    GLO_ANO.Set(2016);
    GLO_MES.Set(3);
    bool primeira = false, segunda = false;
    // Each procedure opens its own company window; w2 is the one on top.
    int t1 = rt->Start("Relatorio", [&](ProcContext& ctx) { primeira = GaranteEmpresa(ctx); });
    int w1 = driver->TopWindow();
    int t2 = rt->Start("Listagem", [&](ProcContext& ctx) { segunda = GaranteEmpresa(ctx); });
    int w2 = driver->TopWindow();
    ASSERT_NE(w1, w2);
    driver->Type(driver->ByPrompt(w2, "01 Código"), "7");
    driver->Press(driver->ByText(w2, "&Seleciona"));
    WaitEnd(t2);
    // The window left over shows the company chosen in the other, ready to be confirmed.
    driver->WaitUntil([&] { return driver->Value(driver->ByPrompt(w1, "02 Razão Social")) == "Oficina Leste"; },
                      "the company chosen elsewhere");
    EXPECT_EQ(driver->Value(driver->ByPrompt(w1, "01 Código")), "7");
    // The left-over window still has to be confirmed before its procedure ends.
    driver->Press(driver->ByText(w1, "&Seleciona"));
    WaitEnd(t1);
    EXPECT_TRUE(primeira);
    EXPECT_TRUE(segunda);
    EXPECT_EQ(GLO_EMPRESA_CODIGO.Get(), 7u);
}

TEST_F(CompanySelection, BrowseTagsAndTheirFilter) {
    Seed({{1, "Alfa"}, {2, "Beta"}, {3, "Gama"}});
    // The "Empresa" procedure opens the browse by itself, with no select button.
    int t = rt->Start("Empresa");
    int b = WaitWindow("Visualização de Empresas Cadastradas");
    auto list = driver->Control(b, 10);
    EXPECT_TRUE(driver->Hidden(driver->ByText(b, "&Seleciona Empresa")));
    driver->PickRow(list, 1);
    // Space tags row 1 and moves the highlight to row 2; column 0 then shows "*", and the icon in
    // column 1 is 2 for tagged and 1 for untagged.
    driver->Key(b, key::Space);  // tags the first row, the highlight moves down
    EXPECT_EQ(driver->Rows(list)[0][0], "*");
    EXPECT_EQ(driver->CellAt(list, 1, 1).icon, 2);
    EXPECT_EQ(driver->CellAt(list, 2, 1).icon, 1);
    EXPECT_EQ(driver->State(list).selected, 2);
    auto filtro = driver->ByText(b, "sho&W tags");
    // Control 6 cycles through the filter: "Selecionadas" keeps the 1 tagged row, "Não
    // Selecionadas" keeps the other 2, and "Todas" shows all 3 again.
    driver->Press(filtro);
    EXPECT_EQ(driver->Text(driver->Control(b, 6)), "Selecionadas");
    EXPECT_EQ(driver->Rows(list).size(), 1u);
    driver->Press(driver->Control(b, 6));
    EXPECT_EQ(driver->Text(driver->Control(b, 6)), "Não Selecionadas");
    EXPECT_EQ(driver->Rows(list).size(), 2u);
    driver->Press(driver->Control(b, 6));
    EXPECT_EQ(driver->Text(driver->Control(b, 6)), "Todas");
    // Reversing the tags turns "*  " into " **".
    driver->Press(driver->ByText(b, "&Rev tags"));
    // The tag column of every row, joined in row order.
    auto marcas = [&] {
        std::string m;
        for (auto& r : driver->Rows(list)) m += r[0];
        return m;
    };
    EXPECT_EQ(marcas(), " **");
    driver->Press(driver->ByText(b, "Marca &Todas"));
    EXPECT_EQ(marcas(), "***");
    driver->Press(driver->ByText(b, "&Desmarca Todas"));
    EXPECT_EQ(marcas(), "   ");
    driver->Press(driver->ByText(b, "&Fecha"));
    WaitEnd(t);
    // Closing the browse with "&Fecha" ends the procedure as Completed.
    EXPECT_EQ(rt->Finished(t), Response::Completed);
}

}  // namespace
