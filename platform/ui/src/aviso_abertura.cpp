// A window's box for a table it could not open (aviso_abertura.h).
#include "vorel/ui/aviso_abertura.h"

#include <cctype>

#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/open_table.h"
#include "vorel/ui/message_box.h"

namespace vorel::ui {

std::string TextoFalhaDeAbertura(const std::string& arquivo) {
    const data::LastError& e = data::last_error();
    const std::string nome = e.file.empty() ? arquivo : e.file;
    // The file as every box writes paths (slashes on Linux); the name variables keep theirs.
    std::string texto = "Erro (" + text::to_utf8(data::warning_error_text()) + ") ao abrir o arquivo " +
                        text::to_utf8(files::to_display_path(nome)) + ".";
    if (!e.advice.empty()) {
        std::string conselho = text::to_utf8(e.advice);
        conselho[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(conselho[0])));
        texto += "|" + conselho + ".";
    }
    return texto;
}

void AvisaFalhaDeAbertura(const std::string& arquivo) {
    Message(TextoFalhaDeAbertura(arquivo), "Erro ao Abrir", Icon::Hand, "&OK");
}

}  // namespace vorel::ui
