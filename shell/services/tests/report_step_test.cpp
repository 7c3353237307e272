// The previewer step of page reports, played headless: the cancel questions (No, Ignore, partial
// preview, cancel), the empty report, e-mail whatever the previewer's answer, copies, the print
// queue chosen (printed on and offered again), the report-viewer settings and the previewer texts
// from their settings file.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <optional>

#include "shell_fixture.h"
#include "vorel/core/settings_file.h"
#include "vorel/report/report_controller.h"
#include "vorel/shell/report_step.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/runtime.h"

using namespace vorel;
using namespace vorel::shell;
using shell_test::ShellTest;

namespace {

// A report of `total` records printing one line per record from record `primeiraImpressa` on.
struct RelatorioTeste {
    // The number of records the loop reads before next returns false.
    std::size_t total;
    // Records count from 1, and only records from this one on print a line. A value above total
    // gives a report with no page.
    std::size_t primeiraImpressa = 1;
    // Atomic because the test's WaitUntil predicates read it while the report procedure advances
    // it.
    std::atomic<std::size_t> lidos{0};
    report::ReportSetup setup;
    // Optional so the controller can be built in the constructor body, once setup's fields are
    // set.
    std::optional<report::ReportController> controller;
    // Its callbacks take the place of the previewer, the printer and the mailer, so each test sees
    // what would have gone out.
    OpcoesRelatorio opcoes;
    // What the services saw.
    std::atomic<int> previas{0};
    std::size_t paginasVistas = 0;
    // What the previewer returns: whether to print, the number of copies and, optionally, the
    // queue. {false, 1} yields Cancelled; {true, 3} prints three copies.
    report::PreviewResult escolha;
    std::string filaOferecida;  // the queue the previewer was asked to choose first
    std::vector<int> copiasImpressas;
    std::vector<report::ReportMail> emails;
    // Set only after ExecutaRelatorio returns. A test that sees it true can read resposta.
    std::atomic<bool> fim{false};
    ui::Response resposta = ui::Response::None;

    // Bands of height 200 in a 2000-high detail area fit ten per page, so 30 records make 3 pages.
    explicit RelatorioTeste(std::size_t n) : total(n) {
        setup.title = "";
        setup.header_top = 500;
        setup.detail_top = 1000;
        setup.detail_height = 2000;  // ten lines a page
        setup.footer_top = 3100;
        controller.emplace(setup);
        opcoes.nome = "RelTeste";
        // Checks the zoom, and checks that the title comes from opcoes.nome, because setup.title
        // is empty.
        opcoes.visualiza = [this](ui::ProcContext&, const report::Document& d, report::PreviewOptions o) {
            ++previas;
            paginasVistas = d.pages.size();
            EXPECT_EQ(o.zoom, 125);
            EXPECT_EQ(d.title, "RelTeste") << "the report's name is the job's name";
            // Kept so that the next run can be checked to offer the queue printed on last.
            filaOferecida = o.printer;
            return escolha;
        };
        opcoes.imprime = [this](const report::Document&, int copias, const std::string&) {
            copiasImpressas.push_back(copias);
            return report::Outcome::success();
        };
        opcoes.envia = [this](const report::ReportMail& m, const report::Document&) {
            emails.push_back(m);
            return report::Outcome::success();
        };
    }

    // Runs the report as the procedure "RelTeste". next advances lidos only while it is below
    // total, because && stops before the increment. on_record prints one 200-high "x" band per
    // record from primeiraImpressa on.
    void Inicia(ui::Runtime& rt) {
        rt.Start("RelTeste", [this](ui::ProcContext& ctx) {
            report::RecordLoop loop;
            loop.total = total;
            loop.next = [this] { return lidos < total && (++lidos, true); };
            loop.on_record = [this](report::ReportController& r) {
                if (lidos >= primeiraImpressa)
                    r.print({200, [](report::BandPainter& p) { p.text({0, 0, 2000, 150}, "x", report::Font{}); }});
            };
            // Stored before fim is set, so the answer is ready when a waiting test sees the end.
            resposta = ExecutaRelatorio(ctx, *controller, std::move(loop), opcoes);
            fim = true;
        });
    }
};

}  // namespace

using PassoVisualizadorTest = ShellTest;

