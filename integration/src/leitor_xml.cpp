// The NF-e reader: pugixml on one document at a time (several documents at once, in the threads
// that prepare them), lines composed per document and written, in the order of the files' names,
// only when the whole document fits the layouts.
#include "vorel/integration/leitor_xml.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "documento_xml.h"
#include "leitura_pasta.h"

#include "vorel/core/date.h"
#include "vorel/core/file_error.h"
#include "vorel/core/new_file.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/integration/product_lookup.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/run_leftovers.h"

namespace vorel::integration {
namespace {

// Whether two short texts are equal, compared here rather than by a library call: the names the
// reader compares are a few letters long, and it compares them for every element it walks.
inline bool Igual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// An element's name without its namespace prefix (older documents carry some): what follows its
// first ':', found in the one walk that measures the name.
inline std::string_view NomeSemPrefixo(const char* nome) {
    const char* inicio = nome;
    const char* p = nome;
    for (; *p; ++p)
        if (*p == ':' && inicio == nome) inicio = p + 1;
    return {inicio, static_cast<std::size_t>(p - inicio)};
}

// Whether an element's name, without its namespace prefix, is `local`: compared as it stands first
// (the usual case), then, when the name has a prefix, after it. The letters that matched hold no
// ':' (no local name does), so the prefix's end lies after them.
inline bool TemNome(const char* nome, std::string_view local) {
    std::size_t i = 0;
    while (i < local.size() && nome[i] == local[i]) ++i;
    if (i == local.size() && nome[i] == '\0') return true;
    for (const char* p = nome + i; *p; ++p)
        if (*p == ':') return Igual(NomeSemPrefixo(nome), local);
    return false;
}

// A child element by its local name.
pugi::xml_node Filho(pugi::xml_node no, std::string_view nome) {
    for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNome(c.name(), nome)) return c;
    return {};
}

std::string_view Texto(pugi::xml_node no, std::string_view nome) {
    return Filho(no, nome).child_value();
}

// A decimal text of the XML ("123.4500") as a whole number of 10^-escala units, rounded half away
// from zero; nullopt when it is not a number. An absent value reads as 0.
std::optional<long long> Escalado(std::string_view s, int escala) {
    s = text::trim(s);
    if (s.empty()) return 0LL;
    bool negativo = false;
    if (s.front() == '-') {
        negativo = true;
        s.remove_prefix(1);
    }
    long long inteiro = 0;
    std::size_t i = 0;
    bool algum = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, algum = true) {
        if (inteiro > 100000000000000LL) return std::nullopt;
        inteiro = inteiro * 10 + (s[i] - '0');
    }
    long long fracao = 0;
    int casas = 0;
    bool arredonda = false;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, algum = true) {
            if (casas < escala) {
                fracao = fracao * 10 + (s[i] - '0');
                ++casas;
            } else if (casas == escala) {
                arredonda = s[i] >= '5';
                ++casas;
            }
        }
    }
    if (!algum || i != s.size()) return std::nullopt;
    for (int c = std::min(casas, escala); c < escala; ++c) fracao *= 10;
    long long fator = 1;
    for (int c = 0; c < escala; ++c) fator *= 10;
    long long v = inteiro * fator + fracao + (arredonda ? 1 : 0);
    return negativo ? -v : v;
}

// A value of the document for a numeric field: in the field's units, with its text as the document
// writes it (what a refusal quotes). A value that is not a number is held as -1.
struct Valor {
    long long v = 0;
    std::string escrito;
};

// A decimal text of the XML in units of 10^-escala.
Valor DecimalDe(std::string_view texto, int escala) {
    std::optional<long long> n = Escalado(texto, escala);
    return {n ? *n : -1, std::string(text::trim(texto))};
}

// A whole number of the document from its digits; -1 (refused by its field) when it has more than
// 18 digits or other characters than digits.
Valor Inteiro(std::string_view texto) {
    std::string_view t = text::trim(texto);
    std::string d = text::digits(t);
    if (d.size() != t.size() || d.size() > 18) return {-1, std::string(t)};
    return {d.empty() ? 0 : std::stoll(d), std::string(t)};
}

// A value worked out by the reader (not written in the document): units of 10^-escala, its text a
// decimal.
Valor Calculado(long long v, int escala) {
    long long fator = 1;
    for (int c = 0; c < escala; ++c) fator *= 10;
    const long long a = v < 0 ? -v : v;
    std::string t = (v < 0 ? "-" : "") + std::to_string(a / fator);
    if (escala > 0) t += "." + text::zero_fill(a % fator, escala);
    return {v, t};
}

// A whole number of the digits of a text ("01310-100"), quoted as the document writes it.
Valor InteiroDosDigitos(std::string_view texto) {
    Valor v = Inteiro(text::digits(texto));
    v.escrito = std::string(text::trim(texto));
    return v;
}

// The sum of two values of `escala` decimals; a value that is not a number stays the one refused.
Valor Soma(const Valor& a, const Valor& b, int escala) {
    if (a.v < 0 || b.v < 0) return a.v < 0 ? a : b;
    return Calculado(a.v + b.v, escala);
}

