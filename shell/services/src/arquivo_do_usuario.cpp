// Files the clerk names, placed under the data root on a system without drive letters
// (arquivo_do_usuario.h).
#include "vorel/shell/arquivo_do_usuario.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "nome_na_raiz.h"
#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/shell/arquivos_mantidos.h"
#include "vorel/shell/globals.h"
#include "vorel/ui/message_box.h"

namespace vorel::shell {

namespace {

bool LetraDeUnidade(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// Whether `caminho` lies in the folder `pasta` (or is it), compared as this system shows paths,
// without regard to case.
bool Dentro(std::string_view caminho, std::string_view pasta) {
    std::string c = files::to_display_path(caminho);
    std::string p = files::to_display_path(pasta);
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (p.empty() || c.size() < p.size()) return false;
    if (text::compare_nocase(std::string_view(c).substr(0, p.size()), p) != 0) return false;
    return c.size() == p.size() || c[p.size()] == '/';
}

// The path after a drive letter ("\Sub\..\Saida.csv") with its "." and ".." steps resolved, as
// components (`subiu`: it had a ".." step); false when a ".." would go above the drive's own folder.
bool Resolvido(std::string_view resto, std::vector<std::string_view>& partes, bool& subiu) {
    std::size_t i = 0;
    while (i < resto.size()) {
        const std::size_t fim = std::min(resto.find_first_of("\\/", i), resto.size());
        const std::string_view parte = resto.substr(i, fim - i);
        i = fim + 1;
        if (parte.empty() || parte == ".") continue;
        if (parte == "..") {
            if (partes.empty()) return false;
            partes.pop_back();
            subiu = true;
        } else {
            partes.push_back(parte);
        }
    }
    return true;
}

namespace fs = std::filesystem;

// More links than this on one path is a loop (the limit the system itself keeps).
constexpr int kMaxAtalhos = 40;

// The place the native path `caminho` names with every link on its way followed, a link at the
// name too, and one that points to a file not made yet followed to where its chain ends (a year
// folder not opened, a `-journal` not made): the place a write through that name would make.
// The name is walked as the system walks it: a link's text is read in the folder that holds the
// link, and a ".." there goes up from where the walk has really got to (a link "d/../BComunsReal"
// beside a link `d` to another disk leads to that disk, not beside the link). Nothing is returned
// when the links loop.
std::optional<fs::path> SemAtalhos(const fs::path& caminho) {
    const fs::path relativo = caminho.relative_path();
    std::deque<fs::path> resto(relativo.begin(), relativo.end());
    fs::path feito = caminho.root_path();  // the real place walked so far (no link on it)
    bool existe = true;                    // every step so far exists
    int atalhos = 0;
    while (!resto.empty()) {
        const fs::path parte = resto.front();
        resto.pop_front();
        if (parte.empty() || parte == ".") continue;
        if (parte == "..") {
            if (feito.has_relative_path()) feito = feito.parent_path();
            continue;
        }
        const fs::path proximo = feito / parte;
        if (existe) {
            std::error_code ec;
            const fs::file_status s = fs::symlink_status(proximo, ec);
            if (ec || !fs::exists(s)) {
                existe = false;  // nothing exists further on: no link either
            } else if (fs::is_symlink(s)) {
                if (++atalhos > kMaxAtalhos) return std::nullopt;
                const fs::path alvo = fs::read_symlink(proximo, ec);
                if (ec) return proximo;
                const fs::path partes = alvo.relative_path();
                resto.insert(resto.begin(), partes.begin(), partes.end());
                if (alvo.has_root_path()) feito = alvo.root_path();
                continue;
            }
        }
        feito = proximo;
    }
    return feito;
}

std::string Recusa(std::string_view pedido, Mantido tipo, const fs::path& lugar) {
    const char* qual = tipo == Mantido::Tabela          ? "um arquivo de tabela do sistema ("
                       : tipo == Mantido::Configuracao ? "um arquivo de configuração do escritório ("
                       : tipo == Mantido::Pasta        ? "uma pasta do sistema ("
                                                        : "um arquivo de controle do sistema (";
    return "O nome de arquivo \"" + text::to_utf8(text::clip(pedido)) + "\" é o de " + qual +
           text::to_utf8(files::to_display_path(files::to_program_path(lugar))) + "): nada foi gravado.";
}

// Why `caminho` cannot be written: it is a file the program keeps under the data root (a table's
// or one beside it, a settings file, a lock: arquivos_mantidos.h); "" otherwise. The place is
// looked at as named under the data root (a folder of tables there may be a link to another disk,
// and the program opens its tables through it) and where it really lies, whatever the name it is
// reached by: through links at the name or on its way, dangling ones too, or through the real
// place of a folder of tables that is a link.
std::string RecusaDeTabela(std::string_view pedido, const std::string& caminho) {
    const std::string raiz(text::clip(PastaRaiz.Get()));
    if (raiz.empty()) return {};
    const fs::path base = files::resolve(raiz);
    const fs::path nomeado = files::resolve(caminho);
    if (const fs::path relativo = nomeado.lexically_relative(base); !relativo.empty() && *relativo.begin() != "..")
        if (const Mantido m = ArquivoMantido(relativo.generic_string()); m != Mantido::Nao)
            return Recusa(pedido, m, nomeado);
    const std::optional<fs::path> real = SemAtalhos(nomeado);
    if (!real)
        return "O nome de arquivo \"" + text::to_utf8(text::clip(pedido)) + "\" não leva a lugar algum (" +
               files::cause(ELOOP) + "): nada foi gravado.";
    const fs::path relativo = NomeNaRaiz(*real, base);
    if (relativo.empty()) return {};
    if (const Mantido m = ArquivoMantido(relativo.generic_string()); m != Mantido::Nao)
        return Recusa(pedido, m, base / relativo);
    return {};
}

}  // namespace

ArquivoDoUsuario LocalDoArquivo(std::string_view pedido) {
    const std::string_view p = text::clip(pedido);
#ifdef _WIN32
    return {std::string(p), false, {}};
#else
    const std::string raiz(text::clip(PastaRaiz.Get()));
    if (!LetraDeUnidade(p) || raiz.empty()) return {std::string(p), false, {}};
    const char letra = static_cast<char>(text::upper(static_cast<unsigned char>(p[0])));
    const std::string pasta = files::join(files::join(raiz, "Unidades"), std::string(1, letra));
    std::vector<std::string_view> partes;
    bool subiu = false;
    if (!Resolvido(p.substr(2), partes, subiu))
        return {{}, false,
                "O nome de arquivo \"" + text::to_utf8(p) + "\" sai da pasta " +
                    text::to_utf8(files::to_display_path(pasta)) + "."};
    std::string resto;
    for (std::string_view parte : partes) resto += "\\" + std::string(parte);
    // A rooted path that lies in the data root (its drive written) is the data root's file: as it
    // stands, or resolved when it went up.
    const bool enraizado = p.size() > 2 && (p[2] == '\\' || p[2] == '/');
    if (enraizado && !resto.empty() && Dentro(resto, raiz))
        return {subiu ? std::string(p.substr(0, 2)) + resto : std::string(p), false, {}};
    return {pasta + resto, true, {}};
#endif
}

ArquivoDoUsuario DestinoDoArquivo(std::string_view pedido, std::string& erro) {
    ArquivoDoUsuario a = LocalDoArquivo(pedido);
    if (a.recusa.empty()) a.recusa = RecusaDeTabela(pedido, a.caminho);
    if (!a.recusa.empty()) {
        erro = a.recusa;
        a.caminho.clear();
        return a;
    }
    if (!a.desviado) return a;
    const std::size_t barra = a.caminho.find_last_of("\\/");
    const std::string pasta = a.caminho.substr(0, barra);
    if (std::error_code ec = files::make_folder(pasta)) {
        erro = "Não foi possível criar a pasta " + text::to_utf8(files::to_display_path(pasta)) + ": " + files::cause(ec);
        return {};
    }
    return a;
}

std::string RecusaDoArquivo(std::string_view pedido) {
    const ArquivoDoUsuario a = LocalDoArquivo(pedido);
    return a.recusa.empty() ? RecusaDeTabela(pedido, a.caminho) : a.recusa;
}

std::string NomeExibido(const ArquivoDoUsuario& a) {
    return text::to_utf8(a.desviado ? files::to_display_path(a.caminho) : a.caminho);
}

std::string TextoArquivoGravado(std::string_view pedido) {
    const ArquivoDoUsuario a = LocalDoArquivo(pedido);
    return a.desviado ? "Arquivo gravado em " + NomeExibido(a) : std::string();
}

std::string ComArquivoGravado(std::string_view mensagem, std::string_view pedido) {
    const std::string t = TextoArquivoGravado(pedido);
    return t.empty() ? std::string(mensagem) : std::string(mensagem) + "|" + t;
}

void AvisaArquivoGravado(std::string_view pedido) {
    if (const std::string t = TextoArquivoGravado(pedido); !t.empty()) ui::Message(t, "Atenção", ui::Icon::Information);
}

}  // namespace vorel::shell
