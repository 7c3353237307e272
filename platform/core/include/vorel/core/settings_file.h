// Settings files: the "[Section]" / "key=value" text files the program keeps its settings in.
//
// A file named without a folder ("Vorel.ini", "qel.ini", "WIN.INI", ...) lives in the user's
// settings folder (`user_folder`); a name with a folder ("BComuns\Vorel.ini", ".\RVIEWER.INI")
// resolves as a program path (vorel/core/paths.h), without regard to case.
//
// Sections and keys match without regard to case and trailing blanks: keys are often written
// padded ("Nome                =X") and read without the padding. Values are read with the blanks
// around them removed (and one pair of enclosing double quotes). Content is Windows-1252, kept as
// bytes; lines starting with ';' are comments.
//
// A read answers found, absent or failed (`Lookup`, below). Only a file, section or key that is not
// there is absent and gives the caller's default; a file that is there and cannot be read (a folder
// at its name, no permission, an I/O error, a read cut short, a link at its name that leads nowhere)
// is a failure, which `failure_text` says naming the file. A number is read through one rule
// (`field_number`): a value that is there and is no whole number is said, as one past its field is. `find_text` and `load` answer all three, for the settings a run or a saved
// record depends on (the data root, the office parameters, an import's options) and for every window
// that reads or writes a settings file; `read_text` and `read_number` answer the default also for a
// failure, with a line on standard error naming the file, and serve only the settings that set the
// look (window positions, wallpaper, keypad, printing mode) or the login's proposal.
//
// A write changes the one line it concerns (or appends the key at the end of its section, or the
// section at the end of the file; `Content::remove` takes a key's lines away) and keeps every other
// line and its order. The file is made new
// (vorel/core/new_file.h): the content goes to a temporary file beside the old one, created
// exclusively and never through a link, which then replaces it by a rename, so a crash leaves
// either the old or the new file, never a broken one; a missing folder is made. The file keeps its own permissions across
// a rewrite; a file made by a write is private to the user (0600) when it lives in the user's
// settings folder (`Vorel.ini` there holds the e-mail password), else readable as the process's
// umask allows (files under the data root are shared by the office's workstations). A write's
// temporary is noted in the run's list of temporaries the program hands in at start
// (`set_temporary_notes`), so that one left by a program killed while it wrote goes at the next
// start. Every access holds a per-file lock, so the
// read-modify-write of one thread never loses another thread's update; `update` does several
// changes as one.
//
//   vorel::settings::SettingsFile ini("Vorel.ini");
//   std::string port = "LPT1";
//   std::error_code ec;
//   switch (ini.find_text("Impressora", "Porta", port, ec)) {
//       case settings::Lookup::found: case settings::Lookup::absent: break;  // absent: "LPT1" stays
//       case settings::Lookup::failed: return Falha(settings::failure_text(ini.path(), ec));
//   }
//   if (auto ec = ini.write_number("Impressora", "Configuração", 1)) ... report ec ...
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "vorel/core/new_file.h"

