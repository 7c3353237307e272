// A month balances file of the layout before the product code took its 15 digits (Produto of 14
// characters) is rewritten when it opens, every row kept with its values.
#include "dictionary_fixture.h"
#include "vorel/dictionary/name_variables.h"

namespace vorel::dictionary {
namespace {

// Writes a balances file through an older description of `SaldosVorel`, in which Produto holds 14
// characters and the version is 21. It then opens the file at `CaminhoSaldosVorel` through the
// current `SaldosVorel()` description and checks three things: the stored version became 22, both
// rows come back with their values, and a 15-character product code can then be added. The older
// manager lives in its own scope, so it is gone before the current description opens the same
// path.
struct SaldosAntigoRec {
    String<14> Produto{};
    std::int32_t Competencia = 0;
    DecimalField<7, 3> Aliquota{};
    DecimalField<13, 3> QuantProdutos{};
    DecimalField<11, 2> BaseAcunulada{};
};

const TableDesc& SaldosAntigo() {
    // Built on the first call and kept for the process; its key has the name and segments that the
    // current table is read by later, so the copied rows are found under that name.
    static const TableDesc d = TableBuilder<SaldosAntigoRec>("SaldosVorel", "SQEL")
                                   .file(CaminhoSaldosVorel)
                                   .version(21)
                                   .field("Produto", &SaldosAntigoRec::Produto)
                                   .field("Competencia", &SaldosAntigoRec::Competencia)
                                   .field("Aliquota", &SaldosAntigoRec::Aliquota)
                                   .field("QuantProdutos", &SaldosAntigoRec::QuantProdutos)
                                   .field("BaseAcunulada", &SaldosAntigoRec::BaseAcunulada)
                                   .key("SQEL:KEY:PRODDATAALIQUOTA", "Produto + Data + Alíquota",
                                        {"SQEL:Produto", "SQEL:Competencia", "SQEL:Aliquota"}, kPrimary | kUnique | kNoCase)
                                   .build();
    return d;
}

TEST_F(DictionaryFiles, AnOlderBalancesFileKeepsItsRowsWhenItsProductCodeWidens) {
    {
        // The enclosing braces end this manager's life before the current description opens the
        // file.
        FileManager antigo(SaldosAntigo());
        ASSERT_EQ(antigo.open(), data::kNoError) << last_error().text;
        // One code fills all 14 old positions and one takes a single character, so the copy is
        // checked at both ends of the old width.
        for (const char* produto : {"12345678901234", "7"}) {
            // Cleared before each row so nothing of the previous row is added with the next.
            antigo.clear_record();
            auto& r = antigo.rec<SaldosAntigoRec>();
            r.Produto = produto;
            r.Competencia = 78591;
            r.Aliquota = Decimal(18);
            r.QuantProdutos = Decimal::from_string("12.5");
            r.BaseAcunulada = Decimal::from_string("99.99");
            ASSERT_EQ(antigo.add(), data::kNoError);
        }
    }
    FileManager saldos(SaldosVorel());
    ASSERT_EQ(saldos.open(), data::kNoError) << last_error().text;
    // Only the last two digits are compared: the old file was stored at 21, so 22 shows that
    // opening rewrote it.
    EXPECT_EQ(saldos.stored_version() % 100, 22);
    std::vector<std::string> linhas;
    ASSERT_EQ(saldos.set(data::KeyName{"SQEL:KEY:PRODDATAALIQUOTA"}), data::kNoError);
    // Produto leads the key and is compared as text, so "12345678901234" ('1') comes before "7",
    // the order the expected lines follow.
    while (saldos.next().ok()) {
        const auto& r = saldos.rec<SaldosVorelRec>();
        // Produto is clipped of its trailing blanks; the rate is not part of the line.
        linhas.push_back(std::string(r.Produto.clipped()) + " " + std::to_string(r.Competencia) + " " +
                         r.QuantProdutos.value().to_string() + " " + r.BaseAcunulada.value().to_string());
    }
    EXPECT_EQ(linhas, (std::vector<std::string>{"12345678901234 78591 12.5 99.99", "7 78591 12.5 99.99"}));
    // The widened field takes a product code's 15 digits.
    saldos.clear_record();
    auto& r = saldos.rec<SaldosVorelRec>();
    // One character more than the old field could take.
    r.Produto = "123456789012345";
    r.Competencia = 78591;
    r.Aliquota = Decimal(18);
    ASSERT_EQ(saldos.add(), data::kNoError);
    // The two copied rows plus the one just added.
    EXPECT_EQ(saldos.records(), 3);
}

}  // namespace
}  // namespace vorel::dictionary
