// The Qt front end on the offscreen platform: the frame opens with its menu, toolbar and status
// zones; a register is opened from the menu, typed into with the keyboard (Tab, Enter, the
// keypad's decimal key) and saved, and the record lands; a message box disables only its own
// procedure's window; a browse's list shows as many rows as fit it as its window is resized; a picture
// shows its file and a click on it reaches the procedure as a press. With
// VOREL_SCREENS_DIR set, the tests also save pictures of what they show.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "browse_list.h"
#include "sample_register.h"
#include "vorel/qt/test_application.h"
#include "vorel/core/text.h"
#include "vorel/qt/front_end.h"
#include "vorel/ui/focus_highlighter.h"
#include "vorel/ui/pictured_use.h"
#include "vorel/ui/runtime.h"
#include "vorel/ui/window_controller.h"

namespace vorel::qt {
namespace {

// Every fixture starts by calling this, so the shared test QApplication exists before any widget,
// runtime or front end is built.
QApplication& App() { return vorel::qt::TestApplication(); }

// Each test gets its own temporary directory for state, settings and the sample table, plus a
// runtime built from the sample options. The front end is created later, by StartFrame or by the
// test itself, and TearDown releases these in a fixed order.
class Smoke : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer;
        // on failure it returns nullptr and SetUp stops there.
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorel-qt-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        // Both environment variables, the table path and the registered procedures are all set
        // before the runtime is constructed on the next lines.
        dir = tmpl;
        ::setenv("VOREL_STATE_DIR", (dir / "state").c_str(), 1);
        ::setenv("VOREL_SETTINGS_DIR", (dir / "settings").c_str(), 1);
        testing::SetSampleTablePath((dir / "TesteQt.tps").string());
        testing::RegisterSampleProcedures();
        // The runtime lives behind a pointer so TearDown can decide when it goes, after the front
        // end and after Shutdown.
        rt = std::make_unique<ui::Runtime>(testing::SampleRuntimeOptions());
        // This is set in each SetUp; the form test later checks the entry background that results
        // from it.
        ui::StandardHighlightColour().Set(13828095);  // what the login sets: a pale yellow
    }
    void TearDown() override {
        rt->Shutdown();  // procedure threads end before the front end goes
        // The front end was built over *rt, so it is released before the runtime it was given.
        front.reset();
        rt.reset();
        ::unsetenv("VOREL_STATE_DIR");
        ::unsetenv("VOREL_SETTINGS_DIR");
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    // The default wait is 20 seconds; tests pass 2000 or 5000 ms where they expect a quicker
    // result.
    bool Until(const std::function<bool()>& pred, int ms = 20000) { return qt::RunEventsUntil(pred, ms); }
    // Until every procedure waits for the user and every message is shown.
    void Settle() {
        // After the runtime reports idle, one more processEvents handles the Qt events already
        // queued by then.
        ASSERT_TRUE(Until([&] { return rt->Idle(); }));
        QCoreApplication::processEvents();
    }
    template <class W>
    W* Control(int window, int feq) {
        // qobject_cast returns nullptr when there is no control with that feq or when it is
        // another widget type, which is why callers check the result before using it.
        return qobject_cast<W*>(front->ControlWidget(window, feq));
    }
    void Shot(const char* name) {
        // Without VOREL_SCREENS_DIR this does nothing. Otherwise it grabs the whole main window
        // and saves it under the given file name in that directory.
        QByteArray dir = qgetenv("VOREL_SCREENS_DIR");
        if (dir.isEmpty()) return;
        QCoreApplication::processEvents();
        front->mainWindow()->grab().save(QDir(QString::fromUtf8(dir)).filePath(QString::fromUtf8(name)));
    }
    int StartFrame() {
        // The front end is created and shown before TesteFrame starts, so the frame's window has a
        // main window to appear in.
        front = std::make_unique<QtFrontEnd>(*rt);
        front->mainWindow()->resize(1000, 640);
        front->Show();
        front->mainWindow()->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(front->mainWindow()));
        rt->Start("TesteFrame");
        EXPECT_TRUE(Until([&] { return front->FrameWindow() != 0; }));
        // Returns 0 if the frame window did not appear within the wait.
        return front->FrameWindow();
    }

