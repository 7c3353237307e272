// The CNPJ look-up's answer file is used by one look-up at a time, between the threads of a process
// and between the processes (workstations) on one data root. The outside program that writes it
// takes no lock of its own, and every workstation runs it over the one `WebBrowser\WebBrowser.ini`
// under the data root: a look-up that reset the file while another one's program was still writing
// would read the other's firm as its answer. So a look-up holds the file from before it takes the
// last answer back until it has read its own; a second one waits a few seconds and is then refused
// (it runs nothing and fills nothing).
//
// The file is held through a byte of the lock file beside it (`WebBrowser\WebBrowser.lck`, opened in
// place, never made new: a file put in its place would let two workstations hold the answer each
// through its own file). The lock belongs to an open file description that the outside program does
// not inherit, so a process that dies lets go of it at once, even while the program it started runs.
//
//     ConsultaEmUso uso(raiz);
//     if (!uso.tomada()) return Refuse(uso.recusa());   // the text for the user (UTF-8)
//     ... reset the answer, run the program, read the file; let go when `uso` is destroyed
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vorel::shell {

// The lock file, beside the answer file under the data root.
inline constexpr std::string_view kTravaConsultaCnpj = "WebBrowser\\WebBrowser.lck";

// How long a look-up waits for another one to end.
inline constexpr std::chrono::milliseconds kEsperaConsultaCnpj = std::chrono::seconds(5);

class ConsultaEmUso {
public:
    // Takes the answer file of the look-up under data root `raiz` (a program path), waiting up to
    // `espera` for a look-up that holds it.
    explicit ConsultaEmUso(std::string_view raiz, std::chrono::milliseconds espera = kEsperaConsultaCnpj);
    ~ConsultaEmUso();
    ConsultaEmUso(const ConsultaEmUso&) = delete;
    ConsultaEmUso& operator=(const ConsultaEmUso&) = delete;

    bool tomada() const { return fd_ >= 0; }
    // Why the file was not taken (UTF-8): another look-up holds it, or the lock file could not be used.
    const std::string& recusa() const { return recusa_; }

private:
    int fd_ = -1;
    std::string recusa_;
};

}  // namespace vorel::shell