// Composes one line of a declared layout; the first value that does not fit is kept as the reason.
template <class Campo>
class Linha {
public:
    Linha(const LayoutNfe<Campo>& layout, std::string& motivo)
        : layout_(layout), motivo_(motivo), linha_(static_cast<std::size_t>(layout.Comprimento()), ' ') {
        int inicio = 1;
        for (const auto& d : layout.Campos()) {
            posicoes_.at(static_cast<std::size_t>(d.campo)) = {inicio, inicio + d.largura - 1};
            inicio += d.largura;
        }
    }
    // A whole number, right-aligned and zero-filled.
    Linha& Num(Campo c, const Valor& v) { return Numero(c, v.v, &v.escrito); }
    Linha& Num(Campo c, long long v) { return Numero(c, v, nullptr); }
    // A text cut or blank-filled to its width (UTF-8 in, Windows-1252 out). A line break or tab
    // inside it (a description written on two lines) becomes a blank: the file keeps one line per
    // record and every field at its columns.
    Linha& Txt(Campo c, std::string_view v) { return Escreve(c, text::from_utf8(text::trim(v))); }
    // A text that identifies something (a code, a series): never cut.
    Linha& Codigo(Campo c, std::string_view v) {
        std::string t = text::from_utf8(text::trim(v));
        if (!Cabe(c, t)) Falha(c, text::trim(v));
        return Escreve(c, t);
    }
    // The same written only when it fits (the narrow column of a value also written whole).
    Linha& CodigoSeCabe(Campo c, std::string_view v) {
        std::string t = text::from_utf8(text::trim(v));
        return Cabe(c, t) ? Escreve(c, t) : *this;
    }
    std::string Fim() { return std::move(linha_) + "\r\n"; }

private:
    // The number's digits written in place from the field's right end, zeros before them; a number
    // that is negative or wider than its field is refused, quoted as the document writes it (as
    // worked out by the reader when `escrito` is null), and its field holds zeros.
    Linha& Numero(Campo c, long long v, const std::string* escrito) {
        const Posicao p = posicoes_[static_cast<std::size_t>(c)];
        char* campo = linha_.data() + (p.inicio - 1);
        const std::size_t largura = static_cast<std::size_t>(std::max(0, p.fim - p.inicio + 1));
        unsigned long long resto = v < 0 ? 0 : static_cast<unsigned long long>(v);
        std::size_t k = largura;
        for (; k > 0 && resto > 0; --k, resto /= 10) campo[k - 1] = static_cast<char>('0' + resto % 10);
        std::fill_n(campo, k, '0');
        if (v < 0 || resto > 0) {
            Falha(c, escrito ? *escrito : std::to_string(v));
            std::fill_n(campo, largura, '0');
        }
        return *this;
    }
    // A converted text in its field, cut or blank-filled; a control character becomes a blank.
    Linha& Escreve(Campo c, const std::string& t) {
        const Posicao p = posicoes_[static_cast<std::size_t>(c)];
        char* campo = linha_.data() + (p.inicio - 1);
        const std::size_t largura = static_cast<std::size_t>(std::max(0, p.fim - p.inicio + 1));
        const std::size_t n = std::min(largura, t.size());
        std::transform(t.data(), t.data() + n, campo,
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch; });
        std::fill_n(campo + n, largura - n, ' ');
        return *this;
    }
    // Whether a converted text fits its field.
    bool Cabe(Campo c, const std::string& t) const {
        const Posicao p = posicoes_[static_cast<std::size_t>(c)];
        return static_cast<int>(t.size()) <= p.fim - p.inicio + 1;
    }
    void Falha(Campo c, std::string_view valor) {
        if (motivo_.empty())
            motivo_ = text::from_utf8(layout_.Def(c)->nome) + " " + text::from_utf8(valor) +
                      text::from_utf8(" não cabe no seu campo");
    }
    const LayoutNfe<Campo>& layout_;
    std::string& motivo_;
    std::string linha_;
    std::array<Posicao, 32> posicoes_{};  // each field's columns, by the field's number
};

// The document of a party: CNPJ (kind 1) or CPF (kind 2); kind 0 when it has neither.
struct Documento {
    int tipo = 0;
    std::string numero;
};

Documento DocumentoDe(pugi::xml_node parte) {
    // A CNPJ by the CNPJ rule: its letters kept, never cut to its digits.
    if (auto c = shell::LimpaCnpj(Texto(parte, "CNPJ")); !c.empty()) return {1, shell::Cnpj14(c).value_or(c)};
    if (auto c = text::digits(Texto(parte, "CPF")); !c.empty()) return {2, c};
    return {};
}

bool Mesmo(const Documento& d, const std::string& empresa) {
    return d.tipo != 0 && !empresa.empty() && d.numero == empresa;
}

int CfopDeEntrada(int cfop) {
    switch (cfop) {
    case 5401: case 5403: case 5405: return 1403;
    case 6401: case 6403: case 6404: return 2403;
    default: break;
    }
    int primeiro = cfop / 1000;
    if (primeiro >= 5 && primeiro <= 7) return cfop - 4000;
    return cfop;
}

// A date of the document ("2018-08-16T16:28:18-03:00" or "2018-08-16"): absent (no element, or a
// blank one), a calendar date, or written and off the calendar ("2016-02-31", "2016-03-00", a text
// that is no date), which is no date and never taken as absent.
struct DataDoDocumento {
    enum class Estado { Ausente, Valida, ForaDoCalendario };
    Estado estado = Estado::Ausente;
    std::string ddmmaaaa;  // a calendar date's ddmmyyyy
    std::string escrito;   // as the document writes it (a date off the calendar)
    bool Valida() const { return estado == Estado::Valida; }
    bool Fora() const { return estado == Estado::ForaDoCalendario; }
};

