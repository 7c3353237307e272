// The NF-e item layouts as the import's field positions.
#include "vorel/integration/linhas_nfe.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "vorel/core/file_error.h"
#include "vorel/core/paths.h"

namespace vorel::integration {

// Builds a table indexed by field code, leaving slot 0 default and growing it to the highest code
// seen. Fields with code 0 are skipped, and a repeated code keeps the last field's position.
Posicoes PosicoesItensNfe(SentidoNfe sentido) {
    const LayoutNfe<CampoItem>& layout = LayoutItens(sentido);
    Posicoes p(1);
    for (const DefCampoNfe<CampoItem>& d : layout.Campos()) {
        if (d.codigo == 0) continue;
        // For example, code 7 with the table at size 3 resizes it to 8.
        if (p.size() <= static_cast<std::size_t>(d.codigo)) p.resize(d.codigo + 1);
        p[d.codigo] = layout[d.campo];
    }
    return p;
}

namespace {

data::Result Ilegivel(const std::string& arquivo, int erro) {
    // A zero errno is reported as EIO, so the error always carries a nonzero cause.
    if (erro == 0) erro = EIO;
    return data::set_error(data::kOsError, arquivo, files::cause(erro), erro);
}

}  // namespace

data::Result LeLinhasNfe(const std::string& arquivo, const std::function<bool(std::string&)>& linha) {
    const std::filesystem::path caminho = files::resolve(arquivo);
    std::error_code ec;
    const std::filesystem::file_status estado = std::filesystem::status(caminho, ec);
    // This is checked before ec, so a path that does not exist gives success with no lines read.
    if (estado.type() == std::filesystem::file_type::not_found) return data::kNoError;
    if (ec) return Ilegivel(arquivo, ec.value());
    if (std::filesystem::is_directory(estado)) return Ilegivel(arquivo, EISDIR);
    errno = 0;
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return Ilegivel(arquivo, errno);
    for (std::string l; std::getline(in, l);) {
        // Drops one trailing CR, so CRLF files yield the same text.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // The callback returns false to stop early, which still counts as success.
        if (!linha(l)) return data::kNoError;
    }
    // Reaching end-of-file ends the loop normally; only bad() is a read failure.
    if (in.bad()) return Ilegivel(arquivo, errno);
    return data::kNoError;
}

}  // namespace vorel::integration
