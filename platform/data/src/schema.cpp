/*
 * Keeps the record table of an attached SQLite file in step with a table description. It creates
 * the table, its indexes and its meta rows in a new file, checks an existing file's label, stored
 * version and columns, and upgrades an older layout by copying rows into a freshly created table.
 * It also rebuilds or drops indexes. Every change runs inside a FileTxn, which writes first to
 * take the lock and rolls back unless committed. prepare runs on open and records SQLite's
 * schema_version in the handle; still_the_table and statement_error later compare that cookie and
 * rerun the same checks when the file may have been replaced. The last functions build the seek,
 * range-delete, duplicate and max SQL for a key, with parameters numbered from ?1 that the caller
 * binds in order.
 */
#include "schema.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "cp1252.h"
#include "table_sql.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/record_buffer.h"
#include "vorel/data/upgrade.h"

namespace vorel::data::schema {

namespace {

// A write transaction on one attached file, rolled back unless committed. The first statement writes,
// so the lock is taken before any read (the lock wait applies; no read-to-write deadlock).
class FileTxn {
public:
    // Sets the busy timeout, and records it on the connection, before beginning, so taking the
    // write lock waits up to wait_seconds. A connection already inside a transaction (txn_depth
    // above 0) gets a savepoint instead, since BEGIN cannot nest. Any failure is kept in rc_, and
    // the later statements are skipped.
    FileTxn(FileHandle* h, int wait_seconds) : h_(h) {
        nested_ = h->conn->txn_depth > 0;
        sqlite3_busy_timeout(h->db(), wait_seconds * 1000);
        h->conn->busy_ms = wait_seconds * 1000;
        rc_ = nested_ ? sql::exec(h->db(), "SAVEPOINT schema_change") : sql::exec(h->db(), "BEGIN");
        if (rc_ == SQLITE_OK)
            rc_ = sql::exec(h->db(), "CREATE TABLE IF NOT EXISTS " + h->schema + ".meta (name TEXT PRIMARY KEY, value)");
        if (rc_ == SQLITE_OK)
            rc_ = sql::exec(h->db(), "INSERT OR REPLACE INTO " + h->schema + ".meta VALUES ('touched', 1)");
    }
    // Unless commit succeeded, this undoes everything since the constructor. A savepoint is rolled
    // back to and then released, so the outer transaction carries on without it. A top-level
    // transaction is rolled back whole.
    ~FileTxn() {
        if (!done_) {
            if (nested_) {
                sql::exec(h_->db(), "ROLLBACK TO schema_change");
                sql::exec(h_->db(), "RELEASE schema_change");
            } else {
                sql::exec(h_->db(), "ROLLBACK");
            }
        }
    }
    int rc() const { return rc_; }
    // done_ is set only when the release or commit succeeds, so a failed commit is still rolled
    // back by the destructor.
    int commit() {
        int rc = nested_ ? sql::exec(h_->db(), "RELEASE schema_change") : sql::exec(h_->db(), "COMMIT");
        if (rc == SQLITE_OK) done_ = true;
        return rc;
    }

private:
    FileHandle* h_;
    // True when opened as a savepoint inside a transaction the connection already had.
    bool nested_ = false;
    bool done_ = false;
    int rc_ = SQLITE_OK;
};

// The file's sqlite_master split in two: rows of type table go to tables, and every other type
// goes to indexes. Each name maps to its CREATE text.
struct Master {
    std::map<std::string, std::string> tables, indexes;  // name -> sql
};

// Steps through every row of the attached schema's sqlite_master. It returns SQLITE_OK at
// SQLITE_DONE, or else the first step code that is not a row. A NULL sql column, as SQLite's
// automatic indexes have, is kept as an empty string.
int read_master(FileHandle* h, Master& m) {
    sql::Stmt st(h->db(), "SELECT type, name, sql FROM " + h->schema + ".sqlite_master");
    for (;;) {
        int rc = st.step();
        if (rc == SQLITE_DONE) return SQLITE_OK;
        if (rc != SQLITE_ROW) return rc;
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        const unsigned char* s = sqlite3_column_text(st.get(), 2);
        std::string text = s ? reinterpret_cast<const char*>(s) : "";
        (type == "table" ? m.tables : m.indexes)[name] = text;
    }
}

// The part of an index's SQL after " ON ", without blanks, to compare the stored with the declared.
std::string index_shape(const std::string& sql) {
    // Dropping everything up to " ON " also drops the schema prefix, so stored and declared texts
    // compare equal whatever the schema is called. For example, "CREATE INDEX main.k0 ON rec (a, b
    // DESC)" gives "rec(a,bDESC)". Text without " ON " is kept whole.
    auto on = sql.find(" ON ");
    std::string out;
    for (char c : sql.substr(on == std::string::npos ? 0 : on + 4))
        if (c != ' ') out.push_back(c);
    return out;
}

}  // namespace

// Reads the meta row `name` into `out`, stopping after at most two matches; rows counts them as 0,
// 1 or 2. The first match fills type, text and, only for an integer, number. A read error is
// returned as the SQLite code, with `out` partly filled.
int read_row(FileHandle* h, std::string_view name, StructureRow& out) {
    out = StructureRow{};
    sql::Stmt st(h->db(), "SELECT value FROM " + h->schema + ".meta WHERE name = ?1 LIMIT 2");
    st.bind(1, name);
    for (;;) {
        const int rc = st.step();
        if (rc == SQLITE_DONE) return SQLITE_OK;
        if (rc != SQLITE_ROW) return rc;
        const unsigned char* value = sqlite3_column_text(st.get(), 0);
        const std::string text = value ? reinterpret_cast<const char*>(value) : "";
        // A second match only stores its text in `second` and ends the read, so the caller sees
        // the duplicate while the first row's type and text stay.
        if (++out.rows == 2) {
            out.second = text;
            return SQLITE_OK;
        }
        out.type = sqlite3_column_type(st.get(), 0);
        if (out.type == SQLITE_INTEGER) out.number = sqlite3_column_int64(st.get(), 0);
        out.text = text;
    }
}


// Builds the message for a meta row stored more than once. Known rows are named in words and any
// other by its name. The two values are added in parentheses only when at least one is non-empty;
// for example, ("version", "3", "4") ends in " (3, 4)".
std::string held_twice(std::string_view name, std::string_view first, std::string_view second) {
    const std::string what = name == "version"         ? "a versão da estrutura está gravada"
                             : name == "label"         ? "o nome da tabela está gravado"
                             : name == "layout"        ? "a descrição dos campos está gravada"
                             : name == kGenerationMark ? "a marca da gravação está gravada"
                                                       : "a linha de estrutura " + std::string(name) + " está gravada";
    std::string words = what + " mais de uma vez no arquivo";
    if (!first.empty() || !second.empty()) words += " (" + std::string(first) + ", " + std::string(second) + ")";
    return words;
}

// Writes the version, layout and label rows with one reused statement. Each put resets before
// binding so the statement can step again. The first step that is not SQLITE_DONE stops the rest
// and is returned; if all three are stored, the result is SQLITE_OK.
int put_meta(FileHandle* h, const TableDesc& d) {
    sql::Stmt st(h->db(), "INSERT OR REPLACE INTO " + h->schema + ".meta VALUES (?1, ?2)");
    auto put = [&](std::string_view name, std::string_view value) {
        st.reset();
        st.bind(1, name);
        st.bind(2, value);
        return st.step();
    };
    std::string label;
    // The label is stored in UTF-8, the form compare_label converts d.label to before comparing.
    cp1252::to_utf8(d.label, label);
    int rc = put("version", std::to_string(current_version(d)));
    if (rc == SQLITE_DONE) rc = put("layout", layout_signature(d));
    if (rc == SQLITE_DONE) rc = put("label", label);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Stores the generation mark on its own, replacing any earlier value; SQLITE_DONE is returned as
// SQLITE_OK.
int put_generation_mark(FileHandle* h, std::string_view mark) {
    sql::Stmt st(h->db(), "INSERT OR REPLACE INTO " + h->schema + ".meta VALUES (?1, ?2)");
    st.bind(1, kGenerationMark);
    st.bind(2, mark);
    const int rc = st.step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file without a meta table is refused as not being the table, rather than reported as a storage
// error from reading a missing table. An absent mark row is no error: `mark` comes back with rows
// 0.
int read_generation_mark(FileHandle* h, StructureRow& mark) {
    Master m;
    if (int rc = read_master(h, m); rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    if (!m.tables.count("meta")) return set_not_the_table(h->program_path, "falta o nome da tabela");
    if (int rc = read_row(h, kGenerationMark, mark); rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    return kNoError;
}

namespace {

// Creates one index per key that has components, in key order; keys without components get none,
// and seek_sql orders them by rid. The first failure is returned.
int create_indexes(FileHandle* h, const TableDesc& d) {
    for (std::size_t k = 0; k < d.keys.size(); ++k) {
        if (d.keys[k].components.empty()) continue;
        int rc = sql::exec(h->db(), table_sql::create_index(d, static_cast<int>(k), h->schema));
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Drops every entry that read_master put under indexes, except names starting with sqlite_,
// SQLite's own automatic indexes, which cannot be dropped.
int drop_indexes(FileHandle* h, const Master& m) {
    for (auto& [name, text] : m.indexes) {
        if (name.rfind("sqlite_", 0) == 0) continue;
        int rc = sql::exec(h->db(), "DROP INDEX " + h->schema + "." + sql::quote(name));
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// The UpgradeContext the table's upgrade callback gets for each row. record() holds the row as the
// new layout reads it, and old_text and old_int read the old row's columns by name from the joined
// statement, whose old columns start at first_old. The statement must stay on the current row
// while the callback runs.
class Upgrader final : public UpgradeContext {
public:
    Upgrader(const TableDesc& d, int old_v, sqlite3_stmt* old_row, int first_old)
        : d_(d), rec_(d), old_v_(old_v), old_(old_row), first_old_(first_old) {}
    int old_version() const override { return old_v_; }
    int new_version() const override { return current_version(d_); }
    void* record() override { return rec_.get(); }
    bool has_old(std::string_view c) const override { return column(c) >= 0; }
    // A column the old table lacks gives an empty string. Otherwise the stored UTF-8 text, or an
    // empty one for NULL, is converted to cp1252.
    std::string old_text(std::string_view c) const override {
        int i = column(c);
        if (i < 0) return {};
        const unsigned char* t = sqlite3_column_text(old_, i);
        std::string out;
        cp1252::from_utf8(t ? reinterpret_cast<const char*>(t) : "", out);
        return out;
    }
    // A column the old table lacks gives 0; otherwise SQLite converts the value to a 64-bit
    // integer.
    std::int64_t old_int(std::string_view c) const override {
        int i = column(c);
        return i < 0 ? 0 : sqlite3_column_int64(old_, i);
    }
    RecordBuffer& buffer() { return rec_; }

private:
    // Searches without case from first_old_ on, so the new columns that come before them in the
    // row are never matched; -1 when none matches. Lengths are compared first because
    // sqlite3_strnicmp compares only c.size() bytes.
    int column(std::string_view c) const {
        for (int i = first_old_, n = sqlite3_column_count(old_); i < n; ++i) {
            std::string_view name = sqlite3_column_name(old_, i);
            if (name.size() == c.size() && sqlite3_strnicmp(name.data(), c.data(), static_cast<int>(c.size())) == 0)
                return i;
        }
        return -1;
    }
    const TableDesc& d_;
    RecordBuffer rec_;
    int old_v_;
    sqlite3_stmt* old_;
    int first_old_;
};

// Rewrites the record table to layout `d` in one write transaction. All indexes are dropped, rec
// is renamed rec_old and a new rec is created, and the columns both layouts have are copied by
// rid. The upgrade callback, if any, then rewrites or deletes each row, rec_old is dropped,
// indexes are recreated and the meta rows rewritten. On any failure txn is left uncommitted, so
// its destructor rolls all of this back and the file keeps its old structure.
int upgrade(FileHandle* h, const TableDesc& d, const Master& m, int old_version, int wait_seconds) {
    FileTxn txn(h, wait_seconds);
    if (txn.rc() != SQLITE_OK) return storage_error(h->db(), txn.rc(), h->program_path);
    const std::string s = h->schema;
    // Old columns, to copy those the new layout keeps.
    std::vector<std::string> old_cols;
    {
        // The old column names are read before the rename, while the table is still called rec.
        sql::Stmt st(h->db(), "SELECT name FROM pragma_table_info('rec', '" + s + "')");
        while (st.step() == SQLITE_ROW) old_cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    // Indexes go first: after the rename they would stay on rec_old, and their names would clash
    // with those create_indexes makes for the new table.
    int rc = drop_indexes(h, m);
    if (rc == SQLITE_OK) rc = sql::exec(h->db(), "ALTER TABLE " + s + ".rec RENAME TO rec_old");
    if (rc == SQLITE_OK) rc = sql::exec(h->db(), table_sql::create_table(d, s));
    if (rc == SQLITE_OK) {
        // into and from grow side by side, so each copied column pairs with its cast. rid comes
        // first in both, which keeps every row id.
        std::string into = "rid", from = "rid";
        auto cols = table_sql::columns(d);
        std::size_t ci = 0;
        // cols holds one name per element, in field order, so ci advances once per element across
        // all fields; a field with 3 elements takes three consecutive names.
        for (const auto& f : d.fields) {
            for (int e = 0; e < f.elements; ++e, ++ci) {
                const std::string& c = cols[ci];
                bool found = false;
                // A column is copied only if the old table had it, compared without case. Columns
                // new to the layout are left as the new table creates them.
                for (auto& o : old_cols) found = found || sqlite3_stricmp(o.c_str(), c.c_str()) == 0;
                if (!found) continue;
                into += ", " + sql::quote(c);
                // Text fields are cast to TEXT and every other type to INTEGER, so an old value
                // stored in another class takes the new field's form.
                from += std::string(", CAST(") + sql::quote(c) + (is_text(f.type) ? " AS TEXT)" : " AS INTEGER)");
            }
        }
        rc = sql::exec(h->db(), "INSERT INTO " + s + ".rec (" + into + ") SELECT " + from + " FROM " + s + ".rec_old");
    }
    if (rc == SQLITE_OK && d.upgrade) {
        auto cols = table_sql::columns(d);
        std::string list = "n.rid";
        for (auto& c : cols) list += ", n." + sql::quote(c);
        // Each result row holds the new copy first (rid, then the new columns) and the whole old
        // row after it. The callback sees copied values in the record and old ones by name, from
        // column 1 + cols.size() on.
        sql::Stmt rows(h->db(), "SELECT " + list + ", o.* FROM " + s + ".rec AS n JOIN " + s +
                                    ".rec_old AS o ON o.rid = n.rid");
        sql::Stmt upd(h->db(), table_sql::update(d, s));
        sql::Stmt del(h->db(), "DELETE FROM " + s + ".rec WHERE rid = ?1");
        Upgrader ctx(d, old_version, rows.get(), 1 + static_cast<int>(cols.size()));
        std::string scratch;
        std::vector<std::string> bind_scratch(1);
        // rc is tested on every turn, so the first failed write ends the loop.
        while (rc == SQLITE_OK) {
            int step = rows.step();
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                rc = step;
                break;
            }
            std::int64_t rid = sqlite3_column_int64(rows.get(), 0);
            // The buffer is cleared, then the new columns are read into the record from index 1,
            // past rid.
            ctx.buffer().clear();
            table_sql::read_record(rows.get(), d, ctx.record(), 1, scratch);
            // A verdict of 0 keeps the row, rewritten from the record; any other verdict deletes
            // it.
            int verdict = d.upgrade(ctx);
            sql::Stmt& w = verdict == 0 ? upd : del;
            w.reset();
            if (verdict == 0) {
                table_sql::bind_record(w.get(), d, ctx.record(), 1, bind_scratch);
                // rid goes to the update's last parameter, after the record's fields.
                sqlite3_bind_int64(w.get(), sqlite3_bind_parameter_count(w.get()), rid);
            } else {
                w.bind(1, rid);
            }
            int wrc = w.step();
            // Resetting after the step too leaves no write statement active while rows keeps
            // stepping over the same tables.
            w.reset();
            if (wrc != SQLITE_DONE) rc = wrc;
        }
    }
    // rec_old is dropped only after every row has been handled. Indexes are then built on the
    // filled table, and meta is written last, so the stored version changes in the same commit as
    // the data.
    if (rc == SQLITE_OK) rc = sql::exec(h->db(), "DROP TABLE " + s + ".rec_old");
    if (rc == SQLITE_OK) rc = create_indexes(h, d);
    if (rc == SQLITE_OK) rc = put_meta(h, d);
    if (rc == SQLITE_OK) rc = txn.commit();
    if (rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    return kNoError;
}

}  // namespace

// The value stored as the version row and compared against in compare_version, prepare and
// file_is_the_table.
int current_version(const TableDesc& d) { return structure_version_base() + d.layout().version; }

// One entry per field: the UTF-8 label, a space, the type word, then [n] when there is more than
// one element, ended by ';'. For example, a field NOME with 3 elements gives "NOME <type
// word>[3];". prepare upgrades whenever the stored signature differs.
std::string layout_signature(const TableDesc& d) {
    std::string s;
    for (const auto& f : d.fields) {
        std::string label;
        cp1252::to_utf8(f.label, label);
        s += label + " " + type_word(f.type, f.width, f.digits, f.places);
        if (f.elements > 1) s += "[" + std::to_string(f.elements) + "]";
        s += ";";
    }
    return s;
}

// Empty text, or text with any non-digit, is damaged and keeps the text for the message; anything
// else is whole. Leading zeros are skipped: "0042" gives 42, and "000" leaves nothing significant
// (min turns npos into the size) and gives 0.
StoredVersion version_from_text(std::string_view text) {
    StoredVersion v;
    v.as_stored = std::string(text);
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        v.state = StoredVersion::State::damaged;
        return v;
    }
    v.state = StoredVersion::State::whole;
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
    const std::string_view significant = text.substr(first);
    // 18 digits always fit in 64 bits; a longer number is past any version there will be.
    if (significant.size() > 18) {
        // Saturating keeps the state whole, so compare_version reports the file as newer rather
        // than damaged.
        v.number = std::numeric_limits<std::int64_t>::max();
        return v;
    }
    for (char c : significant) v.number = v.number * 10 + (c - '0');
    return v;
}

// Fills `out` from the version row. No row leaves it absent, and two rows make it damaged with
// both texts. An integer row is whole unless negative, and any other storage class is parsed from
// its text. Only a failed read returns an error code; every one of these outcomes returns
// kNoError.
int read_version(FileHandle* h, StoredVersion& out) {
    out = StoredVersion{};
    StructureRow row;
    if (int rc = read_row(h, "version", row); rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    if (row.rows == 0) return kNoError;
    if (row.rows > 1) {
        // Two versions: which one the file was written at cannot be told.
        out.state = StoredVersion::State::damaged;
        out.as_stored = row.text;
        out.second = row.second;
        return kNoError;
    }
    if (row.type == SQLITE_INTEGER) {
        out.number = row.number;
        // as_stored is rebuilt from the number, so messages show it in decimal.
        out.as_stored = std::to_string(out.number);
        out.state = out.number < 0 ? StoredVersion::State::damaged : StoredVersion::State::whole;
        return kNoError;
    }
    // Text, a fraction, a blob or nothing: a whole number only when its text is all digits.
    out = version_from_text(row.text);
    return kNoError;
}

// Any read error, a version that is not whole, or one above INT_MAX gives -1, so callers always
// get an int they can compare.
int stored_version(FileHandle* h) {
    StoredVersion v;
    if (read_version(h, v) != kNoError || v.state != StoredVersion::State::whole ||
        v.number > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(v.number);
}

// Compares byte for byte, so case matters: the stored UTF-8 label against d.label converted from
// cp1252.
int compare_label(const std::string& program_path, std::string_view stored, const TableDesc& d) {
    std::string mine;
    cp1252::to_utf8(d.label, mine);
    if (stored == mine) return kNoError;
    return set_not_the_table(program_path, "o arquivo é da tabela " + std::string(stored) + ", não da tabela " + mine);
}

namespace {

// check_label over the file's tables as already read.
int check_label(FileHandle* h, const TableDesc& d, const Master& m) {
    // The tests run in an order that picks the message: a file without rec is refused for that
    // before meta or its label are looked at.
    if (!m.tables.count("rec")) return set_not_the_table(h->program_path, "o arquivo não contém a tabela");
    if (!m.tables.count("meta")) return set_not_the_table(h->program_path, "falta o nome da tabela");
    StructureRow label;
    if (int rc = read_row(h, "label", label); rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    if (label.rows > 1) return set_not_the_table(h->program_path, held_twice("label", label.text, label.second));
    // A NULL label counts as missing, so it is never compared as empty text.
    if (label.rows == 0 || label.type == SQLITE_NULL) return set_not_the_table(h->program_path, "falta o nome da tabela");
    return compare_label(h->program_path, label.text, d);
}

// The record table's columns as the file holds them (UTF-8), rid aside.
int stored_columns(FileHandle* h, std::vector<std::string>& out) {
    // Appends to `out` without clearing it, leaving out the rid column, which is matched without
    // case.
    sql::Stmt st(h->db(), "SELECT name FROM pragma_table_info('rec', '" + h->schema + "')");
    for (;;) {
        const int rc = st.step();
        if (rc == SQLITE_DONE) return SQLITE_OK;
        if (rc != SQLITE_ROW) return rc;
        const unsigned char* name = sqlite3_column_text(st.get(), 0);
        std::string column = name ? reinterpret_cast<const char*>(name) : "";
        if (sqlite3_stricmp(column.c_str(), "rid") != 0) out.push_back(std::move(column));
    }
}

}  // namespace

// Decides whether a version already read lets this program use the file. Absent versions and known
// older ones pass, and damaged or never-released older ones are refused as not the table. A higher
// version, or the same version with a column the layout does not declare, is refused as newer.
int compare_version(const std::string& program_path, const StoredVersion& stored,
                    const std::vector<std::string>& columns, const TableDesc& d) {
    if (stored.state == StoredVersion::State::absent) return kNoError;  // told by the open
    if (stored.state == StoredVersion::State::damaged) {
        // twice() marks a version stored in two rows; both values go into the message.
        if (stored.twice()) return set_not_the_table(program_path, held_twice("version", stored.as_stored, *stored.second));
        if (stored.as_stored.empty())
            return set_not_the_table(program_path, "a versão da estrutura gravada no arquivo está em branco");
        return set_not_the_table(program_path, "a versão da estrutura gravada no arquivo é inválida (" + stored.as_stored + ")");
    }
    const int mine = current_version(d);
    std::string label;
    cp1252::to_utf8(d.label, label);
    if (stored.number < mine) {
        // An older structure is one an earlier release wrote: upgraded, whatever its columns. A
        // version below this table's that no release wrote (0 for a table that never had it) is
        // no older file of the table but a damaged one, and its columns are not dropped.
        const std::vector<int>& earlier = d.layout().earlier_versions;
        // If the base were 1000 and earlier_versions {1, 2}, a stored 1001 or 1002 would pass,
        // while 1000 would be refused below, since no release wrote increment 0.
        if (std::any_of(earlier.begin(), earlier.end(),
                        [&](int increment) { return structure_version_base() + increment == stored.number; }))
            return kNoError;
        return set_not_the_table(program_path, "a versão da estrutura gravada no arquivo é inválida (" + stored.as_stored +
                                                   "): nenhuma versão do programa gravou a tabela " + label +
                                                   " nessa versão");
    }
    std::string unknown;
    if (stored.number == mine) {
        const std::vector<std::string> known = table_sql::columns(d);
        // The file's UTF-8 names are converted to cp1252 before the case-insensitive comparison
        // with the layout's, and the first column that is not the layout's is kept for the
        // message.
        for (const std::string& c : columns) {
            std::string column;
            cp1252::from_utf8(c, column);
            const bool ours = std::any_of(known.begin(), known.end(), [&](const std::string& k) {
                return sqlite3_stricmp(k.c_str(), column.c_str()) == 0;
            });
            if (!ours) {
                unknown = c;
                break;
            }
        }
        if (unknown.empty()) return kNoError;
    }
    // Reached with a stored number above this layout's, or equal to it with a foreign column,
    // which the message then names.
    std::string version = stored.as_stored;
    if (!unknown.empty()) version += ", com o campo " + unknown;
    return set_newer_table(program_path, "o arquivo é de uma versão mais nova da tabela " + label + " (" + version +
                                             "); este programa lê até a " + std::to_string(mine));
}

// Reads the version into *read when a pointer is given, so the caller can reuse it, and reads the
// columns only when a version exists. An absent version passes here; each caller decides what that
// means.
int check_not_newer(FileHandle* h, const TableDesc& d, StoredVersion* read) {
    StoredVersion own;
    StoredVersion& version = read ? *read : own;
    if (int rc = read_version(h, version); rc != kNoError) return rc;
    if (version.state == StoredVersion::State::absent) return kNoError;  // told by the open ("falta a versão da estrutura")
    std::vector<std::string> columns;
    if (int rc = stored_columns(h, columns); rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    return compare_version(h->program_path, version, columns, d);
}

namespace {

// The checks of a file open as the table `d` that may have been replaced under it: kNoError while it
// holds the table as this program writes it (its label, a version it reads, every column), else the
// open's refusal naming `file`, or the advice to open it again when it is the table's own older file.
int file_is_the_table(FileHandle* h, const TableDesc& d, std::string_view file) {
    // Puts `file` into the last error for refusals that the shared checks raised against
    // program_path, so the message names the file actually open.
    const auto named = [&](int code) {
        last_error().file = std::string(file);
        return code;
    };
    Master m;
    // sqlite_master is read once here and handed to check_label.
    if (int read = read_master(h, m); read != SQLITE_OK) return opening_error(h->db(), read, file);
    if (int code = check_label(h, d, m); code != kNoError) return named(code);
    StoredVersion version;
    if (int code = check_not_newer(h, d, &version); code != kNoError) return named(code);
    std::string label;
    cp1252::to_utf8(d.label, label);
    // Unlike in check_not_newer, a missing version is a refusal here, worded as the open words it.
    if (version.state == StoredVersion::State::absent) return set_not_the_table(file, "falta a versão da estrutura");
    if (version.number < current_version(d)) {
        // This table's own older file, put in place while it was open: the next open upgrades it.
        set_error(kInvalidFile, file,
                  text::from_utf8("o arquivo foi trocado, depois de aberto, por outro de uma versão mais antiga da tabela " +
                                  label));
        last_error().advice = text::from_utf8("feche a janela e abra-a de novo, para que o arquivo seja atualizado");
        return kInvalidFile;
    }
    std::vector<std::string> columns;
    if (int read = stored_columns(h, columns); read != SQLITE_OK) return opening_error(h->db(), read, file);
    // Every column of the layout must be in the file, compared without case after converting the
    // file's names to cp1252.
    for (const std::string& wanted : table_sql::columns(d)) {
        const bool there = std::any_of(columns.begin(), columns.end(), [&](const std::string& c) {
            std::string column;
            cp1252::from_utf8(c, column);
            return sqlite3_stricmp(column.c_str(), wanted.c_str()) == 0;
        });
        if (!there) return set_not_the_table(file, "o arquivo não tem a estrutura da tabela " + label);
    }
    return kNoError;
}

// SQLite's schema version of the file (it changes with every change of its tables and keys, and
// when another file is put in its place); -1 when it cannot be read.
std::int64_t schema_cookie(FileHandle* h) {
    // The attached schema's schema_version; any step that gives no row returns -1.
    sql::Stmt st(h->db(), "PRAGMA " + h->schema + ".schema_version");
    return st.step() == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

}  // namespace

// Skips the checks when the cookie equals the one last verified; otherwise it runs them in full
// and remembers the new cookie only on success. A handle without a layout is never checked. A
// cookie of -1 never matches, so an unreadable cookie reruns the checks on every call.
int still_the_table(FileHandle* h, std::string_view file) {
    if (!h->layout) return kNoError;
    const std::int64_t cookie = schema_cookie(h);
    if (cookie >= 0 && cookie == h->verified_schema) return kNoError;
    if (int code = file_is_the_table(h, *h->layout, file); code != kNoError) return code;
    h->verified_schema = cookie;
    return kNoError;
}

int statement_error(FileHandle* h, int rc, std::string_view file) {
    // Only the primary code, the low 8 bits, is tested: SQLITE_IOERR_READ (266) gives 10,
    // SQLITE_IOERR, and goes straight to storage_error. SQLITE_ERROR, SQLITE_SCHEMA and
    // SQLITE_AUTH on a handle with a layout may mean the file was replaced, so the table checks
    // run first.
    const int primary = rc & 0xFF;
    if ((primary != SQLITE_ERROR && primary != SQLITE_SCHEMA && primary != SQLITE_AUTH) || !h->layout)
        return storage_error(h->db(), rc, file);
    const std::string engine = sqlite3_errmsg(h->db());  // before the checks run statements of their own
    if (int code = file_is_the_table(h, *h->layout, file); code != kNoError) return code;
    // The file is this table's as this program writes it: the engine's own words are all there is.
    return set_error(kOsError, file, engine, rc);
}

// The public label check: reads sqlite_master, then applies the same tests as file_is_the_table.
int check_label(FileHandle* h, const TableDesc& d) {
    Master m;
    if (int rc = read_master(h, m); rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    return check_label(h, d, m);
}

// Opens the attached file as table `d`. When `create` is set, it makes the table in a file without
// one. It refuses other tables' files and missing, damaged or newer versions, upgrades an older or
// differently laid-out structure when may_upgrade allows, and requires each key's index to match
// its declaration. Success stores the schema cookie for still_the_table.
int prepare(FileHandle* h, const TableDesc& d, bool create, int wait_seconds, bool may_upgrade) {
    sqlite3_busy_timeout(h->db(), wait_seconds * 1000);
    h->conn->busy_ms = wait_seconds * 1000;
    Master m;
    int rc = read_master(h, m);
    if (rc != SQLITE_OK) return opening_error(h->db(), rc, h->program_path);
    if (!m.tables.count("rec")) {
        // A file without rec is taken as empty only when it has no tables at all or just meta, the
        // table FileTxn creates itself; any other table means another kind of file.
        if (!m.tables.empty() && !(m.tables.size() == 1 && m.tables.count("meta")))
            return set_not_the_table(h->program_path, "não é um arquivo de tabela");
        // Only a file being made gets its table: one that is there without it was emptied or
        // replaced by something else, and holds nothing of the table.
        if (!create) return set_not_the_table(h->program_path, "o arquivo não contém a tabela");
        FileTxn txn(h, wait_seconds);
        if (txn.rc() != SQLITE_OK) return storage_error(h->db(), txn.rc(), h->program_path);
        Master again;
        rc = read_master(h, again);  // another connection may have made it while we waited
        // When the table is found there already, nothing is created, and the commit keeps only
        // FileTxn's touched row.
        if (rc == SQLITE_OK && !again.tables.count("rec")) {
            rc = sql::exec(h->db(), table_sql::create_table(d, h->schema));
            if (rc == SQLITE_OK) rc = create_indexes(h, d);
            if (rc == SQLITE_OK) rc = put_meta(h, d);
        }
        if (rc == SQLITE_OK) rc = txn.commit();
        if (rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
        // Read again so the checks below see the tables just created.
        m = Master{};
        rc = read_master(h, m);
        if (rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    }
    // Another table's file (a file copied over this one) is never read as this table nor upgraded
    // into it; only this table's own older structure is.
    if (int code = check_label(h, d, m); code != kNoError) return code;
    // A newer release's file, or one whose version is damaged, is never cut down to this layout,
    // nor read as it.
    StoredVersion stored;
    if (int code = check_not_newer(h, d, &stored); code != kNoError) return code;
    if (stored.state == StoredVersion::State::absent)
        return set_error(kInvalidFile, h->program_path, text::from_utf8("falta a versão da estrutura"));
    const int version = static_cast<int>(stored.number);  // not above this layout's, after the check
    StructureRow layout;
    if (int read = read_row(h, "layout", layout); read != SQLITE_OK) return storage_error(h->db(), read, h->program_path);
    if (layout.rows > 1)
        return set_not_the_table(h->program_path, held_twice("layout"));
    // Either an older version or a different layout text triggers the upgrade. For example, the
    // same version with a field's width changed gives a different signature and a full rewrite.
    if (version < current_version(d) || layout.text != layout_signature(d)) {
        if (!may_upgrade)
            return set_error(kInvalidFile, h->program_path,
                             text::from_utf8("a estrutura do arquivo é de outra versão da tabela " + d.label));
        // Read again after the upgrade so the index check sees the new indexes.
        if (int code = upgrade(h, d, m, version, wait_seconds); code != kNoError) return code;
        m = Master{};
        rc = read_master(h, m);
        if (rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    }
    // Each key with components must have its index, and the index text after ON, blanks removed,
    // must match what create_index would write; otherwise the keys are reported invalid.
    for (std::size_t k = 0; k < d.keys.size(); ++k) {
        if (d.keys[k].components.empty()) continue;
        auto it = m.indexes.find(table_sql::index_name(static_cast<int>(k)));
        if (it == m.indexes.end() ||
            index_shape(it->second) != index_shape(table_sql::create_index(d, static_cast<int>(k), h->schema)))
            return set_error(kKeysInvalid, h->program_path);
    }
    h->verified_schema = schema_cookie(h);  // the structure found to be this table's, as it stands
    return kNoError;
}

// Deletes every record in one write transaction; the handle's generation is raised only after a
// successful commit.
int empty_table(FileHandle* h, const TableDesc&, int wait_seconds) {
    FileTxn txn(h, wait_seconds);
    int rc = txn.rc();
    if (rc == SQLITE_OK) rc = sql::exec(h->db(), "DELETE FROM " + h->schema + ".rec");
    if (rc == SQLITE_OK) rc = txn.commit();
    if (rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    ++h->generation;
    return kNoError;
}

namespace {

using KeyProgress = std::function<bool(const std::string& key, int percent)>;

// The key being built and how far the rebuild is, for SQLite's progress handler.
struct KeyBuild {
    const KeyProgress* progress = nullptr;
    std::string key;
    int percent = 0;
    bool stopped = false;
};

// SQLite's progress callback: asks `progress` with the current key and percent, and a false answer
// sets stopped. The non-zero return makes SQLite interrupt the running statement, so that index
// build ends with SQLITE_INTERRUPT.
int on_progress(void* p) {
    auto* b = static_cast<KeyBuild*>(p);
    if (!(*b->progress)(b->key, b->percent)) b->stopped = true;
    return b->stopped ? 1 : 0;
}

// Creates the layout's indexes one by one, telling `progress` about each before it is built, every
// 200,000 steps of SQLite's machine while it is built, and at the end (100).
int create_indexes_told(FileHandle* h, const TableDesc& d, const KeyProgress& progress, bool& stopped) {
    int total = 0;
    // total counts only keys with components, so the reports step evenly: with 4 such keys, 0, 25,
    // 50 and 75 come before each build, then 100. Reports during a build repeat that build's
    // starting percent.
    for (const auto& k : d.keys) total += k.components.empty() ? 0 : 1;
    KeyBuild b;
    b.progress = &progress;
    // The handler is installed for the whole loop and removed before the final report, so it fires
    // only while indexes are created.
    sqlite3_progress_handler(h->db(), 200000, on_progress, &b);
    int rc = SQLITE_OK, done = 0;
    for (std::size_t k = 0; k < d.keys.size() && rc == SQLITE_OK && !b.stopped; ++k) {
        if (d.keys[k].components.empty()) continue;
        b.key = d.keys[k].name;
        b.percent = done * 100 / total;
        if (!progress(b.key, b.percent)) {
            b.stopped = true;
            break;
        }
        rc = sql::exec(h->db(), table_sql::create_index(d, static_cast<int>(k), h->schema));
        ++done;
    }
    sqlite3_progress_handler(h->db(), 0, nullptr, nullptr);
    // The final report of 100 can still stop the work. The result is then SQLITE_INTERRUPT, so
    // replace_keys skips the commit and the indexes are rolled back.
    if (rc == SQLITE_OK && !b.stopped && !progress(b.key, 100)) b.stopped = true;
    stopped = b.stopped;
    return stopped ? SQLITE_INTERRUPT : rc;
}

// Drops every index of the file, then (given a layout) creates the layout's, in one transaction.
int replace_keys(FileHandle* h, const TableDesc* d, int wait_seconds, const KeyProgress& progress = {}) {
    FileTxn txn(h, wait_seconds);
    int rc = txn.rc();
    Master m;
    bool stopped = false;
    if (rc == SQLITE_OK) rc = read_master(h, m);
    if (rc == SQLITE_OK) rc = drop_indexes(h, m);
    if (rc == SQLITE_OK && d) rc = progress ? create_indexes_told(h, *d, progress, stopped) : create_indexes(h, *d);
    if (rc == SQLITE_OK) rc = txn.commit();
    // Cached statements are cleared whatever the outcome, as the indexes they were prepared
    // against may have changed.
    h->stmts.clear();
    // A stop is reported as kStopped ahead of the storage code, so the caller never sees the
    // interrupt itself.
    if (stopped) return set_error(kStopped, h->program_path);
    if (rc != SQLITE_OK) return storage_error(h->db(), rc, h->program_path);
    clear_error();
    return kNoError;
}

}  // namespace

int rebuild_keys(FileHandle* h, const TableDesc& d, int wait_seconds, const KeyProgress& progress) {
    // The keys of this table are built only into a file of this table.
    if (int code = check_label(h, d); code != kNoError) return code;
    // Nor into a newer release's file, whose keys may be others.
    if (int code = check_not_newer(h, d); code != kNoError) return code;
    return replace_keys(h, &d, wait_seconds, progress);
}

// Drops every index and creates none, in the same single transaction replace_keys uses.
int drop_keys(FileHandle* h, int wait_seconds) { return replace_keys(h, nullptr, wait_seconds); }

namespace {

// "c1 = ?1 AND c2 = ?2" for the first `n` components.
std::string equal_prefix(const TableDesc& d, int key, int n, int& param) {
    // param advances once per component, so the conditions that follow keep counting; n of 0 gives
    // an empty string.
    std::string s;
    for (int c = 0; c < n; ++c) {
        if (c) s += " AND ";
        s += table_sql::component_expr(d, key, c) + " = ?" + std::to_string(param++);
    }
    return s;
}

// ANDs the key's optional filter onto `where`, returning "" when both are empty and otherwise "
// WHERE " and the conditions.
std::string with_filter(const TableDesc& d, int key, std::string where) {
    std::string opt = table_sql::optional_filter(d, key);
    if (!opt.empty()) where = where.empty() ? opt : where + " AND " + opt;
    return where.empty() ? "" : " WHERE " + where;
}

}  // namespace

// Level 255, or a key without components, adds no condition. Above 128, it matches exactly on the
// first level - 128 components (130 matches two). At level n, every component is equal and rid is
// past ?n+1 in direction dir. Below n, it is equal on the first `level` components and strictly
// beyond on component `level`. The LIMIT takes the last parameter.
std::string seek_sql(const FileHandle* h, const TableDesc& d, int key, int level, int dir, const std::vector<int>* fields) {
    const KeyDesc& k = d.keys[static_cast<std::size_t>(key)];
    int n = static_cast<int>(k.components.size());
    std::string head = "SELECT " + table_sql::select_list(d, fields) + " FROM " + h->schema + ".rec";
    int param = 1;
    std::string where;
    if (level == 255 || n == 0) {
        where = "";
    } else if (level > 128) {
        where = equal_prefix(d, key, level - 128, param);
    } else if (level == n) {
        where = equal_prefix(d, key, n, param);
        where += std::string(" AND rid ") + (dir > 0 ? "> ?" : "< ?") + std::to_string(param++);
    } else {
        where = equal_prefix(d, key, level, param);
        if (!where.empty()) where += " AND ";
        // Beyond means > for an ascending component read forward or a descending one read
        // backward. For an ascending one with dir 1, false == false gives '>'; with dir -1 it
        // gives '<'.
        bool greater = k.components[static_cast<std::size_t>(level)].descending == (dir < 0);
        where += table_sql::component_expr(d, key, level) + (greater ? " > ?" : " < ?") + std::to_string(param++);
    }
    // A key without components orders by rid alone, in the seek direction.
    std::string order = n == 0 ? (dir < 0 ? "rid DESC" : "rid") : table_sql::order_by(d, key, dir);
    return head + with_filter(d, key, where) + " ORDER BY " + order + " LIMIT ?" + std::to_string(param);
}

// Deletes the rows equal to ?1..?equal on the first `equal` components whose remaining components
// lie, in key order, between a lower bound (from parameter first) and an upper bound (from last),
// both inclusive.
std::string range_delete_sql(const FileHandle* h, const TableDesc& d, int key, int equal) {
    const KeyDesc& k = d.keys[static_cast<std::size_t>(key)];
    const int n = static_cast<int>(k.components.size());
    int param = 1;
    std::string where = equal_prefix(d, key, equal, param);
    // Components c.. at or after (`after`) or at or before the bound whose component c is parameter
    // p: beyond it on c, or equal on c and so on the next ones; the last one compared inclusively.
    auto bound = [&](bool after, int first_param) {
        std::string s;
        for (int c = n - 1; c >= equal; --c) {
            const std::string expr = table_sql::component_expr(d, key, c);
            const std::string p = "?" + std::to_string(first_param + c - equal);
            // An ascending component's lower bound uses > and its upper bound <; a descending
            // one's are swapped.
            const bool greater = k.components[static_cast<std::size_t>(c)].descending != after;
            // With equal 0 and ascending components a and b, the lower bound is "(a > ?1 OR (a =
            // ?1 AND b >= ?2))" and the upper "(a < ?3 OR (a = ?3 AND b <= ?4))".
            if (c == n - 1)
                s = expr + (greater ? " >= " : " <= ") + p;
            else
                s = "(" + expr + (greater ? " > " : " < ") + p + " OR (" + expr + " = " + p + " AND " + s + "))";
        }
        return s;
    };
    if (equal < n) {
        // last is the first parameter of the upper bound, right after the n - equal lower ones.
        const int first = param, last = param + (n - equal);
        if (!where.empty()) where += " AND ";
        where += bound(true, first) + " AND " + bound(false, last);
        // Only with two or more ranged components; with one, the bound is already that simple
        // comparison.
        if (equal < n - 1) {
            // The first ranged component's own bounds, which the planner takes to the index.
            const std::string expr = table_sql::component_expr(d, key, equal);
            const bool descending = k.components[static_cast<std::size_t>(equal)].descending;
            where += " AND " + expr + (descending ? " <= ?" : " >= ?") + std::to_string(first) + " AND " + expr +
                     (descending ? " >= ?" : " <= ?") + std::to_string(last);
        }
    }
    return "DELETE FROM " + h->schema + ".rec" + with_filter(d, key, where);
}

// The WHERE clause, filter included, for equality on the first n components, with parameters from
// ?1.
std::string prefix_where(const TableDesc& d, int key, int n) {
    int param = 1;
    return with_filter(d, key, equal_prefix(d, key, n, param));
}

// Finds another row with the same full key: every component equal to ?1..?n and rid different from
// ?n+1. LIMIT 1, since whether one exists is all that is asked.
std::string dup_sql(const FileHandle* h, const TableDesc& d, int key) {
    int param = 1;
    int n = static_cast<int>(d.keys[static_cast<std::size_t>(key)].components.size());
    std::string where = equal_prefix(d, key, n, param);
    where += " AND rid <> ?" + std::to_string(param);
    return "SELECT 1 FROM " + h->schema + ".rec" + with_filter(d, key, where) + " LIMIT 1";
}

// The largest value of component `component`, counted from 1, among rows equal to ?1.. on the
// components before it. For example, component 2 binds ?1 to the first component and takes max
// over the second component's field column, named by its label.
std::string max_sql(const FileHandle* h, const TableDesc& d, int key, int component) {
    int param = 1;
    std::string where = equal_prefix(d, key, component - 1, param);
    const KeyDesc& k = d.keys[static_cast<std::size_t>(key)];
    std::string col = sql::quote(d.fields[static_cast<std::size_t>(k.components[component - 1].field)].label);
    return "SELECT max(" + col + ") FROM " + h->schema + ".rec" + with_filter(d, key, where);
}

}  // namespace vorel::data::schema