// A million records keep the report running through three cancel rounds. No goes on; Yes then
// Ignore goes on; Yes then Yes previews the pages made so far and ends the run.
TEST_F(PassoVisualizadorTest, CancelAskedNoThenIgnoreGoesOnAndYesPreviewsThePagesSoFar) {
    RelatorioTeste r(1000000);
    // The preview does not print, so the run answers Cancelled.
    r.escolha = {false, 1};
    ui::Runtime rt;
    r.Inicia(rt);
    ui::HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Generating Report");
    auto cancel = ui.ByText(w, "Cancel");
    // More than 100 records read means at least ten pages exist, so the partial-preview question
    // is asked.
    ui.WaitUntil([&] { return r.lidos > 100; }, "pages made");

    ui.Press(cancel);
    ASSERT_TRUE(ui.HasMessageBox());
    const ui::MessageBoxAsked& q = ui.PendingMessageBox();
    EXPECT_EQ(q.title, "Question");
    EXPECT_EQ(q.text, "Are you sure you want to CANCEL this Report?");
    EXPECT_EQ(q.buttons, (std::vector<std::string>{"&Yes", "&No"}));
    // The default is the second button, No.
    EXPECT_EQ(q.defaultButton, 2);
    EXPECT_EQ(q.icon, ui::Icon::Exclamation);
    ui.Answer("&No");
    std::size_t antes = r.lidos;
    ui.WaitUntil([&] { return r.lidos > antes; }, "the report goes on after No");

    ui.Press(cancel);
    ui.Answer("&Yes");
    ASSERT_TRUE(ui.HasMessageBox());
    EXPECT_EQ(ui.PendingMessageBox().text, "Report Cancellation Requested!||Preview Report generated so far?");
    EXPECT_EQ(ui.PendingMessageBox().buttons, (std::vector<std::string>{"&Yes", "&No", "&Ignore"}));
    ui.Answer("&Ignore");
    antes = r.lidos;
    // The +2 shows the report kept reading after Ignore, not merely finishing a record already
    // under way.
    ui.WaitUntil([&] { return r.lidos > antes + 2; }, "the report goes on after Ignore");

    ui.Press(cancel);
    ui.Answer("&Yes");
    ui.Answer("&Yes");
    ui.WaitUntil([&] { return r.fim.load(); }, "the report ends after the partial preview");
    EXPECT_EQ(r.previas, 1);
    EXPECT_GT(r.paginasVistas, 0u);
    EXPECT_EQ(r.resposta, ui::Response::Cancelled) << "previewed, not printed";
    EXPECT_FALSE(ui.HasWindow("Generating Report"));
}

// Each case answers exactly as many questions as are asked. A run with no page asks only once; a
// run with pages asks again about the preview.
TEST_F(PassoVisualizadorTest, CancelWithoutPagesOrAnsweredNoShowsNothing) {
    struct Case {
        std::size_t primeiraImpressa;
        std::vector<std::string> respostas;
    } cases[] = {
        {2000000, {"&Yes"}},        // no page yet: Yes cancels at once
        {1, {"&Yes", "&No"}},       // pages made: No to the preview cancels
    };
    for (const Case& c : cases) {
        RelatorioTeste r(1000000);
        r.primeiraImpressa = c.primeiraImpressa;
        ui::Runtime rt;
        r.Inicia(rt);
        ui::HeadlessDriver ui(rt);
        int w = ui.WindowByCaption("Generating Report");
        ui.WaitUntil([&] { return r.lidos > 100; }, "records read");
        // The two cases also cover both ways of asking: the button and the Esc key.
        if (c.primeiraImpressa == 1) ui.Press(ui.ByText(w, "Cancel"));
        else ui.Key(w, ui::key::Esc);  // Esc asks like the button
        for (const std::string& a : c.respostas) ui.Answer(a);
        ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
        EXPECT_FALSE(ui.HasMessageBox());
        EXPECT_EQ(ui.MessageBoxes().size(), c.respostas.size());
        EXPECT_EQ(r.previas, 0);
        EXPECT_EQ(r.resposta, ui::Response::Cancelled);
    }
}

