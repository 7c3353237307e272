// Reading what still reads of a damaged table file, for its repair (table_repair.cpp).
//
// The file is read on a connection of its own, read-only, as it stands (no journal looked at, no
// lock taken: the repair holds the file for itself), with SQLite told to bear a file shorter than its
// header says. Records are sought three ways, each only when the one before found none:
// 1. the file's own list of tables: the record table walked in place order, ranges of places whose
//    pages fail passed over (a file cut short keeps the records before the cut, and those of its
//    middle whose pages still read); the walk only goes forward, a place at or before the last one
//    taken for damage, so it ends whatever the pages hold;
// 2. when the first page is gone (header and list of tables), a first page made for it that names
//    the page where a table file made by this program keeps the root of its records;
// 3. when the walk met damage (or, without the file's header, found nothing), every page that holds
//    records, one at a time, each taken for the root of a table of its own, for the records the walk
//    could not reach (pages the file lists as free are passed over when its header still tells
//    them; without it, a file written by a SQLite that leaves freed pages as they were may give
//    back records deleted since).
// Every way reads through FirstPageOverlay, which shows of the page a cut file ends inside only the
// records it holds whole. Ways 2 and 3 read with the table's current layout and keep only rows that
// have exactly its columns with their types (text or integer), so pages of the file's other tables
// are never taken for records. A record met twice (on two pages) is kept once.
//
//     DamagedTable from(native, Itens(), program);
//     from.each_record([&](sqlite3_stmt* row) { ... columns: rid, then the record's ... }, progress);
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "first_page_overlay.h"
#include "vorel/data/table_desc.h"

namespace vorel::data {

class DamagedTable {
public:
    DamagedTable(const std::filesystem::path& native, const TableDesc& layout, std::string program);
    ~DamagedTable();
    DamagedTable(const DamagedTable&) = delete;
    DamagedTable& operator=(const DamagedTable&) = delete;

    // The record table's column list as the file declares it ("(rid INTEGER PRIMARY KEY ...)"), or
    // the layout's when the file no longer tells it (then `own_structure()` is false).
    const std::string& columns_sql() const { return columns_sql_; }
    bool own_structure() const { return own_; }
    // The names of those columns after rid (UTF-8).
    std::vector<std::string> column_names() const {
        std::vector<std::string> out;
        for (const Column& c : columns_) out.push_back(c.name);
        return out;
    }
    // The structure rows (name, value) that still read; empty when none do.
    const std::vector<std::pair<std::string, std::string>>& meta() const { return meta_; }
    // The highest place the file ever gave a record (0: unknown).
    std::int64_t sequence() const { return sequence_; }
    // How many records the file held, from a full key that still reads whole; -1 when none does.
    std::int64_t counted_by_keys();
    // Records left primed by a process that died: never handed over.
    std::size_t primed() const { return primed_.size(); }

    // Hands every record that still reads to `row` (columns: rid, then the record table's; a
    // statement valid during the call). `row`'s error code stops the reading with it; `progress`
    // (percent) answering false stops it with 92. kNoError when the reading ended.
    int each_record(const std::function<int(sqlite3_stmt* row)>& row, const std::function<bool(int percent)>& progress);

private:
    struct Column {
        std::string name;
        int type = 0;  // SQLITE_TEXT, SQLITE_INTEGER, or 0 (any)
    };
    bool open(std::string first_page);
    void close();
    std::string first_page_for(std::int64_t root) const;
    void read_own_structure();
    void read_columns();
    std::set<std::int64_t> free_pages() const;
    std::int64_t highest_place();
    // Walks the record table of the open connection in place order; `checked`: rows are the
    // made-up table's, kept only when they have the layout's shape. `failed` tells a read that failed.
    int walk(bool checked, std::int64_t& handed, bool& failed);
    int scan_pages(std::int64_t& handed);
    bool shaped(sqlite3_stmt* st) const;
    int hand(sqlite3_stmt* st, bool checked, std::int64_t& handed);

    std::filesystem::path native_;
    const TableDesc& layout_;
    std::string program_;
    FirstPageOverlay overlay_;
    sqlite3* db_ = nullptr;
    std::string header_;  // the file's first 100 bytes, when they still say it is a table file
    int page_size_ = 4096;
    std::int64_t pages_ = 0;
    bool own_ = false;
    std::string columns_sql_;
    std::vector<Column> columns_;
    std::vector<std::pair<std::string, std::string>> meta_;
    std::vector<std::pair<std::string, bool>> indexes_;  // the file's keys: name, whole (no filter)
    std::set<std::int64_t> primed_;
    std::set<std::int64_t> handed_;
    std::int64_t sequence_ = 0;
    const std::function<bool(int)>* progress_ = nullptr;
    const std::function<int(sqlite3_stmt*)>* row_ = nullptr;
};

}  // namespace vorel::data
