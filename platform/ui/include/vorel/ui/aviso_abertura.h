// The box a window shows for a table it could not open, in the words of the standard warning 1:
// "Erro (<error text> (<code>)) ao abrir o arquivo <file>." titled "Erro ao Abrir", the file the
// thread's last error names (else `arquivo`). Must be called on a procedure thread.
//
//     if (!f.open().ok()) { ui::AvisaFalhaDeAbertura(f.file_name()); return false; }
#pragma once

#include <string>

namespace vorel::ui {

void AvisaFalhaDeAbertura(const std::string& arquivo);

}  // namespace vorel::ui
