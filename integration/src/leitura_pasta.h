// The NF-e reader's documents read ahead of it (the reader's own helper; leitor_xml.cpp): a thread
// of its own walks the folder and reads each `*.xml` file whole into a buffer while the reader
// parses the one before, so the system's work of opening and copying the files overlaps the
// parse instead of adding to it. The documents come out in the order the walk found them, as a
// walk in the reader's own thread would give them; at most `kAdiante` wait read at a time, each in
// a buffer kept from file to file, so a folder of any size is read in the same memory.
//
//     LeituraDaPasta leitura(pasta);
//     while (const ArquivoLido* a = leitura.Proximo()) {
//         ... a->nome, a->lido, a->Texto() ...
//     }
//     if (leitura.Falhou()) ... the folder could not be walked to its end
//
// A file is named as the program names files (Windows-1252); one that cannot be read comes out
// with `lido` false. Each `Proximo` gives the previous file's buffer back for another file. The
// thread also looks at each file's bytes (`ExaminaXml`), which needs nothing of the others.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "documento_xml.h"

namespace vorel::integration {

// Reads a whole file into `buffer` from its start, growing it when the file does not fit: the
// file's bytes go straight from the system into the buffer (no stream buffer between), in reads of
// the buffer's whole room. The buffer's size is its room (kept for the next file); `tamanho` is the
// file's length. False when the file cannot be opened or read.
bool LeTudo(const std::filesystem::path& caminho, std::vector<char>& buffer, std::size_t& tamanho);

struct ArquivoLido {
    std::filesystem::path caminho;
    std::string nome;  // the file's name (Windows-1252)
    bool lido = false;
    std::vector<char> buffer;  // its bytes from the start; room beyond them
    std::size_t tamanho = 0;
    ExameXml exame;  // the look at its bytes, when it was read
    std::string_view Texto() const { return {buffer.data(), tamanho}; }
    char* Dados() { return buffer.data(); }
};

class LeituraDaPasta {
public:
    static constexpr std::size_t kAdiante = 16;

    explicit LeituraDaPasta(std::filesystem::path pasta);
    ~LeituraDaPasta();  // stops the walk where it is
    LeituraDaPasta(const LeituraDaPasta&) = delete;
    LeituraDaPasta& operator=(const LeituraDaPasta&) = delete;

    // The next file read, null after the last; an error the walk's thread met is thrown here.
    ArquivoLido* Proximo();
    // Whether the folder could not be walked to its end (after `Proximo` gave null).
    bool Falhou() const { return falhou_; }

private:
    void Percorre();

    std::filesystem::path pasta_;
    std::vector<ArquivoLido> vagas_;  // a ring: the walk fills at `fim_`, the reader takes at `inicio_`
    std::size_t inicio_ = 0, fim_ = 0, prontos_ = 0;
    bool emUso_ = false;        // the reader holds the slot at `inicio_`
    bool terminou_ = false;     // the walk has read its last file
    bool falhou_ = false;
    bool parar_ = false;        // the reader has gone; the walk stops
    bool leitorEspera_ = false, percursoEspera_ = false;
    std::exception_ptr erro_;
    std::mutex trava_;
    std::condition_variable haArquivo_, haVaga_;
    std::thread percurso_;
};

}  // namespace vorel::integration
