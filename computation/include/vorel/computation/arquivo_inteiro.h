// A text file written whole or not at all.
//
// The lines go to a file made new beside the target through `files::NewFile` (new_file.h): its
// temporary is created exclusively and never through a link, and listed in the run's list of
// temporaries while it lives; every write is checked; `Conclui` flushes the file and renames it
// over the target. Until then the target is the file it was (or absent); a run that fails or is
// abandoned leaves nothing (the destructor removes the temporary), and one killed leaves only the
// temporary, which the next start removes.
//
//     ArquivoInteiro f;
//     if (auto erro = f.Abre("C:\\00121603.TXT"); !erro.empty()) ...
//     f.Linha("01...");                       // the line, then CR LF
//     std::string erro = f.Conclui();          // "" when the file is in place
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "vorel/core/new_file.h"

namespace vorel::computation {

class ArquivoInteiro {
public:
    ArquivoInteiro() = default;
    ~ArquivoInteiro() = default;  // a file not concluded is abandoned
    ArquivoInteiro(const ArquivoInteiro&) = delete;
    ArquivoInteiro& operator=(const ArquivoInteiro&) = delete;

    // Opens the temporary file for the target (a program path, placed by shell::DestinoDoArquivo:
    // a drive letter on a system without them writes under the data root). UTF-8 error text, ""
    // when open.
    std::string Abre(std::string_view alvo);
    // Appends the line and CR LF; after the first failure the lines are dropped and `Conclui` fails.
    void Linha(std::string_view linha);
    // Puts the file in place. UTF-8 error text naming the file, "" when done.
    std::string Conclui();
    // Drops the temporary file; the target stays as it was.
    void Abandona();

    long long linhas() const { return linhas_; }

private:
    std::string Falha(std::string_view oque, const std::error_code& erro) const;
    files::NewFile arquivo_;
    std::string exibido_;     // the target as the user wrote it (UTF-8)
    std::string erro_;
    long long linhas_ = 0;
};

}  // namespace vorel::computation