DataDoDocumento LeData(std::string_view d) {
    d = text::trim(d);
    if (d.empty()) return {};
    const auto numero = [&](std::size_t de, std::size_t n) {
        const std::string_view t = d.substr(de, n);
        return text::digits(t).size() == n ? std::stoi(std::string(t)) : -1;
    };
    if (d.size() >= 10 && d[4] == '-' && d[7] == '-') {
        const int ano = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
        if (ano >= 0 && mes >= 0 && dia >= 0 && date::calendar(ano, mes, dia))
            return {DataDoDocumento::Estado::Valida,
                    std::string(d.substr(8, 2)) + std::string(d.substr(5, 2)) + std::string(d.substr(0, 4)), {}};
    }
    return {DataDoDocumento::Estado::ForaDoCalendario, {}, std::string(d)};
}

std::string DataLegivel(const std::string& ddmmaaaa) {
    return ddmmaaaa.substr(0, 2) + "/" + ddmmaaaa.substr(2, 2) + "/" + ddmmaaaa.substr(4, 4);
}

// What the reader takes of an item (`det`): its product's fields and its ICMS group's (ICMS00,
// ICMS10, ..., ICMSSN500: the single element child of `imposto/ICMS`), each element read once in one
// walk over its parent's children (the first of a name counts). A field the item lacks reads empty.
struct Det {
    std::string_view cProd, xProd, ncm, cfop, uCom, qCom;
    std::string_view vBC, pICMS, vICMS, vBCST, pICMSST, vICMSST, vBCSTRet, pST, vICMSSTRet, pRedBC;
};

// Reads into `campos` the text of each child element of `no` whose name one of them has; the walk
// ends once each has its own.
void LeFilhos(pugi::xml_node no, std::initializer_list<std::pair<std::string_view, std::string_view*>> campos) {
    std::size_t faltam = campos.size();
    for (pugi::xml_node c = no.first_child(); c && faltam > 0; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view nome = NomeSemPrefixo(c.name());
        for (const auto& [n, campo] : campos)
            if (campo->data() == nullptr && Igual(nome, n)) {
                *campo = c.child_value();
                --faltam;
            }
    }
}

// What the reader takes of a document's identification (`ide`), read in one walk as an item's
// fields are; a field the document lacks has no text at all (null), one written empty has "".
struct Ide {
    std::string_view mod, dhEmi, dEmi, dhSaiEnt, dSaiEnt, tpNF, nNF, serie;
};

Ide LeIde(pugi::xml_node ide) {
    Ide i;
    LeFilhos(ide, {{"mod", &i.mod}, {"dhEmi", &i.dhEmi}, {"dEmi", &i.dEmi}, {"dhSaiEnt", &i.dhSaiEnt},
                   {"dSaiEnt", &i.dSaiEnt}, {"tpNF", &i.tpNF}, {"nNF", &i.nNF}, {"serie", &i.serie}});
    return i;
}

Det LeDet(pugi::xml_node det) {
    Det d;
    LeFilhos(Filho(det, "prod"), {{"cProd", &d.cProd}, {"xProd", &d.xProd}, {"NCM", &d.ncm}, {"CFOP", &d.cfop},
                                  {"uCom", &d.uCom}, {"qCom", &d.qCom}});
    pugi::xml_node icms = Filho(Filho(det, "imposto"), "ICMS").first_child();
    while (icms && icms.type() != pugi::node_element) icms = icms.next_sibling();
    LeFilhos(icms, {{"vBC", &d.vBC}, {"pICMS", &d.pICMS}, {"vICMS", &d.vICMS}, {"vBCST", &d.vBCST},
                    {"pICMSST", &d.pICMSST}, {"vICMSST", &d.vICMSST}, {"vBCSTRet", &d.vBCSTRet}, {"pST", &d.pST},
                    {"vICMSSTRet", &d.vICMSSTRet}, {"pRedBC", &d.pRedBC}});
    return d;
}

// The ICMS an item line carries, and the rate its product gets: one rule for both. An entry of goods
// under tax substitution carries the substitution's base, rate and value (retained earlier: the
// retention's), so its product is valued at the substitution's rate; otherwise, and on every exit,
// the own operation's.
struct IcmsDoItem {
    std::string_view base, aliquota, valor;
};

IcmsDoItem IcmsDe(const Det& d, SentidoNfe sentido) {
    if (sentido == SentidoNfe::Entrada) {
        if (Escalado(d.vBCST, 2).value_or(0) > 0) return {d.vBCST, d.pICMSST, d.vICMSST};
        if (Escalado(d.vBCSTRet, 2).value_or(0) > 0) return {d.vBCSTRet, d.pST, d.vICMSSTRet};
    }
    return {d.vBC, d.pICMS, d.vICMS};
}

// An item line of a document before it is written: the items of one product and CFOP summed.
struct ItemNfe {
    std::string produto;  // cProd as written (trimmed)
    int cfop = 0;
    Valor cfopEscrito;
    Valor quantidade, base, aliquota, valor, extra;  // extra: own base (entries), base before reduction (exits)
    std::string lote;  // the reader writes no batch
};

// The namespace of NF-e documents, the only one a document's root may be in.
constexpr std::string_view kNamespaceNfe = "http://www.portalfiscal.inf.br/nfe";

// The namespace the root element is in: its prefix's declaration on the root itself (an element
// with no parent declares its own), or the default one.
std::string_view NamespaceDaRaiz(pugi::xml_node raiz) {
    std::string_view nome = raiz.name();
    auto p = nome.find(':');
    std::string atributo = p == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(nome.substr(0, p));
    return raiz.attribute(atributo.c_str()).value();
}

