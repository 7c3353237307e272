// A file or folder as its disk knows it (file_identity.h).
#include "vorel/core/file_identity.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace vorel::files {

#ifdef _WIN32

// Opens the path without asking for access, only to read the volume serial and the 64-bit file
// index, joined from its high and low halves. A failure to open or to query gives nullopt, and the
// handle is closed before the result is checked.
std::optional<FileIdentity> identity_of(const std::filesystem::path& native) {
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too; no access is asked, only its information.
    HANDLE h = ::CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!ok) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

#else

// On POSIX, the identity is the device number paired with the inode number.
FileIdentity identity_of(const struct stat& s) {
    return {static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ino)};
}

std::optional<FileIdentity> identity_at(int folder, const char* name, bool follow, bool* is_folder) {
    struct stat s {};
    // Looks up the name relative to an open folder descriptor; with follow false, a link is
    // described itself rather than its target.
    if (::fstatat(folder, name, &s, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // is_folder is written only when fstatat succeeds.
    if (is_folder) *is_folder = S_ISDIR(s.st_mode);
    return identity_of(s);
}

std::optional<FileIdentity> identity_of_open(int folder) {
    struct stat s {};
    if (::fstat(folder, &s) != 0) return std::nullopt;
    return identity_of(s);
}

std::optional<FileIdentity> identity_of(const std::filesystem::path& native) {
    // With AT_FDCWD, a relative path resolves against the current directory, and links are
    // followed.
    return identity_at(AT_FDCWD, native.c_str(), true);
}

#endif

}  // namespace vorel::files
