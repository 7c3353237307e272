// The one way a file is made new: written whole beside its target, then put in place at once.
//
// `NewFile` writes to a temporary file in the target's folder (so the final rename stays on one
// file system) and only then renames it over the target. Until `commit` the target is the file it
// was (or absent); a crash, a failure or an abandoned write leaves at most the temporary file.
//
//   - The temporary is created exclusively and never through a link (O_CREAT|O_EXCL|O_NOFOLLOW): a
//     name already taken, by a link or a file, is passed over for the next name, so no byte is ever
//     written into a file someone else put there. Its name is `.<target's name>.<random>.novo`.
//   - The target is replaced, never written through: a link at the target's name is replaced by the
//     new file, and what it pointed to stays as it was.
//   - A file that replaces a regular file keeps that file's permissions; a file made anew gets 0666
//     under the process's umask (`Access::Shared`: the office's files, read by every workstation) or
//     0600 (`Access::Private`: the user's own settings, which hold the e-mail password). The
//     temporary is private until it has its final mode.
//   - A target its owner may not write (no write bit for the owner, whoever runs the program) is
//     not replaced: `open` refuses it before anything is written, and `settle` / `commit` again
//     before the rename (it may have been made read-only meanwhile), with `Refusal::read_only`
//     (file_error.h: "o arquivo é somente leitura: nada foi gravado").
//   - `commit` flushes the file to disk, renames it into place and flushes the folder, so the rename
//     itself survives a power cut. It first checks that the temporary's name still holds the file
//     this object made (nothing put another file there meanwhile).
//   - The temporary is removed on any failure, by `abandon`, and by the destructor when neither
//     `commit` nor `abandon` ran.
//
// Failures are values: a std::error_code of the generic category (an errno number), which the
// caller says in the program's words through `files::cause` (file_error.h), naming the file the way
// its user knows it (the target, never the temporary). A write failure sticks: later writes do
// nothing and `finish` / `commit` return it.
//
// The caller may list the temporary in its run's list of leftovers (`Options::notes`): `note` is
// called with the temporary's native name before it is created, `forget` once it is renamed into
// place or removed, so a run killed in between leaves it listed for the next start to remove. This
// layer knows no such list; the shell hands one in.
//
//     files::NewFile f;
//     if (auto ec = f.open(alvo, {.notes = shell::NotasDeTemporarios()})) return "Não foi possível criar " + nome + ": " + files::cause(ec);
//     f.stream() << linha << "\r\n";        // or f.write(bytes)
//     if (auto ec = f.commit()) return "Não foi possível gravar " + nome + ": " + files::cause(ec);
//
// A caller that must look at the finished file before it replaces the target (or must replace
// several targets only together) calls `finish` first, reads `temporary()`, then `commit` or
// `abandon`. Folders are not made: the caller creates a missing one when it should exist.
//
// Linux does the work through open(2)/fsync(2)/rename(2); Windows through _wopen with _O_EXCL, _commit
// and std::filesystem::rename (permissions and the folder flush are the folder's business there).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>

namespace vorel::files {

class NewFile {
public:
    // Who may read a file made anew (a replaced file keeps its own permissions).
    enum class Access {
        Shared,   // 0666 under the umask: files under the data root and files the clerk names
        Private,  // 0600: the user's own settings
    };

    // A run's list of temporary files, handed in by the caller (either function may be empty).
    struct Notes {
        std::function<void(const std::filesystem::path&)> note;    // before the temporary is made
        std::function<void(const std::filesystem::path&)> forget;  // once it is in place or removed
    };

    struct Options {
        Access access = Access::Shared;
        Notes notes = {};
        // A temporary name of the caller's own instead of a unique one, for a file that only one
        // writer at a time makes (it holds a lock) and whose leftover it removes itself: whatever
        // stands at that name (a killed run's leftover, a link) is removed first, the link itself and
        // never what it points to, and the name is then created exclusively.
        std::filesystem::path temporary = {};
    };

    NewFile();
    ~NewFile();  // abandons a file neither committed nor abandoned
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates the temporary file for `target` (a native path; its folder must exist). A file still
    // open in this object is abandoned first.
    [[nodiscard]] std::error_code open(const std::filesystem::path& target, const Options& options);
    [[nodiscard]] std::error_code open(const std::filesystem::path& target) { return open(target, Options{}); }

    // Appends bytes. The error of this or an earlier write, {} when all went well.
    std::error_code write(std::string_view bytes);
    // The same file as a stream (binary: no line ends are changed); its failures are kept and
    // returned by `finish` and `commit`, and set the stream's badbit.
    std::ostream& stream();

    // Flushes and closes the file, which stays at `temporary()` for the caller to check. On a failure
    // the temporary is removed.
    [[nodiscard]] std::error_code finish();
    // Finishes the file if not yet done, flushes it to disk and renames it over the target, then
    // flushes the folder. On a failure the temporary is removed and the target is as it was.
    [[nodiscard]] std::error_code commit();
    // Removes the temporary file; the target stays as it was. Nothing when nothing is open.
    void abandon();

    // For files put in place together (new_file_set.h): `settle` finishes the file if not yet done
    // and flushes it to disk, checked as `commit` checks it, leaving it at `temporary()` (on a failure
    // it is removed); `release` lets go of a temporary the caller renamed into place itself, without
    // removing anything.
    [[nodiscard]] std::error_code settle();
    void release();

    bool is_open() const { return !temporary_.empty(); }
    const std::filesystem::path& target() const { return target_; }
    // The temporary's native name while open (empty otherwise).
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    class Buffer;
    std::error_code fail(std::error_code ec);  // abandons and returns ec

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    Notes notes_;
    int fd_ = -1;
    std::uint64_t device_ = 0, inode_ = 0;  // the temporary this object made
    std::error_code error_;                 // the first write failure
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

}  // namespace vorel::files
