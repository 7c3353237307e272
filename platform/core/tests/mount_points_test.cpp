#include "vorel/core/mount_points.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorel::files {
namespace {

// The fifth field of each line, escapes read back (a space, a backslash, a newline in a folder's
// name), whatever the number of optional fields after it; a line cut short names nothing.
TEST(MountPoints, ReadsTheMountPointOfEachLineWithItsEscapesReadBack) {
    const std::string_view tabela =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "30 27 8:1 /dados/empresa /srv/Dados\\040do\\040Escrit\\303\\263rio/00000002 rw shared:1 - ext4 /dev/sda1 rw\n"
        "31 27 8:1 /x /mnt/a\\134b\\012c rw - ext4 /dev/sda1 rw\n"
        "32 27 8:1 /\n"
        "33 27 8:1 / /mnt/\\04 rw - ext4 /dev/sda1 rw";
    const std::vector<std::filesystem::path> esperado = {
        "/proc", "/srv/Dados do Escrit\xC3\xB3rio/00000002", "/mnt/a\\b\nc", "/mnt/\\04"};
    EXPECT_EQ(mount_points_in(tabela), esperado);
}

// This process's table: the root is always mounted.
TEST(MountPoints, ListsTheRootOfThisProcess) {
    const auto pontos = mount_points();
    ASSERT_TRUE(pontos.has_value());
    EXPECT_NE(std::find(pontos->begin(), pontos->end(), std::filesystem::path("/")), pontos->end());
}

}  // namespace
}  // namespace vorel::files
