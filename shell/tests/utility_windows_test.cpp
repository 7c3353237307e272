// The calculator window, the month-closing windows and the office parameters, driven headless.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "company_fixture.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/clipboard.h"
#include "vorel/shell/shell_windows.h"

using namespace vorel;
using namespace vorel::shell;
using namespace vorel::ui;

namespace {

// Tests run on CompanyTest's runtime and driver, each starting a window's procedure by name and
// waiting for its end with WaitEnd before checking what it wrote.
class UtilityWindows : public shell_test::CompanyTest {
protected:
    // Trims a control's text before comparison, so figures compare without the blanks around them.
    std::string Tira(const std::string& s) { return std::string(text::trim(s)); }
};

// The calculator opens with the clipboard's figure in Valor, builds a tape of entries in control
// 32, keeps its decimal places in Escrita.Ini and leaves its result on the clipboard when closed
// through control 26.
TEST_F(UtilityWindows, CalculatorButtonsKeysAndClipboard) {
    GravaAreaTransferencia("150");
    int t = rt->Start("Calculadora");
    int w = WaitWindow("Calculadora");
    auto valor = driver->ByPrompt(w, "Valor");
    // The clipboard's 150 shows with a comma decimal mark and two places.
    EXPECT_EQ(Tira(driver->Value(valor)), "150,00");
    // 5 + 8 - = with buttons and keys.
    driver->Press(driver->ByText(w, "5"));
    driver->Press(driver->ByText(w, "+"));
    // The 8 and the keypad minus are sent as keys while the "+" button holds the focus; they still
    // reach the calculator as a digit and an operator.
    driver->FocusOn(driver->ByText(w, "+"));
    driver->Key(w, '8');
    driver->Key(w, 109);  // the keypad's minus
    driver->Press(driver->ByText(w, "="));
    EXPECT_EQ(Tira(driver->Value(driver->ByPrompt(w, "Resultado"))), "-3,00");
    auto fita = driver->Rows(driver->Control(w, 32));
    ASSERT_GE(fita.size(), 4u);
    // The tape's first row is the first figure with its operator, and its fourth is the total
    // marked "T".
    EXPECT_EQ(Tira(fita[0][0]) + fita[0][1], "5,00+");
    EXPECT_EQ(Tira(fita[3][0]) + fita[3][1], "-3,00T");
    // Division by zero: a message, and nothing changes.
    driver->Press(driver->ByText(w, "1"));
    driver->Press(driver->ByText(w, "/"));
    driver->Press(driver->ByText(w, "0"));
    // Taken after the 0 is entered, so the comparison below shows that the refused "=" added no
    // row.
    const auto antes = driver->Rows(driver->Control(w, 32));
    driver->Press(driver->ByText(w, "="));
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_EQ(driver->PendingMessageBox().text, "Divisão por zero não é possível");
    driver->Answer(1);
    EXPECT_EQ(driver->Rows(driver->Control(w, 32)), antes);
    // "C" clears only the 0: the pending 1 / stays, so 4 and "=" give 1 / 4 = 0,25.
    driver->Press(driver->ByText(w, "C"));
    driver->Press(driver->ByText(w, "4"));
    driver->Press(driver->ByText(w, "="));
    EXPECT_EQ(Tira(driver->Value(driver->ByPrompt(w, "Resultado"))), "0,25");
    // Zero decimal places are kept for the next opening.
    driver->Type(driver->ByPrompt(w, "Casas decimais"), "0");
    driver->Key(w, key::Tab);
    // With no places the 0,25 result shows as "0" once Tab leaves the field.
    EXPECT_EQ(Tira(driver->Value(driver->ByPrompt(w, "Resultado"))), "0");
    // Control 26 ends the calculator; WaitEnd lets its procedure finish before the clipboard and
    // settings are read.
    driver->Press(driver->Control(w, 26));
    WaitEnd(t);
    // The clipboard gets "0,25", not the "0" shown with zero places.
    EXPECT_EQ(LeAreaTransferencia(), "0,25");
    // CasasDecimais reads 0; the 2 is only the fallback if the key had not been written.
    EXPECT_EQ(settings::SettingsFile("Escrita.Ini").read_number("Calculadora", "CasasDecimais", 2), 0);
}

// The clipboard's figure as the program writes it: points between thousands, a comma or a single
// other point as the decimal mark; anything else is 0.
TEST_F(UtilityWindows, CalculatorTakesTheClipboardsFigureAsTheProgramWritesIt) {
    struct Caso {
        const char* copiado;
        const char* valor;
    } casos[] = {{"1.500", "1.500,00"},    {"1.234,56", "1.234,56"}, {"-1.234,50", "-1.234,50"},
                 {"1234.56", "1.234,56"},  {"7.5", "7,50"},          {"1.500\r\n", "1.500,00"},
                 {"1.5.0", "0,00"},         {"1,234.56", "0,00"}};
    // Traced: "1.500" has a point between thousands, so 1500; "1234.56" and "7.5" have a single
    // point that groups no thousands, so it is the decimal mark; a trailing CRLF is dropped;
    // "1.5.0" has points but no thousands groups and "1,234.56" puts a comma before a point, so
    // both read 0.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.copiado);
        GravaAreaTransferencia(c.copiado);
        int t = rt->Start("Calculadora");
        int w = WaitWindow("Calculadora");
        EXPECT_EQ(Tira(driver->Value(driver->ByPrompt(w, "Valor"))), c.valor);
        // Each case closes the calculator so the next opening reads the clipboard afresh.
        driver->Press(driver->ByText(w, "Off"));
        WaitEnd(t);
    }
}

