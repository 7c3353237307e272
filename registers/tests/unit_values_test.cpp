// The unit-value windows driven headless. Entry values: a value changes only in the working month
// (March 2016 here), and then only the value, also to 0; an insert refuses a pair that exists and a
// value of 0; a delete leaves the list on the row before. Exit values: an insert of an existing
// pair asks to save it as a change, a change of a missing pair asks to save it as an insert, and a
// user code typed as the product becomes the product's code. Both: no product opens the product
// browse and stores nothing, and typing on the list moves it by the product code. A products
// register that does not open is told as the window opens, the file named.
#include "company_fixture.h"

#include <cstdio>
#include <thread>

#include "arquivo_ilegivel.h"
#include "pagina_danificada.h"

#include "vorel/core/paths.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::registers::testing {
namespace {

using dictionary::ProdutosRec;
using dictionary::TabelaValorProdutoSaidaRec;
using dictionary::TabValorIndProdutoRec;

constexpr const char* kEntrada = "Cadastro de valores unitário dos produtos";
constexpr const char* kSaida = "Cadastro dos Valores Unitários para Saídas";

struct UnitValueTest : CompanyFixture {
    void SetUp() override {
        CompanyFixture::SetUp();
        Seed<ProdutosRec>(dictionary::Produtos(), 2, [](ProdutosRec& r, int i) {
            r.Codigo = Decimal(i == 0 ? 5 : 7);
            r.Produtos = i == 0 ? "Cinco" : "Sete";
            r.Apelido = i == 0 ? "CX-5" : "";
            r.TipoReceita = 1;
        });
    }
    std::vector<std::string> ExitValues() {
        return Read<TabelaValorProdutoSaidaRec>(dictionary::TabelaValorProdutoSaida(),
                                                dictionary::keys::TVPS_KEY_DATAPRODUTO,
                                                [](const TabelaValorProdutoSaidaRec& r) {
                                                    return r.CODPRODUTO.to_string() + " " + r.VALOR.to_string();
                                                });
    }
    std::vector<std::string> EntryValues() {
        return Read<TabValorIndProdutoRec>(dictionary::TabValorIndProduto(), dictionary::keys::TVP_KEY_COMPPRODUTO,
                                           [](const TabValorIndProdutoRec& r) {
                                               return r.CODPRODUTO.to_string() + " " + std::to_string(date::month(r.COMPETENCIA)) +
                                                      " " + r.VALOR.to_string();
                                           });
    }
};

// Esc on an entry gives the focus back to the list, the entries disabled and nothing written; only
// Esc on the list closes the window.
TEST_F(UnitValueTest, EscOnAnEntryReturnsToTheListAndOnlyEscOnTheListCloses) {
    const int t = ui->Start("ValorUnitario");
    const int w = ui->WindowByCaption(kEntrada);
    auto produto = ui->ByPrompt(w, "02 Produto");
    ui->Press(ui->ByText(w, "&Inclui"));
    ui->Type(produto, "5");
    ui->Key(w, ui::key::Esc);
    ASSERT_TRUE(ui->HasWindow(kEntrada)) << "Esc on an entry closed the window";
    EXPECT_EQ(ui->Focus(w), 12);
    EXPECT_FALSE(ui->Enabled(produto));
    ui->Key(w, ui::key::Esc);
    WaitFinished(t);
    EXPECT_FALSE(ui->HasWindow(kEntrada));
    EXPECT_TRUE(EntryValues().empty());
}

TEST_F(UnitValueTest, EntryValuesChangeOnlyInTheWorkingMonth) {
    Seed<TabValorIndProdutoRec>(dictionary::TabValorIndProduto(), 3, [](TabValorIndProdutoRec& r, int i) {
        r.CODPRODUTO = Decimal(i < 2 ? 5 : 7);
        r.COMPETENCIA = date::make(2016, i == 0 ? 2 : 3, 1);
        r.VALOR = Decimal::from_string(i == 0 ? "1.5" : i == 1 ? "2" : "3");
    });
    ui->Start("ValorUnitario");
    int w = ui->WindowByCaption(kEntrada);
    auto list = ui->Control(w, 12);
    auto valor = ui->ByPrompt(w, "03 V. Unitário");
    EXPECT_EQ(ui->Rows(list), (Rows{{"01/02/2016", "5", "Cinco", "1,50000"}, {"01/03/2016", "5", "Cinco", "2,00000"},
                                    {"01/03/2016", "7", "Sete", "3,00000"}}));
    EXPECT_FALSE(ui->Enabled(valor));

    ui->PickRow(list, 1);  // February: the change button does nothing
    EXPECT_EQ(ui->Value(ui->ByPrompt(w, "01 Data")), "01/02/2016");
    ui->Press(ui->ByText(w, "&Altera"));
    EXPECT_FALSE(ui->Enabled(valor));

    ui->PickRow(list, 2);  // March: only the value, and 0 is taken
    ui->Press(ui->ByText(w, "&Altera"));
    EXPECT_TRUE(ui->Enabled(valor));
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(w, "02 Produto")));
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(w, "01 Data")));
    ui->Type(valor, "0");
    ui->Press(ui->ByText(w, "&OK"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(EntryValues(), (std::vector<std::string>{"5 2 1.50000", "5 3 0.00000", "7 3 3.00000"}));

    // Inserting a pair that exists, then a value of 0.
    ui->Press(ui->ByText(w, "&Inclui"));
    ui->Type(ui->ByPrompt(w, "01 Data"), "01/03/2016");
    ui->Type(ui->ByPrompt(w, "02 Produto"), "5");
    ui->Type(valor, "4");
    ui->Press(ui->ByText(w, "&OK"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Atenção!!! Produto 5 , competência 01/03/2016 já está cadastrado!!!");
    ui->Answer(1);
    ui->Type(ui->ByPrompt(w, "01 Data"), "01/04/2016");
    ui->Type(valor, "0");
    ui->Press(ui->ByText(w, "&OK"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text, "Atenção!!! Produto 5 , competência 01/04/2016 possui valor igual a 0!!!");
    ui->Answer(1);
    ui->Type(valor, "4,25");
    ui->Press(ui->ByText(w, "&OK"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(EntryValues(), (std::vector<std::string>{"5 2 1.50000", "5 3 0.00000", "5 4 4.25000", "7 3 3.00000"}));

    // A delete leaves the list on the row before.
    ui->PickRow(list, 4);
    ui->Press(ui->ByText(w, "&Exclui"));
    ui->Press(ui->ByText(w, "&OK"));
    EXPECT_EQ(EntryValues().size(), 3u);
    const std::vector<std::string> row = ui->Rows(list)[static_cast<std::size_t>(ui->State(list).selected - 1)];
    EXPECT_EQ(row[0] + " " + row[1], "01/04/2016 5");
}

TEST_F(UnitValueTest, ExitValuesAskBeforeTurningAnInsertIntoAChangeAndBack) {
    ui->Start("CadastroValorUnitSaida");
    int w = ui->WindowByCaption(kSaida);
    auto list = ui->Control(w, 11);
    auto produto = ui->ByPrompt(w, "Cód. Produto");
    ui->Press(ui->ByText(w, "&Inclui"));
    ui->Type(ui->ByPrompt(w, "Data"), "10/03/2016");
    ui->Type(produto, "CX-5");  // the user code becomes the product's code
    ui->Key(w, ui::key::Tab);
    EXPECT_EQ(ui->Value(produto), "5");
    EXPECT_EQ(ui->Value(ui->Control(w, 6)), "Cinco");
    ui->Type(ui->ByPrompt(w, "Valor"), "9,90");
    ui->Press(ui->ByText(w, "&Grava"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_EQ(ui->Rows(list), (Rows{{"10/03/2016", "5", "Cinco", "9,90"}}));

    // The same pair again: asked to save as a change.
    ui->Type(ui->ByPrompt(w, "Valor"), "8,00");
    ui->Press(ui->ByText(w, "&Grava"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Atenção!!! Já existe lançamento com a data e produto informado!!! Deseja Grava como alteração???");
    ui->Answer("&Sim");
    EXPECT_EQ(ui->Rows(list), (Rows{{"10/03/2016", "5", "Cinco", "8,00"}}));

    // A change of a pair that does not exist: asked to save as an insert.
    ui->Type(ui->ByPrompt(w, "Data"), "11/03/2016");
    ui->Press(ui->ByText(w, "Al&tera"));
    ui->Press(ui->ByText(w, "&Grava"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().text,
              "Atenção!!! Não existe lançamento com a data e produto informado!!! Deseja Grava como inclusão???");
    ui->Answer("&Sim");
    EXPECT_EQ(ui->Rows(list).size(), 2u);

    // Text that is neither a code nor a user code opens the product browse.
    ui->Press(ui->ByText(w, "&Inclui"));
    ui->Type(produto, "nada");
    ui->Key(w, ui::key::Tab);
    EXPECT_TRUE(ui->HasWindow("Cadastro de Produtos"));
    ui->CloseWindow(ui->WindowByCaption("Cadastro de Produtos"));
}

// An insert saved with no product (its entry never visited, so never checked) opens the product
// browse and stores nothing, in either window.
TEST_F(UnitValueTest, SavingWithNoProductOpensTheProductBrowseAndStoresNothing) {
    struct Caso {
        const char *procedure, *caption, *data, *valor, *grava;
    };
    for (const Caso& c : {Caso{"ValorUnitario", kEntrada, "01 Data", "03 V. Unitário", "&OK"},
                          Caso{"CadastroValorUnitSaida", kSaida, "Data", "Valor", "&Grava"}}) {
        SCOPED_TRACE(c.procedure);
        const int t = ui->Start(c.procedure);
        const int w = ui->WindowByCaption(c.caption);
        ui->Press(ui->ByText(w, "&Inclui"));
        ui->Type(ui->ByPrompt(w, c.data), "10/03/2016");
        ui->Type(ui->ByPrompt(w, c.valor), "9,90");
        ui->Press(ui->ByText(w, c.grava));
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_TRUE(ui->HasWindow("Cadastro de Produtos"));
        if (ui->HasWindow("Cadastro de Produtos")) ui->CloseWindow(ui->WindowByCaption("Cadastro de Produtos"));
        EXPECT_TRUE(EntryValues().empty());
        EXPECT_TRUE(ExitValues().empty());
        ui->CloseWindow(w);
        WaitFinished(t);
    }
}

// A product typed with a decimal comma ("5,3" beside product 5) names no code: a save with it opens
// the product browse and stores nothing (it stored the value under product 5, the digits before the
// comma); accepted, it is no user code either, and the browse opens.
TEST_F(UnitValueTest, AProductTypedWithACommaNamesNoProductAndStoresNothing) {
    const int t = ui->Start("CadastroValorUnitSaida");
    const int w = ui->WindowByCaption(kSaida);
    ui->Press(ui->ByText(w, "&Inclui"));
    ui->Type(ui->ByPrompt(w, "Data"), "10/03/2016");
    ui->Type(ui->ByPrompt(w, "Valor"), "9,90");
    ui->Type(ui->ByPrompt(w, "Cód. Produto"), "5,3");
    ui->Press(ui->ByText(w, "&Grava"));  // straight from the product's entry
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_TRUE(ui->HasWindow("Cadastro de Produtos"));
    if (ui->HasWindow("Cadastro de Produtos")) ui->CloseWindow(ui->WindowByCaption("Cadastro de Produtos"));
    EXPECT_TRUE(ExitValues().empty());

    ui->Press(ui->ByText(w, "&Inclui"));
    ui->Type(ui->ByPrompt(w, "Cód. Produto"), "5,3");
    ui->Key(w, ui::key::Tab);
    EXPECT_TRUE(ui->HasWindow("Cadastro de Produtos"));
    if (ui->HasWindow("Cadastro de Produtos")) ui->CloseWindow(ui->WindowByCaption("Cadastro de Produtos"));
    ui->CloseWindow(w);
    WaitFinished(t);
}

// Typing on a list moves it by the product code: on the entry values' list to the first code at or
// after the digits typed so far (Backspace takes one back; a move on the list starts them anew), on
// the exit values' list to the first code that begins with the digit typed (none: it stays). The
// entries above the list show the row reached.
TEST_F(UnitValueTest, TypingOnTheListsMovesThemByTheProductCode) {
    const int codigos[] = {3, 12, 30, 120, 500};
    Seed<TabValorIndProdutoRec>(dictionary::TabValorIndProduto(), 5, [&](TabValorIndProdutoRec& r, int i) {
        r.CODPRODUTO = Decimal(codigos[i]);
        r.COMPETENCIA = date::make(2016, 3, 1);
        r.VALOR = Decimal(1);
    });
    Seed<TabelaValorProdutoSaidaRec>(dictionary::TabelaValorProdutoSaida(), 5, [&](TabelaValorProdutoSaidaRec& r, int i) {
        r.CODPRODUTO = Decimal(codigos[i]);
        r.DATA = date::make(2016, 3, 1);
        r.VALOR = Decimal(1);
    });
    struct Tecla {
        int codigo;
        const char* produto;  // the code of the row highlighted after it
    };
    struct Caso {
        const char *procedure, *caption;
        int lista;
        const char* prompt;
        std::vector<Tecla> teclas;
    };
    const Caso casos[] = {
        {"ValorUnitario", kEntrada, 12, "02 Produto",
         {{'1', "3"}, {'2', "12"}, {'3', "500"}, {ui::key::Backspace, "12"}, {ui::key::Up, "3"}, {'3', "3"},
          {'0', "30"}, {96 + 5, "500"}, {'9', "500"}}},
        {"CadastroValorUnitSaida", kSaida, 11, "Cód. Produto",
         {{'1', "12"}, {'2', "12"}, {'5', "500"}, {'3', "3"}, {'0', "3"}, {96 + 1, "12"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedure);
        const int t = ui->Start(c.procedure);
        const int w = ui->WindowByCaption(c.caption);
        const auto lista = ui->Control(w, c.lista);
        ui->FocusOn(lista);
        std::string teclas;
        for (const Tecla& k : c.teclas) {
            teclas += " " + std::to_string(k.codigo);
            SCOPED_TRACE("keys" + teclas);
            ui->Key(w, k.codigo);
            const int linha = ui->State(lista).selected;
            ASSERT_GE(linha, 1);
            EXPECT_EQ(ui->Rows(lista)[static_cast<std::size_t>(linha - 1)][1], k.produto);
            EXPECT_EQ(ui->Value(ui->ByPrompt(w, c.prompt)), k.produto);
        }
        ui->CloseWindow(w);
        WaitFinished(t);
    }
}

// A product typed over a products register that cannot be read is no product "not registered":
// the box names the file, no list opens to choose another, and the save stores nothing, in either
// window.
TEST_F(UnitValueTest, AProductTypedOverAnUnreadableRegisterChoosesNothingAndTheSaveStoresNothing) {
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(FileOf(dictionary::Produtos())), 0);
    const std::string produtos = FileShown(dictionary::Produtos());
    struct Caso {
        const char *procedure, *caption, *data, *produto, *valor, *grava;
    };
    for (const Caso& c : {Caso{"ValorUnitario", kEntrada, "01 Data", "02 Produto", "03 V. Unitário", "&OK"},
                          Caso{"CadastroValorUnitSaida", kSaida, "Data", "Cód. Produto", "Valor", "&Grava"}}) {
        SCOPED_TRACE(c.procedure);
        const int t = ui->Start(c.procedure);
        const int w = ui->WindowByCaption(c.caption);
        ui->Press(ui->ByText(w, "&Inclui"));
        ui->Type(ui->ByPrompt(w, c.data), "10/03/2016");
        ui->Type(ui->ByPrompt(w, c.produto), "5");
        ui->Key(w, ui::key::Tab);
        ASSERT_TRUE(ui->HasMessageBox());
        EXPECT_EQ(ui->PendingMessageBox().title, "Record Retrieval Error");
        EXPECT_NE(ui->PendingMessageBox().text.find(produtos), std::string::npos) << ui->PendingMessageBox().text;
        ui->Answer(1);
        EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
        EXPECT_FALSE(ui->HasWindow("Cadastro de Produtos"));
        ui->Type(ui->ByPrompt(w, c.valor), "9,90");
        ui->Press(ui->ByText(w, c.grava));
        // The product keeps the focus: each attempt to leave it, and the save, tell the file again.
        const std::vector<std::string> told = AnswerAll();
        ASSERT_FALSE(told.empty());
        for (const std::string& t : told) EXPECT_NE(t.find(produtos), std::string::npos) << t;
        EXPECT_FALSE(ui->HasWindow("Cadastro de Produtos"));
        EXPECT_TRUE(EntryValues().empty());
        EXPECT_TRUE(ExitValues().empty());
        ui->CloseWindow(w);
        while (ui->HasMessageBox()) ui->Answer(1);
        WaitFinished(t);
    }
}

// The products register that does not open (another table's file, a text file in its place) is
// told as either window opens, the file and the cause named, before the list is used.
TEST_F(UnitValueTest, AProductsRegisterThatDoesNotOpenIsToldAsTheWindowOpens) {
    using vorel::testing::Ilegivel;
    std::string produtos;  // as the boxes name a file: the path as written for the user
    std::thread([&] { produtos = text::to_utf8(files::to_display_path(data::FileManager(dictionary::Produtos()).file_name())); }).join();
    for (Ilegivel como : {Ilegivel::OutraTabela, Ilegivel::Texto}) {
        vorel::testing::Estraga(FileOf(dictionary::Produtos()), como);
        for (const auto& [procedure, caption] : {std::pair{"ValorUnitario", kEntrada},
                                                 std::pair{"CadastroValorUnitSaida", kSaida}}) {
            SCOPED_TRACE(std::string(procedure) + ", " + vorel::testing::Nome(como));
            const int t = ui->Start(procedure);
            ASSERT_TRUE(ui->HasMessageBox());
            EXPECT_EQ(ui->PendingMessageBox().title, "Erro ao Abrir");
            EXPECT_NE(ui->PendingMessageBox().text.find(produtos), std::string::npos) << ui->PendingMessageBox().text;
            ui->Answer(1);
            EXPECT_FALSE(ui->HasMessageBox()) << ui->PendingMessageBox().text;
            ui->CloseWindow(ui->WindowByCaption(caption));
            while (ui->HasMessageBox()) ui->Answer(1);
            WaitFinished(t);
        }
    }
}

// Whether the pair typed is stored cannot be told over a damaged page of the values: the delete of
// an entry value and the change of an exit value stop naming the file, with no "not registered"
// message, no question to save as an insert, and nothing written.
TEST_F(UnitValueTest, ThePairCheckOverADamagedPageStopsTheWriteNamingTheFile) {
    // Product 5's values on 1200 days from 01/01/2016; the pair of day `i` cannot be read.
    const int entrada = SeedWithADamagedMiddlePage<TabValorIndProdutoRec>(
        dictionary::TabValorIndProduto(), dictionary::keys::TVP_KEY_COMPPRODUTO, 1200,
        [](TabValorIndProdutoRec& r, int i) {
            r.CODPRODUTO = Decimal(5);
            r.COMPETENCIA = date::make(2016, 1, 1) + i;
            r.VALOR = Decimal(1);
        });
    const int saida = SeedWithADamagedMiddlePage<TabelaValorProdutoSaidaRec>(
        dictionary::TabelaValorProdutoSaida(), dictionary::keys::TVPS_KEY_DATAPRODUTO, 1200,
        [](TabelaValorProdutoSaidaRec& r, int i) {
            r.CODPRODUTO = Decimal(5);
            r.DATA = date::make(2016, 1, 1) + i;
            r.VALOR = Decimal(1);
        });
    ASSERT_GE(entrada, 0);
    ASSERT_GE(saida, 0);
    struct Caso {
        const char *procedure, *caption, *data, *produto, *valor, *acao, *grava;
        int ilegivel;
        const data::TableDesc& tabela;
    };
    for (const Caso& c :
         {Caso{"ValorUnitario", kEntrada, "01 Data", "02 Produto", "03 V. Unitário", "&Exclui", "&OK", entrada,
               dictionary::TabValorIndProduto()},
          Caso{"CadastroValorUnitSaida", kSaida, "Data", "Cód. Produto", "Valor", "Al&tera", "&Grava", saida,
               dictionary::TabelaValorProdutoSaida()}}) {
        SCOPED_TRACE(c.procedure);
        const int t = ui->Start(c.procedure);
        const int w = ui->WindowByCaption(c.caption);
        AnswerAll();  // a list that meets the damaged page says so itself
        ui->Press(ui->ByText(w, "&Inclui"));
        const date::Ymd dia = date::split(date::make(2016, 1, 1) + c.ilegivel);
        char digitado[16];
        std::snprintf(digitado, sizeof digitado, "%02d/%02d/%04d", dia.day, dia.month, dia.year);
        ui->Type(ui->ByPrompt(w, c.data), digitado);
        ui->Type(ui->ByPrompt(w, c.produto), "5");
        ui->Type(ui->ByPrompt(w, c.valor), "9,90");
        ui->Press(ui->ByText(w, c.acao));
        ui->Press(ui->ByText(w, c.grava));
        ASSERT_TRUE(ui->HasMessageBox());
        const std::string text = ui->PendingMessageBox().text;
        EXPECT_EQ(text.rfind("Não foi possível gravar o valor unitário: erro 47 (", 0), 0u) << text;
        EXPECT_NE(text.find(FileShown(c.tabela)), std::string::npos) << text;
        ui->Answer(1);
        EXPECT_EQ(AnswerAll(), std::vector<std::string>{});
        ui->CloseWindow(w);
        AnswerAll();
        WaitFinished(t);
    }
}

}  // namespace
}  // namespace vorel::registers::testing
