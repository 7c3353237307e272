// The month lock on a browse (a small list of entry items with the lock's controls) and the
// working-month date of the movement forms.
#include "movement_fixture.h"

#include <algorithm>
#include <atomic>

#include "vorel/dictionary/key_names.h"
#include "vorel/movements/month_lock.h"
#include "vorel/shell/globals.h"
#include "vorel/ui/register_window.h"

namespace vorel::movements::testing {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::FechamentoEscritaRec;
using dictionary::LogEscritaRec;

// Control ids of the test browse. The ids from kPrompt through kDelete are the set handed to
// MonthLockedBrowse, and they are the controls ExpectShows checks. kList, kSelect and kClose stay
// out of that set and keep working whatever the month's state.
enum : int { kList = 1, kPrompt, kOpen, kClosed, kGroup, kInsert, kChange, kDelete, kSelect, kClose };

// Counts the runs of the stub form "UTesteTrava". SetUp resets it, and so does the start of
// WaysIn, so each WaysIn result counts only its own attempts.
std::atomic<int> formRuns{0};

// A minimal browse over the entry-items file whose form is "UTesteTrava", with just enough
// controls for the lock to act on.
class LockedBrowse : public MonthLockedBrowse {
public:
    explicit LockedBrowse(ui::ProcContext& ctx)
        : MonthLockedBrowse(ctx, "TesteTrava", "Janela Travada", dictionary::EntradaVorel(), "UTesteTrava",
                            {kPrompt, kOpen, kClosed, kGroup, kInsert, kChange, kDelete}) {}

    Level Setup() override {
        // The base setup runs first. Any level other than Benign is returned unchanged, and the
        // window is not built any further.
        if (Level l = ui::RegisterBrowse::Setup(); l != Level::Benign) return l;
        ui::Window& w = window();
        w.List(kList);
        // Setup creates kGroup nowhere else, and the three buttons below are parented to it, so
        // they come after this call.
        AddMonthLock();
        w.Button(kInsert, "&Inclui").Parent(kGroup);
        w.Button(kChange, "&Altera").Parent(kGroup);
        w.Button(kDelete, "&Exclui").Parent(kGroup);
        w.Button(kSelect, "&Seleciona");
        w.Button(kClose, "&Fecha");
        ui::BrowseManager& b = browse();
        b.SetList(kList);
        // The single column shows the entry's Numero right-aligned, so the seeded entry shows as
        // "7".
        b.AddColumn({"Número", 40, 'R', [this] { return std::to_string(file().rec<EntradaVorelRec>().Numero); }});
        ui::SortOrder byDate;
        byDate.key = file().desc().key_index(dictionary::keys::ENT_KEY_DATA);
        b.AddSortOrder(byDate);
        // These buttons, together with the Insert, Delete and Enter keys and the double click on
        // the list, are the seven ways into the form that WaysIn counts.
        SetButtons(b, kInsert, kChange, kDelete, kSelect);
        SetCloseButton(kClose);
        return Level::Benign;
    }
};

struct MonthLockTest : MovementFixture {
    // The browse's window handle. Open sets it, and every helper below reads it.
    int w = 0;
    void SetUp() override {
        MovementFixture::SetUp();
        formRuns = 0;
        // "UTesteTrava" is a stub form. It only counts its run and answers Cancelled, so nothing
        // is written and the browse stays ready for the next attempt.
        ui::ProcedureRegistry::Add("TesteTrava", [](ui::ProcContext& c) { LockedBrowse(c).Execute(); });
        ui::ProcedureRegistry::Add("UTesteTrava", [](ui::ProcContext& c) {
            ++formRuns;
            c.response = ui::Response::Cancelled;
        });
        // One entry dated 10 March 2016, in the fixture's working month, so the list has a row for
        // the keys and the double click to act on.
        Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) {
            r.DataEmissao = date::make(2016, 3, 10);
            r.Numero = 7;
        });
    }
    void Open() {
        ui->Start("TesteTrava");
        w = ui->WindowByCaption("Janela Travada");
    }
    // Tries every way into the form (the three buttons; Insert, Delete and Enter on the list; a
    // double click) and says how many of the seven reached it.
    int WaysIn() {
        formRuns = 0;
        // A button is pressed only while it is enabled, so a closed month adds nothing here. The
        // keys below are sent either way.
        for (int b : {kInsert, kChange, kDelete}) {
            if (ui->Enabled(ui->Control(w, b))) ui->Press(ui->Control(w, b));
            ui->WaitIdle();
        }
        for (int k : {ui::key::Insert, ui::key::Delete, ui::key::Enter}) {
            // The list is focused again before each key, so that every key goes to the list.
            ui->FocusOn(ui->Control(w, kList));
            ui->Key(w, k);
            ui->WaitIdle();
        }
        // With all seven ways reaching the form, the count is 3 buttons + 3 keys + 1 double click
        // = 7.
        ui->PickRow(ui->Control(w, kList), 1, true);
        ui->WaitIdle();
        return formRuns;
    }
    // A closed month shows "Mês Fechado", hides kOpen, shows kClosed and disables the group and
    // its three buttons; an open month shows the reverse. The trailing b names the failing control
    // id.
    void ExpectShows(bool closed) {
        EXPECT_EQ(ui->Text(ui->Control(w, kPrompt)), closed ? "Mês Fechado" : "Mês Aberto");
        EXPECT_EQ(ui->Hidden(ui->Control(w, kOpen)), closed);
        EXPECT_EQ(ui->Hidden(ui->Control(w, kClosed)), !closed);
        for (int b : {kGroup, kInsert, kChange, kDelete}) EXPECT_EQ(ui->Enabled(ui->Control(w, b)), !closed) << b;
    }
    // Reads the closing records in MESANO key order. A closing of March 2016 stored with company 0
    // reads "3/2016 empresa 0".
    std::vector<std::string> Closings() {
        return Read<FechamentoEscritaRec>(dictionary::FechamentoEscrita(), dictionary::keys::FEF_KEY_MESANO,
            [](const FechamentoEscritaRec& r) {
                date::Ymd d = date::split(r.MESANO);
                return std::to_string(d.month) + "/" + std::to_string(d.year) + " empresa " + std::to_string(r.CODEMPRESA);
            });
    }
    // Each log line reads as user, month/year, Tipo, then "hoje" when DATA is today. In these
    // tests a closing logs tipo 1 and a reopening logs tipo 0.
    std::vector<std::string> Log() {
        return Read<LogEscritaRec>(dictionary::LogEscrita(), dictionary::keys::LOG1_KEY_LOG,
            [](const LogEscritaRec& r) {
                date::Ymd d = date::split(r.MESANO);
                return std::string(r.USUARIO.clipped()) + " " + std::to_string(d.month) + "/" + std::to_string(d.year) +
                       " tipo " + std::to_string(r.Tipo) + (r.DATA == date::today() ? " hoje" : " outro dia");
            });
    }
};

