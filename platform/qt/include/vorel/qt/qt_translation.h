// Qt's own texts in Brazilian Portuguese: the file dialog's "Look in", "File name", "Open",
// "Cancel", the standard buttons, the line edits' context menus.
//
// The program speaks Portuguese whatever the machine's language, so Qt's translation is loaded by
// its fixed name from Qt's translations folder (Debian's qt6-translations-l10n puts it there),
// not by the machine's locale.
//
//     QApplication app(argc, argv);
//     if (!vorel::qt::InstallQtPortuguese(app)) std::fprintf(stderr, "...\n");
#pragma once

#include <QtCore/QString>

class QCoreApplication;
class QTranslator;

namespace vorel::qt {

// The translation's file name without its ".qm" ending.
inline constexpr const char* kQtTranslation = "qtbase_pt_BR";

// Makes Brazilian Portuguese Qt's default locale (the file dialog's kinds of files), then loads
// `kQtTranslation` from `folder` and installs it on `app`, which owns it, with the few file
// dialog texts the file lacks ("Folder" as "Pasta"). The translator installed, or nullptr (no
// translator installed) when the file is missing or unreadable.
QTranslator* InstallQtPortuguese(QCoreApplication& app, const QString& folder);
// The same from Qt's translations folder (QLibraryInfo::TranslationsPath).
QTranslator* InstallQtPortuguese(QCoreApplication& app);

}  // namespace vorel::qt