    std::filesystem::path dir;
    std::unique_ptr<ui::Runtime> rt;
    std::unique_ptr<QtFrontEnd> front;
};

TEST_F(Smoke, FrameShowsMenuToolbarAndStatusZones) {
    StartFrame();
    Settle();
    QMainWindow* mw = front->mainWindow();
    EXPECT_EQ(mw->windowTitle(), "Vorel  -  Teste");
    QStringList menus;
    for (QAction* a : mw->menuBar()->actions()) menus << a->text();
    // The menu bar's top-level actions, in order, keep their ampersands in the text.
    EXPECT_EQ(menus, (QStringList{"&Cadastros", "&Sair"}));
    QMenu* cad = mw->menuBar()->actions().front()->menu();
    ASSERT_NE(cad, nullptr);
    QAction* item = cad->actions().front();
    EXPECT_EQ(item->text(), "&Registro de Teste\tCtrl + T");
    // The text after the tab in the item's caption is also set as a real QKeySequence.
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+T"));
    auto* tb = mw->findChild<QToolBar*>("toolbar");
    ASSERT_NE(tb, nullptr);
    EXPECT_TRUE(tb->isVisible());
    // Toolbar controls are found by object name: "feq-" followed by the control's number, here 11.
    auto* company = tb->findChild<QWidget*>("feq-11");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->toolTip(), "Seleciona Empresa. < F2 >.");
    EXPECT_EQ(front->StatusZone(1), "Pronto");
    EXPECT_EQ(front->StatusZone(4), "12:34:56");
    Shot("frame.png");
    // The toolbar button's key works wherever the focus is in the main window.
    QTest::keyClick(mw, Qt::Key_F2);
    // Status zone 2 changes to "F2" only after the procedure has handled the key.
    EXPECT_TRUE(Until([&] { return front->StatusZone(2) == "F2"; }));
}

