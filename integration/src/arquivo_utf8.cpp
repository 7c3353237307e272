// Import files with the UTF-8 mark, read from a Windows-1252 copy.
#include "vorel/integration/arquivo_utf8.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::integration {

namespace {

constexpr std::string_view kMarca = "\xEF\xBB\xBF";

}  // namespace

// A file shorter than three bytes, or one that cannot be opened, fails the read, so it counts as
// having no mark.
bool ComecaComMarcaUtf8(const std::string& arquivo) {
    std::ifstream in(files::resolve(arquivo), std::ios::binary);
    char inicio[3] = {};
    return in.read(inicio, 3) && std::string_view(inicio, 3) == kMarca;
}

CopiaUtf8 CopiaEmWindows1252(const std::string& arquivo, const std::string& copia) {
    CopiaUtf8 r;
    std::ifstream in(files::resolve(arquivo), std::ios::binary);
    std::string tudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() is checked, because reading to the end always sets eof and fail, and that is
    // expected here.
    if (in.bad()) {
        r.erro = text::from_utf8("não foi possível ler o arquivo");
        return r;
    }
    std::string_view resto(tudo);
    // The mark is stripped once, and only from the very start of the file.
    if (resto.substr(0, kMarca.size()) == kMarca) resto.remove_prefix(kMarca.size());
    std::string saida;
    saida.reserve(resto.size());
    // Lines are numbered from 1. Each line is checked before it is converted, so the first invalid
    // line is reported and no copy is written.
    for (long numero = 1; !resto.empty(); ++numero) {
        const std::size_t fim = resto.find_first_of("\r\n");
        const std::string_view linha = resto.substr(0, fim);
        if (!text::valid_utf8(linha)) {
            r.linhaInvalida = numero;
            r.erro = text::from_utf8("começa com a marca de UTF-8 mas a linha " + std::to_string(numero) +
                                     " não é UTF-8 válido");
            return r;
        }
        saida += text::from_utf8(linha);
        saida += "\r\n";
        if (fim == std::string_view::npos) break;
        // "\r\n" is skipped as one break, and a lone '\r' or '\n' as one. For "a\r\nb", fim is 1
        // and 2 bytes are skipped, so the next line is "b". A trailing break leaves resto empty,
        // so no extra blank line is added.
        resto.remove_prefix(fim + (resto[fim] == '\r' && fim + 1 < resto.size() && resto[fim + 1] == '\n' ? 2 : 1));
    }
    // Made new (new_file.h): written beside its name, listed among the run's leftovers, put in place whole.
    files::NewFile out;
    // Each step runs only if the one before it succeeded, so the first failure is the one that
    // gets reported.
    std::error_code ec = out.open(files::resolve(copia), {.notes = shell::NotasDaExecucao()});
    if (!ec) ec = out.write(saida);
    if (!ec) ec = out.commit();
    if (ec)
        r.erro = text::from_utf8("não foi possível gravar a cópia em Windows-1252 ") + files::to_display_path(copia) +
                 text::from_utf8(": " + files::cause(ec));
    return r;
}

}  // namespace vorel::integration
