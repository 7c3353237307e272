// A month imported from text files and computed: the entries and exits of March 2016 come from
// fixed-width files with what clients' systems leave in them (a date not on the calendar, a blank
// line between lines, an empty last line); the read lists the bad dates with their lines and leaves
// those lines out, passes over the blank ones, and the monthly computation ("Cálculo Mensal") takes
// in only the lines that were imported. A product's rate imported later (products import, NF-e
// entry) leaves the rate history the computation values a past month at as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/core/date.h"
#include "vorel/core/paths.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/fiscal/colunas.h"
#include "vorel/integration/cadastros_nfe.h"
#include "vorel/integration/importa_cadastros.h"
#include "vorel/integration/importa_entradas.h"
#include "vorel/integration/importa_saidas.h"
#include "vorel/integration/linhas_nfe.h"
#include "vorel/shell/working_context.h"

namespace vorel::integration::testing {
namespace {

namespace keys = dictionary::keys;

constexpr const char* kFornecedor = "41286930000130";
constexpr const char* kCliente = "11222333000181";

std::string Entrada(const std::string& numero, const std::string& dia, const std::string& mes, const std::string& quantidade,
                    const std::string& complemento = "1") {
    return LinhaPadrao(16, {{1, kFornecedor}, {3, numero}, {4, dia}, {5, mes}, {6, "2016"}, {7, quantidade}, {8, "101"},
                            {9, "1403"}, {16, complemento}, {11, "0000000015000"}, {12, "018000"}, {13, "0000000000000"}});
}

std::string Saida(const std::string& numero, const std::string& dia, const std::string& mes, const std::string& quantidade,
                  const std::string& complemento = "1") {
    return LinhaPadrao(17, {{1, kCliente}, {3, numero}, {4, dia}, {5, mes}, {6, "2016"}, {7, quantidade}, {8, "101"},
                            {9, "5405"}, {17, complemento}, {11, "0000000000000"}, {12, "018000"}, {13, "0000000000000"},
                            {14, "SP"}});
}

class Avisos : public computation::AvisosCalculo {
public:
    bool Progresso(const computation::ProgressoCalculo&) override { return true; }
    void Mensagem(std::string_view, std::string_view) override {}
};

struct TextImportMonth : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        shell::DataHoje.Set(date::make(2016, 3, 31));
        LayoutPadrao(16, 1, "Entradas");
        LayoutPadrao(17, 2, "Saídas");  // layout codes are one list
        SeedProduct(101, 18);
        Seed<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 1;
            e.RAZAOSOCIAL = "EMPRESA UM";
            e.CGC = "50817264000100";
        });
        SeedSupplier(1, kFornecedor, "SP");
        SeedSupplier(2, kCliente, "SP");
        Cfo(1403, fiscal::kEntradas);
        Cfo(5405, fiscal::kConsumidorFinal);
    }
    void Cfo(int codigo, int coluna, int complemento = 1) {
        Seed<dictionary::CFORec>(dictionary::CFO(), [&](auto& c) {
            c.CODIGO = static_cast<std::int16_t>(codigo);
            c.COMPLEMENTO = static_cast<std::int16_t>(complemento);
            c.COLUNA = static_cast<std::uint8_t>(coluna);
        });
    }
    // Reads the file and imports what the read staged; the problem list, in UTF-8.
    template <class Importacao>
    std::vector<std::string> Importa(const std::string& nome, int layout, const std::vector<std::string>& linhas) {
        const std::string arquivo = FileOfLines(nome, linhas);
        std::vector<std::string> erros;
        OnThread([&] {
            Importacao run;
            ASSERT_EQ(run.Abre(), "");
            const ResultadoLeitura r = run.Le({arquivo, layout, 1, 3, 2016, {}, 1});
            erros = Utf8(r.erros);
            ASSERT_TRUE(r.PodeImportar()) << nome;
            ASSERT_TRUE(run.Importa(3).ok()) << nome;
        });
        return erros;
    }
    // The monthly computation of every product.
    computation::ResultadoCalculo Calcula() {
        Avisos avisos;
        computation::OpcoesCalculo o;
        o.todos = true;
        computation::ResultadoCalculo r;
        OnThread([&] { r = computation::CalculoProdutos(shell::PeriodoDeTrabalho(), o, avisos); });
        return r;
    }
    // March's balance rows: product, rate and quantity.
    std::vector<std::string> SaldosDeMarco() {
        std::vector<std::string> saldos;
        for (const auto& s : All<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA))
            if (s.Competencia == date::make(2016, 3, 1))
                saldos.push_back(std::string(s.Produto.clipped()) + " aliq " + s.Aliquota.value().to_string() + " qtd " +
                                 s.QuantProdutos.value().to_string());
        return saldos;
    }
};

