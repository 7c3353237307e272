// The bytes of one NF-e document before the parser sees them, and the parser's reasons in words a
// clerk reads (the NF-e reader's own helpers; leitor_xml.cpp).
//
// `ExaminaXml` reads the encoding the document declares and checks its bytes in it: UTF-8 (also
// when nothing is declared, XML's default), or Windows-1252 when it declares "windows-1252" or
// "ISO-8859-1" (read as Windows-1252, which holds every printable ISO-8859-1 character at the same
// byte, as web browsers read it). Bytes that are not text in their encoding (Latin-1 letters in a
// document that declares UTF-8), another encoding, and a reference to an entity that no DOCTYPE
// declares (outside CDATA sections, comments and processing instructions) are found there, in one
// pass over the bytes before the parse; the reader refuses such a document naming the file. No
// letter becomes "?" unsaid.
//
//     ExameXml exame = ExaminaXml(bytes);
//     if (!exame.recusa.empty()) ... refused: exame.recusa
//     if (exame.windows1252) bytes = text::to_utf8(bytes);   // the parser reads UTF-8
//     pugi::xml_parse_result r = ...;
//     if (!r) ... "XML inválido (" + MotivoDoAnalisador(r, bytes) + ")"
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace vorel::integration {

struct ExameXml {
    bool windows1252 = false;  // the text is Windows-1252 (declared windows-1252 or ISO-8859-1)
    std::string recusa;        // UTF-8: why the bytes are not read; empty when they are
    std::string entidade;      // the first undeclared entity reference, as written; empty when none
};

ExameXml ExaminaXml(std::string_view documento);

// The parser's reason for refusing `documento`, in Portuguese, with the line where it stopped
// ("fim de elemento que não fecha o elemento aberto, linha 12").
std::string MotivoDoAnalisador(const pugi::xml_parse_result& r, std::string_view documento);

}  // namespace vorel::integration
