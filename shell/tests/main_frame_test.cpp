// The main frame, driven headless: login outcome, the menu bar and toolbar starting procedures on
// threads of their own, "QelLayout" written first, the settings applied when it opens, and the
// one-time conversion of "Tem.Atu".
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "shell_fixture.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/main_frame.h"
#include "vorel/shell/main_menu.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window.h"

using namespace vorel::shell;
using namespace vorel::ui;
using shell_test::ShellTest;

namespace {

// Tests that run the program's Main under the headless driver, with the procedure lookup replaced
// by stubs. "Login" answers from `loginOk`, names in `missing` are not found, and
// "Configura_Impressora" notes its thread and sets the printing mode. Any other name records a
// Started entry holding its name, its thread and the QelLayout value read from Layout.ini as it
// starts. StartMain runs Main on a runtime thread and notes that thread's id, and FrameWindow
// finds the frame by its caption prefix. The stubs push from their own threads, so tests poll
// `started` under `m` and drain it with Take between checks.
struct Started {
    std::string name;
    // Id of the thread the procedure ran on, compared with Main's to show it got a thread of its
    // own.
    int thread = 0;
    // Layout.ini's QelLayout as read when the stub started, or 0 when there is none.
    long long qelLayout = 0;
};

// A program whose every procedure is a stub that notes its start, with a login that answers
// `loginOk`.
class FrameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterShellGlobals();
        // The data and program folders are kept with a trailing backslash, so other paths are
        // built by appending to them.
        PastaRaiz.Set(Folder("dados") + "\\");
        PastaPrograma.Set(Folder("programa") + "\\");
        GLO_EMPRESA_CODIGO.Set(0);
        // BComuns is created so that the frame's reads of the office files find their folder.
        std::filesystem::create_directories(Native("dados/BComuns"));
        servicos.abertura = false;
        // The lookup returns nullopt for a name it does not know, and the frame reports that as
        // unavailable.
        servicos.procura = [this](std::string_view name) -> std::optional<ProcedureFn> {
            std::string n(name);
            if (n == "Login")
                return ProcedureFn([this](ProcContext& c) {
                    ++logins;
                    // Login sets the version text that the frame's caption shows.
                    GLO_VERSAO.Set("Vers\xE3o: 1.00d 077");
                    c.response = loginOk ? Response::Completed : Response::Cancelled;
                });
            // "Login" is matched before `missing`, so it can never be made missing.
            if (missing.count(n)) return std::nullopt;
            if (n == "Configura_Impressora")
                return ProcedureFn([this](ProcContext& c) {
                    configuraThread = c.thread();
                    ModoImpressao.Set(0);
                });
            return ProcedureFn([this, n](ProcContext& c) {
                // Reading the layout when the stub starts lets a test show that the menu item
                // wrote it before starting the procedure.
                long long layout = vorel::settings::SettingsFile("Layout.ini").read_number("Layout", "QelLayout", 0);
                // Stubs run on their own threads, so `started` is only touched under `m`.
                std::lock_guard lock(m);
                started.push_back({n, c.thread(), layout});
            });
        };
    }

    int StartMain() {
        return rt.Start("Main", [this](ProcContext& c) {
            // The thread id is noted so that tests can tell Main's thread apart from the threads
            // of started procedures.
            mainThread = c.thread();
            Main(c, servicos);
        });
    }

    std::vector<Started> Take() {
        std::lock_guard lock(m);
        // Hands over everything recorded so far and leaves the list empty for the next check.
        return std::exchange(started, {});
    }

    Runtime rt;
    ServicosMain servicos;
    bool loginOk = true;
    // Every test starts with this one name not found.
    std::set<std::string> missing{"CarregaCodigosImpressora"};
    // These counters and thread ids are atomic because procedure threads write them while the test
    // thread reads them.
    std::atomic<int> logins{0};
    std::atomic<int> mainThread{0};
    std::atomic<int> configuraThread{0};
    std::mutex m;
    std::vector<Started> started;
};

int FrameWindow(HeadlessDriver& ui) {
    ui.WaitIdle();
    // The frame's caption begins with "Vorel", two spaces, a dash and two more spaces; with no
    // such window the driver error ends the test.
    for (const std::string& c : ui.Captions())
        if (c.rfind("Vorel  -  ", 0) == 0) return ui.WindowByCaption(c);
    throw DriverError("no frame");
}

}  // namespace