TEST_F(TextImportMonth, LinesWithDatesNotOnTheCalendarNeverReachTheMonth) {
    // Entries: 10 and 4 units imported; 7 (31/02) and 5 (00/03) left out; a blank line between them
    // and an empty last line.
    const auto entradas = Importa<ImportacaoEntradas>(
        "entradas.txt", 1, {Entrada("000501", "02", "03", "0000000010000"), Entrada("000502", "31", "02", "0000000007000"), "",
                         Entrada("000503", "00", "03", "0000000005000"), Entrada("000504", "05", "03", "0000000004000"), ""});
    EXPECT_EQ(entradas, (std::vector<std::string>{
                            "Linha 2, campo 4-Dia de Emissão.: \"31/02/2016\" não é uma data do calendário; a linha não foi importada.",
                            "Linha 4, campo 4-Dia de Emissão.: \"00/03/2016\" não é uma data do calendário; a linha não foi importada."}));
    // Exits: 6 units imported; 3 (31/04) left out.
    const auto saidas = Importa<ImportacaoSaidas>(
        "saidas.txt", 2, {Saida("009001", "10", "03", "0000000006000"), "", Saida("009002", "31", "04", "0000000003000"), ""});
    EXPECT_EQ(saidas, (std::vector<std::string>{
                          "Linha 3, campo 4-Dia de Emissão.: \"31/04/2016\" não é uma data do calendário; a linha não foi importada."}));
    const auto lancadas = All<dictionary::EntradaVorelRec>(dictionary::EntradaVorel(), keys::ENT_KEY_NUMERO);
    ASSERT_EQ(lancadas.size(), 2u);
    for (const auto& e : lancadas) EXPECT_NE(e.DataEmissao, 0);

    const computation::ResultadoCalculo r = Calcula();
    ASSERT_TRUE(r.ok()) << r.erro;
    // 10 + 4 entered, 6 gone out: the lines left out are nowhere in the month.
    EXPECT_EQ(SaldosDeMarco(), (std::vector<std::string>{"101 aliq 18 qtd 8"}));
}

// An entry whose figure is no number never reaches the month: the quantity "2,5" beside a base, the
// base "ABCDEFGHIJKLM" beside a quantity and the rate "18,000" each leave their line out, listed, so
// the product's average is the good entry's (read as 0, the first was an entry of 0 units with a
// base, the second 5 units of no value, the third an entry at rate 0 whose ICMS was cut to 0,00:
// the month closed at 20 units, 22,50 each).
TEST_F(TextImportMonth, AnEntryWhoseFigureIsNoNumberNeverMovesTheAverage) {
    std::map<int, std::string> campos = {{1, kFornecedor}, {4, "02"}, {5, "03"}, {6, "2016"}, {8, "101"}, {9, "1403"},
                                         {16, "1"}, {11, "0000000015000"}, {12, "018000"}, {13, "0000000002700"}};
    const auto entrada = [&](const std::string& numero, std::map<int, std::string> mudancas) {
        mudancas[3] = numero;
        return LinhaPadrao(16, campos, mudancas);
    };
    const auto erros = Importa<ImportacaoEntradas>(
        "entradas.txt", 1,
        {entrada("000801", {{7, "0000000010000"}}), entrada("000802", {{7, "2,5"}}),
         entrada("000803", {{7, "0000000005000"}, {11, "ABCDEFGHIJKLM"}}),
         entrada("000804", {{7, "0000000005000"}, {12, "18,000"}})});
    EXPECT_EQ(erros.size(), 3u);
    for (const std::string& e : erros) EXPECT_NE(e.find("a linha não foi importada."), std::string::npos) << e;
    ASSERT_TRUE(Calcula().ok());
    std::vector<std::string> saldos;
    for (const auto& s : All<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA))
        if (s.Competencia == date::make(2016, 3, 1))
            saldos.push_back(std::string(s.Produto.clipped()) + " aliq " + s.Aliquota.value().to_string() + " qtd " +
                             s.QuantProdutos.value().to_string() + " unit " + s.ValorUnit.value().to_fixed(2) + " base " +
                             s.BaseAcunulada.value().to_fixed(2));
    EXPECT_EQ(saldos, (std::vector<std::string>{"101 aliq 18 qtd 10 unit 15.00 base 150.00"}));
}

