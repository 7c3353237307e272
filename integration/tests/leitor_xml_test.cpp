// The NF-e reader: every test document read as an entry and/or an exit, its item lines checked
// field by field against the XML (the documents the tests write, and the real documents of the
// NF-e test folder where a checkout has it beside it); a folder mixing good documents with broken,
// foreign, refused and oversized ones; the check file of a folder of another company; documents in
// each encoding the reader reads and in bytes that are not text in the one declared; entities in and
// out of CDATA sections, comments, processing instructions and attributes, at every place of the
// bytes the reader compares together.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <unistd.h>

#include "disco_cheio.h"
#include "notas_nfe.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/state_folder.h"
#include "vorel/integration/leitor_xml.h"

namespace vorel::integration::testing {

namespace {

namespace fs = std::filesystem;

// Real documents published by issuers, read-only, where the checkout has the folder beside it.
const fs::path kDados = VOREL_NFE_TESTDATA;

std::string Conteudo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Linhas(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Conteudo(p));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// Columns a..b (1-based) of a line.
std::string Col(const std::string& l, int a, int b) {
    return l.size() >= static_cast<std::size_t>(b) ? l.substr(a - 1, b - a + 1) : std::string("<curta>");
}

struct PastaNfe {
    fs::path pasta;
    fs::path estado;  // the state folder, where the run lists the temporaries it writes
    PastaNfe() {
        pasta = fs::temp_directory_path() / ("vorel_nfe_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        estado = pasta.string() + "_estado";
        fs::remove_all(pasta);
        fs::remove_all(estado);
        fs::create_directories(pasta);
        data::set_state_folder(estado);
    }
    ~PastaNfe() {
        fs::remove_all(pasta);
        fs::remove_all(estado);
    }
    std::vector<std::string> Nomes() const {
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
    void Copia(const std::string& nome) { fs::copy_file(kDados / nome, pasta / nome); }
    void Grava(const std::string& nome, const NotaNfe& nota) { nota.Grava(pasta / nome); }
    // A document with some of its text replaced (each text's first place), for what the builder
    // does not write.
    void Variante(const NotaNfe& nota, const std::string& para, std::vector<std::pair<std::string, std::string>> trocas) {
        std::string x = nota.Xml();
        for (auto& [a, b] : trocas) {
            auto p = x.find(a);
            ASSERT_NE(p, std::string::npos) << a;
            x.replace(p, a.size(), b);
        }
        std::ofstream(pasta / para, std::ios::binary) << x;
    }
    void Escreve(const std::string& nome, const std::string& conteudo) {
        std::ofstream(pasta / nome, std::ios::binary) << conteudo;
    }
    ResultadoLeitor Le(SentidoNfe s, const std::string& doc, int mes, int ano) {
        return LeitorXML({files::to_program_path(pasta), mes, ano, s, doc});
    }
    std::vector<std::string> Arquivo(const std::string& base, int mes, int ano) {
        return Linhas(pasta / ArquivoNfeDoMes(base, mes, ano));
    }
};

struct Caso {
    const char* arquivo;
    NotaNfe (*nota)();  // the document written; none: the real document `arquivo` of the folder
    SentidoNfe sentido;
    const char* empresa;
    int mes, ano;
    std::size_t itens;
    // The last item's line.
    const char* parceiro;  // columns 1-14
    const char* numero;    // 17-22
    const char* data;      // 23-30
    const char* quantidade, *cfop, *base, *aliquota, *valor;
    const char* extra;     // entries: own base (96-108); exits: state and base before reduction (96-110)
    friend void PrintTo(const Caso& c, std::ostream* o) { *o << c.arquivo; }
};

constexpr auto E = SentidoNfe::Entrada;
constexpr auto S = SentidoNfe::Saida;

NotaNfe VendaACpfPrefixada() {
    NotaNfe n = VendaACpf();
    n.prefixo = "nfe";
    return n;
}

const Caso kConstruidos[] = {
    {"venda_cpf", VendaACpf, E, "28641359737", 8, 2018, 6, "41286930000130", "003428", "07082018", "0000000012000",
     "2101", "0000000003860", "012000", "0000000000463", "0000000003860"},
    // A customer by CPF is zero-filled to the column's 14 digits.
    {"venda_cpf", VendaACpf, S, kDistribuidora, 8, 2018, 6, "00028641359737", "003428", "07082018", "0000000012000",
     "6101", "0000000003860", "012000", "0000000000463", "MG0000000003860"},
    {"venda_cpf_prefixada", VendaACpfPrefixada, S, kDistribuidora, 8, 2018, 6, "00028641359737", "003428", "07082018",
     "0000000012000", "6101", "0000000003860", "012000", "0000000000463", "MG0000000003860"},
    {"remessa", Remessa21, E, kMercado, 8, 2018, 21, "41286930000130", "003449", "08082018", "0000000012000", "1910",
     "0000000001412", "018000", "0000000000254", "0000000001412"},
    // Tax substitution with a reduced base: the entry takes the substitution's base and rate.
    // Entries are dated by their emission (15/08), exits by their exit (17/08); 34.24 grown back by
    // the reduction of 33.33 % is 51.36.
    {"substituicao", Substituicao, E, kEmporio, 8, 2018, 4, "41286930000130", "003605", "15082018", "0000000004000",
     "1910", "0000000008801", "018000", "0000000000968", "0000000003424"},
    {"substituicao", Substituicao, S, kDistribuidora, 8, 2018, 4, "61390458000199", "003605", "17082018",
     "0000000004000", "5910", "0000000003424", "018000", "0000000000616", "SP0000000005136"},
    {"venda_cpf_sp", VendaACpfNoEstado, E, "47190326804", 8, 2018, 2, "41286930000130", "003671", "17082018",
     "0000000001000", "1101", "0000000000472", "018000", "0000000000085", "0000000000472"},
    {"pedido41", Pedido41, E, "50817264000100", 8, 2018, 41, "41286930000130", "003686", "17082018", "0000000006000",
     "1101", "0000000001568", "018000", "0000000000282", "0000000001568"},
    {"interestadual", Interestadual, E, "73056219000186", 8, 2018, 3, "19384627000111", "001587", "16082018",
     "0000000004000", "2102", "0000000000000", "000000", "0000000000000", "0000000000000"},
    {"interestadual", Interestadual, S, "19384627000111", 8, 2018, 3, "73056219000186", "001587", "16082018",
     "0000000004000", "6102", "0000000000000", "000000", "0000000000000", "SP0000000000000"},
    {"simples_310", SimplesNacional, E, "36271845000169", 7, 2017, 1, "84620153000121", "004632", "12072017",
     "0000000001000", "2101", "0000000000000", "000000", "0000000000000", "0000000000000"},
    // The company's own import (tpNF 0) is an entry keeping its CFOP; the foreign partner has no document.
    {"importacao", Importacao, E, "92517306000138", 7, 2021, 3, "              ", "002663", "22072021",
     "0000001200000", "3101", "0000002394456", "017000", "0000000407058", "0000002394456"},
    {"reforma", ReformaTributaria, S, "15739082000168", 7, 2025, 1, "68402917000156", "564350", "01072025",
     "0000000006000", "5405", "0000005676866", "012000", "0000000681224", "MG0000005676866"},
    // Four items, two of product 3 and two of product 8: one line each, the quantities summed.
    {"nfce", Nfce, S, "47261938000129", 3, 2020, 2, "59603817000105", "002305", "11032020", "0000000002000", "5405",
     "0000000000000", "000000", "0000000000000", "PR0000000000000"},
    {"nfce", Nfce, E, "59603817000105", 3, 2020, 2, "47261938000129", "002305", "11032020", "0000000002000", "1403",
     "0000000000000", "000000", "0000000000000", "0000000000000"},
    {"nfce_qrcode", NfceComQrCode, S, "70481529000150", 10, 2018, 2, "              ", "065439", "01102018",
     "0000000001000", "5405", "0000000000000", "000000", "0000000000000", "  0000000000000"},
    {"simples_st", SimplesComSubstituicao, E, "95836214000109", 9, 2018, 1, "83174926000120", "000036", "25092018",
     "0000000010000", "2101", "0000000000000", "000000", "0000000000000", "0000000000000"},
};

const Caso kReais[] = {
    {"26180875335849000115550010000016871192213331-nfe.xml", nullptr, E, "37148260000119", 8, 2018, 3, "75335849000115",
     "001687", "16082018", "0000000004000", "2102", "0000000000000", "000000", "0000000000000", "0000000000000"},
    {"26180875335849000115550010000016871192213331-nfe.xml", nullptr, S, "75335849000115", 8, 2018, 3, "37148260000119",
     "001687", "16082018", "0000000004000", "6102", "0000000000000", "000000", "0000000000000", "SP0000000000000"},
    {"35180834128745000152550010000474281920007498-nfe.xml", nullptr, E, "68161525650", 8, 2018, 6, "34128745000152",
     "047428", "07082018", "0000000012000", "2101", "0000000003860", "012000", "0000000000463", "0000000003860"},
    {"35180834128745000152550010000474281920007498-nfe.xml", nullptr, S, "34128745000152", 8, 2018, 6, "00068161525650",
     "047428", "07082018", "0000000012000", "6101", "0000000003860", "012000", "0000000000463", "MG0000000003860"},
    {"35180834128745000152550010000474491454651420-nfe.xml", nullptr, E, "53232886000165", 8, 2018, 21, "34128745000152",
     "047449", "08082018", "0000000012000", "1910", "0000000001412", "018000", "0000000000254", "0000000001412"},
    {"35180834128745000152550010000476051695511860-nfe.xml", nullptr, E, "57647232000153", 8, 2018, 4, "34128745000152",
     "047605", "15082018", "0000000004000", "1910", "0000000008801", "018000", "0000000000968", "0000000003424"},
    {"35180834128745000152550010000476051695511860-nfe.xml", nullptr, S, "34128745000152", 8, 2018, 4, "57647232000153",
     "047605", "17082018", "0000000004000", "5910", "0000000003424", "018000", "0000000000616", "SP0000000005136"},
    {"35180834128745000152550010000476711079516696-nfe.xml", nullptr, E, "14654462309", 8, 2018, 2, "34128745000152",
     "047671", "17082018", "0000000001000", "1101", "0000000000472", "018000", "0000000000085", "0000000000472"},
    {"35180834128745000152550010000476861118934859-nfe.xml", nullptr, E, "95398560000152", 8, 2018, 41, "34128745000152",
     "047686", "17082018", "0000000006000", "1101", "0000000001568", "018000", "0000000000282", "0000000001568"},
    {"41170706117473000150550010000463202612756525-procNFe.xml", nullptr, E, "27373722000148", 7, 2017, 1, "06117473000150",
     "046320", "12072017", "0000000001000", "2101", "0000000000000", "000000", "0000000000000", "0000000000000"},
    {"42210775277525000178550030000266631762885493-procNFe.xml", nullptr, E, "75277525000178", 7, 2021, 3, "              ",
     "026663", "22072021", "0000001200000", "3101", "0000002394456", "017000", "0000000407058", "0000002394456"},
    {"nfe_reforma_tributaria.xml", nullptr, S, "00127786000102", 7, 2025, 1, "00127912000129", "664350", "01072025",
     "0000000006000", "5405", "0000005676866", "012000", "0000000681224", "MG0000005676866"},
    {"spednfe-nfce.xml", nullptr, S, "23285089000185", 3, 2020, 2, "10422724000187", "001305", "11032020", "0000000002000",
     "5405", "0000000000000", "000000", "0000000000000", "PR0000000000000"},
    {"spednfe-nfce.xml", nullptr, E, "10422724000187", 3, 2020, 2, "23285089000185", "001305", "11032020", "0000000002000",
     "1403", "0000000000000", "000000", "0000000000000", "0000000000000"},
    {"spednfe-nfce_com_qrcode.xml", nullptr, S, "33657677000156", 10, 2018, 2, "              ", "165439", "01102018",
     "0000000001000", "5405", "0000000000000", "000000", "0000000000000", "  0000000000000"},
    {"spednfe-nfe_layout4.xml", nullptr, E, "58716523000119", 9, 2018, 1, "06929383000163", "000026", "25092018",
     "0000000010000", "2101", "0000000000000", "000000", "0000000000000", "0000000000000"},
};

class LeitorXmlDocumento : public ::testing::TestWithParam<Caso> {};

std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& i) {
    std::string nome;
    for (char c : std::string(i.param.arquivo))
        if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
    return std::to_string(i.index) + "_" + nome + (i.param.sentido == E ? "_entrada" : "_saida");
}

}  // namespace

TEST_P(LeitorXmlDocumento, EveryTestDocumentReadWithItsItemsAgainstTheXml) {
    const Caso& c = GetParam();
    PastaNfe p;
    if (c.nota != nullptr) {
        p.Grava(std::string(c.arquivo) + ".xml", c.nota());
    } else {
        if (!fs::is_directory(kDados)) GTEST_SKIP() << "no folder of real NF-e documents at " << kDados;
        p.Copia(c.arquivo);
    }
    ResultadoLeitor r = p.Le(c.sentido, c.empresa, c.mes, c.ano);
    ASSERT_TRUE(r.ok()) << r.falha;
    EXPECT_EQ(r.documentos, 1) << (r.problemas.empty() ? "" : text::to_utf8(r.problemas[0]));
    auto itens = p.Arquivo(c.sentido == E ? "NFEntrada" : "NFSaida", c.mes, c.ano);
    ASSERT_EQ(itens.size(), c.itens);
    const std::string& l = itens.back();
    EXPECT_EQ(Col(l, 1, 14), c.parceiro);
    EXPECT_EQ(Col(l, 17, 22), c.numero);
    EXPECT_EQ(Col(l, 23, 30), c.data);
    EXPECT_EQ(Col(l, 31, 43), c.quantidade);
    EXPECT_EQ(Col(l, 58, 61), c.cfop);
    EXPECT_EQ(Col(l, 64, 76), c.base);
    EXPECT_EQ(Col(l, 77, 82), c.aliquota);
    EXPECT_EQ(Col(l, 83, 95), c.valor);
    EXPECT_EQ(Col(l, 96, c.sentido == E ? 108 : 110), c.extra);
    EXPECT_EQ(c.sentido == E ? Col(l, 129, 129) : Col(l, 131, 131), "1");  // the CFO's complement
    // The whole number and product code after the last column of the import's layout.
    EXPECT_EQ(c.sentido == E ? Col(l, 130, 138) : Col(l, 132, 140), std::string("000") + c.numero);
    EXPECT_EQ(c.sentido == E ? Col(l, 139, 158) : Col(l, 141, 160), Col(l, 44, 57) + "      ");
    EXPECT_EQ(l.size(), c.sentido == E ? 158u : 160u);
    auto check = Linhas(p.pasta / "CNPJ.txt");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(text::trim(check[0]), c.empresa);
}

INSTANTIATE_TEST_SUITE_P(Escritos, LeitorXmlDocumento, ::testing::ValuesIn(kConstruidos), NomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Reais, LeitorXmlDocumento, ::testing::ValuesIn(kReais), NomeDoCaso);

TEST(LeitorXml, ProductsAndPartnersInTheirLayouts) {
    PastaNfe p;
    p.Grava("pedido.xml", Pedido41());
    ASSERT_TRUE(p.Le(E, "50817264000100", 8, 2018).ok());
    auto itens = p.Arquivo("NFEntrada", 8, 2018);
    // The issuer's tax-substitution sales 5401 arrive as 1403.
    EXPECT_EQ(std::count_if(itens.begin(), itens.end(), [](auto& l) { return Col(l, 58, 61) == "1403"; }), 12);
    auto produtos = p.Arquivo("Produtos", 8, 2018);
    ASSERT_FALSE(produtos.empty());
    for (const std::string& l : produtos) {
        EXPECT_EQ(l.size(), 190u) << l;
        EXPECT_EQ(Col(l, 171, 190), Col(l, 1, 14) + "      ");
    }
    auto fornecedores = p.Arquivo("Fornecedores", 8, 2018);
    ASSERT_EQ(fornecedores.size(), 1u);
    const std::string& f = fornecedores[0];
    EXPECT_EQ(f.size(), 252u);
    EXPECT_EQ(Col(f, 207, 221), "141286930000130");
    EXPECT_EQ(Col(f, 173, 174), "SP");
    EXPECT_EQ(Col(f, 183, 193), "01912345678");  // country code dropped: area 19, number 12345678

    // Exits of a customer known by CPF: the CPF sits in columns 4-14 of the item and 222-232 of the party.
    PastaNfe q;
    q.Grava("venda.xml", VendaACpf());
    ASSERT_TRUE(q.Le(S, kDistribuidora, 8, 2018).ok());
    auto clientes = q.Arquivo("Fornecedores", 8, 2018);
    ASSERT_EQ(clientes.size(), 1u);
    EXPECT_EQ(Col(clientes[0], 207, 232), "2              28641359737");
}

// A description or a name written over two lines (a line break, a tab, a character reference to a
// line break) keeps its record on one line, every field at its columns.
TEST(LeitorXml, ALineBreakInsideATextFieldKeepsTheRecordOnOneLine) {
    PastaNfe p;
    NotaNfe nota = Pedido41();
    nota.emitente.nome = "Vale do Ipê Alimentos\nLtda.";
    p.Variante(nota, "quebra.xml",
               {{"<xProd>BISCOITO INTEGRAL 400G</xProd>", "<xProd>BISCOITO\r\nINTEGRAL&#10;400G\t</xProd>"}});
    ASSERT_TRUE(p.Le(E, "50817264000100", 8, 2018).ok());
    const auto produtos = p.Arquivo("Produtos", 8, 2018);
    ASSERT_FALSE(produtos.empty());
    bool biscoito = false;
    for (const std::string& l : produtos) {
        EXPECT_EQ(l.size(), 190u) << l;
        biscoito = biscoito || l.find("BISCOITO INTEGRAL 400G") != std::string::npos;
    }
    EXPECT_TRUE(biscoito);
    const auto fornecedores = p.Arquivo("Fornecedores", 8, 2018);
    ASSERT_EQ(fornecedores.size(), 1u);
    EXPECT_EQ(fornecedores[0].size(), 252u);
    EXPECT_NE(fornecedores[0].find("Alimentos Ltda."), std::string::npos) << fornecedores[0];
    const auto itens = p.Arquivo("NFEntrada", 8, 2018);
    ASSERT_FALSE(itens.empty());
    for (const std::string& l : itens) EXPECT_EQ(l.size(), itens.front().size()) << l;
}

TEST(LeitorXml, MixedFolderImportsTheGoodOnesAndListsEveryOtherWithItsReason) {
    PastaNfe p;
    p.Grava("venda.xml", VendaACpf());
    p.Grava("remessa.xml", Remessa21());
    p.Grava("substituicao.xml", Substituicao());
    const std::string inteira = VendaACpf().Xml();
    // A variant of the sale under another number.
    const auto venda = [](const char* numero, const std::function<void(NotaNfe&)>& muda = {}) {
        NotaNfe n = VendaACpf();
        n.numero = numero;
        if (muda) muda(n);
        return n;
    };
    p.Escreve("malformado.xml", "<nfeProc><NFe><infNFe><ide></infNFe></NFe>");
    p.Escreve("truncado.xml", inteira.substr(0, inteira.size() / 2));
    p.Escreve("outro.xml", "<?xml version=\"1.0\"?><catalogo><item/></catalogo>");
    p.Grava("cancelada.xml", venda("3429", [](NotaNfe& n) {
        n.cStat = "101";
        n.motivo = "Cancelamento de NF-e homologado";
    }));
    p.Grava("interestadual.xml", Interestadual());  // neither side
    // Values that do not fit are quoted as the document writes them.
    p.Grava("grande.xml", venda("12345678901234567890123"));
    p.Grava("negativa.xml", venda("3430", [](NotaNfe& n) { n.itens[0].quantidade = "-5.0000"; }));
    p.Grava("codigo.xml", venda("3435", [](NotaNfe& n) { n.itens[0].codigo = "ABCDEFGHIJKLMNOPQRSTU"; }));
    p.Grava("base.xml", venda("3431", [](NotaNfe& n) { n.itens[0].vBC = "-100.00"; }));
    // Another namespace, with or without a prefix, and a DOCTYPE whose entity a name refers to.
    p.Grava("alheia.xml", venda("3428", [](NotaNfe& n) { n.espacoDeNomes = "http://example.com/evil"; }));
    const std::string raiz = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
    p.Variante(VendaACpf(), "prefixo.xml",
               {{raiz, "<p:nfeProc xmlns:p=\"http://example.com/evil\" xmlns=\"http://www.portalfiscal.inf.br/nfe\""},
                {"</nfeProc>", "</p:nfeProc>"}});
    p.Variante(venda("3433"), "doctype.xml",
               {{"?>", "?><!DOCTYPE nfeProc [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"}, {"<xProd>", "<xProd>&xxe;"}});
    p.Variante(venda("3434"), "entidade.xml", {{"<xProd>", "<xProd>&lol9;"}});
    // The NF-e namespace under a prefix of its own is the NF-e's.
    p.Grava("prefixada.xml", venda("3432", [](NotaNfe& n) { n.prefixo = "nfe"; }));
    // A document of another month is simply not chosen.
    p.Grava("simples.xml", SimplesNacional());
    // A name that leads to no file is listed; the walk goes on.
    fs::create_symlink(p.pasta / "sumida", p.pasta / "ilegivel.xml");

    ResultadoLeitor r = p.Le(S, kDistribuidora, 8, 2018);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.arquivos, 19);
    EXPECT_EQ(r.documentos, 4);
    EXPECT_EQ(r.itens, 6 + 21 + 4 + 6);
    EXPECT_EQ(p.Arquivo("NFSaida", 8, 2018).size(), 37u);
    std::map<std::string, std::string> motivos;
    for (const std::string& m : r.problemas) {
        std::string u = text::to_utf8(m);
        auto dois = u.find(':');
        motivos[u.substr(8, dois - 8)] = u.substr(dois + 2);
    }
    EXPECT_EQ(motivos.size(), 14u);
    EXPECT_EQ(motivos["ilegivel.xml"], "não foi possível ler o arquivo");
    // The parser's reasons in Portuguese, with the line it stopped at (the last of the half file).
    EXPECT_EQ(motivos["malformado.xml"], "XML inválido (elemento fechado com outro nome, não fechado ou fechado a mais, linha 1)");
    EXPECT_EQ(motivos["truncado.xml"], "XML inválido (elemento fechado com outro nome, não fechado ou fechado a mais, linha 229)");
    EXPECT_EQ(motivos["outro.xml"], "não é uma NF-e");
    EXPECT_EQ(motivos["cancelada.xml"], "nota não autorizada (situação 101)");
    EXPECT_EQ(motivos["interestadual.xml"],
              "a empresa não é emitente nem destinatária");
    EXPECT_EQ(motivos["grande.xml"], "não importada, Número da nota 12345678901234567890123 não cabe no seu campo");
    EXPECT_EQ(motivos["negativa.xml"], "não importada, Quantidade -5.0000 não cabe no seu campo");
    EXPECT_EQ(motivos["codigo.xml"], "não importada, Código do produto ABCDEFGHIJKLMNOPQRSTU não cabe no seu campo");
    EXPECT_EQ(motivos["base.xml"], "não importada, Base do ICMS -100.00 não cabe no seu campo");
    EXPECT_EQ(motivos["alheia.xml"], "fora do espaço de nomes da NF-e (http://example.com/evil)");
    EXPECT_EQ(motivos["prefixo.xml"], "fora do espaço de nomes da NF-e (http://example.com/evil)");
    EXPECT_EQ(motivos["doctype.xml"], "documento com DOCTYPE, que uma NF-e não tem");
    EXPECT_EQ(motivos["entidade.xml"], "XML inválido (entidade não declarada &lol9;)");
    // Nothing of a refused document reached the files: each invoice number is one of the good ones.
    for (const std::string& l : p.Arquivo("NFSaida", 8, 2018))
        EXPECT_TRUE(Col(l, 17, 22) == "003428" || Col(l, 17, 22) == "003449" || Col(l, 17, 22) == "003605" ||
                    Col(l, 17, 22) == "003432")
            << l;
    for (const std::string& l : p.Arquivo("Produtos", 8, 2018)) {
        EXPECT_EQ(l.find("xxe"), std::string::npos) << l;
        EXPECT_EQ(l.find("lol9"), std::string::npos) << l;
    }
    for (const std::string& l : Linhas(p.pasta / "CNPJ.txt")) EXPECT_EQ(l, kDistribuidora);
}

TEST(LeitorXml, NoProtocolAndAnotherCompanysFolder) {
    PastaNfe p;
    p.Grava("nfce.xml", Nfce());
    ResultadoLeitor r = p.Le(S, "47261938000129", 3, 2020);
    EXPECT_EQ(r.documentos, 1);
    ASSERT_EQ(r.problemas.size(), 1u);
    EXPECT_NE(text::to_utf8(r.problemas[0]).find("sem protocolo"), std::string::npos);

    // A folder of another company's documents: the check file names that company.
    PastaNfe o;
    o.Grava("remessa.xml", Remessa21());
    r = o.Le(S, "11222333000181", 8, 2018);
    EXPECT_EQ(r.documentos, 0);
    EXPECT_EQ(Linhas(o.pasta / "CNPJ.txt"), std::vector<std::string>{"41286930000130"});
}

// Files of this process may not grow past 1 KB, as on a full disk: the read fails with the cause and
// leaves none of its files beside the document, written in part or not, nor the last read's (they
// would be imported as this one's), nor a temporary.
TEST(LeitorXml, AReadThatCannotWriteItsFilesSaysWhyAndLeavesNone) {
    PastaNfe p;
    p.Grava("remessa.xml", Remessa21());
    ASSERT_TRUE(p.Le(E, kMercado, 8, 2018).ok());
    ASSERT_EQ(p.Nomes().size(), 5u);
    ResultadoLeitor r;
    {
        vorel::testing::DiscoCheio cheio(1024);
        r = p.Le(E, kMercado, 8, 2018);
    }
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.falha.ends_with(": disco cheio")) << r.falha;
    EXPECT_EQ(p.Nomes(), std::vector<std::string>{"remessa.xml"});
}

