// The entry-invoice import: the supplier rules of the read, and the import's links, batches and
// rate history written with the entries.
#include <gtest/gtest.h>

#include <map>

#include "import_fixture.h"
#include "pagina_danificada.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/importa_entradas.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

using dictionary::EntradaVorelRec;

std::string Entrada(const std::map<int, std::string>& campos = {}) {
    return LinhaPadrao(16,
                       {{1, "11222333000181"}, {3, "000010"}, {4, "10"}, {5, "03"}, {6, "2016"},
                        {7, "0000000001000"}, {8, "10"}, {9, "1403"}, {11, "0000000010000"},
                        {12, "018000"}, {13, "0000000000000"}, {16, "1"}},
                       campos);
}

struct EntryImport : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        LayoutPadrao(16, 1, "Entradas");
        SeedProduct(10, 12);
        SeedCfo(1403);
        Fornecedor(7, "11222333000181", "", "SP");
    }
    void Fornecedor(std::uint32_t codigo, const std::string& cnpj, const std::string& cpf, const std::string& uf) {
        Seed<dictionary::ForCliRec>(dictionary::ForCli(), [&](auto& f) {
            f.Codigo = codigo;
            f.CGC = cnpj;
            f.CPF = cpf;
            f.Estado = uf;
        });
    }
    struct Run {
        ResultadoLeitura leitura;
        ResultadoImportacao importacao;
        std::vector<EntradaVorelRec> preparados;
    };
    Run ReadAndImport(const std::vector<std::string>& linhas, int utiliza = 1) {
        const std::string arquivo = FileOfLines("entradas.txt", linhas);
        Run r;
        OnThread([&] {
            ImportacaoEntradas run;
            ASSERT_EQ(run.Abre(), "");
            r.leitura = run.Le({arquivo, 1, utiliza, 3, 2016, {}, 1});
            data::FileManager& stg = run.staging();
            (void)stg.set(dictionary::EntradaVorel().key_index(dictionary::keys::ENT_KEY_NUMERO));
            while (stg.next().ok()) r.preparados.push_back(stg.rec<EntradaVorelRec>());
            if (r.leitura.PodeImportar()) r.importacao = run.Importa(3);
        });
        return r;
    }
    std::vector<std::string> Errors(const Run& r) {
        std::vector<std::string> out;
        for (const auto& e : r.leitura.erros) out.push_back(text::to_utf8(e));
        return out;
    }
    // The rate history as "rate first..last changed" rows, in code order.
    std::vector<std::string> Rates() {
        std::vector<std::string> out;
        auto d = [](date::Day x) { return x == 0 ? std::string("-") : TextoData(x); };
        for (const auto& a : All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo))
            out.push_back(a.ALIQUOTA.value().to_fixed(3) + " " + d(a.DATA_INICIAL) + ".." + d(a.DATA_FINAL) + " " +
                          d(a.DATA_ALTERACAO));
        return out;
    }
};

// Quantities, bases and rates at their scales; an ICMS read is replaced by base x rate rounded to
// the cent, one read as 0 stays; the working year, not the invoice's, judges a CFOP's numbering (an
// invoice of 2002 lists no CFOP error, only its year, which withholds the import); every entry
// carries the import month.
TEST_F(EntryImport, ALineIsStagedAtItsScalesWithItsIcmsAndImportedWithTheImportMonth) {
    const auto de2002 = ReadAndImport({Entrada({{3, "000012"}, {6, "2002"}})});
    EXPECT_EQ(Errors(de2002),
              (std::vector<std::string>{"Linha 1: a data 10/03/2002 é de outro ano que o selecionado (2016)."}));
    EXPECT_FALSE(de2002.leitura.PodeImportar());

    const auto r = ReadAndImport({Entrada({{7, "0000000001500"}, {11, "0000000001005"}, {12, "017000"},
                                           {13, "0000000000100"}, {14, "0000000000850"}}),
                                  Entrada({{3, "000011"}})});
    ASSERT_TRUE(r.importacao.ok());
    std::map<std::uint32_t, EntradaVorelRec> porNumero;
    for (const auto& e : All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO))
        porNumero[e.Numero] = e;
    ASSERT_EQ(porNumero.size(), 2u);
    const EntradaVorelRec& e = porNumero.at(10);
    EXPECT_EQ(static_cast<const Decimal&>(e.Quantidade), Decimal::from_string("1.5"));
    EXPECT_EQ(static_cast<const Decimal&>(e.BaseICMS), Decimal::from_string("10.05"));
    EXPECT_EQ(static_cast<const Decimal&>(e.Aliquota), Decimal(17));
    EXPECT_EQ(static_cast<const Decimal&>(e.ValorICMS), Decimal::from_string("1.71"));  // 10.05 x 17 % = 1.7085
    EXPECT_EQ(static_cast<const Decimal&>(e.BaseICMSPropria), Decimal::from_string("8.5"));
    EXPECT_EQ(static_cast<const Decimal&>(porNumero.at(11).ValorICMS), Decimal(0));
    for (const auto& [numero, x] : porNumero) EXPECT_EQ(x.MesImpor, 3) << numero;
}

