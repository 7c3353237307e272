// Procedure threads, calls on the same thread, message boxes and the window event loop, driven
// through the headless driver.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "vorel/ui/headless.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/progress_window.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window.h"
#include "vorel/ui/window_controller.h"

using namespace vorel::ui;

namespace {

// A window with an entry, a check box and two buttons; "&OK" ends with Response 1.
void SimpleForm(ProcContext& ctx, std::string& name, bool& flag, std::vector<std::string>* log) {
    Window w(ctx, "Simple");
    w.Prompt(1, "Nome:");
    w.Entry(2, Use(name));
    w.Check(3, "Ativo", Use(flag));
    w.Button(4, "&OK");
    w.Button(5, "&Cancela");
    w.Open();
    for (Event e; (e = w.Accept()).code != event::None;) {
        if (log) log->push_back(std::string(event::Name(e.code)) + " " + std::to_string(e.feq));
        if (e.code == event::Accepted && e.feq == 4) { ctx.response = Response::Completed; w.Close(); }
        if (e.code == event::Accepted && e.feq == 5) { ctx.response = Response::Cancelled; w.Close(); }
        if (e.code == event::CloseWindow) w.Close();
    }
}

TEST(ProcedureThreads, CallOnTheSameThreadReturnsItsResponse) {
    Runtime rt;
    std::atomic<int> calledResponse{-1};
    std::atomic<bool> sameThread{false};
    std::atomic<int> requestSeen{-1};
    std::string name;
    bool flag = false;
    ProcedureRegistry::Add("TestCalled", [&](ProcContext& ctx) {
        requestSeen = static_cast<int>(ctx.request);
        SimpleForm(ctx, name, flag, nullptr);
    });
    rt.Start("TestCaller", [&](ProcContext& ctx) {
        auto me = std::this_thread::get_id();
        ctx.request = Request::View;
        Response r = ctx.Call("TestCalled", Request::Change);
        sameThread = me == std::this_thread::get_id();
        calledResponse = static_cast<int>(r);
        EXPECT_EQ(ctx.request, Request::View);  // the caller's own request is kept
    });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Simple");
    EXPECT_EQ(requestSeen, static_cast<int>(Request::Change));
    ui.Type(ui.ByPrompt(w, "Nome"), "Maria");
    ui.Press(ui.ByText(w, "OK"));
    ui.WaitIdle();
    EXPECT_EQ(calledResponse, 1);
    EXPECT_TRUE(sameThread);
    EXPECT_EQ(name, "Maria");
    EXPECT_THROW(rt.Start("NoSuchProcedure"), std::invalid_argument);
}

TEST(ProcedureThreads, TwoProceduresRunAtOnceAndALongLoopHoldsUpNoOther) {
    Runtime rt;
    std::atomic<bool> release{false};
    std::atomic<long> turns{0};
    int busy = rt.Start("Busy", [&](ProcContext& ctx) {
        while (!release && !ctx.StopRequested()) ++turns;  // a long computation
        ctx.response = Response::Completed;
    });
    // A generous time-out: the busy loop takes a whole core, and a loaded machine may be slow to
    // schedule the form's thread beside it.
    HeadlessDriver ui(rt, std::chrono::seconds(30));
    ui.AllowBusy(busy);
    ui.WaitUntil([&] { return turns > 0; }, "the loop to start");
    std::string name;
    bool flag = false;
    int form = rt.Start("Form", [&](ProcContext& ctx) { SimpleForm(ctx, name, flag, nullptr); });
    int w = ui.WindowByCaption("Simple");
    ui.Type(ui.ByPrompt(w, "Nome"), "José");
    ui.Press(ui.ByText(w, "&OK"));
    ui.WaitUntil([&] { return rt.Finished(form).has_value(); }, "the form to end");
    EXPECT_EQ(*rt.Finished(form), Response::Completed);
    EXPECT_FALSE(rt.Finished(busy).has_value());  // still looping
    long before = turns;
    ui.WaitUntil([&] { return turns > before; }, "the loop to go on");
    release = true;
    ui.WaitUntil([&] { return rt.Finished(busy).has_value(); }, "the loop to end");
}

TEST(ProcedureThreads, ShutdownEndsBlockedProceduresAndAnswersBoxesWithZero) {
    std::atomic<int> answer{-1};
    {
        Runtime rt;
        rt.Start("Asker", [&](ProcContext&) { answer = Message("Continua?", "Atenção", Icon::Question, "&Não|&Sim"); });
        std::string name;
        bool flag = false;
        rt.Start("Form", [&](ProcContext& ctx) { SimpleForm(ctx, name, flag, nullptr); });
        HeadlessDriver ui(rt);
        ASSERT_TRUE(ui.HasMessageBox());
        ASSERT_TRUE(ui.HasWindow("Simple"));
    }  // the runtime's destructor stops and joins both
    EXPECT_EQ(answer, 0);
}

// Starts from several threads at once, and one racing the shutdown: every procedure started runs
// and is joined once; no record is freed while its start is still settling (the sanitizers tell a
// freed record written to, or a thread never joined). Rounds, so that a narrow window is met.
constexpr int kRounds = 100;

TEST(ProcedureThreads, StartsFromTwoThreadsAtOnceAreEachJoined) {
    constexpr int kEach = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Runtime rt;
        std::atomic<int> ran{0};
        std::atomic<bool> go{false};
        std::vector<int> ids[2];
        // Each ends at once, so that the other thread's next start reaps it while it may be settling.
        auto starter = [&](int k) {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) ids[k].push_back(rt.Start("Breve", [&](ProcContext&) { ++ran; }));
        };
        std::thread a(starter, 0), b(starter, 1);
        go = true;
        a.join();
        b.join();
        rt.Shutdown();
        EXPECT_EQ(ran, 2 * kEach);
        for (const auto& v : ids)
            for (int id : v) EXPECT_TRUE(rt.Finished(id).has_value()) << id;
    }
}