// What the reader makes of one document on its own, in a preparing thread: its notes and, when it
// is the company's document of the month, its lines, each with the reason it cannot be written
// (empty when it can). Which of its product and partner lines are written, and whether it is
// refused for one of them, depends on the documents before it: the reader decides that in order
// (`Leitor::Junta`).
struct DocumentoPreparado {
    // A product of the document, in the order of its first item: its line and why that line cannot
    // be written.
    struct Produto {
        std::string codigo, linha, motivo;
    };
    std::vector<std::string> notas;  // said whatever the documents before were (a refusal, a skip)
    std::string alheio;              // the document of another company met (CNPJ.txt when none is ours)
    bool compoe = false;             // the company's document of the month: the lines below
    std::vector<Produto> produtos;   // the first `nProdutos` (the others are room kept)
    std::size_t nProdutos = 0;
    std::string itens, motivoItens;  // the item lines; why the first that cannot be written cannot
    long linhas = 0;
    bool semItens = false;
    bool temParte = false;  // the other party has a document: its line, under its key
    std::string chaveParte, linhaParte, motivoParte;
    std::vector<std::string> avisosParte;  // notes of its line, said when it is written
    std::vector<std::string> avisos;       // notes of the items, said when the document is written
    bool semProtocolo = false;

    // Emptied for the next document, its texts' room kept: the slot goes from one preparing thread
    // to another, and memory given back by a thread other than the one that took it makes the
    // threads wait on each other.
    void Limpa() {
        notas.clear();
        alheio.clear();
        compoe = false;
        nProdutos = 0;
        itens.clear();
        motivoItens.clear();
        linhas = 0;
        semItens = false;
        temParte = false;
        chaveParte.clear();
        linhaParte.clear();
        motivoParte.clear();
        avisosParte.clear();
        avisos.clear();
        semProtocolo = false;
    }
    // The next product, in room kept where there is.
    Produto& NovoProduto() {
        if (nProdutos == produtos.size()) produtos.emplace_back();
        Produto& p = produtos[nProdutos++];
        p.motivo.clear();
        return p;
    }
};

class Leitor {
public:
    explicit Leitor(const ArgumentosLeitor& a) : a_(a), empresa_(shell::LimpaCnpj(a.documento)) {}

    ResultadoLeitor Executa();

private:
    // What a preparing thread keeps of its own from document to document: the parsed document and
    // the room of its item lines.
    struct Rascunho {
        std::string convertido;  // a Windows-1252 document converted to UTF-8 for the parser
        pugi::xml_document xml;
        std::vector<ItemNfe> linhas;  // the item lines of the document
    };

    // In a preparing thread: reads nothing but the file, the thread's own draft and the arguments,
    // and writes the file's own slot.
    void Prepara(ArquivoLido& arquivo, Rascunho& rascunho, DocumentoPreparado& doc) const;
    void Compoe(const std::string& nome, pugi::xml_node raiz, pugi::xml_node inf, pugi::xml_node ide,
                Rascunho& rascunho, DocumentoPreparado& doc) const;
    // In the reader's thread, document after document.
    void Junta(const std::string& nome, DocumentoPreparado& doc);
    std::string Nota(const std::string& arquivo, std::string_view motivoUtf8) const {
        return text::from_utf8("Arquivo ") + arquivo + ": " + text::from_utf8(motivoUtf8);
    }
    bool NoMes(const std::string& ddmmaaaa) const {
        return !ddmmaaaa.empty() && std::stoi(ddmmaaaa.substr(2, 2)) == a_.mes &&
               std::stoi(ddmmaaaa.substr(4, 4)) == a_.ano;
    }
    std::string LinhaProduto(const Det& d, std::string& motivo) const;
    std::string LinhaParte(pugi::xml_node parte, const Documento& doc, const std::string& arquivo,
                           std::string& motivo, std::vector<std::string>& avisos) const;
    ItemNfe Item(const Det& d, bool trocaCfop) const;
    std::string LinhaItem(const Documento& parceiro, std::string_view uf, std::string_view serie, const Valor& numero,
                          const std::string& data, const ItemNfe& item, std::string& motivo) const;
    bool Grava(files::NewFile& f, const std::string& s) {
        if (s.empty()) return true;
        const std::error_code ec = f.write(s);
        if (!ec) return true;
        if (r_.falha.empty())
            r_.falha = "não foi possível gravar os arquivos do leitor em " +
                       text::to_utf8(files::to_display_path(a_.pasta)) + ": " + files::cause(ec);
        return false;
    }

    const ArgumentosLeitor& a_;
    const std::string empresa_;
    ResultadoLeitor r_;
    // The four output files, each made new beside its name (vorel/core/new_file.h) and put in place
    // together once the read has ended well.
    files::NewFile cnpj_, produtos_, partes_, itens_;
    std::unordered_set<std::string> produtosGravados_;
    std::unordered_set<std::string> partesGravadas_;
    std::set<std::string> alheios_;  // documents of other companies met (CNPJ.txt when none is ours)
};

std::string Leitor::LinhaProduto(const Det& d, std::string& motivo) const {
    using C = CampoProduto;
    Linha<C> l(kLayoutProdutos, motivo);
    l.CodigoSeCabe(C::Codigo, d.cProd)
        .Codigo(C::CodigoInteiro, d.cProd)
        .Num(C::Grupo, 0)
        .Txt(C::Descricao, d.xProd)
        .Num(C::Aliquota, DecimalDe(IcmsDe(d, a_.sentido).aliquota, 2))
        .Txt(C::Unidade, d.uCom)
        .Num(C::DataInicial, 0)
        .Num(C::DataFinal, 0)
        .Num(C::Reducao, DecimalDe(d.pRedBC, 2))
        .Codigo(C::Ncm, d.ncm);
    return l.Fim();
}

