// Reading on through a table's records: the end of the records (33) ends a walk, a read that fails
// midway (a damaged page of the records) ends it as a failure kept with the file it names, in both
// directions, and gives no end of the pass for a writer; one read's three outcomes told apart; a
// one-record read (get, reget) answers found, absent or failed, and a failure keeps its file.
#include <gtest/gtest.h>

#include <vector>

#include "pagina_danificada.h"
#include "test_tables.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"

namespace vorel::data::testing {
namespace {

class ReadOnTest : public DataTest {
protected:
    // 2,000 items in code order, some 40 pages of records.
    void Fill() {
        FileManager fm(Itens());
        ASSERT_EQ(fm.open(), kNoError);
        Transaction t({&fm});
        for (std::uint32_t i = 1; i <= 2000; ++i) {
            fm.clear_record();
            auto& r = fm.rec<ItemRec>();
            r.Codigo = i;
            r.Nome = "Item" + std::to_string(i);
            r.Grupo = "G" + std::to_string(i % 7);
            ASSERT_EQ(fm.add(), kNoError);
        }
        ASSERT_EQ(t.commit(), kNoError);
        ASSERT_EQ(fm.close(), kNoError);
    }
};

TEST_F(ReadOnTest, TheEndOfTheRecordsEndsTheWalkAndADamagedPageIsAFailureNamingTheFile) {
    Fill();
    FileManager fm(Itens());
    for (const bool danificado : {false, true}) {
        SCOPED_TRACE(danificado ? "a damaged page in the middle" : "whole");
        if (danificado) {
            ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(path("Itens.Tps")), 0);
        }
        ASSERT_EQ(fm.open(), kNoError);
        for (const bool adiante : {true, false}) {
            SCOPED_TRACE(adiante ? "next" : "previous");
            fm.clear_record();
            ASSERT_EQ(fm.set(0), kNoError);
            ReadOn lendo(fm);
            std::uint32_t lidos = 0;
            while (adiante ? lendo.next() : lendo.previous()) ++lidos;
            if (!danificado) {
                EXPECT_EQ(lidos, 2000u);
                EXPECT_FALSE(lendo.failed());
                EXPECT_EQ(lendo.failure(), kNoError);
                EXPECT_TRUE(lendo.end().has_value());  // what a writer of a whole file takes
                continue;
            }
            EXPECT_GT(lidos, 0u);
            EXPECT_LT(lidos, 2000u);
            ASSERT_TRUE(lendo.failed());
            EXPECT_FALSE(lendo.end().has_value()) << "a pass that failed gives no end";
            EXPECT_FALSE(lendo.failure() == kRecordNotAvailable);
            EXPECT_FALSE(lendo.next() || lendo.previous()) << "a walk that failed reads on";
            // Another operation since: the failure's error comes back with it.
            fm.clear_record();
            fm.rec<ItemRec>().Codigo = 1;
            (void)fm.get(0);
            const Result falha = lendo.failure();
            EXPECT_EQ(last_error().code, falha.code());
            EXPECT_NE(last_error().file.find("Itens.Tps"), std::string::npos) << describe(last_error());
        }
        ASSERT_EQ(fm.close(), kNoError);
    }
    EXPECT_EQ(step(kNoError), Step::record);
    EXPECT_EQ(step(kRecordNotAvailable), Step::end);
    EXPECT_EQ(step(kInvalidFile), Step::failed);
    EXPECT_EQ(step(kRecordNotFound), Step::failed);
    EXPECT_TRUE(PassEnd::of(Step::end).has_value());
    EXPECT_FALSE(PassEnd::of(Step::record).has_value());
    EXPECT_FALSE(PassEnd::of(Step::failed).has_value());
}

// A helper that reads through cursors of its own closes them before its caller reports: the read
// that failed is still the thread's last error then, naming its file, whatever closed after it (its
// own cursor, another table's), explicitly or as the cursors go.
TEST_F(ReadOnTest, AFailedReadStaysTheLastErrorPastTheClosesAfterIt) {
    Fill();
    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(path("Itens.Tps")), 0);
    for (const bool explicito : {true, false}) {
        SCOPED_TRACE(explicito ? "closed by the helper" : "closed as the cursors go");
        clear_error();
        const Result lido = [&] {
            FileManager pedidos(Pedidos());
            FileManager itens(Itens());
            if (Result r = pedidos.open(); !r.ok()) return r;
            if (Result r = itens.open(); !r.ok()) return r;
            itens.clear_record();
            if (Result r = itens.set(0); !r.ok()) return r;
            ReadOn lendo(itens);
            while (lendo.next()) {
            }
            const Result falha = lendo.failure();
            if (explicito) {
                EXPECT_EQ(itens.close(), kNoError);
                EXPECT_EQ(pedidos.close(), kNoError);
            }
            return falha;
        }();
        ASSERT_FALSE(lido.ok());
        EXPECT_EQ(last_error().code, lido.code());
        EXPECT_NE(last_error().file.find("Itens.Tps"), std::string::npos) << describe(last_error());
        EXPECT_EQ(failed_read().code(), lido.code());
    }
}

