// The places where a folder or a disk is mounted, as this process sees them: what the guard on files
// the clerk names (shell/services/src/nome_na_raiz.cpp) reads to know a folder of tables that is
// itself a mount point, which the listing of its parent cannot tell.
//
//     if (const auto pontos = files::mount_points()) for (const fs::path& p : *pontos) ...
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vorel::files {

// Every mount point of this process's view (Linux: /proc/self/mountinfo), in the system's order;
// nullopt where the system does not say (no such table, or it cannot be read).
std::optional<std::vector<std::filesystem::path>> mount_points();

// The mount points a table in the form of /proc/self/mountinfo lists: the fifth field of each
// line, its escapes ("\040" for a space, "\011", "\012", "\134") read back.
std::vector<std::filesystem::path> mount_points_in(std::string_view mountinfo);

}  // namespace vorel::files
