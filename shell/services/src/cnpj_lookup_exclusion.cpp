// ConsultaEmUso: the CNPJ look-up's answer file held by one look-up at a time.
#include "vorel/shell/cnpj_lookup_exclusion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "byte_locks.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::shell {

namespace {
// Every ConsultaEmUso write-locks this same byte of the lock file, so at most one descriptor holds
// it at a time.
constexpr off_t kByte = 0;
}  // namespace

// Opens the lock file, creating it if needed, and tries a non-waiting write lock every 50 ms until
// `espera` runs out. On success the descriptor is kept in `fd_` and the lock lasts as long as this
// object. Otherwise it is closed and `recusa_` says why. The lock belongs to the open file
// description, so two objects in one process also exclude each other.
ConsultaEmUso::ConsultaEmUso(std::string_view raiz, std::chrono::milliseconds espera) {
    const std::string arquivo = files::join(std::string(raiz), kTravaConsultaCnpj);
    const auto naoUsado = [&](int erro) {
        recusa_ = "O arquivo de controle da consulta " + text::to_utf8(files::to_display_path(arquivo)) +
                  " não pôde ser usado: " + files::cause(erro) + ". A consulta do C.N.P.J. não foi feita.";
    };
    const int fd = ::open(files::resolve(arquivo).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        naoUsado(errno);
        return;
    }
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        if (byte_locks::Lock(fd, F_WRLCK, kByte)) {
            fd_ = fd;
            return;
        }
        // EAGAIN or EACCES mean another descriptor holds the byte; any other error ends the wait
        // at once.
        if (errno != EAGAIN && errno != EACCES) {
            naoUsado(errno);
            break;
        }
        // Checked only after a failed try, so an `espera` of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= limite) {
            recusa_ = "Outra estação (ou outra janela desta) está consultando um C.N.P.J.: a consulta não foi "
                      "feita e o cadastro não foi preenchido. Consulte depois que ela terminar.";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
}

ConsultaEmUso::~ConsultaEmUso() {
    // Closing the descriptor also drops its lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vorel::shell