// Two empty forms: no records at all, and 30 records none of which prints a line. Even with e-mail
// set, neither sends, asks or previews anything.
TEST_F(PassoVisualizadorTest, AnEmptyReportShowsNothingAndAnswersTwo) {
    for (std::size_t primeira : {std::size_t{1}, std::size_t{100}}) {  // no records; records but no line
        RelatorioTeste r(primeira == 1 ? 0 : 30);
        r.primeiraImpressa = primeira;
        r.opcoes.email = {true, "Ana", "ana@example.com", "Relatorio", "Segue"};
        r.opcoes.anexo = "RelTeste.zip";
        ui::Runtime rt;
        r.Inicia(rt);
        ui::HeadlessDriver ui(rt);
        ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
        EXPECT_EQ(r.previas, 0);
        EXPECT_TRUE(r.emails.empty());
        EXPECT_TRUE(ui.MessageBoxes().empty());
        EXPECT_EQ(r.resposta, ui::Response::Cancelled);
    }
}

// Thirty records give three pages. The e-mail fields carry trailing spaces that the sent mail
// drops. The mail goes both when the preview declines to print and when it prints.
TEST_F(PassoVisualizadorTest, EmailGoesWhateverThePreviewAnswersAndCopiesArePrinted) {
    struct Case {
        report::PreviewResult escolha;
        ui::Response resposta;
        std::vector<int> copias;
    } cases[] = {{{false, 1}, ui::Response::Cancelled, {}}, {{true, 3}, ui::Response::Completed, {3}}};
    for (const Case& c : cases) {
        RelatorioTeste r(30);
        r.escolha = c.escolha;
        r.opcoes.email = {true, "Ana  ", "ana@example.com   ", "Relatorio  ", "Segue  "};
        r.opcoes.anexo = "RelTeste.zip";
        // With gravaRViewer set, the run writes the page setup to the given settings file. The
        // default setup gives the values checked below.
        r.opcoes.gravaRViewer = true;
        r.opcoes.arquivoRViewer = Folder("RVIEWER.INI");
        ui::Runtime rt;
        r.Inicia(rt);
        ui::HeadlessDriver ui(rt);
        ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
        EXPECT_EQ(r.previas, 1);
        EXPECT_EQ(r.paginasVistas, 3u);
        ASSERT_EQ(r.emails.size(), 1u);
        EXPECT_EQ(r.emails[0].recipient_name, "Ana");
        EXPECT_EQ(r.emails[0].recipient_address, "ana@example.com");
        EXPECT_EQ(r.emails[0].subject, "Relatorio");
        EXPECT_EQ(r.emails[0].text, "Segue");
        EXPECT_EQ(r.emails[0].attachment_name, "RelTeste.zip");
        EXPECT_EQ(r.copiasImpressas, c.copias);
        EXPECT_EQ(r.resposta, c.resposta);
        settings::SettingsFile rv(Folder("RVIEWER.INI"));
        EXPECT_EQ(rv.read_text("RVIEWER", "Landscape"), "NO");
        EXPECT_EQ(rv.read_text("RVIEWER", "PaperCode"), "1");
        EXPECT_EQ(rv.read_text("RVIEWER", "PaperWidth"), "8500");
        EXPECT_EQ(rv.read_text("RVIEWER", "PaperHeight"), "11000");
    }
}

// A run its caller says failed (a table that could not be read midway) shows, mails and prints
// none of the pages it made; the same run that did not fail does all three.
TEST_F(PassoVisualizadorTest, ARunThatFailedShowsMailsAndPrintsNothing) {
    // falhou turns true only once all 30 records are read, so the failure is reported after every
    // page was made.
    for (const bool falhou : {true, false}) {
        SCOPED_TRACE(falhou ? "failed" : "whole");
        RelatorioTeste r(30);
        r.escolha = {true, 1};
        r.opcoes.email = {true, "Ana", "ana@example.com", "Relatorio", "Segue"};
        r.opcoes.anexo = "RelTeste.zip";
        r.opcoes.falhou = [&r, falhou] { return falhou && r.lidos == 30; };
        ui::Runtime rt;
        r.Inicia(rt);
        ui::HeadlessDriver ui(rt);
        ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
        EXPECT_EQ(r.previas, falhou ? 0 : 1);
        EXPECT_EQ(r.emails.size(), falhou ? 0u : 1u);
        EXPECT_EQ(r.copiasImpressas.size(), falhou ? 0u : 1u);
        EXPECT_EQ(r.resposta, falhou ? ui::Response::Cancelled : ui::Response::Completed);
        EXPECT_TRUE(ui.MessageBoxes().empty());
    }
}

