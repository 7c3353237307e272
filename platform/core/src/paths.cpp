/*
 * Maps program paths (Windows-1252 text with backslash or slash separators and an optional drive
 * letter) to native filesystem paths and back, and builds file operations on that mapping. Every
 * operation first passes its program path through resolve. Outside Windows, resolve drops the
 * drive letter and matches each component against the folder's entries without regard to case, so
 * a name typed in any case finds the real entry. Operations report failure through std::error_code
 * values or lists of DeleteFailure. Listing filters names with a wildcard matcher and sorts them
 * with compare_names. Tree deletion works depth first and reports to an optional observer that can
 * stop it.
 */
#include "vorel/core/paths.h"

#include <algorithm>
#include <iterator>

#include "vorel/core/file_error.h"
#include "vorel/core/text.h"

namespace vorel::files {

namespace {

// Both separators are accepted everywhere, so a program path may mix them.
bool is_separator(char c) { return c == '\\' || c == '/'; }

// On Windows the UTF-8 bytes go in as a u8string so the path is built from UTF-8 and not from the
// narrow code page; elsewhere the UTF-8 bytes are the native name.
fs::path native_name(std::string_view cp1252) {
    std::string utf8 = text::to_utf8(cp1252);
#ifdef _WIN32
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return fs::path(std::move(utf8));
#endif
}

// The inverse of native_name: the native name is read as UTF-8 and converted back to program text.
std::string program_name(const fs::path& native) {
#ifdef _WIN32
    std::u8string u8 = native.u8string();
    return text::from_utf8(std::string(u8.begin(), u8.end()));
#else
    return text::from_utf8(native.string());
#endif
}

// symlink_status makes a dangling symbolic link count as present. The error is dropped, so a path
// whose status cannot be read counts as absent.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

#ifndef _WIN32
// The entry of `folder` whose name equals `name` without regard to case; empty when none. When
// several differ only in case, the first in byte order wins, so the choice does not depend on the
// order the folder lists them in.
fs::path find_nocase(const fs::path& folder, std::string_view name) {
    // An unreadable folder gives an empty result, which resolve treats as no match.
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return {};
    fs::path best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        fs::path entry = it->path().filename();
        if (!text::equal_nocase(program_name(entry), name)) continue;
        if (best.empty() || entry.native() < best.native()) best = entry;
    }
    return best;
}
#endif

}  // namespace

// Example outside Windows: "C:\dados\Clientes.dat  " loses its trailing spaces and its drive, and
// the leading backslash makes it start at "/". If "/" holds "Dados" and that holds "clientes.DAT",
// the result is /Dados/clientes.DAT. When base is empty a relative path is taken from the working
// directory.
fs::path resolve(std::string_view program_path, const fs::path& base) {
    std::string_view p = program_path;
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);  // paths held in padded text fields
    // A drive is one ASCII letter followed by ':'.
    bool drive = p.size() >= 2 && p[1] == ':' &&
                 ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    fs::path current;
#ifdef _WIN32
    if (drive) {
        // The drive becomes its root, such as "C:\", so the rest of the path is taken from the
        // drive's root and not from that drive's current folder.
        current = native_name(p.substr(0, 2)) / "\\";
        p.remove_prefix(2);
    }
#else
    // A drive has no meaning here and is dropped, so what follows decides whether the path is
    // absolute.
    if (drive) p.remove_prefix(2);
#endif
    bool absolute = !p.empty() && is_separator(p.front());
    std::error_code ec;
    // current is already set only in the Windows drive case.
    if (current.empty()) {
        if (absolute) {
            current = fs::path("/");
        } else {
            // Errors from current_path or absolute are ignored, which leaves an empty start.
            current = base.empty() ? fs::current_path(ec) : fs::absolute(base, ec);
        }
    }

    bool existing = true;  // every component so far exists, so the next one is looked up
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && is_separator(p[i])) ++i;
        std::size_t end = i;
        while (end < p.size() && !is_separator(p[end])) ++end;
        std::string_view component = text::clip(p.substr(i, end - i));
        i = end;
        // Empty components come from repeated separators.
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            // A root has no relative part, so ".." at "/" or "C:\" stays there and never climbs
            // above it.
            if (current.has_relative_path()) current = current.parent_path();
            continue;
        }
        fs::path name = native_name(component);
