// The opening-balances import: the rate taken from the product, the year rule, and the import of
// entries numbered 0 with their supplier-product links and batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "import_fixture.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/importa_saldo_anterior.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

std::string Saldo(const std::map<int, std::string>& campos = {}) {
    return LinhaPadrao(kTipoSaldoAnterior,
                       {{1, "29"}, {2, "02"}, {3, "2016"}, {4, "000000000000005000"}, {7, "1102"},
                        {8, "000"}, {9, "10"}, {10, "L1"}, {11, "11222333000181"}, {12, "000000"}},
                       campos);
}

struct OpeningBalanceImport : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        LayoutPadrao(kTipoSaldoAnterior, 1, "Saldos");
        SeedProduct(10, 18);
        SeedSupplier(4, "11222333000181");
    }
    struct Run {
        ResultadoLeitura leitura;
        ResultadoImportacao importacao;
        std::vector<dictionary::EntradaVorelRec> preparados;
    };
    Run ReadAndImport(const std::vector<std::string>& linhas, int utiliza = 1) {
        const std::string arquivo = FileOfLines("saldos.txt", linhas);
        Run r;
        OnThread([&] {
            ImportacaoSaldoAnterior run;
            ASSERT_EQ(run.Abre(), "");
            r.leitura = run.Le({arquivo, 1, utiliza, 3, 2016, {}, 1});
            data::FileManager& stg = run.staging();
            (void)stg.set(dictionary::EntradaVorel().key_index(dictionary::keys::ENT_KEY_NUMERO));
            while (stg.next().ok()) r.preparados.push_back(stg.rec<dictionary::EntradaVorelRec>());
            if (r.leitura.PodeImportar()) r.importacao = run.Importa(3);
        });
        return r;
    }
};

}  // namespace

TEST_F(OpeningBalanceImport, ABalanceIsStagedAsReadAndStoredAsAnOpeningEntryWithItsLinkAndBatch) {
    const std::map<int, std::string> bases = {{5, "000000000000012345"}, {6, "000000000000010000"}};
    const auto r = ReadAndImport({Saldo(bases), Saldo({{5, bases.at(5)}, {6, bases.at(6)}, {10, "L2"}, {12, "012000"}})});
    EXPECT_TRUE(r.leitura.erros.empty());
    ASSERT_EQ(r.preparados.size(), 2u);
    EXPECT_EQ(r.preparados[0].Complemento, 0);  // listed as read
    ASSERT_TRUE(r.importacao.ok());
    const auto e = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 2u);
    for (const auto& x : e) {
        EXPECT_EQ(x.Numero, 0u);
        EXPECT_EQ(x.Complemento, 1);  // stored as 1
        EXPECT_EQ(x.Saldo_Inicial, 1);
        EXPECT_EQ(x.MesImpor, 3);
        EXPECT_EQ(x.DataEmissao, date::make(2016, 2, 29));
        EXPECT_EQ(static_cast<const Decimal&>(x.Quantidade), Decimal(5));
        EXPECT_EQ(static_cast<const Decimal&>(x.BaseICMS), Decimal::from_string("123.45"));
        EXPECT_EQ(static_cast<const Decimal&>(x.BaseICMSPropria), Decimal(100));
    }
    std::vector<Decimal> aliquotas = {e[0].Aliquota, e[1].Aliquota};
    std::sort(aliquotas.begin(), aliquotas.end());
    EXPECT_EQ(aliquotas, (std::vector<Decimal>{Decimal(12), Decimal(18)}));  // 0 read: the product's rate
    EXPECT_EQ(All<dictionary::ForCliQelRec>(dictionary::ForCliQel(), dictionary::keys::FCC_KEY_FORPROD).size(), 1u);
    const auto lotes = All<dictionary::LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_LOTEPROD);
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_EQ(lotes[0].TIPO, 0);
}

// A figure that is no number (a letter, a comma, a point: the decimals are implied) or past its
// field leaves its balance out, listed with its field and text; it is never a balance of 0 units
// with a base, nor, for a rate, the product's rate in silence. The good balance is imported.
TEST_F(OpeningBalanceImport, AFigureThatIsNoNumberLeavesItsBalanceOut) {
    const auto r = ReadAndImport({Saldo(), Saldo({{5, "ABCDEFGHIJKLM"}}), Saldo({{4, "2,5"}}), Saldo({{4, "2.500,000"}}),
                                  Saldo({{12, "18,000"}}), Saldo({{4, "100000000000005000"}}), Saldo({{7, "14O3"}})});
    EXPECT_EQ(Utf8(r.leitura.erros),
              (std::vector<std::string>{
                  "Linha 2, campo 5-Bases I.C.M.S dos Saldo Anteriores: \"ABCDEFGHIJKLM\" " + NaoENumero(2),
                  "Linha 3, campo 4-Quantidade dos Saldo Anteriores: \"2,5\" " + NaoENumero(3),
                  "Linha 4, campo 4-Quantidade dos Saldo Anteriores: \"2.500,000\" " + NaoENumero(3),
                  "Linha 5, campo 12-Aliquota dos Produtos Saldos Anteriores: \"18,000\" " + NaoENumero(3),
                  "Linha 6, campo 4-Quantidade dos Saldo Anteriores: \"100000000000005000\" está fora do limite do campo; "
                  "a linha não foi importada.",
                  "Linha 7, campo 7-C.F.O Saldo Anteriores: \"14O3\" " + NaoENumero(0)}));
    ASSERT_TRUE(r.importacao.ok());
    const auto e = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(static_cast<const Decimal&>(e[0].Quantidade), Decimal(5));
}