// Each line's CFOP is checked at the complement the line is stored with (a blank complement is 0):
// a pair the register lacks is listed by the read, and the movements the computation then cannot
// place are exactly the lines the read listed. A complement other than 1 that the register holds
// is read without a word and computed.
TEST_F(TextImportMonth, EveryLineTheComputationCannotPlaceWasListedByTheRead) {
    Cfo(5405, fiscal::kConsumidorFinal, 2);
    std::vector<std::string> erros = Importa<ImportacaoEntradas>(
        "entradas.txt", 1, {Entrada("000601", "02", "03", "0000000010000"), Entrada("000602", "03", "03", "0000000003000", " ")});
    const std::vector<std::string> saidas = Importa<ImportacaoSaidas>(
        "saidas.txt", 2, {Saida("009101", "10", "03", "0000000004000"), Saida("009102", "11", "03", "0000000001000", "2"),
                          Saida("009103", "12", "03", "0000000002000", "3")});
    erros.insert(erros.end(), saidas.begin(), saidas.end());
    EXPECT_EQ(erros, (std::vector<std::string>{"Nota Fiscal de número 602 CFO 1403 CFO Complemento 0 não cadastrado.",
                                               "Nota Fiscal de número 9103 CFO 5405 CFO Complemento 3 não cadastrado."}));

    const computation::ResultadoCalculo r = Calcula();
    ASSERT_TRUE(r.ok()) << r.erro;
    std::vector<std::string> ausentes;
    for (const computation::CfoAusente& a : r.cfosAusentes)
        ausentes.push_back("Nota Fiscal de número " + std::string(text::trim(a.numero)) + " CFO " + std::to_string(a.cfo) + " CFO Complemento " +
                           std::to_string(a.complemento) + " não cadastrado.");
    std::sort(ausentes.begin(), ausentes.end());
    std::sort(erros.begin(), erros.end());
    EXPECT_EQ(ausentes, erros);
    // 10 entered, 4 and 1 gone out; the two listed lines are left out by the computation.
    EXPECT_EQ(SaldosDeMarco(), (std::vector<std::string>{"101 aliq 18 qtd 5"}));
}

// A product at 12 % in its history since 2016 is later (January 2017) imported at 18 %, by the
// products import and by an NF-e entry's products step: its history keeps no row from 1900 that
// would come before the 2016 row, so March 2016 computed again stays at 12 %; the products import
// names the product, so the clerk can add the change with its date.
TEST_F(TextImportMonth, ARateImportedLaterLeavesAPastMonthAtItsHistorysRate) {
    SeedProduct(102, 12);
    Seed<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [](auto& a) {
        a.CODIGO = Decimal(1);
        a.CODIGO_PRODUTO = Decimal(102);
        a.ALIQUOTA = Decimal(12);
        a.DATA_INICIAL = date::make(2016, 1, 1);
    });
    const std::map<int, std::string> entrada = {{1, kFornecedor}, {3, "000701"}, {4, "02"}, {5, "03"}, {6, "2016"},
                                                {7, "0000000010000"}, {8, "102"}, {9, "1403"}, {16, "1"},
                                                {11, "0000000015000"}, {12, "012000"}, {13, "0000000000000"}};
    EXPECT_TRUE(Importa<ImportacaoEntradas>("entradas.txt", 1, {LinhaPadrao(16, entrada)}).empty());
    ASSERT_TRUE(Calcula().ok());
    EXPECT_EQ(SaldosDeMarco(), (std::vector<std::string>{"101 aliq 18 qtd 0", "102 aliq 12 qtd 10"}));

    LayoutPadrao(kTipoProdutos, 3, "Produtos");
    const std::string produtos = FileOfLines("produtos.txt", {LinhaPadrao(kTipoProdutos, {{1, "102"}, {4, "DOZE"}, {5, "018000"}})});
    ResultadoImportacao importado;
    OnThread([&] {
        ImportacaoProdutos run;
        run.ImportaCodigo(true);
        ASSERT_EQ(run.Abre(), "");
        ASSERT_TRUE(run.Le({produtos, 3, 1, 1, 2017, {}, 1}).PodeImportar());
        importado = run.Importa(1);
    });
    ASSERT_TRUE(importado.ok());
    EXPECT_EQ(Utf8(importado.erros),
              (std::vector<std::string>{"Aviso: Produto 102: a alíquota do arquivo, 18,000, difere da do histórico de "
                                        "alíquotas em 01/01/2017, 12,000; o histórico ficou como estava (inclua a "
                                        "mudança com a sua data na aba Alíquotas do produto)."}));
    std::string nfe(kLayoutProdutos.Comprimento(), ' ');
    for (auto [campo, valor] : {std::pair{CampoProduto::Codigo, std::string("102")}, {CampoProduto::Aliquota, "001800"},
                                {CampoProduto::Descricao, "DOZE"}, {CampoProduto::CodigoInteiro, "102"}})
        nfe.replace(kLayoutProdutos[campo].inicio - 1, valor.size(), valor);
    File("produtos_nfe.txt", nfe + "\r\n");
    const std::string arquivoNfe = files::to_program_path(dir / "produtos_nfe.txt");
    ResultadoCadastro nfeLido;
    OnThread([&] { nfeLido = ImportaProdutosNfe({1, 2017, 1}, arquivoNfe, 0, true); });
    ASSERT_TRUE(nfeLido.ok());
    for (const auto& a : All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_Key_Codigo))
        EXPECT_EQ(a.ALIQUOTA.value().to_fixed(0), "12");  // the 2016 rows (the entry's split them), no other

    ASSERT_TRUE(Calcula().ok());
    EXPECT_EQ(SaldosDeMarco(), (std::vector<std::string>{"101 aliq 18 qtd 0", "102 aliq 12 qtd 10"}));
}

