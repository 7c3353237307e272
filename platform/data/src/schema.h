// Schema of a table file: creation, checks on open (structure version, layout, keys), upgrade,
// key rebuild, and the SQL of cursor seeks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session.h"
#include "vorel/data/table_desc.h"

namespace vorel::data::schema {

// Makes the attached file ready for the layout: creates the schema in the empty file being made
// (`create`: the temporary of a new file, or a file emptied on purpose), upgrades an older version of
// the same table (with `may_upgrade` false refuses it, kInvalidFile, leaving it as it is), refuses a
// newer release's file (check_not_newer) leaving it as it is, and checks
// the keys (46 when an index is missing or differs). Without `create`, a file with no table, or with
// the structure rows alone, is refused (kInvalidFile, "o arquivo não contém a tabela") and left as it
// is; so is, always, another table's file (check_label).
int prepare(FileHandle* h, const TableDesc& d, bool create, int wait_seconds, bool may_upgrade = true);
// kNoError when the file's structure rows name the layout `d` (an alias's base: the label the file
// was made under); otherwise kInvalidFile naming both tables ("o arquivo é da tabela ForCli, não da
// tabela EntradaVorel"), or saying that the file holds no table or no label, with the advice to
// restore the file's backup. Reads only.
int check_label(FileHandle* h, const TableDesc& d);
// The same for a label read by other means (`stored`, UTF-8, as the structure rows hold it), the
// refusal naming `program_path`.
int compare_label(const std::string& program_path, std::string_view stored, const TableDesc& d);
// A structure row of a file (its `meta` table: version, layout, label, generation mark), as the file
// holds it. The rows are keyed by name, so no release writes one twice: a file that holds one twice
// (made or changed by another tool) is damaged, for which of them it was written with cannot be told.
struct StructureRow {
    int rows = 0;               // 0: none; 1; 2: two or more
    int type = 0;               // the first row's value's SQLite type (SQLITE_NULL, SQLITE_TEXT, ...)
    std::int64_t number = 0;    // its value, when an integer
    std::string text;           // its text (UTF-8; empty for NULL)
    std::string second;         // the second row's text, for the messages
};
// The structure row that holds a file's generation mark.
inline constexpr std::string_view kGenerationMark = "geracao";
// Reads the row `name` into `out`: SQLITE_OK, or SQLite's failure (no error set).
int read_row(FileHandle* h, std::string_view name, StructureRow& out);
// The words of a structure row `name` the file holds twice, with the two values when given ("a
// versão da estrutura está gravada mais de uma vez no arquivo (11, 99)"), UTF-8.
std::string held_twice(std::string_view name, std::string_view first = {}, std::string_view second = {});
// The structure version a file's structure rows hold, read whole: never cut to a smaller number.
// `whole`: a whole number of 0 or more in `number` (one too large for 64 bits reads as the largest,
// past any version this program knows); `absent`: the file has no version row; `damaged`: a version
// below 0 or that is not a whole number, or two versions (`twice`), which no release writes.
struct StoredVersion {
    enum class State { absent, whole, damaged };
    State state = State::absent;
    std::int64_t number = 0;
    std::string as_stored;  // UTF-8, as the file holds it (for the messages; the first of two)
    std::optional<std::string> second;  // a second version row's text: two versions, damaged
    bool twice() const { return second.has_value(); }
};
// The version its text says (the structure rows' value as text): only digits are a whole number.
StoredVersion version_from_text(std::string_view text);
// Reads the file's version into `out`: kNoError, or the storage error of a read that failed.
int read_version(FileHandle* h, StoredVersion& out);
// kNoError when the file's structure is the layout's or an older one of the table, one an earlier
// release wrote (TableDesc::earlier_versions; the open upgrades it, whatever its columns). A version
// below the layout's that no release wrote ("0" of a table first written at 11) is a damaged file,
// refused as below and never upgraded. A file a newer release wrote is refused (kInvalidFile, with the
// advice to update this workstation's program) and never rewritten: a stored version above the
// layout's, however large ("o arquivo é de uma versão mais nova da tabela Estados (12); este
// programa lê até a 11"), or the layout's own with a column the layout does not have ("... (11, com
// o campo EST:REGIAO) ..."). A damaged version is refused as a damaged file ("a versão da estrutura
// gravada no arquivo é inválida (-1)", with the advice to restore its backup). Reads only; a file
// without its version is left to the open to refuse. The version read is put in `read` when given.
int check_not_newer(FileHandle* h, const TableDesc& d, StoredVersion* read = nullptr);
// The same for a version and record columns (UTF-8, rid aside) read by other means, the refusal
// naming `program_path`.
int compare_version(const std::string& program_path, const StoredVersion& stored,
                    const std::vector<std::string>& columns, const TableDesc& d);
// A statement on the table file of `h` that SQLite refused, at its preparation or its run (`rc`;
// SQLITE_AUTH: refused by still_the_table),
// told in the program's words and naming `file`. A statement the file's tables do not fit (SQLite's
// "no such table", "no such column", a structure changed under it) means that the file is no longer
// the one that was opened as this table: another table's file, a newer release's, or this table's
// own older or damaged structure, copied over it while it was open; each is said as the open says it,
// with what to do. Any other failure is storage_error's.
int statement_error(FileHandle* h, int rc, std::string_view file);
// kNoError while the file of `h` is still the table it was opened as (h->layout): its structure as
// when it was last found so (SQLite's schema version unchanged), or found so again now. Otherwise the
// refusal statement_error gives, naming `file`. Run before a statement is made on the file, before
// a write outside a transaction, when a transaction takes the file, and when SQLite made a statement
// again because the file's structure changed: so no record of another file put in the table's place
// is read or written as the table's.
int still_the_table(FileHandle* h, std::string_view file);
int empty_table(FileHandle* h, const TableDesc& d, int wait_seconds);
// Drops every index and builds the layout's, in one transaction; a file of another table, or of a
// newer release, is refused first (check_label, check_not_newer) and left as it is. `progress` (may
// be empty) hears each key's name and the
// percentage of keys done, before the key and while it is built; its false rolls the whole rebuild
// back (92).
int rebuild_keys(FileHandle* h, const TableDesc& d, int wait_seconds,
                 const std::function<bool(const std::string& key, int percent)>& progress = {});
// Drops every index of the table, inside the caller's transaction when one is open.
int drop_keys(FileHandle* h, int wait_seconds);
// The stored version when it is a whole number an int holds; -1 otherwise (none, damaged, unread).
int stored_version(FileHandle* h);
// Writes the layout's structure rows (version, layout signature, label) into the file's meta table,
// inside the caller's transaction; SQLite's result code.
int put_meta(FileHandle* h, const TableDesc& d);
int current_version(const TableDesc& d);
// The file's generation mark (generation_mark.h): a structure row of its own, written over one there
// inside the caller's transaction when one is open (SQLite's result code), and read as the file holds
// it: kNoError with `mark` (no row, one, or two), else the failure (a file without its structure
// rows is refused, kInvalidFile, as check_label refuses it; the thread's last error set).
int put_generation_mark(FileHandle* h, std::string_view mark);
int read_generation_mark(FileHandle* h, StructureRow& mark);
std::string layout_signature(const TableDesc& d);

// Seek of a cursor: level n (all components equal, rid beyond ?n+1), level i < n (first i equal,
// component i beyond), or 255 (the whole order); parameters in that order, LIMIT last.
std::string seek_sql(const FileHandle* h, const TableDesc& d, int key, int level, int dir,
                     const std::vector<int>* fields = nullptr);
// Deletion of the records between two bounds of a key, both included: the first `equal` components
// equal (?1.. in key order), then the others at or after the first bound's and at or before the last
// bound's, compared in the key's order; parameters: the equal components, the first bound's others,
// the last bound's others.
std::string range_delete_sql(const FileHandle* h, const TableDesc& d, int key, int equal);
// Another record (rid <> ?n+1) with equal components of a unique key.
std::string dup_sql(const FileHandle* h, const TableDesc& d, int key);
// " WHERE c1 = ?1 AND ... cn = ?n" over the key's first n components (and the optional key's filter).
std::string prefix_where(const TableDesc& d, int key, int n);
// max of component `component` (1-based) under equal earlier components.
std::string max_sql(const FileHandle* h, const TableDesc& d, int key, int component);

}  // namespace vorel::data::schema
