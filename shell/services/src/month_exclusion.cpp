/*
 * Marks one month of one company as in use for either calculation or the writing of entries,
 * through a byte lock on a control file in the company's year folder. Holders of the same kind may
 * share a month, while a holder of the other kind makes the constructor refuse with a message in
 * recusa_. The lock lives as long as the object keeps its descriptor, and closing the descriptor
 * releases it.
 */
#include "vorel/shell/month_exclusion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "byte_locks.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/folders.h"
#include "vorel/shell/globals.h"

namespace vorel::shell {

namespace {

// Byte 0 is the gate, held exclusively while one holder checks the other kind and takes its own
// byte, so two stations cannot both pass the check at once. The month bytes follow it: month 3
// takes byte 6 for calculation and byte 7 for writing.
constexpr off_t kGate = 0;
// The byte of a month's holders of one kind.
off_t Byte(MesEmUso::Uso uso, int mes) { return 2 * static_cast<off_t>(mes) + (uso == MesEmUso::Calculo ? 0 : 1); }

using byte_locks::Held;
using byte_locks::Lock;

// Gives a two-digit month and a four-digit year, joined by a slash, for the messages.
std::string Mes(int mes, int ano) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%04d", mes, ano);
    return t;
}

}  // namespace

MesEmUso::MesEmUso(Uso uso, std::uint32_t empresa, int ano, int mes) {
    const std::string pasta = dictionary::CaminhosArquivosAno(PastaRaiz.Get(), empresa, ano).PastaAno;
    const std::string quem = "da empresa " + std::to_string(empresa) + " em " + Mes(mes, ano);
    if (auto ec = files::make_folder(pasta)) {
        recusa_ = "A pasta do ano " + quem + " não pôde ser criada: " + files::cause(ec) + " (" +
                  text::to_utf8(files::to_display_path(pasta)) + ")";
        return;
    }
    const std::string arquivo = files::join(pasta, kControleDosMeses);
    const int fd = ::open(files::resolve(arquivo).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        recusa_ = "O controle dos meses " + quem + " não pôde ser aberto: " + files::cause(errno) + " (" +
                  text::to_utf8(files::to_display_path(arquivo)) + ")";
        return;
    }
    const Uso outro = uso == Calculo ? Gravacao : Calculo;
    if (!Lock(fd, F_WRLCK, kGate, true)) {
        recusa_ = "O controle dos meses " + quem + " não pôde ser usado: " + files::cause(errno) + " (" +
                  text::to_utf8(files::to_display_path(arquivo)) + ")";
        ::close(fd);
        return;
    }
    // Any lock held on the other kind's byte for this month means the month is busy, so it is
    // refused.
    if (Held(fd, Byte(outro, mes))) {
        recusa_ = outro == Calculo
                      ? "O cálculo mensal " + quem +
                            " está em andamento (nesta ou em outra estação): nada foi gravado. Grave depois que "
                            "ele terminar."
                      : "Há uma gravação de movimentos " + quem +
                            " em andamento (importação, digitação ou exclusão, nesta ou em outra estação): o "
                            "cálculo não foi feito. Calcule depois que ela terminar.";
    } else if (!Lock(fd, F_RDLCK, Byte(uso, mes), false)) {
        // The holder's own byte is taken as a read lock so that holders of the same kind can share
        // it.
        recusa_ = "O controle dos meses " + quem + " não pôde ser usado: " + files::cause(errno) + " (" +
                  text::to_utf8(files::to_display_path(arquivo)) + ")";
    }
    (void)Lock(fd, F_UNLCK, kGate, false);
    // The gate is released on every path. On refusal, closing the descriptor drops any lock taken,
    // and fd_ stays unset.
    if (!recusa_.empty()) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

MesEmUso::~MesEmUso() {
    if (fd_ >= 0) ::close(fd_);
}

// The moved-from object gets -1, so only one of the two closes the descriptor and releases the
// lock.
MesEmUso::MesEmUso(MesEmUso&& o) noexcept : fd_(o.fd_), recusa_(std::move(o.recusa_)) { o.fd_ = -1; }

}  // namespace vorel::shell