// A record by its key or its place: found, absent (no such record; a record gone), or failed (its
// page damaged, the file not open), never one taken for another; the failure names the file.
TEST_F(ReadOnTest, AOneRecordReadIsFoundAbsentOrFailedAndAFailureNamesTheFile) {
    Fill();
    FileManager fm(Itens());
    ASSERT_EQ(fm.open(), kNoError);
    auto por_codigo = [&](std::uint32_t codigo) {
        fm.clear_record();
        fm.rec<ItemRec>().Codigo = codigo;
        return fm.get(KeyName{"ITE:KEY:CODIGO"});
    };
    ASSERT_EQ(por_codigo(1000), Lookup::found);
    EXPECT_EQ(fm.rec<ItemRec>().Nome.clipped(), "Item1000");
    std::vector<Position> lugares(2001);
    for (std::uint32_t codigo = 1; codigo <= 2000; ++codigo) {
        ASSERT_EQ(por_codigo(codigo), Lookup::found);
        lugares[codigo] = fm.position();
    }
    EXPECT_EQ(por_codigo(2001), Lookup::absent);
    EXPECT_EQ(fm.reget(Position{999999}), Lookup::absent);
    ASSERT_EQ(fm.close(), kNoError);
    EXPECT_EQ(por_codigo(1), Lookup::failed) << "a file not open";

    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(path("Itens.Tps")), 0);
    ASSERT_EQ(fm.open(), kNoError);
    // Every code, read one by one: those on the damaged page fail, none is absent.
    int achados = 0, falhas = 0;
    for (std::uint32_t codigo = 1; codigo <= 2000; ++codigo) {
        switch (por_codigo(codigo)) {
            case Lookup::found: ++achados; break;
            case Lookup::absent: ADD_FAILURE() << codigo << " read as absent"; break;
            case Lookup::failed:
                ++falhas;
                EXPECT_NE(last_error().file.find("Itens.Tps"), std::string::npos) << describe(last_error());
                EXPECT_NE(failed_read(), kRecordNotFound);
                EXPECT_EQ(fm.reget(lugares[codigo]), Lookup::failed) << codigo;
                break;
        }
    }
    EXPECT_GT(falhas, 0);
    EXPECT_GT(achados, 0);
    ASSERT_EQ(fm.close(), kNoError);

    EXPECT_EQ(lookup(kNoError), Lookup::found);
    EXPECT_EQ(lookup(kRecordNotFound), Lookup::absent);
    EXPECT_EQ(lookup(kRecordNotAvailable), Lookup::failed);
    EXPECT_EQ(lookup(kInvalidFile), Lookup::failed);
}

}  // namespace
}  // namespace vorel::data::testing
