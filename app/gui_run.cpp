// The program with windows.
#include "gui_run.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <filesystem>

#include "program_setup.h"
#include "system_clipboard.h"
#include "vorel/qt/display.h"
#include "vorel/qt/front_end.h"
#include "vorel/qt/qt_translation.h"
#include "vorel/qt/start_box.h"
#include "vorel/shell/settings_read.h"
#include "vorel/ui/runtime.h"
#include "windowed_loop.h"

namespace vorel::app {

int RunWithWindows(int argc, char** argv) {
    // Qt would abort with a page of text when there is no display: say it in one line.
    if (auto why = vorel::qt::MissingDisplay()) {
        std::fprintf(stderr, "%s\n", why->c_str());
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QApplication::setApplicationName("Vorel");
    // Qt's own dialogs (the file dialog, the standard buttons) in Portuguese on any machine.
    if (!qt::InstallQtPortuguese(app))
        std::fprintf(stderr, "vorel: %s.qm could not be loaded from %s: Qt's own dialogs stay in English\n", qt::kQtTranslation,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath).toLocal8Bit().constData());

    ProgramSetup setup = PrepareProgram();
    if (!setup.error.empty()) {  // said on standard error too, by the start-up
        qt::ShowStartBox("Vorel", setup.error, true);
        return 2;
    }
    for (const std::string& aviso : setup.warnings)  // said on standard error too
        qt::ShowStartBox("Vorel", aviso, false);
    ui::Runtime::Options& options = setup.options;
    SystemClipboard clipboard;  // outlives the procedure threads below
    qt::FrontEndOptions frontOptions;
    // The frame says a keypad option that is none of its check box's values in a box; here it is
    // its default, said on standard error.
    frontOptions.keypadComma = shell::TecladoDecimalComVirgula();
    frontOptions.frameSettings = "Vorel.ini";  // the main window opens as it was last closed
    frontOptions.iconFolder = (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "icons").string();
    return RunWindowedLoop(app, options, {.first = "Main",
                                          .frontEnd = frontOptions, .started = {}});
}

}  // namespace vorel::app