TEST_F(FrameTest, FailedLoginEndsWithoutFrame) {
    // A cancelled login makes Main end as Cancelled without ever showing a window.
    loginOk = false;
    int t = StartMain();
    HeadlessDriver ui(rt);
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "Main to end");
    EXPECT_EQ(*rt.Finished(t), Response::Cancelled);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(ui.Captions().empty()) << "no window was ever shown";
}

TEST_F(FrameTest, TitleAndEveryMenuItemStartsItsProcedureOnANewThread) {
    StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    // The data root as this system writes paths, not in the program's backslashed form.
    EXPECT_EQ(ui.Caption(w), "Vorel  -  Versão: 1.00d 077 - " + Native("dados").string() + "/");
    // Only items that start a procedure are checked; each is found by its text, with a tab and the
    // shortcut appended when it has one.
    for (const ItemMenu& item : MenuPrincipal()) {
        if (item.acao != AcaoMenu::Inicia) continue;
        SCOPED_TRACE(item.texto);
        auto c = ui.ByText(w, item.atalho.empty() ? item.texto : item.texto + "\t" + item.atalho);
        EXPECT_EQ(ui.State(c).type, ControlType::MenuItem);
        if (!item.mensagem.empty()) {
            EXPECT_EQ(ui.State(c).msg, item.mensagem);
        }
        ui.Press(c);
        ui.WaitUntil([&] { std::lock_guard l(m); return !started.empty(); }, item.procedimento);
        auto s = Take();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].name, item.procedimento);
        EXPECT_NE(s[0].thread, mainThread.load()) << "a thread of its own";
        // Items with a layout must have written it to Layout.ini before their procedure read it.
        if (item.qelLayout != 0) {
            EXPECT_EQ(s[0].qelLayout, item.qelLayout) << "QelLayout written before the start";
        }
    }
    ui.CloseWindow(w);
}

TEST_F(FrameTest, ShortcutsAndToolbarKeys) {
    StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    for (const ItemMenu& item : MenuPrincipal()) {
        // Only items with a key and a procedure are pressed through their keys.
        if (item.tecla == 0 || item.acao != AcaoMenu::Inicia) continue;
        SCOPED_TRACE(item.atalho);
        ui.Key(w, item.tecla);
        ui.WaitUntil([&] { std::lock_guard l(m); return !started.empty(); }, item.procedimento);
        auto s = Take();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].name, item.procedimento);
    }
    // F3 with no working company opens the company window; with one, the period window.
    ui.Key(w, key::F(3));
    ui.WaitUntil([&] { std::lock_guard l(m); return !started.empty(); }, "F3");
    EXPECT_EQ(Take()[0].name, "SelecionaEmpresa");
    GLO_EMPRESA_CODIGO.Set(15);
    ui.Key(w, key::F(3));
    ui.WaitUntil([&] { std::lock_guard l(m); return !started.empty(); }, "F3");
    EXPECT_EQ(Take()[0].name, "SelecionaPeriodo");
    ui.Press(ui.Control(w, quadro::kCalculadora));
    ui.WaitUntil([&] { std::lock_guard l(m); return !started.empty(); }, "calculator");
    EXPECT_EQ(Take()[0].name, "Calculadora");
    // Alt+F, "&Sair", closes the frame.
    ui.Key(w, key::Alt | 'F');
    // The test waits until no procedure is running, since the frame ends Main.
    ui.WaitUntil([&] { return rt.Running().empty(); }, "Main to end");
}

TEST_F(FrameTest, TwoChoicesOfOneItemOpenTwoThreadsAndAMissingProcedureSaysSo) {
    // A missing procedure is reported in a message box rather than run.
    missing.insert("CalculoMensal");
    StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    auto produtos = ui.ByText(w, "&Produtos\tCtrl + P");
    // The same item pressed twice starts two procedures on two distinct threads.
    ui.Press(produtos);
    ui.Press(produtos);
    ui.WaitUntil([&] { std::lock_guard l(m); return started.size() == 2; }, "two starts");
    auto s = Take();
    EXPECT_NE(s[0].thread, s[1].thread);
    ui.Press(ui.ByText(w, "Calculo Mensal"));
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the message");
    EXPECT_NE(ui.PendingMessageBox().text.find("Calculo Mensal"), std::string::npos);
    EXPECT_NE(ui.PendingMessageBox().text.find("ainda não está disponível"), std::string::npos);
    // The message comes from a thread other than Main's, so the frame keeps taking input.
    EXPECT_NE(ui.PendingMessageBox().thread, mainThread.load()) << "the frame stays usable";
    ui.Answer(1);
    ui.CloseWindow(w);
}