// The closing window opens only after the check passes for the built-in user; "Abre Vários Meses"
// stays disabled while the list of closed months is empty.
TEST_F(UtilityWindows, ClosingARangeLogsTheVerifiedUserAndReopeningRemovesIt) {
    int t = rt->Start("AberturaFechamento");
    int v = WaitWindow(" Verifica Usuário");
    driver->Type(driver->Control(v, 2), "PAINELCHEFIA");
    driver->Type(driver->Control(v, 4), "PAINELCHEFIA");
    driver->Press(driver->ByText(v, "&OK"));
    int w = WaitWindow(" Fechamento / Abertura");
    auto list = driver->Control(w, 3);
    EXPECT_TRUE(driver->Rows(list).empty());
    EXPECT_FALSE(driver->Enabled(driver->ByText(w, "Abre Vários Meses")));
    driver->Press(driver->ByText(w, "Fecha Vários Meses"));
    int r = WaitWindow(" Fecha Vários Meses");
    driver->Press(driver->ByText(r, "&OK"));
    // The range form refuses an empty start before anything is closed.
    EXPECT_EQ(driver->PendingMessageBox().text, "Preencha o Mês / Ano Inicial");
    driver->Answer(1);
    driver->Type(driver->Control(r, 2), "11/2015");
    driver->Type(driver->Control(r, 4), "02/2016");
    driver->Press(driver->ByText(r, "&OK"));
    EXPECT_FALSE(driver->HasWindow(" Fecha Vários Meses"));
    // The range is inclusive and crosses the year: 11/2015 to 02/2016 is four months.
    EXPECT_EQ(driver->Rows(list), (std::vector<std::vector<std::string>>{{"11/2015"}, {"12/2015"}, {"01/2016"}, {"02/2016"}}));
    EXPECT_TRUE(driver->Enabled(driver->ByText(w, "Abre Vários Meses")));
    // One month through the form: closing a closed month is logged, then refused by the table
    // with its duplicate-key message.
    driver->Press(driver->ByText(w, "&Inclui"));
    int f = WaitWindow(" Inclui Mês / Ano");
    driver->Type(driver->Control(f, 2), "12/2015");
    // The log's key holds the time to the hundredth of a second: a clerk never closes 12/2015 twice
    // within one, the driver could (the second record would then meet the first on the log's key).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    driver->Press(driver->ByText(f, "&OK"));
    // The duplicate is refused by the table under the title "Chave Duplicada", and the form stays
    // open.
    EXPECT_EQ(driver->PendingMessageBox().title, "Chave Duplicada");
    driver->Answer(1);
    EXPECT_TRUE(driver->HasWindow(" Inclui Mês / Ano"));
    driver->Press(driver->ByText(f, "&Cancela"));
    driver->Press(driver->ByText(w, "Abre Vários Meses"));
    r = WaitWindow(" Abre Vários Meses");
    driver->Type(driver->Control(r, 2), "12/2015");
    driver->Type(driver->Control(r, 4), "01/2016");
    driver->Press(driver->ByText(r, "&OK"));
    // Opening 12/2015 to 01/2016 removes the middle two and keeps the ends.
    EXPECT_EQ(driver->Rows(list), (std::vector<std::vector<std::string>>{{"11/2015"}, {"02/2016"}}));
    driver->Press(driver->ByText(w, "&Fecha"));
    WaitEnd(t);

    t = rt->Start("VisualizacaoLog");
    int l = WaitWindow("Visualização de Log");
    auto linhas = driver->Rows(driver->Control(l, 3));
    // Seven lines: four range closings, the refused closing of 12/2015, which is logged too, and
    // two openings.
    ASSERT_EQ(linhas.size(), 7u);
    int fechamentos = 0, aberturas = 0;
    for (const auto& x : linhas) {
        // Each line carries the verified user in column 0, the closed flag in column 4 and the
        // action in column 5.
        EXPECT_EQ(x[0], "PAINELCHEFIA");
        if (x[5] == "Fechamento" && x[4] == "1") ++fechamentos;
        if (x[5] == "Abertura" && x[4] == "0") ++aberturas;
    }
    EXPECT_EQ(fechamentos, 5);
    EXPECT_EQ(aberturas, 2);
    driver->Press(driver->Control(l, 4));
    WaitEnd(t);
}