TEST_F(MonthLockTest, ClosingCutsInsertChangeAndDeleteAndReopeningRestoresThem) {
    Open();
    ExpectShows(false);
    EXPECT_EQ(WaysIn(), 7);

    // "VerificaUsuario" now reports ANA. The padlock presses below need that identification, and
    // an empty user changes nothing.
    UserConfirms("ANA");
    // Pressing kOpen closes March 2016. It stores one closing with company 0 and cuts all seven
    // ways in.
    ui->Press(ui->Control(w, kOpen));
    ui->WaitIdle();
    ExpectShows(true);
    EXPECT_EQ(WaysIn(), 0);
    EXPECT_EQ(Closings(), (std::vector<std::string>{"3/2016 empresa 0"}));

    // Pressing kClosed reopens the month: the closing record is removed and the seven ways come
    // back.
    ui->Press(ui->Control(w, kClosed));
    ui->WaitIdle();
    ExpectShows(false);
    EXPECT_EQ(WaysIn(), 7);
    EXPECT_TRUE(Closings().empty());
    // Both lines may fall in one hundredth of a second, where the log's key puts the reopening first.
    std::vector<std::string> log = Log();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"ANA 3/2016 tipo 0 hoje", "ANA 3/2016 tipo 1 hoje"}));
    EXPECT_FALSE(ui->HasMessageBox());
}

TEST_F(MonthLockTest, AMonthClosedForAnyCompanyOpensClosedAndOtherMonthsStayOpen) {
    SeedClosedMonth(2016, 3);
    Open();
    ExpectShows(true);
    EXPECT_EQ(WaysIn(), 0);
    ui->CloseWindow(w);

    // Moving to company 2 and month 4 leaves March 2016, so the same window now opens with the
    // month open.
    shell::GLO_EMPRESA_CODIGO.Set(2);
    shell::GLO_MES.Set(4);
    Open();
    ExpectShows(false);
}

