// Files the clerk names, placed under the data root on a system without drive letters
// (arquivo_do_usuario.h).
#include "vorel/shell/arquivo_do_usuario.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/folders.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/office_settings.h"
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

// The place a path names, links followed where they exist (a link at the name, or a folder on the
// way that is one, leads to the place it points to).
std::filesystem::path Real(std::string_view caminho) {
    const std::filesystem::path p = files::resolve(caminho);
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : real;
}

// Whether `relativo` (a path under the data root) names one of the office's settings files.
bool ConfiguracaoDoEscritorio(const std::filesystem::path& relativo) {
    const std::string nome = relativo.lexically_normal().generic_string();
    return std::any_of(std::begin(kArquivosDeConfiguracaoDoEscritorio), std::end(kArquivosDeConfiguracaoDoEscritorio),
                       [&](std::string_view c) {
                           std::string barra(c);
                           std::replace(barra.begin(), barra.end(), '\\', '/');
                           return text::equal_nocase(nome, barra);
                       });
}

// Why `caminho` cannot be written: it is, or leads to, a table's file under the data root (or the
// journal or lock file beside one) or one of the office's settings files; "" otherwise. Both the place as named under the data root (a
// folder of tables there may be a link to another disk, and the program opens its tables through
// it) and the place its links lead to are looked at.
std::string RecusaDeTabela(std::string_view pedido, const std::string& caminho) {
    const std::string raiz(text::clip(PastaRaiz.Get()));
    if (raiz.empty()) return {};
    const std::pair<std::filesystem::path, std::filesystem::path> lugares[] = {
        {files::resolve(caminho), files::resolve(raiz)}, {Real(caminho), Real(raiz)}};
    for (const auto& [lugar, base] : lugares) {
        const std::filesystem::path relativo = lugar.lexically_relative(base);
        if (relativo.empty() || *relativo.begin() == "..") continue;
        const bool tabela = dictionary::ArquivoDeTabela(relativo.generic_string());
        if (!tabela && !ConfiguracaoDoEscritorio(relativo)) continue;
        return "O nome de arquivo \"" + text::to_utf8(text::clip(pedido)) + "\" é o de um arquivo " +
               (tabela ? "de tabela do sistema (" : "de configuração do escritório (") +
               text::to_utf8(files::to_display_path(files::to_program_path(lugar))) + "): nada foi gravado.";
    }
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
