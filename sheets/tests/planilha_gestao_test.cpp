// The management page sheet: the worked month as a reference page model, its result page after it
// in the same document; the opening read from the balances (January: the previous year's file); the
// entries column 16 looks back on, read from the year's entries.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

#include "../src/tabelas_gestao.h"
#include "legibilidade.h"
#include "reference_file.h"
#include "tabelas_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/tables.h"
#include "vorel/report/page_model.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/other_year.h"

namespace vorel::sheets {
namespace {

Decimal D(const char* s) { return Decimal::from_string(s); }

dictionary::EntradaSaidaVorelRec Row(std::uint16_t cfo, const char* q, const char* b, int dia, const char* numero,
                                     int mes = 7) {
    dictionary::EntradaSaidaVorelRec r{};
    r.ENTSAI = cfo < 5000 ? 1 : 2;
    r.DATA = date::make(2016, mes, dia);
    r.NUMERO = numero;
    r.SERIE = "1";
    r.CFO = cfo;
    r.QUANTIDADE = D(q);
    r.BASEICMS = D(b);
    r.CODMERCADORIA = 5;
    return r;
}

ConsultasGestao ConsultasDoMes() {
    ConsultasGestao c;
    c.coluna = [](std::uint16_t cfo, std::uint8_t) -> std::optional<std::uint8_t> {
        return cfo == 1403 ? 1 : cfo == 5405 ? 2 : 5;
    };
    c.saldoAnterior = [](const Decimal&) { return SaldoGestao{D("10"), D("5"), D("50")}; };
    c.entradas = [](const Decimal&, date::Day, const std::function<bool(const EntradaAnterior&)>& v) {
        (void)v({date::make(2016, 7, 5), D("10"), D("50"), false});
    };
    return c;
}

DadosEmpresa EmpresaDoMes() {
    DadosEmpresa empresa;
    empresa.nome = "12 - ACME LTDA ( SAO PAULO ) ";
    empresa.endereco = "FORNECEDOR TRES";
    empresa.mostraEndereco = empresa.enderecoFornecedor = true;
    empresa.mes = 7;
    empresa.ano = 2016;
    return empresa;
}

// Product 5's management page for `rows` of supplier 3 and the result page after it.
report::Document PaginasDaGestao(const DadosEmpresa& empresa, std::initializer_list<dictionary::EntradaSaidaVorelRec> rows) {
    ValorMedioGestao valor({}, ConsultasDoMes());
    Consultas consultas;
    consultas.produto = [](const Decimal&) { return ProdutoPlanilha{"PARAFUSO", "UN", D("18")}; };
    PlanilhaMensal folha(empresa, kSemResumo, consultas);
    folha.Gestao();
    folha.ProdutoGestao(5);
    for (const auto& row : rows)
        for (const LinhaPlanilha& l : valor.Linha(row, kLoteAtual, 3, "FORNECEDOR TRES")) folha.LinhaGestao(&l, valor.Totais());
    const report::Document paginas = folha.Termina();
    return DocumentoResultado(MembroResultado::ModeloNovo, valor.Resumo(), empresa,
                              [](std::uint32_t) { return std::optional<std::string>("FORNECEDOR TRES"); }, &paginas);
}

TEST(PlanilhaGestao, WorkedMonthPageAndResultAgainstReference) {
    const report::Document d = PaginasDaGestao(
        EmpresaDoMes(), {Row(1403, "10", "70", 5, "1234"), Row(5405, "4", "30", 10, "    77"), Row(6404, "2", "0", 12, "    78")});
    ASSERT_EQ(d.pages.size(), 2u);
    const std::string texto = report::to_text(d);
    EXPECT_TRUE(report::testing::matches_reference(texto, "planilha_gestao.txt"));
    EXPECT_NE(texto.find("\"-6,00\""), std::string::npos);  // result A: 24,00 - 30,00
    EXPECT_NE(texto.find("\"2,00\""), std::string::npos);   // result B: 12,00 - 10,00
}

// The product's rate in the header, and an entry of 10 units with a base of 1.234,57, in the Brazilian
// form: a decimal comma, points between thousands.
TEST(PlanilhaGestao, RateAndFiguresWithTheDecimalComma) {
    const std::string texto = report::to_text(PaginasDaGestao(EmpresaDoMes(), {Row(1403, "10", "1234.57", 5, "1234")}));
    for (const char* figura : {"\"18,000\"", "\"10,000\"", "\"1.234,57\""})
        EXPECT_NE(texto.find(figura), std::string::npos) << figura;
    EXPECT_EQ(texto.find("18.000"), std::string::npos);
}

// The sheet's dates carry the year in four digits; with two-digit days and months, as with every
// heading, each text is drawn whole and apart from its neighbours, on the result page after it too.
TEST(PlanilhaGestao, DatesAndHeadingsAreDrawnWhole) {
    DadosEmpresa empresa = EmpresaDoMes();
    empresa.mes = 12;
    const report::Document d =
        PaginasDaGestao(empresa, {Row(1403, "10", "70", 28, "1234", 12), Row(5405, "4", "30", 29, "77", 12)});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
}

// With invoice numbers, quantities and bases as long as their fields hold, the management page
// prints every text whole, apart from the others and clear of the column borders: an amount too
// wide for its column prints smaller, an entry or exit number too wide goes on in the lines below
// (a row up to three lines high), every digit printed, and the header's rate (-9.999,999) whole. Product 5's rows run over two pages, each
// footer with totals as wide as their pictures hold (-999.999.999,999 in 04 and 08,
// -999.999.999,99 in the others); product 6's page ends the sheet with "Página:" alone. (The
// result page after the sheet puts its sums 14 mm apart, too close for sums of this width: it is
// checked with the month's own figures above.)
TEST(PlanilhaGestao, FullWidthValuesStayReadable) {
    DadosEmpresa empresa = EmpresaDoMes();
    empresa.mes = 12;
    const std::string numero(15, '9');
    TotaisPlanilha cheios;  // in place of the valued product's own
    cheios.entQuantidade = cheios.saiQuantidade = D("-999999999.999");
    cheios.entBase = D("-999999999.99");
    cheios.valores.fill(D("-999999999.99"));
    ValorMedioGestao valor({}, ConsultasDoMes());
    Consultas consultas;
    consultas.produto = [](const Decimal&) { return ProdutoPlanilha{"PARAFUSO", "UN", D("-9999.999")}; };
    PlanilhaMensal folha(empresa, kSemResumo, consultas);
    folha.Gestao();
    folha.ProdutoGestao(5);
    for (int i = 0; i < 10; ++i)
        for (const auto& row : {Row(1403, "999999999.999", "9999999999.99", 28, numero.c_str(), 12),
                                Row(5405, "999999999.999", "9999999999.99", 29, numero.c_str(), 12)})
            for (const LinhaPlanilha& l : valor.Linha(row, kLoteAtual, 3, "FORNECEDOR TRES")) folha.LinhaGestao(&l, cheios);
    folha.ProdutoGestao(6);
    dictionary::EntradaSaidaVorelRec outro = Row(5405, "1", "0", 30, numero.c_str(), 12);
    outro.CODMERCADORIA = 6;
    for (const LinhaPlanilha& l : valor.Linha(outro, kLoteAtual, 3, "FORNECEDOR TRES")) folha.LinhaGestao(&l, valor.Totais());
    const report::Document d = folha.Termina();
    ASSERT_EQ(d.pages.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto vezes = [&](std::string_view t) { return vorel::testing::Ocorrencias(d, t, i); };
        EXPECT_EQ(vezes("\"-999.999.999,999\""), 2u) << i;  // 04 and 08
        EXPECT_EQ(vezes("\"-999.999.999,99\""), 8u) << i;   // 05 and 10 to 16
        EXPECT_EQ(vezes("\"-9.999,999\""), 1u) << i;        // the rate, the widest its field holds
    }
    vorel::testing::GravaPaginas(d, "planilha_gestao_cheia");
    EXPECT_THAT(vorel::testing::TextosIlegiveis(d), ::testing::IsEmpty());
    EXPECT_THAT(vorel::testing::FigurasCortadas(d), ::testing::IsEmpty());
    std::string numeros, esperados;  // the wrapped numbers' lines, in the order painted
    for (const report::Page& pagina : d.pages)
        for (const report::Item& i : pagina.items)
            if (const auto* t = std::get_if<report::TextItem>(&i); t != nullptr && t->text.find_first_not_of('9') == std::string::npos)
                numeros += t->text + "|";
    for (int i = 0; i < 21; ++i) esperados += "999999|999999|999|";  // 02 of each entry, 06 of each exit
    EXPECT_EQ(numeros, esperados);
}

struct AberturaTest : testing::TabelasFixture {
    void Saldo(int ano, int mes, const char* base) {
        shell::PastaRaiz.Set(root);
        shell::GLO_EMPRESA_CODIGO.Set(1);
        auto pastas = dictionary::CaminhosArquivosAno(root, 1, ano);
        ASSERT_FALSE(dictionary::CriaPastas(pastas));
        Grava<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [&](auto& r) {
            r.Produto = "5";
            r.Competencia = date::make(ano, mes, 1);
            r.Aliquota = Decimal(18);
            r.QuantProdutos = Decimal(10);
            r.ValorUnit = Decimal(5);
            r.BaseAcunulada = D(base);
        }, shell::ArquivoDoAno(dictionary::SaldosVorel(), 1, ano));
    }
    void TearDown() override {
        shell::GLO_EMPRESA_CODIGO.Set(0);
        TabelasFixture::TearDown();
    }
    // Runs `f` on a thread of its own with its table dictionary, as the sheet's procedure thread has
    // it (the product's rate on a day is read through the thread's own cursors).
    static void NaThread(const std::function<void()>& f) {
        std::thread([&] {
            dictionary::InitDictionary();
            f();
            dictionary::TeardownDictionary();
        }).join();
    }
};

TEST_F(AberturaTest, PreviousMonthAndInJanuaryThePreviousYearsDecember) {
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        r.Codigo = 5;
        r.Alicota = Decimal(18);
    });
    Saldo(2016, 6, "50.00");
    Saldo(2015, 12, "40.00");
    NaThread([&] {
        for (const auto& [mes, base] : {std::pair{7, "50.00"}, std::pair{1, "40.00"}, std::pair{3, "0"}}) {
            SCOPED_TRACE(mes);
            TabelasGestao t(FormaPlanilha::Pagina, {1, 2016, mes});
            (void)t.Produto(5);  // the rate the record is read with
            EXPECT_EQ(t.Consultas().saldoAnterior(5).base, D(base));
        }
    });
}

