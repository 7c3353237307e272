// The management text sheet: its detail line, grid and continuation, a month against a reference
// text, and a product longer than a page going on under its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "reference_file.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/sheets/planilha_gestao_texto.h"

namespace vorel::sheets {
namespace {

Decimal D(const char* s) { return Decimal::from_string(s); }

const std::vector<std::size_t> kBarras = {1, 12, 19, 23, 39, 52, 61, 65, 79, 89, 102, 115, 129, 142, 155, 169, 183,
                                          200, 211, 224};

std::vector<std::size_t> Barras(const std::string& l) {
    std::vector<std::size_t> b;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == '|') b.push_back(i + 1);
    return b;
}

TEST(PlanilhaGestaoTexto, DetailLineGridAndContinuation) {
    LinhaPlanilha l;
    l.data = date::make(2016, 7, 5);
    l.entNumero = " 1.234";
    l.entSerie = "1";
    l.entQuantidade = D("1234.5");
    l.entBase = D("-70");
    l.saiNumero = "ABC1234567890";
    l.saiQuantidade = D("4");
    l.saiValUnitario = D("6");
    for (std::size_t i = 0; i < kValores; ++i) l.valores[i] = Decimal(static_cast<int>(i + 10));
    l.saldoQuantidade = D("16");
    l.saldoValUnitario = D("6");
    l.saldoBase = D("96");
    const std::string linha = LinhaDetalheGestaoTexto(l);
    EXPECT_EQ(linha.size(), 224u);
    EXPECT_EQ(Barras(linha), kBarras);
    EXPECT_EQ(linha.substr(0, 25), "|05/07/2016| 1.234| 1 |  ");
    EXPECT_NE(linha.find("    1.234,500|      -70,00|ABC12345| "), std::string::npos) << linha;
    EXPECT_EQ(linha.substr(210), "|       96,00|");

    const std::string grade = kGradeGestaoTexto;
    EXPECT_EQ(grade.size(), 225u);
    EXPECT_EQ(Barras(grade), kBarras);

    const std::vector<std::string> c = ContinuacoesGestaoTexto(l);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].size(), 224u);
    EXPECT_EQ(Barras(c[0]), kBarras);
    EXPECT_EQ(c[0].substr(52, 8), "67890   ");
    EXPECT_EQ(c[0].substr(0, 19), "|          |      |");  // zeros, dates and the entry number blank
    l.saiNumero = "  123456";
    EXPECT_TRUE(ContinuacoesGestaoTexto(l).empty());
}

struct Saida {
    std::vector<std::string> linhas;
    GravaLinha grava() {
        return [this](std::string_view l) {
            linhas.emplace_back(l);
            return report::Outcome::success();
        };
    }
    std::string Texto() const {
        std::string t;
        for (const std::string& l : linhas) t += l + "\n";
        return t;
    }
};

shell::CodigosImpressoraRec Codigos(int nlinhas) {
    shell::CodigosImpressoraRec c;
    c.CPI10 = "<10>";
    c.CPI17 = "<17>";
    c.NLINHAS = nlinhas;
    return c;
}

dictionary::EntradaSaidaVorelRec Row(int produto, std::uint16_t cfo, const char* q, const char* b, int dia,
                                     const char* numero, const char* aliquota = "") {
    dictionary::EntradaSaidaVorelRec r{};
    r.ENTSAI = cfo != 0 && cfo < 5000 ? 1 : 2;
    r.DATA = date::make(2016, 7, dia);
    r.NUMERO = numero;
    r.SERIE = "1";
    r.CFO = cfo;
    r.QUANTIDADE = D(q);
    r.BASEICMS = D(b);
    r.CODMERCADORIA = produto;
    r.ALIQUOTA = aliquota;
    return r;
}

