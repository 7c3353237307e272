// The exit invoice import's window under the Qt front end, driven by keyboard only: the file typed,
// the layout list's highlighted row taken as the choice, "&Ler arquivo" by its letter, and where the
// focus is after the read: on "Importa Arquivo" once a read succeeded, on "&Ler arquivo" when it
// did not; never outside the window. An Escape held down to close the file dialog closes only it,
// also as a window manager delivers the key's repeats.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

#include "import_fixture.h"
#include "vorel/qt/front_end.h"
#include "vorel/qt/held_key.h"
#include "vorel/qt/test_application.h"

namespace vorel::integration::testing {
namespace {

constexpr const char* kCaption = "Importação do Lançamentos de Saídas por Notas Fiscais";
enum : int { kArquivo = 4, kBusca = 5, kLayouts = 7, kLer = 13, kImporta = 15 };

struct ImportKeys : ImportFixture {
    void SetUp() override {
        qt::TestApplication();
        ImportFixture::SetUp();
        StopUser();  // the clerk is the Qt front end here
        rt = std::make_unique<ui::Runtime>(vorel::testing::WithDictionary());
        front = std::make_unique<qt::QtFrontEnd>(*rt);
        front->mainWindow()->resize(1366, 768);
        front->Show();
        LayoutPadrao(17, 2, "Saídas do cliente");
    }
    void TearDown() override {
        rt->Shutdown();
        front.reset();
        rt.reset();
        ImportFixture::TearDown();
    }
    bool Until(const std::function<bool()>& pred, int ms = 10000) { return qt::RunEventsUntil(pred, ms); }
    void Settle() {
        ASSERT_TRUE(Until([&] { return rt->Idle(); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Until([&] { return rt->Idle(); }));
    }
    bool FocusOn(int window, int feq) {
        QWidget* w = front->ControlWidget(window, feq);
        QWidget* f = QApplication::focusWidget();
        return w && f && (f == w || w->isAncestorOf(f));
    }
    static std::string Named(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p->objectName().startsWith("feq-")) return p->objectName().toStdString();
        return w ? std::string("<") + w->metaObject()->className() + ">" : std::string("<none>");
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        if (!f) f = QApplication::activeWindow();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, k, mods);
        Settle();
    }
    void Keys(const std::string& text) {
        for (char c : text) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            QTest::keyClick(f, c);
        }
        Settle();
    }
    // The box's words, its lines (wrapped to the screen) read as one.
    std::string Box() {
        QWidget* d = front->OpenDialog();
        auto* text = d ? d->findChild<QLabel*>("text") : nullptr;
        return text ? text->text().replace('\n', ' ').toStdString() : std::string("(no message box)");
    }
    int Open() {
        rt->Start("ImportaSaidasNota");
        EXPECT_TRUE(Until([&] { return front->WindowByCaption(kCaption) != 0; }));
        Settle();
        const int w = front->WindowByCaption(kCaption);
        EXPECT_TRUE(Until([&] { return FocusOn(w, kArquivo); })) << Named(QApplication::focusWidget());
        return w;
    }
    // The file typed, Enter, and Enter again past the file look-up button: the focus is on the
    // layout list, its only row highlighted.
    void TypeFile(int w, const std::string& arquivo) {
        Keys(arquivo);
        Key(Qt::Key_Return);
        ASSERT_TRUE(Until([&] { return FocusOn(w, kBusca); }, 3000)) << Named(QApplication::focusWidget());
        Key(Qt::Key_Return);
        ASSERT_TRUE(Until([&] { return FocusOn(w, kLayouts); }, 3000)) << Named(QApplication::focusWidget());
    }

    std::unique_ptr<ui::Runtime> rt;
    std::unique_ptr<qt::QtFrontEnd> front;
};

std::string Linha(const std::string& numero, const std::string& mes) {
    return LinhaPadrao(17, {{3, numero}, {4, "05"}, {5, mes}, {6, "2016"}});
}

TEST_F(ImportKeys, TheHighlightedLayoutIsTheChoiceAndASuccessfulReadSelectsTheImport) {
    const std::string arquivo = File("notas.txt", Linha("000001", "03") + "\r\n" + Linha("000002", "03") + "\r\n");
    const int w = Open();
    TypeFile(w, arquivo);
    if (const char* d = std::getenv("VOREL_SCREENS_DIR"))
        front->mainWindow()->grab().save(QString::fromUtf8(d) + "/import-layouts.png");
    Key(Qt::Key_Home);  // the row shown highlighted, chosen by the keyboard
    Key(Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    EXPECT_EQ(Box(), "Leitura Efetuada com sucesso");
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(w, kImporta); }, 3000)) << Named(QApplication::focusWidget());
    EXPECT_TRUE(front->ControlWidget(w, kImporta)->isEnabled());
}

