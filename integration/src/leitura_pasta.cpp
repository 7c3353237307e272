// The NF-e documents of a folder read in a thread of their own, ahead of the reader.
#include "leitura_pasta.h"

#include <cstdio>
#include <utility>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::integration {

bool LeTudo(const std::filesystem::path& caminho, std::vector<char>& buffer, std::size_t& tamanho) {
    std::FILE* f = std::fopen(caminho.c_str(), "rb");
    if (!f) return false;
    std::setvbuf(f, nullptr, _IONBF, 0);
    tamanho = 0;
    if (buffer.size() < 65536) buffer.resize(65536);
    for (;;) {
        tamanho += std::fread(buffer.data() + tamanho, 1, buffer.size() - tamanho, f);
        if (tamanho < buffer.size()) break;
        buffer.resize(buffer.size() * 2);
    }
    const bool lido = !std::ferror(f);
    std::fclose(f);
    return lido;
}

LeituraDaPasta::LeituraDaPasta(std::filesystem::path pasta) : pasta_(std::move(pasta)), vagas_(kAdiante) {
    percurso_ = std::thread([this] { Percorre(); });
}

LeituraDaPasta::~LeituraDaPasta() {
    {
        std::lock_guard<std::mutex> t(trava_);
        parar_ = true;
    }
    haVaga_.notify_one();
    percurso_.join();
}

ArquivoLido* LeituraDaPasta::Proximo() {
    std::unique_lock<std::mutex> t(trava_);
    if (emUso_) {
        // The file the reader had is done: its slot is free again. The walk, when it waits, is
        // woken once half the ring is free, not for every slot (each wake is a call to the system).
        emUso_ = false;
        inicio_ = (inicio_ + 1) % kAdiante;
        --prontos_;
        if (percursoEspera_ && prontos_ <= kAdiante / 2) haVaga_.notify_one();
    }
    if (prontos_ == 0 && !terminou_) {
        leitorEspera_ = true;
        haArquivo_.wait(t, [this] { return prontos_ > 0 || terminou_; });
        leitorEspera_ = false;
    }
    if (prontos_ == 0) {
        if (erro_) std::rethrow_exception(std::exchange(erro_, nullptr));
        return nullptr;
    }
    emUso_ = true;
    return &vagas_[inicio_];
}

void LeituraDaPasta::Percorre() {
    try {
        std::error_code erro;
        // The folder is walked as it stands (not listed into memory first).
        for (std::filesystem::directory_iterator it(pasta_, erro), fim; !erro && it != fim; it.increment(erro)) {
            std::string nome = text::from_utf8(it->path().filename().string());
            if (!files::matches(nome, "*.xml") || it->is_directory(erro)) continue;
            std::size_t vaga;
            {
                std::unique_lock<std::mutex> t(trava_);
                // A free slot: neither ready nor held by the reader.
                if (prontos_ == kAdiante) {
                    percursoEspera_ = true;
                    haVaga_.wait(t, [this] { return prontos_ < kAdiante || parar_; });
                    percursoEspera_ = false;
                }
                if (parar_) return;
                vaga = fim_;
            }
            // The slot is the walk's alone until it is handed over.
            ArquivoLido& a = vagas_[vaga];
            a.caminho = it->path();
            a.nome = std::move(nome);
            a.lido = LeTudo(a.caminho, a.buffer, a.tamanho);
            a.exame = a.lido ? ExaminaXml(a.Texto()) : ExameXml{};
            // Handed over; the reader is woken only when it waits for a file.
            std::lock_guard<std::mutex> t(trava_);
            fim_ = (fim_ + 1) % kAdiante;
            ++prontos_;
            if (leitorEspera_) haArquivo_.notify_one();
        }
        std::lock_guard<std::mutex> t(trava_);
        falhou_ = static_cast<bool>(erro);
        terminou_ = true;
    } catch (...) {
        std::lock_guard<std::mutex> t(trava_);
        erro_ = std::current_exception();
        terminou_ = true;
    }
    haArquivo_.notify_one();
}

}  // namespace vorel::integration