ConsultasGestao Consultas() {
    ConsultasGestao c;
    c.coluna = [](std::uint16_t cfo, std::uint8_t) -> std::optional<std::uint8_t> {
        if (cfo == 1403) return 1;
        if (cfo == 5405) return 2;
        if (cfo == 6404) return 5;
        return std::nullopt;
    };
    c.saldoAnterior = [](const Decimal& produto) {
        return produto == Decimal(5) ? SaldoGestao{D("10"), D("5"), D("50")} : SaldoGestao{};
    };
    c.entradas = [](const Decimal&, date::Day ate, const std::function<bool(const EntradaAnterior&)>& v) {
        if (date::make(2016, 7, 5) <= ate) (void)v({date::make(2016, 7, 5), D("10"), D("50"), false});
    };
    return c;
}

CabecalhoTexto Cab() {
    CabecalhoTexto c;
    c.empresa = "12 - ACME LTDA ( SAO PAULO ) ";
    c.inscricao = "123456789";
    c.mes = 7;
    c.ano = 2016;
    return c;
}

ProdutoPlanilha Produto(const Decimal& codigo) {
    return {codigo == Decimal(5) ? "PARAFUSO" : "PORCA", "UN", D("18")};
}

// An NF-e number of 9 digits, and a typed one of 10, print whole in the 6 positions of column 02 and
// the 8 of column 06: the first positions on the detail line, the rest under them on one
// continuation line, every other column blank there.
TEST(PlanilhaGestaoTexto, LongInvoiceNumbersGoOnInAContinuationLine) {
    struct Caso {
        const char* nome;
        const char *entrada, *saida;
        const char *col02, *col06, *resto02, *resto06;
    } casos[] = {
        {"entry of 9 digits", "123456789", "", "123456", "        ", "789   ", "        "},
        {"exit of 10 digits", "", "4294967295", "      ", "42949672", "      ", "95      "},
        {"both", "4294967295", "123456789", "429496", "12345678", "7295  ", "9       "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        LinhaPlanilha l;
        l.data = date::make(2016, 7, 5);
        l.entNumero = k.entrada;
        l.saiNumero = k.saida;
        const std::string linha = LinhaDetalheGestaoTexto(l);
        EXPECT_EQ(linha.substr(12, 6), k.col02);
        EXPECT_EQ(linha.substr(52, 8), k.col06);
        const std::vector<std::string> c = ContinuacoesGestaoTexto(l);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(Barras(c[0]), kBarras);
        EXPECT_EQ(c[0].substr(12, 6), k.resto02);
        EXPECT_EQ(c[0].substr(52, 8), k.resto06);
        std::string semNumeros = c[0];
        semNumeros.replace(12, 6, 6, ' ').replace(52, 8, 8, ' ');
        EXPECT_EQ(semNumeros, LinhaDetalheGestaoTexto(LinhaPlanilha{}));
    }

    // Through the sheet, from the work table's numbers: an entry's number keeps its points when it
    // fits the column, and its digits, whole, when it does not.
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    TextoPlanilhaGestao t(v, Cab(), Codigos(66), "", s.grava(), Produto, false);
    ASSERT_TRUE(t.Linha(Row(5, 1403, "10", "70", 5, "123456"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(5, 1403, "10", "70", 6, "1234567"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(5, 1403, "10", "70", 7, "4294967295"), kLoteAtual, 3).ok());
    std::vector<std::string> coluna02;
    for (std::size_t i = 18; i < s.linhas.size(); ++i)  // after the page header; the opening line has none
        if (s.linhas[i].size() == 228 && s.linhas[i].substr(16, 6) != "      ") coluna02.push_back(s.linhas[i].substr(16, 6));
    EXPECT_EQ(coluna02, (std::vector<std::string>{"123456", "123456", "7     ", "429496", "7295  "}));
}

TEST(PlanilhaGestaoTexto, WorkedMonthAgainstReference) {
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    TextoPlanilhaGestao t(v, Cab(), Codigos(66), "RODAPE", s.grava(), Produto, false);
    ASSERT_TRUE(t.Linha(Row(5, 1403, "10", "70", 5, "1234"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(5, 5405, "4", "30", 10, "    77"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(5, 6404, "2", "0", 12, "ECF1234567890", "F"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(6, 5405, "1", "0", 12, "    78"), kLoteAtual, 0).ok());
    ASSERT_TRUE(t.Fecha([](std::uint32_t c) -> std::optional<std::string> {
                     if (c == 3) return std::string("FORNECEDOR TRES");
                     return std::nullopt;
                 }, false).ok());
    EXPECT_TRUE(report::testing::matches_reference(s.Texto(), "planilha_gestao_texto.txt"));
}

// Amounts of R$ 10 million and more print every digit in their columns, without the thousands
// points when these do not fit; an amount too long even so ends the sheet with its value and column
// named instead of a column of '#'.
TEST(PlanilhaGestaoTexto, LargeAmountsPrintEveryDigitOrStopTheSheet) {
    LinhaPlanilha l;
    l.data = date::make(2016, 7, 5);
    l.entNumero = "123456";
    l.entQuantidade = D("1");
    l.entBase = D("12000000");
    l.valores[0] = D("-99999999.99");
    l.saldoBase = D("12000000");
    const std::string linha = LinhaDetalheGestaoTexto(l);
    EXPECT_EQ(linha.size(), 224u);
    EXPECT_EQ(Barras(linha), kBarras);
    EXPECT_EQ(linha.find('#'), std::string::npos) << linha;
    EXPECT_NE(linha.find("|123456|"), std::string::npos) << linha;
    EXPECT_NE(linha.find("| 12000000,00|"), std::string::npos) << linha;  // column 05
    EXPECT_EQ(linha.substr(210), "| 12000000,00|");                       // column 19
    EXPECT_NE(linha.find("|-99999999,99|"), std::string::npos) << linha;   // column 10
    l.valores[0] = D("-999999999.99");
    try {
        (void)LinhaDetalheGestaoTexto(l);
        ADD_FAILURE() << "printed in part";
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        EXPECT_EQ(std::string(e.what()),
                  "O valor -999999999,99 não cabe na coluna \"10 Saída Usuário Final\" (12 posições).");
    }
}

// A product's month of 3.000.000 units in (R$ 150.000.000,00), 1.500.000 to consumers and 1.234.567
// to another state, followed by another product: the first page's "Totais" print every digit (the
// base without its thousands points); twelve more entries and exits of 99.999.999,999 units then
// sum column 08 past its 13 positions, and the sheet stops at that footer naming the sum and the
// column instead of printing it cut.
TEST(PlanilhaGestaoTexto, FooterTotalsPrintWholeOrStopTheSheet) {
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    TextoPlanilhaGestao t(v, Cab(), Codigos(66), "", s.grava(), Produto, false);
    ASSERT_TRUE(t.Linha(Row(5, 1403, "3000000", "150000000", 2, "1"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(5, 5405, "1500000", "0", 3, "2"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(5, 6404, "1234567", "0", 4, "3"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Linha(Row(6, 1403, "1", "1", 4, "4"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Fecha({}, false).ok());
    const auto totais = std::find_if(s.linhas.begin(), s.linhas.end(),
                                     [](const std::string& l) { return l.rfind("|     Totais", 0) == 0; });
    ASSERT_NE(totais, s.linhas.end());
    EXPECT_EQ(totais->size(), 224u);
    EXPECT_EQ(totais->find('#'), std::string::npos) << *totais;
    EXPECT_NE(totais->find("|  3.000.000,000|150000000,00|"), std::string::npos) << *totais;   // 04 and 05
    EXPECT_NE(totais->find(" 2.734.567,000|"), std::string::npos) << *totais;                   // 08
    // 10 and 13 at the average of the 3.000.010 units, 49,999850 (kept at six places).
    EXPECT_NE(totais->find(" 74999775,00|        0,00|"), std::string::npos) << *totais;      // 10
    EXPECT_NE(totais->find("| 61728164,81|"), std::string::npos) << *totais;                   // 13

    ValorMedioGestao w(o, Consultas());
    Saida x;
    TextoPlanilhaGestao u(w, Cab(), Codigos(66), "", x.grava(), Produto, false);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(u.Linha(Row(6, 1403, "99999999.999", "99999999.99", 5, "5"), kLoteAtual, 3).ok());
        ASSERT_TRUE(u.Linha(Row(6, 6404, "99999999.999", "0", 6, "6"), kLoteAtual, 3).ok());
    }
    const report::Outcome fim = u.Fecha({}, false);
    EXPECT_EQ(fim.error, "O valor 1199999999,988 não cabe na coluna \"Totais 08 Quantidade\" (13 posições).");
    for (const std::string& l : x.linhas) EXPECT_EQ(l.rfind("|     Totais", 0), std::string::npos) << l;
}

TEST(PlanilhaGestaoTexto, LongProductGoesOnUnderItsHeaders) {
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    const int nlinhas = 30;  // 25 lines before the footer: the header and 7 lines a page
    TextoPlanilhaGestao t(v, Cab(), Codigos(nlinhas), "", s.grava(), Produto, false);
    for (int i = 1; i <= 15; ++i)  // the opening and 15 exits: 16 lines, three pages
        ASSERT_TRUE(t.Linha(Row(5, 5405, "0.1", "0", i, "    77"), kLoteAtual, 0).ok());
    ASSERT_TRUE(t.Fecha({}, false).ok());
    std::vector<std::size_t> fimDePagina;
    for (std::size_t i = 0; i < s.linhas.size(); ++i)
        if (s.linhas[i] == "\f") fimDePagina.push_back(i + 1);
    ASSERT_GE(fimDePagina.size(), 4u);  // three sheet pages and the result page
    EXPECT_EQ(fimDePagina[0], 30u);
    EXPECT_EQ(fimDePagina[1], 60u);
    EXPECT_EQ(fimDePagina[2], 90u);
    // Every sheet page opens with the header: its first line is the 10-cpi rule.
    for (std::size_t inicio : {0u, 30u, 60u}) EXPECT_EQ(s.linhas[inicio].rfind("<10>", 0), 0u) << inicio;
    const auto detalhes = std::count_if(s.linhas.begin(), s.linhas.begin() + 90, [](const std::string& l) {
        return l.rfind("<17>|", 0) == 0 && l.find("/07/2016") != std::string::npos;
    });
    EXPECT_EQ(detalhes, 15);
}

// A line whose number goes on below stays with its continuation: with room for one line left on
// the page, the page ends first and both open the next page under its header.
TEST(PlanilhaGestaoTexto, ContinuationStaysOnItsLinesPage) {
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    TextoPlanilhaGestao t(v, Cab(), Codigos(30), "", s.grava(), Produto, false);  // 7 lines a page
    for (int i = 1; i <= 5; ++i)  // the opening and 5 exits: 6 lines
        ASSERT_TRUE(t.Linha(Row(5, 5405, "0.1", "0", i, "77"), kLoteAtual, 0).ok());
    ASSERT_TRUE(t.Linha(Row(5, 5405, "0.1", "0", 9, "4294967295"), kLoteAtual, 0).ok());
    ASSERT_TRUE(t.Fecha({}, false).ok());
    ASSERT_GT(s.linhas.size(), 50u);
    EXPECT_EQ(s.linhas[29], "\f");
    EXPECT_EQ(s.linhas[24].rfind("<17>|          |", 0), 0u) << s.linhas[24];  // a filler line ends page 1
    EXPECT_EQ(s.linhas[48].substr(4 + 52, 8), "42949672") << s.linhas[48];
    EXPECT_EQ(s.linhas[49].substr(4 + 52, 8), "95      ") << s.linhas[49];
}

// A product of a thousand exits on pages of one line each: the header's page number counts on with
// the footer's, "256" on the 256th page (not "000") and every digit past 999, the header line as
// wide as ever.
TEST(PlanilhaGestaoTexto, PageNumbersCountOnPast255AndPast999) {
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    TextoPlanilhaGestao t(v, Cab(), Codigos(24), "", s.grava(), Produto, false);  // 19 lines before the footer
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(t.Linha(Row(6, 5405, "1", "0", 5, "77"), kLoteAtual, 0).ok());
    ASSERT_TRUE(t.Fecha({}, false).ok());
    const std::string rotulo = text::from_utf8("Número Página...."), rodape = std::string(150, ' ') + text::from_utf8("Página: ");
    std::vector<std::string> cabecalhos, rodapes;
    for (const std::string& l : s.linhas) {
        if (const std::size_t p = l.find(rotulo); p != std::string::npos) {
            EXPECT_EQ(l.size(), 131u) << l;
            EXPECT_EQ(l.back(), '|') << l;
            cabecalhos.push_back(l.substr(p + rotulo.size(), l.size() - 1 - p - rotulo.size()));
        }
        if (l.rfind(rodape, 0) == 0) rodapes.push_back(l.substr(rodape.size()));
    }
    ASSERT_GE(cabecalhos.size(), 1000u);
    ASSERT_EQ(rodapes.size(), cabecalhos.size());
    EXPECT_EQ(cabecalhos[0], "001");
    EXPECT_EQ(cabecalhos[255], "256");
    EXPECT_EQ(rodapes[255], "256");
    EXPECT_EQ(cabecalhos[998], "999");
    EXPECT_EQ(cabecalhos[999], "1000");
    EXPECT_EQ(rodapes[999], "1000");
}

// Product 0 (an imported line whose product is not registered) is a product like any other: its
// line before product 5's is on a page of its own, under its own header and with its own totals,
// and product 5 has its page, its header and its totals.
TEST(PlanilhaGestaoTexto, ProductZeroBeforeAnotherHasItsOwnPageHeaderAndTotals) {
    OpcoesGestao o;
    o.forma = FormaPlanilha::Texto;
    ValorMedioGestao v(o, Consultas());
    Saida s;
    const auto produto = [](const Decimal& c) { return c.is_zero() ? ProdutoPlanilha{} : Produto(c); };
    TextoPlanilhaGestao t(v, Cab(), Codigos(66), "", s.grava(), produto, false);
    ASSERT_TRUE(t.Linha(Row(0, 5405, "3", "0", 4, "88"), kLoteAtual, 0).ok());
    ASSERT_TRUE(t.Linha(Row(5, 1403, "10", "70", 5, "1234"), kLoteAtual, 3).ok());
    ASSERT_TRUE(t.Fecha({}, false).ok());
    // Each sheet page's product (after "Mercadoria: ") and totals line; the result page comes last.
    std::vector<std::string> mercadorias(1), totais(1);
    for (const std::string& l : s.linhas) {
        if (l == "\f") {
            mercadorias.emplace_back();
            totais.emplace_back();
        }
        if (const std::size_t p = l.find("Mercadoria: "); p != std::string::npos)
            mercadorias.back() = std::string(text::clip(l.substr(p + 12, 30)));
        if (l.find("Totais") != std::string::npos) totais.back() = l;
    }
    ASSERT_EQ(mercadorias.size(), 4u);  // two sheet pages, the result page, nothing after it
    EXPECT_EQ(mercadorias[0], "0 -");
    EXPECT_EQ(mercadorias[1], "5 - PARAFUSO");
    EXPECT_NE(totais[0].find(" 3,000|"), std::string::npos) << totais[0];  // product 0's exit alone
    EXPECT_EQ(totais[0].find("10,000"), std::string::npos) << totais[0];
    EXPECT_NE(totais[1].find(" 10,000|"), std::string::npos) << totais[1];
    EXPECT_EQ(totais[1].find(" 3,000|"), std::string::npos) << totais[1];
}

}  // namespace
}  // namespace vorel::sheets