// A supplier typed without its leading zeros ("191") is stored as the document it is registered
// under, as the entries import stores it, so that the pair's other entries find it again; a
// document no partner has is stored as written, without a link.
TEST_F(OpeningBalanceImport, ABalanceCarriesTheDocumentItsSupplierIsRegisteredUnder) {
    SeedSupplier(5, "00000000000191");
    const auto r = ReadAndImport({Saldo({{11, "191"}}), Saldo({{10, "L2"}}),
                                  Saldo({{11, "4294967374"}, {10, "L3"}})});
    ASSERT_TRUE(r.importacao.ok());
    std::vector<std::string> documentos;
    for (const auto& e : All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO))
        documentos.push_back(std::string(e.Cnpj.clipped()));
    std::sort(documentos.begin(), documentos.end());
    EXPECT_EQ(documentos, (std::vector<std::string>{"00000000000191", "11222333000181", "4294967374"}));
    std::vector<std::uint32_t> fornecedores;
    for (const auto& v : All<dictionary::ForCliQelRec>(dictionary::ForCliQel(), dictionary::keys::FCC_KEY_FORPROD))
        fornecedores.push_back(v.CODFOR);
    EXPECT_EQ(fornecedores, (std::vector<std::uint32_t>{4, 5}));
}

TEST_F(OpeningBalanceImport, ABalanceOfAnotherYearIsListedAndWithholdsTheImportWhereverItStands) {
    const auto r = ReadAndImport({Saldo({{1, "28"}, {3, "2015"}}), Saldo({{11, "00000000000000"}})});
    EXPECT_EQ(r.leitura.preparados, 2);
    EXPECT_FALSE(r.leitura.PodeImportar());
    ASSERT_EQ(r.leitura.erros.size(), 2u) << text::to_utf8(r.leitura.erros.back());
    EXPECT_EQ(text::to_utf8(r.leitura.erros[0]), "O ano do saldo anterior é diferente do ano selecionado produto: 10");
    EXPECT_EQ(text::to_utf8(r.leitura.erros[1]), "Nota Fiscal de número 0 Fornecedor deve ser informado.");

    const auto seguinte = ReadAndImport({Saldo({{1, "28"}, {3, "2017"}})});  // a later year is another year too
    EXPECT_FALSE(seguinte.leitura.PodeImportar());
    ASSERT_FALSE(seguinte.leitura.erros.empty());
    EXPECT_EQ(text::to_utf8(seguinte.leitura.erros[0]), "O ano do saldo anterior é diferente do ano selecionado produto: 10");
}

// A balance without a date, 00/00/0000 or blank, is listed and left out, and the other balances are
// imported; it was listed as a balance of another year and withheld the whole import.
TEST_F(OpeningBalanceImport, ABalanceWithoutADateIsListedAndLeftOut) {
    const auto r = ReadAndImport(
        {Saldo({{1, "00"}, {2, "00"}, {3, "0000"}}), Saldo(), Saldo({{1, ""}, {2, ""}, {3, ""}, {10, "L2"}})});
    EXPECT_EQ(Utf8(r.leitura.erros), (std::vector<std::string>{"Linha 1: não tem data; a linha não foi importada.",
                                                               "Linha 3: não tem data; a linha não foi importada."}));
    ASSERT_TRUE(r.importacao.ok());
    const auto e = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].DataEmissao, date::make(2016, 2, 29));
}

// A blank product names no product under either option (the parameter): beside products registered
// by code (whose nickname is blank), a balance of 2,500 units with a blank product is listed as a
// product not registered and stored, with its batch, under the field's value 0, never booked to
// one of them.
struct OpeningBalanceBlankProduct : OpeningBalanceImport, ::testing::WithParamInterface<int> {};

TEST_P(OpeningBalanceBlankProduct, NamesNoRegisteredProduct) {
    SeedProduct(20, 12);
    const auto r = ReadAndImport({Saldo({{4, "000000000002500000"}, {9, ""}, {10, "LOTE-B"}})}, GetParam());
    EXPECT_EQ(Utf8(r.leitura.erros), std::vector<std::string>{"Nota Fiscal de número 0 Produto não cadastrado."});
    ASSERT_EQ(r.preparados.size(), 1u);
    ASSERT_TRUE(r.importacao.ok());
    const auto e = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Quantidade.value().to_fixed(0), "2500");
    EXPECT_EQ(e[0].CodMercadoria.value().to_fixed(0), "0");
    EXPECT_EQ(e[0].Aliquota.value().to_fixed(0), "0");  // no product's rate taken
    const auto lotes = All<dictionary::LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_LOTEPROD);
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].CODPRODUTO.value().to_fixed(0), "0");
}

INSTANTIATE_TEST_SUITE_P(EitherOption, OpeningBalanceBlankProduct, ::testing::Values(1, 2));

// A products file whose records cannot be read: the read stops naming it, no balance is staged
// under the field's value as a product not registered, nothing is stored.
TEST_F(OpeningBalanceImport, AProductsFileThatCannotBeReadStopsTheReadNamingIt) {
    const std::string arquivo = DanificaProdutos();
    const auto r = ReadAndImport({Saldo()});
    EXPECT_FALSE(r.leitura.falha.ok());
    EXPECT_NE(r.leitura.causa.find(files::to_display_path(arquivo)), std::string::npos) << r.leitura.causa;
    EXPECT_TRUE(r.leitura.erros.empty()) << Utf8(r.leitura.erros).front();
    EXPECT_TRUE(r.preparados.empty());
    EXPECT_FALSE(r.leitura.PodeImportar());
    EXPECT_TRUE(All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
    EXPECT_TRUE(All<dictionary::LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_LOTEPROD).empty());
}

}  // namespace vorel::integration::testing
