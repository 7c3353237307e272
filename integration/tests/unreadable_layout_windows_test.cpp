// The layout form and its printouts over a layout that cannot be read whole: the position check and
// the printout say so with warning 35 naming the file. The check passes nothing as checked (a
// layout read in part, or read as no fields, would pass the field it never saw); the printout
// prints nothing of a layout it cannot read, and the fields it read before a read that failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

#include "arquivo_ilegivel.h"
#include "import_fixture.h"
#include "pagina_danificada.h"
#include "vorel/data/transaction.h"
#include "vorel/integration/layout_printout.h"
#include "vorel/report/previewer.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/program_settings.h"

namespace vorel::integration::testing {

namespace {

constexpr int kCampos = 100;

// "Campo 001 xxx...": a description long enough to spread the fields over several pages of the file.
std::string Descricao(int campo) {
    char d[24];
    std::snprintf(d, sizeof d, "Campo %03d ", campo);
    return std::string(d) + std::string(200, 'x');
}

struct UnreadableLayoutWindows : ImportFixture {
    // Layout 9/1 "Clientes" with 100 fields in a row, two columns each; the last one starts inside
    // the one before it, which the position check names.
    void LayoutLongo() {
        Layout(9, 1, "Clientes", {});
        OnThread([&] {
            data::FileManager campos(dictionary::LayCampArquivos());
            ASSERT_TRUE(campos.open().ok());
            data::Transaction t({&campos});
            for (int i = 1; i <= kCampos; ++i) {
                campos.clear_record();
                auto& f = campos.rec<dictionary::LayCampArquivosRec>();
                f.Arquivo = 9;
                f.Codigo = 1;
                f.CodigoCampo = static_cast<std::uint8_t>(i);
                f.DescCampo = Descricao(i);
                f.Tipo = "N";
                f.Posicao = static_cast<std::uint16_t>(i == kCampos ? 2 * i - 2 : 2 * i - 1);
                f.Tamanho = 2;
                ASSERT_TRUE(campos.add().ok());
            }
            ASSERT_TRUE(t.commit().ok());
            (void)campos.close();
        });
    }
    fs::path Nativo(const data::TableDesc& t) {
        std::string nome;
        OnThread([&] { nome = data::FileManager(t).file_name(); });
        return files::resolve(nome);
    }
    // The list of type 9 and the form changing layout 1; returns the form.
    int AbreLayout() {
        EXPECT_FALSE(shell::GravaQelLayout(9));
        ui->Start("Layout");
        lista = ui->WindowByCaption("Janela de Layout");
        ui->PickRow(ui->Control(lista, 6), 1);
        ui->Press(ui->ByText(lista, "&Altera"));
        return ui->WindowByCaption("Alterando Layout");
    }
    // The box on screen is warning 35 naming `arquivo`; answered.
    void Aviso35(const fs::path& arquivo) {
        ASSERT_TRUE(ui->HasMessageBox());
        const auto& box = ui->PendingMessageBox();
        EXPECT_EQ(box.title, "Record Retrieval Error") << box.text;
        EXPECT_NE(box.text.find(arquivo.filename().string()), std::string::npos) << box.text;
        ui->Answer(1);
    }
    // Whatever the spoiled files still make the windows say on their way out is answered.
    void Fecha(int form) {
        ui->Press(ui->ByText(form, "&Cancela"));
        ui->WaitIdle();
        while (ui->HasMessageBox()) ui->Answer(1);
        ui->CloseWindow(lista);
        ui->WaitIdle();
        while (ui->HasMessageBox()) ui->Answer(1);
    }
    int lista = 0;
};

// How the fields file goes bad: a page of its records damaged before the form opens (the list shows
// the first fields, the check meets the page), or a text saved over it while the form is open.
enum class Estrago { PaginaDanificada, TextoComOFormularioAberto };
void PrintTo(Estrago e, std::ostream* os) {
    *os << (e == Estrago::PaginaDanificada ? "a damaged page" : "a text saved over it, the form open");
}

struct UnreadableFieldsCheck : UnreadableLayoutWindows, ::testing::WithParamInterface<Estrago> {};

TEST_P(UnreadableFieldsCheck, WarnsNamingTheFieldsFileAndPassesNothing) {
    LayoutLongo();
    const fs::path campos = Nativo(dictionary::LayCampArquivos());
    if (GetParam() == Estrago::PaginaDanificada) { ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(campos), 0); }
    const int f = AbreLayout();
    ASSERT_FALSE(ui->Rows(ui->Control(f, 9)).empty());
    if (GetParam() == Estrago::TextoComOFormularioAberto) vorel::testing::Estraga(campos, vorel::testing::Ilegivel::Texto);
    const std::size_t antes = ui->MessageBoxes().size();
    ui->FocusOn(ui->ByText(f, "&Grava"));
    Aviso35(campos);
    // One warning: no field named as checked (nor the check passed silently), the focus on the fields.
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(ui->MessageBoxes().size(), antes + 1);
    EXPECT_EQ(ui->Focus(f), 9);
    Fecha(f);
}

INSTANTIATE_TEST_SUITE_P(TwoWays, UnreadableFieldsCheck,
                         ::testing::Values(Estrago::PaginaDanificada, Estrago::TextoComOFormularioAberto),
                         [](const auto& info) {
                             return std::string(info.param == Estrago::PaginaDanificada ? "DamagedPage"
                                                                                         : "TextSavedOverItWhileOpen");
                         });

// Another table's file in the place of the fields file: the form does not open (the open error names
// the file), so no check runs over a file it cannot read.
TEST_F(UnreadableLayoutWindows, AnotherTablesFileInPlaceOfTheFieldsKeepsTheFormClosed) {
    LayoutLongo();
    const fs::path campos = Nativo(dictionary::LayCampArquivos());
    vorel::testing::Estraga(campos, vorel::testing::Ilegivel::OutraTabela);
    EXPECT_FALSE(shell::GravaQelLayout(9));
    ui->Start("Layout");
    lista = ui->WindowByCaption("Janela de Layout");
    ui->PickRow(ui->Control(lista, 6), 1);
    ui->Press(ui->ByText(lista, "&Altera"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the open error");
    EXPECT_NE(ui->PendingMessageBox().text.find(campos.filename().string()), std::string::npos)
        << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Alterando Layout"));
    ui->CloseWindow(lista);
}

// The printout of both printing modes (2, the text form; 1, the page form) from the layout form's
// "&Imprimir", over a layout file that cannot be read (a text saved over it while the form is open)
// or a fields file with a damaged page among the layout's fields.
struct Impressao {
    int modo;
    bool layoutIlegivel;
};
void PrintTo(const Impressao& i, std::ostream* os) {
    *os << "printing mode " << i.modo << (i.layoutIlegivel ? ", the layout unreadable" : ", the fields failing partway");
}

struct UnreadablePrintout : UnreadableLayoutWindows, ::testing::WithParamInterface<Impressao> {
    void SetUp() override {
        UnreadableLayoutWindows::SetUp();
        porta = File("porta", "");
        shell::CodigosImpressoraRec c;
        c.NLINHAS = 66;
        c.PORTA = porta;
        shell::CodigosImpressora.Set(c);
        shell::ModoImpressao.Set(static_cast<std::uint8_t>(GetParam().modo));
    }
    void TearDown() override {  // the printing settings are the process's: put back for the other tests
        shell::CodigosImpressora.Set(codigos);
        shell::ModoImpressao.Set(modo);
        UnreadableLayoutWindows::TearDown();
    }
    std::string Porta() {
        std::ifstream in(porta, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    shell::CodigosImpressoraRec codigos = shell::CodigosImpressora.Get();
    std::uint8_t modo = shell::ModoImpressao.Get();
    std::string porta;
};

constexpr const char* kVisorTexto = "Visualização Impressão Matricial";
constexpr const char* kPrevia = "Visualização - RelLayoutsW";

TEST_P(UnreadablePrintout, WarnsNamingTheFileAndPrintsOnlyWhatWasRead) {
    const bool texto = GetParam().modo == 2;
    LayoutLongo();
    const fs::path lay = Nativo(dictionary::LayArquivos()), campos = Nativo(dictionary::LayCampArquivos());
    if (!GetParam().layoutIlegivel) { ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(campos), 0); }
    const int f = AbreLayout();
    if (GetParam().layoutIlegivel) vorel::testing::Estraga(lay, vorel::testing::Ilegivel::Texto);
    ui->Press(ui->ByText(f, "&Imprimir"));
    ui->WaitUntil([&] { return ui->HasMessageBox() || ui->HasWindow(kVisorTexto) || ui->HasWindow(kPrevia); },
                  "the printout or its warning");
    Aviso35(GetParam().layoutIlegivel ? lay : campos);
    ui->WaitIdle();
    if (GetParam().layoutIlegivel) {  // nothing printed, nothing shown
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_FALSE(ui->HasWindow(kVisorTexto));
        EXPECT_FALSE(ui->HasWindow(kPrevia));
        EXPECT_EQ(Porta(), "");
    } else if (texto) {  // the fields before the damaged page, none after
        ui->Press(ui->ByText(ui->WindowByCaption(kVisorTexto), "&Fechar"));
        ui->WaitIdle();
        const std::string impresso = Porta();
        EXPECT_NE(impresso.find("Layout no Sistema : Clientes"), std::string::npos);
        int lidos = 0;  // the fields printed: the first ones, up to the damaged page
        while (lidos < kCampos && impresso.find(Descricao(lidos + 1).substr(0, 9)) != std::string::npos) ++lidos;
        EXPECT_GE(lidos, 1);
        EXPECT_LT(lidos, kCampos);
        for (int i = lidos + 1; i <= kCampos; ++i)
            EXPECT_EQ(impresso.find(Descricao(i).substr(0, 9)), std::string::npos) << "field " << i << " printed";
    } else {  // fewer pages than the whole layout's, the header's at least
        std::vector<CampoImpresso> todos;
        for (int i = 1; i <= kCampos; ++i) todos.push_back({i, Descricao(i), "N", 2, 2 * i - 1});
        const std::size_t inteiro = DocumentoRelLayoutsW({9, true, "Clientes", todos}).pages.size();
        const int p = ui->WindowByCaption(kPrevia);
        const std::string de = ui->Text(ui->Control(p, report::preview::kPageCount));
        ASSERT_TRUE(de.starts_with("de ")) << de;
        const int paginas = std::stoi(de.substr(3));
        EXPECT_GE(paginas, 1);
        EXPECT_LT(static_cast<std::size_t>(paginas), inteiro);
        ui->Press(ui->ByText(p, "&Fechar"));
        ui->WaitIdle();
    }
    Fecha(f);
}

INSTANTIATE_TEST_SUITE_P(BothForms, UnreadablePrintout,
                         ::testing::Values(Impressao{2, true}, Impressao{2, false}, Impressao{1, true},
                                           Impressao{1, false}),
                         [](const auto& info) {
                             return std::string(info.param.modo == 2 ? "Text" : "Page") +
                                    (info.param.layoutIlegivel ? "UnreadableLayout" : "FieldsFailingPartway");
                         });

}  // namespace

}  // namespace vorel::integration::testing
