// The pages of the annual method's sheet and of the confrontation report, against reference texts.
#include <gtest/gtest.h>

#include "calculo_fixture.h"
#include "legibilidade.h"
#include "reference_file.h"
#include "registro_cheio.h"
#include "vorel/computation/confronto_report.h"
#include "vorel/computation/planilha_anual.h"
#include "vorel/report/page_model.h"

namespace vorel::computation::testing {
namespace {

using report::testing::matches_reference;

TaxaAnual Taxa(const char* percentual, const char* l1, const char* l10, const char* l6 = "0") {
    TaxaAnual t;
    t.PERCENTUAL = D(percentual);
    t.SALDOANTERIOR = D(l1);
    t.BASEESTFINAL = D(l6);
    t.RETCONSAIDAUSUFINAL = D(l10);
    return t;
}

TEST(PlanilhaAnualPages, RatesTotalsAndBalances) {
    // 12 %: reimbursement of 100.00 x 12 %; 18 %: lines 1 and 6 of 50.00 (line 7 is 0), complement
    // of 100.00 x 18 %; 25 %: lines 1 to 6 sum to 0, left out with its line 10 of 40.00.
    const report::Document d = DocumentoPlanilhaAnual(
        {Taxa("18", "50", "100", "50"), Taxa("12", "100", "0"), Taxa("25", "0", "40")}, 3, "Rodape");
    EXPECT_TRUE(matches_reference(report::to_text(d), "planilha_anual.txt"));
    EXPECT_TRUE(DocumentoPlanilhaAnual({}, 1, "").pages.empty());
    const report::Document soTotais = DocumentoPlanilhaAnual({Taxa("25", "0", "0")}, 1, "");
    EXPECT_EQ(soTotais.pages.size(), 1u);
}

// A value past the picture's 14 positions (from R$ 1.000.000.000,00, from -100.000.000,00) prints
// whole, with its thousands points, in a rate's column, the totals and the balance: never as "#".
TEST(PlanilhaAnualPages, ValuesPastFourteenPositionsPrintWhole) {
    TaxaAnual doze = Taxa("12", "1000000000", "0");  // lines 1, 7, 9 and 14 of 1.000.000.000,00
    TaxaAnual dezoito = Taxa("18", "0", "0");
    dezoito.RETFINALISENTA = D("100000000");  // lines 7 and 9 of -100.000.000,00
    const report::Document d = DocumentoPlanilhaAnual({doze, dezoito}, 1, "");
    vorel::testing::GravaPaginas(d, "planilha_anual_inteira");
    const auto vezes = [&](std::string_view t) { return vorel::testing::Ocorrencias(d, t); };
    EXPECT_EQ(vezes("\"1.000.000.000,00\""), 6u);  // lines 1, 7, 9 and 14 of 12 %, lines 1 and 14 of the totals
    EXPECT_EQ(vezes("\"-100.000.000,00\""), 2u);   // lines 7 and 9 of 18 %
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
}

TEST(PlanilhaAnualPages, ManyRatesGoOnOverTheNextPage) {
    std::vector<TaxaAnual> taxas;
    for (int i = 1; i <= 7; ++i) taxas.push_back(Taxa(std::to_string(i).c_str(), "10", "0"));
    EXPECT_EQ(DocumentoPlanilhaAnual(taxas, 1, "").pages.size(), 2u);
}

// An exit to another state of 10 units, its first entry of 4 (number 40) beside it.
LinhaConfronto SaidaComEntrada() {
    LinhaConfronto l;
    l.CNPJ_FORNECEDOR = "12.345.678/0001-95";
    l.NOME = "Loja Azul";
    l.SAISERIE = "1";
    l.SAINUMERO = "100";
    l.DATA = Dia(2016, 3, 10);
    l.CFO = 6102;
    l.CODMERCADORIA = D("1");
    l.PRODUTOS = "Pneu";
    l.SAIQUANTIDADE = D("10");
    l.SAIOUTORUF = D("77");
    l.ALIQ = D("12");
    l.entrada.QTDE = D("4");
    l.entrada.BASEICMSPROPRIA = D("40");
    l.entrada.ALICOTA = D("12");
    l.entrada.VLRICMS = D("4.8");
    l.entrada.NUMERONFENTRADA = "           40";
    l.entrada.DATANFENTRADA = Dia(2016, 3, 10);
    return l;
}

TEST(ConfrontoPages, LinesContinuationSummaryAndTotals) {
    Confronto c;
    const LinhaConfronto l = SaidaComEntrada();
    c.linhas.push_back(l);
    LinhaConfronto cont;
    cont.continuacao = true;
    cont.entrada = l.entrada;
    cont.entrada.QTDE = D("6");
    cont.entrada.NUMERONFENTRADA = "Estoque";
    c.linhas.push_back(cont);
    c.resumo.Acumula(2403, 6102, D("12"), D("40"), D("4.8"));
    c.resumo.Acumula(2411, 0, D("12"), D("10"), D("1.2"));
    EXPECT_TRUE(matches_reference(report::to_text(DocumentoConfronto(c, "Rodape")), "confronto.txt"));
    // Nothing to confront: the totals line alone, with zeros.
    EXPECT_TRUE(matches_reference(report::to_text(DocumentoConfronto({}, "")), "confronto_vazio.txt"));
}

// Every heading, the two-digit days and months of the dates and a full complement are drawn whole,
// and no two texts of a row run into each other.
TEST(ConfrontoPages, HeadingsAndWidestDatesAreDrawnWhole) {
    Confronto c;
    LinhaConfronto l = SaidaComEntrada();
    l.DATA = Dia(2016, 12, 28);
    l.COMPLEMENTO = 99;
    l.entrada.NUMERONFENTRADA = "       123456";
    l.entrada.DATANFENTRADA = Dia(2016, 11, 30);
    c.linhas.push_back(l);
    c.resumo.Acumula(2403, 6102, D("12"), D("40"), D("4.8"));
    EXPECT_THAT(vorel::testing::TextosIlegiveis(DocumentoConfronto(c, "Rodape")), ::testing::IsEmpty());
}

// The largest amount of a field of `digitos` digits, `casas` of them decimals.
Decimal Cheio(int digitos, int casas) {
    std::string t(static_cast<std::size_t>(digitos - casas), '9');
    if (casas > 0) t += "." + std::string(static_cast<std::size_t>(casas), '9');
    return D(t.c_str());
}

// Filled with the longest values their fields hold (the counterpart's name, the product's
// description, invoice numbers, quantities and amounts), the confrontation prints every text whole
// in its three rows (a name or an amount too wide for its box at 7 points prints smaller), apart
// from the others and clear of the rules; so does the annual sheet.
TEST(ConfrontoPages, FullWidthValuesStayReadable) {
    using vorel::testing::TextoCheio;
    Confronto c;
    LinhaConfronto l;
    l.CNPJ_FORNECEDOR = "99.999.999/9999-99";
    l.NOME = TextoCheio(40);
    l.SAISERIE = "99";
    l.SAINUMERO = std::string(13, '9');
    l.DATA = Dia(2016, 12, 28);
    l.CFO = 9999;
    l.COMPLEMENTO = 99;
    l.CODMERCADORIA = Cheio(15, 0);
    l.PRODUTOS = TextoCheio(100);
    l.SAIQUANTIDADE = Cheio(13, 3);
    l.SAIOUTORUF = Cheio(13, 2);
    l.ALIQ = D("99.999");
    l.entrada.QTDE = Cheio(13, 3);
    l.entrada.BASEICMSPROPRIA = Cheio(13, 2);
    l.entrada.ALICOTA = D("99.999");
    l.entrada.VLRICMS = Cheio(15, 2);
    l.entrada.NUMERONFENTRADA = std::string(13, '9');
    l.entrada.DATANFENTRADA = Dia(2016, 11, 30);
    c.linhas.push_back(l);
    c.resumo.Acumula(9999, 9999, D("99.999"), Cheio(13, 2), Cheio(13, 2));  // (the total ICMS holds 13 digits)
    const report::Document confronto = DocumentoConfronto(c, TextoCheio(80));
    vorel::testing::GravaPaginas(confronto, "confronto_cheio");
    EXPECT_THAT(vorel::testing::TextosIlegiveis(confronto), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(confronto), ::testing::IsEmpty());

    // Six rates kept by a line 6 of 16.666.666.666,66, then one with every line as wide as its field,
    // negative: two pages, each rate's values and the totals as wide as the lines hold them
    // (-99.999.999.999,96 in line 7's total, 99.999.999.999,96 in line 13's), the balances on the second.
    std::vector<TaxaAnual> taxas;
    for (int i = 1; i <= 6; ++i) taxas.push_back(Taxa(std::to_string(i).c_str(), "0", "0", "16666666666.66"));
    TaxaAnual t;
    t.PERCENTUAL = D("99.99");
    for (auto* campo : {&t.SALDOANTERIOR, &t.ENTRADAEXDEVO, &t.ENTRADAOUTEST, &t.RETFINALISENTA, &t.RETFINALFGNREALISADO,
                        &t.BASEESTFINAL, &t.BASEREVENDA, &t.RETCONSAIDAUSUFINAL, &t.BASEENTDEVOLUCAO, &t.RETCONDEMHIP})
        *campo = D("-99999999999.99");
    taxas.push_back(t);
    const report::Document anual = DocumentoPlanilhaAnual(taxas, 1, TextoCheio(80));
    ASSERT_EQ(anual.pages.size(), 2u);
    vorel::testing::GravaPaginas(anual, "planilha_anual_cheia");
    EXPECT_THAT(vorel::testing::TextosIlegiveis(anual), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(anual), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vorel::computation::testing
