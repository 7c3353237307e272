// A file or folder as its disk knows it, whatever name reaches it.
//
// Two names of one folder (a link, a second mount of it, on Windows a drive letter and the share's
// network name) lead to one identity; what the program keeps is recognised by it, not by its path
// (the guard on files the clerk names, shell/services/src/nome_na_raiz.cpp). POSIX: the device and
// the inode; Windows: the volume's serial number and the file index.
//
//     if (files::identity_of(a) == files::identity_of(b)) ... one folder, two names ...
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vorel::files {

struct FileIdentity {
    std::uint64_t volume = 0;  // device (POSIX), volume serial number (Windows)
    std::uint64_t index = 0;   // inode (POSIX), file index (Windows)
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what the native path names, links followed; nullopt when it cannot be reached.
std::optional<FileIdentity> identity_of(const std::filesystem::path& native);

#ifndef _WIN32
}  // namespace vorel::files
struct stat;
namespace vorel::files {
// The identity a stat(2) result gives.
FileIdentity identity_of(const struct stat& s);
// The same for `name` in the folder open as `folder` (a descriptor, or AT_FDCWD for a path), links
// followed when `follow`; `is_folder` tells whether it is a folder (the link itself when not
// followed). For the guard's walk over folders it has open.
std::optional<FileIdentity> identity_at(int folder, const char* name, bool follow, bool* is_folder = nullptr);
// The identity of the folder open as `folder`.
std::optional<FileIdentity> identity_of_open(int folder);
#endif

}  // namespace vorel::files
