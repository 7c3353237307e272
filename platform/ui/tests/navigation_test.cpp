// KeyboardNavigator and FocusHighlighter in a window procedure, driven headless; saved window
// positions; CriticalSection and LockGuard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "vorel/ui/critical_section.h"
#include "vorel/ui/headless.h"
#include "vorel/ui/toolbar.h"
#include "vorel/ui/window_controller.h"

using namespace vorel::ui;

namespace {

// Runs a NavWindow procedure headless and checks how keys, repeated events and clicks move the
// focus or press buttons, how the focus highlight follows the focused control, and how a maximize
// moves the highlight. The fixture sets the highlight colour, starts the procedure on the runtime
// and finds its window by caption; each test then drives it through the HeadlessDriver and reads
// back the focus, values, control state and Seen counters. Separate tests cover a plain Window
// with its own loop for disabled groups, a FocusHighlighter with no runtime thread, window
// positions saved to a settings file in a temporary directory, and LockGuard across threads.
enum : int {
    kEntryA = 2, kEntryOff = 3, kList = 4, kDrop = 5, kNotes = 6, kOk = 7, kNext = 8, kCheck = 9,
    kHidden = 10, kEntryB = 11, kLines = 12
};

// Handler call counts, held by the fixture and reached by reference from the window, so a test
// sees which buttons or list accepts actually ran.
struct Seen {
    int okPressed = 0;
    int nextPressed = 0;
    int listAccepted = 0;
};

class NavWindow : public WindowController {
public:
    NavWindow(ProcContext& ctx, Seen& seen) : WindowController(ctx, "NavWindow", "Navegação"), seen_(seen) {}
    Level Setup() override {
        WindowController::Setup();
        Window& w = window();
        w.Prompt(1, "Nome:");
        w.Entry(kEntryA, Use(a_)).At(100, 10, 80, 12);
        w.Entry(kEntryOff, Use(b_)).At(100, 30, 80, 12).Disable();
        w.List(kList, {{"Código", 30, 'R'}}).At(10, 50, 200, 80)
            .Rows({{{"1"}}, {{"2"}}, {{"3"}}}).Selected(1);
        w.DropList(kDrop, Use(col_), {"1 CFO Entrada", "2 Saída Consumidor Final"}).At(100, 140, 80, 12);
        w.TextBox(kNotes, Use(notes_)).At(10, 160, 200, 40);
        w.Button(kOk, "&OK");
        w.Button(kNext, "&Próximo");
        w.Check(kCheck, "Ativo", Use(flag_)).At(10, 210, 60, 12);
        w.Entry(kHidden, Use(c_)).Hide();
        w.Entry(kEntryB, Use(d_)).At(100, 230, 80, 12);
        w.List(kLines, {{"Linha", 30, 'R'}}).At(10, 250, 200, 40);  // a grid without rows
        // The window starts at 400 by 300; the maximize test doubles it, so every place it checks
        // doubles too.
        w.SetPosition({0, 0, 400, 300});
        // kOk is what a fresh Enter on a list with rows presses.
        w.SetDefaultButton(kOk);
        // An excluded button keeps Enter as a press instead of a move to the next control.
        navigator().ExcludeControl(kOk);
        // OnWindowEvent calls this resizer on Maximized and Sized, which is how controls and the
        // highlight box follow a maximize.
        SetResizer(&resizer_);
        OnButton(kOk, [this] { ++seen_.okPressed; return Level::Benign; });
        OnButton(kNext, [this] { ++seen_.nextPressed; return Level::Benign; });
        // A list's accept reaches OnAccepted under the list's feq just like a button's click, so
        // the same handler map counts it.
        OnButton(kList, [this] { ++seen_.listAccepted; return Level::Benign; });
        return Level::Benign;
    }

private:
    Seen& seen_;
    Resizer resizer_;
    std::string a_, b_, c_, d_, notes_;
    int col_ = 0;
    bool flag_ = false;
};

struct NavFixture : ::testing::Test {
    Runtime rt;
    HeadlessDriver ui{rt};
    Seen seen;
    int w = 0;
    void SetUp() override {
        // Must come before Start: OpenWindow reads StandardHighlightColour when it sets up the
        // highlighter, and the box tests expect this value.
        StandardHighlightColour().Set(13828095);
        rt.Start("Nav", [this](ProcContext& ctx) { NavWindow(ctx, seen).Execute(); });
        w = ui.WindowByCaption("Navegação");
    }
    // Setting the focus first keeps each case independent of where the previous one left it.
    void FocusAndPress(int feq, int keyCode) {
        ui.FocusOn(ui.Control(w, feq));
        ui.Key(w, keyCode);
    }
};

TEST_F(NavFixture, KeysMoveByControlKind) {
    struct Case {
        const char* what;
        int from, keyCode, focusAfter;
    };
    // The focus order is the order of creation. The disabled kEntryOff and the hidden kHidden are
    // passed over, and moving on from kLines, the last control, wraps round to kEntryA.
    const Case cases[] = {
        {"entry: Enter moves on, over the disabled entry", kEntryA, key::Enter, kList},
        {"entry: Down moves on", kEntryA, key::Down, kList},
        {"entry: Up moves back", kEntryB, key::Up, kCheck},
        {"entry: Left stays", kEntryA, key::Left, kEntryA},
        {"entry: Right stays", kEntryA, key::Right, kEntryA},
        {"list: Right moves on", kList, key::Right, kDrop},
        {"list: Left moves back", kList, key::Left, kEntryA},
        {"drop list: Enter moves on", kDrop, key::Enter, kNotes},
        {"button not excluded: Enter moves on", kNext, key::Enter, kCheck},
        {"check box: Up moves back", kCheck, key::Up, kNext},
        {"check box: Down moves on, over the hidden entry", kCheck, key::Down, kEntryB},
        {"list without rows: Enter moves on, the default button is not pressed", kLines, key::Enter, kEntryA},
    };
    for (const Case& c : cases) {
        FocusAndPress(c.from, c.keyCode);
        EXPECT_EQ(ui.Focus(w), c.focusAfter) << c.what;
    }
    // No key in these cases may press a button, not even Enter on the rowless list or on kNext.
    EXPECT_EQ(seen.nextPressed, 0);
    EXPECT_EQ(seen.okPressed, 0);
}

TEST_F(NavFixture, EnterKeepsItsOwnMeaningOnListsExcludedButtonsAndTextBoxes) {
    // Enter on a list with rows presses kOk, and the focus stays on the list.
    FocusAndPress(kList, key::Enter);  // a list that does not drop down: the default button
    EXPECT_EQ(seen.okPressed, 1);
    EXPECT_EQ(ui.Focus(w), kList);
    FocusAndPress(kOk, key::Enter);    // excluded button: pressed
    EXPECT_EQ(seen.okPressed, 2);
    ui.Type(ui.Control(w, kNotes), "linha 1");
    ui.Key(w, key::Enter);             // passed on as Shift+Enter: a new line, focus stays
    EXPECT_EQ(ui.Focus(w), kNotes);
    EXPECT_EQ(ui.Value(ui.Control(w, kNotes)), "linha 1\n");
    // Enter, and only Enter, is an alert key on the text box.
    EXPECT_TRUE(ui.State(ui.Control(w, kNotes)).alertKeys == std::vector<int>{key::Enter});
}

// A held Enter's repeat (a front end marks it) moves on as Tab wherever it lands and presses
// nothing; a text box takes it as a new line. A repeated click presses nothing, a repeated double
// click on a list only highlights its row. A second press soon after another counts as a repeat
// once the program has acted since the first (a record saved, a window closed, a run started).
TEST_F(NavFixture, ARepeatedEnterOrClickOnlyMovesTheFocus) {
    // Builds one front-end event and waits for the runtime to go idle, so the assertions after it
    // see its effect. An afterActs of 0 ties the press to no earlier act.
    auto post = [&](UserEvent::Kind kind, int feq, int number, const char* text, bool repeat,
                    std::uint64_t afterActs = 0) {
        UserEvent e;
        e.kind = kind;
        e.window = w;
        e.feq = feq;
        e.number = number;
        e.text = text;
        e.repeat = repeat;
        e.afterActs = afterActs;
        rt.Post(e);
        ui.WaitIdle();
    };
    const struct {
        const char* what;
        int from, focusAfter;
    } enters[] = {
        {"entry", kEntryA, kList},
        {"list with rows (its fresh Enter presses the default button)", kList, kDrop},
        {"excluded button (its fresh Enter presses it)", kOk, kNext},
        {"button", kNext, kCheck},
    };
    // A repeated Enter moves on as Tab does on every kind of control, even where a fresh Enter
    // would press something.
    for (const auto& c : enters) {
        ui.FocusOn(ui.Control(w, c.from));
        post(UserEvent::Key, c.from, key::Enter, "", true);
        EXPECT_EQ(ui.Focus(w), c.focusAfter) << c.what;
    }
    ui.Type(ui.Control(w, kNotes), "linha 1");
    post(UserEvent::Key, kNotes, key::Enter, "", true);
    EXPECT_EQ(ui.Focus(w), kNotes);
    EXPECT_EQ(ui.Value(ui.Control(w, kNotes)), "linha 1\n");
    // A repeated click on OK and a repeated accept on row 2 only move the selection; the sum
    // checks that none of the three handlers ran.
    post(UserEvent::Press, kOk, 0, "", true);
    post(UserEvent::PickRow, kList, 2, "accept", true);
    EXPECT_EQ(ui.State(ui.Control(w, kList)).selected, 2);
    EXPECT_EQ(seen.okPressed + seen.nextPressed + seen.listAccepted, 0);

    // Holds the act count the front end saw before its first press.
    const std::uint64_t acts = rt.Acts();
    post(UserEvent::Press, kNext, 0, "", false, acts);  // nothing acted since: pressed
    EXPECT_EQ(seen.nextPressed, 1);
    // Moves the runtime's count past acts, so the next two events, still carrying the old count,
    // are taken as repeats and press nothing.
    rt.NoteActed();
    post(UserEvent::Press, kNext, 0, "", false, acts);
    post(UserEvent::PickRow, kList, 3, "accept", false, acts);
    EXPECT_EQ(seen.nextPressed, 1);
    EXPECT_EQ(seen.okPressed, 0);
    post(UserEvent::Press, kNext, 0, "", false);  // a press of its own
    EXPECT_EQ(seen.nextPressed, 2);
}

TEST_F(NavFixture, TheFocusedControlIsHighlightedAndTheBoxFollowsItOnMaximize) {
    // kEntryB at (100, 230, 80, 12) gives the box (98, 228, 84, 16), two pixels out on each side.
    ui.FocusOn(ui.Control(w, kEntryB));
    const auto& h = ui.Mirror(w).header;
    EXPECT_TRUE(h.box.shown);
    EXPECT_EQ(h.box.rect, (Rect{98, 228, 84, 16}));
    EXPECT_EQ(h.box.fill, 13828095);
    EXPECT_EQ(ui.State(ui.Control(w, kEntryB)).bg, 13828095);
    ui.FocusOn(ui.Control(w, kNext));  // buttons are not highlighted: the old highlight goes
    EXPECT_FALSE(ui.Mirror(w).header.box.shown);
    EXPECT_EQ(ui.State(ui.Control(w, kEntryB)).bg, kDefaultColour);
    ui.FocusOn(ui.Control(w, kEntryA));
    // At twice the size kEntryA sits at (200, 20, 160, 24), so its box is (198, 18, 164, 28).
    ui.Maximize(w, {0, 0, 800, 600});
    EXPECT_EQ(ui.Mirror(w).header.box.rect, (Rect{198, 18, 164, 28}));
}

// A control inside a disabled group is passed over like a disabled one (the front end greys it with
// its group), and reached again once the group is enabled.
TEST(Navigation, TabPassesOverTheControlsOfADisabledGroup) {
    enum : int { kFirst = 1, kGroup, kInside, kLast, kToggle };
    Runtime rt;
    HeadlessDriver ui{rt};
    rt.Start("Grupo", [](ProcContext& ctx) {
        std::string a, b, c;
        // A bare Window with its own loop, with no controller or navigator. It closes on
        // CloseWindow and enables the group when kToggle is accepted.
        Window w(ctx, "Grupo");
        w.Entry(kFirst, Use(a)).At(10, 10, 60, 12);
        w.Add(kGroup, ControlType::Group, "Fornecedor").At(5, 30, 200, 40).Disable();
        w.Entry(kInside, Use(b)).Parent(kGroup).At(10, 45, 60, 12);
        w.Entry(kLast, Use(c)).At(10, 80, 60, 12);
        w.Button(kToggle, "&Filtrar");
        w.Open();
        for (Event e; (e = w.Accept()).code != event::None;) {
            if (e.code == event::CloseWindow) w.Close();
            if (e.code == event::Accepted && e.feq == kToggle) w[kGroup].Enable();
        }
    });
    const int w = ui.WindowByCaption("Grupo");
    ui.FocusOn(ui.Control(w, kFirst));
    ui.Key(w, key::Tab);
    // The first Tab passes over both the disabled group and kInside inside it.
    EXPECT_EQ(ui.Focus(w), kLast);
    ui.Press(ui.Control(w, kToggle));
    ui.FocusOn(ui.Control(w, kFirst));
    ui.Key(w, key::Tab);
    EXPECT_EQ(ui.Focus(w), kInside);
    rt.Shutdown();
}

TEST(FocusHighlighter, ADisabledOrHiddenControlNeverGetsTheBox) {
    Runtime rt;
    // The window is built on the test thread and never opened; the highlighter is driven by hand.
    ProcContext ctx(rt, 1, "T");
    Window w(ctx, "T");
    w.Entry(1, nullptr).At(10, 10, 50, 10);
    w.Entry(2, nullptr).At(10, 30, 50, 10).Disable();
    w.Entry(3, nullptr).At(10, 50, 50, 10).Hide();
    w.Button(4, "&OK");
    FocusHighlighter fh;
    fh.Setup(w, StandardConfig(255));
    fh.Draw(w, 1);
    EXPECT_EQ(fh.current(), 1);
    EXPECT_TRUE(w.header().box.shown);
    // Each pass erases first, so any box shown would come from this Draw. A 0 names no control,
    // and after the erase control 1 has its default colour again.
    for (int feq : {2, 3, 4, 0}) {
        fh.Erase(w);
        fh.Draw(w, feq);
        EXPECT_EQ(fh.current(), 0) << feq;
        EXPECT_FALSE(w.header().box.shown) << feq;
        EXPECT_EQ(w[1].state().bg, kDefaultColour) << feq;
    }
}

TEST(WindowPositions, AreStoredUnderTheProcedureNameAndRestored) {
    // The directory is named after the process id, and the environment variable puts the settings
    // file there, so the test can read Vorel.ini from it.
    auto dir = std::filesystem::temp_directory_path() / ("vorel-ui-pos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("VOREL_SETTINGS_DIR", dir.c_str(), 1);
    Runtime rt;
    HeadlessDriver ui(rt);
    Rect seen;
    auto proc = [&](ProcContext& ctx) {
        struct W : WindowController {
            using WindowController::WindowController;
            Level Setup() override {
                WindowController::Setup();
                window().Button(1, "&Fecha");
                SetCancelButton(1);
                RememberPosition();
                return Level::Benign;
            }
        } win(ctx, "WLegenda", "Legenda dos funcionários");
        win.Execute();
    };
    rt.Start("WLegenda", proc);
    int w = ui.WindowByCaption("Legenda dos funcionários");
    ui.Resize(w, {15, 25, 300, 200});
    // The cancel button closes the window with Cancelled; Teardown then stores the position, since
    // the window was opened.
    ui.Press(ui.ByText(w, "&Fecha"));
    std::ifstream in(dir / "Vorel.ini");
    std::stringstream text;
    text << in.rdbuf();
    // The section is the procedure name, not the caption.
    for (const char* k : {"[WLegenda]", "Maximize=0", "Minimize=0", "XPos=15", "YPos=25", "Width=300", "Height=200"})
        EXPECT_NE(text.str().find(k), std::string::npos) << k << "\n" << text.str();
    // The same procedure is started again: RestorePosition finds XPos and sets the stored place
    // before Open.
    rt.Start("WLegenda", proc);
    w = ui.WindowByCaption("Legenda dos funcionários");
    EXPECT_EQ(ui.Mirror(w).header.at, (Rect{15, 25, 300, 200}));
    ui.Press(ui.ByText(w, "&Fecha"));
    ::unsetenv("VOREL_SETTINGS_DIR");
    std::filesystem::remove_all(dir);
}

TEST(LockGuard, HoldsOneSectionAtATime) {
    CriticalSection a, b;
    LockGuard g;
    g.Acquire(&a);
    EXPECT_EQ(g.held(), &a);
    g.Acquire(&b);  // leaves a
    EXPECT_EQ(g.held(), &b);
    bool other = false;
    // The try runs on another thread, so its success shows that a is free to other threads once b
    // was taken.
    std::thread t([&] { other = a.Handle().try_lock(); if (other) a.Handle().unlock(); });
    t.join();
    EXPECT_TRUE(other);
    // Acquiring nullptr lets go of b and holds nothing.
    g.Acquire(nullptr);
    EXPECT_EQ(g.held(), nullptr);
    std::thread t2([&] { other = b.Handle().try_lock(); if (other) b.Handle().unlock(); });
    t2.join();
    EXPECT_TRUE(other);
}

}  // namespace
