/*
 * Shows the program's standard warning boxes for table-file errors, and opens tables with the
 * recovery those boxes offer. AvisoPadrao builds a box from a warning number, the last error's
 * text and a file name. It asks through the current ErrorManager's asker, or takes safe_answer
 * when there is none, and ends the program after the fatal numbers. Abre opens a FileManager,
 * retries once after sending "Recover=10" when the file is locked, creates the file when it is
 * missing and creation is allowed, and offers a key rebuild when the keys are invalid. It shows
 * warning 30 when the open still fails. report_reads_on turns a read step into whether a record
 * came, showing warning 35 when the read failed.
 */
#include "vorel/data/open_table.h"

#include "vorel/core/paths.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_mode.h"

namespace vorel::data {

namespace {

// Only trailing spaces are removed.
std::string clip(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct Warning {
    const char* title;
    Icon icon;
    unsigned buttons;
    const char* halt;  // ends the program with this message after the box; nullptr: returns
};

// Ends the program after a warning: through the asker, or by exception without one.
void halt(const char* message) {
    Asker* a = ErrorManager::current().asker();
    if (a)
        a->halt(message);
    else
        throw ProgramHalted(message);
}

}  // namespace

// An OS error shows the file error text with its file error code. Otherwise the engine's text is
// shown, followed by its cause only when that is non-empty and differs, then the code. For
// example, an empty cause with code 35 gives "text (35)". The result is cut to 150 characters.
std::string warning_error_text() {
    const LastError& e = last_error();
    std::string t;
    if (e.code == kOsError) {
        t = clip(e.file_error_text) + " (" + std::to_string(e.file_error_code) + ")";
    } else {
        // The engine's word, and the cause it gave ("Arquivo inválido: arquivo danificado (47)").
        const std::string causa = clip(e.file_error_text);
        t = clip(e.text) + (causa.empty() || causa == clip(e.text) ? "" : ": " + causa) + " (" + std::to_string(e.code) + ")";
    }
    if (t.size() > 150) t.resize(150);
    return t;
}

// Returns 0 for a number it has no box for, without showing one. Warning 2 returns 2 on Yes and
// ends the program on No. Warnings 1, 3, 4 and 5 end the program after the box. The others return
// 1 on OK or else the raw answer.
int AvisoPadrao(int number, std::string_view text1, std::string_view) {
    const std::string E = warning_error_text();
    // A file as every box writes paths for the user (slashes on Linux); a table's label stays as it is.
    const std::string N = files::to_display_path(clip(std::string(text1)));
    AskRequest req;
    req.icon = Icon::Exclamation;
    req.buttons = kButtonOk;
    req.default_button = kButtonOk;
    const char* halt_message = nullptr;
    switch (number) {
        case 1:
            req.title = "Invalid File";
            req.text = "Error: (" + E + ") accessing " + N + ".  Press OK to end this application.";
            halt_message = "Invalid File!";
            break;
        case 2:
            req.title = "Invalid Key";
            req.text = N + " key file is invalid.  Do you want to rebuild the key?";
            req.icon = Icon::Question;
            req.buttons = kButtonYes | kButtonNo;
            req.default_button = kButtonYes;
            break;
        case 3:
            req.title = "Key Rebuild Error";
            req.text = "Error: (" + E + ") repairing key for " + N + ".  Press OK to end this application.";
            halt_message = "Error Rebuilding Key!";
            break;
        case 4:
            req.title = "File Creation Error";
            req.text = "Error: (" + E + ") creating " + N + ".  Press OK to end this application.";
            halt_message = "File Creation Error!";
            break;
        case 5:
            req.title = "File Creation Error";
            req.text = "Error: (" + E + ") opening created file:" + N + ".  Press OK to end this application.";
            halt_message = "File Creation Error!";
            break;
        case 30:
            req.title = "File Access Error";
            req.text = "File (" + N + ") could not be opened.  Error: " + E + ".";
            break;
        case 35:
            req.title = "Record Retrieval Error";
            req.text = "Error: (" + E + ") attempting to access a record from the " + N +
                       " file.  Returning to previous window.";
            break;
        case 36:
            req.title = "View Open Error";
            req.text = "Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.";
            break;
        default: return 0;
    }
    Asker* a = ErrorManager::current().asker();
    // With no asker, safe_answer chooses the reply without showing anything.
    unsigned answer = a ? a->ask(req) : safe_answer(req);
    if (number == 2) {
        if (answer == kButtonYes) return 2;
        // The return after halt is reached only when the asker's halt comes back; without an
        // asker, halt throws ProgramHalted.
        halt("Invalid Key!");
        return 0;
    }
    if (halt_message) {
        halt(halt_message);
        return 0;
    }
    return answer == kButtonOk ? 1 : static_cast<int>(answer);
}

// Both helpers show the same boxes, naming the given text or nothing.
int AvisoPadraoComTexto(int number, std::string_view text) { return AvisoPadrao(number, text, {}); }

void AvisoPadraoSemTexto(int number) { AvisoPadrao(number, {}, {}); }

namespace {

// AbreArquivo at the name variable's file (`path` null) or at `*path`.
void Abre(FileManager& table, const std::string* path, std::uint8_t create, std::uint8_t noCreate, std::uint8_t accessMode,
          std::uint8_t shared) {
    // Shared: read and write, others may read and write (66); otherwise the access mode given.
    const std::uint8_t mode = shared ? open_mode::kShared : accessMode;
    // The create flag is off for the open itself and turned back on afterwards, so that creating
    // the file stays here under the create and noCreate rules.
    auto file_open = [&] {
        table.set_create(false);
        int rc = (path ? table.open_path(*path, mode) : table.open(mode)).code();
        table.set_create(true);
        return rc;
    };
    int rc = file_open();
    // A locked file gets one retry, after the table is sent "Recover=10".
    if (rc == kFileLocked) {
        table.send("Recover=10");
        rc = file_open();
    }
    const std::string N = path ? *path : table.file_name();
    switch (rc) {
        case kNoError:
        case kAlreadyOpen: return;
        case kFileNotFound:
            // With noCreate set, a missing file is not created and falls through to warning 30.
            if (noCreate) break;
            // Creation happens only when create is exactly 1; any other value shows warning 4
            // without trying.
            if (create != 1) {
                AvisoPadrao(4, N, {});
                return;
            }
            if ((path ? table.create_path(*path) : table.create()) != kNoError) {
                AvisoPadrao(4, N, {});
                return;
            }
            // A file just created is opened again; if that open fails, warning 5 is shown.
            if (file_open() != kNoError) AvisoPadrao(5, N, {});
            return;
        case kInvalidFile: AvisoPadrao(1, N, {}); return;
        case kKeysInvalid:
            // On No, AvisoPadrao ends the program itself. On Yes, the keys are rebuilt, and a
            // failed rebuild shows warning 3. The reopen's result is checked below.
            if (AvisoPadrao(2, N, {}) != 2) return;
            if ((path ? table.rebuild_keys_path(*path) : table.rebuild_keys()) != kNoError) {
                AvisoPadrao(3, N, {});
                return;
            }
            rc = file_open();
            break;
        default: break;
    }
    if (rc != kNoError && rc != kAlreadyOpen) {
        // Warning 30 returns 1 for an OK answer, so the program ends with "Disk Error" unless the
        // answer maps to 0.
        if (AvisoPadrao(30, N, {}) != 0) halt("Disk Error");
    }
}

}  // namespace

void AbreArquivo(FileManager& table, std::uint8_t create, std::uint8_t noCreate, std::uint8_t accessMode,
                 std::uint8_t shared) {
    Abre(table, nullptr, create, noCreate, accessMode, shared);
}

void AbreArquivoNoCaminho(FileManager& table, std::string_view path, std::uint8_t create, std::uint8_t noCreate,
                          std::uint8_t accessMode, std::uint8_t shared) {
    // The view is copied into a string, since Abre takes a pointer to one.
    const std::string caminho(path);
    Abre(table, &caminho, create, noCreate, accessMode, shared);
}

void AvisoDeLeituraQueFalhou(const FileManager& table) {
    // The warning names the file the last error records, or the table's own file when it records
    // none.
    const std::string& arquivo = last_error().file;
    (void)AvisoPadraoComTexto(35, files::to_display_path(arquivo.empty() ? table.file_name() : arquivo));
}

// A record gives true, and the end of the records gives false quietly. A failed read shows warning
// 35 and gives false.
bool report_reads_on(Step step, const FileManager& table) {
    switch (step) {
        case Step::record: return true;
        case Step::end: return false;
        case Step::failed: break;
    }
    AvisoDeLeituraQueFalhou(table);
    return false;
}

}  // namespace vorel::data