// Links standing at the four files' names, to files elsewhere, are replaced by the files, never
// written through.
TEST(LeitorXml, LinksAtTheFilesNamesAreReplacedNotWrittenThrough) {
    PastaNfe p, fora;
    p.Grava("remessa.xml", Remessa21());
    const std::vector<std::string> saidas = {"CNPJ.txt", ArquivoNfeDoMes("Fornecedores", 8, 2018),
                                             ArquivoNfeDoMes("NFEntrada", 8, 2018), ArquivoNfeDoMes("Produtos", 8, 2018)};
    for (const std::string& s : saidas) {
        fora.Escreve(s, "de fora");
        fs::create_symlink(fora.pasta / s, p.pasta / s);
    }
    ResultadoLeitor r = p.Le(E, kMercado, 8, 2018);
    ASSERT_TRUE(r.ok()) << r.falha;
    EXPECT_EQ(r.itens, 21);
    for (const std::string& s : saidas) {
        EXPECT_EQ(Conteudo(fora.pasta / s), "de fora") << s;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p.pasta / s))) << s;
    }
    EXPECT_EQ(Linhas(p.pasta / "CNPJ.txt"), std::vector<std::string>{kMercado});
    EXPECT_EQ(p.Arquivo("NFEntrada", 8, 2018).size(), 21u);
    std::vector<std::string> nomes = saidas;
    nomes.push_back("remessa.xml");
    EXPECT_EQ(p.Nomes(), nomes);
}

