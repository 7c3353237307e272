// Where a file the clerk names is written, and read back.
//
// The windows propose, and clerks type, paths with a drive letter: "A:\Entrada.CSV" for the entries
// export, "C:\00011603.TXT" for the digital file. A system without drive letters has no such place:
// there the file goes under the data root, in "Unidades\<letter>\" followed by the rest of the path
// ("<data root>\Unidades\A\Entrada.CSV"), never in the machine's root folder. Its "." and ".." steps
// are resolved ("A:\Sub\..\Saida.csv" is "<data root>\Unidades\A\Saida.csv"), and a name whose ".."
// steps would leave "Unidades\<letter>" ("A:\..\..\tmp\x.csv") is refused: it names no place. A
// path inside the data root (its drive written or not), a path without a drive letter, and every
// path on a system with drive letters stand as given. Every writer of a file the clerk names (the `;` exports, the digital
// file, the product listing's export, the unification files, a text report saved to a file) goes
// through `DestinoDoArquivo`, and what reads such a file back (the unification import) through
// `LocalDoArquivo`, so both find one place. A name that is (also through a folder of tables that is
// a link to another disk), or leads through a link to, the file of a table under the data root (its
// shared registers, any company's or year's tables, or the "-journal" or "-lock" file beside one,
// existing or not, or a file of the engine's "Journal" folder: dictionary::ArquivoDeTabela) is
// refused there for writing, naming the file, and so is the place of a folder of tables, made or
// not (arquivos_mantidos.h),
// before anything is written. The data root, the shared folder
// and the settings files are not named by the clerk and keep their own rule (vorel/core/paths.h).
//
//     ArquivoDoUsuario a = DestinoDoArquivo("A:\\Entrada.CSV", erro);  // <root>\Unidades\A\Entrada.CSV
//     ... write a.caminho ...
//     AvisaArquivoGravado("A:\\Entrada.CSV");   // in the window, once the file is in place
#pragma once

#include <string>
#include <string_view>

namespace vorel::shell {

struct ArquivoDoUsuario {
    std::string caminho;     // the program path the file is written to or read from
    bool desviado = false;   // its drive letter sent it under <data root>\Unidades\<letter>
    std::string recusa;      // UTF-8, naming the name: why it names no place (`caminho` is empty)
};

// The place of the file named `pedido` (a program path; trailing blanks ignored) under the data
// root `PastaRaiz` holds; a refused name has no place and says why in `recusa`.
ArquivoDoUsuario LocalDoArquivo(std::string_view pedido);
// The same for writing it: a table's file is refused too, and the folders of a redirected path are
// made when missing. When they cannot be, `erro` says so (UTF-8, naming the folder and the cause)
// and the result is empty; a refused name gives its `recusa` in `erro` too (`caminho` empty).
ArquivoDoUsuario DestinoDoArquivo(std::string_view pedido, std::string& erro);
// Why the file named `pedido` cannot be written, in the same words as `DestinoDoArquivo`'s refusal
// (naming the name); "" when it can. Nothing is made: for a form that keeps the name to write later.
std::string RecusaDoArquivo(std::string_view pedido);
// The file as messages name it (UTF-8): the place it went when redirected ("/home/escritorio/
// Vorel/Unidades/A/Entrada.CSV"), else the path as the clerk wrote it.
std::string NomeExibido(const ArquivoDoUsuario& a);
// Where the file named `pedido` went, for the window to say once it is written: "Arquivo gravado
// em <place>" when it was redirected, "" otherwise. A window with a message of its own at the end
// adds it there; `AvisaArquivoGravado` shows it alone (on the window's procedure thread).
std::string TextoArquivoGravado(std::string_view pedido);
// A window's own closing message with that word added ("Arquivo gerado com sucesso!|Arquivo
// gravado em ..."), or the message alone.
std::string ComArquivoGravado(std::string_view mensagem, std::string_view pedido);
void AvisaArquivoGravado(std::string_view pedido);

}  // namespace vorel::shell
