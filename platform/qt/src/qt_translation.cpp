// Qt's Brazilian Portuguese translation installed on the application.
#include "vorel/qt/qt_translation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

#include <cstring>

namespace vorel::qt {

namespace {

// The few texts of Qt's file dialog that its translation file lacks: the kind of a folder or a
// drive in the dialog's "Tipo" column.
class MissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/, int /*n*/) const override {
        if (context == nullptr || source == nullptr || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        if (std::strcmp(source, "Folder") == 0) return QStringLiteral("Pasta");
        if (std::strcmp(source, "Drive") == 0) return QStringLiteral("Unidade");
        if (std::strcmp(source, "Unknown") == 0) return QStringLiteral("Desconhecido");
        return {};
    }
};

}  // namespace

QTranslator* InstallQtPortuguese(QCoreApplication& app, const QString& folder) {
    // Qt's dates and kinds of file (the file dialog's "Tipo" and "Data de modificação") follow the
    // default locale, which is otherwise the machine's.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(kQtTranslation), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    auto* missing = new MissingTexts(&app);
    if (!QCoreApplication::installTranslator(missing)) delete missing;
    return translator;
}

QTranslator* InstallQtPortuguese(QCoreApplication& app) {
    return InstallQtPortuguese(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace vorel::qt