TEST_F(FrameTest, OpeningAppliesWallpaperPrintingModeParametersAndKeypad) {
    // The printing mode 2 shows as "Matricial" with Print.ico, and printer 3 becomes
    // GLO_CODIMPRESSORA.
    WriteSettings("Vorel.ini", "[Impressora]\r\nConfigura\xE7\xE3o=2\r\nImpressora=3\r\n");
    // Keys padded with spaces before "=" are still read; the value 1 leaves TecladoDecimalVirgula
    // false.
    WriteSettings("qel.ini", "[Parametros]\r\nTecladoPadraoBR   =1\r\n");
    WriteFile(Native("dados/BComuns/Vorel.ini"),
              "[Parametros]\r\nResponsavel         =Ana\r\nNumero              =12\r\nCGC                 =123\r\n"
              "AliquotaProdutos    =1\r\nNome                =Escritorio\r\n");
    WriteFile(Native("dados/BComuns/Revenda.Ini"), "[Revenda]\r\nRevenda=3\r\n");
    StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    EXPECT_EQ(ModoImpressao.Get(), 2);
    EXPECT_EQ(GLO_CODIMPRESSORA.Get(), 3);
    EXPECT_EQ(ui.Text(ui.Control(w, quadro::kModoTexto)), "Matricial");
    EXPECT_EQ(ui.State(ui.Control(w, quadro::kModoImpressao)).icon, "Print.ico");
    EXPECT_EQ(GLO_PARAMETROS.Get().PARRESPONSAVEL, "Ana");
    EXPECT_EQ(GLO_PARAMETROS.Get().PARNUMERO, 12);
    EXPECT_EQ(GLO_PARAMETROS.Get().PARCGC, "123");
    EXPECT_EQ(GLO_PARAMETROS.Get().PARIMPDATA, 1);
    EXPECT_EQ(GLO_USAALIQPRODUTO.Get(), 1);
    EXPECT_FALSE(TecladoDecimalVirgula.Get());
    // The temporary folder is the data root followed by "Temp\".
    EXPECT_EQ(PastaTemp.Get(), PastaRaiz.Get() + "Temp\\");
    EXPECT_NE(DataHoje.Get(), 0);
    const WindowHeader& h = ui.Mirror(w).header;
    EXPECT_TRUE(h.frame);
    // With no wallpaper section, the frame uses netfundo.bmp in the data root with layout 2.
    EXPECT_EQ(h.wallpaper, vorel::text::to_utf8(PastaRaiz.Get()) + "netfundo.bmp");
    EXPECT_EQ(h.wallpaperLayout, 2);
    EXPECT_EQ(h.status, "") << "a missing news program is said only when it is asked for";
    ASSERT_EQ(h.zones.size(), 3u);
    // The third status zone holds the time of day, which is eight characters long.
    EXPECT_EQ(h.zones[2].size(), 8u) << "the time of day, hh:mm:ss";
    ui.CloseWindow(w);
}

