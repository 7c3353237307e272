// A folder's `*.xml` files prepared ahead of the NF-e reader (its own helper; leitor_xml.cpp): a few
// threads of their own take the files in the order the folder is walked, read each one whole into
// a buffer and hand it to the reader's `prepara` (which looks at, parses and composes what depends
// on that document alone), while the reader takes the files, prepared, in the walk's order, and
// does what depends on the documents before (which products and partners were written, the order
// of the lines and notes). At most `kAdiante` files are prepared or held at a time, in slots kept
// from file to file (their buffers too), so a folder of any size is read in the same memory. The
// threads meet under one lock a few files at a time, not file by file: a thread that waits for
// the lock or for a file sleeps in the system and is woken by it, which costs about as much as
// preparing a small document.
//
//     LeituraDaPasta leitura(pasta, [&](ArquivoLido& a, unsigned p) { ... of a, into the reader's slot a.vaga });
//     while (ArquivoLido* a = leitura.Proximo()) {
//         ... a->nome, what `prepara` left in slot a->vaga ...
//     }
//     if (leitura.Falhou()) ... the folder could not be walked to its end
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
#include <thread>
#include <vector>

namespace vorel::integration {

// A C stream on a native path: by its wide name on Windows (where a path's own characters are wide),
// by its bytes elsewhere; null when the file cannot be opened. `modo` is fopen's ("rb", "wb").
std::FILE* AbreArquivo(const std::filesystem::path& caminho, const char* modo);

// Reads a whole file into `buffer` from its start, growing it when the file does not fit: the
// file's bytes go straight from the system into the buffer (no stream buffer between), in reads of
// the buffer's whole room. The buffer's size is its room (kept for the next file); `tamanho` is the
// file's length. False when the file cannot be opened or read.
bool LeTudo(const std::filesystem::path& caminho, std::vector<char>& buffer, std::size_t& tamanho);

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

    LeituraDaPasta(std::filesystem::path pasta, Preparo prepara, unsigned preparadores = Preparadores());
    ~LeituraDaPasta();  // stops the walk where it is
    LeituraDaPasta(const LeituraDaPasta&) = delete;
    LeituraDaPasta& operator=(const LeituraDaPasta&) = delete;

    // The next file prepared, null after the last; an error met preparing it (or walking the
    // folder, after the last) is thrown here.
    ArquivoLido* Proximo();
    // Whether the folder could not be walked to its end (after `Proximo` gave null).
    bool Falhou() const { return falhou_; }

private:
    enum class Estado { Livre, Preparando, Pronto };
    void Prepara(unsigned preparador);
    void Para();
    bool ProximoDaPasta(std::filesystem::path& caminho, std::string& nome);
    std::size_t ProntosEmSeguida() const;
    void Devolve();

    std::filesystem::path pasta_;
    Preparo prepara_;
    std::error_code erroPercurso_;  // declared before the walk, which sets it when it starts
    std::filesystem::directory_iterator percurso_;
    // A ring: files are given slots at `fim_` in the walk's order, the reader takes them at `inicio_`.
    std::unique_ptr<ArquivoLido[]> vagas_;
    std::vector<Estado> estados_;
    std::vector<std::exception_ptr> erros_;  // an error met preparing a slot's file
    std::size_t inicio_ = 0, fim_ = 0, ocupadas_ = 0;
    // The reader's own, read and written by it alone: the files it has taken since it last gave
    // their slots back (from `inicio_` on), the ready files after them it knows of, and whether it
    // holds the last taken.
    std::size_t tomados_ = 0, disponiveis_ = 0;
    bool emUso_ = false;
    bool terminou_ = false;  // the walk has given its last file a slot
    bool falhou_ = false;
    bool parar_ = false;     // the reader has gone; the threads stop
    bool leitorEspera_ = false;
    unsigned esperamVaga_ = 0;
    std::exception_ptr erro_;  // an error met walking the folder
    std::mutex trava_;
    std::condition_variable haPronto_, haVaga_;
    std::vector<std::thread> preparadores_;
};

}  // namespace vorel::integration
