// Files made new put in place together (new_file_set.h).
#include "vorel/core/new_file_set.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sync_folder.h"
#include "vorel/core/file_identity.h"

namespace vorel::files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecord = ".conjunto";
constexpr std::string_view kTemporary = ".novo";
constexpr std::string_view kEarlier = ".antigo";
constexpr std::string_view kHeader = "conjunto";           // each file: temporary, target, earlier name
constexpr std::string_view kHeaderWithWas = "conjunto+";   // ... and what lay at the target then
constexpr std::string_view kHeaderWithNew = "conjunto++";  // ... and the new file's size and time
constexpr std::string_view kEnd = "fim";

// One file of the set: its temporary, its target and the name its earlier target is kept under;
// `was`, what lay at the target when the record was written (`Was`), and `made`, the new file's size
// and time of writing (`Made`); each empty in a record that does not say.
struct Entry {
    fs::path temporary, target, earlier;
    std::string was, made;
};

// The temporary's name with another ending (".novo" replaced).
fs::path Beside(const fs::path& temporary, std::string_view ending) {
    std::string name = temporary.filename().string();
    if (name.size() > kTemporary.size() && name.compare(name.size() - kTemporary.size(), kTemporary.size(), kTemporary) == 0)
        name.resize(name.size() - kTemporary.size());
    return temporary.parent_path() / (name + std::string(ending));
}

std::string Text(const fs::path& p) {
    const std::u8string u = p.generic_u8string();
    return std::string(u.begin(), u.end());
}
fs::path Path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// A name as the record holds it: relative to the record's folder (whichever way it is reached),
// else whole (another drive).
std::string Relative(const fs::path& p, const fs::path& folder) {
    const fs::path relative = p.lexically_relative(folder);
    return Text(relative.empty() ? p : relative);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The size and time of the last write of the file at `p` ("-" when there is none): what a rename
// keeps, and so does a copy of the file that keeps its time, with its new identity (a file system
// mounted again renumbers its files).
std::string Made(const fs::path& p) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec)) || ec) return "-";
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) return "-";
    const auto written = fs::last_write_time(p, ec).time_since_epoch().count();
    if (ec) return "-";
    return std::to_string(size) + ":" + std::to_string(written);
}

// What lies at `p`, as the record keeps it: the file's identity, then `Made` ("-" when there is none).
std::string Was(const fs::path& p) {
    const std::optional<FileIdentity> id = identity_of(p);
    if (!id) return "-";
    const std::string made = Made(p);
    if (made == "-") return "-";
    return std::to_string(id->volume) + ":" + std::to_string(id->index) + ":" + made;
}

// Whether a file's `Made` is the one a record keeps (`Was` or `Made`): its size and time of writing,
// whatever its identity.
bool SameFile(const std::string& made, const std::string& recorded) {
    if (made == "-" || recorded == "-") return made == recorded;
    const std::size_t time = recorded.rfind(':');
    if (time == std::string::npos || time == 0) return false;
    const std::size_t size = recorded.rfind(':', time - 1);
    return recorded.compare(size == std::string::npos ? 0 : size + 1, std::string::npos, made) == 0;
}

void Remove(const fs::path& p) {
    std::error_code ignored;
    fs::remove(p, ignored);
}

std::atomic<set_testing::RenameProbe> g_rename_probe{nullptr};

// Every rename of this layer: the tests' probe first.
void Rename(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (const set_testing::RenameProbe probe = g_rename_probe.load(); probe && (ec = probe(from, to))) return;
    fs::rename(from, to, ec);
}

