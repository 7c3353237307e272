#include "vorel/core/settings_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::settings {

namespace fs = std::filesystem;

namespace {

// One line of a file: its text without the line end, and the line end it had ("", "\n", "\r\n").
struct Line {
    std::string_view text;
    std::string_view end;
};

std::vector<Line> split_lines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t nl = bytes.find('\n', pos);
        std::size_t stop = nl == std::string_view::npos ? bytes.size() : nl;
        std::size_t text_end = (stop > pos && bytes[stop - 1] == '\r') ? stop - 1 : stop;
        std::size_t next = nl == std::string_view::npos ? bytes.size() : nl + 1;
        lines.push_back({bytes.substr(pos, text_end - pos), bytes.substr(text_end, next - text_end)});
        pos = next;
    }
    return lines;
}

std::string_view trim_all(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The section name of a "[name]" line, or nullopt when the line is no section header.
std::optional<std::string_view> section_of(std::string_view line) {
    line = trim_all(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim_all(line.substr(1, close - 1));
}

// Position of the '=' of a "key=value" line whose key matches, or npos.
std::size_t key_match(std::string_view line, std::string_view key) {
    std::string_view t = trim_all(line);
    if (t.empty() || t.front() == ';') return std::string_view::npos;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return eq;
    return text::equal_nocase(trim_all(line.substr(0, eq)), trim_all(key)) ? eq
                                                                            : std::string_view::npos;
}

std::string value_of(std::string_view raw) {
    raw = trim_all(raw);
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') raw = raw.substr(1, raw.size() - 2);
    return std::string(raw);
}

std::string one_line(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

#ifdef _WIN32
constexpr std::string_view kDefaultLineEnd = "\r\n";
#else
constexpr std::string_view kDefaultLineEnd = "\n";
#endif

// Per-file locks, shared by every thread of the process. A file's lock lives as long as the
// process: there are a handful of settings files.
std::mutex& lock_for(const fs::path& path) {
    static std::mutex registry_mutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> registry;
    std::string key = text::upper(files::to_program_path(path));
    std::lock_guard guard(registry_mutex);
    auto& slot = registry[key];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

std::atomic<set_testing::ReadProbe> g_read_probe{nullptr};

// The whole file: found, absent (no file: empty content), or failed with `error` set (a folder or
// another thing at its name, no permission, an I/O error, fewer bytes than the file holds).
Lookup read_bytes(const fs::path& path, std::string& out, std::error_code& error) {
    out.clear();
    error.clear();
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        // A link at the name that leads nowhere is no missing file: what it stood for is not there.
        std::error_code link_ec;
        if (fs::is_symlink(fs::symlink_status(path, link_ec))) {
            error = files::make_error_code(files::Refusal::dangling_link);
            return Lookup::failed;
        }
        return Lookup::absent;
    }
    if (ec) {
        error = ec;
        return Lookup::failed;
    }
    if (!fs::is_regular_file(st)) {
        error = std::make_error_code(fs::is_directory(st) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return Lookup::failed;
    }
    if (const set_testing::ReadProbe probe = g_read_probe.load(); probe && (error = probe(path)))
        return Lookup::failed;
    const std::uintmax_t size = fs::file_size(path, ec);
    errno = 0;
    std::ifstream in;
    if (!ec) in.open(path, std::ios::binary);
    if (ec || !in) {
        error = ec ? ec : std::error_code(errno ? errno : EACCES, std::generic_category());
        return Lookup::failed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const bool broken = in.bad();
    std::string bytes = std::move(buffer).str();
    // A read that stops short of what the file held when it was opened is no content.
    if (broken || bytes.size() < size) {
        error = std::make_error_code(std::errc::io_error);
        return Lookup::failed;
    }
    out = std::move(bytes);
    return Lookup::found;
}

// The run's list of temporaries handed in at start (set_temporary_notes).
std::mutex g_notes_mutex;
files::NewFile::Notes g_notes;

files::NewFile::Notes temporary_notes() {
    std::lock_guard guard(g_notes_mutex);
    return g_notes;
}

// Writes `bytes` as the file at `path`, made new (new_file.h): a missing folder is made first; the
// file keeps the permissions of the file it replaces, and a file made anew gets those of `access`.
// Its temporary is noted in the run's list while it is written.
std::error_code replace_file(const fs::path& path, const std::string& bytes, files::NewFile::Access access) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return ec;
    files::NewFile file;
    files::NewFile::Options options;
    options.access = access;
    options.notes = temporary_notes();
    if ((ec = file.open(path, options))) return ec;
    if ((ec = file.write(bytes))) return ec;
    return file.commit();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Lookup l) {
    switch (l) {
        case Lookup::found: return out << "found";
        case Lookup::absent: return out << "absent";
        case Lookup::failed: break;
    }
    return out << "failed";
}

std::string failure_text(const fs::path& file, const std::error_code& ec) {
    return "O arquivo de configuração " + shown_name(file) + " não pôde ser lido: " + files::cause(ec);
}

WholeNumber whole_number(std::string_view s) {
    s = trim_all(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return {};
    unsigned long long v = 0;
    bool too_large = false;
    for (const char c : s) {
        if (c < '0' || c > '9') return {};
        if (v > (9223372036854775807ULL - static_cast<unsigned>(c - '0')) / 10) too_large = true;
        else v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (too_large) return {WholeNumber::too_large, 0};
    const long long r = static_cast<long long>(v);
    return {WholeNumber::number, negative ? -r : r};
}

std::string key_place(std::string_view section, std::string_view key) {
    std::string place(trim_all(key));
    if (!trim_all(section).empty()) place.append(text::from_utf8(" da seção ")).append(trim_all(section));
    return place;
}

std::string shown_name(const fs::path& file) {
    return text::to_utf8(files::to_display_path(files::to_program_path(file)));
}

FieldNumber field_number(std::string_view value, long long lowest, long long highest, std::string_view place,
                         std::string_view file) {
    const WholeNumber n = whole_number(value);
    if (n.kind == WholeNumber::number && n.value >= lowest && n.value <= highest) return {n.value, {}};
    const std::string key = text::to_utf8(place) + " de " + std::string(file);
    const std::string shown = text::to_utf8(trim_all(value));
    switch (n.kind) {
        case WholeNumber::not_a_number:
            if (shown.empty()) return {std::nullopt, "A chave " + key + " está em branco, sem número"};
            return {std::nullopt, "O valor " + shown + " da chave " + key + " não é um número inteiro"};
        case WholeNumber::number:
        case WholeNumber::too_large: break;
    }
    return {std::nullopt, "O valor " + shown + " da chave " + key + " não cabe no campo (números de " + std::to_string(lowest) +
                              " a " + std::to_string(highest) + ")"};
}

namespace set_testing {
void set_read_probe(ReadProbe probe) { g_read_probe.store(probe); }
}  // namespace set_testing

void set_temporary_notes(files::NewFile::Notes notes) {
    std::lock_guard guard(g_notes_mutex);
    g_notes = std::move(notes);
}

fs::path user_folder() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    if (std::string v = env("VOREL_SETTINGS_DIR"); !v.empty()) return fs::path(v);
#ifdef _WIN32
    if (std::string v = env("APPDATA"); !v.empty()) return fs::path(v) / "Vorel";
#else
    if (std::string v = env("XDG_CONFIG_HOME"); !v.empty() && v.front() == '/')
        return fs::path(v) / "Vorel";
    if (std::string v = env("HOME"); !v.empty()) return fs::path(v) / ".config" / "Vorel";
#endif
    std::error_code ec;
    return fs::current_path(ec) / ".config" / "Vorel";
}

namespace {

// Whether a settings file's name carries a folder (else it lives in the user's settings folder).
bool named_with_folder(std::string_view name) {
    std::string_view clipped = text::clip(name);
    return clipped.find_first_of("\\/") != std::string_view::npos || (clipped.size() >= 2 && clipped[1] == ':');
}

}  // namespace

fs::path locate(std::string_view name) {
    std::string_view clipped = text::clip(name);
    return named_with_folder(clipped) ? files::resolve(clipped) : files::resolve(clipped, user_folder());
}

// ---- Content

Content::Content(std::string bytes) : bytes_(std::move(bytes)) {
    std::size_t nl = bytes_.find('\n');
    if (nl == std::string::npos) {
        line_end_ = kDefaultLineEnd;
    } else {
        line_end_ = (nl > 0 && bytes_[nl - 1] == '\r') ? "\r\n" : "\n";
    }
}

std::optional<std::string> Content::find(std::string_view section, std::string_view key) const {
    bool inside = false;
    for (const Line& line : split_lines(bytes_)) {
        if (auto name = section_of(line.text)) {
            if (inside) break;  // the first matching section is the one read
            inside = text::equal_nocase(*name, trim_all(section));
            continue;
        }
        if (!inside) continue;
        std::size_t eq = key_match(line.text, key);
        if (eq != std::string_view::npos) return value_of(line.text.substr(eq + 1));
    }
    return std::nullopt;
}

void Content::set(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Line> lines = split_lines(bytes_);
    std::string new_value = one_line(value);
    // Find the section and, inside it, the key line or the last non-blank line.
    std::size_t header = lines.size(), last = lines.size(), found = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = section_of(lines[i].text)) {
            if (header != lines.size()) break;
            if (text::equal_nocase(*name, trim_all(section))) header = last = i;
            continue;
        }
        if (header == lines.size()) continue;
        if (!trim_all(lines[i].text).empty()) last = i;
        if (key_match(lines[i].text, key) != std::string_view::npos) {
            found = i;
            break;
        }
    }

    std::string out;
    out.reserve(bytes_.size() + key.size() + new_value.size() + section.size() + 8);
    std::string key_line = std::string(text::clip(trim_all(key))) + "=" + new_value;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (i == found) {
            std::size_t eq = line.text.find('=');
            out.append(line.text.substr(0, eq + 1)).append(new_value).append(line.end);
            continue;
        }
        out.append(line.text).append(line.end);
        if (found == lines.size() && i == last) {
            if (line.end.empty()) out += line_end_;
            out.append(key_line).append(line_end_);
        }
    }
    if (header == lines.size()) {
        if (!out.empty() && out.back() != '\n') out += line_end_;
        out.append("[").append(trim_all(section)).append("]").append(line_end_);
        out.append(key_line).append(line_end_);
    }
    bytes_ = std::move(out);
}

void Content::remove(std::string_view section, std::string_view key) {
    std::string out;
    out.reserve(bytes_.size());
    // 0: before the section, 1: inside it, 2: past it (only the first matching section is read).
    int where = 0;
    for (const Line& line : split_lines(bytes_)) {
        if (auto name = section_of(line.text)) {
            if (where == 1) where = 2;
            else if (where == 0 && text::equal_nocase(*name, trim_all(section))) where = 1;
        } else if (where == 1 && key_match(line.text, key) != std::string_view::npos) {
            continue;
        }
        out.append(line.text).append(line.end);
    }
    bytes_ = std::move(out);
}

// ---- SettingsFile

SettingsFile::SettingsFile(std::string_view name) : name_(name) {}

fs::path SettingsFile::path() const {
    fs::path p = locate(name_);
    std::error_code ec;
    if (fs::is_symlink(p, ec)) {
        fs::path target = fs::canonical(p, ec);
        if (!ec) p = target;  // the rename of a write replaces the file, not the link
    }
    return p;
}

Lookup SettingsFile::load(Content& content, std::error_code& error) const {
    std::string bytes;
    Lookup l;
    {
        std::lock_guard guard(lock_for(path()));
        l = read_bytes(path(), bytes, error);
    }
    content = Content(std::move(bytes));
    return l;
}

Lookup SettingsFile::find_text(std::string_view section, std::string_view key, std::string& value,
                               std::error_code& error) const {
    Content content;
    switch (load(content, error)) {
        case Lookup::found: break;
        case Lookup::absent: return Lookup::absent;
        case Lookup::failed: return Lookup::failed;
    }
    std::optional<std::string> v = content.find(section, key);
    if (!v) return Lookup::absent;
    value = std::move(*v);
    return Lookup::found;
}

std::string SettingsFile::read_text(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
    std::string value(default_value);
    std::error_code ec;
    switch (find_text(section, key, value, ec)) {
        case Lookup::found:
        case Lookup::absent: break;
        case Lookup::failed:
            // A setting of the look: the default holds, and the file is named where it can be seen.
            std::fprintf(stderr, "vorel: %s (lido o valor padrão de %s)\n", failure_text(path(), ec).c_str(),
                         std::string(key).c_str());
            break;
    }
    return value;
}

long long SettingsFile::read_number(std::string_view section, std::string_view key,
                                   long long default_value) const {
    std::string value;
    std::error_code ec;
    switch (find_text(section, key, value, ec)) {
        case Lookup::found: break;
        case Lookup::absent: return default_value;
        case Lookup::failed:
            std::fprintf(stderr, "vorel: %s (lido o valor padrão de %s)\n", failure_text(path(), ec).c_str(),
                         std::string(key).c_str());
            return default_value;
    }
    const FieldNumber n = field_number(value, std::numeric_limits<long long>::min(),
                                       std::numeric_limits<long long>::max(), key_place(section, key), shown_name(path()));
    if (n.value) return *n.value;
    // A setting of the look: the default holds, and the value is named where it can be seen.
    std::fprintf(stderr, "vorel: %s: lido o valor padrão\n", n.refusal.c_str());
    return default_value;
}

std::error_code SettingsFile::write_text(std::string_view section, std::string_view key,
                                         std::string_view value) {
    return update([&](Content& c) { c.set(section, key, value); });
}

std::error_code SettingsFile::write_number(std::string_view section, std::string_view key,
                                           long long value) {
    return write_text(section, key, std::to_string(value));
}

std::error_code SettingsFile::update(const std::function<void(Content&)>& change) {
    // The lock is keyed by the folded name; the path is resolved again under it, so that two
    // spellings of a file that does not exist yet end up as one file.
    std::lock_guard guard(lock_for(path()));
    const fs::path file = path();
    std::string bytes;
    std::error_code failed;
    switch (read_bytes(file, bytes, failed)) {
        case Lookup::found:
        case Lookup::absent: break;
        case Lookup::failed: return failed;  // never overwrite what we could not read
    }
    Content content(std::move(bytes));
    std::string before = content.bytes();
    change(content);
    std::error_code ec;
    if (content.bytes() == before && fs::exists(file, ec)) return {};
    // The user's own settings are private (`Vorel.ini` there holds the e-mail password); files under
    // the data root are read by every workstation.
    return replace_file(file, content.bytes(),
                        named_with_folder(name_) ? files::NewFile::Access::Shared : files::NewFile::Access::Private);
}

}  // namespace vorel::settings
