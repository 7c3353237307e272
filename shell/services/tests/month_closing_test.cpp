// Closing and reopening months: one record per month (company 0) and one log record per month
// closed or reopened, whether or not the month changed; the one-month form logs before its change.
#include <gtest/gtest.h>

#include "table_fixture.h"
#include <algorithm>

#include "vorel/data/dictionary.h"
#include "vorel/data/error_manager.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/month_closing.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::shell {
namespace {

using dictionary::FechamentoEscritaRec;
using dictionary::LogEscritaRec;

// One log record as the tests compare it: the month, the type (1 for closing, 0 for reopening, as
// DescricaoLog shows) and the user with its padding clipped. The defaulted == lets std::find and
// vector equality match whole records.
struct Log {
    date::Day mes;
    int tipo;
    std::string usuario;
    friend bool operator==(const Log&, const Log&) = default;
};

// SetUp points both tables at their own files before any test touches them. Fechados and Logs open
// a table on each call, read it whole in key order and close it, so they show exactly what was
// written.
class MonthClosing : public shell_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Point(dictionary::CaminhoFechamentoEscrita, "FecEscr.Tps");
        Point(dictionary::CaminhoLogEscrita, "LogEscr.Tps");
    }
    // Returns each closed month with its company, in FEF_KEY_MESANO order, so tests can compare
    // against a list sorted by month.
    std::vector<std::pair<date::Day, int>> Fechados() {
        auto& f = data::dictionary::file(dictionary::FechamentoEscrita());
        EXPECT_EQ(f.open(), data::kNoError);
        std::vector<std::pair<date::Day, int>> out;
        (void)f.set(dictionary::keys::FEF_KEY_MESANO);
        while (f.next().ok()) out.emplace_back(f.rec<FechamentoEscritaRec>().MESANO, f.rec<FechamentoEscritaRec>().CODEMPRESA);
        (void)f.close();
        return out;
    }
    // Checks that every log record has company 0 and today's date, so the returned Log needs only
    // month, type and user.
    std::vector<Log> Logs() {
        auto& f = data::dictionary::file(dictionary::LogEscrita());
        EXPECT_EQ(f.open(), data::kNoError);
        std::vector<Log> out;
        (void)f.set(dictionary::keys::LOG1_KEY_LOG);
        while (f.next().ok()) {
            const auto& r = f.rec<LogEscritaRec>();
            EXPECT_EQ(r.CODEMP, 0);
            EXPECT_EQ(r.DATA, hoje_);
            out.push_back({r.MESANO, r.Tipo, std::string(r.USUARIO.clipped())});
        }
        (void)f.close();
        return out;
    }
    // The first day of a month, the form in which closing returns its months and stores MESANO.
    static date::Day M(int ano, int mes) { return date::make(ano, mes, 1); }
    // A fixed "today". Every record's DATA must equal it, and Por stamps it into each Autor.
    date::Day hoje_ = date::make(2016, 4, 5);
    // The same user and time always give the same stamp, which AFailedWriteUndoesTheWholeRange
    // uses to make two log records collide.
    Autor Por(const char* usuario, date::Time hora) { return {usuario, hoje_, hora}; }
};

// Closing 11/2015 through 17 Feb 2016 crosses the year and covers four months. Reopening the same
// range removes all four records and adds four logs of its own, for eight in all.
TEST_F(MonthClosing, ARangeAcrossAYearClosesEachMonthAndReopeningRemovesThem) {
    // The end date falls mid-month, yet February is still closed in full.
    Alteracao a = FechaMeses(M(2015, 11), date::make(2016, 2, 17), Por("ANA", 100));
    ASSERT_EQ(a.erro, "");
    const std::vector<date::Day> quatro{M(2015, 11), M(2015, 12), M(2016, 1), M(2016, 2)};
    EXPECT_EQ(a.meses, quatro);
    EXPECT_EQ(Fechados(), (std::vector<std::pair<date::Day, int>>{{M(2015, 11), 0}, {M(2015, 12), 0}, {M(2016, 1), 0}, {M(2016, 2), 0}}));
    EXPECT_EQ(Logs(), (std::vector<Log>{{M(2015, 11), 1, "ANA"}, {M(2015, 12), 1, "ANA"}, {M(2016, 1), 1, "ANA"}, {M(2016, 2), 1, "ANA"}}));
    // Any day of a closed month is found, not only its first day.
    EXPECT_EQ(MesFechado(date::make(2016, 1, 20)), data::Lookup::found);
    EXPECT_EQ(MesFechado(date::make(2016, 3, 1)), data::Lookup::absent);

    a = AbreMeses(M(2015, 11), M(2016, 2), Por("BIA", 200));
    ASSERT_EQ(a.erro, "");
    EXPECT_EQ(a.meses, quatro);
    EXPECT_TRUE(Fechados().empty());
    std::vector<Log> logs = Logs();
    ASSERT_EQ(logs.size(), 8u);
    // The other four logs are the earlier closing logs of type 1.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](const Log& l) { return l.tipo == 0 && l.usuario == "BIA"; }), 4);
}