TEST(LeitorXml, PhonesSplitIntoAreaCodeAndNumberAndANumberTooLongIsLeftBlankAndListed) {
    struct Fone {
        const char* escrito;
        const char* colunas;  // 183-193: area code, number
        bool listado;
    } casos[] = {
        {"11912345678", "011        ", true},    // a mobile: 9 digits after the area code
        {"5511912345678", "011        ", true},  // the same with the country code
        {"0123456789", "01203456789", false},    // trunk zero, then area code 12
        {"01912345678", "01912345678", false},
        {"551912345678", "01912345678", false},
        {"998926994", "09908926994", false},     // 9 digits: the first two are the area code
        {"12345678", "00012345678", false},      // no area code
        {"", "00000000000", false},
    };
    for (const Fone& c : casos) {
        SCOPED_TRACE(c.escrito);
        PastaNfe p;
        NotaNfe nota = VendaACpf();
        nota.emitente.fone = c.escrito;
        p.Grava("nota.xml", nota);
        ResultadoLeitor r = p.Le(E, "28641359737", 8, 2018);
        EXPECT_EQ(r.documentos, 1);
        EXPECT_EQ(p.Arquivo("NFEntrada", 8, 2018).size(), 6u);
        auto partes = p.Arquivo("Fornecedores", 8, 2018);
        ASSERT_EQ(partes.size(), 1u);
        EXPECT_EQ(Col(partes[0], 183, 193), c.colunas);
        ASSERT_EQ(r.problemas.size(), c.listado ? 1u : 0u);
        if (c.listado) {
            EXPECT_NE(text::to_utf8(r.problemas[0]).find(std::string("telefone ") + c.escrito), std::string::npos)
                << text::to_utf8(r.problemas[0]);
        }
    }
}

