// The page sheet and its result pages, filled from work-table rows with looked-up products, CFO
// columns and suppliers given directly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "legibilidade.h"
#include "reference_file.h"
#include "registro_cheio.h"
#include "tabelas_fixture.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/fiscal/linha_planilha.h"
#include "work_table_rows.h"
#include "vorel/core/date.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/report/pdf.h"
#include "vorel/sheets/planilha_mensal.h"

namespace vorel::sheets {
namespace {

struct Linha {
    int produto;
    int entsai;
    int dia;
    const char* numero;
    std::uint16_t cfo;
    const char* aliquota;
    const char* qtd;
    const char* base;
    const char* consFinal;
    const char* saldo;
};

dictionary::EntradaSaidaVorelRec Registro(const Linha& l) {
    dictionary::EntradaSaidaVorelRec r{};
    r.CODMERCADORIA = Decimal(l.produto);
    r.ENTSAI = static_cast<std::uint8_t>(l.entsai);
    r.DATA = date::make(2016, 7, l.dia);
    r.NUMERO = l.numero;
    r.SERIE = "1";
    r.CFO = l.cfo;
    r.ALIQUOTA = l.aliquota;
    r.QUANTIDADE = Decimal::from_string(l.qtd);
    r.BASEICMS = Decimal::from_string(l.base);
    r.SAICONSFINAL = Decimal::from_string(l.consFinal);
    r.CONFUSUFINAL = Decimal::from_string(l.consFinal) - Decimal(1);
    r.SALDOQUANTIDADE = Decimal::from_string(l.saldo);
    r.SALDOVALUNITARIO = Decimal::from_string("10.123456");
    r.SALDOBASERETENCAO = Decimal::from_string(l.saldo) * Decimal::from_string("10.12");
    return r;
}

DadosEmpresa Empresa() {
    DadosEmpresa e;
    e.nome = "12 - ACME LTDA ( SAO PAULO ) ";
    e.endereco = "RUA A, 10 SALA 2 - CENTRO";
    e.inscricao = "123456789";
    e.mostraEndereco = true;
    e.mes = 7;
    e.ano = 2016;
    return e;
}

Consultas Cadastros() {
    Consultas c;
    c.produto = [](const Decimal& codigo) {
        ProdutoPlanilha p;
        if (codigo == Decimal(1)) p = {"PARAFUSO", "UNIDADE", Decimal(18)};
        if (codigo == Decimal(2)) p = {"PORCA", "KG", Decimal::from_string("12.5")};
        return p;
    };
    c.coluna = [](std::uint16_t cfo, std::uint8_t) -> std::optional<std::uint8_t> {
        static const std::map<std::uint16_t, std::uint8_t> colunas = {{1102, 1}, {5405, 2}, {1202, 2}, {1411, 8}};
        auto it = colunas.find(cfo);
        if (it == colunas.end()) return std::nullopt;
        return it->second;
    };
    c.fornecedor = [](const Decimal& produto) -> std::uint32_t { return produto == Decimal(1) ? 40u : 0u; };
    return c;
}

// Product 1: opening balance, an entry, two sales, a sale return, a purchase return, a row of an
// unknown CFO and one without number; product 2: opening balance and a cash-register row.
const Linha kLinhas[] = {
    {1, 0, 1, "", 0, "", "0", "0", "0", "10"},
    {1, 1, 2, "501", 1102, "", "20", "200", "0", "30"},
    {1, 2, 5, "9001", 5405, "", "8", "0", "84.00", "22"},
    {1, 2, 6, "9002", 5405, "", "2", "0", "21.00", "20"},
    {1, 2, 7, "77", 1202, "", "1", "0", "10.50", "21"},
    {1, 1, 8, "502", 1411, "", "3", "30", "0", "18"},
    {1, 2, 9, "9003", 5999, "", "4", "0", "42.00", "14"},
    {1, 2, 10, "", 5405, "", "4", "0", "42.00", "14"},
    {2, 0, 1, "", 0, "", "0", "0", "0", "5"},
    {2, 2, 15, "C1", 5405, "F", "2", "0", "25.00", "3"},
};

report::Document Planilha(std::uint8_t opcao, PlanilhaMensal*& fora) {
    static std::unique_ptr<PlanilhaMensal> p;
    p = std::make_unique<PlanilhaMensal>(Empresa(), opcao, Cadastros());
    for (const Linha& l : kLinhas) p->Linha(Registro(l));
    fora = p.get();
    return p->Termina();
}

TEST(PlanilhaMensal, PageModelPerProductWithTotalsAndLastFooter) {
    PlanilhaMensal* p = nullptr;
    const report::Document d = Planilha(kResumoFornecedores, p);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(report::testing::matches_reference(report::to_text(d), "planilha_mensal.txt"));
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());  // every text whole
    const std::string primeira = report::to_text(report::Document{d.title, d.paper, d.orientation, {d.pages[0]}});
    const std::string segunda = report::to_text(report::Document{d.title, d.paper, d.orientation, {d.pages[1]}});
    EXPECT_NE(primeira.find("Soma Geral"), std::string::npos);
    EXPECT_EQ(segunda.find("Soma Geral"), std::string::npos);
    // Product 1's footer: sales 105 + 84 + 21 - 10.50 (the sale return), the purchase return
    // subtracted, the unknown row left out.
    EXPECT_NE(primeira.find("\"94,50\""), std::string::npos);
    EXPECT_NE(primeira.find("\"17,000\""), std::string::npos);
    EXPECT_EQ(p->CfosDesconhecidos().size(), 1u);

