// Repairs of a whole table file on a copy beside it (vorel/data/table_repair.h).
#include "vorel/data/table_repair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "damaged_table.h"
#include "schema.h"
#include "session.h"
#include "share_lock.h"
#include "table_sql.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_mode.h"

namespace vorel::data {

namespace {

namespace fs = std::filesystem;

constexpr int kWait = 10;
constexpr const char* kNewSuffix = ".novo";

// A repair passes over the whole file once: a small page cache, whatever the file's size.
constexpr int kCacheKiB = 2048;
void small_cache(FileHandle* h) {
    h->cache_kib = kCacheKiB;
    sql::exec(h->db(), "PRAGMA " + h->schema + ".cache_size=-" + std::to_string(kCacheKiB));
}

// The file held exclusively (its sharing lock) and attached on the thread's session without any
// check of its structure or keys, so that a damaged or older file can be read as it stands.
class Held {
public:
    ~Held() { detach(); }
    // The file held for this process alone, then attached; `locked()` tells whether the first
    // step was done when the second failed (a damaged file fails to attach with 47).
    int take(std::string_view path) {
        program_ = std::string(path);
        std::error_code ec;
        const fs::path resolved = files::resolve(program_);
        if (!fs::exists(resolved, ec)) return set_error(kFileNotFound, program_);
        native_ = fs::weakly_canonical(resolved, ec);
        if (ec) native_ = resolved;
        if (int rc = ShareLock::acquire(native_, program_, open_mode::kExclusive, lock_); rc) return rc;
        locked_ = true;
        if (int rc = Session::current().acquire(native_, program_, false, kWait, &h_); rc) return rc;
        small_cache(h_);
        return kNoError;
    }
    bool locked() const { return locked_; }
    void detach() {
        if (h_) Session::current().release(std::exchange(h_, nullptr));
    }
    FileHandle* handle() const { return h_; }
    const fs::path& native() const { return native_; }
    const std::string& program() const { return program_; }
    fs::path native_new() const { return fs::path(native_.string() + kNewSuffix); }
    std::string program_new() const { return program_ + kNewSuffix; }

private:
    ShareLock lock_;
    bool locked_ = false;
    FileHandle* h_ = nullptr;
    fs::path native_;
    std::string program_;
};

// A statement that may fail to prepare on a damaged file: nullopt then.
std::optional<sql::Stmt> try_prepare(sqlite3* db, const std::string& text) {
    sql::Stmt st(db, text);
    if (!st) return std::nullopt;
    return st;
}

// The file passes SQLite's integrity check; otherwise `why` holds its first complaint.
bool sound(FileHandle* h, std::string& why) {
    auto st = try_prepare(h->db(), "PRAGMA " + h->schema + ".integrity_check(1)");
    if (!st) {
        why = sqlite3_errmsg(h->db());
        return false;
    }
    const int rc = st->step();
    if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(h->db());
        return false;
    }
    const unsigned char* t = sqlite3_column_text(st->get(), 0);
    why = t ? reinterpret_cast<const char*>(t) : "";
    return why == "ok";
}

// Removes a file left by an earlier run (the new file, its journal and lock file).
void remove_leftovers(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-lock"}) fs::remove(fs::path(file.string() + suffix), ec);
}

// The file's bytes on the disk (a copy written without syncs is made durable before it is used).
int sync_file(const fs::path& file, const std::string& program) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return set_error(kOsError, program, "open for sync failed", errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    return rc == 0 ? kNoError : set_error(kOsError, program, "sync failed", err);
}

void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// "<file>.AAAAMMDD-HHMMSS" (with "-2", "-3", ... when taken): where a damaged original is kept.
std::string dated_name(const std::string& program) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".%Y%m%d-%H%M%S", &tm);
    std::string name = program + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(files::resolve(name), ec); ++n) name = program + stamp + "-" + std::to_string(n);
    return name;
}