std::string Leitor::LinhaParte(pugi::xml_node parte, const Documento& doc, const std::string& arquivo,
                               std::string& motivo, std::vector<std::string>& avisos) const {
    using C = CampoParte;
    pugi::xml_node end = Filho(parte, "enderEmit");
    if (!end) end = Filho(parte, "enderDest");
    Linha<C> l(kLayoutPartes, motivo);
    // A phone is read without the country code (55, on 12 or 13 digits) and the trunk 0 (before 9 to
    // 11 digits); of 9 digits or more left, the first two are the area code. A number longer than
    // its 8 columns (a mobile's 9 digits) is left blank and noted.
    std::string fone = text::digits(Texto(end, "fone"));
    if ((fone.size() == 12 || fone.size() == 13) && fone.compare(0, 2, "55") == 0) fone.erase(0, 2);
    if (fone.size() >= 10 && fone.size() <= 12 && fone[0] == '0') fone.erase(0, 1);
    std::string ddd = fone.size() >= 9 ? fone.substr(0, 2) : std::string();
    std::string telefone = fone.size() >= 9 ? fone.substr(2) : fone;
    const int colunasFone = kLayoutPartes[C::Telefone].fim - kLayoutPartes[C::Telefone].inicio + 1;
    const bool longo = static_cast<int>(telefone.size()) > colunasFone;
    if (longo) {
        avisos.push_back(text::from_utf8("Arquivo ") + arquivo + ": " +
                          text::from_utf8("telefone " + std::string(text::trim(Texto(end, "fone"))) + " de " +
                                          std::string(text::trim(Texto(parte, "xNome"))) + " (" + doc.numero +
                                          ") não cabe no cadastro e fica em branco"));
    }
    l.Num(C::Codigo, 0)
        .Txt(C::Nome, Texto(parte, "xNome"))
        .Txt(C::Endereco, Texto(end, "xLgr"))
        .Num(C::Numero, InteiroDosDigitos(Texto(end, "nro")))
        .Txt(C::Complemento, Texto(end, "xCpl"))
        .Txt(C::Bairro, Texto(end, "xBairro"))
        .Txt(C::Cidade, Texto(end, "xMun"))
        .Codigo(C::Uf, Texto(end, "UF"))
        .Num(C::Cep, InteiroDosDigitos(Texto(end, "CEP")))
        .Num(C::Ddd, Inteiro(ddd));
    if (!longo) l.Num(C::Telefone, Inteiro(telefone));
    l.Num(C::Tipo, doc.tipo)
        .Codigo(C::Cnpj, doc.tipo == 1 ? doc.numero : std::string())
        .Codigo(C::Cpf, doc.tipo == 2 ? doc.numero : std::string())
        .Codigo(C::Ie, Texto(parte, "IE"));
    return l.Fim();
}

ItemNfe Leitor::Item(const Det& d, bool trocaCfop) const {
    const IcmsDoItem icms = IcmsDe(d, a_.sentido);
    ItemNfe i;
    i.produto = std::string(text::trim(d.cProd));
    i.cfopEscrito = Inteiro(d.cfop);
    i.cfop = i.cfopEscrito.v >= 0 && i.cfopEscrito.v <= 9999 ? static_cast<int>(i.cfopEscrito.v) : -1;
    if (i.cfop >= 0 && trocaCfop) i.cfop = CfopDeEntrada(i.cfop);
    i.quantidade = DecimalDe(d.qCom, 3);
    i.base = DecimalDe(icms.base, 2);
    i.aliquota = DecimalDe(icms.aliquota, 3);
    i.valor = DecimalDe(icms.valor, 2);
    if (a_.sentido == SentidoNfe::Entrada) {
        i.extra = DecimalDe(d.vBC, 2);
    } else {
        // The base before its reduction: the reduced base grown back by the reduction's percent.
        long long antes = Escalado(icms.base, 2).value_or(0);
        long long reducao = Escalado(d.pRedBC, 4).value_or(0);  // percent, 4 places
        if (reducao > 0 && reducao < 1000000) antes = (antes * 1000000 + (1000000 - reducao) / 2) / (1000000 - reducao);
        i.extra = Calculado(antes, 2);
    }
    return i;
}

std::string Leitor::LinhaItem(const Documento& parceiro, std::string_view uf, std::string_view serie,
                              const Valor& numero, const std::string& data, const ItemNfe& i,
                              std::string& motivo) const {
    using C = CampoItem;
    const bool entrada = a_.sentido == SentidoNfe::Entrada;
    Linha<C> l(LayoutItens(a_.sentido), motivo);
    if (!entrada && parceiro.tipo == 2)
        l.Num(C::Parceiro, Inteiro(parceiro.numero));
    else
        l.Codigo(C::Parceiro, parceiro.numero);
    l.Codigo(C::Serie, serie)
        .Num(C::NumeroCurto, numero.v >= 0 && numero.v <= 999999 ? numero.v : 0)
        .Txt(C::Dia, data.empty() ? std::string() : data.substr(0, 2))
        .Txt(C::Mes, data.empty() ? std::string() : data.substr(2, 2))
        .Txt(C::Ano, data.empty() ? std::string() : data.substr(4, 4))
        .Num(C::Quantidade, i.quantidade)
        .CodigoSeCabe(C::ProdutoCurto, i.produto)
        .Codigo(C::Produto, i.produto)
        .Num(C::Cfop, i.cfop >= 0 ? Valor{i.cfop, i.cfopEscrito.escrito} : i.cfopEscrito)
        .Num(C::CfopComplementar, 0)
        .Num(C::Base, i.base)
        .Num(C::Aliquota, i.aliquota)
        .Num(C::Valor, i.valor);
    if (entrada)
        l.Num(C::BasePropria, i.extra);
    else
        l.Codigo(C::Uf, uf).Num(C::AntesReducao, i.extra);
    l.Txt(C::Lote, i.lote).Num(C::Complemento, kComplementoImportado).Num(C::Numero, numero);
    return l.Fim();
}