TEST_F(Smoke, RegisterTypedIntoAndSavedFromTheKeyboard) {
    StartFrame();
    Settle();
    // The menu's shortcut opens the browse on a thread of its own.
    QTest::keyClick(front->mainWindow(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Registros de Teste") != 0; }));
    // Window ids are looked up by caption. Each test reads the id once, after the window exists,
    // and keeps it.
    int browse = front->WindowByCaption("Registros de Teste");
    Settle();
    // Control 40 of the browse is the button that opens the insert form.
    auto* insert = Control<QPushButton>(browse, 40);
    ASSERT_NE(insert, nullptr);
    QTest::mouseClick(insert, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Inclui Registro de Teste") != 0; }));
    int form = front->WindowByCaption("Inclui Registro de Teste");
    Settle();
    // The browse below the form (same thread) takes no input meanwhile.
    EXPECT_FALSE(front->WindowWidget(browse)->findChild<QWidget*>("content-" + QString::number(browse))->isEnabled());

    auto* code = Control<QLineEdit>(form, 2);
    auto* desc = Control<QLineEdit>(form, 4);
    auto* value = Control<QLineEdit>(form, 6);
    ASSERT_TRUE(code && desc && value);
    // Keys are sent only once the code entry holds the focus that the form gives it when it opens.
    ASSERT_TRUE(Until([&] { return code->hasFocus(); }));
    QTest::keyClicks(code, "5102");
    QTest::keyClick(code, Qt::Key_Tab);  // the model moves the focus
    ASSERT_TRUE(Until([&] { return desc->hasFocus(); }));
    QTest::keyClicks(desc, "Venda de mercadoria");
    QTest::keyClick(desc, Qt::Key_Return);  // Enter moves on like Tab in an entry
    ASSERT_TRUE(Until([&] { return value->hasFocus(); }));
    QTest::keyClicks(value, "12");
    // With KeypadModifier, the decimal key turns into the comma separator the field shows: "12"
    // then the key then "50" gives "12,50".
    QTest::keyClick(value, Qt::Key_Period, Qt::KeypadModifier);  // the keypad's decimal key
    QTest::keyClicks(value, "50");
    EXPECT_EQ(value->text(), "12,50");
    Settle();
    // The focus highlight: a box around the focused entry, and its background.
    auto* box = front->WindowWidget(form)->findChild<QWidget*>("highlight");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The highlight box must enclose the focused entry's geometry, not just appear somewhere in
    // the form.
    EXPECT_TRUE(box->geometry().contains(value->geometry()));
    EXPECT_EQ(value->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xD2));

    auto* column = Control<QComboBox>(form, 8);
    auto* vehicle = Control<QComboBox>(form, 10);
    ASSERT_TRUE(column && vehicle);
    EXPECT_EQ(column->currentIndex(), -1);  // a new record shows no column chosen
    EXPECT_EQ(vehicle->currentText(), "CFO de Entrada de Veículo");
    // activated is emitted directly, as if a user had chosen an entry. Index 1 is stored as Coluna
    // 2 and index 2 as Veiculo 3, one above each index chosen.
    emit column->activated(1);
    emit vehicle->activated(2);
    QTest::mouseClick(Control<QCheckBox>(form, 11), Qt::LeftButton);
    Settle();
    Shot("form.png");

    // Control 14 is the form's OK button. The form's caption disappearing is the signal that the
    // record was written.
    QTest::mouseClick(Control<QPushButton>(form, 14), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Inclui Registro de Teste") == 0; }));
    auto records = testing::ReadSampleRecords();
    // The record is read back from the table file, not from the widgets, so these checks cover the
    // whole save path.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Codigo, 5102);
    EXPECT_EQ(text::to_utf8(text::clip(records[0].Descricao.value())), "Venda de mercadoria");
    EXPECT_EQ(text::clip(records[0].Valor.value()), "12,50");
    EXPECT_EQ(records[0].Coluna, 2);
    EXPECT_EQ(records[0].Veiculo, 3);
    EXPECT_EQ(records[0].Ativo, 1);

    // The form is gone; the browse takes input again and lists the record.
    Settle();
    auto* list = Control<QTableWidget>(browse, 30);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), "5102");
    EXPECT_EQ(list->item(0, 1)->text(), "Venda de mercadoria");
    // The value column is right-aligned; only the horizontal bits of the alignment are compared.
    EXPECT_EQ(list->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(front->WindowWidget(browse)->findChild<QWidget*>("content-" + QString::number(browse))->isEnabled());
    Shot("browse.png");
}

TEST_F(Smoke, MessageBoxDisablesOnlyItsOwnProceduresWindow) {
    StartFrame();
    Settle();
    // The form is started directly with an Insert request, and the browse is started separately
    // afterwards. That gives two procedures, so a box raised by one can be checked against the
    // other's window.
    rt->Start("UTesteRegistro", ui::Request::Insert);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Inclui Registro de Teste") != 0; }));
    int form = front->WindowByCaption("Inclui Registro de Teste");
    rt->Start("TesteRegistro");
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Registros de Teste") != 0; }));
    int browse = front->WindowByCaption("Registros de Teste");
    Settle();
    QTest::mouseClick(Control<QPushButton>(form, 14), Qt::LeftButton);  // OK with no code
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    Settle();
    QWidget* box = front->OpenDialog();
    EXPECT_EQ(box->windowTitle(), "Atenção");
    auto* text = box->findChild<QLabel*>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Código é Indispensável");
    auto content = [&](int w) { return front->WindowWidget(w)->findChild<QWidget*>("content-" + QString::number(w)); };
    // Only the form's content is disabled by its box; the browse's content stays enabled.
    EXPECT_FALSE(content(form)->isEnabled());
    EXPECT_TRUE(content(browse)->isEnabled());
    // The other procedure goes on: its window answers while the box waits.
    QTest::mouseClick(Control<QPushButton>(browse, 43), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Registros de Teste") == 0; }));
    auto buttons = box->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "&OK");
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    // Both conditions are waited on together, because re-enabling the form follows the box closing
    // rather than happening at the same moment.
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr && content(form)->isEnabled(); }));
    Settle();
    EXPECT_EQ(front->mainWindow()->focusWidget(), Control<QLineEdit>(form, 2));  // the form selected the code again
    // The failed OK wrote nothing.
    EXPECT_TRUE(testing::ReadSampleRecords().empty());
}