TEST_F(MonthClosing, EveryMonthOfARangeIsLoggedAndTheFormLogsBeforeItsChange) {
    // Closes 02 alone first, so that the range below meets a month that is already closed.
    ASSERT_EQ(FechaMeses(M(2016, 2), M(2016, 2), Por("ANA", 100)).erro, "");
    // Closing 01..03 finds 02 closed already: two months change, and each of the three is logged.
    Alteracao a = FechaMeses(M(2016, 1), M(2016, 3), Por("ANA", 200));
    ASSERT_EQ(a.erro, "");
    // meses lists only the months that changed, so 02 is skipped.
    EXPECT_EQ(a.meses, (std::vector<date::Day>{M(2016, 1), M(2016, 3)}));
    EXPECT_EQ(Fechados().size(), 3u);
    std::vector<Log> logs = Logs();
    // Four closing logs: one from the single close of 02, plus three from the range, including 02
    // again.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](const Log& l) { return l.tipo == 1; }), 4);
    // Reopening 03..05 reopens only 03 and logs 03, 04 and 05.
    a = AbreMeses(M(2016, 3), M(2016, 5), Por("ANA", 300));
    EXPECT_EQ(a.meses, (std::vector<date::Day>{M(2016, 3)}));
    logs = Logs();
    // 7 = 4 closing logs + 3 reopening logs.
    ASSERT_EQ(logs.size(), 7u);
    for (date::Day mes : {M(2016, 3), M(2016, 4), M(2016, 5)})
        EXPECT_NE(std::find(logs.begin(), logs.end(), Log{mes, 0, "ANA"}), logs.end()) << mes;
    // One month: the log record comes first and stays. A closed month is refused by the table's
    // unique key with its duplicate-key message; a month not closed says so.
    data::ScriptedAsker asker;
    // The asker records the duplicate-key question instead of showing it. It is reset right after
    // the call because the local asker goes out of scope at the end of the test.
    data::ErrorManager::current().set_asker(&asker);
    a = FechaMes(M(2016, 1), Por("BIA", 400));
    data::ErrorManager::current().set_asker(nullptr);
    // The refusal comes from the table's question, so erro stays empty and only recusado reports
    // it.
    EXPECT_TRUE(a.recusado);
    EXPECT_EQ(a.erro, "");
    EXPECT_TRUE(a.meses.empty());
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].title, "Chave Duplicada");
    EXPECT_EQ(AbreMes(M(2016, 4), Por("BIA", 400)).erro, "Mês não está fechado");
    logs = Logs();
    // 9 = 7 + the refused close of 01 + the failed reopening of 04: each was logged even though it
    // changed nothing.
    ASSERT_EQ(logs.size(), 9u);
    EXPECT_NE(std::find(logs.begin(), logs.end(), Log{M(2016, 1), 1, "BIA"}), logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), Log{M(2016, 4), 0, "BIA"}), logs.end());
    a = AbreMes(M(2016, 1), Por("BIA", 500));
    ASSERT_EQ(a.erro, "");
    EXPECT_EQ(a.meses, (std::vector<date::Day>{M(2016, 1)}));
    EXPECT_EQ(Logs().size(), 10u);
    // After reopening 01, only the month closed on its own at the start remains.
    EXPECT_EQ(Fechados(), (std::vector<std::pair<date::Day, int>>{{M(2016, 2), 0}}));
}

