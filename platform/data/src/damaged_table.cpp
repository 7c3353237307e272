// Reading what still reads of a damaged table file (damaged_table.h).
#include "damaged_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

#include "sqlite_handle.h"
#include "table_sql.h"
#include "vorel/data/error.h"
#include "vorel/data/sqlite_collation.h"

namespace vorel::data {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNoPlace = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLastPlace = std::numeric_limits<std::int64_t>::max();
constexpr unsigned char kTableLeafPage = 0x0D;  // the first byte of a page that holds records
constexpr int kDefaultPageSize = 4096;          // what SQLite gives every file this program makes
// Where a table file made by this program keeps the root of its records: its structure table (and
// that table's key) are made first, on pages 2 and 3.
constexpr std::int64_t kRecordRoot = 4;
// The column of the made-up record table past the layout's: a row that fills it has more columns.
constexpr const char* kBeyond = "vorel_alem";

std::optional<sql::Stmt> try_prepare(sqlite3* db, const std::string& text) {
    sql::Stmt st(db, text);
    if (!st) return std::nullopt;
    return st;
}

std::uint32_t big_endian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

void put_big_endian(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The file as an URI SQLite takes with its parameters.
std::string uri_of(const fs::path& file) {
    std::string out = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "?immutable=1";
}

std::string text_of(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// How far a walk at place `at` has gone towards the highest place `max` (0 when that is unknown: a
// damaged file may tell none, or 0, or one below its places).
int percent(std::int64_t at, std::int64_t max) {
    if (max <= 0 || max == kLastPlace) return 0;
    return static_cast<int>(static_cast<double>(std::clamp<std::int64_t>(at, 0, max)) * 100 /
                            static_cast<double>(max));
}

std::string bytes_at(std::ifstream& in, std::int64_t offset, std::size_t n) {
    std::string out(n, '\0');
    in.clear();
    in.seekg(offset);
    in.read(out.data(), static_cast<std::streamsize>(n));
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return out;
}

}  // namespace

DamagedTable::DamagedTable(const fs::path& native, const TableDesc& layout, std::string program)
    : native_(native), layout_(layout), program_(std::move(program)) {
    std::error_code ec;
    const auto size = fs::file_size(native_, ec);
    std::ifstream in(native_, std::ios::binary);
    const std::string header = bytes_at(in, 0, 100);
    if (header.size() == 100 && std::memcmp(header.data(), "SQLite format 3", 16) == 0) {
        const auto* h = reinterpret_cast<const unsigned char*>(header.data());
        const int size_field = (h[16] << 8) | h[17];
        const int page = size_field == 1 ? 65536 : size_field;
        if (page >= 512 && page <= 65536 && (page & (page - 1)) == 0) {
            header_ = header;
            page_size_ = page;
        }
    }
    if (header_.empty()) page_size_ = kDefaultPageSize;
    pages_ = ec ? 0 : static_cast<std::int64_t>((size + static_cast<std::uintmax_t>(page_size_) - 1) / static_cast<std::uintmax_t>(page_size_));
    if (!header_.empty() && pages_ > 0) read_own_structure();
    if (!own_) {
        const std::string sql = table_sql::create_table(layout_, "main");
        columns_sql_ = sql.substr(sql.find('('));
    }
    read_columns();
}

DamagedTable::~DamagedTable() { close(); }

bool DamagedTable::open(std::string first_page) {
    close();
    overlay_.show(std::move(first_page));
    if (sqlite3_open_v2(uri_of(native_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, overlay_.name()) != SQLITE_OK) {
        close();
        return false;
    }
    // A file shorter than its header says is read as far as it goes.
    sql::exec(db_, "PRAGMA writable_schema=ON");
    sql::exec(db_, "PRAGMA cache_size=-2048");
    register_collations(db_);
    return true;
}

void DamagedTable::close() {
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

void DamagedTable::read_own_structure() {
    if (!open({})) return;
    {
        auto st = try_prepare(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'rec'");
        if (!st || st->step() != SQLITE_ROW) return;
        const std::string sql = text_of(st->get(), 0);
        const auto paren = sql.find('(');
        if (paren == std::string::npos) return;
        columns_sql_ = sql.substr(paren);
        own_ = true;
    }
    if (auto st = try_prepare(db_, "SELECT name, value FROM meta")) {
        int rc;
        while ((rc = st->step()) == SQLITE_ROW) meta_.emplace_back(text_of(st->get(), 0), text_of(st->get(), 1));
        if (rc != SQLITE_DONE) meta_.clear();
    }
    if (auto st = try_prepare(db_, "SELECT rid FROM primed"))
        while (st->step() == SQLITE_ROW) primed_.insert(sqlite3_column_int64(st->get(), 0));
    if (auto st = try_prepare(db_, "SELECT seq FROM sqlite_sequence WHERE name = 'rec'"); st && st->step() == SQLITE_ROW)
        sequence_ = sqlite3_column_int64(st->get(), 0);
    if (auto st = try_prepare(db_, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'rec' AND sql IS NOT NULL"))
        while (st->step() == SQLITE_ROW) {
            const std::string sql = text_of(st->get(), 1);
            indexes_.emplace_back(text_of(st->get(), 0), sql.find(" WHERE ") == std::string::npos);
        }
}

// The columns after rid, with the type of value each holds, from the column list.
void DamagedTable::read_columns() {
    sqlite3* m = nullptr;
    if (sqlite3_open(":memory:", &m) == SQLITE_OK && sql::exec(m, "CREATE TABLE rec " + columns_sql_) == SQLITE_OK) {
        if (auto st = try_prepare(m, "SELECT name, type, pk FROM pragma_table_info('rec')"))
            while (st->step() == SQLITE_ROW) {
                if (sqlite3_column_int(st->get(), 2) != 0) continue;
                std::string type = text_of(st->get(), 1);
                std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
                const int kind = type.find("TEXT") != std::string::npos ? SQLITE_TEXT
                                 : type.find("INT") != std::string::npos ? SQLITE_INTEGER
                                                                          : 0;
                columns_.push_back({text_of(st->get(), 0), kind});
            }
    }
    sqlite3_close(m);
}

// A first page naming page `root` as the record table's root, the table declared with the file's
// columns, each missing value given as a blob no record holds, and one column more.
std::string DamagedTable::first_page_for(std::int64_t root) const {
    std::string create = "CREATE TABLE rec (rid INTEGER PRIMARY KEY";
    for (const Column& c : columns_) create += ", " + sql::quote(c.name) + " DEFAULT x'00'";
    create += std::string(", ") + kBeyond + " DEFAULT x'00')";
    std::string page;
    sqlite3* m = nullptr;
    if (sqlite3_open(":memory:", &m) == SQLITE_OK &&
        sql::exec(m, "PRAGMA page_size=" + std::to_string(page_size_)) == SQLITE_OK && sql::exec(m, create) == SQLITE_OK &&
        sql::exec(m, "PRAGMA writable_schema=ON") == SQLITE_OK &&
        sql::exec(m, "UPDATE sqlite_master SET rootpage = " + std::to_string(root) + " WHERE name = 'rec'") == SQLITE_OK) {
        sqlite3_int64 size = 0;
        if (unsigned char* bytes = sqlite3_serialize(m, "main", &size, 0)) {
            if (size >= page_size_) page.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(page_size_));
            sqlite3_free(bytes);
        }
    }
    sqlite3_close(m);
    if (page.size() < 100) return {};
    // The made-up header counts the damaged file's pages, so that every page of it can be read.
    put_big_endian(page, 28, static_cast<std::uint32_t>(std::min<std::int64_t>(pages_, 0x7FFFFFFF)));
    std::memcpy(page.data() + 92, page.data() + 24, 4);
    return page;
}

// The pages the header lists as free (their old contents are no records of the file).
std::set<std::int64_t> DamagedTable::free_pages() const {
    std::set<std::int64_t> out;
    if (header_.empty()) return out;
    std::ifstream in(native_, std::ios::binary);
    std::int64_t trunk = big_endian(reinterpret_cast<const unsigned char*>(header_.data()) + 32);
    while (trunk > 1 && trunk <= pages_ && out.insert(trunk).second) {
        const std::string p = bytes_at(in, (trunk - 1) * page_size_, static_cast<std::size_t>(page_size_));
        if (p.size() < 8) break;
        const auto* b = reinterpret_cast<const unsigned char*>(p.data());
        const std::size_t leaves = std::min<std::size_t>(big_endian(b + 4), (p.size() - 8) / 4);
        for (std::size_t i = 0; i < leaves; ++i) out.insert(big_endian(b + 8 + 4 * i));
        trunk = big_endian(b);
    }
    return out;
}

std::int64_t DamagedTable::highest_place() {
    std::vector<std::string> tries{"SELECT max(rid) FROM rec"};
    for (const auto& [name, whole] : indexes_) tries.push_back("SELECT max(rid) FROM rec INDEXED BY " + sql::quote(name));
    for (const std::string& q : tries) {
        auto st = try_prepare(db_, q);
        if (st && st->step() == SQLITE_ROW) return sqlite3_column_int64(st->get(), 0);
    }
    return sequence_ > 0 ? sequence_ : kLastPlace;
}

std::int64_t DamagedTable::counted_by_keys() {
    std::int64_t best = -1;
    if (!own_ || !open({})) return best;
    for (const auto& [name, whole] : indexes_) {
        if (!whole) continue;
        auto st = try_prepare(db_, "SELECT count(*) FROM rec INDEXED BY " + sql::quote(name));
        if (st && st->step() == SQLITE_ROW) best = std::max<std::int64_t>(best, sqlite3_column_int64(st->get(), 0));
    }
    close();
    return best;
}

bool DamagedTable::shaped(sqlite3_stmt* st) const {
    const int n = static_cast<int>(columns_.size());
    if (sqlite3_column_count(st) != n + 2 || sqlite3_column_type(st, n + 1) != SQLITE_BLOB) return false;
    for (int i = 0; i < n; ++i) {
        const int type = sqlite3_column_type(st, i + 1);
        if (columns_[static_cast<std::size_t>(i)].type ? type != columns_[static_cast<std::size_t>(i)].type
                                                        : type == SQLITE_BLOB)
            return false;
    }
    return true;
}

int DamagedTable::hand(sqlite3_stmt* st, bool checked, std::int64_t& handed) {
    const std::int64_t rid = sqlite3_column_int64(st, 0);
    if (primed_.count(rid) || (checked && !shaped(st)) || handed_.count(rid)) return kNoError;
    if (int rc = (*row_)(st); rc != kNoError) return rc;
    handed_.insert(rid);
    ++handed;
    return kNoError;
}

int DamagedTable::walk(bool checked, std::int64_t& handed, bool& failed) {
    auto next = try_prepare(db_, "SELECT rid FROM rec WHERE rid > ?1 ORDER BY rid LIMIT 1");
    auto read = try_prepare(db_, "SELECT * FROM rec WHERE rid = ?1");
    if (!next || !read) {
        failed = true;
        return kNoError;
    }
    // SQLITE_ROW with the first place after `at`, SQLITE_DONE past the last, or the read's error. A
    // place at or before `at` is damage too: a page whose records are out of the order of their
    // places (written over) can lead a seek there, and the walk only ever goes forward, so it ends.
    auto following = [&](std::int64_t at, std::int64_t* rid) {
        next->reset();
        next->bind(1, at);
        int rc = next->step();
        if (rc == SQLITE_ROW) {
            *rid = sqlite3_column_int64(next->get(), 0);
            if (*rid <= at) rc = SQLITE_CORRUPT;
        }
        next->reset();
        return rc;
    };
    auto readable_after = [&](std::int64_t at) {
        std::int64_t rid = 0;
        const int rc = following(at, &rid);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    const std::int64_t max = highest_place();
    // The first place from which the records after it read again, when a read after `at` met a
    // damaged page: farther and farther steps until one reads, then back to the nearest that does.
    auto past_damage = [&](std::int64_t at) -> std::optional<std::int64_t> {
        std::int64_t bad = std::max<std::int64_t>(at, 0), step = 1;
        for (;;) {
            if (max <= 0 || bad >= max) return std::nullopt;
            const std::int64_t probe = max - bad > step ? bad + step : max;
            if (readable_after(probe)) {
                std::int64_t good = probe;
                while (good - bad > 1) {
                    const std::int64_t mid = bad + (good - bad) / 2;
                    (readable_after(mid) ? good : bad) = mid;
                }
                return good;
            }
            bad = probe;
            if (step < kLastPlace / 2) step *= 2;
        }
    };
    std::int64_t at = kNoPlace;
    for (long long turn = 1;; ++turn) {
        std::int64_t rid = 0;
        const int found = following(at, &rid);
        if (found == SQLITE_DONE) break;
        if (found != SQLITE_ROW) {
            failed = true;
            const auto beyond = past_damage(at);
            if (!beyond) break;
            at = *beyond;
            continue;
        }
        at = rid;
        read->reset();
        read->bind(1, rid);
        if (read->step() == SQLITE_ROW) {
            if (int rc = hand(read->get(), checked, handed); rc != kNoError) return rc;
        } else {
            failed = true;
        }
        read->reset();
        if (turn % 1000 == 0 && !(*progress_)(percent(rid, max))) return set_error(kStopped, program_);
    }
    return kNoError;
}

int DamagedTable::scan_pages(std::int64_t& handed) {
    const std::set<std::int64_t> free = free_pages();
    std::ifstream in(native_, std::ios::binary);
    for (std::int64_t p = 2; p <= pages_; ++p) {
        if (p % 64 == 0 && !(*progress_)(static_cast<int>(p * 100 / pages_))) return set_error(kStopped, program_);
        const std::string kind = bytes_at(in, (p - 1) * page_size_, 1);
        if (kind.size() != 1 || static_cast<unsigned char>(kind[0]) != kTableLeafPage || free.count(p)) continue;
        if (!open(first_page_for(p))) continue;
        auto st = try_prepare(db_, "SELECT * FROM rec");
        if (!st) continue;
        while (st->step() == SQLITE_ROW)
            if (int rc = hand(st->get(), true, handed); rc != kNoError) return rc;
    }
    close();
    return kNoError;
}

int DamagedTable::each_record(const std::function<int(sqlite3_stmt*)>& row, const std::function<bool(int)>& progress) {
    row_ = &row;
    progress_ = &progress;
    std::int64_t handed = 0;
    bool failed = false;
    int rc = kNoError;
    if (pages_ == 0) return kNoError;
    if (own_) {
        if (open({})) rc = walk(false, handed, failed);
    } else if (open(first_page_for(kRecordRoot))) {
        rc = walk(true, handed, failed);
    }
    close();
    // With the file's own header the pages it lists as free are known, so records on pages that the
    // walk could not reach are sought too; without it, only when the walk found none.
    if (rc == kNoError && (own_ ? failed : failed || handed == 0)) rc = scan_pages(handed);
    close();
    return rc;
}

}  // namespace vorel::data
