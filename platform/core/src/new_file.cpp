// A file made new beside its target (new_file.h).
#include "vorel/core/new_file.h"

#include "sync_folder.h"

#include "vorel/core/file_error.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorel::files {

namespace fs = std::filesystem;

namespace {

std::error_code from_errno(int e) { return {e ? e : EIO, std::generic_category()}; }

// ---- The system layer: the few calls that differ between Linux and Windows.

struct Identity {
    std::uint64_t device = 0, inode = 0;
};

#ifndef _WIN32

// Creates `path` exclusively, never through a link: the fd, or -errno.
int create_exclusive(const fs::path& path, mode_t create_mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, create_mode);
    return fd >= 0 ? fd : -errno;
}

std::error_code identity_of(int fd, Identity& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return from_errno(errno);
    out = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return {};
}

std::error_code write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return from_errno(errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}

std::error_code close_fd(int fd) { return ::close(fd) == 0 ? std::error_code{} : from_errno(errno); }

// The mode a new file gets: a replaced regular file's permissions, else none (the create mode stays).
struct Modes {
    mode_t create = 0600;
    mode_t after = 0;  // 0: leave as created
    bool set_after = false;
};
Modes modes_for(const fs::path& target, NewFile::Access access) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return {0600, static_cast<mode_t>(st.st_mode & 07777), true};
    return {access == NewFile::Access::Shared ? mode_t{0666} : mode_t{0600}, 0, false};
}
// Whether the target is a file its owner may not write: the mode bits, not access(2), which answers
// yes to the superuser whatever the mode says.
bool read_only(const fs::path& target) {
    struct stat st {};
    return ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}
std::error_code apply_mode(int fd, const Modes& m) {
    if (m.set_after && ::fchmod(fd, m.after) != 0) return from_errno(errno);
    return {};
}

// Flushes the finished temporary to disk, after checking that its name still holds the file made
// (`made`): nothing renamed or linked another file there meanwhile.
std::error_code sync_made(const fs::path& path, const Identity& made) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return from_errno(errno);
    Identity now;
    std::error_code ec = identity_of(fd, now);
    if (!ec && (now.device != made.device || now.inode != made.inode)) ec = from_errno(EBUSY);
    if (!ec && ::fsync(fd) != 0) ec = from_errno(errno);
    ::close(fd);
    return ec;
}


std::uint64_t process_id() { return static_cast<std::uint64_t>(::getpid()); }

#else  // _WIN32

int create_exclusive(const fs::path& path, int) {
    int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    return fd >= 0 ? fd : -errno;
}
std::error_code identity_of(int, Identity& out) {
    out = {};
    return {};
}
std::error_code write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        int n = ::_write(fd, data, chunk);
        if (n < 0) return from_errno(errno);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}
std::error_code close_fd(int fd) { return ::_close(fd) == 0 ? std::error_code{} : from_errno(errno); }
struct Modes {
    int create = 0;
};
Modes modes_for(const fs::path&, NewFile::Access) { return {}; }  // the folder's access rules apply
bool read_only(const fs::path& target) {
    struct _stat64 st {};
    return ::_wstat64(target.c_str(), &st) == 0 && (st.st_mode & _S_IFREG) != 0 && (st.st_mode & _S_IWRITE) == 0;
}
std::error_code apply_mode(int, const Modes&) { return {}; }
std::error_code sync_made(const fs::path& path, const Identity&) {
    int fd = ::_wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return from_errno(errno);
    std::error_code ec = ::_commit(fd) == 0 ? std::error_code{} : from_errno(errno);
    ::_close(fd);
    return ec;
}
std::uint64_t process_id() { return static_cast<std::uint64_t>(::_getpid()); }

#endif

// A name for a temporary nobody can foresee: the process, a counter and a random seed mixed. The
// process is mixed in at each call, not only into the seed: a forked child goes on from its
// parent's seed and counter, and would make the names its parent makes next.
std::string unique_part() {
    static const std::uint64_t seed = [] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32 ^ rd()) ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t z = (seed ^ process_id() * 0xD6E8FEB86659FD93ULL) + 0x9E3779B97F4A7C15ULL * ++counter;  // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    for (int i = 0; i < 10; ++i, z /= 36) out += kDigits[z % 36];
    return out;
}

constexpr int kTries = 100;

}  // namespace

#ifndef _WIN32
void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#else
void sync_folder(const fs::path&) {}
#endif

bool owner_may_not_write(const fs::path& target) { return read_only(target); }

// ---- The stream's buffer: collects bytes and writes them to the file in large pieces.

