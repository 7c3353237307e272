// A folder's `*.xml` files listed in the order of their names (`DocumentosDaPasta`), then prepared
// ahead of the NF-e reader (its own helper; leitor_xml.cpp): a few threads of their own take the
// files in that order, read each one whole into a buffer and hand it to the reader's `prepara`
// (which looks at, parses and composes what depends on that document alone), while the reader takes
// the files, prepared, in the same order, and does what depends on the documents before (which
// products and partners were written, the order of the lines and notes). At most `kAdiante` files
// are prepared or held at a time, in slots kept from file to file (their buffers too): beside the
// list of names, a folder of any size is read in the same memory. The threads meet under one lock a
// few files at a time, not file by file: a thread that waits for the lock or for a file sleeps in
// the system and is woken by it, which costs about as much as preparing a small document.
//
//     std::error_code erro;
//     auto documentos = DocumentosDaPasta(pasta, erro);
//     if (erro) ... the folder could not be listed to its end
//     LeituraDaPasta leitura(pasta, std::move(documentos), [&](ArquivoLido& a, unsigned p) { ... of a, into the reader's slot a.vaga });
//     while (ArquivoLido* a = leitura.Proximo()) {
//         ... a->nome, what `prepara` left in slot a->vaga ...
//     }
//
// A file is named as the program names files (Windows-1252); one that cannot be read reaches
// `prepara` with `lido` false. `prepara` runs in the preparing threads, several at once on files
// of other slots: it may write only its own file's slot. Each `Proximo` gives the previous file's
// slot back for another file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace vorel::integration {

// A C stream reading a native path ("rb"): by its wide name on Windows (where a path's own characters
// are wide), by its bytes elsewhere; null when the file cannot be opened. Files are written through
// files::NewFile (vorel/core/new_file.h).
std::FILE* AbreParaLer(const std::filesystem::path& caminho);

// Reads a whole file into `buffer` from its start, growing it when the file does not fit: the
// file's bytes go straight from the system into the buffer (no stream buffer between), in reads of
// the buffer's whole room. The buffer's size is its room (kept for the next file); `tamanho` is the
// file's length. False when the file cannot be opened or read.
bool LeTudo(const std::filesystem::path& caminho, std::vector<char>& buffer, std::size_t& tamanho);

// A file of a folder: its name on disk and as the program names files (Windows-1252).
struct DocumentoDaPasta {
    std::filesystem::path nativo;  // the name alone, not the folder's path
    std::string nome;
};

// The names of a folder's files as the system listed them, in its order, changed before they are
// put in order (tests: a file system that lists the folder in another order).
using ComoListados = std::function<void(std::vector<std::filesystem::path>& nomes)>;

// The folder's `*.xml` files (its folders left out) in the order of their names, the same on every
// file system whatever order it lists them in: as `files::compare_names` orders names, and two whose
// Windows-1252 names are the same bytes (characters Windows-1252 lacks, taken as near letters) by
// their names on disk. A file's kind is the one the listing gives, through a link to what it points
// at (a name whose kind cannot be told, a link to nothing, is taken as a file: reading it says why);
// a pipe, a device or a socket is left out as a folder is (one would never be read to its end). `erro` is set, and nothing listed,
// when the folder cannot be listed to its end.
std::vector<DocumentoDaPasta> DocumentosDaPasta(const std::filesystem::path& pasta, std::error_code& erro,
                                                const ComoListados& comoListados = {});

struct ArquivoLido {
    std::size_t vaga = 0;  // its slot, from 0 to kAdiante - 1
    std::filesystem::path caminho;
    std::string nome;  // the file's name (Windows-1252)
    bool lido = false;
    std::vector<char> buffer;  // its bytes from the start; room beyond them
    std::size_t tamanho = 0;
    std::string_view Texto() const { return {buffer.data(), tamanho}; }
};

class LeituraDaPasta {
public:
    static constexpr std::size_t kAdiante = 32;
    // What a preparing thread does with a file it has read: the file, and which thread it is (from
    // 0), for what the thread keeps of its own from file to file.
    using Preparo = std::function<void(ArquivoLido&, unsigned preparador)>;

    // The threads that prepare files on this machine: as many as it has processors beside the
    // reader's, from 1 to 4.
    static unsigned Preparadores();

    // The folder's `documentos`, taken in their order.
    LeituraDaPasta(std::filesystem::path pasta, std::vector<DocumentoDaPasta> documentos, Preparo prepara,
                   unsigned preparadores = Preparadores());
    ~LeituraDaPasta();  // stops the threads where they are
    LeituraDaPasta(const LeituraDaPasta&) = delete;
    LeituraDaPasta& operator=(const LeituraDaPasta&) = delete;

    // The next file prepared, null after the last; an error met preparing it (or giving it a slot,
    // after the last) is thrown here.
    ArquivoLido* Proximo();

private:
    enum class Estado { Livre, Preparando, Pronto };
    void Prepara(unsigned preparador);
    void Para();
    bool ProximoDaLista(std::filesystem::path& caminho, std::string& nome);
    std::size_t ProntosEmSeguida() const;
    void Devolve();

    std::filesystem::path pasta_;
    std::vector<DocumentoDaPasta> documentos_;
    std::size_t proximo_ = 0;  // the next document to be given a slot
    Preparo prepara_;
    // A ring: files are given slots at `fim_` in the list's order, the reader takes them at `inicio_`.
    std::unique_ptr<ArquivoLido[]> vagas_;
    std::vector<Estado> estados_;
    std::vector<std::exception_ptr> erros_;  // an error met preparing a slot's file
    std::size_t inicio_ = 0, fim_ = 0, ocupadas_ = 0;
    // The reader's own, read and written by it alone: the files it has taken since it last gave
    // their slots back (from `inicio_` on), the ready files after them it knows of, and whether it
    // holds the last taken.
    std::size_t tomados_ = 0, disponiveis_ = 0;
    bool emUso_ = false;
    bool terminou_ = false;  // the list's last file has been given a slot
    bool parar_ = false;     // the reader has gone; the threads stop
    bool leitorEspera_ = false;
    unsigned esperamVaga_ = 0;
    std::exception_ptr erro_;  // an error met giving a file a slot
    std::mutex trava_;
    std::condition_variable haPronto_, haVaga_;
    std::vector<std::thread> preparadores_;
};

}  // namespace vorel::integration