// A product whose history holds only a closed row (12 % until 2015) comes at 18 % in an NF-e entry of
// March 2016. No row covers March, so the history falls back on the product's own rate, which the
// NF-e's products step writes (18 %) before the items: the history then gets the row the entry form
// records for the same item typed, 18 % from March. As first made the entry found 18 % in force and
// recorded nothing, and a later products import at 12 % moved March, computed again, to 12 %
// without a word.
TEST_F(TextImportMonth, AnNfeEntryOfAProductWithOnlyAClosedRateRowRecordsItsRateAsTyped) {
    SeedProduct(102, 12);
    Seed<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [](auto& a) {
        a.CODIGO = Decimal(1);
        a.CODIGO_PRODUTO = Decimal(102);
        a.ALIQUOTA = Decimal(12);
        a.DATA_INICIAL = date::make(2010, 1, 1);
        a.DATA_FINAL = date::make(2015, 12, 31);
    });
    std::string nfe(kLayoutProdutos.Comprimento(), ' ');
    for (auto [campo, valor] : {std::pair{CampoProduto::Codigo, std::string("102")}, {CampoProduto::Aliquota, "001800"},
                                {CampoProduto::Descricao, "DOZE"}, {CampoProduto::CodigoInteiro, "102"}})
        nfe.replace(kLayoutProdutos[campo].inicio - 1, valor.size(), valor);
    File("produtos_nfe.txt", nfe + "\r\n");
    ResultadoCadastro nfeLido;
    OnThread([&] { nfeLido = ImportaProdutosNfe({1, 2016, 3}, files::to_program_path(dir / "produtos_nfe.txt"), 0, true); });
    ASSERT_TRUE(nfeLido.ok());
    const std::map<int, std::string> entrada = {{1, kFornecedor}, {3, "000701"}, {4, "02"}, {5, "03"}, {6, "2016"},
                                                {7, "0000000010000"}, {8, "102"}, {9, "1403"}, {16, "1"},
                                                {11, "0000000015000"}, {12, "018000"}, {13, "0000000000000"}};
    EXPECT_TRUE(Importa<ImportacaoEntradas>("entradas.txt", 1, {LinhaPadrao(16, entrada)}).empty());
    const auto historico = [&] {
        std::vector<std::string> h;
        for (const auto& a : All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), keys::PALIQ_Key_Codigo))
            h.push_back(a.ALIQUOTA.value().to_fixed(0) + " " + TextoData(a.DATA_INICIAL) + " " +
                        (a.DATA_FINAL == 0 ? std::string("-") : TextoData(a.DATA_FINAL)));
        return h;
    };
    const std::vector<std::string> comoDigitado = {"12 01/01/2010 31/12/2015", "18 01/03/2016 -"};
    EXPECT_EQ(historico(), comoDigitado);
    const auto produtos = All<dictionary::ProdutosRec>(dictionary::Produtos(), keys::PRO_KEY_CODIGO);
    ASSERT_EQ(produtos.size(), 2u);
    EXPECT_EQ(produtos[1].Alicota.value().to_fixed(0), "18");
    ASSERT_TRUE(Calcula().ok());
    EXPECT_EQ(SaldosDeMarco(), (std::vector<std::string>{"101 aliq 18 qtd 0", "102 aliq 18 qtd 10"}));

    // The products import of May at 12 %: named, and March stays at 18 %.
    LayoutPadrao(kTipoProdutos, 3, "Produtos");
    const std::string arquivo =
        FileOfLines("produtos.txt", {LinhaPadrao(kTipoProdutos, {{1, "102"}, {4, "DOZE"}, {5, "012000"}})});
    ResultadoImportacao importado;
    OnThread([&] {
        ImportacaoProdutos run;
        run.ImportaCodigo(true);
        ASSERT_EQ(run.Abre(), "");
        ASSERT_TRUE(run.Le({arquivo, 3, 1, 5, 2016, {}, 1}).PodeImportar());
        importado = run.Importa(5);
    });
    ASSERT_TRUE(importado.ok());
    EXPECT_EQ(importado.erros.size(), 1u);
    EXPECT_EQ(historico(), comoDigitado);
    ASSERT_TRUE(Calcula().ok());
    EXPECT_EQ(SaldosDeMarco(), (std::vector<std::string>{"101 aliq 18 qtd 0", "102 aliq 18 qtd 10"}));
}

}  // namespace
}  // namespace vorel::integration::testing
