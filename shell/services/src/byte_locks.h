// Byte locks on a shared lock file, between threads and processes: open-file-description locks,
// which belong to the descriptor (not to the process) and go when the process dies.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <string_view>

namespace vorel::shell::byte_locks {

// Sets (F_RDLCK, F_WRLCK) or clears (F_UNLCK) the lock of one byte; `wait` waits for it.
inline bool Lock(int fd, short type, off_t at, bool wait = false) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Whether another descriptor's lock holds the byte (in any mode); when it cannot tell, held.
inline bool Held(int fd, off_t at) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return true;
    return fl.l_type != F_UNLCK;
}

// The byte in [`primeiro`, `primeiro` + `faixa`) that stands for a name: the same on every
// workstation, whatever case it writes the name in.
inline off_t ByteDoNome(std::string_view nome, off_t primeiro, off_t faixa) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : nome) {
        h ^= static_cast<unsigned char>(std::tolower(c));
        h *= 1099511628211ull;
    }
    return primeiro + static_cast<off_t>(h % static_cast<std::uint64_t>(faixa));
}

}  // namespace vorel::shell::byte_locks
