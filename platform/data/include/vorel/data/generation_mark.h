// The generation mark of table files written together, and the proof that files are one such set.
//
// A writer that puts several table files in place as one set (the unification files a "&Grava"
// writes for one group) marks every file with one text made for that writing alone, before it puts
// the file in place: a row of the file's structure table (the rows that hold its structure version,
// layout and label), named "geracao". It adds no column and leaves the structure version as it was,
// so every release opens a marked file as any other (an earlier one reads the row as nothing of its
// own); a file written before marks existed, or by a program that does not mark, has none.
//
// A reader that must read only a whole set asks `generation_of` over the set's files before it reads
// any: they are one set when all are there and carry one mark, and are read as ever when none of
// them carries a mark (a missing one among them then counts as it always did). Files of two marks, a
// marked file beside an unmarked one, and a marked file whose companion is missing are no set: they
// are named (`other`, `missing`) and read by no one. Names do not matter; the marks do. A mark is
// what a writer writes, 32 hexadecimal digits: a mark row that is blank, NULL, any other text, or
// there twice (changed by hand or another tool) carries no generation; its file is damaged, named
// (`damaged`), and its set is read by no one either.
//
//     const std::string mark = data::new_generation_mark();           // one per writing
//     for (FileManager* f : staged) if (!f->put_generation_mark(mark).ok()) ...  // then copy, place
//     data::Generation g = data::generation_of({entradas, quantidades});
//     if (g.kind == data::Generation::failed) ... describe(last_error())
//     if (!g.readable()) ... name g.other and g.missing
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/data/lookup.h"

namespace vorel::data {

// A mark no other writing has: 32 hexadecimal digits from the system's random source.
std::string new_generation_mark();
// Whether `text` is a mark as new_generation_mark makes them.
bool is_generation_mark(std::string_view text);

// The generation mark of the table file at `program_path`: found (with its text), absent (a file with
// no mark), or failed (the file missing or not a table file, a read that failed: the thread's last
// error names it). The file is read through the table engine, shared with every other opener. A
// mark found that is no mark as writers write it is damaged: `damage` says why (UTF-8: "a marca da
// gravação está em branco"), and carries no generation.
struct GenerationMark {
    Lookup lookup = Lookup::absent;
    std::string mark;
    std::string damage;
};
GenerationMark read_generation_mark(std::string_view program_path);

// What the files of a set are.
struct Generation {
    enum Kind {
        one,       // every file there, all with one mark
        unmarked,  // no file there carries a mark (those missing are the reader's to tell, as ever)
        mixed,     // files of two marks, marked and unmarked, a marked file's companion missing, or a
                   // file whose mark is damaged
        failed,    // a mark that could not be read: the thread's last error names the file
    };
    struct Damaged {
        std::size_t file;   // by index
        std::string cause;  // GenerationMark::damage
    };
    Kind kind = unmarked;
    std::string mark;                 // `one`: the set's mark
    std::vector<Damaged> damaged;     // `mixed`: the files whose mark is damaged (then `other` and
                                      // `missing` stay empty: no file's generation can be told against)
    std::vector<std::size_t> other;   // `mixed`: the files not of the first file's generation (by index)
    std::vector<std::size_t> missing; // `mixed`: the files not there
    std::size_t first = 0;            // the file the others are told against: the first one there
    std::size_t failed_at = 0;        // `failed`: the file whose mark could not be read
    bool readable() const { return kind == one || kind == unmarked; }
};
// The files at `program_paths` (a set as its writer placed it: a blank path is a file not there).
Generation generation_of(const std::vector<std::string>& program_paths);

}  // namespace vorel::data