    const auto e = p->Resumo().Entradas();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].codigo, 0u);                                    // product 2: no supplier
    EXPECT_EQ(e[0].valores[0], Decimal(25));                       // the cash register adds
    EXPECT_EQ(e[1].codigo, 40u);
    EXPECT_EQ(e[1].valores[0], Decimal::from_string("94.50"));
}

// The footer totals take each row in before it prints: a page that a product's rows overflow shows
// in its footer the row that opens the next page, while the product's last page, ended by the
// product break, keeps the finished product's totals without the next product's first row.
TEST(PlanilhaMensal, AFullPagesFooterCountsTheRowThatOpensTheNextPage) {
    PlanilhaMensal folha(Empresa(), kSemResumo, Cadastros());
    folha.Linha(Registro({1, 0, 1, "", 0, "", "0", "0", "0", "50"}));
    for (int i = 0; i < 45; ++i) folha.Linha(Registro({1, 2, 5, "9001", 5405, "", "1", "0", "0", "5"}));
    folha.Linha(Registro({2, 0, 1, "", 0, "", "0", "0", "0", "9"}));
    folha.Linha(Registro({2, 2, 6, "9002", 5405, "", "7", "0", "0", "2"}));
    const report::Document d = folha.Termina();
    ASSERT_EQ(d.pages.size(), 3u);  // 41 rows on the first page, the rest of product 1, product 2
    // Column 08's total in each page's footer.
    const auto saidas = [&](std::size_t pagina) {
        const std::string t = report::to_text(report::Document{d.title, d.paper, d.orientation, {d.pages[pagina]}});
        const auto at = t.find("text 3260,7624 ");
        if (at == std::string::npos) return std::string();
        const auto aspas = t.rfind('"', t.find('\n', at) - 1);
        return t.substr(t.rfind('"', aspas - 1) + 1, aspas - t.rfind('"', aspas - 1) - 1);
    };
    EXPECT_EQ(saidas(0), "41,000");  // the opening balance, 40 exits, and the exit opening page 2
    EXPECT_EQ(saidas(1), "45,000");  // product 1 whole, not product 2's exit of 7
    EXPECT_EQ(saidas(2), "");        // the last page's footer holds only its number
}