TEST_F(ImportKeys, AReadThatFailsKeepsTheFocusOnLer) {
    const std::string arquivo = File("abril.txt", Linha("000003", "03") + "\r\n" + Linha("000004", "04") + "\r\n");
    const int w = Open();
    TypeFile(w, arquivo);
    Key(Qt::Key_Space);
    Key(Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() != nullptr; }));
    EXPECT_EQ(Box(), "Ocorreu um erro fatal, a nota de número 4 possui a Data com mês diferente ao selecionado!!!");
    Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    EXPECT_TRUE(Until([&] { return FocusOn(w, kLer); }, 3000)) << Named(QApplication::focusWidget());
    EXPECT_FALSE(front->ControlWidget(w, kImporta)->isEnabled());
}

// Escape held down on the file dialog: the dialog closes, and the key's auto-repeat, which then
// reaches the import window, does not close that window too; a new press of Escape does. The
// repeats come as an X server with a window manager sends them (times in milliseconds, as seen
// there): a release and a press of the same time, most marked as repeats, but some not (the press
// had not come in when the release was marked), the first one among them.
TEST_F(ImportKeys, EscapeHeldOnTheFileDialogClosesOnlyTheDialog) {
    const int w = Open();
    QTest::mouseClick(front->ControlWidget(w, kBusca), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return qobject_cast<QFileDialog*>(front->OpenDialog()) != nullptr; }));
    QWidget* dialog = front->OpenDialog();
    QWidget* inDialog = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    press.setTimestamp(1389626);
    QCoreApplication::sendEvent(inDialog, &press);
    ASSERT_TRUE(Until([&] { return front->OpenDialog() == nullptr; }));
    Settle();
    ASSERT_TRUE(Until([&] { return FocusOn(w, kArquivo); }, 3000)) << Named(QApplication::focusWidget());
    qt::EscapeSegurado([&] {
        Settle();
        ASSERT_EQ(front->WindowByCaption(kCaption), w) << "closed by a repeat";
    });
    Settle();
    EXPECT_EQ(front->WindowByCaption(kCaption), w);
    qt::EnviaEscape(QEvent::KeyPress, false, qt::kNovaPressaoDeEscape);
    qt::EnviaEscape(QEvent::KeyRelease, false, qt::kNovaPressaoDeEscape + 86);
    EXPECT_TRUE(Until([&] { return front->WindowByCaption(kCaption) == 0; }, 3000));
}

// The same under a real window manager, the key held down by the X server's own repeat: run with
// QT_QPA_PLATFORM=xcb on a display where a window manager runs and xdotool is installed (Xvfb and
// a light window manager will do); skipped elsewhere.
TEST_F(ImportKeys, EscapeHeldUnderAWindowManagerClosesOnlyTheDialog) {
    if (!qt::HaGerenciadorDeJanelas()) GTEST_SKIP() << "no X display with a window manager, or no xdotool";
    for (int i = 0; i < 20; ++i) {
        const int w = Open();
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == front->mainWindow(); }, 5000));
        QTest::mouseClick(front->ControlWidget(w, kBusca), Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return qobject_cast<QFileDialog*>(front->OpenDialog()) != nullptr; }));
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == front->OpenDialog(); }, 5000));
        qt::SegurandoEscapeNoServidor();
        Until([] { return false; }, 2000);
        ASSERT_EQ(front->OpenDialog(), nullptr) << "try " << i;
        ASSERT_EQ(front->WindowByCaption(kCaption), w) << "the import window closed at try " << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(Until([&] { return front->WindowByCaption(kCaption) == 0; }, 3000)) << "try " << i;
        Settle();
    }
}

}  // namespace
}  // namespace vorel::integration::testing
