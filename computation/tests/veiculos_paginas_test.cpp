// The vehicle sheets' page reports and the vehicle final summary's report: the pages against
// reference page models, the running sums in every page's footer with the closing block after the
// last line, model 1's line numbers across pages, and no page for an empty sheet.
#include <gtest/gtest.h>

#include "legibilidade.h"
#include "registro_cheio.h"
#include "linhas_veiculos.h"
#include "reference_file.h"
#include "vorel/computation/veiculos/planilha_veiculos_paginas.h"
#include "data_root.h"
#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "work_table_rows.h"

namespace vorel::computation::testing {
namespace {

Decimal D(const char* s) { return Decimal::from_string(s); }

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

// The page model as text, the heading's criterion word shown as "(...)" as in the text references.
std::string Texto(const report::Document& d) {
    std::string t = report::to_text(d);
    const std::string palavra = "Esp" "ecífica";
    for (std::size_t p; (p = t.find(palavra)) != std::string::npos;) t.replace(p, palavra.size(), "(...)");
    return t;
}

// The texts of a page, in the order painted.
std::vector<std::string> Textos(const report::Page& p) {
    std::vector<std::string> t;
    for (const report::Item& i : p.items)
        if (const auto* x = std::get_if<report::TextItem>(&i)) t.push_back(text::to_utf8(x->text));
    return t;
}
int Conta(const std::vector<std::string>& t, const std::string& s) {
    return static_cast<int>(std::count(t.begin(), t.end(), s));
}

TEST(PaginasPlanilhaVeiculos, BothModelsMatchTheirReferencePages) {
    const date::Day d1 = date::make(2016, 2, 1), d2 = date::make(2016, 3, 20), d3 = date::make(2016, 3, 22);
    {
        // An entry of an earlier month and its sale below the own-operation base (15 = 50, 16 = 30,
        // 17 = 20), a sale whose chassis has no entry (in the exit columns, 14 = 100) and a vehicle in
        // stock: sums 100 / 30 / 20 give 21 = 50, 22 = 0, 23 = 0.
        PaginasPlanilhaVeiculos p(0, Cab(), "RODAPE DO ESCRITORIO");
        p.Linha(Entrada("9BWZZZ377VT004251", d1, "1234", "1000", "0"));
        p.Linha(Saida("9BWZZZ377VT004251", d2, "77", "950", "1000", "970"));
        p.Linha(Saida("SEMENTRADA", d3, "78", "100", "0"));
        p.Linha(Entrada("PARADO", d3, "1235", "500", "500"));
        p.Fecha();
        EXPECT_EQ(p.Totais().saldos.complementar, D("50"));
        EXPECT_EQ(p.Totais().saldos.ressarcir, D("0"));
        EXPECT_EQ(p.Totais().saldos.compensar, D("0"));
        EXPECT_TRUE(report::testing::matches_reference(Texto(p.Relatorio().finish()), "planilha_veiculo.txt"));
    }
    {
        // One row per vehicle: a sale 10 above its entry, a sale below the own-operation base
        // (16 = 30, 17 = 5) and one unsold: sums 10 / 30 / 5 give 21 = 0, 22 = 20, 23 = 5.
        PaginasPlanilhaVeiculos p(1, Cab(), "RODAPE DO ESCRITORIO");
        p.Linha(Vendido(Entrada("9BWZZZ377VT004251", d1, "1234", "1000", "0"), d2, "77", "1010"));
        dictionary::EntradaSaidaVorelRec abaixo = Vendido(Entrada("9BWZZZ377VT009999", d1, "1236", "1000", "0"), d3, "79", "965");
        abaixo.BASEPROPSUBSTITUIDO = D("970");
        p.Linha(abaixo);
        p.Linha(Entrada("PARADO", d3, "1235", "500", "500"));
        p.Fecha();
        EXPECT_EQ(p.Totais().saldos.complementar, D("0"));
        EXPECT_EQ(p.Totais().saldos.ressarcir, D("20"));
        EXPECT_EQ(p.Totais().saldos.compensar, D("5"));
        EXPECT_TRUE(report::testing::matches_reference(Texto(p.Relatorio().finish()), "planilha_veiculo2.txt"));
    }
}

// The heading's labels and the dates of both models, with two-digit days and months, are drawn
// whole and apart from their neighbours.
TEST(PaginasPlanilhaVeiculos, HeadingsAndWidestDatesAreDrawnWhole) {
    const date::Day entrada = date::make(2016, 11, 28), saida = date::make(2016, 12, 20);
    for (const int modelo : {0, 1}) {
        SCOPED_TRACE(modelo);
        CabecalhoVeiculos cab = Cab();
        cab.mes = 12;
        cab.emissao = date::make(2016, 12, 31);
        PaginasPlanilhaVeiculos p(modelo, cab, "RODAPE DO ESCRITORIO");
        if (modelo == 0) {
            p.Linha(Entrada("9BWZZZ377VT004251", entrada, "123456", "1000", "0"));
            p.Linha(Saida("9BWZZZ377VT004251", saida, "123457", "950", "1000", "970"));
        } else {
            p.Linha(Vendido(Entrada("9BWZZZ377VT004251", entrada, "123456", "1000", "0"), saida, "123457", "1010"));
        }
        p.Fecha();
        EXPECT_THAT(vorel::testing::TextosIlegiveis(p.Relatorio().finish()), ::testing::IsEmpty());
    }
}

// Filled with the longest values their fields hold (the company's name, a chassis of 22
// characters, invoice numbers and bases), both models print every text whole, apart from the
// others and clear of the lines: a figure too wide for its column at 7 points prints smaller, the
// chassis goes on in a second line of a taller row.
TEST(PaginasPlanilhaVeiculos, FullWidthValuesStayReadable) {
    using vorel::testing::TextoCheio;
    CabecalhoVeiculos cab = Cab();
    cab.razao = TextoCheio(40);
    cab.inscricao = "99999999999999999999";
    cab.percentual = D("99.99");
    for (const int modelo : {0, 1}) {
        SCOPED_TRACE(modelo);
        PaginasPlanilhaVeiculos p(modelo, cab, TextoCheio(150));
        dictionary::EntradaSaidaVorelRec r{};
        vorel::testing::PreencheCheio(dictionary::EntradaSaidaVorel(), r);
        r.ENTSAI = modelo == 0 ? 1 : 2;
        r.DATA = r.DATAESPELHO = r.SDATA = date::make(2016, 12, 28);
        r.NUMERO = r.SNUMERO = std::string(15, '9');
        r.CHASSI = "9BWZZZ377VT004251ABCDE";
        p.Linha(r);
        p.Fecha();
        const report::Document d = p.Relatorio().finish();
        vorel::testing::GravaPaginas(d, "planilha_veiculo_cheia" + std::to_string(modelo));
        EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
        EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
        const std::vector<std::string> t = Textos(d.pages[0]);
        // The chassis whole, in two lines of the characters column 01 holds in a line.
        const std::string chassi(r.CHASSI.value());
        const std::size_t linha = modelo == 0 ? 21 : 20;
        EXPECT_EQ(Conta(t, chassi.substr(0, linha)), 1);
        EXPECT_EQ(Conta(t, chassi.substr(linha)), 1);
        // The invoice numbers' 15 digits whole (columns 03 and, in model 1, 08), never wrapped at 32
        // bits: wider than their columns even at 4 points, they go on in the lines below.
        std::string digitos;  // the detail lines' texts of nines
        for (const report::Item& i : d.pages[0].items)
            if (const auto* x = std::get_if<report::TextItem>(&i);
                x != nullptr && x->font.family == "Courier New" && x->text.find_first_not_of('9') == std::string::npos)
                digitos += x->text;
        EXPECT_EQ(digitos, std::string(modelo == 0 ? 15 : 30, '9'));
    }
}

// A sale at the most negative base its field holds (-99.999.999.999,99) against the widest entry
// bases, each positive or negative: the lines' differences (100.999.999.999,98, 99.000.000.000,00,
// -1.999.999.999,98 in 15 to 17) and the sums print whole.
TEST(PaginasPlanilhaVeiculos, DifferencesOfANegativeSaleBasePrintWhole) {
    const date::Day d = date::make(2016, 12, 28);
    const char* kVenda = "-99999999999.99";
    // (effective entry, own operation)
    const char* const entradas[][2] = {{"999999999.99", "999999999.99"}, {"-999999999.99", "999999999.99"},
                                       {"999999999.99", "-999999999.99"}};
    for (const int modelo : {0, 1}) {
        SCOPED_TRACE(modelo);
        PaginasPlanilhaVeiculos p(modelo, Cab(), "RODAPE DO ESCRITORIO");
        for (const auto& e : entradas) {
            if (modelo == 0) {
                p.Linha(Saida("9BWZZZ377VT004251", d, "999999", kVenda, e[0], e[1]));
            } else {
                dictionary::EntradaSaidaVorelRec r = Entrada("9BWZZZ377VT004251", d, "999999", e[0], "0");
                r.BASEPROPSUBSTITUIDO = D(e[1]);
                p.Linha(Vendido(r, d, "999998", kVenda));
            }
        }
        p.Fecha();
        const report::Document doc = p.Relatorio().finish();
        vorel::testing::GravaPaginas(doc, "planilha_veiculo_negativa" + std::to_string(modelo));
        const std::vector<std::string> t = Textos(doc.pages[0]);
        EXPECT_GE(Conta(t, "100.999.999.999,98"), 2);
        EXPECT_EQ(Conta(t, "99.000.000.000,00"), 2);
        EXPECT_EQ(Conta(t, "-1.999.999.999,98"), 1);
        EXPECT_THAT(vorel::testing::TextosIlegiveis(doc), ::testing::IsEmpty());
        EXPECT_THAT(vorel::testing::FigurasCortadas(doc), ::testing::IsEmpty());
    }
}

// Lines at the widest bases their fields hold, in turn a sale 99.999.999.999,99 above its entry
// (14), one whose own-operation base of 999.999.999,99 was sold at nothing (17) and one whose
// effective entry base of 999.999.999,99 was (16): over two pages, the first page's footer sums
// 1.299.999.999.999,74 in 18 and 12.999.999.999,87 in 19 and 20, the closing block more; every sum
// and balance prints whole.
TEST(PaginasPlanilhaVeiculos, FooterSumsOfAPageOfTheWidestLinesPrintWhole) {
    const date::Day d = date::make(2016, 12, 28);
    const char* kVeiculo = "99999999999.99";
    const char* kBase = "999999999.99";
    for (const int modelo : {0, 1}) {
        SCOPED_TRACE(modelo);
        PaginasPlanilhaVeiculos p(modelo, Cab(), "RODAPE DO ESCRITORIO");
        for (int i = 0; i < 45; ++i) {
            // (sale, effective entry, own operation)
            const char* const bases[3][3] = {{kVeiculo, "0.01", "0"}, {"0", kBase, kBase}, {"0", kBase, "0"}};
            const char* const* b = bases[i % 3];
            if (modelo == 0) {
                p.Linha(Saida("9BWZZZ377VT004251", d, "999999", b[0], b[1], b[2]));
            } else {
                dictionary::EntradaSaidaVorelRec e = Entrada("9BWZZZ377VT004251", d, "999999", b[1], "0");
                e.BASEPROPSUBSTITUIDO = D(b[2]);
                p.Linha(Vendido(e, d, "999998", b[0]));
            }
        }
        p.Fecha();
        const report::Document doc = p.Relatorio().finish();
        ASSERT_EQ(doc.pages.size(), 2u);
        vorel::testing::GravaPaginas(doc, "planilha_veiculo_somas" + std::to_string(modelo));
        const std::vector<std::string> um = Textos(doc.pages[0]), dois = Textos(doc.pages[1]);
        EXPECT_EQ(Conta(um, "1.299.999.999.999,74"), 1);  // 18
        EXPECT_EQ(Conta(um, "12.999.999.999,87"), 2);     // 19 and 20
        EXPECT_EQ(Conta(dois, "1.499.999.999.999,70"), 1);
        EXPECT_EQ(Conta(dois, "14.999.999.999,85"), 2);
        EXPECT_THAT(vorel::testing::TextosIlegiveis(doc), ::testing::IsEmpty());
        EXPECT_THAT(vorel::testing::FigurasCortadas(doc), ::testing::IsEmpty());
    }
}

// A vehicle of R$ 150.000,00 among 105 lines: its bases, the sums and balances of the page footers
// and of the closing block, and the line numbers 100 to 105 print every digit.
TEST(PaginasPlanilhaVeiculos, LargeAmountsAndLineNumbersPrintEveryDigit) {
    const date::Day d = date::make(2016, 3, 10);
    for (const int modelo : {0, 1}) {
        SCOPED_TRACE(modelo);
        PaginasPlanilhaVeiculos p(modelo, Cab(), "RODAPE DO ESCRITORIO");
        if (modelo == 0) {
            // An exit of 1.500.000,00 with no entry (11, 14), one of 1.000.000,00 on an entry of
            // 1.500.000,00 (12; 15 and 16 = 500.000,00) and one far below its own-operation base of
            // 150.000,00 (16 = E - P, 17 = P - I).
            p.Linha(Saida("SEMENTRADA", d, "123456", "1500000", "0"));
            p.Linha(Saida("9BWZZZ377VT004251", d, "123457", "1000000", "1500000", "150000"));
            p.Linha(Saida("9BWZZZ377VT004252", d, "123458", "0", "300000", "150000"));
        } else {
            // Bought on a retention base of 300.000,00 and sold at 150.000,00: 15 and 16 = 150.000,00.
            dictionary::EntradaSaidaVorelRec e = Entrada("9BWZZZ377VT004251", d, "123456", "300000", "0");
            e.BASEPROPSUBSTITUIDO = D("150000");
            p.Linha(Vendido(e, d, "654321", "150000"));
        }
        while (p.Relatorio().page_number() < 3 || modelo == 1) {
            p.Linha(Vendido(Entrada("CHASSI", d, "1", "1000", "0"), d, "2", "1010"));  // 14 = 10
            if (modelo == 1 && p.Totais().s18 == D("1040")) break;                      // 105 lines
        }
        p.Fecha();
        const report::Document doc = p.Relatorio().finish();
        vorel::testing::GravaPaginas(doc, "planilha_veiculo_grande" + std::to_string(modelo));
        EXPECT_THAT(vorel::testing::TextosIlegiveis(doc), ::testing::IsEmpty());
        EXPECT_THAT(vorel::testing::FigurasCortadas(doc), ::testing::IsEmpty());
        const std::vector<std::string> um = Textos(doc.pages[0]), ultima = Textos(doc.pages.back());
        if (modelo == 0) {
            EXPECT_EQ(Conta(um, "1.500.000,00"), 4);  // 11 and 14 of the first, 12 of the second, sum 18
            EXPECT_EQ(Conta(um, "500.000,00"), 2);    // 15 and 16 of the second
            EXPECT_EQ(Conta(um, "150.000,00"), 3);    // 16 = E - P and 17 = P - I of the third, sum 20
        } else {
            ASSERT_EQ(doc.pages.size(), 3u);
            EXPECT_EQ(Conta(um, "300.000,00"), 2);  // 06 and 12
            EXPECT_EQ(Conta(um, "150.000,00"), 5);  // 05, 11, 15, 16 and the footer's sum 19
            EXPECT_EQ(Conta(ultima, "150.000,00"), 1);  // the closing block's 19
            EXPECT_EQ(Conta(ultima, "148.960,00"), 1);  // 22 = 19 - 18
            for (const char* n : {"100", "101", "105"}) EXPECT_EQ(Conta(ultima, n), 1) << n;
        }
    }
}

TEST(PaginasPlanilhaVeiculos, EveryFooterShowsTheSumsAsItsPageEndedAndTheLastPageOnlyTheClosingBlock) {
    PaginasPlanilhaVeiculos p(1, Cab(), "");
    const date::Day d = date::make(2016, 3, 1);
    for (int i = 0; i < 45; ++i) p.Linha(Vendido(Entrada("CHASSI", d, "1", "1000", "0"), d, "2", "1010"));  // 14 = 10 each
    p.Fecha();
    const report::Document doc = p.Relatorio().finish();
    ASSERT_EQ(doc.pages.size(), 2u);
    const auto um = Textos(doc.pages[0]), dois = Textos(doc.pages[1]);
    EXPECT_EQ(Conta(um, "39"), 1);  // 39 lines fit the detail area
    EXPECT_EQ(Conta(um, "40"), 0);
    EXPECT_EQ(Conta(dois, "40"), 1);  // model 1 numbers on across pages
    EXPECT_EQ(Conta(dois, "45"), 1);
    // One block a page: the first page's footer with the sums after its 39 lines, then the closing
    // block after the 45th line; the page on which the sheet ends has no footer.
    EXPECT_EQ(Conta(um, "Soma"), 1);
    EXPECT_EQ(Conta(um, "390,00"), 2);  // 18, and 21 = 18 - 19 - 20
    EXPECT_EQ(Conta(dois, "Soma"), 1);
    EXPECT_EQ(Conta(dois, "450,00"), 2);

    PaginasPlanilhaVeiculos vazia(0, Cab(), "");
    vazia.Fecha();
    EXPECT_TRUE(vazia.Relatorio().finish().pages.empty());
}

TEST(RelatorioFinalVeiculos, RatesTotalsAndBalancesMatchTheReferencePage) {
    // Rates 12 (1000 / 300 / 200: 500 to complement) and 7 (100 / 300 / 50: 200 to reimburse, 50 to
    // compensate), then the standard 18 and 25; tax at the rate, balances 7 to 9 of the totals.
    CabecalhoFinalVeiculos cab;
    cab.razao = "AUTOMOVEIS EXEMPLO LTDA";
    cab.inscricao = "123456789";
    cab.mes = 3;
    cab.ano = 2016;
    cab.emissao = date::make(2016, 4, 2);
    RelatorioFinalVeiculos r(cab, 3, "RODAPE DO ESCRITORIO");
    for (const LinhaResumoVeiculo& l :
         LinhasResumoVeiculo({{D("12"), D("1000"), D("300"), D("200")}, {D("7"), D("100"), D("300"), D("50")}}))
        r.Linha(l);
    r.Fecha();
    const report::Document doc = r.Relatorio().finish();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].number, 3);
    EXPECT_TRUE(report::testing::matches_reference(report::to_text(doc), "relatorio_final_veiculos.txt"));
}