// A very long range keeps the closing busy; Shutdown must return within a second and leave
// FechamentoEscrita empty.
TEST_F(UtilityWindows, TheProgramEndsWithinASecondWhileALongClosingRuns) {
    int t = rt->Start("AberturaFechamento");
    int v = WaitWindow(" Verifica Usuário");
    driver->Type(driver->Control(v, 2), "PAINELCHEFIA");
    driver->Type(driver->Control(v, 4), "PAINELCHEFIA");
    driver->Press(driver->ByText(v, "&OK"));
    int w = WaitWindow(" Fechamento / Abertura");
    driver->Press(driver->ByText(w, "Fecha Vários Meses"));
    int r = WaitWindow(" Fecha Vários Meses");
    // Start and end span nearly all the years the form takes, so the closing is still running when
    // Shutdown is asked.
    driver->Type(driver->Control(r, 2), "01/1801");  // 98,388 months: seconds of work
    driver->Type(driver->Control(r, 4), "11/9999");
    // Marked before OK starts the closing, which will keep t busy.
    driver->AllowBusy(t);
    driver->Press(driver->ByText(r, "&OK"));
    // Shutdown is requested only once the runtime reports a busy procedure, so it meets the
    // closing mid-work rather than before it starts.
    driver->WaitUntil([&] { return !rt->Busy(std::chrono::milliseconds(100)).empty(); }, "the closing at work");

    const auto pedido = std::chrono::steady_clock::now();
    rt->Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - pedido, std::chrono::seconds(1));
    // The table is read after shutdown, inside OnTables, so the count reflects only what the
    // stopped closing left committed.
    OnTables([] {
        auto& f = data::dictionary::file(dictionary::FechamentoEscrita());
        ASSERT_EQ(f.open(), data::kNoError);
        EXPECT_EQ(f.records(), 0) << "the stopped closing is undone whole";
        (void)f.close();
    });
}