class NewFile::Buffer final : public std::streambuf {
public:
    explicit Buffer(NewFile& owner) : owner_(owner), data_(1 << 16) { reset(); }
    void reset() { setp(data_.data(), data_.data() + data_.size()); }
    // Writes what is buffered; false after a failure (kept by the owner).
    bool drain() {
        const char* begin = pbase();
        const std::size_t n = static_cast<std::size_t>(pptr() - begin);
        reset();
        if (owner_.error_) return false;
        if (owner_.fd_ < 0) {
            owner_.error_ = from_errno(EBADF);
            return false;
        }
        if (n > 0) owner_.error_ = write_all(owner_.fd_, begin, n);
        return !owner_.error_;
    }

protected:
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n >= static_cast<std::streamsize>(data_.size())) {  // large pieces go straight through
            if (!drain()) return 0;
            owner_.error_ = write_all(owner_.fd_, s, static_cast<std::size_t>(n));
            return owner_.error_ ? 0 : n;
        }
        return std::streambuf::xsputn(s, n);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    NewFile& owner_;
    std::vector<char> data_;
};

NewFile::NewFile() : buffer_(std::make_unique<Buffer>(*this)), stream_(std::make_unique<std::ostream>(buffer_.get())) {
    stream_->setstate(std::ios::badbit);  // nothing open yet
}

NewFile::~NewFile() { abandon(); }

std::error_code NewFile::open(const fs::path& target, const Options& options) {
    abandon();
    error_.clear();
    buffer_->reset();
    stream_->clear();
    target_ = target;
    notes_ = options.notes;
    if (target.filename().empty()) return fail(from_errno(EISDIR));
    if (read_only(target)) return fail(make_error_code(Refusal::read_only));
    const fs::path folder = target.parent_path();
    const Modes modes = modes_for(target, options.access);
    const bool fixed = !options.temporary.empty();
    int fd = -EEXIST;
    fs::path temporary;
    for (int i = 0; i < kTries && fd == -EEXIST; ++i) {
        if (fixed) {
            if (i > 0) break;  // another writer made it between the removal and the creation
            temporary = options.temporary;
            std::error_code ec;
            fs::remove(temporary, ec);  // the link itself, never what it points to
            if (ec) return fail(ec);
        } else {
            temporary = folder / ("." + target.filename().string() + "." + unique_part() + ".novo");
        }
        if (notes_.note) notes_.note(temporary);
        fd = create_exclusive(temporary, modes.create);
        if (fd < 0 && notes_.forget) notes_.forget(temporary);
    }
    if (fd < 0) {
        stream_->setstate(std::ios::badbit);
        return from_errno(-fd);
    }
    fd_ = fd;
    temporary_ = temporary;
    Identity made;
    std::error_code ec = identity_of(fd_, made);
    if (!ec) ec = apply_mode(fd_, modes);
    if (ec) return fail(ec);
    device_ = made.device;
    inode_ = made.inode;
    return {};
}

std::error_code NewFile::write(std::string_view bytes) {
    if (fd_ < 0) return error_ ? error_ : from_errno(EBADF);  // not open, or finished already
    if (!error_ && !bytes.empty()) stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return error_;
}

std::ostream& NewFile::stream() { return *stream_; }

std::error_code NewFile::finish() {
    if (fd_ < 0) return error_ ? error_ : from_errno(EBADF);  // finished already, or never opened
    buffer_->drain();
    std::error_code ec = close_fd(fd_);
    fd_ = -1;
    stream_->setstate(std::ios::badbit);  // nothing more goes in
    if (!error_) error_ = ec;
    if (error_) return fail(error_);
    return {};
}

std::error_code NewFile::commit() {
    if (std::error_code ec = settle()) return ec;
    // std::filesystem::rename replaces an existing target on every system (std::rename does not on
    // Windows); a link at the target's name is replaced, not followed.
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) return fail(ec);
    const fs::path done = temporary_;
    temporary_.clear();
    if (notes_.forget) notes_.forget(done);
    sync_folder(target_.parent_path());
    return {};
}

std::error_code NewFile::settle() {
    if (fd_ >= 0) {
        if (std::error_code ec = finish()) return ec;
    }
    if (error_) return fail(error_);
    if (temporary_.empty()) return from_errno(EBADF);
    if (read_only(target_)) return fail(make_error_code(Refusal::read_only));  // made so meanwhile
    if (std::error_code ec = sync_made(temporary_, {device_, inode_})) return fail(ec);
    return {};
}

void NewFile::release() {
    if (fd_ >= 0) {
        (void)close_fd(fd_);
        fd_ = -1;
    }
    buffer_->reset();
    const fs::path done = temporary_;
    temporary_.clear();
    if (!done.empty() && notes_.forget) notes_.forget(done);
    stream_->setstate(std::ios::badbit);
}

void NewFile::abandon() {
    if (fd_ >= 0) {
        (void)close_fd(fd_);
        fd_ = -1;
    }
    buffer_->reset();
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        const fs::path gone = temporary_;
        temporary_.clear();
        if (notes_.forget) notes_.forget(gone);
    }
    stream_->setstate(std::ios::badbit);
}

std::error_code NewFile::fail(std::error_code ec) {
    abandon();
    if (!error_) error_ = ec;
    return ec;
}

}  // namespace vorel::files