TEST(ProcedureThreads, AStartRacingTheShutdownIsJoinedOrRefused) {
    constexpr int kStarters = 3;  // three starts that may be settling when the shutdown comes
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Runtime rt;
        std::atomic<int> started{0}, ran{0};
        std::vector<int> ids[kStarters];
        bool refused[kStarters] = {};
        std::vector<std::thread> starters;
        for (int k = 0; k < kStarters; ++k)
            starters.emplace_back([&, k] {
                try {
                    for (;;) {
                        ids[k].push_back(rt.Start("Breve", [&](ProcContext&) { ++ran; }));
                        ++started;
                    }
                } catch (const std::runtime_error&) {
                    refused[k] = true;  // the program is closing
                }
            });
        while (started < kStarters) std::this_thread::yield();
        rt.Shutdown();
        int total = 0;
        for (int k = 0; k < kStarters; ++k) {
            starters[k].join();
            EXPECT_TRUE(refused[k]);
            total += static_cast<int>(ids[k].size());
            for (int id : ids[k]) EXPECT_TRUE(rt.Finished(id).has_value()) << id;
        }
        EXPECT_EQ(ran, total);  // every start that went through ran to its end
    }
}

// A value each thread holds, handed down by the runtime built with a hand-over and by no other.
thread_local int tHeld = 0;

TEST(ProcedureThreads, EachRuntimeHandsDownItsOwnHandover) {
    Runtime::Options opt;
    opt.handover = {.take = [] { return std::shared_ptr<void>(std::make_shared<int>(tHeld)); },
                    .give = [](const std::shared_ptr<void>& v) { tHeld = *static_cast<int*>(v.get()); }};
    std::atomic<int> atThreadStart{-1};
    opt.threadStart = [&](ProcContext&) { atThreadStart = tHeld; };
    Runtime with(opt);
    Runtime without;
    std::atomic<int> started{-1}, child{-1}, plain{-1};
    tHeld = 7;
    std::atomic<int> childThread{0};
    const int t = with.Start("Starter", [&](ProcContext& ctx) {
        started = tHeld;
        tHeld = 9;  // what it starts takes its value as it is then
        childThread = ctx.runtime().Start("Child", [&](ProcContext&) { child = tHeld; });
    });
    const int u = without.Start("Plain", [&](ProcContext&) { plain = tHeld; });
    tHeld = 0;
    HeadlessDriver ui(with);
    ui.WaitUntil([&] { return with.Finished(t).has_value() && childThread && with.Finished(childThread).has_value(); },
                 "both ends");
    HeadlessDriver(without).WaitUntil([&] { return without.Finished(u).has_value(); }, "its end");
    EXPECT_EQ(atThreadStart, 9);  // given before threadStart (the child ran it last)
    EXPECT_EQ(started, 7);
    EXPECT_EQ(child, 9);
    EXPECT_EQ(plain, 0);  // nothing handed by a runtime built without one
}