// Product 0 (an imported line whose product is not registered) is a product like any other: its
// line before product 1's gets a page, a header and footer totals of its own, and product 1 its own
// page with its own description in the header and in the summary.
TEST(PlanilhaMensal, ProductZeroBeforeProductOneHasItsOwnPageHeaderAndTotals) {
    PlanilhaMensal folha(Empresa(), kResumoProdutos, Cadastros());
    for (const Linha& l : {Linha{0, 2, 3, "88", 5405, "", "3", "0", "30.00", "-3"},
                           Linha{1, 0, 1, "", 0, "", "0", "0", "0", "10"},
                           Linha{1, 2, 5, "9001", 5405, "", "8", "0", "84.00", "2"},
                           Linha{2, 2, 6, "9002", 5405, "", "1", "0", "10.00", "4"}})
        folha.Linha(Registro(l));
    const report::Document d = folha.Termina();
    ASSERT_EQ(d.pages.size(), 3u);
    const auto pagina = [&](std::size_t i) {
        return report::to_text(report::Document{d.title, d.paper, d.orientation, {d.pages[i]}});
    };
    // The product line of the header, and the footer's total of column 08.
    const auto mercadoria = [&](std::size_t i) {
        const std::string t = pagina(i);
        const auto at = t.find("text 4140,1038 ");
        if (at == std::string::npos) return std::string();
        const auto fim = t.rfind('"', t.find('\n', at));
        return t.substr(t.rfind('"', fim - 1) + 1, fim - t.rfind('"', fim - 1) - 1);
    };
    EXPECT_EQ(mercadoria(0), "0 - ");
    EXPECT_EQ(mercadoria(1), "1 - PARAFUSO");
    EXPECT_EQ(mercadoria(2), "2 - PORCA");
    EXPECT_NE(pagina(0).find("fixed \"3,000\""), std::string::npos);  // product 0's exit alone
    EXPECT_EQ(pagina(0).find("9001"), std::string::npos);
    EXPECT_NE(pagina(1).find("9001"), std::string::npos);
    EXPECT_EQ(pagina(1).find("\"88\""), std::string::npos);
    EXPECT_NE(pagina(1).find("text 3260,7624 616x125 right \"Courier New\" 6pt fixed \"8,000\""), std::string::npos);

    const auto e = folha.Resumo().Entradas();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].valores[0], Decimal(30));
    EXPECT_EQ(e[1].descricao, "PARAFUSO");
    EXPECT_EQ(e[1].valores[0], Decimal(84));
}