// The target a name beside it was made for (".<name>.<random><ending>", the record's or an earlier
// file's); empty when `p` is no such name.
fs::path TargetOf(const fs::path& p, std::string_view ending) {
    std::string name = p.filename().string();
    if (name.size() <= ending.size() + 1 || name.front() != '.' ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        return {};
    name = name.substr(1, name.size() - 1 - ending.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return {};
    return p.parent_path() / name.substr(0, dot);
}

void SyncFolders(const std::vector<Entry>& entries) {
    std::set<fs::path> folders;
    for (const Entry& e : entries) folders.insert(e.target.parent_path());
    for (const fs::path& f : folders) sync_folder(f);
}

// The entries of a whole record; false when it is cut short or not a record.
bool Read(const fs::path& record, std::vector<Entry>& out) {
    std::ifstream in(record, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return false;
    const bool with_new = line.rfind(std::string(kHeaderWithNew) + " ", 0) == 0;
    const bool with_was = with_new || line.rfind(std::string(kHeaderWithWas) + " ", 0) == 0;
    if (!with_was && line.rfind(std::string(kHeader) + " ", 0) != 0) return false;
    const std::string_view header = with_new ? kHeaderWithNew : with_was ? kHeaderWithWas : kHeader;
    const std::string count = line.substr(header.size() + 1);
    if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos || count.size() > 4) return false;
    const fs::path folder = record.parent_path();
    for (int n = std::stoi(count); n > 0; --n) {
        std::string temporary, target, earlier, was, made;
        if (!std::getline(in, temporary) || !std::getline(in, target) || !std::getline(in, earlier)) return false;
        if (with_was && (!std::getline(in, was) || was.empty())) return false;
        if (with_new && (!std::getline(in, made) || made.empty())) return false;
        if (temporary.empty() || target.empty() || earlier.empty()) return false;
        out.push_back({folder / Path(temporary), folder / Path(target), folder / Path(earlier), was, made});
    }
    return std::getline(in, line) && line == kEnd;
}

// A whole record found beside a set's targets: its path, its entries and its time of writing.
struct Record {
    fs::path path;
    std::vector<Entry> entries;
    fs::file_time_type written;
};

// The whole records in the folders of `entries`' targets.
std::vector<Record> RecordsOf(const std::vector<Entry>& entries) {
    std::set<fs::path> folders;
    for (const Entry& e : entries) folders.insert(e.target.parent_path());
    std::vector<Record> out;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            Record r{it->path(), {}, {}};
            std::error_code time;
            r.written = fs::last_write_time(r.path, time);
            if (is_set_record(r.path) && !time && Read(r.path, r.entries)) out.push_back(std::move(r));
        }
    }
    return out;
}

// Whether two sets name the same targets, whichever way each reaches them.
bool SameTargets(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    const auto Targets = [](const std::vector<Entry>& entries) {
        std::set<fs::path> out;
        for (const Entry& e : entries) {
            std::error_code ec;
            const fs::path real = fs::weakly_canonical(e.target, ec);
            out.insert(ec ? e.target.lexically_normal() : real);
        }
        return out;
    };
    return Targets(a) == Targets(b);
}

// The records in the folders of `entries`' targets that cannot be read (cut short or damaged), each
// named for one of those targets.
std::vector<fs::path> UnreadableRecordsOf(const std::vector<Entry>& entries) {
    std::set<fs::path> targets, folders;
    for (const Entry& e : entries) {
        targets.insert(e.target.lexically_normal());
        folders.insert(e.target.parent_path());
    }
    std::vector<fs::path> out;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::vector<Entry> ignored;
            if (is_set_record(it->path()) && targets.count(TargetOf(it->path(), kRecord).lexically_normal()) &&
                !Read(it->path(), ignored))
                out.push_back(it->path());
        }
    }
    return out;
}

// Each earlier file whose target's name holds nothing put back under that name; one that cannot go
// back stays where it was kept.
void PutBack(const std::vector<Entry>& entries) {
    bool moved = false;
    for (const Entry& e : entries) {
        if (Exists(e.target) || !Exists(e.earlier)) continue;
        std::error_code ec;
        Rename(e.earlier, e.target, ec);
        moved = moved || !ec;
    }
    if (moved) SyncFolders(entries);
}

// The earlier files `folder` holds (".<name>.<random>.antigo"), by their target, each list in name
// order.
std::map<fs::path, std::vector<fs::path>> EarlierFilesIn(const fs::path& folder) {
    std::map<fs::path, std::vector<fs::path>> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (fs::is_directory(it->symlink_status(kind))) continue;
        if (const fs::path target = TargetOf(it->path(), kEarlier); !target.empty()) out[target].push_back(it->path());
    }
    for (auto& [target, earlier] : out) std::sort(earlier.begin(), earlier.end());
    return out;
}