TEST_F(Smoke, ABrowseShowsAsManyRowsAsFitItsList) {
    // Forty records are more than the list shows at either size used below, so resizing always has
    // rows left to add or drop.
    std::vector<testing::SampleRecord> records(40);
    for (int i = 0; i < 40; ++i) {
        records[static_cast<std::size_t>(i)].Codigo = static_cast<std::uint16_t>(i + 1);
        records[static_cast<std::size_t>(i)].Descricao = text::from_utf8("Item " + std::to_string(i + 1));
    }
    ASSERT_TRUE(testing::WriteSampleRecords(records));
    StartFrame();
    Settle();
    rt->Start("TesteRegistro");
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Registros de Teste") != 0; }));
    int browse = front->WindowByCaption("Registros de Teste");
    Settle();
    auto* list = dynamic_cast<BrowseList*>(front->ControlWidget(browse, 30));
    ASSERT_NE(list, nullptr);
    // The list counts as filled once its row count equals rowsFit, the number of rows its current
    // height holds.
    auto filled = [&] { return list->rowCount() == list->rowsFit(); };
    ASSERT_TRUE(Until(filled));
    QWidget* sub = front->WindowWidget(browse);
    int rows = list->rowCount();
    int height = sub->height();
    // Taller: the model sends more rows, from the same first record.
    sub->resize(sub->width(), height + 6 * list->verticalHeader()->defaultSectionSize());
    ASSERT_TRUE(Until([&] { return filled() && list->rowCount() > rows; }));
    // The page grows downward and still starts at record 1.
    EXPECT_EQ(list->item(0, 0)->text(), "1");
    // Shorter again with a row below the new bottom highlighted: the page ends on it.
    int taller = list->rowCount();
    // This clicks the second-to-last row of the taller page. Codes start at 1, so row index
    // taller-2 holds code taller-1. With 10 rows and 16 taller, row 14 (code 15) is highlighted,
    // and after shrinking, row 9 of 10 shows "15".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(taller - 2, 0)).center());
    Settle();
    sub->resize(sub->width(), height);
    ASSERT_TRUE(Until([&] { return filled() && list->rowCount() == rows; }));
    EXPECT_EQ(list->item(rows - 1, 0)->text(), QString::number(taller - 1));
    EXPECT_EQ(list->item(rows - 1, 0)->background().color(), list->palette().color(QPalette::Highlight));
}

TEST_F(Smoke, ALocatorIsTypedIntoKeyByKey) {
    std::vector<testing::SampleRecord> records(5);
    const std::pair<int, const char*> rows[] = {
        {1102, "MINAS GERAIS"}, {5102, "SAO PAULO"}, {5405, "SANTA CATARINA"}, {6102, "PARANA"}, {6405, "BAHIA"}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].Codigo = static_cast<std::uint16_t>(rows[i].first);
        records[i].Descricao = rows[i].second;
    }
    ASSERT_TRUE(testing::WriteSampleRecords(records));
    StartFrame();
    Settle();
    rt->Start("TesteRegistro");
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Registros de Teste") != 0; }));
    int browse = front->WindowByCaption("Registros de Teste");
    Settle();
    auto* list = dynamic_cast<BrowseList*>(front->ControlWidget(browse, 30));
    auto* code = Control<QLineEdit>(browse, 23);
    ASSERT_TRUE(list && code);
    auto highlighted = [&](int column) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, column)->background().color() == list->palette().color(QPalette::Highlight))
                return list->item(r, column)->text();
        return QString();
    };
    // Opening: row 1 highlighted, the locator blank (not the last record the list read).
    ASSERT_TRUE(Until([&] { return list->rowCount() == 5; }));
    // At opening, the first record (1102) is highlighted.
    EXPECT_EQ(highlighted(0), "1102");
    EXPECT_EQ(code->text(), "");
    // Typed key by key, each key moving the list (a number: 5, 54 and 540 reach 1102 first): the
    // locator keeps what was typed, its cursor at the end.
    ASSERT_TRUE(Until([&] { return code->hasFocus(); }));
    // Settle after each key, so the list has moved for one key before the next is typed.
    for (char c : std::string("5405")) {
        QTest::keyClick(code, c);
        Settle();
    }
    EXPECT_EQ(code->text(), "5405");
    // After four characters the cursor is at position 4: the locator was not retyped in a way that
    // moves it back.
    EXPECT_EQ(code->cursorPosition(), 4);
    EXPECT_EQ(highlighted(0), "5405");
    // The description's tab (its access key), which takes the focus to its locator, then "SA"
    // key by key.
    QTest::keyClick(code, Qt::Key_S, Qt::AltModifier);
    Settle();
    auto* name = Control<QLineEdit>(browse, 24);
    // The description's locator is on the tab that Alt+S shows, so it must become visible before
    // it can take the focus.
    ASSERT_TRUE(Until([&] { return name->isVisible(); }));
    ASSERT_TRUE(Until([&] { return name->hasFocus(); }));
    for (char c : std::string("SA")) {
        // Shift gives capital letters, matching the upper-case descriptions. "SA" leads to SANTA
        // CATARINA, the first description starting with "SA" in code order.
        QTest::keyClick(name, c, Qt::ShiftModifier);
        Settle();
    }
    EXPECT_EQ(name->text(), "SA");
    EXPECT_EQ(highlighted(1), "SANTA CATARINA");
}