// A plain success says nothing. A failure or a success with a note shows a message ending in the
// outcome's own text.
TEST_F(PassoVisualizadorTest, AMailThatFailedOrWentInClearIsSaid) {
    struct Case {
        report::Outcome enviado;
        std::string mensagem;  // empty: no message
    } cases[] = {
        {report::Outcome::success(), ""},
        {report::Outcome::failure("no server"), "O relatório não foi enviado por e-mail.|no server"},
        {report::Outcome::success_with("sent in clear"), "O relatório foi enviado por e-mail sem criptografia.|sent in clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensagem);
        RelatorioTeste r(3);
        r.escolha = {false, 1};
        r.opcoes.email = {true, "Ana", "ana@example.com", "Relatorio", "Segue"};
        r.opcoes.anexo = "RelTeste.zip";
        r.opcoes.envia = [&c](const report::ReportMail&, const report::Document&) { return c.enviado; };
        ui::Runtime rt;
        r.Inicia(rt);
        ui::HeadlessDriver ui(rt);
        // Waits for either event, because a pending message box holds the run open until it is
        // answered.
        ui.WaitUntil([&] { return r.fim.load() || ui.HasMessageBox(); }, "the report ends or says something");
        if (c.mensagem.empty()) {
            EXPECT_FALSE(ui.HasMessageBox());
            continue;
        }
        ASSERT_TRUE(ui.HasMessageBox());
        EXPECT_EQ(ui.PendingMessageBox().text, c.mensagem);
        ui.Answer("&OK");
        ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
    }
}

TEST_F(PassoVisualizadorTest, PrintsOnTheQueueChosenAndOffersItNextTime) {
    int argc = 1;  // the PDF's fonts need a Qt application, which no other test here makes
    char nome[] = "shell_tests";
    char* argv[] = {nome, nullptr};
    std::optional<QGuiApplication> app;
    // Builds a QGuiApplication only if none exists. The optional destroys it when the test ends.
    if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);
    // A stand-in print command: one line per argument, then the start of the file it was given.
    const auto lp = Native("lp-falso");
    const auto log = Native("lp.log");
    // The script appends each argument on its own line, keeps the last one as the file, then
    // appends the file's first four bytes.
    WriteFile(lp, "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\" >> '" + log.string() + "'; f=$a; done\n"
                  "head -c 4 \"$f\" >> '" + log.string() + "'\n");
    // Lets the owner run the script.
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    // Reads the log's lines, then deletes the log, so each case starts from an empty one.
    auto linhas = [&] {
        std::vector<std::string> l;
        std::istringstream in(ReadFile(log));
        for (std::string s; std::getline(in, s);) l.push_back(s);
        std::filesystem::remove(log);
        return l;
    };
    struct Case {
        std::string escolhida;           // "" : the system's default (no print system)
        std::string oferecida;           // what the next preview is asked to choose
        std::vector<std::string> antes;  // the print command's arguments before the file
    } cases[] = {{"fiscal", "fiscal", {"-d", "fiscal"}}, {"", "fiscal", {}}, {"laser", "laser", {"-d", "laser"}}};
    std::string oferecida;
    for (const Case& c : cases) {
        SCOPED_TRACE("queue \"" + c.escolhida + "\"");
        RelatorioTeste r(30);
        // Prints two copies on the chosen queue. An empty queue means the system default.
        r.escolha = {true, 2, c.escolhida};
        // With no callback, ExecutaRelatorio runs the program in impressao instead.
        r.opcoes.imprime = nullptr;
        r.opcoes.impressao.program = lp.string();
        ui::Runtime rt;
        r.Inicia(rt);
        ui::HeadlessDriver ui(rt);
        ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
        EXPECT_TRUE(ui.MessageBoxes().empty());
        EXPECT_EQ(r.resposta, ui::Response::Completed);
        // The offered queue trails by one case: "" first, then "fiscal", and "fiscal" again after
        // the empty choice. This shows a default printing does not replace the saved queue.
        EXPECT_EQ(r.filaOferecida, oferecida) << "the queue printed on last time";
        std::vector<std::string> l = linhas();
        // The arguments before the file, then the file path, then the line holding the file's
        // first bytes.
        ASSERT_EQ(l.size(), c.antes.size() + 2);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(c.antes.size())), c.antes);
        EXPECT_EQ(l.back(), "%PDF");
        EXPECT_FALSE(std::filesystem::exists(l[l.size() - 2])) << "the print file goes once printed";
        oferecida = c.oferecida;
    }
    settings::SettingsFile vorel("Vorel.ini");
    // The last queue chosen by name is the one kept in Vorel.ini.
    EXPECT_EQ(vorel.read_text("Impressora", "FilaRelatorios"), "laser");
}