// Filled with the longest values its fields hold (the company's name, city and address, the
// product's description, invoice numbers, quantities and amounts), the sheet prints every text
// whole (a name or an amount too wide for its box smaller, a document number in the lines of its
// column), apart from the others and clear of the column borders. The first product's rows run
// over two pages and sum to the widest footer totals (-999.999.999,999 in 04 and 08,
// -999.999.999,99 in the others): both its pages' footers print them; the second product's page
// ends the report with "Página:" alone.
TEST(PlanilhaMensal, FullWidthValuesStayReadable) {
    using vorel::testing::TextoCheio;
    DadosEmpresa e = Empresa();
    e.nome = "65535 - " + TextoCheio(40) + " ( " + TextoCheio(25) + " ) ";
    e.endereco = TextoCheio(40) + ", 999999 " + TextoCheio(25) + " - " + TextoCheio(25);
    e.inscricao = "99999999999999999999";
    e.rodape = TextoCheio(80);
    Consultas c = Cadastros();
    c.produto = [](const Decimal&) { return ProdutoPlanilha{TextoCheio(100), "UNIDADE", Decimal::from_string("99.999")}; };
    PlanilhaMensal folha(e, kSemResumo, c);
    const auto cheio = [](const char* produto, int entsai, std::uint16_t cfo) {
        dictionary::EntradaSaidaVorelRec r{};
        vorel::testing::PreencheCheio(dictionary::EntradaSaidaVorel(), r);
        r.ENTSAI = static_cast<std::uint8_t>(entsai);
        r.CFO = cfo;
        r.SCFO = cfo;
        r.DATA = date::make(2016, 7, 31);
        r.SDATA = r.DATA;
        r.CODMERCADORIA = Decimal::from_string(produto);
        r.SCODMERCADORIA = r.CODMERCADORIA;
        r.NUMERO = "999999999999999";
        r.SNUMERO = r.NUMERO;
        r.ALIQUOTA = "";
        r.SALIQUOTA = "";
        return r;
    };
    const char* kPrimeiro = "99999999999998";
    const Decimal quantidade = Decimal::from_string("-999999999.999"), valor = Decimal::from_string("-999999999.99");
    dictionary::EntradaSaidaVorelRec entrada = cheio(kPrimeiro, 1, 1102);  // column 1: 04, 05, 10 to 16
    entrada.QUANTIDADE = quantidade;
    entrada.BASEICMS = valor;
    for (auto* v : {&entrada.SAICONSFINAL, &entrada.SAINREALIZADO, &entrada.SAIISENTA, &entrada.SAIOUTORUF,
                    &entrada.SAISUBSEQUENTE, &entrada.CONFUSUFINAL, &entrada.CONFENTRADASDEMHIP})
        *v = valor;
    dictionary::EntradaSaidaVorelRec saida = cheio(kPrimeiro, 2, 5405);  // column 2: 08 alone
    saida.QUANTIDADE = quantidade;
    for (auto* v : {&saida.SAICONSFINAL, &saida.SAINREALIZADO, &saida.SAIISENTA, &saida.SAIOUTORUF,
                    &saida.SAISUBSEQUENTE, &saida.CONFUSUFINAL, &saida.CONFENTRADASDEMHIP})
        *v = Decimal();
    folha.Linha(cheio(kPrimeiro, 0, 0));
    folha.Linha(entrada);
    folha.Linha(saida);
    // Rows of a CFO not registered print their date and balances and leave the totals as they are.
    for (int i = 0; i < 45; ++i) folha.Linha(cheio(kPrimeiro, 2, 5999));
    for (const auto& [entsai, cfo] : {std::pair{0, 0}, std::pair{1, 1102}, std::pair{2, 5405}})
        folha.Linha(cheio("99999999999999", entsai, static_cast<std::uint16_t>(cfo)));
    const report::Document d = folha.Termina();
    ASSERT_EQ(d.pages.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto vezes = [&](std::string_view t) { return vorel::testing::Ocorrencias(d, t, i); };
        EXPECT_GE(vezes("Soma Geral"), 1u) << i;
        // 04 and 08 in the footer (and the two rows' 04 and 08 on the first page); 05 and 10 to 16.
        EXPECT_EQ(vezes("\"-999.999.999,999\""), i == 0 ? 4u : 2u) << i;
        EXPECT_GE(vezes("\"-999.999.999,99\""), 8u) << i;
    }
    vorel::testing::GravaPaginas(d, "planilha_mensal_cheia");
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
}