TEST_F(Smoke, TheMainWindowOpensMaximisedThenAsItWasClosed) {
    // Each run builds a fresh front end with frameSettings set, starts the frame, lets the test
    // act on the main window, then ends the frame and drops the front end. The three runs share
    // this test's settings directory, so what one run leaves is what the next one opens with.
    auto run = [&](const std::function<void(QMainWindow&)>& use) {
        FrontEndOptions options;
        options.frameSettings = "Vorel.ini";
        front = std::make_unique<QtFrontEnd>(*rt, options);
        int frame = rt->Start("TesteFrame");
        ASSERT_TRUE(Until([&] { return front->FrameWindow() != 0 && front->mainWindow()->isVisible(); }));
        Settle();
        use(*front->mainWindow());
        ui::UserEvent sair;
        sair.kind = ui::UserEvent::Press;
        sair.window = front->FrameWindow();
        sair.feq = 4;  // "&Sair"
        // Sair is pressed by posting a user event to the runtime, not by clicking the menu. The
        // wait on the next line covers both the procedure finishing and the frame window going.
        rt->Post(sair);
        ASSERT_TRUE(Until([&] { return rt->Finished(frame).has_value() && front->FrameWindow() == 0; }));
        front.reset();
    };
    QRect closed;
    run([&](QMainWindow& mw) {
        EXPECT_TRUE(mw.isMaximized()) << "nothing stored: the whole screen";
        mw.showNormal();
        mw.setGeometry(40, 30, 760, 540);
        QCoreApplication::processEvents();
        // The geometry is read after processEvents, so it is the one actually applied to the
        // window.
        closed = mw.geometry();
    });
    run([&](QMainWindow& mw) {
        EXPECT_FALSE(mw.isMaximized());
        EXPECT_EQ(mw.geometry(), closed);
        mw.showMaximized();
        QCoreApplication::processEvents();
    });
    run([](QMainWindow& mw) { EXPECT_TRUE(mw.isMaximized()) << "closed maximised, opens maximised"; });
}

TEST_F(Smoke, APictureShowsItsFileAndAClickOnItPressesIt) {
    StartFrame();
    Settle();
    const std::string file = (dir / "Logo.bmp").string();
    // An 8 by 8 BMP is written into the test's own directory, so the picture has a real file to
    // load.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(file), "BMP"));
    // The counter is atomic because the procedure thread increments it and the test thread reads
    // it.
    std::atomic<int> pressed{0};
    rt->Start("Logo", [&pressed, file](ui::ProcContext& ctx) {
        ui::Window w(ctx, "Logo");
        w.Add(1, ui::ControlType::Image).Text(file).At(4, 4, 40, 40);
        w.Add(2, ui::ControlType::Image).Text("").At(50, 4, 40, 40);  // no file: shows nothing
        w.Open();
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;) {
            // Only a press on control 1 counts. The empty picture, control 2, is never clicked.
            if (e.code == ui::event::Accepted && e.feq == 1) ++pressed;
            if (e.code == ui::event::CloseWindow) w.Close();
        }
    });
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Logo") != 0; }));
    Settle();
    const int w = front->WindowByCaption("Logo");
    auto* logo = Control<QLabel>(w, 1);
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());
    // A picture with no file shows a null pixmap rather than failing.
    EXPECT_TRUE(Control<QLabel>(w, 2)->pixmap().isNull());
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_TRUE(Until([&] { return pressed == 1; }));
}

}  // namespace
}  // namespace vorel::qt

