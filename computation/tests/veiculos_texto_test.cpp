// The vehicle sheet's text report: its paging at the printer's lines per page minus 14, the page
// numbers, model 1's line numbers across pages, the running sums on every page end, and the lines
// themselves against reference texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "linhas_veiculos.h"
#include "reference_file.h"
#include "vorel/computation/veiculos/planilha_veiculos_texto.h"
#include "vorel/core/date.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::computation {
namespace {

using dictionary::EntradaSaidaVorelRec;
using testing::Entrada;
using testing::Saida;

struct Saida_ {
    std::vector<std::string> linhas;
    // The lines as UTF-8; the heading's criterion word is stored in the references as "(...)".
    std::string Texto() const {
        std::string t;
        for (auto& l : linhas) t += text::to_utf8(l) + "\n";
        const std::string palavra = "Esp" "ecífica";
        for (std::size_t p; (p = t.find(palavra)) != std::string::npos;) t.replace(p, palavra.size(), "(...)");
        return t;
    }
};

CabecalhoVeiculos Cab() {
    CabecalhoVeiculos c;
    c.razao = "AUTOMOVEIS EXEMPLO LTDA";
    c.inscricao = "123456789";
    c.mes = 3;
    c.ano = 2016;
    c.percentual = Decimal(12);
    c.emissao = date::make(2016, 4, 2);
    return c;
}

shell::CodigosImpressoraRec Impressora(int linhas) {
    shell::CodigosImpressoraRec c;
    c.NLINHAS = linhas;
    c.CPI10 = "<10>";
    c.CPI17 = "<17>";
    c.LNEG = "<N>";
    c.DNEG = "</N>";
    return c;
}

TEST(TextoPlanilhaVeiculos, PagesHoldLinesPerPageMinusFourteenRows) {
    const date::Day d1 = date::make(2016, 3, 1), d2 = date::make(2016, 3, 5);
    struct Caso {
        int modelo;
        int linhasPorPagina;
        int linhas;
        int paginas;
    };
    // 16 lines a page: two rows a page; a page filled exactly gets no second page end; 0 lines a
    // page: a page end after every row.
    for (Caso c : {Caso{0, 16, 3, 2}, Caso{0, 16, 4, 2}, Caso{1, 0, 3, 3}}) {
        SCOPED_TRACE(c.linhasPorPagina);
        Saida_ s;
        TextoPlanilhaVeiculos t(c.modelo, Cab(), Impressora(c.linhasPorPagina), std::string(150, ' '),
                                [&](const std::string& l) { s.linhas.push_back(l); });
        for (int i = 0; i < c.linhas; ++i) t.Linha(Entrada("CHASSI", i % 2 ? d2 : d1, "10", "1000", "1000"));
        t.Fecha();
        EXPECT_EQ(s.linhas.size(), static_cast<std::size_t>(c.paginas * (18 + 15) + c.linhas));
        EXPECT_EQ(s.linhas.back(), "\f");
        EXPECT_NE(s.Texto().find("Página....00" + std::to_string(c.paginas)), std::string::npos);
    }
    Saida_ vazio;
    TextoPlanilhaVeiculos t(0, Cab(), Impressora(60), "", [&](const std::string& l) { vazio.linhas.push_back(l); });
    t.Fecha();
    EXPECT_TRUE(vazio.linhas.empty());
}

TEST(TextoPlanilhaVeiculos, BothModelsMatchTheirReferenceTexts) {
    const date::Day d1 = date::make(2016, 2, 1), d2 = date::make(2016, 3, 20), d3 = date::make(2016, 3, 22);
    {
        Saida_ s;
        TextoPlanilhaVeiculos t(0, Cab(), Impressora(17), std::string(150, ' '),
                                [&](const std::string& l) { s.linhas.push_back(l); });
        t.Linha(Entrada("9BWZZZ377VT004251", d1, "1234", "1000", "0"));
        t.Linha(Saida("9BWZZZ377VT004251", d2, "77", "700", "1000"));   // 16 = 200, 17 = 100
        t.Linha(Saida("SEMENTRADA", d3, "78", "300", "0"));             // all to complement
        t.Linha(Entrada("PARADO", d3, "1235", "500", "500"));
        t.Fecha();
        EXPECT_TRUE(report::testing::matches_reference(s.Texto(), "RelPlaVeiculos.txt"));
    }
    {
        EntradaSaidaVorelRec vendido = Entrada("9BWZZZ377VT004251", d1, "1234", "1000", "0");
        vendido.ENTSAI = 2;
        vendido.SDATA = d2;
        vendido.SNUMERO = "77";
        vendido.SSERIE = "2";
        vendido.SBASEICMS = Decimal(1100);
        vendido.BASEEFETENT = Decimal(1000);
        Saida_ s;
        TextoPlanilhaVeiculos t(1, Cab(), Impressora(60), std::string(150, ' '),
                                [&](const std::string& l) { s.linhas.push_back(l); });
        t.Linha(vendido);
        t.Linha(Entrada("PARADO", d3, "1235", "500", "500"));
        t.Fecha();
        EXPECT_TRUE(report::testing::matches_reference(s.Texto(), "RelPlaVeiculos2.txt"));
    }
}

// A dealer's month: vehicles of R$ 150.000,00 and 105 lines in model 1. Every line number and every
// figure prints whole inside its column and the 228 characters of the line (from line 100 the number
// runs into the separator before the chassis).
TEST(TextoPlanilhaVeiculos, LineNumbersPastNinetyNineAndLargeAmountsPrintWhole) {
    const date::Day d = date::make(2016, 3, 1);
    Saida_ s;
    TextoPlanilhaVeiculos t(1, Cab(), Impressora(200), "", [&](const std::string& l) { s.linhas.push_back(l); });
    for (int i = 1; i <= 105; ++i)
        t.Linha(testing::Vendido(Entrada("9BWZZZ377VT004251", d, "1234567", "150000", "0"), d, "7654321", "160000"));
    t.Fecha();
    std::vector<std::string> detalhes;
    for (const std::string& l : s.linhas)
        if (l.rfind("<17>|", 0) == 0 && l.find("9BWZZZ377VT004251") != std::string::npos) detalhes.push_back(l.substr(4));
    ASSERT_EQ(detalhes.size(), 105u);
    for (const std::string& l : detalhes) {
        EXPECT_EQ(l.size(), 228u) << l;
        EXPECT_EQ(l[26], '|') << l;
        EXPECT_EQ(l.substr(38, 7), "1234567") << l;
        EXPECT_NE(l.find("     150.000,00|"), std::string::npos) << l;
    }
    EXPECT_EQ(detalhes[98].substr(0, 27), "|99|9BWZZZ377VT004251     |");
    EXPECT_EQ(detalhes[99].substr(0, 27), "|1009BWZZZ377VT004251     |");
    EXPECT_EQ(detalhes[104].substr(0, 27), "|1059BWZZZ377VT004251     |");
    // Sum 18 of the 105 lines' 10.000,00 in its 14 positions.
    std::string somas;
    for (const std::string& l : s.linhas)
        if (l.rfind("|   Somas", 0) == 0) somas = l;
    EXPECT_NE(somas.find("|  1.050.000,00|"), std::string::npos) << somas;
    EXPECT_EQ(somas.size(), 228u);
}

// An NF-e number of 9 digits, or a typed one of 10, prints whole: its first 7 digits in its column
// and the rest right under them in a continuation line that holds nothing else but the rules. The
// continuation counts among the page's lines and stays with its row: with pages of 3 lines, two
// rows of one line leave no room for a row of two, so the page ends first (its sums without that
// row) and the row opens the next page.
TEST(TextoPlanilhaVeiculos, InvoiceNumbersPastSevenDigitsGoOnInAContinuationLine) {
    const date::Day d = date::make(2016, 3, 1);
    Saida_ s;
    TextoPlanilhaVeiculos t(1, Cab(), Impressora(17), "", [&](const std::string& l) { s.linhas.push_back(l); });
    t.Linha(testing::Vendido(Entrada("CURTO1", d, "1", "1000", "0"), d, "2", "1100"));
    t.Linha(testing::Vendido(Entrada("CURTO2", d, "3", "1000", "0"), d, "4", "1100"));
    t.Linha(testing::Vendido(Entrada("LONGO", d, "123456789", "1000", "0"), d, "4294967295", "1100"));
    t.Fecha();
    std::vector<std::string> somas;
    for (const std::string& l : s.linhas)
        if (l.rfind("|   Somas", 0) == 0) somas.push_back(l);
    const auto pos = std::find_if(s.linhas.begin(), s.linhas.end(),
                                  [](const std::string& l) { return l.find("LONGO") != std::string::npos; });
    ASSERT_NE(pos, s.linhas.end());
    ASSERT_NE(pos + 1, s.linhas.end());
    const std::string longo = pos->substr(4), resto = (pos + 1)->substr(4);
    EXPECT_EQ(longo.substr(0, 10), "|03|LONGO ");
    EXPECT_EQ(longo.substr(38, 7), "1234567");
    EXPECT_EQ(longo.substr(93, 7), "4294967");
    EXPECT_EQ(resto.substr(38, 7), "89     ");
    EXPECT_EQ(resto.substr(93, 7), "295    ");
    std::string regua = longo;
    for (char& c : regua)
        if (c != '|') c = ' ';
    std::string semPedacos = resto;
    semPedacos.replace(38, 7, 7, ' ').replace(93, 7, 7, ' ');
    EXPECT_EQ(semPedacos, regua);
    // The long row and its continuation open page 2, after its 18 heading lines; page 1's sums are
    // those of the two short rows alone.
    ASSERT_GE(pos - s.linhas.begin(), 19);
    EXPECT_EQ(*(pos - 19), "\f");
    Saida_ curtos;
    TextoPlanilhaVeiculos u(1, Cab(), Impressora(17), "", [&](const std::string& l) { curtos.linhas.push_back(l); });
    u.Linha(testing::Vendido(Entrada("CURTO1", d, "1", "1000", "0"), d, "2", "1100"));
    u.Linha(testing::Vendido(Entrada("CURTO2", d, "3", "1000", "0"), d, "4", "1100"));
    u.Fecha();
    ASSERT_EQ(somas.size(), 2u);
    EXPECT_EQ(curtos.linhas, std::vector<std::string>(s.linhas.begin(), pos - 18));
    EXPECT_NE(somas[0], somas[1]);
}

// A line number of 5 digits leaves 20 positions of column 01 to the chassis: a chassis of 22 prints
// its first 20 characters after the number and the last 2 right under them in a continuation line
// (the form is never refused for it); a chassis that fits keeps its row to one line.
TEST(TextoPlanilhaVeiculos, AChassisThatDoesNotFitBesideALongLineNumberGoesOnUnderIt) {
    const date::Day d = date::make(2016, 3, 1);
    Saida_ s;
    TextoPlanilhaVeiculos t(1, Cab(), Impressora(200), "", [&](const std::string& l) { s.linhas.push_back(l); });
    for (int i = 1; i <= 10001; ++i) {
        const char* chassi = i < 10000 ? "CURTO" : i == 10000 ? "ABCDEFGHIJKLMNOPQRSTUV" : "ABCDEFGHIJKLMNOPQRST";
        t.Linha(testing::Vendido(Entrada(chassi, d, "1", "1000", "0"), d, "2", "1100"));
    }
    t.Fecha();
    const auto longo = std::find_if(s.linhas.begin(), s.linhas.end(),
                                    [](const std::string& l) { return l.find("|10000") != std::string::npos; });
    ASSERT_NE(longo, s.linhas.end());
    ASSERT_LT(longo + 2, s.linhas.end());
    EXPECT_EQ(longo->substr(4, 27), "|10000ABCDEFGHIJKLMNOPQRST|");
    const std::string resto = (longo + 1)->substr(4);
    EXPECT_EQ(resto.substr(0, 27), "|     UV                  |");
    std::string regua = longo->substr(4);
    for (char& c : regua)
        if (c != '|') c = ' ';
    std::string semPedaco = resto;
    semPedaco.replace(6, 2, 2, ' ');
    EXPECT_EQ(semPedaco, regua);
    EXPECT_EQ((longo + 2)->substr(4, 27), "|10001ABCDEFGHIJKLMNOPQRST|");
}

}  // namespace
}  // namespace vorel::computation
