// Several files made new (new_file.h) put in place together: their folder holds the earlier files
// whole or the new ones whole, after a failure or the process's death.
//
// `commit_together` takes finished files (each written and `finish`ed, still open) and:
//   1. flushes every temporary to disk (`NewFile::settle`);
//   2. writes the set's record, made new beside the first target as ".<name>.<random>.conjunto"
//      (the first temporary's name with ".conjunto" for ".novo"): every temporary, its target and
//      the name the earlier target is kept under meanwhile (".<name>.<random>.antigo"), each
//      relative to the record's folder, what lies at the target (its identity, size and time of
//      writing, or none), and a closing line;
//   3. puts the files in place one by one: the earlier target, when there is one, is renamed aside,
//      then the temporary over the target;
//   4. removes the kept earlier files and then the record.
// A rename that fails puts back what was placed, the last first (the new file back to its
// temporary, the earlier file back to its name), removes the record and the temporaries, and says
// which file failed; when a file cannot be put back either, the result says which targets hold the
// new file and which do not (an earlier file that cannot go back to its name leaves the new one
// there, never the name empty). Throughout, each new file lies at its temporary or at its target.
//
// The record keeps, for each file, what lay at the target (its identity, size and time of writing)
// and the new file's size and time of writing (a rename keeps both).
//
// A process that dies after the record is written leaves it behind; `complete_set` (called at the
// next start for each record the dead run listed) finishes the placing from the temporaries the
// record names: every temporary still there is renamed over its target, the kept earlier files and
// the record go. A target not yet placed is the file the record knows when its size and time of
// writing are those recorded, whatever its identity (a file system mounted again renumbers its
// files); a placed one holds the set's new file. The set is completed only when every target is
// so: when one holds another file (touched, copied without its time, put there since, or its name
// empty), whichever and however many, or one not yet placed is a file its owner may not write (the
// rule of new_file.h), the completion puts nothing in place and says the set was kept: the record,
// its temporaries and the earlier files stay (the folder is a set in placing for `set_in_placing`),
// until a set of the same files is written whole there. A record that cannot be read (cut short or
// damaged) is kept alike: how far its renames went cannot be known. A rename that fails keeps the
// record for a later try. Whenever the set is not completed, each earlier file whose target's name
// holds nothing goes back under that name (one that cannot stays where it was kept): nothing
// removes the only copy of a file, nor leaves a name empty while its file lies aside. That holds
// whatever the record holds: the earlier files the record's folder holds by their names' pattern
// (".<name>.<random>.antigo", whatever the random) go back alike, so a record cut short, emptied or
// damaged (which names none) leaves no name of its folder empty beside its only earlier file; when
// two or more stand for one empty name, which was its file cannot be known and none is moved (the
// completion names them, `left_empty`). The dead run's list names its earlier files of other
// folders (`put_back_earlier`, under the same rule). With several
// dead records of the same files, the one written last (the record file's time of writing) is
// completed and the others count as replaced by it; when two of those times cannot be told apart,
// all are kept. Before the record is whole the set is only temporaries: a run killed then leaves
// them, no record and the earlier set whole, and they go. A record that is gone while an earlier file
// its run listed (".<name>.<random>.antigo") lies aside (removed by hand or by a cleaning tool after
// its run died) is no set completed: its renames had begun and which files are whose cannot be
// known, so `complete_set`, told the run's listed files, places and removes nothing, puts back only
// the earlier file of a name left empty, and says the set was kept (`SetKept::no_record`); the
// earlier files lying aside keep their folder a set in placing for `set_in_placing`.
//
// A set put in place whole removes every other record of the same files in its folders, with the
// temporaries and earlier files it kept, a record there that cannot be read named for one of its
// targets (alone: its dead run's list names the rest for the next start), and every earlier file of
// its targets that no record there names (a dead run's whose record is gone): its writer holds the
// folders against any other writer of them (the unification's generation does, and so does the
// start that completes a record), so such a record is a dead run's.
//
// The notes (`NewFile::Notes`) list the record and the kept earlier files as well as the
// temporaries, so the run's list names the record for the next start. `step` is called before each
// rename (the record's and each file's two), for a caller that shows progress.
//
//     std::vector<files::NewFile> novos(n);   // each opened, written and finished
//     files::SetResult r = files::commit_together(novos, {.notes = shell::NotasDaExecucao()});
//     if (r.error) ... novos[r.failed].target() could not be put in place (r.restored: all as before)
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>
#include <vector>