TEST(MessageBoxes, TheAnswerReachesTheCodeThatAsked) {
    Runtime rt;
    std::string chosen;
    int number = 0;
    rt.Start("Asker", [&](ProcContext& ctx) {
        Window w(ctx, "Owner");
        w.Button(1, "&Go");
        w.Open();
        for (Event e; (e = w.Accept()).code != event::None;) {
            if (e.code == event::Accepted) {
                number = Message("Primeira?", "Atenção", Icon::Question, "&Sim|&Não", 2);
                chosen = Ask("Deseja continuar???", "Atenção!!!", Icon::Information, "&Não|&Sim");
                w.Close();
            }
        }
    });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Owner");
    ui.Press(ui.ByText(w, "Go"));
    const auto& box = ui.PendingMessageBox();
    EXPECT_EQ(box.title, "Atenção");
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_FALSE(ui.Mirror(w).header.enabled);  // the owner is disabled while it asks
    ui.Answer("&Não");
    EXPECT_EQ(ui.PendingMessageBox().text, "Deseja continuar???");
    ui.Answer("Sim");
    ui.WaitIdle();
    EXPECT_EQ(number, 2);
    EXPECT_EQ(chosen, "&Sim");
    EXPECT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_THROW(ui.Answer(1), DriverError);  // nothing waits any more
}

// A procedure an error ends tells it in a box before its windows close: the window the user worked
// in named (the form over its list), the error, and that what was typed and not saved was not
// saved; the windows stand behind the box greyed, with what was typed, and close once it is
// answered. An error the procedure catches itself shows no such box, and its windows close at its
// next box. A procedure without a window is named by its own name.
TEST(ProcedureThreads, AnErrorThatEndsAProcedureIsToldInABoxBeforeItsWindowsClose) {
    Runtime rt;
    std::string name;
    rt.Start("Cadastro", [&](ProcContext& ctx) {
        Window lista(ctx, "Lista");
        lista.Open();
        Window w(ctx, "Inclui");
        w.Entry(2, Use(name));
        w.Button(4, "&OK");
        w.Open();
        for (Event e; (e = w.Accept()).code != event::None;)
            if (e.code == event::Accepted && e.feq == 4) throw std::runtime_error("o arquivo mudou");
    });
    HeadlessDriver ui(rt);
    const int lista = ui.WindowByCaption("Lista"), w = ui.WindowByCaption("Inclui");
    ui.Type(ui.Control(w, 2), "Maria");
    ui.Press(ui.Control(w, 4));
    ASSERT_TRUE(ui.HasMessageBox());
    const MessageBoxAsked box = ui.PendingMessageBox();
    EXPECT_EQ(box.title, "Erro");
    EXPECT_EQ(box.text, "Um erro encerrou a janela \"Inclui\": o arquivo mudou.|A janela será fechada: o que foi "
                        "digitado nela e não foi gravado não foi gravado.");
    EXPECT_EQ(box.window, w);
    ASSERT_TRUE(ui.HasWindow("Inclui"));
    EXPECT_TRUE(ui.HasWindow("Lista"));
    EXPECT_FALSE(ui.Mirror(w).header.enabled);
    EXPECT_FALSE(ui.Mirror(lista).header.enabled);
    EXPECT_EQ(ui.Value(ui.Control(w, 2)), "Maria");
    ui.Answer(1);
    ui.WaitIdle();
    EXPECT_TRUE(ui.Windows().empty());

    rt.Start("Caught", [](ProcContext& ctx) {
        try {
            Window w(ctx, "Passageira");
            w.Open();
            throw std::runtime_error("tratado");
        } catch (const std::runtime_error&) {
            Message("O passo falhou.");
        }
    });
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the procedure's own box");
    EXPECT_EQ(ui.PendingMessageBox().text, "O passo falhou.");
    EXPECT_FALSE(ui.HasWindow("Passageira"));
    ui.Answer(1);
    ui.WaitIdle();

    rt.Start("Calculo", [](ProcContext&) { throw std::runtime_error("falhou"); });
    ui.WaitUntil([&] { return ui.HasMessageBox(); }, "the box");
    EXPECT_EQ(ui.PendingMessageBox().text, "Um erro encerrou o procedimento Calculo: falhou.");
    ui.Answer(1);
    ui.WaitIdle();
    EXPECT_EQ(ui.MessageBoxes().size(), 3u);
}