// The last month that can be closed is 11/9999; ending the range on 12/9999 is refused with the
// focus back on the final entry, and nothing gets closed.
TEST_F(UtilityWindows, ClosingDecember9999IsRefused) {
    int t = rt->Start("AberturaFechamento");
    int v = WaitWindow(" Verifica Usuário");
    driver->Type(driver->Control(v, 2), "PAINELCHEFIA");
    driver->Type(driver->Control(v, 4), "PAINELCHEFIA");
    driver->Press(driver->ByText(v, "&OK"));
    int w = WaitWindow(" Fechamento / Abertura");
    driver->Press(driver->ByText(w, "Fecha Vários Meses"));
    int r = WaitWindow(" Fecha Vários Meses");
    driver->Type(driver->Control(r, 2), "12/9999");
    driver->Type(driver->Control(r, 4), "01/10000");  // no such month: the entry refuses it, saying why
    driver->Press(driver->ByText(r, "&OK"));
    // "01/10000" is refused by the entry before the range is checked, and the form stays.
    EXPECT_EQ(driver->PendingMessageBox().text, "Data inválida");
    driver->Answer(1);
    EXPECT_TRUE(driver->HasWindow(" Fecha Vários Meses"));
    driver->Type(driver->Control(r, 4), "12/9999");
    driver->Press(driver->ByText(r, "&OK"));
    EXPECT_EQ(driver->PendingMessageBox().text, "Mês / Ano Final além de 11/9999");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(r), 4);
    driver->Press(driver->ByText(r, "&Cancela"));
    EXPECT_TRUE(driver->Rows(driver->Control(w, 3)).empty());
    driver->Press(driver->ByText(w, "&Fecha"));
    WaitEnd(t);
}

// Cancelling the check ends AberturaFechamento without its window.
TEST_F(UtilityWindows, ClosingNeedsAVerifiedUser) {
    int t = rt->Start("AberturaFechamento");
    int v = WaitWindow(" Verifica Usuário");
    driver->Press(driver->ByText(v, "&Cancela"));
    WaitEnd(t);
    EXPECT_FALSE(driver->HasWindow(" Fechamento / Abertura"));
}

// With PARTIPINS 1 the CNPJ entry 33 shows and 34 is hidden; picking CPF hides 33, and picking
// CNPJ again shows it empty.
TEST_F(UtilityWindows, ParametersSwitchTheNumberCheckItAndWriteTheSettings) {
    ParametrosEscritorio p;
    p.PARTIPINS = 1;
    p.PARCGC = "11222333000181";
    GLO_PARAMETROS.Set(p);
    int t = rt->Start("Parametros");
    int w = WaitWindow("Parâmetros do Escritório Licenciado");
    EXPECT_FALSE(driver->Hidden(driver->Control(w, 33)));
    EXPECT_TRUE(driver->Hidden(driver->Control(w, 34)));
    // With no Naveli.ini both access options show checked.
    EXPECT_EQ(driver->Value(driver->Control(w, 49)), "1");
    EXPECT_EQ(driver->Value(driver->Control(w, 50)), "1");
    driver->PickItem(driver->Control(w, 32), "CPF");
    EXPECT_TRUE(driver->Hidden(driver->Control(w, 33)));
    driver->PickItem(driver->Control(w, 32), "CNPJ");
    EXPECT_EQ(driver->Value(driver->Control(w, 33)), "") << "switching clears both numbers";
    driver->Type(driver->Control(w, 33), "11222333000182");
    driver->Key(w, key::Tab);
    // The typed number's check digits are refused on Tab, with the focus back on 33 for a new
    // entry.
    EXPECT_EQ(driver->PendingMessageBox().title, "Número do CGC está Incorreto");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(w), 33);
    // Typed with its mask, the number is written as digits only, as the CGC value read below
    // shows.
    driver->Type(driver->Control(w, 33), "11.222.333/0001-81");
    driver->Type(driver->ByPrompt(w, "01 Nome do Escritório"), "Escritório Modelo");
    // After 47 and 53 are checked, Grava writes AliquotaProdutos 1 to Vorel.ini and
    // TecladoPadraoBR 1 to qel.ini, and the globals follow: GLO_USAALIQPRODUTO 1 and
    // TecladoDecimalVirgula false.
    driver->Check(driver->Control(w, 47), true);
    driver->Check(driver->Control(w, 53), true);
    driver->Press(driver->ByText(w, "&Grava"));
    WaitEnd(t);
    settings::SettingsFile ini(Folder("dados") + "\\BComuns\\Vorel.ini");
    // The name is stored converted by text::from_utf8, so the expected text is converted the same
    // way before comparing.
    EXPECT_EQ(ini.read_text("Parametros", "Nome"), text::from_utf8("Escritório Modelo"));
    EXPECT_EQ(ini.read_text("Parametros", "CGC"), "11222333000181");
    EXPECT_EQ(ini.read_number("Parametros", "AliquotaProdutos", 0), 1);
    EXPECT_EQ(settings::SettingsFile("qel.ini").read_number("Parametros", "TecladoPadraoBR", 0), 1);
    EXPECT_EQ(GLO_PARAMETROS.Get().PARNOME, text::from_utf8("Escritório Modelo"));
    EXPECT_EQ(GLO_USAALIQPRODUTO.Get(), 1);
    EXPECT_FALSE(TecladoDecimalVirgula.Get());
}

