// A product's typed opening balance in a month: the sum of its items marked as balances dated in
// that month, whatever their number; an item numbered 0 without the mark is none.
#include <gtest/gtest.h>

#include <string>

#include "data_root.h"
#include "pagina_danificada.h"
#include "vorel/core/paths.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/saldo_digitado.h"

namespace vorel::fiscal {
namespace {

Decimal D(const char* s) { return Decimal::from_string(s); }

struct SaldoDigitadoTest : ::testing::Test, testing::DataRoot {
    void SetUp() override {
        CreateDataRoot("vorel-fiscal-saldo-digitado");
        SetWorkingCompany();
        data::dictionary::init(dictionary::table_descs());
        ASSERT_EQ(Entradas().open(), data::kNoError);
    }
    void TearDown() override {
        data::dictionary::teardown();
        RemoveDataRoot();
    }
    data::FileManager& Entradas() { return data::dictionary::file(dictionary::EntradaVorel()); }
    void Item(long long produto, date::Day dia, std::uint32_t numero, int marca, const char* qtd, const char* base) {
        data::FileManager& f = Entradas();
        f.clear_record();
        auto& e = f.rec<dictionary::EntradaVorelRec>();
        e.CodMercadoria = Decimal(produto);
        e.DataEmissao = dia;
        e.Numero = numero;
        e.Saldo_Inicial = static_cast<std::uint8_t>(marca);
        e.Quantidade = D(qtd);
        e.BaseICMS = D(base);
        ASSERT_EQ(f.add(), data::kNoError);
    }
};

TEST_F(SaldoDigitadoTest, TheMonthsMarkedItemsOfTheProductAddUp) {
    // Product 1 in January 2016: two balances (4 at 8,00 and 6 at 18,00) and, around them, what is
    // not its January balance: an entry imported without a number, an invoice, the balances of
    // December and February, another product's.
    Item(1, date::make(2016, 1, 1), 0, 1, "4", "8");
    Item(1, date::make(2016, 1, 31), 0, 1, "6", "18");
    Item(1, date::make(2016, 1, 15), 0, 0, "100", "100");
    Item(1, date::make(2016, 1, 2), 77, 0, "100", "100");
    Item(1, date::make(2015, 12, 31), 0, 1, "100", "100");
    Item(1, date::make(2016, 2, 1), 0, 1, "3", "3");
    Item(2, date::make(2016, 1, 1), 0, 1, "100", "100");
    // Product 3: a balance of 0 units is still a typed balance; product 4: a balance typed on an
    // item with a number counts by its mark.
    Item(3, date::make(2016, 1, 5), 0, 1, "0", "0");
    Item(4, date::make(2016, 1, 5), 12, 1, "2", "5");
    struct Caso {
        long long produto;
        date::Day mes;
        data::Lookup lido;
        const char *qtd, *base, *unit;
    } casos[] = {
        {1, date::make(2016, 1, 1), data::Lookup::found, "10", "26", "2.6"},
        // A period that starts within the month reads the balances from its first day, as the
        // computation over that period does.
        {1, date::make(2016, 1, 20), data::Lookup::found, "6", "18", "3"},
        {1, date::make(2016, 2, 1), data::Lookup::found, "3", "3", "1"},
        {1, date::make(2016, 3, 1), data::Lookup::absent, "0", "0", "0"},
        {2, date::make(2016, 1, 1), data::Lookup::found, "100", "100", "1"},
        {3, date::make(2016, 1, 1), data::Lookup::found, "0", "0", "0"},
        {4, date::make(2016, 1, 1), data::Lookup::found, "2", "5", "2.5"},
        {5, date::make(2016, 1, 1), data::Lookup::absent, "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("product " + std::to_string(c.produto) + " month " + std::to_string(date::month(c.mes)));
        SaldoDigitado s;
        EXPECT_EQ(LeSaldoDigitado(Entradas(), Decimal(c.produto), c.mes, s), c.lido);
        EXPECT_EQ(s.quantidade, D(c.qtd));
        EXPECT_EQ(s.base, D(c.base));
        EXPECT_EQ(s.valorUnitario(), D(c.unit));
    }
}

TEST_F(SaldoDigitadoTest, TheUnitValueIsKeptAtSixPlaces) {
    Item(1, date::make(2016, 1, 1), 0, 1, "3", "320");
    SaldoDigitado s;
    ASSERT_EQ(LeSaldoDigitado(Entradas(), Decimal(1), date::make(2016, 1, 1), s), data::Lookup::found);
    EXPECT_EQ(s.valorUnitario(), D("106.666667"));
}

// A damaged page of the entries is a failed read naming the file, never "no balance".
TEST_F(SaldoDigitadoTest, AnUnreadableEntriesFileIsAFailureNotAnAbsentBalance) {
    {
        data::Transaction t({&Entradas()});
        for (int i = 0; i < 700; ++i) Item(1 + i % 7, date::make(2016, 1, 1 + i % 28), 0, 1, "1", "1");
        ASSERT_EQ(t.commit(), data::kNoError);
    }
    ASSERT_EQ(Entradas().close(), data::kNoError);
    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(Entradas().file_name())), 0);
    ASSERT_EQ(Entradas().open(), data::kNoError);
    SaldoDigitado s;
    EXPECT_EQ(LeSaldoDigitado(Entradas(), Decimal(3), date::make(2016, 1, 1), s), data::Lookup::failed);
    EXPECT_NE(data::last_error().file.find("Entradas"), std::string::npos) << data::describe(data::last_error());
}

}  // namespace
}  // namespace vorel::fiscal