void Leitor::Prepara(ArquivoLido& arquivo, Rascunho& rascunho, DocumentoPreparado& doc) const {
    doc.Limpa();
    const std::string& nome = arquivo.nome;
    const auto anota = [&](std::string_view motivo) { doc.notas.push_back(Nota(nome, motivo)); };
    if (!arquivo.lido) return anota("não foi possível ler o arquivo");
    const ExameXml exame = ExaminaXml(arquivo.Texto());
    if (!exame.recusa.empty()) return anota(exame.recusa);
    // The parser reads UTF-8: a Windows-1252 document is converted first.
    char* texto = arquivo.buffer.data();
    std::size_t tamanho = arquivo.tamanho;
    if (exame.windows1252) {
        rascunho.convertido = text::to_utf8(arquivo.Texto());
        texto = rascunho.convertido.data();
        tamanho = rascunho.convertido.size();
    }
    pugi::xml_document& xml = rascunho.xml;
    // The DOCTYPE is kept as a node only to refuse the document: no entity of it is ever expanded.
    // An element's text is kept in the element itself (no node of its own), as child_value reads it.
    pugi::xml_parse_result lido = xml.load_buffer_inplace(
        texto, tamanho, pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!lido) {
        // The parse rewrote the text it read: the line it stopped at is counted on the file read again.
        std::string documento;
        std::vector<char> deNovo;
        if (LeTudo(arquivo.caminho, deNovo, tamanho))
            documento = exame.windows1252 ? text::to_utf8(std::string_view(deNovo.data(), tamanho))
                                          : std::string(deNovo.data(), tamanho);
        return anota("XML inválido (" + MotivoDoAnalisador(lido, documento) + ")");
    }
    for (pugi::xml_node n = xml.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) return anota("documento com DOCTYPE, que uma NF-e não tem");
    if (!exame.entidade.empty()) return anota("XML inválido (entidade não declarada " + exame.entidade + ")");
    pugi::xml_node raiz = xml.document_element();
    std::string_view nomeRaiz = raiz.name();
    if (auto p = nomeRaiz.find(':'); p != std::string_view::npos) nomeRaiz = nomeRaiz.substr(p + 1);
    pugi::xml_node nfe = nomeRaiz == "nfeProc" ? Filho(raiz, "NFe") : (nomeRaiz == "NFe" ? raiz : pugi::xml_node());
    pugi::xml_node inf = Filho(nfe, "infNFe");
    pugi::xml_node ide = Filho(inf, "ide");
    if (!inf || !ide) return anota("não é uma NF-e");
    if (std::string_view ns = NamespaceDaRaiz(raiz); ns != kNamespaceNfe)
        return anota(ns.empty() ? std::string("fora do espaço de nomes da NF-e (nenhum)")
                                : "fora do espaço de nomes da NF-e (" + std::string(ns) + ")");
    Compoe(nome, raiz, inf, ide, rascunho, doc);
}