TEST(LeitorXml, EntriesChooseTheirMonthByEmissionExitsByExitAndTheOtherMonthIsListed) {
    // Emitted 31/08, left (or entered) 01/09.
    NotaNfe nota = VendaACpf();
    nota.emissao = "2018-08-31T23:10:00-03:00";
    nota.saida = "2018-09-01T08:00:00-03:00";
    struct Caso {
        SentidoNfe sentido;
        const char* empresa;
        int mes;
        const char* data;   // the lines' date; empty: none, the document listed
        const char* aviso;
    } casos[] = {
        {E, "28641359737", 8, "31082018", ""},
        {E, "28641359737", 9, "", "outro mês: nota 3428 emitida em 31/08/2018, entrada em 01/09/2018; é importada no mês 08/2018"},
        {S, kDistribuidora, 9, "01092018", ""},
        {S, kDistribuidora, 8, "", "outro mês: nota 3428 com saída em 01/09/2018, emitida em 31/08/2018; é importada no mês 09/2018"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + (c.sentido == E ? " entrada" : " saida"));
        PastaNfe p;
        p.Grava("nota.xml", nota);
        ResultadoLeitor r = p.Le(c.sentido, c.empresa, c.mes, 2018);
        auto itens = p.Arquivo(c.sentido == E ? "NFEntrada" : "NFSaida", c.mes, 2018);
        if (*c.data) {
            ASSERT_EQ(itens.size(), 6u);
            for (const std::string& l : itens) EXPECT_EQ(Col(l, 23, 30), c.data);
            EXPECT_TRUE(r.problemas.empty());
        } else {
            EXPECT_TRUE(itens.empty());
            ASSERT_EQ(r.problemas.size(), 1u);
            EXPECT_EQ(text::to_utf8(r.problemas[0]), std::string("Arquivo nota.xml: ") + c.aviso);
        }
    }
}