// With the company's full name and registration and bases of eleven integer digits on every rate,
// the vehicle final summary prints every text and figure whole.
TEST(RelatorioFinalVeiculos, FullWidthValuesStayReadable) {
    CabecalhoFinalVeiculos cab;
    cab.razao = vorel::testing::TextoCheio(40);
    cab.inscricao = "99999999999999999999";
    cab.mes = 12;
    cab.ano = 2016;
    cab.emissao = date::make(2016, 12, 31);
    RelatorioFinalVeiculos r(cab, 999, vorel::testing::TextoCheio(150));
    const Decimal cheio = D("99999999999.99");
    for (const LinhaResumoVeiculo& l : LinhasResumoVeiculo({{D("99.99"), cheio, cheio, cheio}, {D("12"), cheio, D("0"), cheio}}))
        r.Linha(l);
    r.Fecha();
    const report::Document doc = r.Relatorio().finish();
    vorel::testing::GravaPaginas(doc, "relatorio_final_veiculos_cheio");
    EXPECT_THAT(vorel::testing::TextosIlegiveis(doc), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(doc), ::testing::IsEmpty());
}

// The sheet's pages, text and `;` file read the work table with the fields of a line only: entry
// and exit rows, each with every field set, read back so make the lines of both models that the
// whole rows make.
struct LinhaVeiculoDaTabelaTest : ::testing::Test, vorel::testing::DataRoot {
    void SetUp() override { CreateDataRoot("vorel-veiculos-campos"); }
    void TearDown() override { RemoveDataRoot(); }
};