// The settings of the look kept as numbers that are none of their field's values: the frame says
// them in one box as it opens, each with the values it takes, and applies each one's default (the
// keypad's decimal key took 3000000000 for "checked" and typed a point).
TEST_F(FrameTest, LookSettingsOutsideTheirValuesAreSaidInOneBoxAndReadTheirDefault) {
    // Disposicao=7, Configuração=9 and TecladoPadraoBR=3000000000 are all outside their fields'
    // values. They are reported in one box, joined by "|" in the order shown, and each one reads
    // its default.
    WriteSettings("Vorel.ini", "[Papel_Parede]\r\nArquivo=C:\\f.bmp\r\nDisposicao=7\r\n[Impressora]\r\nConfigura\xE7\xE3o=9\r\n");
    WriteSettings("qel.ini", "[Parametros]\r\nTecladoPadraoBR   =3000000000\r\n");
    // The keypad setting is forced to false first, so that reading its default can be seen turning
    // it true.
    TecladoDecimalVirgula.Set(false);
    StartMain();
    HeadlessDriver ui(rt);
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the box");
    // The file names in the message are built through shown_name, so the test does not depend on
    // where the settings folder lies.
    const std::string vorelIni = " de " + vorel::settings::shown_name(vorel::settings::SettingsFile("Vorel.ini").path());
    const std::string qelIni = " de " + vorel::settings::shown_name(vorel::settings::SettingsFile("qel.ini").path());
    EXPECT_EQ(ui.PendingMessageBox().text,
              "O valor 7 da chave Disposicao da seção Papel_Parede" + vorelIni +
                  " não é um valor do campo (1 Ampliado, 2 Lado a Lado, 3 Centralizado ou 4 nenhuma): foi lido o valor "
                  "padrão.|O valor 9 da chave Configuração da seção Impressora" + vorelIni +
                  " não é um valor do campo (1 Impressão Windows, 0 Impressora Jato Tinta ou 2 Impressão DOS): foi lido "
                  "o valor padrão.|O valor 3000000000 da chave TecladoPadraoBR da seção Parametros" + qelIni +
                  " não é um valor do campo (0 desmarcado ou 1 marcado): foi lido o valor padrão.");
    ui.Answer(1);
    int w = FrameWindow(ui);
    // The defaults read back are layout 0, printing mode 1 and the comma as the decimal key.
    EXPECT_EQ(ui.Mirror(w).header.wallpaperLayout, 0);
    EXPECT_EQ(ModoImpressao.Get(), 1);
    EXPECT_TRUE(TecladoDecimalVirgula.Get());
    EXPECT_FALSE(ui.HasMessageBox()) << "said once";
    ui.CloseWindow(w);
}

// The office parameters' file there and unreadable when the frame opens: named in a box, and the
// program ends with no rate option taken for the office's.
TEST_F(FrameTest, AnOfficeFileThatCannotBeReadEndsTheFrameNamingIt) {
    // A folder in place of the office file makes reading it fail with is_a_directory, and the
    // expected text is built from the same path and cause helpers.
    std::filesystem::create_directories(Native("dados/BComuns/Vorel.ini"));
    // The value is set beforehand and checked afterwards, to show that the office's rate option is
    // not applied.
    GLO_USAALIQPRODUTO.Set(1);
    int t = StartMain();
    HeadlessDriver ui(rt);
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the message");
    EXPECT_EQ(ui.PendingMessageBox().text,
              "O arquivo de configuração " + vorel::text::to_utf8(vorel::files::to_display_path(Folder("dados/BComuns/Vorel.ini"))) +
                  " não pôde ser lido: " + vorel::files::cause(std::make_error_code(std::errc::is_a_directory)) +
                  ". O programa não foi iniciado.");
    ui.Answer(1);
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "Main to end");
    EXPECT_EQ(GLO_USAALIQPRODUTO.Get(), 1);
}

// The news program missing: nothing at the start (above); its menu item says so in plain words.
TEST_F(FrameTest, AMissingNewsProgramIsSaidWhenItsMenuItemIsChosen) {
    StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    ui.Press(ui.ByText(w, "&Naveli"));
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the message");
    // Only the start of the text is fixed, and the status zone stays empty after the box.
    EXPECT_EQ(ui.PendingMessageBox().text.rfind("O boletim de notícias não está instalado neste computador", 0), 0u)
        << ui.PendingMessageBox().text;
    ui.Answer(1);
    EXPECT_EQ(ui.Mirror(w).header.status, "");
    ui.CloseWindow(w);
}