// With no settings file, the texts take their defaults. The three given texts fill the user text,
// the preview title and the preview question.
TEST_F(PassoVisualizadorTest, TextsComeFromTheirFileOrTakeTheirDefaults) {
    TextosVisualizador t = CarregaTextosVisualizador("CPCSRPTS.INI", "Lendo", "Preview", "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(t.ProgWinTitlePrvw, "Generating Report");
    EXPECT_EQ(t.ProgWinUsrText, "Lendo");
    EXPECT_EQ(t.AskPrvwDialogTitle, "Preview");
    EXPECT_EQ(t.ButtonYesNoIgnore, "&Yes|&No|&Ignore");

    // The 80-character ProgWinPctText is cut to 63. WIN.INI also holds ButtonYesNo, but a named
    // file lacking the key does not read it.
    WriteSettings("CPCSRPTS.INI", "[DISPLAY STRINGS 2.0]\r\nCancelAreYouSureText=Cancelar o relat\xF3rio?\r\n"
                                  "ProgWinPctText=" + std::string(80, '%') + "\r\n");
    WriteSettings("WIN.INI", "[DISPLAY STRINGS 2.0]\r\nButtonYesNo=&Sim|&N\xE3o\r\n");
    t = CarregaTextosVisualizador("CPCSRPTS.INI", "", "", "");
    EXPECT_EQ(t.CancelAreYouSureText, "Cancelar o relat\xF3rio?");
    EXPECT_EQ(t.ProgWinPctText.size(), 63u) << "cut to its size";
    // CPCSRPTS.INI has no ButtonYesNo, and WIN.INI is not consulted, so the default holds.
    EXPECT_EQ(t.ButtonYesNo, "&Yes|&No");
    EXPECT_EQ(CarregaTextosVisualizador("   ", "", "", "").ButtonYesNo, "&Sim|&N\xE3o") << "a blank name reads WIN.INI";

    // The report frame shows the file's texts.
    RelatorioTeste r(1000000);
    // No record prints a line, so a Yes to the cancel question ends the run without a preview
    // question.
    r.primeiraImpressa = 2000000;
    ui::Runtime rt;
    r.Inicia(rt);
    ui::HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Generating Report");
    ui.Press(ui.ByText(w, "Cancel"));
    // The progress window's cancel question now takes the text written to CPCSRPTS.INI above.
    EXPECT_EQ(ui.PendingMessageBox().text, "Cancelar o relatório?");
    ui.Answer("&Yes");
    ui.WaitUntil([&] { return r.fim.load(); }, "the report ends");
}

// A landscape A4 setup writes YES and its own paper code, and still writes every position and size
// key.
TEST_F(PassoVisualizadorTest, ALandscapeReportWritesYes) {
    report::ReportSetup s;
    s.orientation = report::Orientation::Landscape;
    s.paper = report::Paper::a4();
    GravaConfiguracaoRViewer(Folder("RVIEWER.INI"), s);
    settings::SettingsFile rv(Folder("RVIEWER.INI"));
    EXPECT_EQ(rv.read_text("RVIEWER", "Landscape"), "YES");
    EXPECT_EQ(rv.read_text("RVIEWER", "PaperCode"), "9");
    for (const char* chave : {"PaperWidth", "PaperHeight", "Xpos", "Ypos", "Height", "Width"})
        EXPECT_FALSE(rv.read_text("RVIEWER", chave).empty()) << chave;
}