// The program closing makes a window's loop end; a procedure that then ends by an error shows no
// box (nobody would answer it) and its window closes: the shutdown is not held up.
TEST(ProcedureThreads, AnErrorAsTheProgramClosesHoldsUpNoShutdown) {
    std::atomic<bool> threw{false};
    {
        Runtime rt;
        rt.Start("Form", [&](ProcContext& ctx) {
            Window w(ctx, "Form");
            w.Open();
            while (w.Accept().code != event::None) {
            }
            threw = true;
            throw std::runtime_error("fechando");
        });
        HeadlessDriver ui(rt);
        ASSERT_TRUE(ui.HasWindow("Form"));
    }  // the destructor stops and joins
    EXPECT_TRUE(threw);
}

TEST(WindowModel, LeavingAChangedFieldAcceptsIt) {
    Runtime rt;
    std::vector<std::string> log;
    std::string name = "Ana";
    bool flag = true;
    rt.Start("Form", [&](ProcContext& ctx) { SimpleForm(ctx, name, flag, &log); });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Simple");
    EXPECT_EQ(ui.Value(ui.ByPrompt(w, "Nome")), "Ana");
    EXPECT_EQ(ui.Value(ui.ByText(w, "Ativo")), "1");
    EXPECT_EQ(ui.Focus(w), 2);
    ui.Key(w, key::Tab);  // unchanged: no accepted event
    EXPECT_EQ(ui.Focus(w), 3);
    ui.Type(ui.Control(w, 2), "Bia");
    ui.Key(w, key::Tab);
    EXPECT_EQ(name, "Bia");
    ui.Check(ui.Control(w, 3), false);
    EXPECT_FALSE(flag);
    ui.Key(w, key::ShiftTab);
    EXPECT_EQ(ui.Focus(w), 2);
    std::vector<std::string> want = {"open window 0", "selected 3", "selected 2", "accepted 2", "selected 3",
                                     "accepted 3", "selected 2"};
    EXPECT_EQ(log, want);
    ui.CloseWindow(w);
    EXPECT_FALSE(ui.HasWindow("Simple"));
}

TEST(WindowModel, AWindowRefusesUseFromAnotherThread) {
    Runtime rt;
    Window* made = nullptr;
    std::atomic<bool> ready{false};
    rt.Start("Owner", [&](ProcContext& ctx) {
        Window w(ctx, "Owned");
        w.Button(1, "&Fecha");
        made = &w;
        ready = true;
        w.Open();
        for (Event e; (e = w.Accept()).code != event::None;)
            if (e.code == event::Accepted) w.Close();
    });
    HeadlessDriver ui(rt);
    int id = ui.WindowByCaption("Owned");
    ASSERT_TRUE(ready);
    EXPECT_THROW(made->SetCaption("x"), std::logic_error);
    ui.Press(ui.ByText(id, "Fecha"));
}

}  // namespace

