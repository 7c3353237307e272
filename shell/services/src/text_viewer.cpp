// The text report viewer's arithmetic (display lines, pages, jumps, search) and the file reading.
#include "vorel/shell/text_viewer.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/run_leftovers.h"
#include "vorel/shell/text_report.h"

namespace vorel::shell {

namespace {

void RemoveTodas(std::string& s, std::string_view o) {
    // An empty pattern returns at once: `find` of an empty string matches at every position and
    // would never advance.
    if (o.empty()) return;
    for (std::size_t at = s.find(o); at != std::string::npos; at = s.find(o, at)) s.erase(at, o.size());
}

}  // namespace

// The steps run in a set order. Accents are removed first. Then each of the printer's control
// strings is erased, and an empty one is skipped. Then each backspace and the byte after it are
// dropped, so an overprinted "a\b'" leaves "a". Then line ends, form feeds and quotes go. Last,
// trailing text is clipped and the line is capped at kLinhaExibida.
std::string LinhaExibida(std::string_view linhaArquivo, const CodigosImpressoraRec& c) {
    std::string s = RetiraAcentos(linhaArquivo);
    for (const std::string* codigo : {&c.CPI17, &c.CPI10, &c.CPI20, &c.LSUB, &c.DSUB, &c.LEXP, &c.DEXP, &c.LNEG, &c.DNEG})
        RemoveTodas(s, *codigo);
    // An accent printed over its letter (letter, backspace, mark) shows as the letter alone.
    for (std::size_t at = s.find('\b'); at != std::string::npos; at = s.find('\b', at))
        s.erase(at, at + 1 < s.size() ? 2 : 1);
    RemoveTodas(s, "\r\n");
    RemoveTodas(s, "\f");
    RemoveTodas(s, "\"");
    RemoveTodas(s, "\xAA");
    s.resize(text::clip(s).size());
    if (s.size() > kLinhaExibida) s.resize(kLinhaExibida);
    return s;
}

// Reads the whole file and splits it on '\n', dropping one trailing '\r' from each line. LF and
// CRLF files therefore give the same lines. A final newline adds no empty line, and an empty file
// gives none. If the file cannot be opened, `erro` is set (when given) and the result is empty.
std::vector<std::string> LeLinhasArquivo(std::string_view caminho, std::string* erro) {
    std::vector<std::string> linhas;
    std::ifstream in(files::resolve(caminho), std::ios::binary);
    if (!in) {
        if (erro) *erro = "Não foi possível ler o arquivo " + text::to_utf8(caminho);
        return linhas;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string bytes = buf.str();
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        std::size_t fim = bytes.find('\n', inicio);
        std::size_t ate = fim == std::string::npos ? bytes.size() : fim;
        std::string linha = bytes.substr(inicio, ate - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        linhas.push_back(std::move(linha));
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return linhas;
}

// A negative page size is stored as 0, which makes the whole report one page.
PaginasTexto::PaginasTexto(std::vector<std::string> linhas, int linhasPorPagina)
    : linhas_(std::move(linhas)), porPagina_(linhasPorPagina < 0 ? 0 : linhasPorPagina) {}

// This is ceiling division. For example, 125 lines at 60 per page gives (125+59)/60 = 3. An empty
// report, or one of a page or less, has 1 page.
int PaginasTexto::totalPaginas() const {
    if (porPagina_ == 0 || linhas() <= porPagina_) return 1;
    return (linhas() + porPagina_ - 1) / porPagina_;
}

int PaginasTexto::PaginaDaLinha(int n) const {
    if (porPagina_ == 0 || n <= 0) return 1;
    return (n + porPagina_ - 1) / porPagina_;
}

PaginasTexto::Salto PaginasTexto::SaltaParaPagina(long long p) const {
    const int total = totalPaginas();
    if (p > total) return {total, 0};
    if (p <= 0) return {1, 0};
    const int pagina = static_cast<int>(p);
    return {pagina, pagina == 1 ? 1 : (pagina - 1) * porPagina_ + 1};
}

// Matching ignores case and compares clipped text. Searching down starts after `posicao`;
// searching up includes `posicao` itself. `posicao` is left where the next search should continue.
// Downward, a match at 5 leaves it at 5, so the next search starts at 6. Upward, a match at 5
// leaves it at 4. With no match it ends at `linhas()` going down, or at 0 going up.
int PaginasTexto::Pesquisa(std::string_view texto, bool acima, int& posicao) const {
    const std::string procura = text::upper(text::clip(texto));
    if (procura.empty()) return 0;
    auto contem = [&](int n) { return text::upper(text::clip(linha(n))).find(procura) != std::string::npos; };
    if (posicao > linhas()) posicao = linhas();
    if (posicao < 0) posicao = 0;
    if (acima) {
        for (int n = posicao; n >= 1; --n) {
            posicao = n - 1;
            if (contem(n)) return n;
        }
        return 0;
    }
    for (int n = posicao + 1; n <= linhas(); ++n) {
        posicao = n;
        if (contem(n)) return n;
    }
    return 0;
}

std::string TextoNaoEncontrado(std::string_view texto, bool acima) {
    std::string t = text::to_utf8(text::clip(texto));
    return acima ? "A Pesquisa não encontrou a palavra ' " + t + " ' no relatório acima"
                 : "A Pesquisa não encontrou a palavra '" + t + "' no relatório abaixo";
}

// No separator is put between the folder and the name, so the folder must already end in one.
std::string RelatorioSalvo(std::string_view pasta, std::string_view nome) {
    std::string destino(text::clip(pasta));
    destino += text::clip(nome);
    destino.resize(text::clip(destino).size());
    return destino;
}

// The copy goes through a NewFile in 64 KiB blocks. It is committed only after the whole source
// has been read and written. Any failure before that returns without a commit.
report::Outcome CopiaRelatorio(std::string_view arquivo, std::string_view pasta, std::string_view nome) {
    std::string erro;
    const ArquivoDoUsuario destino = DestinoDoArquivo(RelatorioSalvo(pasta, nome), erro);
    if (!erro.empty()) return report::Outcome::failure(erro);
    auto falha = [&destino](std::error_code ec) {
        return report::Outcome::failure("Não foi possível gravar " + NomeExibido(destino) + ": " + files::cause(ec));
    };
    std::ifstream in(files::resolve(arquivo), std::ios::binary);
    // `errno` can be 0 when the stream fails without a system error; ENOENT is reported then.
    if (!in) return falha({errno ? errno : ENOENT, std::generic_category()});
    // Made new: a link at the chosen name is replaced, never written through.
    files::NewFile copia;
    files::NewFile::Options opcoes;
    opcoes.notes = NotasDaExecucao();
    if (std::error_code ec = copia.open(files::resolve(destino.caminho), opcoes)) return falha(ec);
    std::string bloco(1 << 16, '\0');
    // The last, short read sets failbit, but `gcount` still covers its bytes, so they are written
    // before the loop ends. `bad()` then tells a read error apart from end of file.
    while (in) {
        in.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        if (std::error_code ec = copia.write(std::string_view(bloco.data(), static_cast<std::size_t>(in.gcount()))))
            return falha(ec);
    }
    if (in.bad()) return falha({EIO, std::generic_category()});
    if (std::error_code ec = copia.commit()) return falha(ec);
    return report::Outcome::success();
}

}  // namespace vorel::shell