void Leitor::Compoe(const std::string& nome, pugi::xml_node raiz, pugi::xml_node inf, pugi::xml_node ide,
                    Rascunho& rascunho, DocumentoPreparado& doc) const {
    const auto anota = [&](std::string_view motivo) { doc.notas.push_back(Nota(nome, motivo)); };
    const Ide campos = LeIde(ide);
    std::string_view modelo = text::trim(campos.mod);
    if (modelo != "55" && modelo != "65") return anota("modelo " + std::string(modelo) + " não é NF-e nem NFC-e");
    // One date per direction chooses the month and dates the items: entries their emission, exits
    // their exit (the emission when there is none).
    const DataDoDocumento emissao = LeData(campos.dhEmi.data() ? campos.dhEmi : campos.dEmi);
    if (emissao.estado == DataDoDocumento::Estado::Ausente) return anota("sem data de emissão");
    const DataDoDocumento saiEnt = LeData(campos.dhSaiEnt.data() ? campos.dhSaiEnt : campos.dSaiEnt);
    const bool entrada = a_.sentido == SentidoNfe::Entrada;
    const DataDoDocumento& data = entrada || saiEnt.estado == DataDoDocumento::Estado::Ausente ? emissao : saiEnt;
    const DataDoDocumento& outra = &data == &emissao ? saiEnt : emissao;
    // A date off the calendar is no date: the document's items are written without one, so the
    // items step withholds the month as it does for an item without a date. One that would choose
    // the month leaves the month unknown (it may be this one); the other date, when the one that
    // chooses is a calendar date of another month, is left to that month's read.
    const DataDoDocumento* fora = data.Fora() ? &data : outra.Fora() ? &outra : nullptr;
    const bool doMes = data.Fora() || NoMes(data.ddmmaaaa);
    if (!doMes && !(outra.Valida() && NoMes(outra.ddmmaaaa))) return;

    pugi::xml_node protocolo = Filho(Filho(raiz, "protNFe"), "infProt");
    std::string_view situacao = text::trim(Texto(protocolo, "cStat"));
    if (protocolo && situacao != "100" && situacao != "150") {
        if (doMes) anota("nota não autorizada (situação " + std::string(situacao) + ")");
        return;
    }

    pugi::xml_node emit = Filho(inf, "emit");
    pugi::xml_node dest = Filho(inf, "dest");
    Documento docEmit = DocumentoDe(emit), docDest = DocumentoDe(dest);
    const bool tpNF1 = text::trim(campos.tpNF) == "1";
    const bool somosEmit = Mesmo(docEmit, empresa_), somosDest = Mesmo(docDest, empresa_);
    if (!somosEmit && !somosDest) {
        if (!doMes) return;
        anota("a empresa não é emitente nem destinatária");
        const Documento& lado = entrada ? docDest : docEmit;
        if (lado.tipo != 0) doc.alheio = lado.numero;
        return;
    }
    // The document's direction from the company's side: an own issue with tpNF 1 is an exit.
    const bool saida = somosEmit && tpNF1;
    if (saida != !entrada) return;
    const Valor numero = Inteiro(campos.nNF);
    if (!doMes) {
        // The company's document whose other date is in the month: said, never skipped silently.
        return anota("outro mês: nota " + numero.escrito + (entrada ? " emitida em " : " com saída em ") +
                     DataLegivel(data.ddmmaaaa) + (entrada ? ", entrada em " : ", emitida em ") +
                     DataLegivel(outra.ddmmaaaa) + "; é importada no mês " + data.ddmmaaaa.substr(2, 2) + "/" +
                     data.ddmmaaaa.substr(4, 4));
    }
    if (fora) {
        const char* qual = fora == &emissao ? "de emissão" : entrada ? "de entrada" : "de saída";
        anota("nota " + numero.escrito + ": a data " + qual + " " + fora->escrito +
              " não é uma data do calendário; os itens da nota ficam sem data e nenhuma nota do mês é importada");
    }

    doc.compoe = true;
    doc.semProtocolo = !protocolo;
    pugi::xml_node parte = somosDest && !somosEmit ? emit : dest;
    const Documento& docParte = somosDest && !somosEmit ? docEmit : docDest;
    const bool trocaCfop = !somosEmit;
    std::string ufParte(Texto(Filho(parte, parte == emit ? "enderEmit" : "enderDest"), "UF"));

    // One line per product and CFOP: the document's items of one key summed, the first item's other
    // fields kept; a rate that differs is noted. Each product's line is composed at its first item
    // (whether it is written depends on the documents before).
    std::vector<ItemNfe>& linhas = rascunho.linhas;  // its room kept from document to document
    linhas.clear();
    long quantos = 0;
    for (pugi::xml_node det = inf.first_child(); det; det = det.next_sibling()) {
        if (det.type() != pugi::node_element || !TemNome(det.name(), "det")) continue;
        ++quantos;
        const Det lido = LeDet(det);
        ItemNfe item = Item(lido, trocaCfop);
        const auto produtos = doc.produtos.begin();
        if (std::none_of(produtos, produtos + static_cast<std::ptrdiff_t>(doc.nProdutos),
                         [&](const DocumentoPreparado::Produto& p) { return p.codigo == item.produto; })) {
            DocumentoPreparado::Produto& p = doc.NovoProduto();
            p.codigo = item.produto;
            p.linha = LinhaProduto(lido, p.motivo);
        }
        auto mesmo = std::find_if(linhas.begin(), linhas.end(), [&](const ItemNfe& i) {
            return i.produto == item.produto && i.cfop == item.cfop;
        });
        if (mesmo == linhas.end()) {
            linhas.push_back(std::move(item));
            continue;
        }
        if (mesmo->aliquota.v != item.aliquota.v || mesmo->lote != item.lote)
            doc.avisos.push_back(Nota(nome, "nota " + numero.escrito + ", produto " + item.produto + ", CFOP " +
                                                std::to_string(item.cfop) + ": itens de alíquota " +
                                                mesmo->aliquota.escrito + " e " + item.aliquota.escrito +
                                                " somados numa linha com a alíquota do primeiro"));
        mesmo->quantidade = Soma(mesmo->quantidade, item.quantidade, 3);
        mesmo->base = Soma(mesmo->base, item.base, 2);
        mesmo->valor = Soma(mesmo->valor, item.valor, 2);
        mesmo->extra = Soma(mesmo->extra, item.extra, 2);
    }
    for (const ItemNfe& i : linhas) {
        if (!doc.motivoItens.empty()) break;
        doc.itens += LinhaItem(docParte, ufParte, campos.serie, numero, fora ? std::string() : data.ddmmaaaa, i,
                               doc.motivoItens);
    }
    doc.linhas = static_cast<long>(linhas.size());
    doc.semItens = quantos == 0;
    doc.temParte = docParte.tipo != 0;
    doc.chaveParte = docParte.numero + "/" + std::string(text::trim(Texto(parte, "IE")));
    if (doc.temParte) doc.linhaParte = LinhaParte(parte, docParte, nome, doc.motivoParte, doc.avisosParte);
}