TEST_F(LinhaVeiculoDaTabelaTest, RowsReadWithTheLinesFieldsMakeTheLinesOfTheWholeRows) {
    std::vector<dictionary::EntradaSaidaVorelRec> linhas;
    for (int n = 1; n <= 6; ++n) {
        dictionary::EntradaSaidaVorelRec r{};
        vorel::testing::FillEveryField(r, n);  // entries and exits alternate
        linhas.push_back(r);
    }
    const auto texto = [](const LinhaVeiculo& l) {
        std::string t = l.chassi + "|" + l.serieEntrada + "|" + l.serieSaida + "|" + std::to_string(l.dataEntrada) +
                        "|" + std::to_string(l.dataSaida) + "|" + std::to_string(l.numeroEntrada) + "|" +
                        std::to_string(l.numeroSaida);
        for (const Decimal& v : l.valores) t += "|" + v.to_string();
        return t + "\n";
    };
    for (const int modelo : {0, 1}) {
        SCOPED_TRACE(modelo);
        std::string esperado, obtido;
        for (const auto& r : linhas) esperado += texto(LinhaDaPlanilha(r, modelo));
        vorel::testing::ReadBack(root + "trabalho" + std::to_string(modelo) + ".tps", linhas,
                                 dictionary::keys::Esa_Key_DataEspelho, LeSoCamposDaLinhaVeiculo,
                                 [&](const dictionary::EntradaSaidaVorelRec& r) { obtido += texto(LinhaDaPlanilha(r, modelo)); });
        EXPECT_EQ(obtido, esperado);
    }
}

}  // namespace
}  // namespace vorel::computation::testing