// The office's number is unsigned 16-bit: -5 is refused at "&Grava" and nothing is written;
// 40000 is stored whole.
TEST_F(UtilityWindows, ParametersRefuseANumberThatDoesNotFitItsField) {
    // A blank set of parameters; "04 Número" is checked at Grava, not as it is typed.
    GLO_PARAMETROS.Set({});
    int t = rt->Start("Parametros");
    int w = WaitWindow("Parâmetros do Escritório Licenciado");
    driver->Type(driver->ByPrompt(w, "04 Número"), "-5");
    driver->Press(driver->ByText(w, "&Grava"));
    ASSERT_TRUE(driver->HasMessageBox());
    EXPECT_NE(driver->PendingMessageBox().text.find("números de 0 a 65535"), std::string::npos)
        << driver->PendingMessageBox().text;
    driver->Answer(1);
    // The window stays open after the refusal, so the number can be typed again.
    EXPECT_TRUE(driver->HasWindow("Parâmetros do Escritório Licenciado"));
    EXPECT_FALSE(std::filesystem::exists(Native("dados/BComuns/Vorel.ini"))) << "nothing written";
    driver->Type(driver->ByPrompt(w, "04 Número"), "40000");
    driver->Press(driver->ByText(w, "&Grava"));
    WaitEnd(t);
    // 40000, above what a signed 16-bit field holds, comes back whole from the file and from
    // GLO_PARAMETROS.
    EXPECT_EQ(settings::SettingsFile(Folder("dados") + "\\BComuns\\Vorel.ini").read_text("Parametros", "Numero"), "40000");
    EXPECT_EQ(GLO_PARAMETROS.Get().PARNUMERO, 40000);
}

// Values of the files the window reads that are there and are no number of their field: said in one
// box, each with its key, its value and its file; the window shows their defaults and "&Grava"
// writes them as numbers.
TEST_F(UtilityWindows, ParametersSayTheValuesThatAreNoNumberAndShowTheirDefaults) {
    // Numero has blanks before its "=" and is still read as Numero; 1,5 is no whole number;
    // TecladoPadraoBR is blank; Internet holds "sim".
    WriteFile(Native("dados/BComuns/Vorel.ini"), "[Parametros]\r\nNumero              =12abc\r\nLote=1,5\r\n");
    WriteSettings("Naveli.ini", "[Acesso]\r\nInternet=sim\r\n");
    WriteSettings("qel.ini", "[Parametros]\r\nTecladoPadraoBR=\r\n");
    GLO_PARAMETROS.Set({});
    int t = rt->Start("Parametros");
    driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the message");
    const auto nome = [&](const char* arquivo) { return text::to_utf8(files::to_display_path(Folder(arquivo))); };
    // The box comes before the window opens: one text, a message per value joined by "|",
    // Vorel.ini's in file order, then qel.ini's, then Naveli.ini's; Vorel.ini is named from
    // BComuns, the settings files by their display path, and the blank key has wording of its own.
    EXPECT_EQ(driver->PendingMessageBox().text,
              "O valor 12abc da chave Numero de BComuns\\Vorel.ini não é um número inteiro: foi lido o valor padrão.|"
              "O valor 1,5 da chave Lote de BComuns\\Vorel.ini não é um número inteiro: foi lido o valor padrão.|"
              "A chave TecladoPadraoBR da seção Parametros de " + nome("settings/qel.ini") +
                  " está em branco, sem número: foi lido o valor padrão.|"
                  "O valor sim da chave Internet da seção Acesso de " + nome("settings/Naveli.ini") +
                  " não é um número inteiro: foi lido o valor padrão.");
    driver->Answer(1);
    int w = WaitWindow("Parâmetros do Escritório Licenciado");
    // Internet's default shows checked though the file held "sim".
    EXPECT_EQ(driver->Value(driver->Control(w, 49)), "1") << "Internet: its default, checked";
    driver->Press(driver->ByText(w, "&Grava"));
    WaitEnd(t);
    // Grava writes each default back as a number: Lote 0, Internet 1, TecladoPadraoBR 0.
    EXPECT_EQ(settings::SettingsFile(Folder("dados") + "\\BComuns\\Vorel.ini").read_text("Parametros", "Lote"), "0");
    EXPECT_EQ(settings::SettingsFile("Naveli.ini").read_text("Acesso", "Internet"), "1");
    EXPECT_EQ(settings::SettingsFile("qel.ini").read_text("Parametros", "TecladoPadraoBR"), "0");
}