// Of the earlier files `folder` holds (a record that cannot be read names none), the only one of a
// target whose name holds nothing goes back under that name; where two or more stand for one empty
// name, which was its file cannot be known: none is moved, and the name is handed back.
std::vector<EmptyName> PutBackInFolder(const fs::path& folder) {
    std::vector<EmptyName> left;
    bool moved = false;
    for (auto& [target, earlier] : EarlierFilesIn(folder)) {
        if (Exists(target)) continue;
        if (earlier.size() > 1) {
            left.push_back({target, std::move(earlier)});
            continue;
        }
        std::error_code ec;
        Rename(earlier.front(), target, ec);
        moved = moved || !ec;
    }
    if (moved) sync_folder(folder);
    return left;
}

// The earlier files of `entries`' targets that no whole record in their folders names: a dead run's
// whose record is gone (or could not be read), which the set just put in place replaces.
void RemoveOrphanEarlier(const std::vector<Entry>& entries) {
    std::set<fs::path> targets, folders, named;
    for (const Entry& e : entries) {
        targets.insert(e.target.lexically_normal());
        folders.insert(e.target.parent_path());
    }
    for (const Record& r : RecordsOf(entries))
        for (const Entry& e : r.entries) named.insert(e.earlier.lexically_normal());
    for (const fs::path& folder : folders)
        for (const auto& [target, earlier] : EarlierFilesIn(folder))
            if (targets.count(target.lexically_normal()))
                for (const fs::path& p : earlier)
                    if (!named.count(p.lexically_normal())) Remove(p);
}

// A record whose set will not be placed: its temporaries, the earlier files it kept and then the
// record go.
void Discard(const Record& r) {
    for (const Entry& e : r.entries) {
        Remove(e.temporary);
        Remove(e.earlier);
    }
    Remove(r.path);
    SyncFolders(r.entries);
    sync_folder(r.path.parent_path());
}

}  // namespace

bool is_set_record(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() > kRecord.size() + 1 && name.front() == '.' &&
           name.compare(name.size() - kRecord.size(), kRecord.size(), kRecord) == 0;
}

bool is_set_earlier(const fs::path& path) { return !TargetOf(path, kEarlier).empty(); }

fs::path set_target_of(const fs::path& path) {
    for (const std::string_view ending : {kRecord, kEarlier, kTemporary})
        if (fs::path target = TargetOf(path, ending); !target.empty()) return target;
    return {};
}

bool put_back_earlier(const fs::path& path) {
    const fs::path target = TargetOf(path, kEarlier);
    if (target.empty() || !Exists(path) || Exists(target)) return true;
    // Another earlier file of the same name beside it: which was the name's file cannot be known.
    if (const auto all = EarlierFilesIn(path.parent_path()); all.count(target) && all.at(target).size() > 1)
        return false;
    std::error_code ec;
    Rename(path, target, ec);
    if (ec) return false;
    sync_folder(target.parent_path());
    return true;
}

namespace set_testing {
void set_rename_probe(RenameProbe probe) { g_rename_probe.store(probe); }
}  // namespace set_testing

bool set_in_placing(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (is_set_record(it->path()) || is_set_earlier(it->path())) return true;
    return false;
}