// Opens the copy at `program` with the table's layout (which upgrades an older structure), builds
// its keys when they are not the layout's, checks it and counts its records.
int finish_copy(const TableDesc& d, const std::string& program, const RepairProgress& progress, std::int64_t* records) {
    FileManager fm(d);
    fm.set_create(false);
    fm.keep_open_on_invalid_keys(true);
    int rc = fm.open_path(program, open_mode::kExclusive).code();
    (void)fm.send("CacheKiB=" + std::to_string(kCacheKiB));
    if (rc == kKeysInvalid) {
        rc = fm.rebuild_keys([&](const std::string& key, int percent) {
                   return !progress || progress("Key :" + key, percent);
               }).code();
    }
    if (rc == kNoError) rc = fm.verify().code();
    if (rc == kNoError && records) {
        *records = fm.records();
        if (*records < 0) rc = last_error().code;
    }
    if (fm.is_open()) (void)fm.close();  // the failure, if any, stays the last error
    return rc;
}

// The finished copy takes the original's place; `keep_as`, when given, first gets the original.
int put_in_place(Held& held, const std::string& keep_as) {
    held.detach();
    std::error_code ec;
    if (int rc = sync_file(held.native_new(), held.program_new()); rc) return rc;
    if (!keep_as.empty()) {
        const fs::path kept = files::resolve(keep_as);
        fs::create_hard_link(held.native(), kept, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(held.native(), kept, ec);
            if (!ec && sync_file(kept, keep_as)) ec = std::make_error_code(std::errc::io_error);
        }
        if (ec) return set_error(kOsError, keep_as, text::from_utf8(files::cause(ec)), ec.value());
    }
    fs::rename(held.native_new(), held.native(), ec);
    if (ec) return set_error(kOsError, held.program(), text::from_utf8(files::cause(ec)), ec.value());
    sync_folder(held.native().parent_path());
    remove_leftovers(held.native_new());
    clear_error();
    return kNoError;
}

// Every record of the damaged file that can still be read, copied with its place into the empty
// file `to`, in one transaction: the record table with the damaged file's own columns (or the
// layout's, when the file no longer tells them) and its structure rows (or the layout's). Counts what
// was kept and, from the keys, what was lost.
class Salvage {
public:
    Salvage(DamagedTable& from, FileHandle* to, const TableDesc& d, const RepairProgress& progress)
        : from_(from), to_(to), d_(d), progress_(progress), db_(to->db()) {}

