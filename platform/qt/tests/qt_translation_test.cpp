// Qt's own dialogs in Portuguese once the translation is installed: the standard buttons and the
// file dialog's labels; a folder without the file installs nothing.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>
#include <QtGui/QAbstractFileIconProvider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "vorel/qt/qt_translation.h"
#include "vorel/qt/test_application.h"

namespace vorel::qt {
namespace {

QStringList Texts(const QWidget& w) {
    QStringList out;
    for (auto* l : w.findChildren<QLabel*>()) out << l->text();
    for (auto* b : w.findChildren<QPushButton*>()) out << b->text();
    return out;
}

TEST(QtTranslation, QtsOwnDialogsSpeakPortuguese) {
    QApplication& app = TestApplication();
    QTranslator* pt = InstallQtPortuguese(app);
    ASSERT_NE(pt, nullptr) << "no " << kQtTranslation << ".qm in Qt's translations folder";

    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    auto text = [&box](QDialogButtonBox::StandardButton b) { return box.button(b)->text().toStdString(); };
    EXPECT_EQ(text(QDialogButtonBox::Cancel), "Cancelar");
    EXPECT_EQ(text(QDialogButtonBox::Open), "Abrir");
    EXPECT_EQ(text(QDialogButtonBox::Yes), "&Sim");
    EXPECT_EQ(text(QDialogButtonBox::No), "&Não");

    QFileDialog dialog(nullptr, "Arquivo texto de NF", QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.resize(700, 420);
    dialog.show();
    QCoreApplication::processEvents();
    const QStringList texts = Texts(dialog);
    // ("Look in:", "File name:", "Files of type:", "Open", "Cancel")
    for (const char* portuguese : {"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:", "&Abrir", "Cancelar"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(portuguese)))
            << portuguese << " not in " << texts.join(" | ").toStdString();
    // A folder's kind in the dialog's "Tipo" column ("Folder" before).
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())).toStdString(), "Pasta");
    if (QByteArray dir = qgetenv("VOREL_SCREENS_DIR"); !dir.isEmpty())
        dialog.grab().save(QDir(QString::fromUtf8(dir)).filePath("file-dialog.png"));
    dialog.hide();

    QCoreApplication::removeTranslator(pt);
    delete pt;
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

TEST(QtTranslation, AFolderWithoutTheFileInstallsNothing) {
    QApplication& app = TestApplication();
    EXPECT_EQ(InstallQtPortuguese(app, QDir::tempPath() + "/no-such-folder"), nullptr);
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

}  // namespace
}  // namespace vorel::qt
