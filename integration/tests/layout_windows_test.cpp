// The layout windows: the list of one type, a new layout with its default fields and the next free
// code, the position check on "&Grava", and the field form's proposals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "import_fixture.h"
#include "vorel/core/text.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/program_settings.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::integration::testing {

namespace {

struct LayoutWindows : ImportFixture {
    int OpenList(int tipo) {
        EXPECT_FALSE(shell::GravaQelLayout(tipo));
        ui->Start("Layout");
        return ui->WindowByCaption("Janela de Layout");
    }
    // Field `e` added in the layout form `f` through the field form, `tamanho` wide at `posicao`.
    void AdicionaCampo(int f, const CampoCatalogo& e, const std::string& tamanho, const std::string& posicao) {
        ui->Press(ui->ByText(f, "&Inclui"));
        int c = ui->WindowByCaption("Incluindo Novo Campo no Layout");
        ui->PickItem(ui->Control(c, 3), e.rotulo);
        ui->Type(ui->ByPrompt(c, "04 Tamanho"), tamanho);
        ui->Type(ui->ByPrompt(c, "05 Posição"), posicao);
        ui->Press(ui->ByText(c, "&Grava"));
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasWindow("Incluindo Novo Campo no Layout"));
    }
    std::vector<dictionary::LayCampArquivosRec> Campos() {
        return All<dictionary::LayCampArquivosRec>(dictionary::LayCampArquivos(), dictionary::keys::CampArq_Key_Codigo);
    }
};

TEST_F(LayoutWindows, TheListShowsOneTypeAndANewLayoutTakesTheNextCodeWithTheDefaultFields) {
    Layout(9, 1, "Clientes", {{1, 1, 6}});
    Layout(17, 2, "Saídas", {});
    int b = OpenList(9);
    EXPECT_EQ(ui->Rows(ui->Control(b, 6)), (std::vector<std::vector<std::string>>{{"009", "001", "Clientes"}}));
    EXPECT_EQ(ui->Text(ui->Control(b, 5)), "Layout Fornecedores");
    ui->Press(ui->ByText(b, "&Inclui"));
    int f = ui->WindowByCaption("Incluindo Novo Layout");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "3");  // after the highest code of any type
    const auto campos = ui->Rows(ui->Control(f, 9));
    ASSERT_GE(campos.size(), 2u);
    EXPECT_EQ(campos[0], (std::vector<std::string>{"1-Código do Fornecedor.", "N", "6", "1"}));
    EXPECT_FALSE(ui->Enabled(ui->ByText(f, "&Imprimir")));
    // Written by another menu item meanwhile: the form keeps its list's type.
    ASSERT_FALSE(shell::GravaQelLayout(21));
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Novo");
    ui->Press(ui->ByText(f, "&Grava"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Incluindo Novo Layout"));
    EXPECT_EQ(ui->Rows(ui->Control(b, 6)).size(), 2u);
    EXPECT_EQ(ui->Rows(ui->Control(b, 6))[1][0], "009");
    ui->CloseWindow(b);
}

// A layout is named: a description of blanks (saved with an empty name) or of a tab (which left
// "&Grava" without a word) is refused naming the field, once, and the form stays open; the layout is
// saved once it is named.
TEST_F(LayoutWindows, ALayoutNamedByBlanksOrATabIsRefusedNamingTheField) {
    int b = OpenList(9);
    ui->Press(ui->ByText(b, "&Inclui"));
    int f = ui->WindowByCaption("Incluindo Novo Layout");
    for (const char* nome : {"   ", "\t", " \t "}) {
        SCOPED_TRACE(std::string("\"") + nome + "\"");
        ui->Type(ui->ByPrompt(f, "02 Descrição"), nome);
        ui->Press(ui->ByText(f, "&Grava"));
        ui->WaitIdle();
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().text, "O layout precisa de uma descrição: o campo \"02 Descrição\" está em branco.");
        ui->Answer(1);
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasMessageBox());
        ASSERT_TRUE(ui->HasWindow("Incluindo Novo Layout"));
        EXPECT_EQ(ui->Focus(f), ui->ByPrompt(f, "02 Descrição").feq);
    }
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Clientes");
    ui->Press(ui->ByText(f, "&Grava"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Incluindo Novo Layout"));
    const auto layouts = All<dictionary::LayArquivosRec>(dictionary::LayArquivos(), dictionary::keys::LAY_Key_Codigo);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(std::string(layouts[0].Descricao.clipped()), "Clientes");
    ui->CloseWindow(b);
}

// A new layout starts with the default fields only, never with fields another insert left under
// its code; abandoned after a typed code and a field set, it leaves no field under any code.
TEST_F(LayoutWindows, AnAbandonedNewLayoutLeavesNoFieldsBehind) {
    const CampoCatalogo& primeiro = EntradasDoTipo(17).front();
    Seed<dictionary::LayCampArquivosRec>(dictionary::LayCampArquivos(), [&](auto& c) {  // under no layout
        c.Arquivo = 17;
        c.Codigo = 1;
        c.CodigoCampo = static_cast<std::uint8_t>(primeiro.codigo);
        c.Tamanho = 99;
        c.Posicao = 1;
    });
    int b = OpenList(17);
    ui->Press(ui->ByText(b, "&Inclui"));
    int f = ui->WindowByCaption("Incluindo Novo Layout");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "1");
    const auto linhas = ui->Rows(ui->Control(f, 9));
    ASSERT_EQ(linhas.size(), 10u);  // a page of the 17 default fields
    EXPECT_EQ(linhas[0], (std::vector<std::string>{RotuloCampo(17, primeiro.codigo, Onde::ListaCampos),
                                                   std::string(1, primeiro.tipoPadrao), std::to_string(primeiro.tamanho),
                                                   std::to_string(primeiro.posicao)}));
    ui->Type(ui->ByPrompt(f, "01 Código"), "4");
    const CampoCatalogo& ultimo = EntradasDoTipo(17).back();
    AdicionaCampo(f, ultimo, "9", std::to_string(ultimo.posicao + 10));
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->WaitIdle();
    ui->CloseWindow(b);
    ui->WaitIdle();
    EXPECT_TRUE(Campos().empty());
}

