// A folder's files listed in the order of their names, read and prepared by threads of their own
// ahead of the NF-e reader, and handed to it in that order.
#include "leitura_pasta.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"

namespace vorel::integration {

std::FILE* AbreParaLer(const std::filesystem::path& caminho) {
#ifdef _WIN32
    return ::_wfopen(caminho.c_str(), L"rb");
#else
    return std::fopen(caminho.c_str(), "rb");
#endif
}

bool LeTudo(const std::filesystem::path& caminho, std::vector<char>& buffer, std::size_t& tamanho) {
    std::FILE* f = AbreParaLer(caminho);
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

std::vector<DocumentoDaPasta> DocumentosDaPasta(const std::filesystem::path& pasta, std::error_code& erro,
                                                const ComoListados& comoListados) {
    // The names alone are listed (a folder's entries say their kind): no file is opened or asked
    // its size here. A file, or a name whose kind cannot be told, is taken; a folder, a pipe, a
    // device or a socket (through a link too) is not: opening a pipe waits for a writer and reading
    // a device may never end.
    std::vector<std::filesystem::path> nativos;
    std::filesystem::directory_iterator e(pasta, erro);
    for (; !erro && e != std::filesystem::directory_iterator(); e.increment(erro)) {
        if (!files::matches(text::from_utf8(e->path().filename().string()), "*.xml")) continue;
        // The kind the listing gives; the system is asked only for a link's target, or where the
        // listing does not say, and for what is not a file.
        std::error_code tipo;
        using std::filesystem::file_type;
        const file_type t = e->is_regular_file(tipo) ? file_type::regular : e->status(tipo).type();
        if (t == file_type::regular || t == file_type::not_found || t == file_type::none || t == file_type::unknown)
            nativos.push_back(e->path().filename());
    }
    if (erro) return {};
    if (comoListados) comoListados(nativos);
    std::vector<DocumentoDaPasta> documentos;
    documentos.reserve(nativos.size());
    for (std::filesystem::path& n : nativos) {
        std::string nome = text::from_utf8(n.string());
        documentos.push_back({std::move(n), std::move(nome)});
    }
    std::sort(documentos.begin(), documentos.end(), [](const DocumentoDaPasta& a, const DocumentoDaPasta& b) {
        const int c = files::compare_names(a.nome, b.nome);
        return c != 0 ? c < 0 : a.nativo.native() < b.nativo.native();
    });
    return documentos;
}

namespace {

// Files a preparing thread takes at a time, and files in a row ready before the reader, when it
// waits, is woken.
constexpr std::size_t kPorVez = 4;
constexpr std::size_t kLote = 8;

}  // namespace

unsigned LeituraDaPasta::Preparadores() {
    const unsigned processadores = std::thread::hardware_concurrency();
    return std::clamp(processadores > 1 ? processadores - 1 : 1u, 1u, 4u);
}

LeituraDaPasta::LeituraDaPasta(std::filesystem::path pasta, std::vector<DocumentoDaPasta> documentos, Preparo prepara,
                               unsigned preparadores)
    : pasta_(std::move(pasta)),
      documentos_(std::move(documentos)),
      prepara_(std::move(prepara)),
      vagas_(new ArquivoLido[kAdiante]),
      estados_(kAdiante, Estado::Livre),
      erros_(kAdiante) {
    for (std::size_t v = 0; v < kAdiante; ++v) vagas_[v].vaga = v;
    try {
        for (unsigned i = 0; i < std::max(preparadores, 1u); ++i) preparadores_.emplace_back([this, i] { Prepara(i); });
    } catch (...) {
        Para();
        throw;
    }
}

LeituraDaPasta::~LeituraDaPasta() { Para(); }

void LeituraDaPasta::Para() {
    {
        std::lock_guard<std::mutex> t(trava_);
        parar_ = true;
    }
    haVaga_.notify_all();
    for (std::thread& p : preparadores_)
        if (p.joinable()) p.join();
}

// The ready files in a row from `inicio_` (under the lock).
std::size_t LeituraDaPasta::ProntosEmSeguida() const {
    std::size_t n = 0;
    while (n < ocupadas_ && estados_[(inicio_ + n) % kAdiante] == Estado::Pronto) ++n;
    return n;
}

// Gives back the slots of the files the reader has taken (by the reader, under the lock).
void LeituraDaPasta::Devolve() {
    for (; tomados_ > 0; --tomados_) {
        estados_[inicio_] = Estado::Livre;
        inicio_ = (inicio_ + 1) % kAdiante;
        --ocupadas_;
    }
    if (esperamVaga_ > 0 && ocupadas_ <= kAdiante / 2) haVaga_.notify_all();
}

ArquivoLido* LeituraDaPasta::Proximo() {
    if (emUso_) {
        emUso_ = false;
        ++tomados_;
        --disponiveis_;
    }
    // The lock is taken only when the reader knows of no ready file, or has a quarter of the ring
    // to give back.
    if (disponiveis_ == 0 || tomados_ >= kAdiante / 4) {
        std::unique_lock<std::mutex> t(trava_);
        Devolve();
        const auto pronto = [this] { return ProntosEmSeguida() > 0 || (ocupadas_ == 0 && terminou_); };
        if (!pronto()) {
            leitorEspera_ = true;
            haPronto_.wait(t, pronto);
            leitorEspera_ = false;
        }
        disponiveis_ = ProntosEmSeguida();
        if (disponiveis_ == 0) {
            if (erro_) std::rethrow_exception(std::exchange(erro_, nullptr));
            return nullptr;
        }
    }
    // A ready slot the reader knows of is left alone by the preparing threads until it is given back.
    const std::size_t vaga = (inicio_ + tomados_) % kAdiante;
    emUso_ = true;
    if (erros_[vaga]) std::rethrow_exception(std::exchange(erros_[vaga], nullptr));
    return &vagas_[vaga];
}

bool LeituraDaPasta::ProximoDaLista(std::filesystem::path& caminho, std::string& nome) {
    if (proximo_ == documentos_.size()) return false;
    const DocumentoDaPasta& d = documentos_[proximo_++];
    caminho = pasta_ / d.nativo;
    nome = d.nome;
    return true;
}

void LeituraDaPasta::Prepara(unsigned preparador) {
    std::size_t vagas[kPorVez];
    std::unique_lock<std::mutex> t(trava_);
    for (;;) {
        if (!terminou_ && !parar_ && ocupadas_ == kAdiante) {
            ++esperamVaga_;
            haVaga_.wait(t, [this] { return ocupadas_ < kAdiante || terminou_ || parar_; });
            --esperamVaga_;
        }
        if (terminou_ || parar_) return;
        // The next few files of the list, each given the next slot.
        std::size_t n = 0;
        try {
            while (n < kPorVez && ocupadas_ < kAdiante && ProximoDaLista(vagas_[fim_].caminho, vagas_[fim_].nome)) {
                vagas[n++] = fim_;
                estados_[fim_] = Estado::Preparando;
                fim_ = (fim_ + 1) % kAdiante;
                ++ocupadas_;
            }
            if (n < kPorVez && ocupadas_ < kAdiante) terminou_ = true;  // the list has ended
        } catch (...) {
            erro_ = std::current_exception();
            terminou_ = true;
        }
        if (terminou_) {
            if (leitorEspera_) haPronto_.notify_one();
            haVaga_.notify_all();  // the other threads end too
            if (n == 0) return;
        }
        // The slots are this thread's alone until they are ready.
        t.unlock();
        for (std::size_t k = 0; k < n; ++k) {
            ArquivoLido& a = vagas_[vagas[k]];
            try {
                a.lido = LeTudo(a.caminho, a.buffer, a.tamanho);
                prepara_(a, preparador);
            } catch (...) {
                erros_[vagas[k]] = std::current_exception();
            }
        }
        t.lock();
        for (std::size_t k = 0; k < n; ++k) estados_[vagas[k]] = Estado::Pronto;
        // The reader, when it waits (it has given back every slot it took), is woken once a few
        // files in a row are ready for it, or all those taken so far.
        if (leitorEspera_) {
            const std::size_t prontos = ProntosEmSeguida();
            if (prontos > 0 && (prontos >= kLote || prontos == ocupadas_)) haPronto_.notify_one();
        }
    }
}

}  // namespace vorel::integration