// A product's rows over two pages, each as wide as its fields hold (an entry's quantity of
// -9.999.999.999,999, base of -99.999.999.999,99 and amounts of -999.999.999,99 in 10 to 16; an
// exit's quantity as wide): the first page's footer sums 21 entries and 20 exits, -2.099.999.999.999,79
// in 05 and -20.999.999.999,79 in 12's narrow column, and the second page's more, every total whole.
TEST(PlanilhaMensal, FooterTotalsOfAPageOfTheWidestRowsPrintWhole) {
    PlanilhaMensal folha(Empresa(), kSemResumo, Cadastros());
    folha.Linha(Registro({1, 0, 1, "", 0, "", "0", "0", "0", "0"}));
    for (int i = 0; i < 23; ++i)
        for (const int entsai : {1, 2}) {
            dictionary::EntradaSaidaVorelRec r =
                Registro({1, entsai, 5, "999999", static_cast<std::uint16_t>(entsai == 1 ? 1102 : 5405), "",
                          "-9999999999.999", entsai == 1 ? "-99999999999.99" : "0", "0", "0"});
            if (entsai == 1)
                for (auto* v : {&r.SAICONSFINAL, &r.SAINREALIZADO, &r.SAIISENTA, &r.SAIOUTORUF, &r.SAISUBSEQUENTE,
                                &r.CONFUSUFINAL, &r.CONFENTRADASDEMHIP})
                    *v = Decimal::from_string("-999999999.99");
            folha.Linha(r);
        }
    folha.Linha(Registro({2, 0, 1, "", 0, "", "0", "0", "0", "9"}));
    const report::Document d = folha.Termina();
    ASSERT_EQ(d.pages.size(), 3u);
    vorel::testing::GravaPaginas(d, "planilha_mensal_somas");
    const std::string um = report::to_text(report::Document{d.title, d.paper, d.orientation, {d.pages[0]}});
    EXPECT_NE(um.find("\"-2.099.999.999.999,79\""), std::string::npos) << um;
    EXPECT_NE(um.find("\"-20.999.999.999,79\""), std::string::npos) << um;
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
}

// A return of columns 2 to 6 (1661) prints its number among the entries (02) and its series among
// the exits (07), as an entry row and as an exit row alike; a purchase (column 1) prints both
// among the entries.
TEST(PlanilhaMensal, ReturnsPrintTheirNumberAmongTheEntriesAndTheirSeriesAmongTheExits) {
    Consultas c = Cadastros();
    c.coluna = [](std::uint16_t cfo, std::uint8_t) -> std::optional<std::uint8_t> { return cfo == 1661 ? 2 : 1; };
    PlanilhaMensal folha(Empresa(), kSemResumo, c);
    const Linha linhas[] = {{1, 1, 2, "501", 1661, "", "1", "0", "10.00", "1"},
                            {1, 2, 3, "502", 1661, "", "1", "0", "10.00", "2"},
                            {1, 1, 4, "503", 1102, "", "1", "10", "0", "3"}};
    for (const Linha& l : linhas) {
        dictionary::EntradaSaidaVorelRec r = Registro(l);
        r.SERIE = "2";
        folha.Linha(r);
    }
    // The detail rows' texts by row and by left edge.
    std::map<int, std::map<int, std::string>> celulas;
    std::istringstream texto(report::to_text(folha.Termina()));
    for (std::string linha; std::getline(texto, linha);) {
        int x = 0, y = 0;
        if (linha.find("Courier New") == std::string::npos || std::sscanf(linha.c_str(), " text %d,%d", &x, &y) != 2)
            continue;
        celulas[y][x] = linha.substr(linha.rfind(" \"") + 1);
    }
    const int margem = 240 + 10;  // the page's left margin and the cell's inset
    std::vector<std::vector<std::string>> vistas;  // columns 02, 03 and 07 of each row with a date
    for (auto& [y, linha] : celulas)
        if (linha.count(margem + 83)) vistas.push_back({linha[margem + 500], linha[margem + 854], linha[margem + 2781]});
    const std::vector<std::vector<std::string>> esperadas = {
        {"\"501\"", "", "\"2\""}, {"\"502\"", "", "\"2\""}, {"\"503\"", "\"2\"", ""}};
    EXPECT_EQ(vistas, esperadas);
}