// A date written off the calendar is no date, never the nearest one nor taken as absent: the
// company's document is listed, and its items are written without a date, which withholds the month
// in the items step. When the date that chooses the month is off the calendar, the month is unknown
// (every month read lists it); when only the other one is, the document's own month does.
TEST(LeitorXml, ADateOffTheCalendarIsListedAndTheItemsGoWithoutADate) {
    struct Caso {
        SentidoNfe sentido;
        const char* empresa;
        const char* emissao;
        const char* saida;
        int mes;
        const char* aviso;  // empty: the document is not of the month read, nothing written
    } casos[] = {
        {E, "28641359737", "2018-08-00T23:10:00-03:00", "2018-09-01T08:00:00-03:00", 8,
         "a data de emissão 2018-08-00T23:10:00-03:00"},
        {E, "28641359737", "2018-08-00T23:10:00-03:00", "2018-09-01T08:00:00-03:00", 9,
         "a data de emissão 2018-08-00T23:10:00-03:00"},
        {E, "28641359737", "31/08/2018", "2018-09-01T08:00:00-03:00", 8, "a data de emissão 31/08/2018"},
        {E, "28641359737", "2018-08-31T23:10:00-03:00", "2018-09-31", 8, "a data de entrada 2018-09-31"},
        {E, "28641359737", "2018-08-31T23:10:00-03:00", "2018-09-31", 9, ""},
        {S, kDistribuidora, "2018-08-31T23:10:00-03:00", "2018-02-31T08:00:00-03:00", 8,
         "a data de saída 2018-02-31T08:00:00-03:00"},
        {S, kDistribuidora, "2018-08-31T23:10:00-03:00", "2018-02-31T08:00:00-03:00", 3,
         "a data de saída 2018-02-31T08:00:00-03:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.emissao) + " " + c.saida + " read in " + std::to_string(c.mes));
        NotaNfe nota = VendaACpf();
        nota.emissao = c.emissao;
        nota.saida = c.saida;
        PastaNfe p;
        p.Grava("nota.xml", nota);
        ResultadoLeitor r = p.Le(c.sentido, c.empresa, c.mes, 2018);
        auto itens = p.Arquivo(c.sentido == E ? "NFEntrada" : "NFSaida", c.mes, 2018);
        if (!*c.aviso) {
            EXPECT_TRUE(itens.empty());
            EXPECT_TRUE(r.problemas.empty());
            continue;
        }
        ASSERT_EQ(itens.size(), 6u);
        for (const std::string& l : itens) EXPECT_EQ(Col(l, 23, 30), std::string(8, ' '));
        ASSERT_EQ(r.problemas.size(), 1u);
        EXPECT_EQ(text::to_utf8(r.problemas[0]),
                  std::string("Arquivo nota.xml: nota 3428: ") + c.aviso +
                      " não é uma data do calendário; os itens da nota ficam sem data e nenhuma nota do mês é importada");
    }
}

TEST(LeitorXml, ItemsOfOneProductAndCfopSummedIntoOneLineAndADifferentRateListed) {
    PastaNfe p;
    // The second item becomes product 1208 again, at another rate.
    NotaNfe nota = VendaACpf();
    nota.itens[1].codigo = "1208";
    nota.itens[1].pICMS = "18.00";
    p.Grava("nota.xml", nota);
    ResultadoLeitor r = p.Le(S, kDistribuidora, 8, 2018);
    auto itens = p.Arquivo("NFSaida", 8, 2018);
    ASSERT_EQ(itens.size(), 5u);
    EXPECT_EQ(r.itens, 5);
    const std::string& l = itens[0];
    EXPECT_EQ(Col(l, 44, 57), "1208          ");
    EXPECT_EQ(Col(l, 31, 43), "0000000018000");  // 6 + 12
    EXPECT_EQ(Col(l, 64, 76), "0000000015180");  // 50.60 + 101.20
    EXPECT_EQ(Col(l, 77, 82), "012000");          // the first item's rate
    EXPECT_EQ(Col(l, 83, 95), "0000000001821");  // 6.07 + 12.14
    EXPECT_EQ(Col(l, 98, 110), "0000000015180"); // base before reduction
    ASSERT_EQ(r.problemas.size(), 1u);
    EXPECT_EQ(text::to_utf8(r.problemas[0]),
              "Arquivo nota.xml: nota 3428, produto 1208, CFOP 6101: itens de alíquota 12.00 e 18.00 somados numa "
              "linha com a alíquota do primeiro");
}

TEST(LeitorXml, CnpjsWithLettersKeptWholeInEveryFile) {
    // The issuer and the customer of an exit have CNPJs with letters (written with lower case and a
    // mask in the customer's case, as a careless issuer might).
    PastaNfe p;
    NotaNfe nota = Substituicao();
    nota.emitente.cnpj = "12ABC34501DE35";
    nota.destinatario.cnpj = "ab.1cd.2ef/0001-70";
    p.Grava("nota.xml", nota);
    ResultadoLeitor r = p.Le(S, "12.ABC.345/01DE-35", 8, 2018);
    ASSERT_TRUE(r.ok()) << r.falha;
    EXPECT_EQ(r.documentos, 1);
    auto itens = p.Arquivo("NFSaida", 8, 2018);
    ASSERT_EQ(itens.size(), 4u);
    for (const std::string& l : itens) EXPECT_EQ(Col(l, 1, 14), "AB1CD2EF000170");
    auto partes = p.Arquivo("Fornecedores", 8, 2018);
    ASSERT_EQ(partes.size(), 1u);
    EXPECT_EQ(Col(partes[0], 207, 221), "1AB1CD2EF000170");
    EXPECT_EQ(Linhas(p.pasta / "CNPJ.txt"), std::vector<std::string>{"12ABC34501DE35"});

    // The same document read as the customer's entry.
    PastaNfe e;
    nota.destinatario.cnpj = "AB1CD2EF000170";
    e.Grava("nota.xml", nota);
    r = e.Le(E, "AB1CD2EF000170", 8, 2018);
    EXPECT_EQ(r.documentos, 1);
    for (const std::string& l : e.Arquivo("NFEntrada", 8, 2018)) EXPECT_EQ(Col(l, 1, 14), "12ABC34501DE35");
}

TEST(LeitorXml, AnNfceWithItsQrCodeInCdataIsReadAndAnEntityOutsideItStillRefused) {
    // The QR code as NFC-e issuers write it, with a comment and a processing instruction beside it.
    NotaNfe nota = NfceComQrCode();
    nota.qrCode = NotaNfe::QrCode::Cdata;
    const std::vector<std::pair<std::string, std::string>> cdata = {
        {"]]></qrCode>", "&lol9;]]><!-- &x; --><?nota a&b?></qrCode>"}};
    PastaNfe p;
    p.Variante(nota, "cdata.xml", cdata);
    ResultadoLeitor r = p.Le(S, "70481529000150", 10, 2018);
    ASSERT_TRUE(r.ok()) << r.falha;
    EXPECT_EQ(r.documentos, 1) << (r.problemas.empty() ? "" : text::to_utf8(r.problemas[0]));
    EXPECT_EQ(p.Arquivo("NFSaida", 10, 2018).size(), 2u);

    // The CDATA section passed over, the entity after it is still found.
    PastaNfe q;
    auto trocas = cdata;
    trocas.push_back({"<urlChave>", "<urlChave>&lol9;"});
    q.Variante(nota, "cdata.xml", trocas);
    r = q.Le(S, "70481529000150", 10, 2018);
    EXPECT_EQ(r.documentos, 0);
    ASSERT_EQ(r.problemas.size(), 1u);
    EXPECT_EQ(text::to_utf8(r.problemas[0]), "Arquivo cdata.xml: XML inválido (entidade não declarada &lol9;)");
}

TEST(LeitorXml, ADocumentIsReadInItsDeclaredEncodingOrRefusedNamingTheFile) {
    // The issuer's city "São José do Rio Pardo" and a product described with quotation marks, which
    // Windows-1252 holds at 0x93 and 0x94 (ISO-8859-1 has control characters there).
    std::string utf8 = Pedido41().Xml();
    const std::string de = "<xProd>BISCOITO INTEGRAL 400G</xProd>", para = "<xProd>BISCOITO \u201cINTEGRAL\u201d 400G</xProd>";
    utf8.replace(utf8.find(de), de.size(), para);
    const std::string latin1 = text::from_utf8(utf8);  // the same letters one byte each
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto comDeclaracao = [&](const std::string& bytes, const std::string& outra) {
        std::string x = bytes;
        return x.replace(0, declaracao.size(), outra);
    };
    std::string indefinido = comDeclaracao(latin1, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    indefinido.replace(indefinido.find("BISCOITO"), 1, "\x81");  // no character of Windows-1252
    struct Caso {
        const char* nome;
        std::string bytes;
        const char* recusa;  // empty: read
    } casos[] = {
        {"utf8.xml", utf8, ""},
        {"iso.xml", comDeclaracao(latin1, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), ""},
        {"windows.xml", comDeclaracao(latin1, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"), ""},
        {"latin1.xml", latin1, "texto fora da codificação UTF-8 que declara (linha 29)"},
        {"semdeclarar.xml", comDeclaracao(latin1, "<?xml version=\"1.0\"?>"),
         "texto fora da codificação UTF-8 (linha 29), e o documento não declara outra"},
        {"indefinido.xml", indefinido, "texto fora da codificação windows-1252 que declara (linha 1704)"},
        {"iso15.xml", comDeclaracao(latin1, "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"),
         "codificação ISO-8859-15, que o leitor não lê (lê UTF-8, windows-1252 e ISO-8859-1)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaNfe p;
        p.Escreve(c.nome, c.bytes);
        ResultadoLeitor r = p.Le(E, "50817264000100", 8, 2018);
        ASSERT_TRUE(r.ok()) << r.falha;
        if (*c.recusa) {
            EXPECT_EQ(r.documentos, 0);
            EXPECT_TRUE(p.Arquivo("NFEntrada", 8, 2018).empty());
            ASSERT_EQ(r.problemas.size(), 1u);
            EXPECT_EQ(text::to_utf8(r.problemas[0]), std::string("Arquivo ") + c.nome + ": " + c.recusa);
            continue;
        }
        EXPECT_EQ(r.documentos, 1);
        EXPECT_TRUE(r.problemas.empty()) << text::to_utf8(r.problemas[0]);
        auto partes = p.Arquivo("Fornecedores", 8, 2018);
        ASSERT_EQ(partes.size(), 1u);
        EXPECT_EQ(Col(partes[0], 148, 172), text::pad(text::from_utf8("São José do Rio Pardo"), 25));
        auto produtos = p.Arquivo("Produtos", 8, 2018);
        auto biscoito = std::find_if(produtos.begin(), produtos.end(), [](auto& l) { return Col(l, 1, 4) == "2094"; });
        ASSERT_NE(biscoito, produtos.end());
        EXPECT_EQ(text::trim(Col(*biscoito, 31, 130)), "BISCOITO \x93INTEGRAL\x94 400G");
    }
}

TEST(LeitorXml, EntitiesAreLookedForInMarkupAndTextOnlyWhereverTheyFallInTheDocument) {
    // Each fragment put into the issuer's name (or its item's start tag), after 0 to 7 blanks so that
    // it falls at every place of the eight bytes the reader looks at together.
    struct Caso {
        const char* de;
        const char* para;    // "%" stands for the blanks
        const char* recusa;  // empty: read
    } casos[] = {
        {"<xNome>", "<xNome>%<![CDATA[A & B &x; ]] ]]>", ""},
        {"<xNome>", "<xNome>%<!-- &x; -->", ""},
        {"<xNome>", "<xNome>%<!-->&x;-->", ""},  // the comment does not end at its own opening
        {"<xNome>", "<xNome>%<?nota a&x;b?>", ""},
        {"<xNome>", "<xNome>%&amp;&lt;&gt;&quot;&apos;&#233;&#xE9;", ""},
        {"<xNome>", "<xNome>%&x;", "XML inválido (entidade não declarada &x;)"},
        {"<xNome>", "<xNome>%<![CDATA[&y;]]>&x;", "XML inválido (entidade não declarada &x;)"},
        {"<xNome>", "<xNome>%<!-- -->&x;<?p?>", "XML inválido (entidade não declarada &x;)"},
        {"<xNome>", "<xNome>%<![CDATA[\xE9]]>", "texto fora da codificação UTF-8 que declara (linha 28)"},
        {"<det nItem=\"1\">", "<det nItem=\"1\"% a=\"&amp;\">", ""},
        {"<det nItem=\"1\">", "<det nItem=\"1\"% a=\"&x;\">", "XML inválido (entidade não declarada &x;)"},
    };
    for (const Caso& c : casos)
        for (int brancos = 0; brancos < 8; ++brancos) {
            std::string para = c.para;
            para.replace(para.find('%'), 1, std::string(static_cast<std::size_t>(brancos), ' '));
            SCOPED_TRACE(para);
            PastaNfe p;
            p.Variante(NfceComQrCode(), "nota.xml", {{c.de, para}});
            ResultadoLeitor r = p.Le(S, "70481529000150", 10, 2018);
            ASSERT_TRUE(r.ok()) << r.falha;
            if (*c.recusa) {
                EXPECT_EQ(r.documentos, 0);
                ASSERT_EQ(r.problemas.size(), 1u);
                EXPECT_EQ(text::to_utf8(r.problemas[0]), std::string("Arquivo nota.xml: ") + c.recusa);
            } else {
                EXPECT_EQ(r.documentos, 1) << (r.problemas.empty() ? "" : text::to_utf8(r.problemas[0]));
            }
        }
}

TEST(LeitorXml, AValueWithMorePlacesThanItsFieldIsRoundedHalfUpFromTheFirstDroppedDigit) {
    struct Caso {
        const char* escrito;     // the quantity, 3 places in its field
        const char* quantidade;  // columns 31-43
    } casos[] = {
        {"1", "0000000001000"},
        {"1.0004", "0000000001000"},
        {"1.0005", "0000000001001"},      // a dropped 5 rounds up
        {"1.00050", "0000000001001"},
        {"1.00049999", "0000000001000"},  // only the first dropped digit counts
        {"1.0006", "0000000001001"},
        {"1.0015", "0000000001002"},
        {"1.9995", "0000000002000"},      // the carry reaches the units
        {"0.0005", "0000000000001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        PastaNfe p;
        NotaNfe nota = SimplesNacional();
        nota.itens[0].quantidade = c.escrito;
        p.Grava("nota.xml", nota);
        ASSERT_EQ(p.Le(E, "36271845000169", 7, 2017).documentos, 1);
        auto itens = p.Arquivo("NFEntrada", 7, 2017);
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_EQ(Col(itens[0], 31, 43), c.quantidade);
    }
}


// Documents are prepared several at a time, but whether a product's or a partner's line is written,
// and whether a document is refused for it, follows the order of the files' names (without regard
// to case): the first document that brings a product or partner writes its line, and a later one's
// line of it, fitting or not, is neither written nor said. Each case in both orders.
TEST(LeitorXml, TheFirstDocumentInTheOrderOfTheNamesWritesAProductOrPartnerLine) {
    const NotaNfe normal = VendaACpf();
    NotaNfe ncmLongo = VendaACpf(), foneLongo = VendaACpf();
    ncmLongo.numero = "3436";
    ncmLongo.itens[0].ncm = "1008509099";
    foneLongo.numero = "3437";
    foneLongo.emitente.fone = "11912345678";
    struct Ordem {
        const char* caso;
        NotaNfe primeiro, segundo;
        int documentos;
        const char* dito;  // what the notes say of the first document; "" nothing
    } ordens[] = {
        {"NCM too long after", normal, ncmLongo, 2, ""},
        {"NCM too long first", ncmLongo, normal, 1, "não importada, NCM 1008509099 não cabe no seu campo"},
        {"phone too long after", normal, foneLongo, 2, ""},
        {"phone too long first", foneLongo, normal, 2, "telefone 11912345678"},
    };
    for (const Ordem& o : ordens) {
        SCOPED_TRACE(o.caso);
        PastaNfe p;
        // "a.xml" first ("B.xml" comes first by the names' bytes).
        const std::string nomes[] = {"a.xml", "B.xml"};
        p.Grava(nomes[0], o.primeiro);
        p.Grava(nomes[1], o.segundo);

        ResultadoLeitor r = p.Le(E, "28641359737", 8, 2018);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.documentos, o.documentos);
        std::string notas;
        for (const std::string& m : r.problemas) notas += text::to_utf8(m) + "\n";
        if (*o.dito) {
            EXPECT_NE(notas.find("Arquivo " + nomes[0] + ": "), std::string::npos) << notas;
            EXPECT_NE(notas.find(o.dito), std::string::npos) << notas;
        }
        EXPECT_EQ(notas.find(nomes[1]), std::string::npos) << notas;
        // Product 1208 and the partner written once, by the document that brought them first.
        const std::vector<std::string> produtos = p.Arquivo("Produtos", 8, 2018);
        EXPECT_EQ(std::count_if(produtos.begin(), produtos.end(),
                                [](const std::string& l) { return text::trim(Col(l, 1, 14)) == "1208"; }),
                  1);
        EXPECT_EQ(p.Arquivo("Fornecedores", 8, 2018).size(), 1u);
    }
}

// The same folder listed by the system in one order and in the reverse one gives the same files,
// byte for byte, and the same list: a company's exits to five customers whose documents share
// products at other rates (the first writes the product's line, and the customers' lines are
// written in the order their documents come).
TEST(LeitorXml, TheSameFolderListedInAnotherOrderGivesTheSameFiles) {
    PastaNfe p;
    p.Grava("3428.xml", VendaACpf());
    p.Grava("3449.xml", Remessa21());
    p.Grava("3605.xml", Substituicao());
    p.Grava("3671.xml", VendaACpfNoEstado());
    p.Grava("3686.xml", Pedido41());
    const char* saidas[] = {"CNPJ", "Produtos", "Fornecedores", "NFSaida"};
    struct Leitura {
        std::vector<std::string> problemas;
        std::map<std::string, std::string> arquivos;
    };
    auto le = [&](std::function<void(std::vector<fs::path>&)> comoListados) {
        ResultadoLeitor r = LeitorXML({files::to_program_path(p.pasta), 8, 2018, S, kDistribuidora, comoListados});
        EXPECT_TRUE(r.ok()) << r.falha;
        EXPECT_EQ(r.documentos, 5);
        Leitura l{r.problemas, {}};
        for (const char* s : saidas)
            l.arquivos[s] = Conteudo(p.pasta / (s == std::string("CNPJ") ? "CNPJ.txt" : ArquivoNfeDoMes(s, 8, 2018)));
        return l;
    };
    const Leitura comoListados = le({});
    const Leitura aoContrario = le([](std::vector<fs::path>& n) { std::reverse(n.begin(), n.end()); });
    EXPECT_EQ(aoContrario.problemas, comoListados.problemas);
    for (const char* s : saidas) {
        // The first line that differs, when one does.
        std::istringstream a(comoListados.arquivos.at(s)), b(aoContrario.arquivos.at(s));
        std::string la, lb;
        int linha = 1;
        for (; std::getline(a, la) && std::getline(b, lb) && la == lb; ++linha) {}
        EXPECT_TRUE(aoContrario.arquivos.at(s) == comoListados.arquivos.at(s)) << s << ", line " << linha << ":\n" << la << "\n" << lb;
    }
    const std::string& partes = comoListados.arquivos.at("Fornecedores");
    EXPECT_EQ(std::count(partes.begin(), partes.end(), '\n'), 5);
}

}  // namespace vorel::integration::testing