#ifndef _WIN32
        // The exact name is tried first, and the folder is scanned only when that misses. When the
        // scan finds nothing too, the component is kept as typed and no later component is looked
        // up, because nothing can exist below a missing entry.
        if (existing && !present(current / name)) {
            fs::path found = find_nocase(current, component);
            if (found.empty()) {
                existing = false;
            } else {
                name = std::move(found);
            }
        }
#endif
        current /= name;
    }
    return current;
}

// Example: /srv/dados/a.txt becomes \srv\dados\a.txt. No drive letter is added.
std::string to_program_path(const fs::path& native) {
    std::string s = program_name(native);
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// Outside Windows the drive is dropped and each run of separators becomes one '/'. Example:
// "C:\a\\b" becomes "/a/b".
std::string to_display_path(std::string_view program_path) {
#ifdef _WIN32
    return std::string(program_path);
#else
    std::string_view p = program_path;
    if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
        p.remove_prefix(2);
    std::string out;
    out.reserve(p.size());
    for (char c : p) {
        if (!is_separator(c)) {
            out += c;
        } else if (out.empty() || out.back() != '/') {
            out += '/';
        }
    }
    return out;
#endif
}

// Example: "dados" joined with "\x.txt" gives "dados\x.txt". A folder that already ends in either
// separator keeps it, and an empty folder gives the name alone.
std::string join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!name.empty() && is_separator(name.front())) name.remove_prefix(1);
    if (!out.empty() && !is_separator(out.back())) out += '\\';
    out += name;
    return out;
}

bool exists(std::string_view program_path) { return present(resolve(program_path)); }

bool is_folder(std::string_view program_path) {
    std::error_code ec;
    return fs::is_directory(resolve(program_path), ec);
}

// The is_directory check reports not_a_directory when, after the call, the path is something other
// than a folder.
std::error_code make_folder(std::string_view program_path) {
    fs::path p = resolve(program_path);
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) return ec;
    if (!fs::is_directory(p, ec)) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

std::error_code remove_file(std::string_view program_path) {
    std::error_code ec;
    // remove returns false without an error when nothing was there, and that case is turned into
    // no_such_file_or_directory so a missing file reads as a failure.
    if (!fs::remove(resolve(program_path), ec) && !ec)
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return ec;
}

std::error_code copy_file(std::string_view from, std::string_view to, Overwrite overwrite) {
    std::error_code ec;
    // With copy_options::none, copying onto an existing file fails with an error instead of
    // replacing it.
    fs::copy_file(resolve(from), resolve(to),
                  overwrite == Overwrite::Yes ? fs::copy_options::overwrite_existing
                                              : fs::copy_options::none,
                  ec);
    return ec;
}

std::error_code rename(std::string_view from, std::string_view to) {
    std::error_code ec;
    fs::rename(resolve(from), resolve(to), ec);
    return ec;
}