namespace vorel::qt {
namespace {

TEST_F(Smoke, AWindowIsToldWhenAnotherOneBecomesActive) {
    StartFrame();
    Settle();
    // Written by the Aviso procedure thread and read here, hence atomic.
    std::atomic<int> lostFocus{0};
    rt->Start("Aviso", [&lostFocus](ui::ProcContext& ctx) {
        ui::Window w(ctx, "Aviso");
        w.String(1, "Aguarde");
        w.Open();
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;) {
            // Aviso closes itself the first time it is told another window became active. A second
            // LoseFocus would not arrive, because the window is gone.
            if (e.code == ui::event::LoseFocus) {
                ++lostFocus;
                w.Close();
            }
            if (e.code == ui::event::CloseWindow) w.Close();
        }
    });
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Aviso") != 0; }));
    Settle();
    EXPECT_EQ(lostFocus, 0) << "opening and showing a window does not take its focus away";
    // Opening another procedure's window makes it the active one, which is what sends Aviso its
    // LoseFocus.
    rt->Start("TesteRegistro");
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Aviso") == 0; })) << "closed on losing the focus";
    EXPECT_EQ(lostFocus, 1);
    EXPECT_NE(front->WindowByCaption("Registros de Teste"), 0);
}

}  // namespace
}  // namespace vorel::qt

