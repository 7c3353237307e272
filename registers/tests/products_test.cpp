// The product register driven headless: the count and the three tabs' orders of the browse, a saved
// change storing PRO:TipoReceita 1, the form's dependent lists (suppliers with their names, batches
// with their type, rates) and their forms, each new row taking the product of the form, and a
// delete that takes the rates with it and leaves links and batches.
#include "company_fixture.h"

#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::registers::testing {
namespace {

using dictionary::ForCliQelRec;
using dictionary::ForCliRec;
using dictionary::LoteVorelRec;
using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

constexpr const char* kBrowse = "Cadastro de Produtos";
constexpr int kList = 11, kQtde = 13;
// Controls of UProdutos.
constexpr int kSheet = 2, kListForn = 26, kListLote = 32, kLoteInsert = 33, kListAliq = 37, kAliqInsert = 38, kOk = 41;

struct ProductTest : CompanyFixture {
    void SeedProducts() {
        Seed<ProdutosRec>(dictionary::Produtos(), 3, [](ProdutosRec& r, int i) {
            static const char* names[] = {"Oleo", "Cerveja", "Arroz"};
            static const char* nick[] = {"B20", "A10", "C30"};
            r.Codigo = Decimal(10 * (i + 1));  // 10, 20, 30
            r.Produtos = names[i];
            r.Apelido = nick[i];
            r.Alicota = Decimal::from_string("18");
            r.TipoReceita = 2;
        });
    }
    int Browse() {
        ui->Start("Produtos");
        return ui->WindowByCaption(kBrowse);
    }
    std::string Highlighted(int w, int feq, std::size_t column) {
        auto list = ui->Control(w, feq);
        return ui->Rows(list)[static_cast<std::size_t>(ui->State(list).selected - 1)][column];
    }
};

TEST_F(ProductTest, BrowseCountsAndLocatesOnEachTab) {
    SeedProducts();
    int b = Browse();
    EXPECT_EQ(ui->Text(ui->Control(b, kQtde)), "3");
    auto list = ui->Control(b, kList);
    EXPECT_EQ(ui->Rows(list), (Rows{{"30", "C30", "Arroz", "18,0000"}, {"20", "A10", "Cerveja", "18,0000"},
                                    {"10", "B20", "Oleo", "18,0000"}}));
    ui->Type(ui->ByPrompt(b, "Pesquisa por Descrição"), "D");
    EXPECT_EQ(Highlighted(b, kList, 2), "Oleo");
    ui->PickTab(ui->Control(b, 1), "Pesquisa por Có&digo do Produto");
    EXPECT_EQ(ui->Rows(list)[0][0], "10");
    ui->Type(ui->ByPrompt(b, "Pesquisa por Código"), "12");
    EXPECT_EQ(Highlighted(b, kList, 0), "20");
    ui->PickTab(ui->Control(b, 1), "Pesquisa por &Apelido");
    ui->Type(ui->ByPrompt(b, "Pesquisa por Apelido"), "B");
    EXPECT_EQ(Highlighted(b, kList, 1), "B20");

    // A new product: next code, and the count follows.
    ui->Press(ui->ByText(b, "&Inclui Novo Produto"));
    int f = ui->WindowByCaption("Inclui Novo Produto");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "01 Código")), "31");
    ui->Type(ui->ByPrompt(f, "03 Produto"), "Farinha");
    ui->Type(ui->ByPrompt(f, "08 Alíquota"), "12,5");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_FALSE(ui->HasWindow("Inclui Novo Produto"));
    EXPECT_EQ(ui->Text(ui->Control(b, kQtde)), "4");
}

