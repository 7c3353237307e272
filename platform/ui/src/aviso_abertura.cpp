// A window's box for a table it could not open (aviso_abertura.h).
#include "vorel/ui/aviso_abertura.h"

#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/open_table.h"
#include "vorel/ui/message_box.h"

namespace vorel::ui {

void AvisaFalhaDeAbertura(const std::string& arquivo) {
    const data::LastError& e = data::last_error();
    const std::string nome = e.file.empty() ? arquivo : e.file;
    Message("Erro (" + text::to_utf8(data::warning_error_text()) + ") ao abrir o arquivo " + text::to_utf8(nome) + ".",
            "Erro ao Abrir", Icon::Hand, "&OK");
}

}  // namespace vorel::ui