SetResult commit_together(std::span<NewFile> files, const SetOptions& options) {
    SetResult r;
    const NewFile::Notes& notes = options.notes;
    const auto Step = [&] {
        if (options.step) options.step();
    };
    const auto Abandon = [&] {
        for (NewFile& f : files) f.abandon();
    };
    if (files.empty()) return r;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::error_code ec = files[i].settle()) {
            Abandon();
            r.error = ec;
            r.failed = i;
            return r;
        }
    }
    std::vector<Entry> entries;
    for (NewFile& f : files)
        entries.push_back({f.temporary(), f.target(), Beside(f.temporary(), kEarlier), Was(f.target()),
                           Made(f.temporary())});

    // The record: once it is in place, the set is completed whatever happens to this process.
    const fs::path record = Beside(entries.front().temporary, kRecord);
    {
        NewFile made;
        std::error_code ec = made.open(record, {.notes = notes});
        if (!ec) {
            const fs::path folder = record.parent_path();
            made.stream() << kHeaderWithNew << ' ' << entries.size() << '\n';
            for (const Entry& e : entries)
                made.stream() << Relative(e.temporary, folder) << '\n'
                              << Relative(e.target, folder) << '\n'
                              << Relative(e.earlier, folder) << '\n'
                              << e.was << '\n'
                              << e.made << '\n';
            made.stream() << kEnd << '\n';
            if (notes.note) notes.note(record);
            Step();
            ec = made.commit();
            if (ec && notes.forget) notes.forget(record);
        }
        if (ec) {
            Abandon();
            r.error = ec;
            return r;
        }
    }

    // Each file: the earlier target renamed aside, then the new one over its name.
    std::vector<bool> aside(entries.size()), placed(entries.size());
    std::size_t i = 0;
    std::error_code ec;
    for (; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        std::error_code ignored;
        if (fs::is_directory(fs::symlink_status(e.target, ignored))) {
            ec = std::make_error_code(std::errc::is_a_directory);
            break;
        }
        if (Exists(e.target)) {
            if (notes.note) notes.note(e.earlier);
            Step();
            Rename(e.target, e.earlier, ec);
            if (ec) break;
            aside[i] = true;
        }
        Step();
        Rename(e.temporary, e.target, ec);
        if (ec) break;
        placed[i] = true;
    }
    const auto ForgetEarlier = [&] {
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (notes.forget && !Exists(entries[j].earlier)) notes.forget(entries[j].earlier);
    };

    if (!ec) {
        for (const Entry& e : entries) Remove(e.earlier);
        ForgetEarlier();
        Remove(record);
        if (notes.forget) notes.forget(record);
        for (NewFile& f : files) f.release();
        // A dead run's set of the same files, left half placed, is replaced by this one whole. A
        // record that cannot be read, named for one of these targets, goes alone: its run's list
        // names its temporaries and earlier files for the next start.
        for (const Record& dead : RecordsOf(entries))
            if (dead.path != record && SameTargets(dead.entries, entries)) Discard(dead);
        for (const fs::path& dead : UnreadableRecordsOf(entries)) Remove(dead);
        RemoveOrphanEarlier(entries);
        SyncFolders(entries);
        return r;
    }

    // Put back, the last first: the new file to its temporary, the earlier one to its name.
    r.error = ec;
    r.failed = i;
    for (std::size_t j = i + 1; j-- > 0;) {
        const Entry& e = entries[j];
        std::error_code back;
        if (placed[j]) {
            Rename(e.target, e.temporary, back);
            if (back) {
                r.restored = false;
                continue;  // the new file stays at the target, the earlier one aside
            }
            placed[j] = false;
        }
        if (aside[j]) {
            Rename(e.earlier, e.target, back);
            if (back) {
                r.restored = false;
                // The earlier file cannot go back: the new one goes in place again rather than
                // leave the name empty (and then lose the earlier one with the kept files).
                std::error_code again;
                Rename(e.temporary, e.target, again);
                if (!again) placed[j] = true;
            }
        }
    }
    // The record first, so that no later start puts this set in place over what is there now.
    Remove(record);
    if (notes.forget && !Exists(record)) notes.forget(record);
    if (!r.restored)
        for (std::size_t j = 0; j < entries.size(); ++j) (placed[j] ? r.replaced : r.kept).push_back(j);
    // An earlier file whose name holds nothing now stays where it was kept, and off the notes, so
    // that no start removes it either.
    for (const Entry& e : entries) {
        if (!Exists(e.target) && Exists(e.earlier)) {
            if (notes.forget) notes.forget(e.earlier);
            continue;
        }
        Remove(e.earlier);
    }
    ForgetEarlier();
    Abandon();
    SyncFolders(entries);
    return r;
}

