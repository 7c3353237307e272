// Import files written in UTF-8. Import files are Windows-1252; a file that begins with the UTF-8
// mark (EF BB BF) is UTF-8 instead, and is read from a Windows-1252 copy of it, converted as NF-e
// text is (vorel/core/text.h: a character with no Windows-1252 form becomes its nearest plain
// letter), so the layout's columns count characters. A file with the mark that is not valid UTF-8
// is refused, naming its first bad line.
//
//     if (ComecaComMarcaUtf8(arquivo)) {
//         CopiaUtf8 c = CopiaEmWindows1252(arquivo, copia);
//         if (!c.erro.empty()) return recusa(c.erro);
//         arquivo = copia;
//     }
#pragma once

#include <string>

namespace vorel::integration {

// Whether the file (a program path) begins with the UTF-8 mark.
bool ComecaComMarcaUtf8(const std::string& arquivo);

struct CopiaUtf8 {
    long linhaInvalida = 0;  // the first line that is not valid UTF-8 (1-based); 0 when none is
    std::string erro;        // why the copy was not made (Windows-1252); empty when it was
};

// Writes `copia` (a program path), made new (vorel/core/new_file.h): the lines of `arquivo` without
// the mark, in Windows-1252, each ended by CR LF (CR LF, LF and CR alone end a line, as the import
// reads them). No copy is made when a line is not valid UTF-8 or a write fails: the file at `copia`
// stays as it was, and `erro` names the copy with the cause.
CopiaUtf8 CopiaEmWindows1252(const std::string& arquivo, const std::string& copia);

}  // namespace vorel::integration