// A new layout saved under a code other than the one proposed takes its fields to the saved code;
// none stay under the proposed one for the next layout given that code to adopt.
TEST_F(LayoutWindows, ANewLayoutSavedUnderATypedCodeTakesItsFields) {
    int b = OpenList(9);
    ui->Press(ui->ByText(b, "&Inclui"));
    int f = ui->WindowByCaption("Incluindo Novo Layout");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "1");
    ui->Type(ui->ByPrompt(f, "01 Código"), "7");
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Digitado");
    ui->Press(ui->ByText(f, "&Grava"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Incluindo Novo Layout"));
    ui->CloseWindow(b);
    ui->WaitIdle();
    std::map<int, int> porCodigo;  // fields per layout code
    for (const auto& c : All<dictionary::LayCampArquivosRec>(dictionary::LayCampArquivos(), dictionary::keys::CampArq_Key_Codigo))
        ++porCodigo[c.Codigo];
    EXPECT_EQ(porCodigo, (std::map<int, int>{{7, static_cast<int>(EntradasDoTipo(9).size())}}));
    const auto layouts = All<dictionary::LayArquivosRec>(dictionary::LayArquivos(), dictionary::keys::LAY_Key_Codigo);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].Codigo, 7);
}

// While a new layout is entered its fields stay its own whatever code is typed: the list shows
// them, a field set meanwhile replaces the default one of its code, and all are saved under the
// saved code. A typed code that another layout holds is refused at the save and never reaches that
// layout's fields.
TEST_F(LayoutWindows, AFieldSetAfterATypedCodeIsSavedWithTheNewLayout) {
    Layout(9, 5, "Outro", {{1, 1, 6}});
    const CampoCatalogo& primeiro = EntradasDoTipo(9).front();
    int b = OpenList(9);
    ui->Press(ui->ByText(b, "&Inclui"));
    int f = ui->WindowByCaption("Incluindo Novo Layout");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "6");
    const auto antes = ui->Rows(ui->Control(f, 9));
    ui->Type(ui->ByPrompt(f, "01 Código"), "5");
    ui->Type(ui->ByPrompt(f, "02 Descrição"), "Digitado");
    EXPECT_EQ(ui->Rows(ui->Control(f, 9)), antes);
    AdicionaCampo(f, primeiro, "4", "3");
    const auto depois = ui->Rows(ui->Control(f, 9));
    ASSERT_EQ(depois.size(), antes.size());
    EXPECT_EQ(depois[0], (std::vector<std::string>{RotuloCampo(9, primeiro.codigo, Onde::ListaCampos),
                                                   std::string(1, primeiro.tipo), "4", "3"}));
    EXPECT_EQ(depois[1], antes[1]);
    ui->Press(ui->ByText(f, "&Grava"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the duplicate code");
    ui->Answer(1);
    ui->WaitIdle();
    ASSERT_TRUE(ui->HasWindow("Incluindo Novo Layout"));
    ui->Type(ui->ByPrompt(f, "01 Código"), "7");
    ui->Press(ui->ByText(f, "&Grava"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Incluindo Novo Layout"));
    ui->CloseWindow(b);
    ui->WaitIdle();
    std::map<int, std::vector<std::string>> porCodigo;  // "field size position" per layout code
    for (const auto& c : Campos())
        porCodigo[c.Codigo].push_back(std::to_string(c.CodigoCampo) + " " + std::to_string(c.Tamanho) + " " +
                                      std::to_string(c.Posicao));
    EXPECT_EQ(porCodigo[5], std::vector<std::string>{"1 6 1"});
    ASSERT_EQ(porCodigo[7].size(), EntradasDoTipo(9).size());
    EXPECT_EQ(porCodigo[7].front(), std::to_string(primeiro.codigo) + " 4 3");
    EXPECT_EQ(porCodigo.size(), 2u);  // nothing under the code proposed
}

// The field form offers the catalogue of the layout's type: a field chosen there is added with the
// catalogue's kind and description, and the list names it.
TEST_F(LayoutWindows, AFieldIsAddedToALayoutFromTheCatalogue) {
    Layout(9, 1, "Clientes", {{1, 1, 6}});
    int b = OpenList(9);
    ui->PickRow(ui->Control(b, 6), 1);
    ui->Press(ui->ByText(b, "&Altera"));
    int f = ui->WindowByCaption("Alterando Layout");
    ui->Press(ui->ByText(f, "&Inclui"));
    int c = ui->WindowByCaption("Incluindo Novo Campo no Layout");
    EXPECT_FALSE(ui->Hidden(ui->Control(c, 3)));
    const CampoCatalogo* razao = EntradaDoCampo(9, 2);
    ASSERT_NE(razao, nullptr);
    ui->PickItem(ui->Control(c, 3), razao->rotulo);
    EXPECT_EQ(ui->Value(ui->ByPrompt(c, "02 Descrição Campo")), text::to_utf8(text::clip(text::from_utf8(razao->dica))));
    ui->Type(ui->ByPrompt(c, "04 Tamanho"), "40");
    ui->Type(ui->ByPrompt(c, "05 Posição"), "7");
    ui->Press(ui->ByText(c, "&Grava"));
    ui->WaitIdle();
    EXPECT_FALSE(ui->HasWindow("Incluindo Novo Campo no Layout"));
    const auto linhas = ui->Rows(ui->Control(f, 9));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1], (std::vector<std::string>{RotuloCampo(9, 2, Onde::ListaCampos), std::string(1, razao->tipo), "40", "7"}));
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
    ui->WaitIdle();
    const auto campos = All<dictionary::LayCampArquivosRec>(dictionary::LayCampArquivos(), dictionary::keys::CampArq_Key_Codigo);
    ASSERT_EQ(campos.size(), 2u);
    EXPECT_EQ(campos[1].CodigoCampo, 2);
    EXPECT_EQ(campos[1].Codigo, 1);
}

// Deleting a layout shows its fields only: the field list's buttons are off.
TEST_F(LayoutWindows, TheDeleteFormsFieldListIsReadOnly) {
    Layout(9, 1, "Clientes", {{1, 1, 6}});
    int b = OpenList(9);
    ui->PickRow(ui->Control(b, 6), 1);
    ui->Press(ui->ByText(b, "&Exclui"));
    int f = ui->WindowByCaption("Excluindo Layout");
    for (int botao : {10, 11, 12}) EXPECT_FALSE(ui->Enabled(ui->Control(f, botao))) << ui->Text(ui->Control(f, botao));
    EXPECT_EQ(ui->Text(ui->Control(f, 13)), "&Exclui");
    EXPECT_TRUE(ui->Enabled(ui->Control(f, 13)));
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
}

// In printing mode 2 "&Imprimir" writes the text printout, shows it in the viewer and, when the
// viewer closes, sends it to the printer's port: once when the viewer is only closed, a second
// time when it was printed from the viewer. A port that cannot be written is said.
TEST_F(LayoutWindows, TheTextPrintoutGoesToThePrinterPortWhenTheViewerCloses) {
    Layout(9, 1, "Clientes", {{1, 1, 6}});
    const std::string porta = File("porta", "");
    struct Restaura {  // the printing settings are the process's: put back for the other tests
        shell::CodigosImpressoraRec codigos = shell::CodigosImpressora.Get();
        std::uint8_t modo = shell::ModoImpressao.Get();
        ~Restaura() {
            shell::CodigosImpressora.Set(codigos);
            shell::ModoImpressao.Set(modo);
        }
    } restaura;
    shell::CodigosImpressoraRec codigos;
    codigos.NLINHAS = 66;
    codigos.PORTA = porta;
    shell::CodigosImpressora.Set(codigos);
    shell::ModoImpressao.Set(2);
    int b = OpenList(9);
    ui->PickRow(ui->Control(b, 6), 1);
    ui->Press(ui->ByText(b, "&Altera"));
    int f = ui->WindowByCaption("Alterando Layout");
    auto Impressos = [&] {
        std::ifstream in(porta, std::ios::binary);
        const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int n = 0;
        for (std::size_t at = s.find("Layout no Sistema : Clientes"); at != std::string::npos;
             at = s.find("Layout no Sistema : Clientes", at + 1))
            ++n;
        return n;
    };
    for (const char* botao : {"&Fechar", "&Imprimir"}) {
        SCOPED_TRACE(botao);
        std::ofstream(porta, std::ios::trunc).close();
        ui->Press(ui->ByText(f, "&Imprimir"));
        int v = ui->WindowByCaption("Visualização Impressão Matricial");
        EXPECT_EQ(Impressos(), 0);
        ui->Press(ui->ByText(v, botao));
        ui->WaitIdle();
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_EQ(Impressos(), std::string(botao) == "&Fechar" ? 1 : 2);
    }

    codigos.PORTA = porta + "/nao_existe";
    shell::CodigosImpressora.Set(codigos);
    ui->Press(ui->ByText(f, "&Imprimir"));
    ui->Press(ui->ByText(ui->WindowByCaption("Visualização Impressão Matricial"), "&Fechar"));
    ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the failure");
    EXPECT_EQ(ui->PendingMessageBox().text.rfind("O relatório não foi impresso.", 0), 0u) << ui->PendingMessageBox().text;
    ui->Answer(1);
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
}

// The text printout is written in the window "Imprimindo Layout": no caption, the text twice in
// Courier New 16 bold, a white copy one unit up and left of the black one, and a progress bar over
// the fields of every layout that steps once per field printed. It closes before the viewer opens.
TEST_F(LayoutWindows, TheTextPrintoutIsWrittenInTheWindowImprimindoLayout) {
    Layout(9, 1, "Clientes", {{1, 1, 6}, {2, 7, 40}, {3, 47, 10}});
    Layout(9, 2, "Outro", {{1, 1, 6}, {2, 7, 40}});
    struct Restaura {
        shell::CodigosImpressoraRec codigos = shell::CodigosImpressora.Get();
        std::uint8_t modo = shell::ModoImpressao.Get();
        ~Restaura() {
            shell::CodigosImpressora.Set(codigos);
            shell::ModoImpressao.Set(modo);
        }
    } restaura;
    shell::CodigosImpressoraRec codigos;
    codigos.NLINHAS = 66;
    codigos.PORTA = File("porta", "");
    shell::CodigosImpressora.Set(codigos);
    shell::ModoImpressao.Set(2);
    int b = OpenList(9);
    ui->PickRow(ui->Control(b, 6), 1);
    ui->Press(ui->ByText(b, "&Altera"));
    int f = ui->WindowByCaption("Alterando Layout");
    ui->Press(ui->ByText(f, "&Imprimir"));
    int v = ui->WindowByCaption("Visualização Impressão Matricial");
    const ui::HeadlessDriver::MirrorWindow* janela = nullptr;
    for (const auto& w : ui->ClosedWindows())
        for (const ui::ControlState& c : w.controls)
            if (c.text == "Imprimindo Layout") janela = &w;
    ASSERT_NE(janela, nullptr) << "no window \"Imprimindo Layout\"";
    EXPECT_EQ(janela->header.caption, "");
    EXPECT_FALSE(janela->header.captionBar);
    std::vector<const ui::ControlState*> textos;
    const ui::ControlState* barra = nullptr;
    for (const ui::ControlState& c : janela->controls) {
        if (c.type == ui::ControlType::String && c.text == "Imprimindo Layout") textos.push_back(&c);
        if (c.type == ui::ControlType::Progress) barra = &c;
    }
    ASSERT_EQ(textos.size(), 2u);
    for (const ui::ControlState* t : textos) {
        EXPECT_EQ(t->font, "Courier New");
        EXPECT_EQ(t->fontSize, 16);
        EXPECT_EQ(t->fontWeight, 700);
    }
    EXPECT_EQ(textos[0]->fg, 0xFFFFFF);  // the white shadow, drawn first, under the black text
    EXPECT_EQ(textos[1]->fg, 0);
    EXPECT_EQ(textos[0]->at.x, textos[1]->at.x - 1);
    EXPECT_EQ(textos[0]->at.y, textos[1]->at.y - 1);
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->rangeHigh, 5);  // the fields of both layouts
    EXPECT_EQ(barra->progress, 3);   // the three printed
    for (const ui::ControlState& c : janela->controls) EXPECT_NE(c.type, ui::ControlType::Button);
    ui->Press(ui->ByText(v, "&Fechar"));
    ui->WaitIdle();
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
}