TEST_F(ProductTest, FormListsAndTheirFormsWorkOnTheFormsProduct) {
    SeedProducts();
    Seed<ForCliRec>(dictionary::ForCli(), 2, [](ForCliRec& r, int i) {
        r.Codigo = static_cast<std::uint32_t>(i + 1);
        r.Nome = i == 0 ? "Fornecedor Ativo" : "Fornecedor Inativo";
        r.Inativo = static_cast<std::uint8_t>(i);
        r.TipoInscricao = 1;
    });
    Seed<ForCliQelRec>(dictionary::ForCliQel(), 3, [](ForCliQelRec& r, int i) {
        r.CODFOR = static_cast<std::uint32_t>(i == 2 ? 1 : i + 1);
        r.CODPROD = Decimal(i == 2 ? 30 : 20);  // product 20: suppliers 1 and 2; product 30: supplier 1
    });
    Seed<LoteVorelRec>(dictionary::LoteVorel(), 2, [](LoteVorelRec& r, int i) {
        r.LOTE = "L-7";
        r.TIPO = static_cast<std::uint8_t>(i);
        r.CODPRODUTO = Decimal(20);
    });
    int b = Browse();
    ui->PickTab(ui->Control(b, 1), "Pesquisa por Có&digo do Produto");
    ui->PickRow(ui->Control(b, kList), 2);  // product 20
    ui->Press(ui->ByText(b, "&Altera Produto"));
    int f = ui->WindowByCaption("Altera Cadastro do Produto");
    EXPECT_EQ(ui->Text(ui->ByText(f, "&Grava")), "&Grava");
    EXPECT_EQ(ui->Rows(ui->Control(f, kListForn)), (Rows{{"1", "Fornecedor Ativo"}, {"2", ""}}));
    EXPECT_EQ(ui->Rows(ui->Control(f, kListLote)), (Rows{{"L-7", "Anterior"}, {"L-7", "Atual"}}));

    // A rate typed in the list's form belongs to product 20.
    ui->PickTab(ui->Control(f, kSheet), "Alíquotas");
    ui->Press(ui->Control(f, kAliqInsert));
    int a = ui->WindowByCaption("Incluindo");
    EXPECT_EQ(ui->Value(ui->Control(a, 2)), "Cerveja");
    EXPECT_EQ(ui->Value(ui->Control(a, 3)), "20");  // the product
    EXPECT_EQ(ui->Value(ui->Control(a, 5)), "1");   // the file's next code
    ui->Type(ui->Control(a, 7), "17");
    ui->Type(ui->Control(a, 9), "01/03/2016");
    ui->Press(ui->ByText(a, "&Gravar"));
    EXPECT_FALSE(ui->HasWindow("Incluindo"));
    EXPECT_EQ(ui->Rows(ui->Control(f, kListAliq)), (Rows{{"1", "17,000", "01/03/2016", "", ""}}));

    // A batch: the product is the form's, greyed.
    ui->PickTab(ui->Control(f, kSheet), "Lote");
    ui->Press(ui->Control(f, kLoteInsert));
    int l = ui->WindowByCaption("Incluindo");
    EXPECT_EQ(ui->Value(ui->ByPrompt(l, "Código Produto")), "20");
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(l, "Código Produto")));
    ui->Type(ui->ByPrompt(l, "Lote"), "L-8");
    ui->PickItem(ui->ByPrompt(l, "Tipo"), "1 - Atual");
    ui->Press(ui->ByText(l, "    &OK"));
    EXPECT_EQ(ui->Rows(ui->Control(f, kListLote)).size(), 3u);

    // Saved without touching the data: TipoReceita becomes 1.
    ui->Press(ui->ByText(f, "&Grava"));
    EXPECT_FALSE(ui->HasWindow("Altera Cadastro do Produto"));
    auto tipo = Read<ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO,
                                  [](const ProdutosRec& r) { return std::to_string(r.TipoReceita); });
    EXPECT_EQ(tipo, (std::vector<std::string>{"2", "1", "2"}));

    // Deleting product 20 takes its rate rows; its links and batches stay.
    ui->Press(ui->ByText(b, "&Exclui Produto"));
    f = ui->WindowByCaption("Exclui Cadastro do Produto");
    EXPECT_FALSE(ui->Enabled(ui->ByPrompt(f, "03 Produto")));
    EXPECT_TRUE(ui->Enabled(ui->ByPrompt(f, "02 Apelido")));
    EXPECT_EQ(ui->Text(ui->Control(f, kOk)), "&Exclui");
    ui->Press(ui->Control(f, kOk));
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow("Exclui Cadastro do Produto"));
    EXPECT_TRUE(Read<ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo,
                                      [](const ProdutosAliqRec& r) { return r.CODIGO.to_string(); })
                    .empty());
    EXPECT_EQ(Read<LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_PRODLOTE,
                                 [](const LoteVorelRec& r) { return std::string(r.LOTE.clipped()); })
                  .size(),
              3u);
    EXPECT_EQ(ui->Text(ui->Control(b, kQtde)), "2");
}

