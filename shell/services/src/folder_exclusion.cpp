/*
 * Reserves a folder for one reader across processes and workstations by write-locking bytes of one
 * shared file, Pastas.lck. That file lives in the data root's journal folder, or in the state
 * folder when there is no data root. The constructor derives one byte from the folder's place name
 * and one from its file identity, then retries locking both until the wait runs out. On success it
 * keeps the descriptor, so both locks last until the object is destroyed or moved from. On failure
 * it closes the descriptor and leaves its message in recusa_.
 */
#include "vorel/shell/folder_exclusion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <thread>

#include "byte_locks.h"
#include "vorel/core/file_error.h"
#include "vorel/core/file_identity.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/data_root.h"
#include "vorel/data/state_folder.h"

namespace vorel::shell {

namespace {

namespace fs = std::filesystem;

// Both bytes are picked by ByteDoNome within this range of 2^40 offsets.
constexpr off_t kFaixa = off_t{1} << 40;

// The folder's name for its byte: its place under the data root when it lies there (resolved, so a
// link or a ".." names the same place), else its full name.
std::string Nome(const fs::path& pasta, const fs::path& raiz) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(pasta, ec);
    // When the folder cannot be resolved, its lexically normalized name is used instead.
    const fs::path lugar = ec ? pasta.lexically_normal() : real;
    if (!raiz.empty()) {
        const fs::path base = fs::weakly_canonical(raiz, ec);
        const fs::path rel = lugar.lexically_relative(ec ? raiz : base);
        // For example, /dados/emp/nfe under the root /dados gives "<root>/emp/nfe". A folder
        // outside the root yields a path starting with ".." and falls through to its full name.
        if (!rel.empty() && *rel.begin() != "..") return "<root>/" + rel.generic_string();
    }
    return lugar.generic_string();
}

}  // namespace

PastaEmUso::PastaEmUso(const std::string& pasta, std::chrono::milliseconds espera, std::string_view emUso) {
    const std::string qual = "A pasta " + text::to_utf8(files::to_display_path(pasta));
    const fs::path raiz = data::data_root();
    const fs::path registro = raiz.empty() ? data::state_folder() : raiz / data::kJournalFolder;
    std::error_code ec;
    // The error is not checked here; a folder that could not be made shows up as the open failure
    // below.
    fs::create_directories(registro, ec);
    const fs::path arquivo = registro / "Pastas.lck";
    // O_CLOEXEC keeps a started child process from inheriting this descriptor.
    const int fd = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        recusa_ = qual + " não pôde ser reservada para a leitura: " + files::cause(errno) + " (" +
                  text::to_utf8(files::to_display_path(files::to_program_path(arquivo))) + "): nada foi gravado.";
        return;
    }
    // Its place, which every workstation names alike, and its identity on this machine, which every
    // name of it here shares (a second mount of it too): both held, or neither.
    const off_t byte = byte_locks::ByteDoNome(Lugar(pasta), 0, kFaixa);
    const std::string id = Identidade(pasta);
    const off_t byteId = byte_locks::ByteDoNome("identidade:" + id, 0, kFaixa);
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        if (byte_locks::Lock(fd, F_WRLCK, byte)) {
            // With no identity, only the place byte is needed. When both names land on the same
            // byte, the second lock is skipped rather than taken twice.
            if (id.empty() || byteId == byte || byte_locks::Lock(fd, F_WRLCK, byteId)) {
                fd_ = fd;
                return;
            }
            // errno is saved across the unlock so the test below sees why the identity lock
            // failed.
            const int e = errno;
            (void)byte_locks::Lock(fd, F_UNLCK, byte);
            errno = e;
        }
        // Only EAGAIN and EACCES mean another holder; any other error refuses at once without
        // waiting.
        if (errno != EAGAIN && errno != EACCES) {
            recusa_ = qual + " não pôde ser reservada para a leitura: " + files::cause(errno) + " (" +
                      text::to_utf8(files::to_display_path(files::to_program_path(arquivo))) + "): nada foi gravado.";
            break;
        }
        if (std::chrono::steady_clock::now() >= limite) {
            recusa_ = qual;
            recusa_ += emUso.empty() ? std::string_view(" está sendo lida por outra importação de NF-e (nesta ou em "
                                                        "outra estação): nada foi gravado. Importe depois que ela "
                                                        "terminar.")
                                     : emUso;
            break;
        }
        // The lock is polled every 50 ms until the limit. A zero wait gives a single try.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
}

std::string PastaEmUso::Lugar(const std::string& pasta) {
    return Nome(files::resolve(pasta), data::data_root());
}

std::string PastaEmUso::Identidade(const std::string& pasta) {
    const std::optional<files::FileIdentity> id = files::identity_of(files::resolve(pasta));
    if (!id) return {};
    // Two names for one folder on this machine share volume and index, so they produce the same
    // text.
    return std::to_string(id->volume) + ":" + std::to_string(id->index);
}

PastaEmUso::~PastaEmUso() {
    if (fd_ >= 0) ::close(fd_);
}

// Setting o.fd_ to -1 keeps the moved-from object's destructor from closing the descriptor now
// owned here.
PastaEmUso::PastaEmUso(PastaEmUso&& o) noexcept : fd_(o.fd_), recusa_(std::move(o.recusa_)) { o.fd_ = -1; }

}  // namespace vorel::shell
