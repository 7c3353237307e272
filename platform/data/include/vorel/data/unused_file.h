// The removal of a file of the data root only when nobody, in any process on any workstation, has it
// open as a table: a leftover's clean-up never deletes a file another run is using.
//
// The table engine's openers lock bytes of the file's lock file "<file>-lock"; the removal takes that
// whole lock file exclusively first (refused while any opener has a byte of it), so that no opener
// can come in between its look and its deletes, and removes the file, its "-journal" and then the
// lock file itself. The locks are open-file-description locks: a process that dies lets go of them.
//
//     if (!remove_if_unused(leftover)) ...      // somebody has it open: nothing was removed
#pragma once

#include <filesystem>
#include <functional>

namespace vorel::data {

// Removes `native` with its "-journal" and "-lock" when no process has the file open as a table;
// false, and nothing removed, when one does (or its lock file cannot be locked). `first`, when
// given, runs once the lock file is held, before the deletes.
bool remove_if_unused(const std::filesystem::path& native, const std::function<void()>& first = {});

}  // namespace vorel::data
