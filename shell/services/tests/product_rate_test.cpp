// The rate of a product on a date, across its rate history, with the product's own rate behind,
// read at the files of the period's company.
#include <gtest/gtest.h>

#include <thread>

#include "data_root.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/product_rate.h"
#include "vorel/shell/produto_aliquota.h"

namespace vorel::shell {
namespace {

using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

Decimal D(const char* s) { return Decimal::from_string(s); }
date::Day Dia(int a, int m, int d) { return date::make(a, m, d); }

const EmpresaPeriodo kPeriodo{.empresa = 1, .ano = 2016, .mes = 3};  // the working company's

class ProductRate : public ::testing::Test, public vorel::testing::DataRoot {
protected:
    void SetUp() override {
        CreateDataRoot("vorel-product-rate");
        SetWorkingCompany();  // company 1 keeps the office's products and rates
        data::dictionary::init(dictionary::table_descs());
        Produto(10, "", "17");
        Produto(20, "3030", "12");
        // Product 10: 18% in 2015, then 25% (first day 1 Jan 2016, open), and a later 0% row.
        Linha(10, 1, "18", Dia(2015, 1, 1), Dia(2015, 12, 31), Dia(2014, 12, 20));
        Linha(10, 2, "25", Dia(2016, 1, 1), 0, Dia(2015, 12, 15));
        Linha(10, 3, "0", Dia(2017, 1, 1), Dia(2017, 6, 30), Dia(2016, 12, 1));
        // Product 11 has only history; the row after it is another product's.
        Linha(11, 4, "7", Dia(2016, 1, 1), Dia(2016, 1, 31), Dia(2016, 1, 2));
    }
    void TearDown() override {
        data::dictionary::teardown();
        RemoveDataRoot();
    }
    // A product of the file `arquivo` ("" the working company's).
    void Produto(int codigo, const char* apelido, const char* aliquota, const std::string& arquivo = {}) {
        data::FileManager f(dictionary::Produtos());
        ASSERT_EQ(arquivo.empty() ? f.open() : f.open_path(arquivo), data::kNoError);
        f.clear_record();
        auto& r = f.rec<ProdutosRec>();
        r.Codigo = codigo;
        r.Apelido = apelido;
        r.Alicota = D(aliquota);
        ASSERT_EQ(f.add(), data::kNoError);
    }
    void Linha(int produto, int codigo, const char* aliquota, date::Day inicial, date::Day final, date::Day alteracao) {
        data::FileManager f(dictionary::ProdutosAliq());
        ASSERT_EQ(f.open(), data::kNoError);
        f.clear_record();
        auto& r = f.rec<ProdutosAliqRec>();
        r.CODIGO_PRODUTO = produto;
        r.CODIGO = codigo;
        r.ALIQUOTA = D(aliquota);
        r.DATA_INICIAL = inicial;
        r.DATA_FINAL = final;
        r.DATA_ALTERACAO = alteracao;
        ASSERT_EQ(f.add(), data::kNoError);
    }
};

TEST_F(ProductRate, RateOnADateAcrossTheHistory) {
    struct Caso {
        int produto;
        date::Day dia;
        const char* aliquota;
        date::Day devolvida;  // the date handed back with the flag 1
    } casos[] = {
        {10, Dia(2014, 6, 1), "17", Dia(2014, 6, 1)},       // before the first row: the product's own
        {10, Dia(2015, 1, 1), "18", Dia(2014, 12, 20)},     // first day of a closed row
        {10, Dia(2015, 12, 31), "18", Dia(2014, 12, 20)},   // its last day
        {10, Dia(2016, 7, 9), "25", Dia(2015, 12, 15)},     // inside the open row
        {10, Dia(2020, 1, 1), "25", Dia(2015, 12, 15)},     // the open row has no end
        {10, Dia(2017, 3, 1), "25", Dia(2015, 12, 15)},     // the open row comes first in key order
        {11, Dia(2016, 1, 15), "7", Dia(2016, 1, 2)},
        {11, Dia(2016, 2, 1), "0", Dia(2016, 2, 1)},        // no row, no product: 0
        {20, Dia(2016, 2, 1), "12", Dia(2016, 2, 1)},       // no history: the product's own
        {3030, Dia(2016, 2, 1), "12", Dia(2016, 2, 1)},     // found by its nickname
        {99, Dia(2016, 2, 1), "0", Dia(2016, 2, 1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.produto) + " " + std::to_string(c.dia));
        date::Day dia = c.dia;
        EXPECT_EQ(AliquotaProdutoData(kPeriodo, c.produto, dia, 0, 0).aliquota, D(c.aliquota));
        EXPECT_EQ(dia, c.dia);  // flag 0: the date stays
        EXPECT_EQ(AliquotaProdutoData(kPeriodo, c.produto, dia, 1, 0).aliquota, D(c.aliquota));
        EXPECT_EQ(dia, c.devolvida);
    }
}

TEST_F(ProductRate, ARowOfRateZeroFallsBackButHandsBackItsDate) {
    // Product 30 has a 0% row that covers the day, and its own rate 4.
    Produto(30, "", "4");
    Linha(30, 5, "0", Dia(2016, 1, 1), 0, Dia(2015, 11, 11));
    date::Day dia = Dia(2016, 5, 5);
    EXPECT_EQ(AliquotaProdutoData(kPeriodo, 30, dia, 1, 0).aliquota, D("4"));
    EXPECT_EQ(dia, Dia(2015, 11, 11));
}

// Code 0 (the items of no product) has no rate: not its history's, not a product 0's saved before
// code 0 was refused, nor the one of the product nicknamed "0" (each gave its rate to every item of
// no product). Product 0 is no product by its nickname either: code 5050, which no product has,
// took product 0's rate through its nickname "5050", and its rate was recorded in product 0's
// history.
TEST_F(ProductRate, CodeZeroNamesNoProductAndHasNoRate) {
    Produto(0, "5050", "9");
    Produto(40, "0", "11");
    Linha(0, 6, "7", Dia(2016, 1, 1), 0, Dia(2015, 12, 1));
    for (std::uint8_t usaProduto : {0, 1}) {
        for (const int codigo : {0, 5050}) {
            date::Day dia = Dia(2016, 3, 10);
            EXPECT_EQ(AliquotaProdutoData(kPeriodo, codigo, dia, 0, usaProduto).aliquota, D("0"))
                << codigo << " " << int(usaProduto);
        }
    }
    ASSERT_TRUE(AtualizaAliquotaProduto(kPeriodo, Decimal(5050), Dia(2016, 3, 10), D("12")).ok());
    data::FileManager f(dictionary::ProdutosAliq());
    ASSERT_EQ(f.open(), data::kNoError);
    EXPECT_EQ(f.records(), 5);  // the rows written above, no other
}

TEST_F(ProductRate, OfficeChoiceOrNoDateUsesTheProductsOwnRate) {
    date::Day dia = Dia(2016, 7, 9);
    EXPECT_EQ(AliquotaProdutoData(kPeriodo, 10, dia, 1, 1).aliquota, D("17"));
    EXPECT_EQ(dia, Dia(2016, 7, 9));
    dia = 0;
    EXPECT_EQ(AliquotaProdutoData(kPeriodo, 10, dia, 1, 0).aliquota, D("17"));
    EXPECT_EQ(dia, 0);
}

TEST_F(ProductRate, LeavesTheCallersCursorsAlone) {
    // The caller reads the history and the products itself meanwhile.
    auto& hist = data::dictionary::file(dictionary::ProdutosAliq());
    auto& pro = data::dictionary::file(dictionary::Produtos());
    ASSERT_EQ(hist.open(), data::kNoError);
    ASSERT_EQ(pro.open(), data::kNoError);
    (void)hist.set(dictionary::keys::PALIQ_Key_Codigo);
    ASSERT_EQ(hist.next(), data::kNoError);
    pro.clear_record();
    pro.rec<ProdutosRec>().Codigo = 20;
    ASSERT_EQ(pro.get(dictionary::keys::PRO_KEY_CODIGO), data::Lookup::found);
    date::Day dia = Dia(2016, 7, 9);
    EXPECT_EQ(AliquotaProdutoData(kPeriodo, 11, dia, 0, 0).aliquota, D("0"));  // reads product 11's rows and Produtos0
    EXPECT_EQ(pro.rec<ProdutosRec>().Codigo.value(), 20);             // the caller's Produtos buffer is intact
    EXPECT_TRUE(hist.is_open());
    EXPECT_TRUE(pro.is_open());
    (void)hist.close();
    (void)pro.close();
    // Another thread with its own dictionary asks at the same time.
    Decimal outra;
    std::thread t([&] {
        data::dictionary::init(dictionary::table_descs());
        date::Day d = Dia(2015, 6, 1);
        outra = AliquotaProdutoData(kPeriodo, 10, d, 0, 0).aliquota;
        data::dictionary::teardown();
    });
    t.join();
    EXPECT_EQ(outra, D("18"));
}

// Company 2 keeps products and rates of its own: its period reads and writes its own history,
// whatever company the windows work on, and company 1's stays as it was.
TEST_F(ProductRate, AnotherCompanysPeriodReadsAndWritesItsOwnHistory) {
    data::FileManager empresas(dictionary::Empresa());
    ASSERT_EQ(empresas.open(), data::kNoError);
    empresas.clear_record();
    empresas.rec<dictionary::EmpresaRec>().Codigo = 2;
    empresas.rec<dictionary::EmpresaRec>().TIPONBM = 2;
    ASSERT_EQ(empresas.add(), data::kNoError);
    (void)empresas.close();
    const dictionary::CaminhosEmpresa proprios = dictionary::CaminhosArquivosEmpresa(root, 2, 2, 0);
    ASSERT_FALSE(dictionary::CriaPastas(proprios));
    Produto(10, "", "4", proprios.CaminhoProdutos);
    const EmpresaPeriodo dois{.empresa = 2, .ano = 2016, .mes = 3};

    date::Day dia = Dia(2016, 7, 9);
    EXPECT_EQ(AliquotaProdutoData(dois, 10, dia, 0, 0).aliquota, D("4"));  // no history of its own: the product's
    ASSERT_EQ(AtualizaAliquotaProduto(dois, 10, Dia(2016, 3, 5), D("12")), data::kNoError);
    dia = Dia(2016, 3, 20);
    EXPECT_EQ(AliquotaProdutoData(dois, 10, dia, 0, 0).aliquota, D("12"));
    EXPECT_EQ(AliquotaProdutoData(kPeriodo, 10, dia, 0, 0).aliquota, D("25"));
    data::FileManager historico(dictionary::ProdutosAliq());
    ASSERT_EQ(historico.open(), data::kNoError);
    EXPECT_EQ(historico.records(), 4);  // company 1's rows, none added
}

}  // namespace
}  // namespace vorel::shell
