// The printing mode window and the printer's codes, and the error report of imports and audits,
// played headless over tables in a temporary folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "data_root.h"
#include "legibilidade.h"
#include "registro_cheio.h"
#include "shell_fixture.h"
#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/report/page_model.h"
#include "vorel/report/print_file.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/printers_register.h"
#include "vorel/shell/error_report.h"
#include "vorel/shell/printer_setup.h"
#include "vorel/shell/settings_read.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/text_viewer.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/runtime.h"

using namespace vorel;
using namespace vorel::shell;
using shell_test::ShellTest;
namespace fs = std::filesystem;

namespace {

// Every test here starts from the same state: the printer and company registers point at files
// inside the test's folder, the root folder ends in a backslash, the mode is Windows, no printer
// is chosen and the loaded codes are empty. Checks made after a cancel or a refusal can then only
// see what the window itself changed.
class ImpressaoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // These paths are set before the procedures are registered and before any window runs, so
        // that every register the tests open lands in the temporary folder.
        dictionary::CaminhoImpressora.set(Folder("Impressora.tps"));
        dictionary::CaminhoEmpresa.set(Folder("Empresa.tps"));
        PastaRaiz.Set(Folder() + "\\");
        ModoImpressao.Set(kModoWindows);
        GLO_CODIMPRESSORA.Set(0);
        CodigosImpressora.Set({});
        RegisterPrintingProcedures();
    }
    // Adds one printer directly through the table, with the dot-matrix port and 66 lines. The
    // register is opened and closed on each call so that a window started afterwards finds the
    // record. A failed ASSERT here leaves only this helper, not the test.
    void Impressora(std::uint8_t codigo, const char* nome, std::uint8_t acentos) {
        data::FileManager imp(dictionary::Impressora());
        ASSERT_EQ(imp.open(), data::kNoError);
        auto& r = imp.rec<dictionary::ImpressoraRec>();
        // The buffer is cleared first so that any field this helper does not set starts empty;
        // CodigosPadrao then fills in the control codes.
        imp.clear_record();
        r.CODIGO = codigo;
        r.NOME = nome;
        r.PORTA = "matricial";
        r.NLINHAS = 66;
        r.ACENTOS = acentos;
        // The default codes are what the later checks expect, for example LNEG "\x1BG", which the
        // form shows as "27,71" (ESC is 27, 'G' is 71).
        CodigosPadrao(r);
        ASSERT_EQ(imp.add(), data::kNoError);
        (void)imp.close();
    }
};

}  // namespace

