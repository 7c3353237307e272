// Product 0, stored before code 0 was refused, names no product by its nickname either: a text
// import's line whose product is that nickname is a line of a product not registered.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "import_fixture.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/integration/importa_cadastros.h"
#include "vorel/integration/importa_entradas.h"
#include "vorel/integration/importa_saidas.h"
#include "vorel/integration/importa_saldo_anterior.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

struct ProductZero : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        LayoutPadrao(kTipoEntradas, 1, "Entradas");
        LayoutPadrao(kTipoSaidas, 2, "Saídas");
        LayoutPadrao(kTipoSaldoAnterior, 3, "Saldos");
        LayoutPadrao(kTipoProdutos, 4, "Cadastro");
        Seed<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& p) {
            p.Codigo = Decimal(0);
            p.Apelido = "ZERO";
            p.Produtos = "PRODUTO ANTIGO";
            p.Alicota = Decimal(7);
        });
        SeedSupplier(4, "11222333000181", "SP");
        SeedCfo(1403);
        SeedCfo(5102);
        SeedCfo(1102);
    }
    // The line read and imported by `run` (layout `layout`, "Cliente Utiliza" `utiliza`): the read's
    // list in UTF-8 and the products the import stored.
    struct Resultado {
        std::vector<std::string> erros;
        std::vector<std::string> produtos;
    };
    template <class Importacao, class Rec>
    Resultado Importa(const data::TableDesc& alvo, data::KeyName chave, int layout, const std::string& linha,
                      int utiliza) {
        const std::string arquivo = FileOfLines("linhas.txt", {linha});
        Resultado r;
        OnThread([&] {
            Importacao run;
            ASSERT_EQ(run.Abre(), "");
            const ResultadoLeitura l = run.Le({arquivo, layout, utiliza, 3, 2016, {}, 1});
            r.erros = Utf8(l.erros);
            ASSERT_TRUE(l.PodeImportar());
            ASSERT_TRUE(run.Importa(3).ok());
        });
        for (const Rec& e : All<Rec>(alvo, chave)) r.produtos.push_back(e.CodMercadoria.value().to_fixed(0));
        return r;
    }
};

bool Lista(const std::vector<std::string>& erros, const std::string& texto) {
    return std::find(erros.begin(), erros.end(), texto) != erros.end();
}

}  // namespace

// An entries, an exits and an opening-balance line of "ZERO", under "Código" and "Apelido": each is
// listed "Produto não cadastrado." and stored as any line of a product not registered (under code
// 0, the entries and exits also listed as lacking their product code), where it was taken as product
// 0's line, listed only as lacking its code. Product 0's record stays as it was.
TEST_F(ProductZero, ALineOfProductZerosNicknameIsALineOfAProductNotRegistered) {
    using dictionary::EntradaVorelRec;
    using dictionary::SaidaVorelRec;
    namespace keys = dictionary::keys;
    const std::string produtoZero = ProdutoGravado(0);
    ASSERT_FALSE(produtoZero.empty());
    const std::string entrada =
        LinhaPadrao(kTipoEntradas, {{1, "11222333000181"}, {3, "000010"}, {4, "10"}, {5, "03"}, {6, "2016"},
                                    {7, "0000000001000"}, {8, "ZERO"}, {9, "1403"}, {11, "0000000010000"},
                                    {12, "018000"}, {13, "0000000000000"}, {16, "1"}});
    const std::string saida =
        LinhaPadrao(kTipoSaidas, {{1, "00000000000000"}, {3, "000010"}, {4, "05"}, {5, "03"}, {6, "2016"},
                                  {7, "0000000001000"}, {8, "ZERO"}, {9, "5102"}, {11, "0000000010000"},
                                  {12, "017000"}, {13, "0000000001700"}, {14, "SP"}, {17, "1"}});
    const std::string saldo =
        LinhaPadrao(kTipoSaldoAnterior, {{1, "29"}, {2, "02"}, {3, "2016"}, {4, "000000000000005000"}, {7, "1102"},
                                         {8, "000"}, {9, "ZERO"}, {10, "L1"}, {11, "11222333000181"}, {12, "000000"}});
    for (const int utiliza : {1, 2}) {
        SCOPED_TRACE("Cliente Utiliza " + std::to_string(utiliza));
        const Resultado e = Importa<ImportacaoEntradas, EntradaVorelRec>(dictionary::EntradaVorel(),
                                                                          keys::ENT_KEY_NUMERO, 1, entrada, utiliza);
        EXPECT_TRUE(Lista(e.erros, "Nota Fiscal de número 10 Produto não cadastrado."));
        EXPECT_TRUE(Lista(e.erros, "Nota Fiscal de número 10 deve ser informado código do produto."));
        const Resultado s = Importa<ImportacaoSaidas, SaidaVorelRec>(dictionary::SaidaVorel(), keys::SAI_KEY_NUMERO, 2,
                                                                      saida, utiliza);
        EXPECT_TRUE(Lista(s.erros, "Nota Fiscal de número 10 Produto não cadastrado."));
        const Resultado b = Importa<ImportacaoSaldoAnterior, EntradaVorelRec>(dictionary::EntradaVorel(),
                                                                               keys::ENT_KEY_NUMERO, 3, saldo, utiliza);
        EXPECT_TRUE(Lista(b.erros, "Nota Fiscal de número 0 Produto não cadastrado.")) << ::testing::PrintToString(b.erros);
        for (const auto& p : b.produtos) EXPECT_EQ(p, "0");
        for (const auto& p : s.produtos) EXPECT_EQ(p, "0");
        EXPECT_EQ(ProdutoGravado(0), produtoZero);
    }
}

// The products' import by nickname: a line "ZERO" is a new product (the register's next code), where
// it was written over product 0, which took the line's code and description.
TEST_F(ProductZero, TheProductsImportByNicknameAddsANewProductForProductZerosNickname) {
    const std::string produtoZero = ProdutoGravado(0);
    const std::string arquivo =
        FileOfLines("produtos.txt", {LinhaPadrao(kTipoProdutos, {{1, "ZERO"}, {4, "PRODUTO NOVO"}, {5, "018000"}})});
    OnThread([&] {
        ImportacaoProdutos run;
        ASSERT_EQ(run.Abre(), "");
        ASSERT_TRUE(run.Le({arquivo, 4, 1, 3, 2016, {}, 1}).PodeImportar());
        ASSERT_TRUE(run.Importa(3).ok());
    });
    EXPECT_EQ(ProdutoGravado(0), produtoZero);
    EXPECT_NE(ProdutoGravado(1).find("PRO:Apelido=ZERO;PRO:Produtos=PRODUTO NOVO;"), std::string::npos)
        << ProdutoGravado(1);
}

}  // namespace vorel::integration::testing