// A settings file the window reads and would write again, there and unreadable (a folder at its
// name): named in a box, the window does not open and no file is written.
TEST_F(UtilityWindows, ParametersOverASettingsFileThatCannotBeReadWriteNothing) {
    namespace fs = std::filesystem;
    // One file at a time is a folder; the message names it with its display path and the cause of
    // is_a_directory, and the procedure ends without its window.
    for (const char* arquivo : {"dados/BComuns/Vorel.ini", "settings/qel.ini", "settings/Naveli.ini"}) {
        SCOPED_TRACE(arquivo);
        fs::create_directories(Native(arquivo));
        int t = rt->Start("Parametros");
        driver->WaitUntil([&] { return driver->HasMessageBox(); }, "the message");
        EXPECT_EQ(driver->PendingMessageBox().text,
                  "O arquivo de configuração " + text::to_utf8(files::to_display_path(Folder(arquivo))) +
                      " não pôde ser lido: " + files::cause(std::make_error_code(std::errc::is_a_directory)) +
                      ". Os parâmetros não foram abertos e nada foi gravado.");
        driver->Answer(1);
        WaitEnd(t);
        EXPECT_FALSE(driver->HasWindow("Parâmetros do Escritório Licenciado"));
        // Afterwards none of the three is a regular file, and only the current one is a folder.
        for (const char* outro : {"dados/BComuns/Vorel.ini", "settings/qel.ini", "settings/Naveli.ini"})
            EXPECT_TRUE(fs::is_directory(Native(outro)) == (std::string(outro) == arquivo) && !fs::is_regular_file(Native(outro)))
                << outro;
        // Removed so the next case meets only its own folder.
        fs::remove(Native(arquivo));
    }
}

// The office's CNPJ with letters: typed with a mask in lower case, shown in the window's mask with
// its letters, checked, and written whole.
TEST_F(UtilityWindows, ParametersTakeACnpjWithLetters) {
    // A wrong check digit gives a message with the probable digit, 35, and keeps the focus on 33;
    // the right one passes on Tab with no box.
    ParametrosEscritorio p;
    p.PARTIPINS = 1;
    GLO_PARAMETROS.Set(p);
    int t = rt->Start("Parametros");
    int w = WaitWindow("Parâmetros do Escritório Licenciado");
    driver->Type(driver->Control(w, 33), "12.abc.345/01de-36");
    driver->Key(w, key::Tab);
    EXPECT_EQ(driver->PendingMessageBox().text, "Digito incorreto, o digito provavel é 35");
    driver->Answer(1);
    EXPECT_EQ(driver->Focus(w), 33);
    driver->Type(driver->Control(w, 33), "12.abc.345/01de-35");
    driver->Key(w, key::Tab);
    EXPECT_FALSE(driver->HasMessageBox());
    // Shown upper-cased in the window's own mask, with a dash after the first two characters.
    EXPECT_EQ(driver->Value(driver->Control(w, 33)), "12-ABC-345/01DE-35");
    driver->Press(driver->ByText(w, "&Grava"));
    WaitEnd(t);
    settings::SettingsFile ini(Folder("dados") + "\\BComuns\\Vorel.ini");
    // Written without mask characters and with letters upper-cased, both to Vorel.ini and to
    // GLO_PARAMETROS.
    EXPECT_EQ(ini.read_text("Parametros", "CGC"), "12ABC34501DE35");
    EXPECT_EQ(GLO_PARAMETROS.Get().PARCGC, "12ABC34501DE35");
}

}  // namespace
