// The NF-e reader's look at a document's bytes before the parse, and the parser's reasons in Portuguese.
#include "documento_xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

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

// The first byte that is not text in the encoding; npos when every one is.
std::size_t PrimeiroByteInvalido(std::string_view d, bool windows1252) {
    const std::size_t n = d.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII, eight bytes at a time.
        for (std::uint64_t w; i + 8 <= n; i += 8) {
            std::memcpy(&w, d.data() + i, 8);
            if (w & 0x8080808080808080ULL) break;
        }
        if (i >= n) break;
        const auto c = static_cast<unsigned char>(d[i]);
        if (c < 0x80) {
            ++i;
        } else if (windows1252) {
            if (!text::windows1252_defined(c)) return i;
            ++i;
        } else {
            const std::size_t comprimento = text::utf8_sequence(d, i);
            if (comprimento == 0) return i;
            i += comprimento;
        }
    }
    return std::string_view::npos;
}

// The first reference to an entity other than XML's five and character references ("&xxe;"):
// without a DOCTYPE none is declared, and pugixml would keep it as text. Only markup is looked at:
// the text of CDATA sections (an NFC-e's QR code "...?p=...&nVersao=..."), comments and
// processing instructions is passed over. An unclosed one is the parser's to refuse.
std::string_view EntidadeNaoDeclarada(std::string_view xml) {
    static constexpr std::string_view kPredefinidas[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    static constexpr std::pair<std::string_view, std::string_view> kSemMarcacao[] = {
        {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
    for (std::size_t p = xml.find_first_of("&<"); p != std::string_view::npos; p = xml.find_first_of("&<", p)) {
        if (xml[p] == '<') {
            std::size_t depois = p + 1;
            for (const auto& [abre, fecha] : kSemMarcacao) {
                if (xml.substr(p, abre.size()) != abre) continue;
                const std::size_t fim = xml.find(fecha, p + abre.size());
                if (fim == std::string_view::npos) return {};
                depois = fim + fecha.size();
                break;
            }
            p = depois;
            continue;
        }
        std::string_view resto = xml.substr(p + 1);
        ++p;
        if (!resto.empty() && resto.front() == '#') continue;
        if (std::none_of(std::begin(kPredefinidas), std::end(kPredefinidas),
                         [&](std::string_view e) { return resto.substr(0, e.size()) == e; }))
            return xml.substr(p - 1, std::min(resto.find(';'), std::size_t{30}) + 2);
    }
    return {};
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
    if (const std::size_t invalido = PrimeiroByteInvalido(d, r.windows1252); invalido != std::string_view::npos) {
        const std::string linha = std::to_string(LinhaDe(d, invalido));
        r.recusa = declarada.empty()
                       ? "texto fora da codificação UTF-8 (linha " + linha + "), e o documento não declara outra"
                       : "texto fora da codificação " + std::string(declarada) + " que declara (linha " + linha + ")";
        return r;
    }
    r.entidade = EntidadeNaoDeclarada(d);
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
