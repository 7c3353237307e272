// The NF-e reader's look at a document's bytes before the parse, and the parser's reasons in Portuguese.
#include "documento_xml.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

#include "vorel/core/text.h"

namespace vorel::integration {
namespace {

// The encoding the XML declaration at the document's start names, as written; empty when there is
// no declaration or it names none.
std::string_view CodificacaoDeclarada(std::string_view d) {
    if (d.substr(0, 5) != "<?xml") return {};
    const std::size_t fim = d.find("?>");
    if (fim == std::string_view::npos) return {};
    const std::string_view declaracao = d.substr(5, fim - 5);
    std::size_t p = declaracao.find("encoding");
    if (p == std::string_view::npos) return {};
    p = declaracao.find_first_not_of(" \t\r\n", p + 8);
    if (p == std::string_view::npos || declaracao[p] != '=') return {};
    p = declaracao.find_first_not_of(" \t\r\n", p + 1);
    if (p == std::string_view::npos || (declaracao[p] != '"' && declaracao[p] != '\'')) return {};
    const std::size_t fecha = declaracao.find(declaracao[p], p + 1);
    if (fecha == std::string_view::npos) return {};
    return declaracao.substr(p + 1, fecha - p - 1);
}

bool Nome(std::string_view declarado, std::initializer_list<std::string_view> nomes) {
    const std::string maiusculo = text::upper(declarado);
    return std::any_of(nomes.begin(), nomes.end(), [&](std::string_view n) { return maiusculo == n; });
}

// The line (from 1) of a byte of the document.
std::size_t LinhaDe(std::string_view d, std::size_t posicao) {
    return 1 + static_cast<std::size_t>(std::count(d.begin(), d.begin() + std::min(posicao, d.size()), '\n'));
}

// Outside a section only '&', the '!' and '?' that open one after '<', and bytes above 0x7F matter
// to the pass; inside one, the '>' that may end its closing, and bytes above 0x7F.
inline bool Importa(unsigned char c, bool naSecao) {
    return c >= 0x80 || (naSecao ? c == '>' : c == '&' || c == '!' || c == '?');
}

// The first byte from `i` on that matters (`n` when none does): sixteen bytes compared at a time
// where the processor has SSE2 (every x86-64), one at a time elsewhere.
std::size_t ProximoQueImporta(const char* d, std::size_t i, std::size_t n, bool naSecao) {
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    const __m128i maior = _mm_set1_epi8('>'), e = _mm_set1_epi8('&'), exclamacao = _mm_set1_epi8('!'),
                  interrogacao = _mm_set1_epi8('?');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i iguais =
            naSecao ? _mm_cmpeq_epi8(v, maior)
                    : _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, e), _mm_cmpeq_epi8(v, exclamacao)),
                                   _mm_cmpeq_epi8(v, interrogacao));
        // The high bit of each byte: an equal one's, and a byte above 0x7F's own.
        if (const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(iguais, v))))
            return i + static_cast<std::size_t>(std::countr_zero(bits));
    }
#endif
    for (; i < n; ++i)
        if (Importa(static_cast<unsigned char>(d[i]), naSecao)) return i;
    return n;
}

// What one pass over a document finds: the first byte that is not text in its encoding, and the
// first reference to an entity other than XML's five and character references ("&xxe;"), which
// without a DOCTYPE none declares and pugixml would keep as text.
struct Passagem {
    std::size_t invalido = std::string_view::npos;
    std::string_view entidade;
};

