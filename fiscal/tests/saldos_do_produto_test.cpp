// A product's balance rows found by the product rule whatever their text, and the two look-ups of
// the floor that go through it: the month's mark of a movement (no second row beside "01") and the
// month before's record (the opening of a month written "01").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_root.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/abertura_do_mes.h"
#include "vorel/fiscal/saldo_do_mes.h"
#include "vorel/fiscal/saldos_do_produto.h"

namespace vorel::fiscal {
namespace {

using dictionary::SaldosVorelRec;

Decimal D(const char* s) { return Decimal::from_string(s); }
const date::Day kFevereiro = date::make(2016, 2, 1);
const date::Day kMarco = date::make(2016, 3, 1);

struct SaldosDoProduto : ::testing::Test, testing::DataRoot {
    void SetUp() override {
        CreateDataRoot("vorel-fiscal-saldos");
        SetWorkingCompany();
        data::dictionary::init(dictionary::table_descs());
        ASSERT_EQ(Saldos().open(), data::kNoError);
    }
    void TearDown() override {
        (void)Saldos().close();
        data::dictionary::teardown();
        RemoveDataRoot();
    }
    static data::FileManager& Saldos() { return data::dictionary::file(dictionary::SaldosVorel()); }
    static void Grava(const std::string& texto, date::Day mes, const char* aliquota, const char* qtd = "1") {
        data::FileManager& f = Saldos();
        f.clear_record();
        auto& s = f.rec<SaldosVorelRec>();
        s.Produto = texto;
        s.Competencia = mes;
        s.Aliquota = D(aliquota);
        s.QuantProdutos = D(qtd);
        s.Situacao = 1;
        ASSERT_EQ(f.add(), data::kNoError);
    }
    // What a look-up finds, as "text month rate" ("*": the program's text): alone (three seeks), or
    // after a run read the rows written otherwise of that month or of every month, which must find
    // the same.
    enum class Como { Sozinha, ComOMes, ComTodos };
    static std::vector<std::string> Linhas(long long produto, date::Day mes, FormasDoTexto formas = FormasDoTexto::Todas,
                                           Como como = Como::Sozinha) {
        std::vector<LinhaDeSaldo> linhas;
        SaldosPorProduto saldos(Saldos());
        if (como == Como::ComOMes) {
            EXPECT_TRUE(saldos.LeOutrasFormas(mes, mes).ok());
        } else if (como == Como::ComTodos) {
            EXPECT_TRUE(saldos.LeOutrasFormas(0, 0).ok());
        }
        EXPECT_TRUE(saldos.Linhas(Decimal(produto), mes, linhas, formas).ok());
        std::vector<std::string> out;
        for (const LinhaDeSaldo& l : linhas)
            out.push_back("\"" + std::string(l.saldo.Produto.clipped()) + "\" " + std::to_string(date::month(l.saldo.Competencia)) +
                          " " + l.saldo.Aliquota.value().to_string() + (l.comoGrava ? " *" : ""));
        return out;
    }
    static std::vector<std::string> Todas() {
        std::vector<std::string> out;
        data::FileManager& f = Saldos();
        f.clear_record();
        EXPECT_TRUE(f.set(dictionary::keys::SQEL_KEY_PRODDATAALIQUOTA).ok());
        while (f.next().ok()) {
            const auto& s = f.rec<SaldosVorelRec>();
            out.push_back("\"" + std::string(s.Produto.clipped()) + "\" " + std::to_string(date::month(s.Competencia)) + " " +
                          s.Aliquota.value().to_string() + " " + std::to_string(s.Situacao) + std::to_string(s.Exclusao));
        }
        return out;
    }
};

// Every text the rule reads as a code, beside the texts of other codes and of none, in both months:
// each product finds its own rows only, the program's text first in a month.
TEST_F(SaldosDoProduto, EachProductFindsTheRowsItsCodeNamesWhateverTheirText) {
    for (date::Day mes : {kFevereiro, kMarco})
        for (const char* texto : {"1", "01", "0001", " 1", "\t01 ", "1\t", "10", "0", "00", "12AB", "", "-1", "1 2", "+1",
                                  "100000000000001"})
            Grava(texto, mes, "18");
    Grava("01", kMarco, "12");
    struct Caso {
        long long produto;
        date::Day mes;
        std::vector<std::string> linhas;
    } casos[] = {
        {1, kMarco, {"\"1\" 3 18 *", "\"\t01\" 3 18", "\" 1\" 3 18", "\"0001\" 3 18", "\"01\" 3 18", "\"01\" 3 12", "\"1\t\" 3 18"}},
        {1, kFevereiro, {"\"1\" 2 18 *", "\"\t01\" 2 18", "\" 1\" 2 18", "\"0001\" 2 18", "\"01\" 2 18", "\"1\t\" 2 18"}},
        {10, kMarco, {"\"10\" 3 18 *"}},
        {0, kMarco, {"\"0\" 3 18 *", "\"00\" 3 18"}},
        {100000000000001, kMarco, {"\"100000000000001\" 3 18 *"}},
        {2, kMarco, {}},
    };
    for (const Como como : {Como::Sozinha, Como::ComOMes, Como::ComTodos}) {
        SCOPED_TRACE(static_cast<int>(como));
        for (const Caso& c : casos)
            EXPECT_EQ(Linhas(c.produto, c.mes, FormasDoTexto::Todas, como), c.linhas) << c.produto << " " << c.mes;
        EXPECT_EQ(Linhas(1, kMarco, FormasDoTexto::SoOutras, como),
                  (std::vector<std::string>{"\"\t01\" 3 18", "\" 1\" 3 18", "\"0001\" 3 18", "\"01\" 3 18", "\"01\" 3 12",
                                            "\"1\t\" 3 18"}));
    }
    // Every month, and only the rows written otherwise than the program writes.
    for (const Como como : {Como::Sozinha, Como::ComTodos}) {
        EXPECT_EQ(Linhas(10, 0, FormasDoTexto::Todas, como), (std::vector<std::string>{"\"10\" 2 18 *", "\"10\" 3 18 *"}));
        EXPECT_EQ(Linhas(0, 0, FormasDoTexto::SoOutras, como), (std::vector<std::string>{"\"00\" 2 18", "\"00\" 3 18"}));
    }
}

// A run reads the rows written otherwise once: one it deletes meanwhile is none to a later look-up,
// and a row it adds in the program's text is found by the key.
TEST_F(SaldosDoProduto, ARunsLookUpsFollowWhatItDeletesAndAdds) {
    Grava("01", kMarco, "18");
    SaldosPorProduto saldos(Saldos());
    ASSERT_TRUE(saldos.LeOutrasFormas(kMarco, kMarco).ok());
    std::vector<LinhaDeSaldo> linhas;
    ASSERT_TRUE(saldos.Linhas(Decimal(1), kMarco, linhas).ok());
    ASSERT_EQ(linhas.size(), 1u);
    ASSERT_EQ(Saldos().reget(linhas[0].lugar), data::Lookup::found);
    ASSERT_EQ(Saldos().remove(), data::kNoError);
    Grava("1", kMarco, "18", "5");
    EXPECT_EQ(Linhas(1, kMarco), (std::vector<std::string>{"\"1\" 3 18 *"}));
    ASSERT_TRUE(saldos.Linhas(Decimal(1), kMarco, linhas).ok());
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].saldo.QuantProdutos.value(), D("5"));
}