void Leitor::Junta(const std::string& nome, DocumentoPreparado& doc) {
    ++r_.arquivos;
    r_.problemas.insert(r_.problemas.end(), doc.notas.begin(), doc.notas.end());
    if (!doc.alheio.empty()) alheios_.insert(doc.alheio);
    if (!doc.compoe) return;
    // The first reason a line cannot be written, in the order the lines are composed: a product
    // not written before, the items, then the partner when it was not written before.
    std::string motivo;
    std::string produtos;
    const std::span<const DocumentoPreparado::Produto> produtosDoc(doc.produtos.data(), doc.nProdutos);
    for (const DocumentoPreparado::Produto& p : produtosDoc) {
        if (produtosGravados_.count(p.codigo)) continue;
        if (!p.motivo.empty()) {
            motivo = p.motivo;
            break;
        }
        produtos += p.linha;
    }
    if (motivo.empty()) motivo = doc.motivoItens;
    if (motivo.empty() && doc.semItens) motivo = "nota sem itens";
    const bool novaParte = doc.temParte && !partesGravadas_.count(doc.chaveParte);
    if (motivo.empty() && novaParte) motivo = doc.motivoParte;
    if (!motivo.empty()) {
        r_.problemas.push_back(text::from_utf8("Arquivo ") + nome + text::from_utf8(": não importada, ") + motivo);
        return;
    }
    if (!Grava(itens_, doc.itens) || !Grava(produtos_, produtos) || !Grava(partes_, novaParte ? doc.linhaParte : "") ||
        !Grava(cnpj_, text::pad(empresa_, kLayoutCnpj.Comprimento()) + "\r\n"))
        return;
    for (const DocumentoPreparado::Produto& p : produtosDoc) produtosGravados_.insert(p.codigo);
    if (novaParte) partesGravadas_.insert(doc.chaveParte);
    ++r_.documentos;
    r_.itens += doc.linhas;
    r_.problemas.insert(r_.problemas.end(), doc.avisos.begin(), doc.avisos.end());
    if (novaParte) r_.problemas.insert(r_.problemas.end(), doc.avisosParte.begin(), doc.avisosParte.end());
    if (doc.semProtocolo) r_.problemas.push_back(Nota(nome, "nota sem protocolo de autorização (lida)"));
}

ResultadoLeitor Leitor::Executa() {
    const bool entrada = a_.sentido == SentidoNfe::Entrada;
    struct Saida {
        files::NewFile* f;
        std::string nome;
    } saidas[] = {
        {&cnpj_, "CNPJ.txt"},
        {&produtos_, ArquivoNfeDoMes("Produtos", a_.mes, a_.ano)},
        {&partes_, ArquivoNfeDoMes("Fornecedores", a_.mes, a_.ano)},
        {&itens_, ArquivoNfeDoMes(entrada ? "NFEntrada" : "NFSaida", a_.mes, a_.ano)},
    };
    // Each file is written to a temporary beside its name, listed among the run's leftovers while it
    // is written (the maker's own buffer hands the item lines to the system 64 KB at a time).
    for (auto& s : saidas) {
        if (!r_.falha.empty()) break;
        if (std::error_code ec =
                s.f->open(files::resolve(files::join(a_.pasta, s.nome)), {.notes = shell::NotasDaExecucao()}))
            r_.falha = "não foi possível criar " + text::to_utf8(s.nome) + ": " + files::cause(ec);
    }
    // The folder's names are listed and put in order first (whatever order the system lists them
    // in); its files are then read ahead in that order while each is parsed. A folder that cannot be
    // listed to its end is not read at all.
    const std::filesystem::path pasta = files::resolve(a_.pasta);
    std::vector<DocumentoDaPasta> documentos;
    if (r_.falha.empty()) {
        std::error_code erro;
        documentos = DocumentosDaPasta(pasta, erro, a_.comoListados);
        if (erro) r_.falha = "não foi possível ler a pasta " + text::to_utf8(a_.pasta);
    }
    if (r_.falha.empty()) {
        const unsigned preparadores = LeituraDaPasta::Preparadores();
        std::unique_ptr<Rascunho[]> rascunhos(new Rascunho[preparadores]);
        std::unique_ptr<DocumentoPreparado[]> docs(new DocumentoPreparado[LeituraDaPasta::kAdiante]);
        LeituraDaPasta leitura(
            pasta, std::move(documentos),
            [&](ArquivoLido& a, unsigned p) { Prepara(a, rascunhos[p], docs[a.vaga]); }, preparadores);
        while (ArquivoLido* arquivo = leitura.Proximo()) Junta(arquivo->nome, docs[arquivo->vaga]);
        // No document of the company: the check file names the companies whose documents these are.
        if (r_.documentos == 0)
            for (const std::string& d : alheios_) Grava(cnpj_, text::pad(d, kLayoutCnpj.Comprimento()) + "\r\n");
    }
    // The four files are put in place only together: every one is closed whole first, then each is
    // renamed over its name.
    for (auto& s : saidas)
        if (r_.falha.empty())
            if (std::error_code ec = s.f->finish())
                r_.falha = "falha ao gravar " + text::to_utf8(s.nome) + ": " + files::cause(ec);
    for (auto& s : saidas)
        if (r_.falha.empty())
            if (std::error_code ec = s.f->commit())
                r_.falha = "falha ao gravar " + text::to_utf8(s.nome) + ": " + files::cause(ec);
    // A failed read leaves none of its files behind, written in part or not, nor the last read's:
    // they would be imported as this read's.
    if (!r_.falha.empty())
        for (const auto& s : saidas) {
            s.f->abandon();
            if (const std::string f = files::join(a_.pasta, s.nome); files::exists(f)) (void)files::remove_file(f);
        }
    return std::move(r_);
}

}  // namespace

std::string ArquivoNfeDoMes(std::string_view base, int mes, int ano) {
    return std::string(base) + text::zero_fill(mes, 2) + text::zero_fill(ano, 4) + ".txt";
}

ResultadoLeitor LeitorXML(const ArgumentosLeitor& argumentos) {
    return Leitor(argumentos).Executa();
}

}  // namespace vorel::integration
