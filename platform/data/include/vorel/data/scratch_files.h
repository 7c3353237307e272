// Files the table engine makes for a moment beside a table: a new table is made whole under a name
// of its own ("<file>-new-<hex>") and then put in place, so a program killed meanwhile leaves that
// file behind. The engine tells an observer that the program installs once (the shell lists each
// such file under the program's owner slot, so that the next start removes what a killed run left,
// never a file a running program holds); without one nothing is told.
//
//     data::set_scratch_files(&mine);      // at start
//     {
//         ScratchFile told(made);          // noted before the file is made ...
//         ... make `made`, put it in place or remove it ...
//     }                                    // ... forgotten once it is gone
#pragma once

#include <filesystem>

namespace vorel::data {

class ScratchFiles {
public:
    virtual ~ScratchFiles() = default;
    // `native` is about to be made.
    virtual void note(const std::filesystem::path& native) = 0;
    // `native` is gone: put in place under the table's name, or removed.
    virtual void forget(const std::filesystem::path& native) = 0;
};

// The observer every thread tells (null: none). Set once at start, before any table is made.
void set_scratch_files(ScratchFiles* files);

// Tells the observer of `native` for its own lifetime: noted when made, forgotten when destroyed.
class ScratchFile {
public:
    explicit ScratchFile(std::filesystem::path native);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

private:
    std::filesystem::path native_;
    ScratchFiles* told_;
};

}  // namespace vorel::data