// A movement typed for product 1 in March, whose month row was written "01": that row is marked,
// and no row "1" is added beside it; a product with no row of the month gets one written "7".
TEST_F(SaldosDoProduto, TheMonthsMarkFindsTheRowWrittenOtherwise) {
    Grava("01", kMarco, "18");
    Grava("0001", kMarco, "12");
    ASSERT_EQ(MarcaSaldoDoMes(Saldos(), Decimal(1), kMarco, D("18"), false), data::kNoError);
    ASSERT_EQ(MarcaSaldoDoMes(Saldos(), Decimal(1), kMarco, D("12"), true), data::kNoError);
    ASSERT_EQ(MarcaSaldoDoMes(Saldos(), Decimal(7), kMarco, D("18"), false), data::kNoError);
    EXPECT_EQ(Todas(), (std::vector<std::string>{"\"0001\" 3 12 01", "\"01\" 3 18 00", "\"7\" 3 18 00"}));
}

// The month before written "01" at the rate, and "0001" at another rate only: each is found.
TEST_F(SaldosDoProduto, TheMonthBeforeIsReadWhateverItsText) {
    Grava("01", kFevereiro, "18", "100");
    Grava("0001", kFevereiro, "12", "7");
    Grava("02", kFevereiro, "12", "3");
    SaldoDoMesAnterior a;
    ASSERT_EQ(LeSaldoDoMesAnterior(Saldos(), Decimal(1), kFevereiro, D("18"), a), data::Lookup::found);
    EXPECT_EQ(a.quantidade, D("100"));
    ASSERT_EQ(LeSaldoDoMesAnterior(Saldos(), Decimal(2), kFevereiro, D("18"), a), data::Lookup::found);
    EXPECT_EQ(a.quantidade, D("3"));  // none at 18: the month's first at any rate
    EXPECT_EQ(a.aliquota, D("12"));
    EXPECT_EQ(LeSaldoDoMesAnterior(Saldos(), Decimal(3), kFevereiro, D("18"), a), data::Lookup::absent);
}

}  // namespace
}  // namespace vorel::fiscal