// Zero start, zero end and start after end are each refused with their own message, before
// anything is logged.
TEST_F(MonthClosing, RangeChecks) {
    EXPECT_EQ(FechaMeses(0, M(2016, 1), Por("ANA", 1)).erro, "Preencha o Mês / Ano Inicial");
    EXPECT_EQ(AbreMeses(M(2016, 1), 0, Por("ANA", 1)).erro, "Preencha o Mês / Ano Final");
    EXPECT_EQ(FechaMeses(M(2016, 2), M(2016, 1), Por("ANA", 1)).erro, "Mês / Ano Inicial maior que Mês / Ano Final");
    EXPECT_TRUE(Fechados().empty());
    EXPECT_TRUE(Logs().empty());
    EXPECT_EQ(DescricaoLog(1), "Fechamento");
    EXPECT_EQ(DescricaoLog(0), "Abertura");
}

TEST_F(MonthClosing, AFailedWriteUndoesTheWholeRange) {
    // The same user at the same hundredth of a second: the second log record of 01/2016 collides
    // with the first, so the second run writes nothing at all.
    ASSERT_EQ(FechaMeses(M(2016, 1), M(2016, 1), Por("ANA", 100)).erro, "");
    // Both calls succeed with the same stamp. After them, two log records of 01/2016 exist.
    ASSERT_EQ(AbreMeses(M(2016, 1), M(2016, 1), Por("ANA", 100)).erro, "");
    // 12/2015 is handled first, then 01/2016 fails. Logs staying at 2 shows that the 12/2015
    // record and its log were also taken back.
    Alteracao a = FechaMeses(M(2015, 12), M(2016, 1), Por("ANA", 100));
    EXPECT_NE(a.erro, "");
    EXPECT_TRUE(a.meses.empty());
    EXPECT_TRUE(Fechados().empty());
    EXPECT_EQ(Logs().size(), 2u);
}

// Each Alteracao in casos is computed while the array is built, in order, and the loop only checks
// the results. Range forms name "Final" in their message; the one-month forms do not.
TEST_F(MonthClosing, MonthsPastTheCalendarAreRefusedAndRangesEndingAtItsLastMonthEnd) {
    // The month after 12/9999 has no date: a range reaching it never ran to its end before.
    struct Caso {
        const char* nome;
        Alteracao a;
        const char* erro;
    } casos[] = {
        {"close 12/9999", FechaMeses(M(9999, 12), M(9999, 12), Por("ANA", 1)), "Mês / Ano Final além de 11/9999"},
        {"reopen 12/9999", AbreMeses(M(9999, 12), M(9999, 12), Por("ANA", 1)), "Mês / Ano Final além de 11/9999"},
        {"range ending 12/9999", FechaMeses(M(9998, 1), date::make(9999, 12, 31), Por("ANA", 1)),
         "Mês / Ano Final além de 11/9999"},
        {"form, close", FechaMes(M(9999, 12), Por("ANA", 1)), "Mês / Ano além de 11/9999"},
        {"form, reopen", AbreMes(M(9999, 12), Por("ANA", 1)), "Mês / Ano além de 11/9999"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.a.erro, c.erro) << c.nome;
        EXPECT_TRUE(c.a.meses.empty()) << c.nome;
    }
    EXPECT_TRUE(Fechados().empty());
    EXPECT_TRUE(Logs().empty());

    // 11/9999 is the last month accepted, so a range ending there closes and reopens normally.
    Alteracao a = FechaMeses(M(9999, 10), M(9999, 11), Por("ANA", 1));
    ASSERT_EQ(a.erro, "");
    EXPECT_EQ(a.meses, (std::vector<date::Day>{M(9999, 10), M(9999, 11)}));
    ASSERT_EQ(AbreMeses(M(9999, 10), M(9999, 11), Por("ANA", 2)).erro, "");
    EXPECT_TRUE(Fechados().empty());
}

// The callback is asked whether to stop. It returns true on its 31st call, long before the 204
// months from 2000 to 2016 are done.
TEST_F(MonthClosing, ARangeStoppedOnTheWayWritesNothing) {
    int perguntas = 0;
    Alteracao a = FechaMeses(M(2000, 1), M(2016, 12), Por("ANA", 1), [&] { return ++perguntas > 30; });
    EXPECT_EQ(a.erro, "Fechamento interrompido: o programa está sendo encerrado. Nada foi gravado.");
    EXPECT_TRUE(a.meses.empty());
    // Thirty months went on and the 31st question stopped the run, yet nothing was kept.
    EXPECT_EQ(perguntas, 31) << "asked before every month, and stops at once";
    EXPECT_TRUE(Fechados().empty());
    EXPECT_TRUE(Logs().empty());
}

}  // namespace
}  // namespace vorel::shell