namespace vorel::settings {

// What a settings read came to. Like data::Lookup it is no truth value and has no success test: a
// caller says what it does with each of the three.
enum class [[nodiscard]] Lookup { found, absent, failed };

// "found", "absent" or "failed", for test failures and logs.
std::ostream& operator<<(std::ostream& out, Lookup l);

// The words of a failed read, naming the file (UTF-8): "O arquivo de configuração <path> não pôde
// ser lido: <cause>".
std::string failure_text(const std::filesystem::path& file, const std::error_code& ec);

// A settings value read as a whole number: blanks around it, an optional sign and digits, nothing
// else ("12", " -3 ", "+4"). `too_large` for digits past what a long long holds (never wrapped);
// `not_a_number` for anything else, which no reader takes for its default in silence: a blank value
// (a key that is there), letters, a fraction or a note after the number ("", "AB", "12abc", "1,5",
// "1 ; próprio": a ';' starts a comment only at the start of a line).
struct WholeNumber {
    enum Kind { not_a_number, number, too_large } kind = not_a_number;
    long long value = 0;
};
WholeNumber whole_number(std::string_view value);

// The one rule for a number a settings value gives a field that holds `lowest`..`highest`: its
// value, or, when the value is no whole number or does not fit, none and the words that say so,
// naming the key, the value and the file (UTF-8; the caller says what follows):
//   "O valor 12abc da chave Numero de BComuns\Vorel.ini não é um número inteiro"
//   "A chave Numero de BComuns\Vorel.ini está em branco, sem número"
//   "O valor 70000 da chave Numero de BComuns\Vorel.ini não cabe no campo (números de 0 a 65535)"
// `place` names the key where the file holds it (Windows-1252, as the value): "Numero", or
// "Utiliza da seção ImportaSaidas" (`key_place`); `file` names the file as the user knows it
// (UTF-8: `shown_name`, or the office's "BComuns\Vorel.ini").
struct FieldNumber {
    std::optional<long long> value;
    std::string refusal;  // empty when there is a value
};
FieldNumber field_number(std::string_view value, long long lowest, long long highest, std::string_view place,
                         std::string_view file);
// The key's place for `field_number`: the key, and " da seção <section>" when a section is given.
std::string key_place(std::string_view section, std::string_view key);
// A settings file's name as its messages show it (UTF-8): its path in the program's form.
std::string shown_name(const std::filesystem::path& file);

// The run's list of temporaries every write's temporary is noted in while it is written
// (new_file.h): a program killed midway leaves it listed, for the next start to remove. Set once at
// start, before any thread writes; none until then.
void set_temporary_notes(files::NewFile::Notes notes);

// The folder of settings files named without a folder: $VOREL_SETTINGS_DIR when set (tests),
// else $XDG_CONFIG_HOME/Vorel, else ~/.config/Vorel (on Windows %APPDATA%\Vorel).
std::filesystem::path user_folder();

// Where a settings file of that name lives (see above). Read at every call, so a test may set
// VOREL_SETTINGS_DIR before it touches a file.
std::filesystem::path locate(std::string_view name);

// The parsed content of one file, for changing several keys in one locked step (`update`).
class Content {
public:
    explicit Content(std::string bytes = {});
    // The value of the first matching key of the first matching section, blanks around removed.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    // Replaces the value of that key, or adds the key (and its section) at the end.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Takes away every line of that key in the first matching section (the one `find` reads), so
    // that `find` answers none; every other line is kept as it stands.
    void remove(std::string_view section, std::string_view key);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::string line_end_;
};

class SettingsFile {
public:
    explicit SettingsFile(std::string_view name);

    // Where the file is now (resolved at each access: a file made by another spelling is found).
    std::filesystem::path path() const;

    // The whole file's content: found, absent (no file: `content` empty) or failed (`error` says
    // why, `content` empty).
    Lookup load(Content& content, std::error_code& error) const;
    // The key's value: found (`value` set), absent (no file, section or key: `value` kept, the
    // caller's default) or failed (`error` set, `value` kept).
    Lookup find_text(std::string_view section, std::string_view key, std::string& value,
                     std::error_code& error) const;

    // For the settings that set only the look or the login's proposal: the value, or the default for
    // a missing file, section or key and for a file that cannot be read (said on standard error,
    // naming the file).
    std::string read_text(std::string_view section, std::string_view key,
                          std::string_view default_value = {}) const;
    // The value as a whole number (`whole_number`); the default when the key is missing, and for a
    // value that is no whole number or too large for a long long and a file that cannot be read,
    // each said on standard error naming the file (and the key and the value).
    long long read_number(std::string_view section, std::string_view key,
                          long long default_value = 0) const;

    [[nodiscard]] std::error_code write_text(std::string_view section, std::string_view key,
                                             std::string_view value);
    [[nodiscard]] std::error_code write_number(std::string_view section, std::string_view key,
                                               long long value);
    // Reads the file, lets `change` edit it and writes it back, all under the file's lock.
    [[nodiscard]] std::error_code update(const std::function<void(Content&)>& change);

private:
    std::string name_;
};

namespace set_testing {
// Called at each read of a settings file that is there, with its path; an error it returns stands
// for the read's own (an I/O error, a file the superuser's tests cannot make unreadable). Null:
// none. For tests only.
using ReadProbe = std::error_code (*)(const std::filesystem::path& file);
void set_read_probe(ReadProbe probe);
}  // namespace set_testing

}  // namespace vorel::settings