// Code 0 names no product (the movements of no product are kept under it): the form refuses it on
// an insert and as a new code on a change, keeping the window and what was typed, as the company
// form does; a product 0 stored before is still reached by its row, saved as it is and deleted
// (the form saved a new product 0, whose description then printed beside every item of no product).
TEST_F(ProductTest, TheFormRefusesCodeZeroAndStillReachesAProductZeroStoredBefore) {
    SeedProducts();
    const auto codigos = [this] {
        return Read<ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO,
                                 [](const ProdutosRec& r) { return r.Codigo.to_string() + " " + std::string(r.Produtos.clipped()); });
    };
    int b = Browse();
    ui->Press(ui->ByText(b, "&Inclui Novo Produto"));
    int f = ui->WindowByCaption("Inclui Novo Produto");
    ui->Type(ui->ByPrompt(f, "01 Código"), "0");
    ui->Type(ui->ByPrompt(f, "03 Produto"), "Farinha");
    ui->Press(ui->ByText(f, "&OK"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_NE(ui->PendingMessageBox().text.find("não aceita o código 0"), std::string::npos) << ui->PendingMessageBox().text;
    ui->Answer(1);
    ASSERT_TRUE(ui->HasWindow("Inclui Novo Produto"));
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "03 Produto")), "Farinha");
    for (const std::string& c : codigos()) EXPECT_NE(c.substr(0, 2), "0 ") << c;
    ui->Type(ui->ByPrompt(f, "01 Código"), "40");
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_FALSE(ui->HasWindow("Inclui Novo Produto"));

    // Product 10 given code 0: refused; its own code saves.
    ui->PickTab(ui->Control(b, 1), "Pesquisa por Có&digo do Produto");
    ui->PickRow(ui->Control(b, kList), 1);  // product 10
    ui->Press(ui->ByText(b, "&Altera Produto"));
    f = ui->WindowByCaption("Altera Cadastro do Produto");
    ui->Type(ui->ByPrompt(f, "01 Código"), "0");
    ui->Press(ui->ByText(f, "&Grava"));
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_NE(ui->PendingMessageBox().text.find("não aceita o código 0"), std::string::npos);
    ui->Answer(1);
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->WaitIdle();
    EXPECT_EQ(codigos(), (std::vector<std::string>{"10 Oleo", "20 Cerveja", "30 Arroz", "40 Farinha"}));
    ui->Press(ui->ByText(b, "&Fecha"));
    ui->WaitIdle();

    // A product 0 stored before: its row opens, saves as it is, and deletes.
    Seed<ProdutosRec>(dictionary::Produtos(), 1, [](ProdutosRec& r, int) {
        r.Codigo = Decimal(0);
        r.Produtos = "Antigo";
    });
    b = Browse();
    ui->PickTab(ui->Control(b, 1), "Pesquisa por Có&digo do Produto");
    ui->PickRow(ui->Control(b, kList), 1);  // product 0
    ui->Press(ui->ByText(b, "&Altera Produto"));
    f = ui->WindowByCaption("Altera Cadastro do Produto");
    EXPECT_EQ(ui->Value(ui->ByPrompt(f, "03 Produto")), "Antigo");
    ui->Type(ui->ByPrompt(f, "03 Produto"), "Antigo revisto");
    ui->Press(ui->ByText(f, "&Grava"));
    EXPECT_FALSE(ui->HasMessageBox());
    EXPECT_FALSE(ui->HasWindow("Altera Cadastro do Produto"));
    EXPECT_EQ(codigos().front(), "0 Antigo revisto");
    ui->PickRow(ui->Control(b, kList), 1);
    ui->Press(ui->ByText(b, "&Exclui Produto"));
    f = ui->WindowByCaption("Exclui Cadastro do Produto");
    ui->Press(ui->Control(f, kOk));
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow("Exclui Cadastro do Produto"));
    EXPECT_EQ(codigos(), (std::vector<std::string>{"10 Oleo", "20 Cerveja", "30 Arroz", "40 Farinha"}));
}

