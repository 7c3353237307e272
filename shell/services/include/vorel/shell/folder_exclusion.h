// The reading of a folder that a run writes its work files into and reads them back from (the NF-e
// reader's output in a company's "NFe" folder, imported right after) is done by one run at a time,
// between the threads of a process and between the processes (workstations) on one data root: a
// second run waits a moment and is then refused, before it removes or writes anything there.
//
// The folder is held through bytes of a lock file in the data root's journal folder ("Pastas.lck";
// the state folder when no root is set): the byte that stands for the folder's place under the root
// (in any case, as every workstation mounts the root elsewhere), and the byte that stands for its
// identity on this machine (its device and inode: a second mount of the folder, or another name of it
// the place does not resolve, has another place but the same identity). Both are held, or neither;
// a hold by identity alone would let two workstations in at once. The locks belong to an open file
// description, so a process that dies lets go of the folder at once; nothing is left in the folder.
//
//     PastaEmUso uso(pasta);
//     if (!uso.tomada()) return Refuse(uso.recusa());    // the text for the user (UTF-8)
//     ... read and import; the folder is let go when `uso` is destroyed
//
// The unification's generation holds the folders it places a set of files in, and its merge the
// folder it reads a set from, on the same lock file: one never reads a set the other is placing.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vorel::shell {

class PastaEmUso {
public:
    // Takes folder `pasta` (a program path), waiting up to `espera` for a run that holds it. `emUso`,
    // when given, is the refusal's text after the folder's name when another run holds it (the NF-e
    // import's by default).
    explicit PastaEmUso(const std::string& pasta, std::chrono::milliseconds espera = std::chrono::seconds(2),
                        std::string_view emUso = {});
    ~PastaEmUso();
    PastaEmUso(PastaEmUso&& o) noexcept;
    PastaEmUso& operator=(PastaEmUso&&) = delete;
    PastaEmUso(const PastaEmUso&) = delete;
    PastaEmUso& operator=(const PastaEmUso&) = delete;

    bool tomada() const { return fd_ >= 0; }
    // Why the folder was not taken (UTF-8): another run holds it, or the lock file could not be used.
    const std::string& recusa() const { return recusa_; }

    // The place that names `pasta` (a program path) for its hold: under the data root when it lies
    // there, resolved, so a link, a ".." or another spelling of one folder give the same place, and
    // every workstation the same text however it mounts the root.
    static std::string Lugar(const std::string& pasta);
    // The folder's identity on this machine ("" when it cannot be reached): the same for every name of
    // it here, a second mount of it too.
    static std::string Identidade(const std::string& pasta);

  private:
    int fd_ = -1;
    std::string recusa_;
};

}  // namespace vorel::shell
