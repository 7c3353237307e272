/*
 * Runs one SQLite transaction over a set of open tables, begun by the constructor and ended by
 * commit, rollback or the destructor, which rolls back whatever is still active. Every table's
 * handle is brought onto one connection, and when that connection already has a transaction open
 * this one becomes a numbered savepoint inside it. A failure to begin is kept in status_ and
 * leaves the object inactive. Each handle's generation is recorded at the start, so a failed
 * commit can name the files it wrote. finish closes the level, and at the outermost level it
 * advances the generations and tells the session.
 */
#include "vorel/data/transaction.h"

#include <algorithm>

#include "schema.h"
#include "session.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"

namespace vorel::data {

// The list becomes a vector so both constructors share begin; any failure ends up only in status_.
Transaction::Transaction(std::initializer_list<FileManager*> tables, int lock_wait_seconds) {
    begin(std::vector<FileManager*>(tables), lock_wait_seconds);
}

Transaction::Transaction(const std::vector<FileManager*>& tables, int lock_wait_seconds) {
    begin(tables, lock_wait_seconds);
}

Transaction::~Transaction() {
    if (active_) (void)rollback();
}

// Every table must be open, and the first closed one stops here before any SQL runs; tables
// sharing a handle add it only once.
void Transaction::begin(const std::vector<FileManager*>& tables, int lock_wait_seconds) {
    tables_ = tables;
    std::vector<FileHandle*> handles;
    for (FileManager* fm : tables) {
        if (!fm->is_open()) {
            status_ = set_error(kFileNotOpen, fm->desc().label);
            return;
        }
        if (std::find(handles.begin(), handles.end(), fm->handle()) == handles.end()) handles.push_back(fm->handle());
    }
    if (handles.empty()) {
        status_ = set_error(kNoTransaction, {}, "no tables");
        return;
    }
    // The first handle's session gathers all the handles onto one connection, conn_, which every
    // later statement uses.
    Session& s = *handles.front()->session;
    if (int rc = s.gather(handles, &conn_); rc != kNoError) {
        status_ = rc;
        return;
    }
    // The savepoint is named from the depth, for example depth 1 gives "SAVEPOINT vt1", so each
    // level gets its own name, and commit and rollback reuse it.
    nested_ = conn_->txn_depth > 0;
    // Seconds become milliseconds for the busy timeout, for example 5 gives 5000.
    conn_->busy_ms = lock_wait_seconds * 1000;
    sqlite3_busy_timeout(conn_->db, conn_->busy_ms);
    int rc;
    if (nested_) {
        savepoint_ = conn_->txn_depth;
        rc = sql::exec(conn_->db, "SAVEPOINT vt" + std::to_string(savepoint_));
    } else {
        rc = sql::exec(conn_->db, "BEGIN");
    }
    if (rc != SQLITE_OK) {
        status_ = storage_error(conn_->db, rc, handles.front()->program_path);
        return;
    }
    // The depth rises only once BEGIN or SAVEPOINT has succeeded, so the decrement in finish
    // always matches it.
    ++conn_->txn_depth;
    active_ = true;
    // Take every file's write lock now, before anything reads it: the lock wait applies, and no
    // read-then-write upgrade can deadlock with another writer.
    for (FileHandle* h : handles) {
        // A handle an outer transaction already locked is skipped.
        if (h->in_txn) continue;
        // A DELETE whose condition is never true changes no row, but as a write statement it still
        // takes the write lock.
        rc = sql::exec(conn_->db, "DELETE FROM " + h->schema + ".meta WHERE 0");
        // Another file put in the table's place since it was opened is not written as the table.
        if (rc != SQLITE_OK) {
            status_ = schema::statement_error(h, rc, h->program_path);
        } else if (int code = schema::still_the_table(h, h->program_path); code != kNoError) {
            status_ = code;
        }
        if (status_ != kNoError) {
            (void)rollback();
            return;
        }
        h->in_txn = true;
    }
    // One generation per table, in the order of tables_, so written_files can pair them by index.
    for (FileManager* fm : tables_) generations_.push_back(fm->handle()->generation);
    clear_error();
}

namespace {
// The files a failed commit concerns: those the transaction wrote to (all of them when it cannot
// tell), by their names, joined.
std::string written_files(const std::vector<FileManager*>& tables, const std::vector<std::uint64_t>& generations) {
    // The first pass keeps only tables whose generation moved since begin; if it finds none, the
    // second pass names them all. A name already in the list is not added again.
    std::string names;
    for (bool all : {false, true}) {
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const FileHandle* h = tables[i]->handle();
            if (!all && (!h || i >= generations.size() || h->generation == generations[i])) continue;
            const std::string name = tables[i]->file_name();
            if (names.find(name) != std::string::npos) continue;
            names += (names.empty() ? "" : ", ") + name;
        }
        if (!names.empty()) break;
    }
    return names;
}
}  // namespace

Result Transaction::commit() {
    if (!active_) return set_error(kNoTransaction);
    int rc = nested_ ? sql::exec(conn_->db, "RELEASE vt" + std::to_string(savepoint_)) : sql::exec(conn_->db, "COMMIT");
    if (rc != SQLITE_OK) {
        // The error is built before the rollback, and last_error is saved and restored around it
        // so the caller sees the commit's failure.
        int code = storage_error(conn_->db, rc, written_files(tables_, generations_));
        LastError saved = last_error();
        (void)rollback();
        last_error() = saved;
        return code;
    }
    finish();
    clear_error();
    return kNoError;
}

// Nested: ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE is needed to
// remove it. The results of these statements are not checked.
Result Transaction::rollback() {
    if (!active_) return set_error(kNoTransaction);
    if (nested_) {
        std::string sp = "vt" + std::to_string(savepoint_);
        sql::exec(conn_->db, "ROLLBACK TO " + sp);
        sql::exec(conn_->db, "RELEASE " + sp);
    } else {
        sql::exec(conn_->db, "ROLLBACK");
    }
    // What a cursor read ahead inside the transaction may be gone.
    for (FileManager* fm : tables_)
        if (fm->handle()) ++fm->handle()->generation;
    finish();
    return kNoError;
}

// The generations rise here only when the outermost level ends, and the session hears about it
// only then.
void Transaction::finish() {
    active_ = false;
    --conn_->txn_depth;
    if (conn_->txn_depth == 0) {
        for (FileManager* fm : tables_)
            if (fm->handle()) ++fm->handle()->generation;
        if (!tables_.empty() && tables_.front()->handle()) tables_.front()->handle()->session->transaction_ended(conn_);
    }
}

}  // namespace vorel::data
