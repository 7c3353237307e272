// A table file copied whole into a file made new (copia_em_arquivo_novo.h).
#include "copia_em_arquivo_novo.h"

#include <cerrno>
#include <fstream>
#include <vector>

#include "vorel/core/paths.h"

namespace vorel::maintenance {

std::error_code CopiaEmArquivoNovo(const std::string& origem, files::NewFile& novo) {
    // errno is zeroed before each step, so a nonzero value belongs to that step. When the stream
    // failed without setting errno, EIO is reported.
    const auto erroDoSistema = [] { return std::error_code(errno ? errno : EIO, std::generic_category()); };
    errno = 0;
    std::ifstream in(files::resolve(origem), std::ios::binary);
    if (!in) return erroDoSistema();
    // Copies in pieces of 1 MiB.
    std::vector<char> pedaco(std::size_t{1} << 20);
    while (in) {
        errno = 0;
        in.read(pedaco.data(), static_cast<std::streamsize>(pedaco.size()));
        if (in.bad()) return erroDoSistema();
        // A short last read still writes its gcount bytes before the stream's end stops the loop.
        if (const std::streamsize n = in.gcount(); n > 0)
            if (std::error_code ec = novo.write({pedaco.data(), static_cast<std::size_t>(n)})) return ec;
    }
    return {};
}

}  // namespace vorel::maintenance