// A figure that is no number (a letter, a comma, a point: the decimals are implied) or past its
// field leaves its line out, listed with its field and text, never imported with that figure 0; a
// blank figure is 0, as the layout has it; the good lines are imported.
TEST_F(EntryImport, AFigureThatIsNoNumberLeavesItsLineOutAndTheOthersAreImported) {
    const auto r = ReadAndImport({Entrada(), Entrada({{3, "000011"}, {11, "ABCDEFGHIJKLM"}}),
                                  Entrada({{3, "000012"}, {7, "2,5"}}), Entrada({{3, "000013"}, {7, "2.500,000"}}),
                                  Entrada({{3, "000014"}, {12, "18,000"}}), Entrada({{3, "00004A"}}),
                                  Entrada({{3, "000016"}, {10, "-1"}}), Entrada({{3, "000017"}, {11, "             "}})});
    EXPECT_EQ(Errors(r), (std::vector<std::string>{
                             "Linha 2, campo 11-Base de Cálculo da Retenção.: \"ABCDEFGHIJKLM\" " + NaoENumero(2),
                             "Linha 3, campo 7-Quantidade de Produtos.: \"2,5\" " + NaoENumero(3),
                             "Linha 4, campo 7-Quantidade de Produtos.: \"2.500,000\" " + NaoENumero(3),
                             "Linha 5, campo 12-Alíquota de ICMS.: \"18,000\" " + NaoENumero(3),
                             "Linha 6, campo 3-Número da Nota Fiscal.: \"00004A\" " + NaoENumero(0),
                             "Linha 7, campo 10-Código de Operação Fiscal Complementar.: \"-1\" está fora do limite "
                             "do campo; a linha não foi importada."}));
    ASSERT_TRUE(r.importacao.ok());
    EXPECT_EQ(r.importacao.importados, 2);
    const auto e = All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Numero, 10u);
    EXPECT_EQ(static_cast<const Decimal&>(e[0].BaseICMS), Decimal(100));
    EXPECT_EQ(e[1].Numero, 17u);
    EXPECT_EQ(static_cast<const Decimal&>(e[1].BaseICMS), Decimal(0));  // blank: 0
    EXPECT_EQ(static_cast<const Decimal&>(e[1].Quantidade), Decimal(1));
}

// The entries imported mark their product's balance row of the month, as the entry form marks what
// it saves: an existing row at the entry's rate is marked for the computation and keeps its
// figures, a missing one is added with zeros; a read that cannot be imported marks nothing.
TEST_F(EntryImport, ImportedEntriesMarkTheirProductsMonthForTheComputation) {
    SeedProduct(11);
    Seed<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), [](auto& s) {
        s.Produto = "10";
        s.Competencia = date::make(2016, 3, 1);
        s.Aliquota = Decimal(18);
        s.QuantProdutos = Decimal(5);
        s.Situacao = 1;
    });
    auto saldos = [&] {
        std::vector<std::string> v;
        for (const auto& s : All<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), dictionary::keys::SQEL_KEY_PRODDATAALIQUOTA))
            v.push_back(std::string(s.Produto.clipped()) + " " + std::to_string(s.Competencia) + " " +
                        s.Aliquota.value().to_string() + " q" + s.QuantProdutos.value().to_string() + " s" +
                        std::to_string(s.Situacao) + " e" + std::to_string(s.Exclusao));
        return v;
    };
    const std::vector<std::string> antes = saldos();
    const auto recusada = ReadAndImport({Entrada({{3, "000001"}, {5, "04"}})});
    ASSERT_FALSE(recusada.leitura.PodeImportar());
    EXPECT_EQ(saldos(), antes);

    const auto r = ReadAndImport({Entrada({{3, "000001"}}), Entrada({{3, "000002"}}),
                                  Entrada({{3, "000003"}, {8, "11"}, {12, "012000"}})});
    ASSERT_TRUE(r.importacao.ok());
    ASSERT_EQ(r.importacao.importados, 3);
    const std::string marco = std::to_string(date::make(2016, 3, 1));
    EXPECT_EQ(saldos(), (std::vector<std::string>{"10 " + marco + " 18 q5 s0 e0", "11 " + marco + " 12 q0 s0 e0"}));
}