// An invoice number of 10 digits, the most its field holds, prints whole in column 02 (an entry)
// and column 06 (an exit), in a smaller type where 6 points would run past the column.
TEST(PlanilhaMensal, TenDigitInvoiceNumbersPrintWhole) {
    PlanilhaMensal folha(Empresa(), kSemResumo, Cadastros());
    folha.Linha(Registro({1, 1, 2, "4294967295", 1102, "", "1", "10", "0", "1"}));
    folha.Linha(Registro({1, 2, 3, "4294967294", 5405, "", "1", "0", "10.00", "0"}));
    const report::Document d = folha.Termina();
    const std::string texto = report::to_text(d);
    EXPECT_NE(texto.find("\"4294967295\""), std::string::npos) << texto;
    EXPECT_NE(texto.find("\"4294967294\""), std::string::npos) << texto;
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
}

TEST(PlanilhaMensal, SummaryByProductKeysOnTheProductCode) {
    PlanilhaMensal* p = nullptr;
    (void)Planilha(kResumoProdutos, p);
    const auto e = p->Resumo().Entradas();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].codigo, 1u);
    EXPECT_EQ(e[0].descricao, "PARAFUSO");
    EXPECT_EQ(e[1].codigo, 2u);
    (void)Planilha(kSemResumo, p);
    EXPECT_TRUE(p->Resumo().Vazio());
}

// The summary by product keys on the whole product code: a code of 13 digits prints whole on the
// result page, apart from the product whose code its lower 32 bits are.
TEST(PlanilhaMensal, SummaryByProductKeepsTheWholeProductCode) {
    const Decimal longo = Decimal::from_string("7891234567890");
    const Decimal curto = Decimal::from_string("1379645138");  // 7891234567890 modulo 2^32
    Consultas c = Cadastros();
    c.produto = [&](const Decimal& codigo) {
        return ProdutoPlanilha{codigo == longo ? "AGUA MINERAL" : "PARAFUSO", "UNIDADE", Decimal(18)};
    };
    PlanilhaMensal folha(Empresa(), kResumoProdutos, c);
    for (const auto& [produto, venda] : {std::pair{curto, "21.00"}, std::pair{longo, "84.00"}}) {
        dictionary::EntradaSaidaVorelRec r = Registro({1, 2, 5, "9001", 5405, "", "8", "0", venda, "1"});
        r.CODMERCADORIA = produto;
        folha.Linha(r);
    }
    const auto e = folha.Resumo().Entradas();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].codigo, curto);
    EXPECT_EQ(e[0].valores[0], Decimal(21));
    EXPECT_EQ(e[1].codigo, longo);
    EXPECT_EQ(e[1].descricao, "AGUA MINERAL");
    EXPECT_EQ(e[1].valores[0], Decimal(84));
    const std::string pagina =
        report::to_text(DocumentoResultado(MembroResultado::Produtos, folha.Resumo(), Empresa(), {}));
    EXPECT_NE(pagina.find("\"  7891234567890\""), std::string::npos) << pagina;
    EXPECT_NE(pagina.find("\"     1379645138\""), std::string::npos) << pagina;
}