    int run(std::int64_t& kept, std::int64_t& lost) {
        const std::string& n = to_->schema;
        std::int64_t copied = 0;
        const int rc = in_transaction([&]() -> int {
            int rc = sql::exec(db_, "CREATE TABLE " + n + ".rec " + from_.columns_sql());
            if (rc == SQLITE_OK) rc = sql::exec(db_, table_sql::create_meta(n));
            if (rc != SQLITE_OK) return storage_error(db_, rc, to_->program_path);
            if (from_.meta().empty()) {
                rc = schema::put_meta(to_, d_);
            } else {
                sql::Stmt put(db_, "INSERT INTO " + n + ".meta VALUES (?1, ?2)");
                for (const auto& [name, value] : from_.meta()) {
                    put.reset();
                    put.bind(1, name);
                    put.bind(2, value);
                    if ((rc = put.step()) != SQLITE_DONE) break;
                    rc = SQLITE_OK;
                }
            }
            if (rc != SQLITE_OK) return storage_error(db_, rc, to_->program_path);
            int columns = 0;
            {
                sql::Stmt shape(db_, "SELECT * FROM " + n + ".rec");
                columns = sqlite3_column_count(shape.get());
            }
            std::string values = "?1";
            for (int i = 2; i <= columns; ++i) values += ", ?" + std::to_string(i);
            sql::Stmt copy(db_, "INSERT INTO " + n + ".rec VALUES (" + values + ")");
            rc = from_.each_record(
                [&](sqlite3_stmt* row) -> int {
                    copy.reset();
                    for (int c = 0; c < columns; ++c) sqlite3_bind_value(copy.get(), c + 1, sqlite3_column_value(row, c));
                    const int wrote = copy.step();
                    copy.reset();
                    if (wrote != SQLITE_DONE) return storage_error(db_, wrote, to_->program_path);
                    ++copied;
                    return kNoError;
                },
                [&](int percent) { return !progress_ || progress_("Copying Records", percent); });
            if (rc != kNoError) return rc;
            keep_sequence();
            return kNoError;
        });
        if (rc != kNoError) return rc;
        kept = copied;
        const std::int64_t counted = from_.counted_by_keys();
        lost = counted < 0 ? -1 : std::max<std::int64_t>(0, counted - static_cast<std::int64_t>(from_.primed()) - kept);
        clear_error();
        return kNoError;
    }

private:
    // Runs `body` in a write transaction on the new file: committed when it answers kNoError, rolled
    // back otherwise. An error code.
    template <class Body>
    int in_transaction(Body body) {
        if (int rc = sql::exec(db_, "BEGIN"); rc != SQLITE_OK) return storage_error(db_, rc, to_->program_path);
        ++to_->conn->txn_depth;
        int code = body();
        if (code == kNoError) {
            if (int rc = sql::exec(db_, "COMMIT"); rc != SQLITE_OK) code = storage_error(db_, rc, to_->program_path);
        }
        if (code != kNoError && !sqlite3_get_autocommit(db_)) {
            const LastError e = last_error();
            sql::exec(db_, "ROLLBACK");
            last_error() = e;
        }
        --to_->conn->txn_depth;
        return code;
    }

    // New records keep being numbered after the damaged file's highest number.
    void keep_sequence() {
        if (from_.sequence() <= 0) return;
        sql::exec(db_, "UPDATE " + to_->schema + ".sqlite_sequence SET seq = max(seq, " + std::to_string(from_.sequence()) +
                           ") WHERE name = 'rec'");
    }

    DamagedTable& from_;
    FileHandle* to_;
    const TableDesc& d_;
    const RepairProgress& progress_;
    sqlite3* db_;
};

bool told(const RepairProgress& progress, const std::string& step, int percent) {
    return !progress || progress(step, percent);
}

// kNoError when a damaged file's structure rows hold each name once, as every release writes them;
// a row there twice (made or changed by another tool) leaves the file's version, or its table, or
// its generation, untold: refused as the open refuses it, never rebuilt.
int rows_once(const std::string& program, const std::vector<std::pair<std::string, std::string>>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[i].first != rows[j].first) continue;
            return set_not_the_table(program, schema::held_twice(rows[i].first, rows[i].second, rows[j].second));
        }
    return kNoError;
}

}  // namespace