// Matching is case-insensitive, '?' takes any one character and '*' takes any run. Example: name
// "ab.txt" with pattern "*.TXT": the '.' fails against 'a' and 'b', and each failure makes the
// star take one more character. The '.' then matches at position 2, "TXT" matches "txt", and the
// pattern ends with the name, so the result is true.
bool matches(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with one back-track point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || text::upper(static_cast<unsigned char>(pattern[p])) ==
                                             text::upper(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Back-track: the pattern restarts just after the last '*', and that star takes one
            // more character of the name.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Names are filtered before each entry is stat-ed. A file whose size cannot be read gets size 0,
// and folders get no size. An iteration error ends the loop, but the entries gathered before it
// are still returned, sorted.
std::vector<Entry> list(std::string_view folder, std::string_view pattern, std::error_code* error) {
    std::vector<Entry> out;
    std::error_code ec;
    fs::directory_iterator it(resolve(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        Entry e;
        e.name = program_name(it->path().filename());
        if (!matches(e.name, pattern)) continue;
        std::error_code entry_ec;
        e.folder = it->is_directory(entry_ec);
        if (!e.folder) {
            std::uintmax_t size = it->file_size(entry_ec);
            e.size = entry_ec ? 0 : size;
        }
        out.push_back(std::move(e));
    }
    if (error) *error = ec;
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return compare_names(a.name, b.name) < 0; });
    return out;
}

// Case-insensitive order first, then byte order as a tie-break, so names that differ only in case
// still get a fixed order: "A.TXT" comes before "a.txt".
int compare_names(std::string_view a, std::string_view b) {
    const int c = text::compare_nocase(a, b);
    return c != 0 ? c : a.compare(b);
}

namespace {

// Returns false when the observer stopped the delete (the folder and what is left in it stay).
bool remove_tree_at(const fs::path& folder, std::vector<DeleteFailure>& failures, DeleteObserver* observer) {
    // Observer calls nest as entering, then deleting for each file, then leaving. Children go
    // first so the folder can be removed last.
    if (observer) observer->entering(to_program_path(folder));
    std::error_code ec;
    std::vector<fs::path> children;
    fs::directory_iterator it(folder, ec);
    // The whole listing is taken before anything is deleted, so the folder is not changed while it
    // is being iterated.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) children.push_back(it->path());
    // A listing error is recorded, but whatever was listed is still deleted and the folder's own
    // removal is still tried.
    if (ec) failures.push_back({to_program_path(folder), cause(ec)});
    std::sort(children.begin(), children.end());  // failures reported in a stable order
    for (const fs::path& child : children) {
        // A stop is checked before each child and recorded once, at the level where it was seen.
        // Each enclosing level then calls leaving and returns false without removing its folder.
        bool stopped = observer && observer->stop();
        if (stopped) failures.push_back({to_program_path(folder), "interrompido: o programa está sendo fechado"});
        std::error_code child_ec;
        // symlink_status makes a link to a folder be removed as a link rather than followed into.
        const bool isFolder = !stopped && fs::is_directory(fs::symlink_status(child, child_ec));
        if (isFolder) stopped = !remove_tree_at(child, failures, observer);
        if (stopped) {
            if (observer) observer->leaving(to_program_path(folder));
            return false;
        }
        if (isFolder) continue;
        if (observer) observer->deleting(to_program_path(child));
        // false with no error means the entry was already gone, which is not a failure.
        if (!fs::remove(child, child_ec) && child_ec) failures.push_back({to_program_path(child), cause(child_ec)});
    }
    ec.clear();
    // Removal fails while anything is left inside, for example a child that could not be deleted.
    if (!fs::remove(folder, ec) && ec) failures.push_back({to_program_path(folder), cause(ec)});
    if (observer) observer->leaving(to_program_path(folder));
    return true;
}

}  // namespace

// A missing path returns no failures. Anything that is not a folder is removed directly, without
// observer calls.
std::vector<DeleteFailure> remove_tree(std::string_view program_path, DeleteObserver* observer) {
    std::vector<DeleteFailure> failures;
    fs::path root = resolve(program_path);
    std::error_code ec;
    fs::file_status st = fs::symlink_status(root, ec);
    if (!fs::exists(st)) return failures;
    if (fs::is_directory(st)) {
        remove_tree_at(root, failures, observer);
    } else if (!fs::remove(root, ec) && ec) {
        failures.push_back({to_program_path(root), cause(ec)});
    }
    return failures;
}

std::vector<DeleteFailure> remove_tree(std::string_view program_path, std::string_view inside,
                                       DeleteObserver* observer) {
    std::error_code ec;
    // weakly_canonical settles links and ".." in the parts that exist, so the target cannot reach
    // outside the root through them. Example: root /srv/dados holds /srv/dados/tmp, but it does
    // not hold /srv/dados itself or /srv/dadosx.
    fs::path target = fs::weakly_canonical(resolve(program_path), ec);
    fs::path root = ec ? fs::path() : fs::weakly_canonical(resolve(inside), ec);
    bool below = !ec && !root.empty();
    if (below) {
        auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        // Every component of the root matched and the target has more (a trailing "" of a root
        // written with a final separator counts as matched).
        bool root_done = r == root.end() || (std::next(r) == root.end() && r->empty());
        below = root_done && t != target.end() && !t->empty();
    }
    // A single failure names the path as given, and nothing is deleted.
    if (!below) return {{std::string(program_path), "fora da pasta em que deve ficar; nada foi excluído"}};
    // The checked path is resolved again from its original text for the deletion itself.
    return remove_tree(program_path, observer);
}

}  // namespace vorel::files