TEST(PlanilhaMensal, ResultPagesAgainstReferenceAndCallersPagesFirst) {
    ResumoPlanilha r;
    LinhaPlanilha l;
    l.tipo = {TipoLinha::Coluna, 2};
    l.valores = {Decimal(100), Decimal(0), Decimal(0), Decimal(30), Decimal(0), Decimal(120), Decimal(10)};
    r.Acumula(0, "SEM", l);
    r.Acumula(40, "PARAFUSO", l);
    r.Acumula(41, "PORCA", l);
    const auto fornecedor = [](std::uint32_t c) -> std::optional<std::string> {
        if (c == 40) return std::string("DISTRIBUIDORA X");
        return std::nullopt;  // 41: inactive
    };
    const struct {
        MembroResultado membro;
        const char* referencia;
    } casos[] = {{MembroResultado::Produtos, "resultado_produtos.txt"},
                 {MembroResultado::Fornecedor, "resultado_fornecedor.txt"},
                 {MembroResultado::ModeloNovo, "resultado_modelo_novo.txt"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.referencia);
        const report::Document d = DocumentoResultado(k.membro, r, Empresa(), fornecedor);
        EXPECT_TRUE(report::testing::matches_reference(report::to_text(d), k.referencia));
    }
    PlanilhaMensal* p = nullptr;
    const report::Document folhas = Planilha(kSemResumo, p);
    const report::Document juntas = DocumentoResultado(MembroResultado::Produtos, r, Empresa(), {}, &folhas);
    ASSERT_EQ(juntas.pages.size(), 3u);
    EXPECT_EQ(juntas.pages[0].number, folhas.pages[0].number);
    EXPECT_EQ(juntas.pages[2].number, 1);
    EXPECT_TRUE(DocumentoResultado(MembroResultado::Produtos, ResumoPlanilha{}, Empresa(), {}).empty());

    // A PDF of the sheet, kept for a look when asked for.
    if (const char* pasta = std::getenv("VOREL_SHEET_PDF")) {
        ASSERT_TRUE(report::write_pdf(folhas, std::string(pasta) + "/planilha.pdf").ok());
        ASSERT_TRUE(report::write_pdf(DocumentoResultado(MembroResultado::Fornecedor, r, Empresa(), fornecedor),
                                      std::string(pasta) + "/resultado.pdf").ok());
    }
}

// Filled with the longest values (the supplier's and product's names, codes of ten and fifteen
// digits, every sum of fifteen characters with its minus, results A and B as long), the three result
// pages print every text whole (a name or a sum too long for its box smaller), none runs into
// another and no rule crosses one. So do they with two suppliers' totals each of a page of rows as
// wide as their fields hold (-20.999.999.999,79, as the sheet's footer above sums them) and the
// footer's sums of both.
TEST(PlanilhaMensal, ResultPagesFullWidthSumsStayReadable) {
    using vorel::testing::TextoCheio;
    const auto d = [](const char* v) { return Decimal::from_string(v); };
    LinhaPlanilha l;
    l.tipo = {TipoLinha::Coluna, 2};
    // A = 10 - 15 and B = 13 - 16 as long as the columns.
    l.valores = {d("-500000000.00"), d("-999999999.99"), d("-999999999.99"), d("-500000000.00"),
                 d("-999999999.99"), d("499999999.99"), d("499999999.99")};
    ResumoPlanilha r, produto, paginas;
    r.Acumula(4294967295u, TextoCheio(100), l);
    produto.Acumula(Decimal::from_string("999999999999999"), TextoCheio(100), l);  // a product code's 15 digits
    LinhaPlanilha pagina = l;
    pagina.valores = {d("-20999999999.79"), d("-20999999999.79"), d("-20999999999.79"), d("-20999999999.79"),
                      d("-20999999999.79"), d("20999999999.79"), d("20999999999.79")};
    paginas.Acumula(4294967294u, TextoCheio(100), pagina);
    paginas.Acumula(4294967295u, TextoCheio(100), pagina);
    DadosEmpresa e = Empresa();
    e.nome = "65535 - " + TextoCheio(40) + " ( " + TextoCheio(25) + " ) ";
    e.endereco = TextoCheio(40) + ", 999999 " + TextoCheio(25) + " - " + TextoCheio(25);
    e.inscricao = "99999999999999999999";
    const auto fornecedor = [](std::uint32_t) -> std::optional<std::string> { return TextoCheio(100); };
    const std::pair<MembroResultado, const ResumoPlanilha*> casos[] = {{MembroResultado::Produtos, &r},
                                                                       {MembroResultado::Produtos, &produto},
                                                                       {MembroResultado::Fornecedor, &r},
                                                                       {MembroResultado::ModeloNovo, &r},
                                                                       {MembroResultado::Produtos, &paginas},
                                                                       {MembroResultado::Fornecedor, &paginas}};
    for (const auto& [membro, resumo] : casos) {
        SCOPED_TRACE(static_cast<int>(membro));
        const report::Document doc = DocumentoResultado(membro, *resumo, e, fornecedor);
        ASSERT_FALSE(doc.pages.empty());
        vorel::testing::GravaPaginas(doc, "resultado_cheio" + std::to_string(static_cast<int>(membro)) +
                                              (resumo == &paginas ? "_paginas" : ""));
        EXPECT_THAT(vorel::testing::FigurasCortadas(doc), ::testing::IsEmpty());
        EXPECT_THAT(vorel::testing::TextosIlegiveis(doc), ::testing::IsEmpty());
    }
}