TEST_F(EntryImport, SuppliersMustBeGivenRegisteredAndHaveAState) {
    Fornecedor(8, "44555666000181", "", "");
    const auto r = ReadAndImport({Entrada({{1, "00000000000000"}, {3, "000001"}}), Entrada({{1, "44555666000181"}, {3, "000002"}}),
                                  Entrada({{3, "000003"}})});
    EXPECT_EQ(Errors(r), (std::vector<std::string>{"Nota Fiscal de número 1 Fornecedor deve ser informado.",
                                                   "Nota Fiscal de número 2 Fornecedor não cadastrado."}));
    ASSERT_EQ(r.preparados.size(), 3u);
    EXPECT_EQ(std::string(r.preparados[0].Estado.clipped()), "");
    EXPECT_EQ(std::string(r.preparados[1].Estado.clipped()), "");
    EXPECT_EQ(std::string(r.preparados[2].Estado.clipped()), "SP");
    EXPECT_EQ(r.preparados[2].CodigoForCli, 7u);
    EXPECT_TRUE(r.importacao.ok());
    EXPECT_EQ(All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).size(), 3u);
}

// A CNPJ is read by the CNPJ rule: one with letters is read whole (upper case) and finds its
// supplier; one with letters that is no CNPJ is listed in the forms' words and read as 0, so the
// line has no supplier; wrong check digits, with letters or digits only, are listed as the forms
// say it and the CNPJ kept as read; a CPF standing in its place is no wrong CNPJ.
TEST_F(EntryImport, ACnpjIsReadByTheCnpjRuleAndAWrongOneIsListedInTheFormsWords) {
    Fornecedor(11, "12ABC34501DE35", "", "RJ");
    const auto r = ReadAndImport({Entrada({{1, "12abc34501de35"}, {3, "000001"}}),
                                  Entrada({{1, "  12ABC34501DE"}, {3, "000002"}}),
                                  Entrada({{1, "12ABC34501DE36"}, {3, "000003"}}),
                                  Entrada({{1, "11222333000180"}, {3, "000004"}}),
                                  Entrada({{1, "12345678909   "}, {3, "000005"}}),
                                  Entrada({{1, "00012345678909"}, {3, "000006"}})});
    EXPECT_EQ(Errors(r), (std::vector<std::string>{
                             "Linha 2, campo 1-CNPJ do Fornecedor.: \"12ABC34501DE\" C.N.P.J. incorreto: 12 letras ou "
                             "números seguidos de 2 dígitos; lido como 0.",
                             "Nota Fiscal de número 2 Fornecedor deve ser informado.",
                             "Linha 3, campo 1-CNPJ do Fornecedor.: \"12ABC34501DE36\" Digito incorreto, o digito provavel é 35.",
                             "Nota Fiscal de número 3 Fornecedor não cadastrado.",
                             "Linha 4, campo 1-CNPJ do Fornecedor.: \"11222333000180\" Digito incorreto, o digito provavel é 81.",
                             "Nota Fiscal de número 4 Fornecedor não cadastrado.",
                             "Nota Fiscal de número 5 Fornecedor não cadastrado.",
                             "Nota Fiscal de número 6 Fornecedor não cadastrado."}));
    ASSERT_EQ(r.preparados.size(), 6u);
    EXPECT_EQ(std::string(r.preparados[0].Cnpj.clipped()), "12ABC34501DE35");
    EXPECT_EQ(r.preparados[0].CodigoForCli, 11u);
    EXPECT_EQ(std::string(r.preparados[0].Estado.clipped()), "RJ");
    EXPECT_EQ(std::string(r.preparados[1].Cnpj.clipped()), "00000000000000");
    EXPECT_EQ(std::string(r.preparados[2].Cnpj.clipped()), "12ABC34501DE36");
    EXPECT_EQ(std::string(r.preparados[3].Cnpj.clipped()), "11222333000180");
    ASSERT_TRUE(r.importacao.ok());
    const auto links = All<dictionary::ForCliQelRec>(dictionary::ForCliQel(), dictionary::keys::FCC_KEY_FORPROD);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].CODFOR, 11u);
}

