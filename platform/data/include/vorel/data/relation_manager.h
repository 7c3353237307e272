// RelationManager: a table's relations to its child tables, and the deletes and key changes that
// follow them.
//
// Children are the records of a child table whose leading key components equal the parent's linking
// fields (TableDesc::children). Deleting a parent, or changing its linking fields, acts on them by
// the relation's mode: 1 clears their linking fields, 2 refuses while any exist (message 16 or 20),
// 3 cascades (deletes them, or carries the new values into them, and on to their own children). The
// whole change is one transaction over every table involved: when any part fails, nothing is
// changed. The children are reached through cursors of their own, so the thread's record buffers of
// the child tables are left alone. A child's file lies in its parent's folder: the cursors open
// there (`related_file`), whatever the child's name variable says by then and whatever cursor on
// the child the thread holds, so a delete or key change from a parent opened on one company's or
// one year's file touches that company's or year's children only, and makes no file elsewhere.
//
//   RelationManager& rm = dictionary::relation(Empresa());
//   rm.open();                       // the table and, for cascades, its related tables
//   ... read a record ...
//   rm.delete_record();              // 0, or a level after the message
#pragma once

#include <string>
#include <string_view>

#include "vorel/data/file_manager.h"

namespace vorel::data {

// The file of `child` related to a parent open at `parent_file`: the child's own file name (its
// name variable's, or its label) in the parent file's folder ("C:\V\00000002\Produtos.Tps" and
// ProdutosAliq give "C:\V\00000002\ProdAliq.Tps").
std::string related_file(std::string_view parent_file, const TableDesc& child);

class RelationManager {
public:
    explicit RelationManager(FileManager& table) : table_(table) {}
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    FileManager& table() { return table_; }
    Result open() { return table_.open(); }
    Result close() { return table_.close(); }

    // Deletes the table's current record with its children; 0 or a level (5) after the message.
    Outcome delete_record(Messages messages = Messages::Show);
    // Writes the buffer over the current record, carrying changed linking fields into the children.
    Outcome update(Messages messages = Messages::Show);

private:
    FileManager& table_;
};

}  // namespace vorel::data