// The procedure reads the work table with the fields a row's placement uses only: every kind of
// row, each with every field set, read back so prints the pages, names the unknown CFOs and sums
// the summary as the whole rows do.
struct PlanilhaDaTabelaTest : testing::TabelasFixture {};

TEST_F(PlanilhaDaTabelaTest, RowsReadWithTheSheetsFieldsPrintAsTheWholeRows) {
    const std::vector<dictionary::EntradaSaidaVorelRec> linhas = vorel::testing::RowsOfKinds({
        {1, 1, 0, 0, 0, "", true},           // the opening balance
        {1, 2, 1, 1102, 1, "", false},       // an entry with its base (column 1)
        {1, 3, 1, 1411, 1, "", false},       // a purchase return (column 8, subtracted)
        {1, 4, 1, 1407, 2, "", false},       // an entry of the other hypotheses (column 7)
        {1, 5, 2, 5405, 1, "", false},       // a sale to the final consumer (column 2)
        {1, 6, 2, 1661, 1, "", false},       // its number among the entries
        {1, 7, 2, 5409, 1, "", false},       // a return to the stock (column 9)
        {1, 8, 2, 5405, 3, "", false},       // the same CFO under a complement not registered
        {1, 9, 2, 5405, 1, "", true},        // no number: skipped
        {2, 1, 0, 0, 0, "", true},
        {2, 10, 2, 5405, 1, "F", false},     // a cash-register row
        {2, 11, 2, 5405, 1, "X", false},     // an unknown rate field
    });
    Consultas cadastros = Cadastros();
    cadastros.coluna = [](std::uint16_t cfo, std::uint8_t complemento) -> std::optional<std::uint8_t> {
        static const std::map<std::pair<int, int>, std::uint8_t> colunas = {
            {{1102, 1}, 1}, {{1411, 1}, 8}, {{1407, 2}, 7}, {{5405, 1}, 2}, {{1661, 1}, 3}, {{5409, 1}, 9}};
        auto it = colunas.find({cfo, complemento});
        if (it == colunas.end()) return std::nullopt;
        return it->second;
    };
    const auto folha = [&](PlanilhaMensal& p) {
        const report::Document d = p.Termina();
        std::string texto = report::to_text(d) + report::to_text(DocumentoResultado(
                                                     MembroResultado::Produtos, p.Resumo(), Empresa(), {}));
        for (const auto& [cfo, complemento] : p.CfosDesconhecidos())
            texto += "\n" + std::to_string(cfo) + "-" + std::to_string(complemento);
        return texto;
    };
    PlanilhaMensal inteiras(Empresa(), kResumoProdutos, cadastros);
    for (const auto& r : linhas) inteiras.Linha(r);
    PlanilhaMensal lidas(Empresa(), kResumoProdutos, cadastros);
    vorel::testing::ReadBack(root + "trabalho.tps", linhas, dictionary::keys::ESA_KEY_DATA_ENTSAI_NUM_AUX,
                             fiscal::LeSoCamposDaLinha,
                             [&](const dictionary::EntradaSaidaVorelRec& r) { lidas.Linha(r); });
    const std::string esperado = folha(inteiras);
    EXPECT_NE(esperado.find("5405-3"), std::string::npos);
    EXPECT_EQ(folha(lidas), esperado);
}

}  // namespace
}  // namespace vorel::sheets
