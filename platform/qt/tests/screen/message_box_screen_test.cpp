// A message box on a screen of 1366 x 768 pixels, the smallest the offices use: a long message (the
// refusal of a save that names a file and both tables) and a path longer than a line are wrapped
// within the screen, the path broken too, with nothing of the text left out; a message of more lines
// than the screen holds scrolls, and in both the box and its button stay inside the screen. With
// VOREL_SCREENS_DIR set, the test saves a picture of each box.
//
// The program runs alone: its offscreen platform is given the 1366 x 768 screen before its Qt
// application starts.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs.h"
#include "vorel/qt/test_application.h"

namespace vorel::qt {
namespace {

// The Qt application on the offscreen platform with one screen of 1366 x 768.
QApplication& AppOn1366x768() {
    if (!QApplication::instance()) {
        const std::filesystem::path config =
            std::filesystem::temp_directory_path() / ("vorel-screen-1366x768-" + std::to_string(::getpid()) + ".json");
        std::ofstream(config) << R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
        TestApplication();
        std::filesystem::remove(config);
    }
    return TestApplication();
}

std::string LongPath() {
    std::string path = "/srv/escritorio/vorel";
    for (int i = 0; i < 12; ++i) path += "/pasta_dos_clientes_" + std::to_string(i);
    return path + "/00000001/2016/Entradas.Tps";
}

// The text without the breaks the box may have put in it (at blanks, or inside a long word).
QString Unbroken(QString text) {
    text.remove('\n');
    text.remove(' ');
    return text;
}

TEST(MessageBoxOnTheScreen, ALongMessageAndALongPathAreWrappedWithinTheScreen) {
    AppOn1366x768();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1366, 768));
    const std::string path = LongPath();
    const struct {
        const char* what;
        std::string text;
        bool scrolls;
    } cases[] = {
        {"a refusal naming a long path",
         "O lançamento não foi gravado: erro 47 (Arquivo inválido: o arquivo é da tabela ForCli, não da tabela "
         "EntradaVorel (" + path + "); restaure a cópia de segurança do arquivo). Nada foi gravado.|" + path,
         false},
        {"more lines than the screen holds",
         [] {
             std::string t = "Linhas que não puderam ser importadas:";
             for (int i = 1; i <= 80; ++i) t += "|Linha " + std::to_string(i) + ": o produto não está cadastrado.";
             return t;
         }(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MessageBoxAsked box;
        box.dialog = 1;
        box.title = "Atenção!!!";
        box.text = c.text;
        box.icon = ui::Icon::Exclamation;
        box.buttons = {"&OK"};
        int answered = 0;
        QWidget* d = ShowMessageBox(nullptr, box, [&](int n) { answered = n; });
        ASSERT_TRUE(RunEventsUntil([&] { return d->isVisible(); }));
        QApplication::processEvents();

        EXPECT_TRUE(screen.contains(d->frameGeometry())) << d->frameGeometry().x() << "," << d->frameGeometry().y() << " "
                                                         << d->frameGeometry().width() << "x" << d->frameGeometry().height();
        auto* button = d->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        auto* label = d->findChild<QLabel*>("text");
        ASSERT_NE(label, nullptr);
        QString expected = QString::fromStdString(c.text);
        expected.replace('|', '\n');
        EXPECT_EQ(Unbroken(label->text()), Unbroken(expected)) << "nothing of the text is left out";
        for (const QString& line : label->text().split('\n'))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), screen.width()) << line.toStdString();
        EXPECT_EQ(d->findChild<QScrollArea*>() != nullptr, c.scrolls);
        if (!c.scrolls) {
            EXPECT_FALSE(label->text().contains(QString::fromStdString(path))) << "the path is broken";
            EXPECT_TRUE(QRect(label->mapToGlobal(QPoint(0, 0)), label->size()).intersected(screen) ==
                        QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
        }
        if (const QByteArray dir = qgetenv("VOREL_SCREENS_DIR"); !dir.isEmpty()) {
            // The whole screen, as the clerk sees it, and the box alone.
            const QString name = QString("message-box-1366x768-%1").arg(c.scrolls ? 2 : 1);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(QString::fromUtf8(dir)).filePath(name + "-screen.png"));
            d->grab().save(QDir(QString::fromUtf8(dir)).filePath(name + ".png"));
        }
        button->click();
        EXPECT_TRUE(RunEventsUntil([&] { return answered == 1; }));
    }
}

}  // namespace
}  // namespace vorel::qt
