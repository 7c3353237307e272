// The removal of a file nobody has open (vorel/data/unused_file.h).
#include "vorel/data/unused_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vorel::data {

namespace fs = std::filesystem;

bool remove_if_unused(const fs::path& native, const std::function<void()>& first) {
    const fs::path lock_file(native.string() + "-lock");
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The whole lock file, exclusively: refused while any opener has a byte of it.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    int rc;
    while ((rc = ::fcntl(fd, F_OFD_SETLK, &fl)) != 0 && errno == EINTR) {
    }
    // The lock must be the lock file's at that name now (not one another removal deleted meanwhile).
    struct stat held {}, now {};
    if (rc != 0 || ::fstat(fd, &held) != 0 || ::stat(lock_file.c_str(), &now) != 0 || held.st_ino != now.st_ino ||
        held.st_dev != now.st_dev) {
        ::close(fd);
        return false;
    }
    if (first) first();
    std::error_code ec;
    fs::remove(native, ec);
    fs::remove(fs::path(native.string() + "-journal"), ec);
    fs::remove(lock_file, ec);
    ::close(fd);
    return true;
}

}  // namespace vorel::data