TEST_F(EntryImport, TheImportLinksSuppliersByCnpjOrCpfOnceAndKeepsEveryBatch) {
    Fornecedor(9, "", "12345678901", "MG");
    // The CPF zero-filled to the field's 14 digits is the person's (no CPF is read from the first 11
    // columns of a 14-digit document: "12345678901000" is that CNPJ, no partner's).
    const auto r = ReadAndImport({Entrada({{3, "000001"}, {15, "L1"}}), Entrada({{3, "000002"}, {15, "L1"}}),
                                  Entrada({{1, "00012345678901"}, {3, "000003"}}),
                                  Entrada({{1, "12345678901000"}, {3, "000004"}})});
    std::vector<std::string> doFornecedor;
    for (const std::string& e : Errors(r))
        if (e.rfind("Nota Fiscal", 0) == 0) doFornecedor.push_back(e);
    EXPECT_EQ(doFornecedor, std::vector<std::string>{"Nota Fiscal de número 4 Fornecedor não cadastrado."});
    ASSERT_EQ(r.preparados.size(), 4u);
    EXPECT_EQ(r.preparados[2].CodigoForCli, 9u);
    EXPECT_EQ(std::string(r.preparados[2].Cnpj.clipped()), "12345678901");  // as the person is registered
    ASSERT_TRUE(r.importacao.ok());
    const auto links = All<dictionary::ForCliQelRec>(dictionary::ForCliQel(), dictionary::keys::FCC_KEY_FORPROD);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].CODFOR, 7u);
    EXPECT_EQ(links[1].CODFOR, 9u);
    const auto lotes = All<dictionary::LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_LOTEPROD);
    ASSERT_EQ(lotes.size(), 2u);  // the blank batch and L1, each once
    EXPECT_EQ(lotes[0].TIPO, 1);
}

TEST_F(EntryImport, ARateConfirmedInALaterMonthOrADifferentRateOpensTheInvoicesMonth) {
    Seed<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [](auto& a) {
        a.CODIGO = Decimal(1);
        a.CODIGO_PRODUTO = Decimal(10);
        a.ALIQUOTA = Decimal(12);
        a.DATA_INICIAL = date::make(2016, 1, 1);
        a.DATA_ALTERACAO = date::make(2016, 1, 1);
    });
    // The same 12.000 confirmed in a later month starts that month's period, as an item typed in
    // the entry form does (one rule for every movement); at rate 0 and for product 0 nothing changes.
    ASSERT_TRUE(ReadAndImport({Entrada({{12, "012000"}}), Entrada({{12, "000000"}, {3, "000002"}}),
                               Entrada({{8, "0"}, {3, "000003"}})})
                    .importacao.ok());
    EXPECT_EQ(Rates(), (std::vector<std::string>{"12.000 01/01/2016..29/02/2016 01/01/2016",
                                                 "12.000 01/03/2016..- 10/03/2016"}));
    // Another rate closes the open row at the end of the month before and opens its own.
    ASSERT_TRUE(ReadAndImport({Entrada({{12, "018000"}})}).importacao.ok());
    EXPECT_EQ(Rates(), (std::vector<std::string>{"12.000 01/01/2016..29/02/2016 01/01/2016",
                                                 "12.000 01/03/2016..29/02/2016 10/03/2016",
                                                 "18.000 01/03/2016..- 10/03/2016"}));
}