// The pass: every byte is looked at once, and only those that matter one by one. Entities are
// looked for in markup and text only: the text of CDATA sections (an NFC-e's QR code
// "...?p=...&nVersao=..."), comments and processing instructions is passed over up to its closing;
// an unclosed one is the parser's to refuse. The bytes are checked as text of the encoding
// everywhere.
Passagem Percorre(std::string_view d, bool windows1252) {
    static constexpr std::string_view kPredefinidas[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    Passagem r;
    const std::size_t n = d.size();
    std::string_view fecho;    // the closing of the section the pass is in; empty outside one
    std::size_t conteudo = 0;  // where that section's text begins
    for (std::size_t i = ProximoQueImporta(d.data(), 0, n, false); i < n;
         i = ProximoQueImporta(d.data(), i, n, !fecho.empty())) {
        const auto c = static_cast<unsigned char>(d[i]);
        if (c >= 0x80) {
            const std::size_t comprimento =
                windows1252 ? (text::windows1252_defined(c) ? 1 : 0) : text::utf8_sequence(d, i);
            if (comprimento == 0) {
                r.invalido = i;
                return r;
            }
            i += comprimento;
            continue;
        }
        if (!fecho.empty()) {
            if (i + 1 >= conteudo + fecho.size() && d.compare(i + 1 - fecho.size(), fecho.size(), fecho) == 0)
                fecho = {};
        } else if (c == '&') {
            const std::string_view resto = d.substr(i + 1);
            if (r.entidade.empty() && (resto.empty() || resto.front() != '#') &&
                std::none_of(std::begin(kPredefinidas), std::end(kPredefinidas),
                             [&](std::string_view e) { return resto.substr(0, e.size()) == e; }))
                r.entidade = d.substr(i, std::min(resto.substr(0, 31).find(';'), std::size_t{30}) + 2);
        } else if (i > 0 && d[i - 1] == '<') {
            // "<?" opens a processing instruction, "<!--" a comment, "<![CDATA[" a CDATA section;
            // another "<!" (a DOCTYPE) is markup.
            if (c == '?') fecho = "?>", conteudo = i + 1;
            else if (d.compare(i, 3, "!--") == 0) fecho = "-->", conteudo = i + 3;
            else if (d.compare(i, 8, "![CDATA[") == 0) fecho = "]]>", conteudo = i + 8;
        }
        ++i;
    }
    return r;
}

}  // namespace

ExameXml ExaminaXml(std::string_view documento) {
    ExameXml r;
    std::string_view d = documento;
    if (d.substr(0, 2) == "\xFF\xFE" || d.substr(0, 2) == "\xFE\xFF" ||
        (d.size() >= 2 && (d[0] == '\0' || d[1] == '\0'))) {
        r.recusa = "gravado em UTF-16, que o leitor não lê (lê UTF-8, windows-1252 e ISO-8859-1)";
        return r;
    }
    const bool marca = d.substr(0, 3) == "\xEF\xBB\xBF";  // the UTF-8 mark
    const std::string_view declarada = marca ? std::string_view("UTF-8") : CodificacaoDeclarada(d);
    if (!declarada.empty()) {
        r.windows1252 = Nome(declarada, {"WINDOWS-1252", "CP1252", "ISO-8859-1", "ISO8859-1", "ISO_8859-1", "LATIN1"});
        if (!r.windows1252 && !Nome(declarada, {"UTF-8", "UTF8"})) {
            r.recusa = "codificação " + std::string(declarada) +
                       ", que o leitor não lê (lê UTF-8, windows-1252 e ISO-8859-1)";
            return r;
        }
    }
    const Passagem passagem = Percorre(d, r.windows1252);
    if (passagem.invalido != std::string_view::npos) {
        const std::string linha = std::to_string(LinhaDe(d, passagem.invalido));
        r.recusa = declarada.empty()
                       ? "texto fora da codificação UTF-8 (linha " + linha + "), e o documento não declara outra"
                       : "texto fora da codificação " + std::string(declarada) + " que declara (linha " + linha + ")";
        return r;
    }
    r.entidade = passagem.entidade;
    return r;
}

std::string MotivoDoAnalisador(const pugi::xml_parse_result& r, std::string_view documento) {
    const char* motivo = "erro desconhecido do analisador";
    switch (r.status) {
        case pugi::status_ok: return {};
        case pugi::status_file_not_found:
        case pugi::status_io_error: motivo = "erro de leitura"; break;
        case pugi::status_out_of_memory: motivo = "memória insuficiente"; break;
        case pugi::status_internal_error: motivo = "erro interno do analisador"; break;
        case pugi::status_unrecognized_tag: motivo = "marcação não reconhecida"; break;
        case pugi::status_bad_pi: motivo = "declaração ou instrução de processamento malformada"; break;
        case pugi::status_bad_comment: motivo = "comentário malformado"; break;
        case pugi::status_bad_cdata: motivo = "seção CDATA malformada"; break;
        case pugi::status_bad_doctype: motivo = "DOCTYPE malformado"; break;
        case pugi::status_bad_pcdata: motivo = "texto malformado"; break;
        case pugi::status_bad_start_element: motivo = "abertura de elemento malformada"; break;
        case pugi::status_bad_attribute: motivo = "atributo malformado"; break;
        case pugi::status_bad_end_element: motivo = "fechamento de elemento malformado"; break;
        case pugi::status_end_element_mismatch:
            motivo = "elemento fechado com outro nome, não fechado ou fechado a mais";
            break;
        case pugi::status_append_invalid_root: motivo = "raiz inválida"; break;
        case pugi::status_no_document_element: motivo = "documento sem elemento"; break;
    }
    return std::string(motivo) + ", linha " + std::to_string(LinhaDe(documento, static_cast<std::size_t>(r.offset)));
}

}  // namespace vorel::integration