namespace {

// The set of one record put in place, unless a target holds another file than the record knows or
// one not yet placed may not be written by its owner: then nothing is put in place, and each earlier
// file whose target's name holds nothing goes back to it. A rename that fails leaves what was placed
// and puts the earlier files back alike: the record stays, and a later start places the rest.
SetCompletion Place(const Record& r) {
    const Entry* changed = nullptr;
    const Entry* locked = nullptr;
    for (const Entry& e : r.entries) {
        bool same = true;
        if (Exists(e.temporary)) {
            // Not yet placed: the target, or its earlier file renamed aside, holds what lay there
            // then, by size and time of writing.
            const fs::path now = Exists(e.target) || !Exists(e.earlier) ? e.target : e.earlier;
            same = e.was.empty() || SameFile(Made(now), e.was);
            if (same && !locked && owner_may_not_write(now)) locked = &e;
        } else {
            // Placed: the target holds the set's new file (a record of the earliest form cannot
            // tell which file, but a name that holds nothing never is).
            same = Exists(e.target) && (e.made.empty() || SameFile(Made(e.target), e.made));
        }
        if (!same && !changed) changed = &e;
    }
    if (changed) return {.error = {}, .kept = SetKept::changed, .file = changed->target};
    if (locked) return {.error = {}, .kept = SetKept::read_only, .file = locked->target};
    for (const Entry& e : r.entries) {
        if (!Exists(e.temporary)) continue;  // in place already
        std::error_code ec;
        Rename(e.temporary, e.target, ec);
        if (ec) {
            PutBack(r.entries);
            return {.error = ec, .file = e.target};
        }
    }
    for (const Entry& e : r.entries) Remove(e.earlier);
    SyncFolders(r.entries);
    std::error_code ec;
    fs::remove(r.path, ec);
    if (ec) return {.error = ec, .file = r.path};
    sync_folder(r.path.parent_path());
    return {};
}

}  // namespace

SetCompletion complete_set(const fs::path& record, std::span<const fs::path> listed) {
    if (!Exists(record)) {
        // Gone before its set was placed or removed (by hand, by a cleaning tool): while an earlier
        // file its run listed lies aside, its renames had begun, and which files are whose cannot be
        // known. Nothing is placed nor removed; only the earlier file of a name left empty goes back.
        const bool begun = std::any_of(listed.begin(), listed.end(),
                                       [](const fs::path& p) { return is_set_earlier(p) && Exists(p); });
        if (!begun) return {};
        std::error_code ec;
        std::vector<EmptyName> left;
        if (fs::is_directory(record.parent_path(), ec)) left = PutBackInFolder(record.parent_path());
        return {.error = {}, .kept = SetKept::no_record, .file = record, .left_empty = std::move(left)};
    }
    Record self{record, {}, {}};
    // Cut short or damaged: which files it names, and how far its renames went, cannot be known, so
    // nothing is placed nor removed (removing its temporaries and earlier files could lose the only
    // copy of a file, and leave a mix of both sets with no record); only the earlier file of a name
    // left empty, found in the folder by its name's pattern, goes back to it.
    if (!Read(record, self.entries))
        return {.error = {}, .kept = SetKept::unreadable, .file = record, .left_empty = PutBackInFolder(record.parent_path())};
    std::error_code ec;
    self.written = fs::last_write_time(record, ec);
    if (ec) return {.error = ec, .file = record};
    // Other dead runs' records of the same files: the one written last is completed, and the others
    // count as replaced by it; records whose times cannot be told apart all stay.
    std::vector<Record> runs;
    for (Record& r : RecordsOf(self.entries))
        if (SameTargets(r.entries, self.entries)) runs.push_back(std::move(r));
    if (runs.empty()) runs.push_back(std::move(self));  // gone meanwhile, or out of reach
    std::sort(runs.begin(), runs.end(),
              [](const Record& a, const Record& b) { return a.written > b.written; });
    SetCompletion last;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (runs[i].written == runs[i - 1].written)
            last = {.error = {}, .kept = SetKept::same_time, .file = record};
    if (last.kept == SetKept::no) last = Place(runs.front());
    if (last.done()) {
        for (std::size_t i = 1; i < runs.size(); ++i) Discard(runs[i]);
        return {};
    }
    // Kept as it lies: no name is left empty while an earlier file of it lies aside, whether the
    // record names that file or not (a record damaged in its names reads all the same).
    if (last.kept != SetKept::no)
        for (const Record& r : runs) PutBack(r.entries);
    last.left_empty = PutBackInFolder(record.parent_path());
    return last;
}

}  // namespace vorel::files
