// A window's owner (whose work it holds) and the title a front end shows: the caption, and the
// owner after it while the owner is not the working one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "vorel/ui/headless.h"
#include "vorel/ui/headless_script.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window.h"

using namespace vorel::ui;

namespace {

using Parts = std::vector<std::string>;

// Each case builds a header with the caption and an owner, then checks Title against the working
// owner. An empty owner, an equal one, or one that is a leading part of the working one shows the
// caption alone. Any other owner has its parts appended after " — ", as in "Lançamentos — Empresa
// 1 — 03/2016".
TEST(WindowTitle, TheOwnerFollowsTheCaptionOnlyWhileItIsNotTheWorkingOne) {
    struct Case {
        Parts owner, working;
        const char* title;
    } cases[] = {
        {{}, {"Empresa 2", "02/2016"}, "Lançamentos"},                                  // nobody's window
        {{"Empresa 1", "03/2016"}, {"Empresa 1", "03/2016"}, "Lançamentos"},            // agrees
        {{"Empresa 1", "03/2016"}, {"Empresa 2", "03/2016"}, "Lançamentos — Empresa 1 — 03/2016"},
        {{"Empresa 1", "03/2016"}, {"Empresa 1", "02/2016"}, "Lançamentos — Empresa 1 — 03/2016"},
        {{"Empresa 1", "03/2016"}, {"Empresa 1"}, "Lançamentos — Empresa 1 — 03/2016"},  // no working month
        {{"Empresa 1"}, {"Empresa 1", "02/2016"}, "Lançamentos"},                       // a company's only
        {{"Empresa 1"}, {"Empresa 2", "03/2016"}, "Lançamentos — Empresa 1"},
        {{"Empresa 1", "03/2016"}, {}, "Lançamentos — Empresa 1 — 03/2016"},             // nothing working
        {{"Empresa 1"}, {}, "Lançamentos — Empresa 1"},
    };
    for (const Case& c : cases) {
        // A fresh header for each case, so no owner is left over from the case before.
        WindowHeader h;
        h.caption = "Lançamentos";
        h.owner = c.owner;
        EXPECT_EQ(Title(h, c.working), c.title) << c.title;
    }
}

// A window "Lista" on a thread whose owner is {"A", "1"}: "&Chama" calls a procedure that names
// its own owner {"B"} and opens "Chamada"; "&Inicia" starts "Iniciada" on a thread of its own.
void Janela(ProcContext& ctx, const std::string& caption, const std::function<void(int)>& botao = {}) {
    Window w(ctx, caption);
    w.Button(1, "&Chama");
    w.Button(2, "&Inicia");
    w.Open();
    // The loop runs until Accept returns event::None, so Janela returns only after the window is
    // done.
    for (Event e; (e = w.Accept()).code != event::None;) {
        // The button's control number goes to botao: 1 is "&Chama" and 2 is "&Inicia".
        if (e.code == event::Accepted && botao) botao(e.feq);
        if (e.code == event::CloseWindow) w.Close();
    }
}

TEST(WindowTitle, AWindowCarriesItsThreadsOwnerACalledProcedureItsOwnAndAStartedThreadItsStarters) {
    Runtime rt;
    // Registered by name before the list starts, so that rt.Start("Iniciada") from the button can
    // find it.
    ProcedureRegistry::Add("Iniciada", [](ProcContext& ctx) { Janela(ctx, "Iniciada"); });
    rt.Start("Lista", [](ProcContext& ctx) {
        // Set before Janela opens the window, so the window "Lista" carries {"A", "1"}.
        ctx.windowOwner = {"A", "1"};
        Janela(ctx, "Lista", [&ctx](int feq) {
            if (feq == 1)
                ctx.Call([](ProcContext& c) {
                    c.windowOwner = {"B"};
                    Janela(c, "Chamada");
                });
            if (feq == 2) ctx.runtime().Start("Iniciada");
        });
    });
    HeadlessDriver ui(rt);
    const int lista = ui.WindowByCaption("Lista");
    EXPECT_EQ(ui.Mirror(lista).header.owner, (Parts{"A", "1"}));
    // No working owner is set yet, so the owner differs from it and shows after the caption.
    EXPECT_EQ(ui.Title(lista), "Lista — A — 1");  // nothing working yet
    rt.SetWorkingOwner({"A", "1"});
    // The owner equals the working owner, so the caption stands alone.
    EXPECT_EQ(ui.Title(lista), "Lista");
    rt.SetWorkingOwner({"B", "1"});
    EXPECT_EQ(ui.Title(lista), "Lista — A — 1");

    ui.Press(ui.ByText(lista, "&Chama"));
    const int chamada = ui.WindowByCaption("Chamada");
    EXPECT_EQ(ui.Title(chamada), "Chamada");
    // Closing "Chamada" ends its Janela loop and returns from ctx.Call, so the handler has
    // finished before the next press.
    ui.CloseWindow(chamada);
    ui.Press(ui.ByText(lista, "&Inicia"));  // after the call, the caller's owner again
    const int iniciada = ui.WindowByCaption("Iniciada");
    EXPECT_EQ(ui.Mirror(iniciada).header.owner, (Parts{"A", "1"}));
    EXPECT_EQ(ui.Mirror(lista).header.owner, (Parts{"A", "1"}));
    rt.Shutdown();
}

TEST(WindowTitle, AScriptChoosesTheOlderOfTwoWindowsOfOneCaptionByItsTitleAndShowPrintsIt) {
    for (int n : {1, 2})
        ProcedureRegistry::Add("Dono" + std::to_string(n), [n](ProcContext& ctx) {
            // Each procedure names only a company, with no month.
            ctx.windowOwner = {"Empresa " + std::to_string(n)};
            Janela(ctx, "Janela");
        });
    Runtime rt;
    // Dono2's {"Empresa 2"} is a leading part of this working owner, so its title is "Janela";
    // Dono1's title is "Janela — Empresa 1".
    rt.SetWorkingOwner({"Empresa 2", "03/2016"});
    std::istringstream script(
        "start Dono1\n"
        "start Dono2\n"
        "caption\n"
        "window \"Janela — Empresa 1\"\n"
        "show\n"
        "window Janela\n"
        "show\n");
    std::ostringstream out;
    EXPECT_EQ(RunHeadlessScript(rt, script, out), 0) << out.str();
    // show prints a title line only when the title differs from the caption. The second window has
    // none, so "window Janela" picked Dono2's window.
    EXPECT_EQ(out.str(),
              "caption \"Janela\"\n"
              "window \"Janela\"\n"
              "  title \"Janela — Empresa 1\"\n"
              "  1 button \"&Chama\" [focus]\n"
              "  2 button \"&Inicia\"\n"
              "window \"Janela\"\n"
              "  1 button \"&Chama\" [focus]\n"
              "  2 button \"&Inicia\"\n");
}

}  // namespace