TEST_F(LayoutWindows, GravaReceivingTheFocusNamesAMisplacedFieldAndFocusesTheFieldList) {
    Layout(9, 1, "Clientes", {{1, 1, 6}, {2, 5, 40}, {3, 47, 40}});
    int b = OpenList(9);
    ui->PickRow(ui->Control(b, 6), 1);
    ui->Press(ui->ByText(b, "&Altera"));
    int f = ui->WindowByCaption("Alterando Layout");
    EXPECT_TRUE(ui->Enabled(ui->ByText(f, "&Imprimir")));
    ui->FocusOn(ui->ByText(f, "&Grava"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Atenção o campo 2-Razão Social do Fornecedor. está com a posição inicial incorreta possivelmente ela "
              "deve ser 7 !!!");
    EXPECT_EQ(ui->PendingMessageBox().title, "Atenção!!!");
    ui->Answer(1);
    EXPECT_FALSE(ui->HasMessageBox());  // the third field passes
    EXPECT_EQ(ui->Focus(f), 9);
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
}

TEST_F(LayoutWindows, OpeningAFieldToChangeProposesTheCataloguesHintAndKind) {
    Layout(10, 1, "Produtos", {{16, 156, 7}});
    int b = OpenList(10);
    ui->PickRow(ui->Control(b, 6), 1);
    ui->Press(ui->ByText(b, "&Altera"));
    int f = ui->WindowByCaption("Alterando Layout");
    ui->PickRow(ui->Control(f, 9), 1);
    ui->Press(ui->ByText(f, "&Altera"));
    int c = ui->WindowByCaption("Alterando Dados do Layout");
    EXPECT_EQ(ui->Value(ui->Control(c, 4)), "13-Alíquota Reduzida.");
    EXPECT_TRUE(ui->Hidden(ui->Control(c, 3)));
    EXPECT_EQ(ui->Value(ui->ByPrompt(c, "02 Descrição Campo")), "deixar em branco");
    EXPECT_EQ(ui->Value(ui->ByPrompt(c, "03 Tipo do Campo")), "N-Numérico");
    ui->Press(ui->ByText(c, "&Cancela"));
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
}

}  // namespace

}  // namespace vorel::integration::testing