#include "vorel/core/new_file.h"

namespace vorel::files {

struct SetOptions {
    NewFile::Notes notes = {};
    std::function<void()> step = {};  // before each rename
};

// What putting a set in place did. Indices are those of the files handed in.
struct SetResult {
    std::error_code error;            // {} when every file is in place
    std::size_t failed = 0;           // the file whose writing or placing failed
    bool restored = true;             // on a failure: every target is as it was
    std::vector<std::size_t> replaced;  // when not restored: the targets holding the new file
    std::vector<std::size_t> kept;      // ... and those that do not (the earlier file, or none)
};

// Puts `files` in place together. On return every file is closed: in place, or abandoned.
[[nodiscard]] SetResult commit_together(std::span<NewFile> files, const SetOptions& options);

// Whether `path` names a set's record (".<name>.<random>.conjunto").
bool is_set_record(const std::filesystem::path& path);

// Whether `folder` (a native path) holds a set's record or a set's earlier file: a set being placed
// there, or left half placed by a process that died before a start completed it (or whose record was
// then removed). False when the folder cannot be listed.
bool set_in_placing(const std::filesystem::path& folder);

// Why a dead run's set was left as it lies.
enum class SetKept {
    no,
    changed,     // a target holds another file than the record knows
    same_time,   // another dead record of the same files was written at a time not told apart
    read_only,   // a target not yet placed is a file its owner may not write
    unreadable,  // the record cannot be read: cut short or damaged
    no_record,   // the record is gone while an earlier file its run listed lies aside
};

// A target whose name holds nothing while two or more earlier files stand for it: none goes back.
struct EmptyName {
    std::filesystem::path target;
    std::vector<std::filesystem::path> earlier;  // in name order
};

// What completing a dead run's set did.
struct SetCompletion {
    std::error_code error;       // a rename that failed: the record and the files kept for a later try
    SetKept kept = SetKept::no;  // not `no`: nothing put in place, the record and its files stay
    std::filesystem::path file;  // the target (or the record) the error or the keeping is about
    std::vector<EmptyName> left_empty = {};  // not done: the record's folder's names left empty, none moved
    bool done() const { return !error && kept == SetKept::no; }
};

// Completes the set of the record at `record` (a native path) left by a process that died: done when
// the set is in place, and the record removed; kept, or the error of a rename that failed, otherwise.
// `listed` holds the other files the dead run listed (native paths): when the record is gone, the
// set is done only if none of them is an earlier file that still lies aside (its renames had not
// begun: the caller removes its temporaries), and kept (`no_record`) otherwise.
[[nodiscard]] SetCompletion complete_set(const std::filesystem::path& record,
                                         std::span<const std::filesystem::path> listed = {});

// Whether `path` names a set's kept earlier file (".<name>.<random>.antigo").
bool is_set_earlier(const std::filesystem::path& path);

// The target a set's record, earlier file or temporary beside it stands for
// (".<name>.<random>.conjunto", ".antigo" or ".novo": <name> in the same folder); empty when `path`
// is none of them.
std::filesystem::path set_target_of(const std::filesystem::path& path);

// A set's earlier file at `path` (a dead run's listed leftover) put back under its target's name when
// that name holds nothing and no other earlier file of that name lies beside it: it is then the only
// copy of that file. False when it could not be (the rename failed, or another earlier file stands
// for the same name) and lies there still (the caller must not remove it); true otherwise, also when
// `path` is no such file or its target holds one.
bool put_back_earlier(const std::filesystem::path& path);

namespace set_testing {
// Called before each rename of this layer with its two names; an error it returns stands for the
// rename's own (a failure the superuser's tests cannot otherwise make). Null: none. For tests only.
using RenameProbe = std::error_code (*)(const std::filesystem::path& from, const std::filesystem::path& to);
void set_rename_probe(RenameProbe probe);
}  // namespace set_testing

}  // namespace vorel::files