TEST_F(ImpressaoTest, DosModeNeedsAPrinterAndLoadsItsCodes) {
    Impressora(1, "EPSON LX-300", 1);
    Impressora(2, "Outra", 0);
    // Code 9 matches neither of the two printers, so the window has no valid choice until one is
    // picked from the list.
    GLO_CODIMPRESSORA.Set(9);  // no such printer
    ui::Runtime rt;
    ui::HeadlessDriver ui(rt);
    int t = ui.Start("Configura_Impressora");
    int w = ui.WindowByCaption("Seleciona Impressora");
    namespace c = configura;
    // In Windows mode the picture is Video.jpg and the dot-matrix group is hidden; checking DOS
    // swaps both.
    EXPECT_EQ(ui.Text(ui.Control(w, c::kImagem)), "\\Trabalho\\Imagens\\Video.jpg");
    EXPECT_TRUE(ui.Hidden(ui.Control(w, c::kGrupoMatricial)));

    ui.Check(ui.Control(w, c::kDos), true);
    EXPECT_EQ(ui.Text(ui.Control(w, c::kImagem)), "\\Trabalho\\Imagens\\Matri.jpg");
    EXPECT_FALSE(ui.Hidden(ui.Control(w, c::kGrupoMatricial)));
    // The list shows each printer's code padded to three digits.
    EXPECT_EQ(ui.State(ui.Control(w, c::kImpressora)).items, (std::vector<std::string>{"001", "002"}));
    // Pressing O.K. without a valid printer shows a message, leaves the window open with the focus
    // on the list, keeps the Windows mode and writes nothing to the settings file.
    ui.Press(ui.Control(w, c::kOk));
    ASSERT_TRUE(ui.HasMessageBox()) << "no printer 9: said";
    EXPECT_EQ(ui.PendingMessageBox().text, "Selecione uma impressora matricial na lista.");
    ui.Answer(1);
    EXPECT_TRUE(ui.HasWindow("Seleciona Impressora")) << "no printer 9: the window stays";
    EXPECT_EQ(ui.Focus(w), c::kImpressora);
    EXPECT_EQ(ModoImpressao.Get(), kModoWindows);
    EXPECT_FALSE(std::filesystem::exists(Native("settings/Vorel.ini")));

    // Picking this entry fills the name field from printer 1, so that O.K. now has a registered
    // printer to store.
    ui.PickItem(ui.Control(w, c::kImpressora), 1);
    EXPECT_EQ(ui.Text(ui.Control(w, c::kNome)), "EPSON LX-300");
    ui.Press(ui.Control(w, c::kOk));
    // The window runs on its own thread. The globals are read only once the runtime reports that
    // procedure finished, because before that they may not yet be set.
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the window closes");
    EXPECT_EQ(ModoImpressao.Get(), kModoDos);
    EXPECT_EQ(GLO_CODIMPRESSORA.Get(), 1);
    // LeModoImpressao reads the stored configuration, so both the mode and the printer code were
    // saved, not only kept in memory.
    ModoImpressaoConfig guardado = LeModoImpressao();
    EXPECT_EQ(guardado.modo, kModoDos);
    EXPECT_EQ(guardado.impressora, 1);
    // On O.K. the codes are loaded from printer 1's record, including its accents flag of 1, its
    // port and its line count.
    CodigosImpressoraRec codigos = CodigosImpressora.Get();
    EXPECT_EQ(codigos.ACENTOS, 1) << "the chosen printer's accents govern the next text report";
    EXPECT_EQ(codigos.LNEG, "\x1BG");
    EXPECT_EQ(codigos.CPI17, "\x1BP\x0F");
    EXPECT_EQ(codigos.PORTA, "matricial");
    EXPECT_EQ(codigos.NLINHAS, 66);
}

// "Impressão DOS" with no printer registered: "&O.K." says why it cannot run and where a printer is
// registered; the window stays, nothing stored.
TEST_F(ImpressaoTest, DosModeWithNoPrinterRegisteredSaysSo) {
    ui::Runtime rt;
    ui::HeadlessDriver ui(rt);
    const int t = ui.Start("Configura_Impressora");
    const int w = ui.WindowByCaption("Seleciona Impressora");
    namespace c = configura;
    ui.Check(ui.Control(w, c::kDos), true);
    // With no printer in the register, the list is empty after switching to DOS.
    EXPECT_TRUE(ui.State(ui.Control(w, c::kImpressora)).items.empty());
    ui.Press(ui.Control(w, c::kOk));
    ASSERT_TRUE(ui.HasMessageBox());
    EXPECT_EQ(ui.PendingMessageBox().title, "Atenção!!!");
    EXPECT_EQ(ui.PendingMessageBox().text,
              "Nenhuma impressora matricial cadastrada. Cadastre a impressora em \"Utilitários\", \"Impressoras\" ou "
              "escolha outro modo de impressão.");
    ui.Answer(1);
    EXPECT_TRUE(ui.HasWindow("Seleciona Impressora"));
    EXPECT_EQ(ModoImpressao.Get(), kModoWindows);
    EXPECT_FALSE(std::filesystem::exists(Native("settings/Vorel.ini")));
    // Cancel closes the window, and the test waits for its thread to end before the fixture tears
    // down.
    ui.Press(ui.ByText(w, "&Cancela"));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the window closes");
}

