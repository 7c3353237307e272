// Qt's Brazilian Portuguese translation installed on the application.
#include "vorel/qt/qt_translation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>

namespace vorel::qt {

QTranslator* InstallQtPortuguese(QCoreApplication& app, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(kQtTranslation), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* InstallQtPortuguese(QCoreApplication& app) {
    return InstallQtPortuguese(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace vorel::qt