// A settings file that a menu item writes before it runs and that cannot be written (a folder in
// its place): said in a box naming the file and the cause, and nothing is started on a value that
// was not stored ("Layout.ini" before a layout's procedure, "Naveli.ini" before the news program).
TEST_F(FrameTest, ASettingsFileAMenuItemCannotWriteIsSaidAndNothingStarts) {
    StartMain();
    HeadlessDriver ui(rt);
    const int w = FrameWindow(ui);
    // For each case a folder is created in the settings folder under the file's name, so writing
    // it fails; the message must start with the prefix and go on with a cause.
    const struct {
        const char* arquivo;
        const char* item;
        std::string mensagem;
    } casos[] = {
        {"Layout.ini", "Layout de Produtos", "Não foi possível gravar o layout em Layout.ini: "},
        {"Naveli.ini", "&Naveli", "Não foi possível gravar o último acesso em Naveli.ini: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        std::filesystem::create_directories(Native("settings") / c.arquivo);
        ui.Press(ui.ByText(w, c.item));
        ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the message");
        const std::string texto = ui.PendingMessageBox().text;
        EXPECT_TRUE(texto.starts_with(c.mensagem) && texto.size() > c.mensagem.size()) << texto;
        ui.Answer(1);
        // After the box is answered, neither a second box nor a started stub may follow.
        ui.WaitIdle();
        EXPECT_FALSE(ui.HasMessageBox()) << ui.PendingMessageBox().text;
        EXPECT_TRUE(Take().empty()) << "a procedure started";
    }
    ui.CloseWindow(w);
}

TEST_F(FrameTest, F4RunsThePrintingModeWindowOnTheFramesThreadAndShowsTheMode) {
    StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    EXPECT_EQ(ui.Text(ui.Control(w, quadro::kModoTexto)), "Vídeo/Windows");
    // F4 runs Configura_Impressora on Main's own thread before the key returns, so its stub's mode
    // 0 is already shown as "Jato Tinta/Laser" with Matric.ico.
    ui.Key(w, key::F(4));
    EXPECT_EQ(configuraThread.load(), mainThread.load());
    EXPECT_EQ(ui.Text(ui.Control(w, quadro::kModoTexto)), "Jato Tinta/Laser");
    EXPECT_EQ(ui.State(ui.Control(w, quadro::kModoImpressao)).icon, "Matric.ico");
    ui.CloseWindow(w);
}

namespace {

// A window of its own that notes its close in `fechadas`; with `pergunta` it asks first and stays
// open on "&Não".
ProcedureFn JanelaQueFecha(std::string nome, bool pergunta, std::mutex& m, std::vector<std::string>& fechadas) {
    // Accept yields events until event::None; only the close request is handled. With `pergunta`,
    // anything but the first button ("&Sim") keeps the window open, and a close that goes ahead is
    // noted under `m` before the window closes.
    return [nome, pergunta, &m, &fechadas](ProcContext& c) {
        Window w(c, nome);
        w.Button(1, "&OK");
        w.Open();
        for (Event e; (e = w.Accept()).code != event::None;) {
            if (e.code != event::CloseWindow) continue;
            if (pergunta && Message("Fechar " + nome + "?", "Atenção", Icon::Question, "&Sim|&Não") != 1) continue;
            std::lock_guard lock(m);
            fechadas.push_back(nome);
            w.Close();
        }
    };
}

}  // namespace

TEST_F(FrameTest, ClosingTheFrameClosesTheOtherWindowsOneByOneFirst) {
    std::vector<std::string> fechadas;
    // The default lookup is copied so that every other name still reaches the usual stubs.
    auto padrao = servicos.procura;
    servicos.procura = [&](std::string_view name) -> std::optional<ProcedureFn> {
        if (name == "Calculadora") return JanelaQueFecha("Primeira", false, m, fechadas);
        if (name == "SelecionaEmpresa") return JanelaQueFecha("Segunda", true, m, fechadas);
        return padrao(name);
    };
    int t = StartMain();
    HeadlessDriver ui(rt);
    int w = FrameWindow(ui);
    ui.Press(ui.Control(w, quadro::kCalculadora));
    ui.WaitUntil([&] { return ui.HasWindow("Primeira"); }, "the first window");
    // F2 starts SelecionaEmpresa, which here opens "Segunda", the window that asks before closing.
    ui.Key(w, key::F(2));
    ui.WaitUntil([&] { return ui.HasWindow("Segunda"); }, "the second window");

    // The last opened asks first; kept open, it keeps the frame open.
    ui.CloseWindow(w);
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the second window's question");
    EXPECT_EQ(ui.PendingMessageBox().text, "Fechar Segunda?");
    ui.Answer("&Não");
    ui.WaitIdle();
    EXPECT_TRUE(ui.HasWindow("Primeira"));
    EXPECT_TRUE(ui.HasWindow("Segunda"));
    EXPECT_FALSE(rt.Finished(t).has_value()) << "the frame stays";

    ui.CloseWindow(w);
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the question again");
    // With "&Sim", "Segunda" closes, then "Primeira", and then the frame ends.
    ui.Answer("&Sim");
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the frame's end");
    // `fechadas` is written from the windows' threads, so it is read under the same mutex.
    std::lock_guard lock(m);
    EXPECT_EQ(fechadas, (std::vector<std::string>{"Segunda", "Primeira"}));
}