// A blank product names no product under either option (the parameter): beside products registered
// by code (whose nickname is blank), the line is listed as a product not registered and stored under
// the field's value 0; neither product gets the entry, its supplier link or its batch.
struct EntryBlankProduct : EntryImport, ::testing::WithParamInterface<int> {};

TEST_P(EntryBlankProduct, NamesNoRegisteredProduct) {
    SeedProduct(20, 12);
    const auto r = ReadAndImport({Entrada({{8, ""}, {15, "L1"}})}, GetParam());
    EXPECT_EQ(Errors(r), (std::vector<std::string>{"Nota Fiscal de número 10 Produto não cadastrado.",
                                                   "Nota Fiscal de número 10 deve ser informado código do produto."}));
    ASSERT_TRUE(r.importacao.ok());
    const auto e = All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].CodMercadoria.value().to_fixed(0), "0");
    for (const auto& v : All<dictionary::ForCliQelRec>(dictionary::ForCliQel(), dictionary::keys::FCC_KEY_FORPROD))
        EXPECT_EQ(v.CODPROD.value().to_fixed(0), "0");
    for (const auto& l : All<dictionary::LoteVorelRec>(dictionary::LoteVorel(), dictionary::keys::LTC_KEY_LOTEPROD))
        EXPECT_EQ(l.CODPRODUTO.value().to_fixed(0), "0");
}

INSTANTIATE_TEST_SUITE_P(EitherOption, EntryBlankProduct, ::testing::Values(1, 2));

// A products file whose records cannot be read is no register without the product: the read stops
// at the first line, names the file and stages nothing, under either option; no line is listed as a
// product not registered and nothing is imported. (By nickname the key must hold "10": a nickname
// the key lacks is truly none, read without a record.)
TEST_F(EntryImport, AProductsFileThatCannotBeReadStopsTheReadNamingIt) {
    SeedProduct(20, 12, "10");
    const std::string arquivo = DanificaProdutos();
    for (int utiliza : {1, 2}) {
        SCOPED_TRACE(utiliza);
        const auto r = ReadAndImport({Entrada(), Entrada({{3, "000011"}})}, utiliza);
        EXPECT_FALSE(r.leitura.falha.ok());
        EXPECT_NE(r.leitura.causa.find(files::to_display_path(arquivo)), std::string::npos) << r.leitura.causa;
        EXPECT_TRUE(Errors(r).empty());
        EXPECT_TRUE(r.preparados.empty());
        EXPECT_FALSE(r.leitura.PodeImportar());
    }
    EXPECT_TRUE(All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
}

// The suppliers' and the CFOPs' registers the line is checked against, each with its records
// unreadable: no register missing the supplier or the CFOP (listed and read on), but a read that
// stops at the first line, naming that file, with nothing staged or imported.
struct EntryRegisterUnread : EntryImport, ::testing::WithParamInterface<const data::TableDesc* (*)()> {};

TEST_P(EntryRegisterUnread, TheReadStopsNamingTheRegister) {
    std::string arquivo;
    OnThread([&] { arquivo = data::FileManager(*GetParam()()).file_name(); });
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(arquivo)), 0);
    const auto r = ReadAndImport({Entrada(), Entrada({{3, "000011"}})});
    EXPECT_FALSE(r.leitura.falha.ok());
    EXPECT_NE(r.leitura.causa.find(files::to_display_path(arquivo)), std::string::npos) << r.leitura.causa;
    EXPECT_TRUE(Errors(r).empty());
    EXPECT_TRUE(r.preparados.empty());
    EXPECT_FALSE(r.leitura.PodeImportar());
    EXPECT_TRUE(All<EntradaVorelRec>(dictionary::EntradaVorel(), dictionary::keys::ENT_KEY_NUMERO).empty());
}

INSTANTIATE_TEST_SUITE_P(SuppliersAndCfops, EntryRegisterUnread,
                         ::testing::Values([] { return &dictionary::ForCli(); }, [] { return &dictionary::CFO(); }),
                         [](const auto& info) { return info.index == 0 ? std::string("ForCli") : std::string("CFO"); });

}  // namespace

}  // namespace vorel::integration::testing