TEST_F(ImpressaoTest, InkJetIsStoredAsZeroAndReadBackAsOneAndCancelChangesNothing) {
    ui::Runtime rt;
    ui::HeadlessDriver ui(rt);
    namespace c = configura;
    int t = ui.Start("Configura_Impressora");
    int w = ui.WindowByCaption("Seleciona Impressora");
    // The first pass only checks the picture for ink jet, then cancels, which must leave the
    // Windows mode in place.
    ui.Check(ui.Control(w, c::kJatoTinta), true);
    EXPECT_EQ(ui.Text(ui.Control(w, c::kImagem)), "\\Trabalho\\Imagens\\Impresso.jpg");
    ui.Press(ui.Control(w, c::kCancela));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "cancel closes");
    EXPECT_EQ(ModoImpressao.Get(), kModoWindows);

    t = ui.Start("Configura_Impressora");
    w = ui.WindowByCaption("Seleciona Impressora");
    ui.Check(ui.Control(w, c::kJatoTinta), true);
    ui.Press(ui.Control(w, c::kOk));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "O.K. closes");
    EXPECT_EQ(ModoImpressao.Get(), kModoJatoTinta);
    // The default of -1 would come back if the key were missing, so reading 0 proves that the
    // ink-jet mode was written as zero. The key name goes through from_utf8 because it contains
    // "ç".
    EXPECT_EQ(settings::SettingsFile("Vorel.ini").read_number("Impressora", text::from_utf8("Configuração"), -1), 0);
    // The in-memory mode is ink jet, but a stored 0 is read back as the Windows mode.
    EXPECT_EQ(LeModoImpressao().modo, kModoWindows) << "the next start-up works in mode 1";
    // Ink jet uses no printer, so the loaded codes stay empty.
    EXPECT_EQ(CodigosImpressora.Get(), CodigosImpressoraRec{}) << "no printer: empty codes";
}

namespace {

// Registers company 7 and makes it the working company. The preview and print services are
// replaced by lambdas: the preview keeps the document and counts its calls, and printing reports
// success without printing anything.
class RelErroTest : public ImpressaoTest {
protected:
    void SetUp() override {
        ImpressaoTest::SetUp();
        data::FileManager emp(dictionary::Empresa());
        ASSERT_EQ(emp.open(), data::kNoError);
        auto& r = emp.rec<dictionary::EmpresaRec>();
        emp.clear_record();
        r.Codigo = 7;
        r.RAZAOSOCIAL = "Comercial Ltda";
        ASSERT_EQ(emp.add(), data::kNoError);
        (void)emp.close();
        GLO_EMPRESA_CODIGO.Set(7);
        servicos_.visualiza = [this](ui::ProcContext&, const report::Document& d, report::PreviewOptions) {
            paginas_ = d;
            ++previas_;
            return report::PreviewResult{true, 1};
        };
        servicos_.imprime = [](const report::Document&, int, const std::string&) { return report::Outcome::success(); };
    }
    // Each call runs Rel_Erro_ECF_W on a fresh runtime's procedure thread. r is assigned before
    // the atomic fim is set, so once WaitUntil sees fim, r holds the report's answer.
    ui::Response Executa(const std::vector<std::string>& erros) {
        ui::Runtime rt(vorel::testing::WithDictionary());
        ui::HeadlessDriver ui(rt);
        std::atomic<bool> fim{false};
        ui::Response r = ui::Response::None;
        rt.Start("Importa", [&](ui::ProcContext& ctx) {
            r = Rel_Erro_ECF_W(ctx, erros, &servicos_);
            fim = true;
        });
        ui.WaitUntil([&] { return fim.load(); }, "the report ends");
        return r;
    }
    OpcoesRelatorio servicos_;
    report::Document paginas_;
    int previas_ = 0;
};

}  // namespace