Result fix_table_file(const TableDesc& d, std::string_view path, FixReport& report, const RepairProgress& progress) {
    report = FixReport{};
    Held held;
    // A file that no longer opens as a table (cut short, its first pages written over) is damaged
    // like one that fails its check.
    if (int rc = held.take(path); rc && !(rc == kInvalidFile && held.locked())) return rc;
    if (!told(progress, "Checking File", 0)) return set_error(kStopped, held.program());
    std::string why;
    // A file that passes the check without a record table (cut to its first byte, which SQLite takes
    // for an empty database) is damaged too.
    std::optional<sql::Stmt> count;
    if (held.handle() && sound(held.handle(), why))
        count = try_prepare(held.handle()->db(), "SELECT count(*) FROM " + held.handle()->schema + ".rec");
    if (count) {
        if (count->step() != SQLITE_ROW) return storage_error(held.handle()->db(), SQLITE_ERROR, held.program());
        // A sound file of another table is no file of this one to repair: refused, left as it is.
        if (int rc = schema::check_label(held.handle(), d); rc != kNoError) return rc;
        // Nor is a newer release's file, whatever it holds.
        if (int rc = schema::check_not_newer(held.handle(), d); rc != kNoError) return rc;
        report.kept = sqlite3_column_int64(count->get(), 0);
        clear_error();
        return kNoError;
    }
    report.rebuilt = true;
    held.detach();
    remove_leftovers(held.native_new());
    Session& s = Session::current();
    FileHandle* fresh = nullptr;
    if (int rc = s.acquire(held.native_new(), held.program_new(), true, kWait, &fresh); rc) return rc;
    small_cache(fresh);
    int rc = kNoError;
    {
        DamagedTable from(held.native(), d, held.program());
        // A damaged file whose structure rows still name another table is not rebuilt into this one,
        // nor one of a newer release, cut down to this program's structure.
        rc = rows_once(held.program(), from.meta());
        for (const auto& [name, value] : from.meta())
            if (name == "label" && rc == kNoError) rc = schema::compare_label(held.program(), value, d);
        for (const auto& [name, value] : from.meta())
            if (name == "version" && rc == kNoError)
                rc = schema::compare_version(held.program(), schema::version_from_text(value), from.column_names(), d);
        if (rc == kNoError) rc = Salvage(from, fresh, d, progress).run(report.kept, report.lost);
    }
    s.release(fresh);
    if (rc == kNoError) rc = finish_copy(d, held.program_new(), progress, &report.kept);
    if (rc == kNoError && !told(progress, "Replacing File", 100)) rc = set_error(kStopped, held.program());
    if (rc == kNoError) {
        report.original = dated_name(held.program());
        rc = put_in_place(held, report.original);
    }
    if (rc != kNoError) {
        const LastError e = last_error();
        held.detach();
        remove_leftovers(held.native_new());
        report.original.clear();
        last_error() = e;
    }
    return rc;
}

Result freshen_table_file(const TableDesc& d, std::string_view path, const RepairProgress& progress) {
    Held held;
    if (int rc = held.take(path); rc) return rc;
    remove_leftovers(held.native_new());
    FileHandle* h = held.handle();
    // Only a file of this table is rewritten in its structure; another table's, or a newer release's,
    // is left as it is.
    int rc = schema::check_label(h, d);
    if (rc == kNoError) rc = schema::check_not_newer(h, d);
    if (rc == kNoError) {
        // A compacted copy, read as the file stands (a consistent snapshot), stopped through SQLite's
        // progress handler when the caller says so.
        struct Told {
            const RepairProgress* progress;
            bool stopped = false;
        } t{&progress};
        sqlite3_progress_handler(h->db(), 200000, [](void* p) {
            auto* x = static_cast<Told*>(p);
            if (!told(*x->progress, "Copying Records", 50)) x->stopped = true;
            return x->stopped ? 1 : 0;
        }, &t);
        if (!told(progress, "Copying Records", 0)) t.stopped = true;
        sql::Stmt st(h->db(), "VACUUM " + h->schema + " INTO ?1");
        st.bind(1, std::string_view(held.native_new().native()));
        const int step = t.stopped ? SQLITE_INTERRUPT : st.step();
        sqlite3_progress_handler(h->db(), 0, nullptr, nullptr);
        if (t.stopped) rc = set_error(kStopped, held.program());
        else if (step != SQLITE_DONE) rc = storage_error(h->db(), step, held.program());
    }
    held.detach();
    if (rc == kNoError) rc = finish_copy(d, held.program_new(), progress, nullptr);
    if (rc == kNoError && !told(progress, "Replacing File", 100)) rc = set_error(kStopped, held.program());
    if (rc == kNoError) rc = put_in_place(held, {});
    if (rc != kNoError) {
        const LastError e = last_error();
        remove_leftovers(held.native_new());
        last_error() = e;
    }
    return rc;
}

}  // namespace vorel::data
