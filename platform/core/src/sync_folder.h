// Makes the renames in a folder durable (fsync of the folder; nothing on Windows, where that is the
// folder's business). A failure loses nothing already in place and is not reported.
#pragma once

#include <filesystem>

namespace vorel::files {

void sync_folder(const std::filesystem::path& folder);

}  // namespace vorel::files
