// Qt's own dialogs in Portuguese once the translation is installed: the standard buttons, the
// file dialog's labels, kinds of files and dates; a folder without the file installs nothing.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QAbstractFileIconProvider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include "dialogs.h"
#include "vorel/qt/qt_translation.h"
#include "vorel/qt/test_application.h"

namespace vorel::qt {
namespace {

// Gathers the text of every QLabel and then every QPushButton among the widget's descendants;
// callers only test membership, so the order does not matter.
QStringList Texts(const QWidget& w) {
    QStringList out;
    for (auto* l : w.findChildren<QLabel*>()) out << l->text();
    for (auto* b : w.findChildren<QPushButton*>()) out << b->text();
    return out;
}

TEST(QtTranslation, QtsOwnDialogsSpeakPortuguese) {
    QApplication& app = TestApplication();
    // A null result means no translation was installed, as the last test expects for a folder
    // without the file, so the ASSERT stops here rather than failing every text check below.
    QTranslator* pt = InstallQtPortuguese(app);
    ASSERT_NE(pt, nullptr) << "no " << kQtTranslation << ".qm in Qt's translations folder";

    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    // The lambda dereferences box.button(b) unchecked; it is only called for the four standard
    // buttons requested in the constructor.
    auto text = [&box](QDialogButtonBox::StandardButton b) { return box.button(b)->text().toStdString(); };
    EXPECT_EQ(text(QDialogButtonBox::Cancel), "Cancelar");
    EXPECT_EQ(text(QDialogButtonBox::Open), "Abrir");
    // Qt keeps the ampersand that marks the mnemonic in the button's text, so the expected strings
    // include it.
    EXPECT_EQ(text(QDialogButtonBox::Yes), "&Sim");
    EXPECT_EQ(text(QDialogButtonBox::No), "&Não");

    QFileDialog dialog(nullptr, "Arquivo texto de NF", QDir::tempPath());
    // The widget-based dialog is needed: only it has QLabel and QPushButton children for Texts to
    // find.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.resize(700, 420);
    dialog.show();
    // Showing the dialog and processing events lets it build and lay out its children before their
    // texts are read.
    QCoreApplication::processEvents();
    const QStringList texts = Texts(dialog);
    // ("Look in:", "File name:", "Files of type:", "Open", "Cancel")
    for (const char* portuguese : {"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:", "&Abrir", "Cancelar"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(portuguese)))
            << portuguese << " not in " << texts.join(" | ").toStdString();
    // A folder's kind in the dialog's "Tipo" column ("Folder" before).
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())).toStdString(), "Pasta");
    // The screenshot is taken only when VOREL_SCREENS_DIR is set and non-empty; it checks nothing.
    if (QByteArray dir = qgetenv("VOREL_SCREENS_DIR"); !dir.isEmpty())
        dialog.grab().save(QDir(QString::fromUtf8(dir)).filePath("file-dialog.png"));
    dialog.hide();

    // The translator is removed from the application before it is deleted; the English Cancel
    // check then shows that its texts no longer apply.
    QCoreApplication::removeTranslator(pt);
    delete pt;
    // Leaves the default locale as C for whatever runs next in this process.
    QLocale::setDefault(QLocale::c());
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

// The program's file dialog lists a file's kind and the date it was changed in Portuguese on a
// machine in another language ("plain text document" and "12 Dec 2026 21:42:00" before).
TEST(QtTranslation, TheFileDialogsKindsAndDatesArePortuguese) {
    QApplication& app = TestApplication();
    QTranslator* pt = InstallQtPortuguese(app);
    ASSERT_NE(pt, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("notas.txt");
    {
        QFile f(path);
        // The file is written, then reopened read-only, because setFileTime works on an open file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha\n");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Set as local time 12 Dec 2026 21:42, which the date column must show as "12/12/2026
        // 21:42".
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 12), QTime(21, 42)), QFileDevice::FileModificationTime));
    }
    // Qt's file dialog keeps its columns' widths in the user's settings: none from earlier runs.
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    // Points the user-scope native settings at the fresh temporary folder for the rest of this
    // process.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    ui::FileDialogAsked ask;
    ask.title = "Arquivo texto de NF";
    ask.folder = dir.path().toStdString();
    // The answer callback ignores its arguments; the dialog is withdrawn at the end without being
    // answered.
    QWidget* dialog = ShowFileDialog(nullptr, ask, [](bool, const std::string&) {});
    // "treeView" is the object name of the detail view inside Qt's widget file dialog.
    auto* view = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    auto cell = [view](int column) {
        const QAbstractItemModel* m = view->model();
        const QModelIndex root = view->rootIndex();
        // Returns text only while the shown folder holds exactly one row, the one file, so an
        // empty result also means the listing has not arrived yet.
        return m->rowCount(root) == 1 ? m->index(0, column, root).data().toString() : QString();
    };
    QElapsedTimer t;
    t.start();
    const QFontMetrics cells(view->font());
    auto whole = [&] {
        // Columns 2 and 3 are the kind and the date; the wait ends when both have text and are
        // wider than that text.
        for (int c = 2; c <= 3; ++c)
            if (cell(c).isEmpty() || view->columnWidth(c) <= cells.horizontalAdvance(cell(c))) return false;
        return true;
    };
    while (!whole() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(cell(0).toStdString(), "notas.txt");
    EXPECT_EQ(cell(2).toStdString(), "Documento de Texto");
    EXPECT_EQ(cell(3).toStdString(), "12/12/2026 21:42");
    // Each column wide enough for its heading and its text ("133...tes", "Doc...xto" before).
    const QFontMetrics heads(view->header()->font());
    // Columns 1 to 3 are each checked against their cell text and, in the header's own font, their
    // heading; column 0, the name, is not measured.
    for (int c = 1; c <= 3; ++c) {
        const QString head = view->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GT(view->columnWidth(c), cells.horizontalAdvance(cell(c))) << cell(c).toStdString();
        EXPECT_GT(view->columnWidth(c), heads.horizontalAdvance(head)) << head.toStdString();
    }
    // The dialog is withdrawn and its events processed before the translator goes, so it is not
    // retranslated while closing.
    WithdrawDialog(dialog);
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(pt);
    delete pt;
    QLocale::setDefault(QLocale::c());
}

TEST(QtTranslation, AFolderWithoutTheFileInstallsNothing) {
    QApplication& app = TestApplication();
    // Relies on the earlier tests having removed their translators: the English Cancel shows that
    // nothing is installed now.
    EXPECT_EQ(InstallQtPortuguese(app, QDir::tempPath() + "/no-such-folder"), nullptr);
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

}  // namespace
}  // namespace vorel::qt
