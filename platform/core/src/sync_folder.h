// What the file maker shares with the sets of files made new.
//
// `sync_folder` makes the renames in a folder durable (fsync of the folder; nothing on Windows,
// where that is the folder's business). A failure loses nothing already in place and is not reported.
#pragma once

#include <filesystem>

namespace vorel::files {

void sync_folder(const std::filesystem::path& folder);

// Whether `target` is a regular file its owner may not write: the mode bits, whoever runs the
// program (the rule by which a file made new does not replace it, new_file.h).
bool owner_may_not_write(const std::filesystem::path& target);

}  // namespace vorel::files
