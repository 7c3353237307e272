// A window with little in it (two buttons) is made wide enough to show its caption whole: the
// caption is what tells the user which repair the window runs. The title bar names whose the window
// is while that is not the working owner.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

#include "vorel/qt/front_end.h"
#include "vorel/qt/test_application.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window.h"

namespace vorel::qt {
namespace {

// The caption is long enough that a window sized only for two buttons would cut it.
constexpr const char* kCaption = "Ajustar Lançamento de Entrada - Campo 14-Base Calc. / 17-Base Op. Própria";

TEST(WindowCaption, ANarrowWindowIsWideEnoughForItsCaption) {
    TestApplication();
    ui::Runtime runtime;
    auto front = std::make_unique<QtFrontEnd>(runtime);
    front->mainWindow()->resize(1200, 800);
    front->Show();
    // The procedure stays in its Accept loop until it returns None, closing the window on
    // CloseWindow, so the window stays open while the test measures it.
    runtime.Start("Ajuste", [](ui::ProcContext& ctx) {
        ui::Window w(ctx, kCaption);
        w.Button(1, "&Ajustar");
        w.Button(2, "&Cancelar");
        w.Open();
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;)
            if (e.code == ui::event::CloseWindow) w.Close();
    });
    // Widgets are inspected only once the window is registered under its caption and the runtime
    // reports idle.
    ASSERT_TRUE(RunEventsUntil([&] { return front->WindowByCaption(kCaption) != 0 && runtime.Idle(); }));
    QWidget* button = front->ControlWidget(front->WindowByCaption(kCaption), 1);
    ASSERT_NE(button, nullptr);
    QMdiSubWindow* sub = nullptr;
    // Walks up from control 1, the Ajustar button, to the MDI sub-window that frames it.
    for (QWidget* p = button; p && !sub; p = p->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(p);
    ASSERT_NE(sub, nullptr);
    QCoreApplication::processEvents();
    QFont title = sub->font();
    title.setBold(true);
    // The caption is measured in the sub-window's font made bold, and the sub-window must be at
    // least that wide.
    EXPECT_GE(sub->width(), QFontMetrics(title).horizontalAdvance(QString::fromUtf8(kCaption)));
    // The runtime is shut down before the front end that shows its windows is destroyed.
    runtime.Shutdown();
    front.reset();
}

// The sub-window of the window with that caption (the newest), or nullptr.
QMdiSubWindow* SubWindow(QtFrontEnd& front, const char* caption) {
    // When no such window or control is found the button is null, the loop never runs, and nullptr
    // comes back.
    QWidget* button = front.ControlWidget(front.WindowByCaption(caption), 1);
    QMdiSubWindow* sub = nullptr;
    for (QWidget* p = button; p && !sub; p = p->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(p);
    return sub;
}

TEST(WindowCaption, TheTitleBarNamesTheWindowsOwnerWhileItIsNotTheWorkingOne) {
    TestApplication();
    ui::Runtime runtime;
    auto front = std::make_unique<QtFrontEnd>(runtime);
    front->Show();
    // The working owner and the window's owner are the same here, so the title starts as the bare
    // caption.
    runtime.SetWorkingOwner({"Empresa 1", "03/2016"});
    runtime.Start("Lancamentos", [](ui::ProcContext& ctx) {
        ctx.windowOwner = {"Empresa 1", "03/2016"};
        ui::Window w(ctx, "Janela de Lançamentos de Entrada");
        w.Button(1, "&Fecha");
        w.Open();
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;)
            if (e.code == ui::event::CloseWindow) w.Close();
    });
    ASSERT_TRUE(RunEventsUntil([&] { return front->WindowByCaption("Janela de Lançamentos de Entrada") != 0 && runtime.Idle(); }));
    QMdiSubWindow* sub = SubWindow(*front, "Janela de Lançamentos de Entrada");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle().toStdString(), "Janela de Lançamentos de Entrada");
    runtime.SetWorkingOwner({"Empresa 2", "03/2016"});  // F2
    // The title changes through events, so the test waits for the owner's name to appear before
    // checking the exact text.
    ASSERT_TRUE(RunEventsUntil([&] { return sub->windowTitle().contains("Empresa 1"); }));
    // The title joins caption, owner name and period with em dashes.
    EXPECT_EQ(sub->windowTitle().toStdString(), "Janela de Lançamentos de Entrada — Empresa 1 — 03/2016");
    runtime.SetWorkingOwner({"Empresa 1", "03/2016"});
    // Setting the working owner back to the window's owner removes the suffix again.
    ASSERT_TRUE(RunEventsUntil([&] { return !sub->windowTitle().contains("Empresa 1"); }));
    EXPECT_EQ(sub->windowTitle().toStdString(), "Janela de Lançamentos de Entrada");
    runtime.Shutdown();
    front.reset();
}

}  // namespace
}  // namespace vorel::qt