namespace vorel::qt {
namespace {

TEST_F(Smoke, AWindowWhoseProcedureWorksShowsTheBusyCursor) {
    StartFrame();
    Settle();
    // Both flags cross threads: the test releases the loop through work, and the procedure reports
    // its end through worked.
    std::atomic<bool> work{false}, worked{false};
    rt->Start("Trabalho", [&](ui::ProcContext& ctx) {
        ui::Window w(ctx, "Trabalho");
        w.Button(1, "&Calcular");
        w.Open();
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;) {
            if (e.code == ui::event::CloseWindow) w.Close();
            if (e.code == ui::event::Accepted && e.feq == 1) {
                while (work) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a long computation
                worked = true;
            }
        }
    });
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Trabalho") != 0; }));
    Settle();
    int w = front->WindowByCaption("Trabalho");
    QWidget* window = front->WindowWidget(w);
    // A window waiting for the user has no cursor of its own set (WA_SetCursor false).
    EXPECT_FALSE(window->testAttribute(Qt::WA_SetCursor)) << "waiting for the user";
    // work is set before the click, so the procedure is still looping when the cursor is checked.
    work = true;
    QTest::mouseClick(Control<QPushButton>(w, 1), Qt::LeftButton);
    // The busy cursor is awaited rather than checked at once, since it appears only after the
    // press reaches the procedure.
    ASSERT_TRUE(Until([&] { return window->testAttribute(Qt::WA_SetCursor); }, 5000));
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
    work = false;
    // Clearing work ends the loop; the cursor is cleared only after the procedure is back in
    // Accept.
    ASSERT_TRUE(Until([&] { return worked && !window->testAttribute(Qt::WA_SetCursor); }, 5000))
        << "back to the ordinary cursor once it waits for the user again";
}

TEST_F(Smoke, ADeleteQuestionOpenWhenTheProgramEndsDeletesNothing) {
    testing::SampleRecord r;
    r.Codigo = 7;
    r.Descricao = "Parafuso";
    ASSERT_TRUE(testing::WriteSampleRecords({r}));
    StartFrame();
    Settle();
    rt->Start("TesteRegistro");
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Registros de Teste") != 0; }));
    int browse = front->WindowByCaption("Registros de Teste");
    Settle();
    // Control 42 of the browse opens the delete form for the highlighted record, the only one
    // here.
    QTest::mouseClick(Control<QPushButton>(browse, 42), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Exclui Registro de Teste") != 0; }));
    int form = front->WindowByCaption("Exclui Registro de Teste");
    Settle();
    // OK on the delete form asks for confirmation; the question is what is left open.
    QTest::mouseClick(Control<QPushButton>(form, 14), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    Settle();
    auto* text = front->OpenDialog()->findChild<QLabel*>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Confirma a exclusão deste registro?");
    // The user leaves the program with the question on screen.
    rt->Shutdown();
    auto records = testing::ReadSampleRecords();
    ASSERT_EQ(records.size(), 1u) << "the unanswered question deleted the record";
    EXPECT_EQ(records[0].Codigo, 7);
}

// A procedure that an error ends: the box names the window, which stands behind it greyed until the
// box is answered, then closes; the same box open when the program ends holds up no shutdown.
TEST_F(Smoke, AProcedureEndedByAnErrorIsToldInABoxBeforeItsWindowCloses) {
    StartFrame();
    Settle();
    // The procedure throws from inside its Accept loop the moment Grava is pressed. The runtime
    // reports the exception in a box titled "Erro" that names the window.
    auto comErro = [](ui::ProcContext& ctx) {
        ui::Window w(ctx, "Janela com Erro");
        w.Button(1, "&Grava");
        w.Open();
        for (ui::Event e; (e = w.Accept()).code != ui::event::None;)
            if (e.code == ui::event::Accepted && e.feq == 1) throw std::runtime_error("o arquivo mudou");
    };
    // The first pass answers the box. The second calls Shutdown with the box still open, then
    // returns, which also ends the loop and the test.
    for (const bool responde : {true, false}) {
        SCOPED_TRACE(responde ? "answered" : "the program ends");
        rt->Start("ComErro", comErro);
        ASSERT_TRUE(Until([&] { return front->WindowByCaption("Janela com Erro") != 0; }));
        const int w = front->WindowByCaption("Janela com Erro");
        Settle();
        QTest::mouseClick(Control<QPushButton>(w, 1), Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
        Settle();
        QWidget* box = front->OpenDialog();
        EXPECT_EQ(box->windowTitle(), "Erro");
        auto* text = box->findChild<QLabel*>("text");
        ASSERT_NE(text, nullptr);
        // Only the start of the text is fixed; anything after the first sentence is allowed.
        EXPECT_TRUE(text->text().startsWith("Um erro encerrou a janela \"Janela com Erro\": o arquivo mudou.")) << text->text().toStdString();
        // The window is still listed, under the same id, while its error box is open.
        EXPECT_EQ(front->WindowByCaption("Janela com Erro"), w);
        if (!responde) {
            rt->Shutdown();  // returns: the box holds nothing up
            return;
        }
        // QList::value(0) yields nullptr rather than reading out of range when the box has no
        // buttons.
        QTest::mouseClick(box->findChildren<QPushButton*>().value(0), Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr && front->WindowByCaption("Janela com Erro") == 0; }));
    }
}

TEST_F(Smoke, AnEntryTakesNoMoreThanItsPictureAndField) {
    StartFrame();
    Settle();
    rt->Start("UTesteRegistro", ui::Request::Insert);
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Inclui Registro de Teste") != 0; }));
    int form = front->WindowByCaption("Inclui Registro de Teste");
    Settle();
    auto* code = Control<QLineEdit>(form, 2);
    auto* desc = Control<QLineEdit>(form, 4);
    auto* value = Control<QLineEdit>(form, 6);
    ASSERT_TRUE(code && desc && value);
    // The length limit is the shorter of the picture's width and the field's size. Value's picture
    // gives 14 against a field of 16, so 14 is the limit.
    EXPECT_EQ(code->maxLength(), 4) << "@n4";
    EXPECT_EQ(desc->maxLength(), 40) << "@s40 over a field of 40";
    EXPECT_EQ(value->maxLength(), 14) << "@n-14`2 over a field of 16: the picture is shorter";
    desc->setFocus();
    // Keys typed one at a time stop at the limit: of 45 typed, 40 remain.
    QTest::keyClicks(desc, QString(45, QChar('x')));
    EXPECT_EQ(desc->text(), QString(40, QChar('x')));
    // A paste is never cut: it goes in whole, and leaving the field says it does not fit.
    QGuiApplication::clipboard()->setText(QString(45, QChar('y')));
    Settle();
    // selectAll first, so the paste replaces the 40 x's instead of adding to them.
    desc->selectAll();
    QTest::keyClick(desc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(desc->text().toStdString(), std::string(45, 'y'));
    // Leaving the field is what checks the length and raises the box.
    QTest::keyClick(desc, Qt::Key_Tab);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    Settle();
    auto* text = front->OpenDialog()->findChild<QLabel*>("text");
    ASSERT_NE(text, nullptr);
    // Its lines, wrapped to the screen, read as one.
    EXPECT_EQ(text->text().replace('\n', ' ').toStdString(),
              "Texto longo demais: o campo aceita até 40 caracteres e o texto digitado tem 45.");
    QTest::mouseClick(front->OpenDialog()->findChildren<QPushButton*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    EXPECT_EQ(desc->text().toStdString(), std::string(45, 'y')) << "kept as pasted, to be shortened";
    // After the box, the focus returns to the description so the text can be shortened.
    EXPECT_EQ(front->mainWindow()->focusWidget(), desc);
}

// A rate field given letters or twenty digits, or a code field given "12ab", through the widgets: the box says what
// the field takes, and once it is answered the field shows its value from before the typing and keeps the focus.
class Taxa : public ui::WindowController {
public:
    // Setup runs the base Setup first, then adds three entries to the controller's window. It
    // returns Benign, which is the level this test expects the window to open at.
    explicit Taxa(ui::ProcContext& ctx) : ui::WindowController(ctx, "Taxa", "Taxa de Teste") {}
    ui::Level Setup() override {
        ui::WindowController::Setup();
        ui::Window& w = window();
        // value() is called directly on the parse result; "12.5" is shown as "12,5000" through the
        // four-decimal binding.
        taxa_ = Decimal::parse("12.5").value();
        w.Entry(1, ui::UseDecimal(taxa_, 4), "@n-9.4");
        w.Entry(2, ui::Use(outro_));
        w.Entry(3, ui::Use(codigo_));
        return ui::Level::Benign;
    }

private:
    // Seven digits, four of them decimals. The error text names 3 integers and 4 decimals, that is
    // 7 minus 4.
    DecimalField<7, 4> taxa_;
    std::string outro_;
    // Starts at 7, the value shown again after "12ab" is refused. Its uint16_t type gives the
    // range 0 to 65535 in that message.
    std::uint16_t codigo_ = 7;
};

TEST_F(Smoke, ANumberFieldGivenLettersOrTooManyDigitsSaysWhatItTakesAndShowsItsValueAgain) {
    StartFrame();
    Settle();
    rt->Start("Taxa", [](ui::ProcContext& ctx) { Taxa(ctx).Execute(); });
    ASSERT_TRUE(Until([&] { return front->WindowByCaption("Taxa de Teste") != 0; }));
    const int w = front->WindowByCaption("Taxa de Teste");
    Settle();
    auto* taxa = Control<QLineEdit>(w, 1);
    ASSERT_NE(taxa, nullptr);
    EXPECT_EQ(taxa->text(), "12,5000");
    taxa->setFocus();
    // Twenty digits: the widget takes the picture's nine, still more integers than the field holds.
    for (const QString& typed : {QString("abc"), QString(20, QChar('9'))}) {
        // Select everything first, so what is typed replaces "12,5000".
        taxa->selectAll();
        QTest::keyClicks(taxa, typed);
        QTest::keyClick(taxa, Qt::Key_Tab);
        ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; })) << typed.toStdString();
        Settle();
        QWidget* box = front->OpenDialog();
        auto* text = box->findChild<QLabel*>("text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Valor inválido: o campo aceita números de até 3 inteiros e 4 decimais.");
        auto buttons = box->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
        Settle();
        // After the box, the field shows its value from before the typing, whichever of the two
        // inputs was refused.
        EXPECT_EQ(taxa->text(), "12,5000") << typed.toStdString();
        EXPECT_EQ(front->mainWindow()->focusWidget(), taxa) << typed.toStdString();
    }
    // A code field given "12ab" is not stored as 12.
    auto* codigo = Control<QLineEdit>(w, 3);
    ASSERT_NE(codigo, nullptr);
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClicks(codigo, "12ab");
    QTest::keyClick(codigo, Qt::Key_Tab);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    Settle();
    auto* text = front->OpenDialog()->findChild<QLabel*>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Valor inválido: o campo aceita números de 0 a 65535.");
    QTest::mouseClick(front->OpenDialog()->findChildren<QPushButton*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    // The code field shows 7 again, not 12 taken from the digits before "ab".
    EXPECT_EQ(codigo->text(), "7");
    EXPECT_EQ(front->mainWindow()->focusWidget(), codigo);
}

}  // namespace
}  // namespace vorel::qt
