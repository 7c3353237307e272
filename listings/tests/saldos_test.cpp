// The balance listing and the opening-balance listing: page models against reference texts, the
// "only with balance" option, the month and year bounds, and the running totals in every page
// footer of the opening balances.
#include "arquivo_ilegivel.h"
#include "legibilidade.h"
#include "listing_fixture.h"

#include <variant>

#include "vorel/core/date.h"
#include "vorel/core/picture.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/data/error_manager.h"
#include "vorel/listings/saldos.h"
#include "vorel/report/page_model.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/headless.h"

namespace vorel::listings::testing {
namespace {

using dictionary::EntradaVorelRec;
using dictionary::ProdutosRec;
using dictionary::SaldosVorelRec;

struct Saldos : ListingFixture {
    void SeedProdutos() {
        Seed<ProdutosRec>(dictionary::Produtos(), 2, [](ProdutosRec& r, int i) {
            r.Codigo = Decimal(i ? 20 : 100);
            r.Produtos = i ? "PORCA" : "PARAFUSO";
        });
    }
};

// The texts of a page's items, in order.
Strings Textos(const report::Page& p) {
    Strings out;
    for (const report::Item& i : p.items)
        if (const auto* t = std::get_if<report::TextItem>(&i)) out.push_back(text::to_utf8(t->text));
    return out;
}

TEST_F(Saldos, TheMonthsBalancesByProductTextWithAndWithoutTheZeroQuantities) {
    SeedProdutos();
    struct S { const char* produto; int mes; const char* aliq; const char* qtd; };
    // "20" at two rates (one of quantity 0, one negative), "100", a product not in the register,
    // and February's rows, one of quantity 0.
    static constexpr S kSaldos[] = {{"20", 3, "18", "-3"}, {"100", 3, "18", "5"},  {"20", 3, "12", "0"},
                                    {"999", 3, "7", "1.5"}, {"100", 2, "18", "0"}, {"20", 2, "18", "4"}};
    Seed<SaldosVorelRec>(dictionary::SaldosVorel(), 6, [](SaldosVorelRec& r, int i) {
        r.Produto = kSaldos[i].produto;
        r.Competencia = date::make(2016, kSaldos[i].mes, 1);
        r.Aliquota = Decimal::from_string(kSaldos[i].aliq);
        r.QuantProdutos = Decimal::from_string(kSaldos[i].qtd);
        r.ValorUnit = Decimal::from_string("2.123456");
        r.BaseAcunulada = Decimal::from_string("1234.5");
    });
    const std::string paginas = OnThread([] {
        return report::to_text(DocumentoRelSaldos(shell::PeriodoDeTrabalho(), false)) + report::to_text(DocumentoRelSaldos(shell::PeriodoDeTrabalho(), true));
    });
    EXPECT_TRUE(matches_reference(paginas, "rel_saldos.txt"));
    // February with the option: "100" (quantity 0) is left out, "20" stays.
    shell::GLO_MES.Set(2);
    const report::Document fevereiro = OnThread([] { return DocumentoRelSaldos(shell::PeriodoDeTrabalho(), true); });
    ASSERT_EQ(fevereiro.pages.size(), 1u);
    EXPECT_EQ(Textos(fevereiro.pages[0]).front(), "Relação de Saldos - 02/2016");
    // A month whose every row is left out gives no page.
    shell::GLO_MES.Set(4);
    EXPECT_TRUE(OnThread([] { return DocumentoRelSaldos(shell::PeriodoDeTrabalho(), false); }).pages.empty());
}

TEST_F(Saldos, OpeningBalancesOfTheYearOneLineEachWithTheirTotals) {
    SeedProdutos();
    struct E { int produto; int ano, mes, dia; std::uint32_t numero; int saldo; const char* qtd, *base, *propria; };
    static constexpr E kEntradas[] = {
        {100, 2016, 2, 1, 0, 1, "5", "20", "0"},
        {100, 2016, 1, 10, 0, 1, "10", "1234.5", "1234.56"},
        {300, 2016, 1, 1, 0, 1, "-3", "-30.25", "-1"},        // not in the register
        {100, 2015, 12, 31, 0, 1, "100", "100", "100"},       // another year
        {100, 2016, 3, 5, 55, 0, "100", "100", "100"},        // an invoice
        {100, 2016, 1, 12, 0, 0, "100", "100", "100"},        // imported without its number: no balance
    };
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 6, [](EntradaVorelRec& r, int i) {
        const E& e = kEntradas[i];
        r.CodMercadoria = Decimal(e.produto);
        r.DataEmissao = date::make(e.ano, e.mes, e.dia);
        r.Numero = e.numero;
        r.Saldo_Inicial = static_cast<std::uint8_t>(e.saldo);
        r.Quantidade = Decimal::from_string(e.qtd);
        r.BaseICMS = Decimal::from_string(e.base);
        r.BaseICMSPropria = Decimal::from_string(e.propria);
    });
    EXPECT_TRUE(matches_reference(report::to_text(OnThread([] { return DocumentoSaldoAnterior(shell::PeriodoDeTrabalho()); })),
                                  "rel_saldo_anterior.txt"));
    shell::GLO_ANO.Set(2017);
    EXPECT_TRUE(OnThread([] { return DocumentoSaldoAnterior(shell::PeriodoDeTrabalho()); }).pages.empty());
}

// A products file there that cannot be read is named in the standard warning at the first
// description (the descriptions came out blank without a word); the lines print without them.
TEST_F(Saldos, AnUnreadableProductsFileIsNamedInTheStandardWarning) {
    SeedProdutos();
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 1, [](EntradaVorelRec& r, int) {
        r.CodMercadoria = Decimal(100);
        r.DataEmissao = date::make(2016, 1, 10);
        r.Saldo_Inicial = 1;
        r.Quantidade = Decimal(10);
    });
    std::string produtos;
    ASSERT_TRUE(OnThread([&] { return shell::ArquivoNoPeriodo(dictionary::Produtos(), shell::PeriodoDeTrabalho(), produtos); }).ok());
    vorel::testing::Estraga(files::resolve(produtos), vorel::testing::Ilegivel::Texto);
    data::ScriptedAsker asker;
    const std::string texto = OnThread([&] {
        data::ErrorManager::current().set_asker(&asker);
        const report::Document d = DocumentoSaldoAnterior(shell::PeriodoDeTrabalho());
        data::ErrorManager::current().set_asker(nullptr);
        return report::to_text(d);
    });
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].title, "File Access Error");
    EXPECT_NE(asker.asked[0].text.find("File (" + files::to_display_path(produtos) + ") could not be opened."), std::string::npos)
        << asker.asked[0].text;
    EXPECT_EQ(texto.find("PARAFUSO"), std::string::npos);
    EXPECT_NE(texto.find("10,000"), std::string::npos) << texto;
}

