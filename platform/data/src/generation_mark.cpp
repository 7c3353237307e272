// The generation mark of table files written together (vorel/data/generation_mark.h).
#include "vorel/data/generation_mark.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

#include "schema.h"
#include "session.h"
#include "share_lock.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/open_mode.h"

namespace vorel::data {

namespace {

// The lock wait of a mark's read, as a table's open waits.
constexpr int kWaitSeconds = 10;

}  // namespace

// Four random 32-bit values, each printed as 8 lowercase hex digits, give 32 characters: the form
// is_generation_mark accepts.
std::string new_generation_mark() {
    std::random_device source;
    std::string mark;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        mark += part;
    }
    return mark;
}

// Exactly 32 characters, all from 0-9 or a-f. Uppercase hex is rejected.
bool is_generation_mark(std::string_view text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

GenerationMark read_generation_mark(std::string_view program_path) {
    GenerationMark out;
    const std::string path(program_path);
    Session& s = Session::current();
    FileHandle* h = nullptr;
    // The table is opened through the session with the same 10-second wait; if it cannot be
    // opened, the mark counts as failed.
    if (s.acquire(files::resolve(path), path, false, kWaitSeconds, &h) != kNoError) {
        out.lookup = Lookup::failed;
        return out;
    }
    // Read alongside every opener, refused only where an opener denies reading (a repair's).
    ShareLock share;
    int rc = ShareLock::acquire(h->path, path, open_mode::kReadOnly | open_mode::kDenyNone, share);
    if (rc == kNoError) {
        // The busy timeout is changed only when it differs from 10000 ms, and it stays set on the
        // shared connection.
        if (h->conn->busy_ms != kWaitSeconds * 1000) {
            h->conn->busy_ms = kWaitSeconds * 1000;
            sqlite3_busy_timeout(h->db(), h->conn->busy_ms);
        }
        schema::StructureRow row;
        rc = schema::read_generation_mark(h, row);
        // An error gives failed, no row gives absent, and one or more rows give found. The last
        // error is cleared unless the read failed.
        out.lookup = rc != kNoError ? Lookup::failed : row.rows == 0 ? Lookup::absent : Lookup::found;
        if (out.lookup != Lookup::failed) clear_error();
        out.mark = row.text;
        // A mark held by more than one row, or one that is not 32-hex-digit text, is reported as
        // damage rather than used.
        if (out.lookup == Lookup::found && row.rows > 1)
            out.damage = schema::held_twice(schema::kGenerationMark, row.text, row.second);
        else if (out.lookup == Lookup::found && (row.type != SQLITE_TEXT || !is_generation_mark(row.text)))
            out.damage = row.type == SQLITE_NULL || text::blank(row.text)
                             ? "a marca da gravação está em branco"
                             : "a marca da gravação é inválida (" + row.text + ")";
    } else {
        out.lookup = Lookup::failed;
    }
    // The share lock is released before the session handle, in the reverse order of taking them.
    share.release();
    s.release(h);
    // Only a found, undamaged mark is handed back; in every other case the mark is empty.
    if (out.lookup != Lookup::found) out.mark.clear();
    if (!out.damage.empty()) out.mark.clear();
    return out;
}

// The first pass reads only paths that name an existing non-folder file, and stops at the first
// failed read with its index. The second pass compares every path against the first present file.
Generation generation_of(const std::vector<std::string>& program_paths) {
    Generation g;
    struct Read {
        bool there = false;
        GenerationMark mark;
    };
    std::vector<Read> read(program_paths.size());
    bool anyThere = false, anyMarked = false;
    for (std::size_t i = 0; i < program_paths.size(); ++i) {
        const std::string& p = program_paths[i];
        read[i].there = !p.empty() && files::exists(p) && !files::is_folder(p);
        if (!read[i].there) continue;
        read[i].mark = read_generation_mark(p);
        if (read[i].mark.lookup == Lookup::failed) {
            g.kind = Generation::failed;
            g.failed_at = i;
            return g;
        }
        // g.first is the index of the first file present; the second pass uses it as the
        // reference.
        if (!anyThere) g.first = i;
        anyThere = true;
        anyMarked = anyMarked || read[i].mark.lookup == Lookup::found;
        if (!read[i].mark.damage.empty()) g.damaged.push_back({i, read[i].mark.damage});
    }
    if (!g.damaged.empty()) {
        g.kind = Generation::mixed;
        return g;
    }
    // When no present file holds a mark, the set is unmarked, whatever is missing.
    if (!anyMarked) {
        g.kind = Generation::unmarked;
        return g;
    }
    const GenerationMark& first = read[g.first].mark;
    // A missing path goes to missing. A present file whose lookup or mark differs from the first
    // goes to other. For example, three files all found with one mark give one, while one of them
    // missing gives mixed.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].there) {
            g.missing.push_back(i);
        } else if (read[i].mark.lookup != first.lookup || read[i].mark.mark != first.mark) {
            g.other.push_back(i);
        }
    }
    g.kind = g.other.empty() && g.missing.empty() ? Generation::one : Generation::mixed;
    if (g.kind == Generation::one) g.mark = first.mark;
    return g;
}

}  // namespace vorel::data