// Company 2 keeps its own products (its folder), company 1 the office's: a product deleted from
// company 2's browse after company 1 became the working one shows and takes company 2's rates,
// and company 1's product and rates of the same code stay.
TEST_F(ProductTest, AFormOpenedAfterTheCompanyChangedShowsAndDeletesTheRatesOfItsProductsCompany) {
    const auto empresa2 = dictionary::CaminhosArquivosEmpresa(root, 2, 2, 2);
    ASSERT_FALSE(dictionary::CriaPastas(empresa2));
    const std::string produtos1 = dictionary::Produtos().file_name(), aliq1 = dictionary::ProdutosAliq().file_name();
    auto produto20 = [](ProdutosRec& r, int) {
        r.Codigo = Decimal(20);
        r.Produtos = "Cerveja";
    };
    auto taxas = [](const char* aliquota) {  // product 20's, from January 2016 on, one a month
        return [aliquota](ProdutosAliqRec& r, int i) {
            r.CODIGO = Decimal(i + 1);
            r.CODIGO_PRODUTO = Decimal(20);
            r.ALIQUOTA = Decimal::from_string(aliquota);
            r.DATA_INICIAL = date::make(2016, 1 + i, 1);
        };
    };
    Seed<ProdutosRec>(dictionary::Produtos(), 1, produto20, produtos1);
    Seed<ProdutosAliqRec>(dictionary::ProdutosAliq(), 1, taxas("18"), aliq1);
    Seed<ProdutosRec>(dictionary::Produtos(), 1, produto20, empresa2.CaminhoProdutos);
    Seed<ProdutosAliqRec>(dictionary::ProdutosAliq(), 2, taxas("25"), empresa2.CaminhoProdutosAliq);
    auto rates = [](const std::string& file) {
        std::vector<std::string> out;
        std::thread([&] {
            data::FileManager fm(dictionary::ProdutosAliq());
            ASSERT_EQ(fm.open_path(file), data::kNoError);
            (void)fm.set(dictionary::keys::PALIQ_Key_Codigo);
            while (fm.next().ok()) out.push_back(fm.rec<ProdutosAliqRec>().ALIQUOTA.to_string());
            (void)fm.close();
        }).join();
        return out;
    };
    auto products = [](const std::string& file) {
        std::int64_t n = -1;
        std::thread([&] {
            data::FileManager fm(dictionary::Produtos());
            ASSERT_EQ(fm.open_path(file), data::kNoError);
            n = fm.records();
            (void)fm.close();
        }).join();
        return n;
    };

    dictionary::AplicaCaminhos(empresa2);
    shell::GLO_EMPRESA_CODIGO.Set(2);
    int b = Browse();
    // The working company becomes company 1, whose products are the office's.
    dictionary::AplicaCaminhos(dictionary::CaminhosArquivosEmpresa(root, 1, 0, 0));
    shell::GLO_EMPRESA_CODIGO.Set(1);
    ui->PickRow(ui->Control(b, kList), 1);
    ui->Press(ui->ByText(b, "&Exclui Produto"));
    int f = ui->WindowByCaption("Exclui Cadastro do Produto");
    ui->PickTab(ui->Control(f, kSheet), "Alíquotas");
    EXPECT_EQ(ui->Rows(ui->Control(f, kListAliq)),
              (Rows{{"1", "25,000", "01/01/2016", "", ""}, {"2", "25,000", "01/02/2016", "", ""}}));
    ui->Press(ui->Control(f, kOk));
    ui->Answer("&Sim");
    EXPECT_FALSE(ui->HasWindow("Exclui Cadastro do Produto"));
    ui->Press(ui->ByText(b, "&Fecha"));
    ui->WaitUntil([&] { return ui->Windows().empty(); }, "the browse to close");

    EXPECT_EQ(products(empresa2.CaminhoProdutos), 0);
    EXPECT_TRUE(rates(empresa2.CaminhoProdutosAliq).empty());
    EXPECT_EQ(products(produtos1), 1);
    EXPECT_EQ(rates(aliq1), (std::vector<std::string>{"18.000"}));
}

TEST_F(ProductTest, SupplierLinkLooksTheSupplierUpAndViewOffersNoUpdates) {
    SeedProducts();
    Seed<ForCliRec>(dictionary::ForCli(), 1, [](ForCliRec& r, int) {
        r.Codigo = 5;
        r.Nome = "Distribuidora";
        r.TipoInscricao = 1;
    });
    int b = Browse();
    ui->PickRow(ui->Control(b, kList), 1);  // Arroz, 30
    ui->Press(ui->ByText(b, "&Altera Produto"));
    int f = ui->WindowByCaption("Altera Cadastro do Produto");
    ui->PickTab(ui->Control(f, kSheet), "Fornecedores");
    ui->Press(ui->ByText(f, "  &Inclui"));
    int q = ui->WindowByCaption("Incluindo  (New)");
    EXPECT_EQ(ui->Value(ui->ByPrompt(q, "Cód. do Produto")), "30");
    EXPECT_EQ(ui->Text(ui->Control(q, 7)), "Arroz");
    // A code no active supplier has opens the supplier browse.
    ui->Type(ui->ByPrompt(q, "Cód. do Fornecedor"), "9");
    ui->Key(q, ui::key::Tab);
    int s = ui->WindowByCaption("Janela de Fornecedores e Clientes Cadastrados");
    ui->Press(ui->ByText(s, "&Seleciona Cadastro"));
    EXPECT_EQ(ui->Value(ui->ByPrompt(q, "Cód. do Fornecedor")), "5");
    EXPECT_EQ(ui->Text(ui->Control(q, 4)), "Distribuidora");
    ui->Press(ui->ByText(q, "   &OK"));
    EXPECT_EQ(ui->Rows(ui->Control(f, kListForn)), (Rows{{"5", "Distribuidora"}}));
    ui->Press(ui->ByText(f, "&Cancela"));
    ui->CloseWindow(b);
    ui->WaitIdle();

    // Viewed, the form's lists take no insert, change or delete.
    int t = rt->Start("UProdutos", ui::Request::View);
    f = ui->WindowByCaption("View Record");
    ui->PickTab(ui->Control(f, kSheet), "Fornecedores");
    ui->Press(ui->ByText(f, "  &Inclui"));
    EXPECT_FALSE(ui->HasWindow("Incluindo  (New)"));
    ui->Press(ui->ByText(f, "&OK"));
    EXPECT_EQ(WaitFinished(t), ui::Response::Cancelled);
}

}  // namespace
}  // namespace vorel::registers::testing