// A closing register that cannot be read leaves the month's state unknown: said once naming the
// file, and the month is shown and kept closed, so nothing is written into it.
TEST_F(MonthLockTest, AClosingRegisterThatCannotBeReadIsToldAndTheMonthKeptClosed) {
    SeedClosedMonth(2016, 3);
    // Damages the closing file's record pages. The ASSERT makes sure at least one page was
    // actually damaged before the window opens.
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(FileOf(dictionary::FechamentoEscrita())), 0);
    Open();
    ASSERT_TRUE(ui->HasMessageBox());
    EXPECT_EQ(ui->PendingMessageBox().title, "Record Retrieval Error");
    EXPECT_NE(ui->PendingMessageBox().text.find(FileShown(dictionary::FechamentoEscrita())), std::string::npos)
        << ui->PendingMessageBox().text;
    // Answering the single error message lets the browse finish opening with the month held
    // closed.
    ui->Answer(1);
    EXPECT_FALSE(ui->HasMessageBox());
    ExpectShows(true);
    EXPECT_EQ(WaysIn(), 0);
}

TEST_F(MonthLockTest, AUserWhoDoesNotIdentifyHimselfChangesNothing) {
    // An empty user cancels the identification, so the press on kOpen writes no closing and no log
    // line.
    UserConfirms("");
    Open();
    ui->Press(ui->Control(w, kOpen));
    ui->WaitIdle();
    ExpectShows(false);
    EXPECT_TRUE(Closings().empty());
    EXPECT_TRUE(Log().empty());
}

// The closing is logged all the same: every closing a clerk confirms leaves its log line.
TEST_F(MonthLockTest, AMonthChangedElsewhereMeanwhileShowsAsStoredAndTheClosingIsLogged) {
    UserConfirms("ANA");
    Open();
    SeedClosedMonth(2016, 3);  // another station closed it after this window opened
    ui->Press(ui->Control(w, kOpen));
    ui->WaitIdle();
    ExpectShows(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"ANA 3/2016 tipo 1 hoje"}));
    EXPECT_FALSE(ui->HasMessageBox());
    // One record, not two: the closing already stored is not written again.
    EXPECT_EQ(Closings(), (std::vector<std::string>{"3/2016 empresa 0"}));
}

// For the period May 2011, 15/03/2010 becomes 15/05/2011, keeping the day, and the clerk is told.
// A date already inside the period, or a zero date, comes back unchanged with no message. When the
// day does not exist in the target month, the month's last day is used.
TEST_F(MonthLockTest, CorrigeDataPeriodoMovesTheDateIntoItsPeriodsMonth) {
    struct Case {
        int year, month;   // the form's period
        date::Day typed, expected;
        bool message;
    } cases[] = {
        {2011, 5, date::make(2010, 3, 15), date::make(2011, 5, 15), true},
        {2011, 5, date::make(2011, 5, 31), date::make(2011, 5, 31), false},
        {2011, 4, date::make(2011, 3, 31), date::make(2011, 4, 30), true},   // no 31 April: its last day
        {2015, 2, date::make(2016, 2, 29), date::make(2015, 2, 28), true},
        {2011, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at -1, so a call that never set the result cannot pass for the zero case.
        date::Day got = -1;
        // The call runs as its own procedure, so the test can wait for its message box and answer
        // it while the call is still in progress.
        int t = rt->Start("Corrige",
                          [&](ui::ProcContext&) { got = CorrigeDataPeriodo({1, c.year, c.month}, c.typed); });
        if (c.message) {
            ui->WaitUntil([&] { return ui->HasMessageBox(); }, "the message");
            EXPECT_EQ(ui->PendingMessageBox().title, "Mes/Ano inválidos");
            EXPECT_EQ(ui->PendingMessageBox().text, "Corrigindo a data para o mês e ano selecionado");
            EXPECT_EQ(ui->PendingMessageBox().icon, ui::Icon::Question);
            ui->Answer(1);
        }
        // The procedure has to finish before got is read.
        WaitFinished(t);
        EXPECT_FALSE(ui->HasMessageBox());
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
}  // namespace vorel::movements::testing