namespace {

TEST(ProgressWindow, ShowsProgressAndStopsWhenCancelled) {
    Runtime rt;
    std::atomic<long> reached{0};
    std::atomic<bool> goOn{false};
    int t = rt.Start("Long", [&](ProcContext& ctx) {
        ProgressWindow pw(ctx, "Calculando...");
        for (long i = 0; i < 1000000000L; ++i) {
            if (!pw.Update(i, 1000000000L, "Produto " + std::to_string(i))) break;
            reached = i;
            if (i == 10) while (!goOn && !ctx.StopRequested()) std::this_thread::yield();
        }
        ctx.response = Response::Cancelled;
    });
    HeadlessDriver ui(rt);
    ui.AllowBusy(t);
    ui.WaitUntil([&] { return reached >= 10; }, "ten steps");
    goOn = true;
    int w = ui.WindowByCaption("Calculando...");
    ui.WaitUntil([&] { return !ui.Text(ui.Control(w, ProgressWindow::kText)).empty(); }, "the progress text");
    ui.Press(ui.ByText(w, "&Cancela"));
    ui.WaitUntil([&] { return rt.Finished(t).has_value(); }, "the loop to stop");
    EXPECT_LT(reached.load(), 1000000000L - 1);
}

TEST(FileChooser, AsksTheFrontEndAndReturnsThePathOrNothing) {
    Runtime rt;
    std::optional<std::string> first, second;
    rt.Start("Photo", [&](ProcContext&) {
        FileChooser fc("Escolha um Arquivo", "Imagens | *.bmp;*.gif;*.jpg;*.wmf;*.ico;*.pcx");
        first = fc.File("/dados/Imagens");
        second = fc.File("/dados/Imagens");
    });
    HeadlessDriver ui(rt);
    EXPECT_EQ(ui.PendingFileDialog().title, "Escolha um Arquivo");
    EXPECT_EQ(ui.PendingFileDialog().folder, "/dados/Imagens");
    ui.AnswerFile("/dados/Imagens/foto.bmp");
    ui.AnswerFile("");
    ui.WaitIdle();
    EXPECT_EQ(first, "/dados/Imagens/foto.bmp");
    EXPECT_FALSE(second.has_value());
}

}  // namespace

namespace {

TEST(WindowModel, TimerAndPostedEventsReachTheLoop) {
    Runtime rt;
    std::vector<int> seen;
    std::atomic<bool> posted{false};
    rt.Start("Clock", [&](ProcContext& ctx) {
        Window w(ctx, "Relógio");
        w.Button(1, "&Fecha");
        w.SetTimer(1);
        w.Open();
        int ticks = 0;
        for (Event e; (e = w.Accept()).code != event::None;) {
            if (e.code == event::Timer && ++ticks == 3) w.Post(event::User + 7);
            if (e.code >= event::User) { seen.push_back(e.code - event::User); w.SetTimer(0); posted = true; }
            if (e.code == event::Accepted) w.Close();
        }
        seen.push_back(ticks);
    });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Relógio");
    ui.WaitUntil([&] { return posted.load(); }, "the posted event");
    ui.Press(ui.ByText(w, "&Fecha"));
    ui.WaitIdle();
    EXPECT_EQ(seen, (std::vector<int>{7, 3}));
}

}  // namespace

namespace {

TEST(WindowModel, ATextThatIsNotAValueKeepsTheFocusAndStopsTheOk) {
    Runtime rt;
    int quantity = 5;
    std::atomic<int> response{-1};
    rt.Start("Qtd", [&](ProcContext& ctx) {
        struct W : WindowController {
            int& q;
            W(ProcContext& c, int& qq) : WindowController(c, "Qtd", "Quantidade"), q(qq) {}
            Level Setup() override {
                WindowController::Setup();
                window().Prompt(1, "Quantidade:");
                // A variable that says nothing of what it takes: the field keeps the text.
                window().Entry(2, UseFn([this] { return std::to_string(q); },
                                        [this](const std::string& s) {
                                            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
                                                return false;
                                            q = std::stoi(s);
                                            return true;
                                        }));
                window().Entry(3, nullptr);
                window().Button(4, "&OK");
                SetOkButton(4);
                return Level::Benign;
            }
        } w(ctx, quantity);
        response = static_cast<int>(w.Execute());
    });
    HeadlessDriver ui(rt);
    int w = ui.WindowByCaption("Quantidade");
    ui.Type(ui.ByPrompt(w, "Quantidade"), "doze");
    ui.Key(w, key::Tab);
    EXPECT_EQ(ui.Focus(w), 2);
    ui.Press(ui.ByText(w, "&OK"));
    EXPECT_EQ(ui.Focus(w), 2);
    EXPECT_EQ(response, -1);  // still open
    EXPECT_EQ(quantity, 5);
    ui.Type(ui.ByPrompt(w, "Quantidade"), "12");
    ui.Press(ui.ByText(w, "&OK"));
    ui.WaitIdle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(quantity, 12);
}

}  // namespace