TEST_F(RelErroTest, PrintsTheLinesUnderTheCompanyOnlyWhenErroVorelIsOne) {
    // The first two lines are single-byte Latin-1 (\xE1 is á, \xED is í), and the report text is
    // searched for their accented forms. The third line is 500 characters long: 450 'a' and then
    // 50 'b'.
    const std::vector<std::string> erros{"Linha 3: CFOP inv\xE1lido", "Linha 9: data fora do per\xEDodo",
                                         std::string(450, 'a') + std::string(50, 'b')};
    // ErroVorel=1 in the [Parametros] section of Folha.Ini is the only setting under which the
    // report is shown. The loop below covers 2 and a missing key.
    WriteFile(Native("BComuns/Folha.Ini"), "[Parametros]\r\nErroVorel=1\r\n");
    EXPECT_EQ(Executa(erros), ui::Response::Completed);
    ASSERT_EQ(previas_, 1);
    ASSERT_EQ(paginas_.pages.size(), 1u);
    EXPECT_EQ(paginas_.title, "Rel_Erro_ECF_W");
    std::string texto = report::to_text(paginas_);
    for (const char* esperado : {"RELATÓRIO DE ERROS", "Empresa:", "00007 - Comercial Ltda", "Linha 3: CFOP inválido",
                                 "Linha 9: data fora do período"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // The 500-character line prints whole, over rows.
    std::string longa;
    // Only the long line's pieces begin with a lowercase 'a' or 'b'; the other texts begin with a
    // capital letter. Joining those pieces in page order must give back all 500 characters, with
    // none dropped or repeated.
    for (const auto& item : paginas_.pages[0].items)
        if (auto* t = std::get_if<report::TextItem>(&item); t && (t->text.starts_with("a") || t->text.starts_with("b")))
            longa += t->text;
    EXPECT_EQ(longa, erros[2]);

    // Each of these contents must cancel the report without a preview. previas_ is reset first, so
    // a preview from an earlier run cannot count.
    for (const char* folha : {"[Parametros]\r\nErroVorel=2\r\n", "[Parametros]\r\n"}) {
        WriteFile(Native("BComuns/Folha.Ini"), folha);
        previas_ = 0;
        EXPECT_EQ(Executa(erros), ui::Response::Cancelled) << folha;
        EXPECT_EQ(previas_, 0) << folha;
    }
    WriteFile(Native("BComuns/Folha.Ini"), "[Parametros]\r\nErroVorel=1\r\n");
    // An empty list and a company code absent from the register (8) also cancel, and no preview
    // happens in either case.
    EXPECT_EQ(Executa({}), ui::Response::Cancelled) << "no lines";
    GLO_EMPRESA_CODIGO.Set(8);
    EXPECT_EQ(Executa(erros), ui::Response::Cancelled) << "no working company";
    EXPECT_EQ(previas_, 0);
}

// Filled with the longest values (the company's code and name, error lines of 500 characters,
// more of them than a page holds), every text of the report is whole, none runs into another and no
// line or box edge crosses one.
TEST_F(RelErroTest, FullWidthValuesStayReadable) {
    // Adds a second company whose fields are all filled to their full width, and makes it the
    // working one.
    data::FileManager emp(dictionary::Empresa());
    ASSERT_EQ(emp.open(), data::kNoError);
    auto& r = emp.rec<dictionary::EmpresaRec>();
    emp.clear_record();
    vorel::testing::PreencheCheio(dictionary::Empresa(), r);
    ASSERT_EQ(emp.add(), data::kNoError);
    GLO_EMPRESA_CODIGO.Set(r.Codigo);
    (void)emp.close();
    WriteFile(Native("BComuns/Folha.Ini"), "[Parametros]\r\nErroVorel=1\r\n");
    // Thirty full 500-character lines plus one more of digits are more than one page holds. The
    // document is built directly, with no window, and must span at least two pages.
    std::vector<std::string> erros(30, vorel::testing::TextoCheio(500));
    erros.push_back(std::string(500, '9'));
    const report::Document d = DocumentoRelErroECF(erros);
    ASSERT_GE(d.pages.size(), 2u);
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
}

TEST_F(ImpressaoTest, PrintersRegisterInsertsWithDefaultsAndLoadsTheCodesWhenItCloses) {
    // Printer 1 is chosen before it exists, so closing the register must load the codes of the
    // record inserted here.
    GLO_CODIMPRESSORA.Set(1);
    // The register works on its thread's tables, as in the program.
    ui::Runtime rt(vorel::testing::WithDictionary());
    ui::HeadlessDriver ui(rt);
    namespace b = impressoras;
    namespace f = uimpressoras;
    int t = ui.Start("Impressoras");
    int w = ui.WindowByCaption("Janela de Impressoras");
    EXPECT_TRUE(ui.Hidden(ui.Control(w, b::kSeleciona)));
    ui.Press(ui.ByText(w, "&Inclui Impressora"));
    int form = ui.WindowByCaption("Incluindo um Impressora na Tabela");
    // A new form opens with 60 lines and the default codes, written as comma-separated decimal
    // byte values.
    EXPECT_EQ(ui.Value(ui.Control(form, f::kLinhas)), "60");
    EXPECT_EQ(ui.Value(ui.Control(form, f::kCpi10)), "27,80,18");
    EXPECT_EQ(ui.Value(ui.Control(form, f::kDSub)), "27,45,0");
    EXPECT_TRUE(ui.Enabled(ui.Control(form, f::kCodigo)));
    ui.Type(ui.Control(form, f::kNome), "EPSON LX-300");
    // This code replaces the default LNeg. It is then shown again when the record is changed,
    // which proves it was saved.
    ui.Type(ui.Control(form, f::kLNeg), "27,69");
    ui.Press(ui.Control(form, f::kGrava));
    ASSERT_FALSE(ui.HasWindow("Incluindo um Impressora na Tabela"));
    auto rows = ui.Rows(ui.Control(w, b::kLista));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "001");
    EXPECT_EQ(rows[0][1], "EPSON LX-300");
    // Column 5 of the list shows the CPI10 code in the same comma-separated form.
    EXPECT_EQ(rows[0][5], "27,80,18");

    // Change: the code stays; "Restaurar Conf. Iniciais" puts the default codes back, not the lines.
    ui.PickRow(ui.Control(w, b::kLista), 1);
    ui.Press(ui.ByText(w, "&Altera Cadastro"));
    form = ui.WindowByCaption("Alterando um Impressora da Tabela");
    // When changing a record the code field is disabled, so the record keeps its key.
    EXPECT_FALSE(ui.Enabled(ui.Control(form, f::kCodigo)));
    EXPECT_EQ(ui.Value(ui.Control(form, f::kLNeg)), "27,69");
    ui.Type(ui.Control(form, f::kLinhas), "66");
    // Tab moves the focus out of the lines field before Restaura is pressed. The check that
    // follows shows 66 survives the restore while LNeg returns to its default.
    ui.Key(form, ui::key::Tab);
    ui.Press(ui.Control(form, f::kRestaura));
    EXPECT_EQ(ui.Value(ui.Control(form, f::kLNeg)), "27,71");
    EXPECT_EQ(ui.Value(ui.Control(form, f::kLinhas)), "66");
    ui.Press(ui.Control(form, f::kGrava));

    ui.Press(ui.ByText(w, "&Exclui Cadastro"));
    form = ui.WindowByCaption("Excluindo uma Impressora da Tabela");
    // The deletion form uses the same save button, captioned "&Exclui". Cancelling it keeps
    // printer 1 for the reload that happens on close.
    EXPECT_EQ(ui.Text(ui.Control(form, f::kGrava)), "&Exclui");
    EXPECT_EQ(ui.State(ui.Control(form, f::kCancela)).tip,
              "Cancela   exclusão da Configuração da Impressora Matricial exibida na janela");
    ui.Press(ui.Control(form, f::kCancela));

    ui.Press(ui.Control(w, b::kFecha));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the browse closes");
    // These values only match the record as restored and saved (27,71 and 66 lines), so the codes
    // were reloaded when the browse closed.
    CodigosImpressoraRec c = CodigosImpressora.Get();
    EXPECT_EQ(c.LNEG, "\x1BG") << "edits of the chosen printer take effect when the browse closes";
    EXPECT_EQ(c.NLINHAS, 66);
}

namespace {

// A printer's port naming a file: the program runs with the data root as its folder, where a port
// written as "BComuns\Empresas.Tps" lands; the companies register lies there.
class PortaTest : public ImpressaoTest {
protected:
    // The working folder becomes the data root, so that relative ports resolve inside it. The
    // company register moves to BComuns\Empresas.Tps and gets one company. Its bytes are kept to
    // compare after every attempt to print.
    void SetUp() override {
        ImpressaoTest::SetUp();
        pastaAntes_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::filesystem::create_directories(Native("Temp"));
        std::filesystem::create_directories(Native("Excel"));
        std::filesystem::create_directories(Native("BComuns"));
        PastaTemp.Set(Folder("Temp") + "\\");
        dictionary::CaminhoEmpresa.set(Folder("BComuns\\Empresas.Tps"));
        data::FileManager emp(dictionary::Empresa());
        ASSERT_EQ(emp.open(), data::kNoError);
        emp.clear_record();
        emp.rec<dictionary::EmpresaRec>().Codigo = 1;
        emp.rec<dictionary::EmpresaRec>().RAZAOSOCIAL = "Empresa Um";
        ASSERT_EQ(emp.add(), data::kNoError);
        (void)emp.close();
        empresas_ = ReadFile(Native("BComuns/Empresas.Tps"));
        ASSERT_FALSE(empresas_.empty());
    }
    // The previous working folder is restored before the base teardown, so that later tests do not
    // run inside this test's folder.
    void TearDown() override {
        std::filesystem::current_path(pastaAntes_);
        ImpressaoTest::TearDown();
    }
    // The printer 1 with that port, written to the register as it was saved before.
    void Porta(const std::string& porta) {
        // Printer 1 is written through the table directly, skipping the form's checks. A later
        // call only replaces the port, so the loop can reuse the same record.
        data::FileManager imp(dictionary::Impressora());
        ASSERT_EQ(imp.open(), data::kNoError);
        auto& r = imp.rec<dictionary::ImpressoraRec>();
        imp.clear_record();
        r.CODIGO = 1;
        if (imp.get(dictionary::keys::IMP_KEY_CODIGO) == data::Lookup::found) {
            r.PORTA = porta;
            ASSERT_EQ(imp.put(), data::kNoError);
        } else {
            r.NOME = "EPSON LX-300";
            r.PORTA = porta;
            r.NLINHAS = 66;
            CodigosPadrao(r);
            ASSERT_EQ(imp.add(), data::kNoError);
        }
        (void)imp.close();
    }
    std::filesystem::path pastaAntes_;
    std::string empresas_;
};

}  // namespace

// A port saved before the form refused such names prints nothing on a file the program keeps,
// whichever name reaches it, and the companies register keeps its bytes; a character device, also
// through a link, still receives the report.
TEST_F(PortaTest, PrintingOnAPortThatNamesAKeptFileIsRefused) {
    // Every link is created before the cases run. lpt1 is a symlink to the register and lpt4 is a
    // hard link to it, while lpt2 and Unidades\C\porta.prn lead to the character device.
    const fs::path nulo = "/dev/null";
    ASSERT_TRUE(fs::is_character_file(nulo));
    fs::create_symlink(Native("BComuns/Empresas.Tps"), Native("Excel/lpt1"));
    fs::create_directories(Native("Unidades/C"));
    fs::create_symlink(nulo, Native("Unidades/C/porta.prn"));
    fs::create_symlink(nulo, Native("Excel/lpt2"));
    fs::create_hard_link(Native("BComuns/Empresas.Tps"), Native("Excel/lpt4"));  // a second name of the register
    // A refusal message starts with "O relatório não foi impresso.|" followed by recusa.
    // rfind(..., 0) == 0 tests that prefix. The lowercase case with a trailing space is refused
    // too, and its message shows the name trimmed.
    struct Caso {
        std::string porta;
        std::string recusa;  // the start of the refusal; "" when it prints
    } casos[] = {
        {"BComuns\\Empresas.Tps", "O nome de arquivo \"BComuns\\Empresas.Tps\" é o de um arquivo de tabela do sistema ("},
        {"bcomuns\\empresas.tps ", "O nome de arquivo \"bcomuns\\empresas.tps\" é o de um arquivo de tabela do sistema ("},
        {Folder("Excel\\lpt1"), "O nome de arquivo \"" + Folder("Excel\\lpt1") + "\" é o de um arquivo de tabela do sistema ("},
        {"C:\\..\\..\\BComuns\\Empresas.Tps", "O nome de arquivo \"C:\\..\\..\\BComuns\\Empresas.Tps\" sai da pasta "},
        {"BComuns\\Vorel.ini", "O nome de arquivo \"BComuns\\Vorel.ini\" é o de um arquivo de configuração do escritório ("},
        {"Excel\\lpt4", "O nome de arquivo \"Excel\\lpt4\" é o de um arquivo com outros nomes ("},
        {"/dev/null", ""},
        {Folder("Excel\\lpt2"), ""},
        {"C:\\porta.prn", ""},  // lands in <data root>\Unidades\C, a link to the device there
    };
    GLO_CODIMPRESSORA.Set(1);
    for (const Caso& c : casos) {
        Porta(c.porta);
        // The codes, port included, are loaded from the record just written, as a report would use
        // them.
        const CodigosImpressoraRec codigos = CarregaCodigosImpressora();
        ui::Runtime rt;
        ui::HeadlessDriver ui(rt);
        std::atomic<bool> fim{false};
        report::Outcome o;
        rt.Start("RelEntradas", [&](ui::ProcContext& ctx) {
            ArquivoTexto arq(codigos);
            ASSERT_TRUE(arq.AbreTemporario().ok());
            ASSERT_TRUE(arq.GravaLinhaTexto("Relatorio de Entradas").ok());
            o = EncerraRelatorioTexto(ctx, arq, "RelEntradas.txt", false);
            fim = true;
        });
        // A refusal shows a message box on the procedure thread, which does not end until the box
        // is answered. The test therefore waits for the box before waiting for the end.
        if (!c.recusa.empty()) {
            ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the refusal");
            EXPECT_EQ(ui.PendingMessageBox().text.rfind("O relatório não foi impresso.|" + c.recusa, 0), 0u)
                << c.porta << ": " << ui.PendingMessageBox().text;
            ui.Answer(1);
        }
        ui.WaitUntil([&] { return fim.load(); }, "the report ends");
        // The outcome is a success exactly for the cases with no refusal. The register's bytes
        // must be unchanged after every case.
        EXPECT_EQ(o.ok(), c.recusa.empty()) << c.porta << ": " << o.error;
        EXPECT_EQ(ReadFile(Native("BComuns/Empresas.Tps")), empresas_) << c.porta;
    }
    // The case naming BComuns\Vorel.ini must not have created that file.
    EXPECT_FALSE(fs::exists(Native("BComuns/Vorel.ini")));
}

// The printers form refuses a port that names a file the program keeps, on insert and on change,
// naming the port; the form stays with the focus on the port, and a device's port is saved.
TEST_F(PortaTest, ThePrintersFormRefusesAPortThatNamesAKeptFile) {
    // Printer 1 already holds a forbidden port, so saving it unchanged from the form is refused
    // later on.
    Porta("BComuns\\Empresas.Tps");  // saved before
    ui::Runtime rt(vorel::testing::WithDictionary());
    ui::HeadlessDriver ui(rt);
    namespace b = impressoras;
    namespace f = uimpressoras;
    const int t = ui.Start("Impressoras");
    const int w = ui.WindowByCaption("Janela de Impressoras");
    const std::string recusa = "O nome de arquivo \"BComuns\\Empresas.Tps\" é o de um arquivo de tabela do sistema (";

    ui.Press(ui.ByText(w, "&Inclui Impressora"));
    int form = ui.WindowByCaption("Incluindo um Impressora na Tabela");
    ui.Type(ui.Control(form, f::kNome), "Nova");
    ui.Type(ui.Control(form, f::kPorta), "BComuns\\Empresas.Tps");
    // Saving is refused with the port named, the form stays with the focus on the port, and the
    // typed name is kept.
    ui.Press(ui.Control(form, f::kGrava));
    ASSERT_TRUE(ui.HasMessageBox());
    EXPECT_EQ(ui.PendingMessageBox().text.rfind(recusa, 0), 0u) << ui.PendingMessageBox().text;
    ui.Answer(1);
    ASSERT_TRUE(ui.HasWindow("Incluindo um Impressora na Tabela"));
    EXPECT_EQ(ui.Focus(form), f::kPorta);
    EXPECT_EQ(ui.Value(ui.Control(form, f::kNome)), "Nova") << "what was typed stays";
    // The hard link is made while the form is open and is still caught, so the port is checked
    // when saving.
    fs::create_hard_link(Native("BComuns/Empresas.Tps"), Native("Excel/lpt4"));
    ui.Type(ui.Control(form, f::kPorta), "Excel\\lpt4");
    ui.Press(ui.Control(form, f::kGrava));
    ASSERT_TRUE(ui.HasMessageBox());
    EXPECT_EQ(ui.PendingMessageBox().text.rfind("O nome de arquivo \"Excel\\lpt4\" é o de um arquivo com outros nomes (", 0), 0u)
        << ui.PendingMessageBox().text;
    ui.Answer(1);
    // A character device is accepted, and the new printer makes a second row.
    ui.Type(ui.Control(form, f::kPorta), "/dev/null");
    ui.Press(ui.Control(form, f::kGrava));
    ASSERT_FALSE(ui.HasWindow("Incluindo um Impressora na Tabela"));
    ASSERT_EQ(ui.Rows(ui.Control(w, b::kLista)).size(), 2u);

    ui.PickRow(ui.Control(w, b::kLista), 1);
    ui.Press(ui.ByText(w, "&Altera Cadastro"));
    form = ui.WindowByCaption("Alterando um Impressora da Tabela");
    // Saving printer 1 without any change is refused because of its stored port; Cancela then
    // leaves the record as it was.
    ui.Press(ui.Control(form, f::kGrava));
    ASSERT_TRUE(ui.HasMessageBox());
    EXPECT_EQ(ui.PendingMessageBox().text.rfind(recusa, 0), 0u) << ui.PendingMessageBox().text;
    ui.Answer(1);
    EXPECT_EQ(ui.Focus(form), f::kPorta);
    ui.Press(ui.Control(form, f::kCancela));
    ui.Press(ui.Control(w, b::kFecha));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the browse closes");
    EXPECT_EQ(ReadFile(Native("BComuns/Empresas.Tps")), empresas_);
}

// A port that is a FIFO no program reads says so at once instead of waiting for a reader; one a
// program reads receives the report.
TEST_F(PortaTest, APortNoProgramReadsSaysSoAtOnce) {
    // The FIFO in Excel is what the port "Excel\lpt5" resolves to from the data root. With no
    // reader open, printing to it must fail at once.
    const fs::path fifo = Native("Excel/lpt5");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteFile(Native("Temp/rel.txt"), "Relatorio de Entradas\n");
    std::string erro;
    const report::PrintTarget destino = DestinoDaPorta("Excel\\lpt5", erro);
    ASSERT_EQ(erro, "");
    // print_file runs on a detached thread. The promise is held through a shared_ptr so that it
    // outlives this lambda if the thread is still blocked. After 5 seconds without an answer, a
    // non-blocking reader is opened so that the thread can finish, and the call counts as a
    // failure.
    auto imprime = [&] {
        auto feito = std::make_shared<std::promise<report::Outcome>>();
        std::future<report::Outcome> f = feito->get_future();
        std::thread([feito, arquivo = Folder("Temp\\rel.txt"), destino] {
            feito->set_value(report::print_file(arquivo, destino));
        }).detach();
        if (f.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return f.get();
        // Still waiting for a reader: one is given to it, so that the test ends.
        const int leitor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        report::Outcome o = f.get();
        ::close(leitor);
        return report::Outcome::failure("waited for a reader (" + o.error + ")");
    };
    report::Outcome o = imprime();
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(o.error.rfind("Não foi possível abrir a porta da impressora " + fifo.string() + ": ", 0), 0u) << o.error;

    // With a reader already open, printing succeeds. The report's 22 bytes ("Relatorio de
    // Entradas" plus a newline) arrive, and the zeroed buffer ends the string for the comparison.
    const int leitor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leitor, 0);
    o = imprime();
    EXPECT_TRUE(o.ok()) << o.error;
    char lido[64] = {};
    EXPECT_EQ(::read(leitor, lido, sizeof lido - 1), 22);
    EXPECT_STREQ(lido, "Relatorio de Entradas\n");
    ::close(leitor);
}