TEST_F(Saldos, EveryPageFooterShowsTheTotalsAsThatPageEnded) {
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 60, [](EntradaVorelRec& r, int i) {
        r.CodMercadoria = Decimal(i + 1);
        r.DataEmissao = date::make(2016, 1, 1);
        r.Saldo_Inicial = 1;
        r.Quantidade = Decimal(1);
        r.BaseICMS = Decimal::from_string("1000.5");
        r.BaseICMSPropria = Decimal::from_string("0.25");
    });
    const report::Document d = OnThread([] { return DocumentoSaldoAnterior(shell::PeriodoDeTrabalho()); });
    ASSERT_EQ(d.pages.size(), 2u);
    auto rodape = [](const report::Page& p) {
        const Strings t = Textos(p);
        const auto i = std::find(t.begin(), t.end(), "Totais");
        return i == t.end() ? Strings{} : Strings(i + 1, i + 4);
    };
    // 56 lines of 4 mm from 25 to 250 mm on the first page, whose footer already counts the 57th,
    // the line that opens the next page; the last page's footer holds all 60.
    EXPECT_EQ(rodape(d.pages[0]), (Strings{"            57,000", "         57.028,50", "             14,25"}));
    EXPECT_EQ(rodape(d.pages[1]), (Strings{"            60,000", "         60.030,00", "             15,00"}));
}

// Opening balances as wide as their fields hold, over two pages: each footer's totals sum past
// their pictures' 18 positions (57 lines: 569.999.999.999,943 and 5.699.999.999.999,43) and print
// whole, not as '#'.
TEST_F(Saldos, TotalsOfTheWidestOpeningBalancesPrintWhole) {
    Seed<EntradaVorelRec>(dictionary::EntradaVorel(), 60, [](EntradaVorelRec& r, int i) {
        r.CodMercadoria = Decimal(i + 1);
        r.DataEmissao = date::make(2016, 1, 1);
        r.Saldo_Inicial = 1;
        r.Quantidade = Decimal::from_string("9999999999.999");
        r.BaseICMS = Decimal::from_string("99999999999.99");
        r.BaseICMSPropria = Decimal::from_string("99999999999.99");
    });
    const report::Document d = OnThread([] { return DocumentoSaldoAnterior(shell::PeriodoDeTrabalho()); });
    ASSERT_EQ(d.pages.size(), 2u);
    vorel::testing::GravaPaginas(d, "saldo_anterior_totais");
    const Strings um = Textos(d.pages[0]);
    const auto totais = std::find(um.begin(), um.end(), "Totais");
    ASSERT_NE(totais, um.end());
    EXPECT_EQ(Strings(totais + 1, totais + 4),
              (Strings{"569.999.999.999,943", "5.699.999.999.999,43", "5.699.999.999.999,43"}));
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
}

TEST_F(Saldos, TheWindowRunsTheBalanceListingThroughThePreviewerInPrintingModeTwo) {
    SeedProdutos();
    Seed<SaldosVorelRec>(dictionary::SaldosVorel(), 1, [](SaldosVorelRec& r, int) {
        r.Produto = "100";
        r.Competencia = date::make(2016, 3, 1);
        r.QuantProdutos = Decimal(1);
    });
    shell::ModoImpressao.Set(shell::kModoDos);
    ui->Start("JRelSaldos");
    const int w = ui->WindowByCaption("Caption");
    ui->Check(ui->ByText(w, " Imprimir somente produtos com Saldo"), true);
    ui->Press(ui->ByText(w, "&Imprimir"));
    ClosePreview("RelSaldosW");
    ui->Press(ui->ByText(w, "&Fecha"));
}

}  // namespace
}  // namespace vorel::listings::testing
