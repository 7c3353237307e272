// The box a window shows for a table it could not open, in the words of the standard warning 1:
// "Erro (<error text>: <cause> (<code>)) ao abrir o arquivo <file>." titled "Erro ao Abrir", the file
// the thread's last error names (else `arquivo`), and on a line of its own what to do, when the
// engine said ("Restaure a cópia de segurança do arquivo." for a file that holds no table or another
// table's). Must be called on a procedure thread.
//
//     if (!f.open().ok()) { ui::AvisaFalhaDeAbertura(f.file_name()); return false; }
#pragma once

#include <string>

namespace vorel::ui {

// The box's text (UTF-8, '|' between lines), from the thread's last error.
std::string TextoFalhaDeAbertura(const std::string& arquivo);
void AvisaFalhaDeAbertura(const std::string& arquivo);

}  // namespace vorel::ui