// A table the sheet reads that is there and cannot be read (its file replaced by a text file) is no
// table without rows: the sheet's tables name it, and the sheet stops on it before a page is made.
// January's previous year's balances first (10 units and 70,00, read as 0 / 0 when taken for none).
TEST_F(AberturaTest, AnUnreadableTableIsNamedNeverReadAsEmpty) {
    Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
        r.Codigo = 5;
        r.Alicota = Decimal(18);
    });
    Saldo(2015, 12, "70.00");
    Saldo(2016, 1, "10.00");
    const std::string anterior = shell::ArquivoDoAno(dictionary::SaldosVorel(), 1, 2015);
    struct Caso {
        const char* nome;
        std::string arquivo;
    } casos[] = {
        {"the previous year's balances", anterior},
        {"the year's balances", dictionary::CaminhoSaldosVorel.get()},
        {"the year's entries", dictionary::CaminhoEntradaVorel.get()},
        {"the products", dictionary::CaminhoProdutos.get()},
        {"the suppliers", dictionary::CaminhoForCli.get()},
        {"the CFOP register", dictionary::CaminhoCFO.get()},
        {"the batches", dictionary::CaminhoLoteVorel.get()},
        {"the supplier and product pairs", dictionary::CaminhoForCliQel.get()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::filesystem::path nativo = files::resolve(c.arquivo);
        std::error_code ec;
        std::filesystem::copy_file(nativo, nativo.string() + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
        const bool havia = !ec;
        std::ofstream(nativo, std::ios::binary | std::ios::trunc) << "not a table: some text where the file was, past a header";
        NaThread([&] {
            TabelasGestao t(FormaPlanilha::Pagina, {1, 2016, 1});
            EXPECT_NE(t.Falha().find(text::to_utf8(files::to_display_path(c.arquivo))), std::string::npos) << t.Falha();
        });
        if (havia)
            std::filesystem::rename(nativo.string() + ".bak", nativo);
        else
            std::filesystem::remove(nativo);
    }
    // Readable again: January opens with December's 10 units and 70,00.
    NaThread([&] {
        TabelasGestao t(FormaPlanilha::Pagina, {1, 2016, 1});
        EXPECT_EQ(t.Falha(), "");
        (void)t.Produto(5);
        const SaldoGestao s = t.Consultas().saldoAnterior(5);
        EXPECT_EQ(s.quantidade, D("10"));
        EXPECT_EQ(s.base, D("70.00"));
    });
}

// Column 16 of an exit to another state looks back on the product's entries: the page sheet on
// every one, the text sheet passing over the typed opening balances, which it knows by their
// balance mark. An entry imported without its number (number 0, no mark) is an entry like any
// other. 2 units on 20/07: the page sheet takes the newest, the balance of 15/07 (100,00 over 10
// units, 20,00); the text sheet the entry of 10/07 (12,00 over 4 units, 6,00), never 0,00 as when
// it passed over every entry numbered 0.
TEST_F(AberturaTest, ColumnSixteenOfTheTextSheetPassesOverTheBalancesByTheirMark) {
    Grava<dictionary::CFORec>(dictionary::CFO(), [](auto& r) {
        r.CODIGO = 6404;
        r.COLUNA = 5;
    });
    const std::string entradas = shell::ArquivoDoAno(dictionary::EntradaVorel(), 1, 2016);
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [](auto& r) {
        r.CodMercadoria = 5;
        r.DataEmissao = date::make(2016, 7, 15);
        r.Quantidade = D("10");
        r.BaseICMSPropria = D("100.00");
        r.Saldo_Inicial = 1;
    }, entradas);
    Grava<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), [](auto& r) {
        r.CodMercadoria = 5;
        r.DataEmissao = date::make(2016, 7, 10);
        r.Quantidade = D("4");
        r.BaseICMSPropria = D("12.00");
    }, entradas);
    for (const auto& [forma, esperado] : {std::pair{FormaPlanilha::Pagina, "20.00"}, std::pair{FormaPlanilha::Texto, "6.00"}}) {
        SCOPED_TRACE(forma == FormaPlanilha::Pagina ? "page" : "text");
        NaThread([&] {
            TabelasGestao t(forma, {1, 2016, 7});
            ASSERT_EQ(t.Falha(), "");
            (void)t.Produto(5);
            OpcoesGestao o;
            o.forma = forma;
            ValorMedioGestao v(o, t.Consultas());
            const auto linhas = v.Linha(Row(6404, "2", "0", 20, "77"), kLoteAtual, 0, "");
            ASSERT_FALSE(linhas.empty());
            EXPECT_EQ(linhas.back().valores[fiscal::kValConfDemaisHipoteses], D(esperado));
            EXPECT_EQ(t.FalhaLeitura(), "");
        });
    }
}

}  // namespace
}  // namespace vorel::sheets
