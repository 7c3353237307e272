// The register imports: suppliers and customers, products with their first rate rows, machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "import_fixture.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/importa_cadastros.h"
#include "vorel/integration/importa_ecf.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

using dictionary::ForCliRec;
using dictionary::ICMSEletronicaRec;
using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

struct RegisterImport : ImportFixture {
    // Reads the lines with `run` and imports them when the read allows it.
    template <class Run, class Prepara>
    std::pair<ResultadoLeitura, ResultadoImportacao> ReadAndImport(int tipo, const std::vector<std::string>& linhas,
                                                                   Prepara prepara) {
        const std::string arquivo = FileOfLines("cadastro.txt", linhas);
        std::pair<ResultadoLeitura, ResultadoImportacao> r;
        (void)tipo;
        OnThread([&] {
            Run run;
            prepara(run);
            ASSERT_EQ(run.Abre(), "");
            r.first = run.Le({arquivo, 1, 1, shell::GLO_MES.Get(), shell::GLO_ANO.Get(), {}, 1});
            if (r.first.PodeImportar()) r.second = run.Importa(shell::GLO_MES.Get());
        });
        return r;
    }
    void Partner(std::uint32_t codigo, const std::string& cgc, std::uint8_t inativo = 0, const std::string& nome = "") {
        Seed<ForCliRec>(dictionary::ForCli(), [&](auto& f) {
            f.Codigo = codigo;
            f.CGC = cgc;
            f.Inativo = inativo;
            f.Nome = nome;
            f.TipoInscricao = 1;
        });
    }
    std::vector<ForCliRec> Partners() { return All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO1); }
    std::vector<ProdutosRec> Products() { return All<ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO); }
    std::vector<ProdutosAliqRec> Rates() { return All<ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo); }
};

std::string Fornecedor(const std::string& codigo, const std::string& cgc, const std::string& nome) {
    return LinhaPadrao(kTipoFornecedores, {{1, codigo}, {2, nome}, {8, "SP"}, {14, "1"}, {15, cgc}});
}

}  // namespace

TEST_F(RegisterImport, NewPartnersTakeTheNextCodesAndRegisteredOnesKeepTheirs) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(57, "11222333000181", 0, "Antigo");
    for (bool sobrescreve : {false, true}) {
        SCOPED_TRACE(sobrescreve);
        const auto r = ReadAndImport<ImportacaoFornecedores>(
            kTipoFornecedores,
            {Fornecedor("000000", "11111111000191", "Novo A"), Fornecedor("000900", "11222333000181", "Linha"),
             Fornecedor("000000", "22222222000191", "Novo B"), Fornecedor("000000", "11222333000181", "Repetido"),
             Fornecedor("000000", "33333333000191", "Novo C"), Fornecedor("000000", "11111111000191", "Novo A de novo")},
            [&](ImportacaoFornecedores& run) { run.SobrescreveCadastrados(sobrescreve); });
        EXPECT_TRUE(r.first.erros.empty());
        EXPECT_EQ(r.first.preparados, 4);  // the repeated partners are staged once
        ASSERT_TRUE(r.second.ok());
        const auto p = Partners();
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(p[0].Codigo, 57u);
        EXPECT_EQ(std::string(p[0].Nome.clipped()), sobrescreve ? "Linha" : "Antigo");
        EXPECT_EQ(p[0].MesImport, sobrescreve ? date::make(2016, 3, 1) : 0);
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(p[i].Codigo, 57u + i);  // 58, 59, 60
            EXPECT_EQ(p[i].MesImport, date::make(2016, 3, 1));
        }
        EXPECT_EQ(std::string(p[1].Nome.clipped()), "Novo A");
        EXPECT_EQ(std::string(p[3].Nome.clipped()), "Novo C");
    }
}

// A blank or all-zero CNPJ or CPF identifies nobody: each such line is a new partner under its
// own code or the next, and the registered partner holding a zero CNPJ is left as it was, also
// when registered partners are overwritten.
TEST_F(RegisterImport, PartnersWithoutADocumentAreEachANewPartner) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(40, "11222333000181", 0, "Antigo");
    Partner(57, "00000000000000", 0, "Zerado");
    const auto cpf = [](const std::string& codigo, const std::string& numero, const std::string& nome) {
        return LinhaPadrao(kTipoFornecedores, {{1, codigo}, {2, nome}, {14, "2"}, {16, numero}});
    };
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores,
        {Fornecedor("000000", "11111111000191", "Novo A"), Fornecedor("000000", "00000000000000", "Sem CNPJ 1"),
         Fornecedor("000000", "22222222000191", "Novo B"), Fornecedor("000000", "00.000.000/0000-00", "Sem CNPJ 2"),
         Fornecedor("000900", "", "Em branco"), cpf("000000", "00000000000", "Sem CPF")},
        [](ImportacaoFornecedores& run) { run.SobrescreveCadastrados(true); });
    EXPECT_EQ(r.first.preparados, 6);
    ASSERT_TRUE(r.second.ok());
    std::map<std::uint32_t, std::string> nomes;
    for (const ForCliRec& f : Partners()) nomes[f.Codigo] = f.Nome.clipped();
    const std::map<std::uint32_t, std::string> esperados = {
        {40, "Antigo"},     {57, "Zerado"}, {58, "Novo A"},    {59, "Sem CNPJ 1"},
        {60, "Novo B"},     {61, "Sem CNPJ 2"}, {62, "Sem CPF"}, {900, "Em branco"}};
    EXPECT_EQ(nomes, esperados);
    EXPECT_EQ(Partners()[1].MesImport, 0);  // the registered zero-CNPJ partner untouched
}

// A line whose partner is not registered by its CNPJ or CPF never takes the code of another
// partner: with its code registered for another document (or for none), staged already in the
// read, or with no document at all, it is a new partner under the next free code. With
// `integracaoForCli` = 1 a line with a document takes over a registered code not yet staged, and the
// import names the document it replaces. The count is of the partners added or written over.
// The parameter: `integracaoForCli` = 1.
struct RegisterImportCodes : RegisterImport, ::testing::WithParamInterface<bool> {};

TEST_P(RegisterImportCodes, ALineNeverTakesTheCodeOfAnotherPartner) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(40, "11222333000181", 0, "Quarenta");
    Partner(57, "44444444000144", 0, "Antigo");
    Partner(58, "", 0, "Sem documento");
    const auto cpf = [](const std::string& codigo, const std::string& numero, const std::string& nome) {
        return LinhaPadrao(kTipoFornecedores, {{1, codigo}, {2, nome}, {14, "2"}, {16, numero}});
    };
    const std::vector<std::string> linhas = {
        Fornecedor("000060", "11111111000191", "Livre 60"),
        Fornecedor("000000", "11222333000181", "Quarenta de novo"),  // registered 40, by its CNPJ
        Fornecedor("000040", "22222222000191", "Novo 40"),           // 40 staged for another CNPJ
        Fornecedor("000057", "", "Sem documento 57"),                // no document on a registered code
        Fornecedor("000057", "33333333000191", "Novo 57"),           // 57 registered with another CNPJ
        cpf("000058", "52998224725", "Novo 58"),                     // 58 registered without a document
        Fornecedor("000060", "55555555000191", "Outro 60"),          // 60 staged for another CNPJ
        Fornecedor("000000", "66666666000191", "Zero")};
    // The read's note of a line whose file code is another partner's (its line, code and new code).
    const auto outro = [](int linha, const std::string& codigo, int novo) {
        return "Aviso: Linha " + std::to_string(linha) + ", campo 1-Código do Fornecedor.: \"0000" + codigo +
               "\" o código " + codigo + " do arquivo é de outro cliente/fornecedor; incluído com o código " +
               std::to_string(novo) + ".";
    };
    struct Caso {
        std::map<std::uint32_t, std::string> nomes;
        std::vector<std::string> notas;  // the read's list
        long importados;
        std::vector<std::string> avisos;
    };
    const Caso casos[] = {
        {{{40, "Quarenta"}, {57, "Antigo"}, {58, "Sem documento"}, {59, "Novo 40"}, {60, "Livre 60"},
          {61, "Sem documento 57"}, {62, "Novo 57"}, {63, "Novo 58"}, {64, "Outro 60"}, {65, "Zero"}},
         {outro(3, "40", 59), outro(4, "57", 61), outro(5, "57", 62), outro(6, "58", 63), outro(7, "60", 64)},
         7,
         {}},
        {{{40, "Quarenta de novo"}, {57, "Novo 57"}, {58, "Novo 58"}, {59, "Novo 40"}, {60, "Livre 60"},
          {61, "Sem documento 57"}, {62, "Outro 60"}, {63, "Zero"}},
         {outro(3, "40", 59), outro(4, "57", 61), outro(7, "60", 62)},
         8,
         {"Aviso: Cliente/Fornecedor de código 57 sobrescrito pelo arquivo: CNPJ alterado de 44.444.444/0001-44 para "
          "33.333.333/0001-91.",
          "Aviso: Cliente/Fornecedor de código 58 sobrescrito pelo arquivo: CPF alterado de (em branco) para "
          "529.982.247-25."}},
    };
    const bool sobrescreve = GetParam();
    const Caso& c = casos[sobrescreve ? 1 : 0];
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores, linhas, [&](ImportacaoFornecedores& run) { run.SobrescreveCadastrados(sobrescreve); });
    EXPECT_EQ(r.first.preparados, 8);
    EXPECT_EQ(Utf8(r.first.erros), c.notas);
    EXPECT_EQ(ContaErros(r.first.erros), 0);
    ASSERT_TRUE(r.second.ok());
    EXPECT_EQ(r.second.importados, c.importados);
    EXPECT_EQ(Utf8(r.second.erros), c.avisos);
    std::map<std::uint32_t, std::string> nomes;
    for (const ForCliRec& f : Partners()) nomes[f.Codigo] = f.Nome.clipped();
    EXPECT_EQ(nomes, c.nomes);
    if (!sobrescreve) {  // the registered partners as they were
        const auto p = Partners();
        EXPECT_EQ(std::string(p[1].CGC.clipped()), "44444444000144");
        EXPECT_EQ(p[1].MesImport, 0);
        EXPECT_EQ(p[2].MesImport, 0);
    }
}

// The register's last code is the largest the code field holds: a line that needs a new code gets
// none (a code past it would wrap to 0 and then meet the register's first partners, dropping the
// line with the key other than 1 and writing over partner 1 with it); it is listed and left out,
// and the lines that need no new code are imported as ever.
TEST_P(RegisterImportCodes, ANewCodePastTheLargestTheFieldHoldsIsRefusedNeverWrapped) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(1, "11222333000181", 0, "Um");
    Partner(4294967295u, "44444444000144", 0, "Maximo");
    const bool sobrescreve = GetParam();
    // Line 3's code is partner 1's, for another CNPJ: a new code with the key other than 1, partner
    // 1 written over with 1, when line 4 (partner 1's own CNPJ) then needs the new code.
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores,
        {Fornecedor("000000", "11111111000191", "Novo A"), Fornecedor("000070", "22222222000191", "Livre 70"),
         Fornecedor("000001", "33333333000191", "Outro 1"), Fornecedor("000000", "11222333000181", "Um de novo")},
        [&](ImportacaoFornecedores& run) { run.SobrescreveCadastrados(sobrescreve); });
    const std::string motivo = "\" não há código novo para este cliente/fornecedor: o último código, 4294967295, é o maior "
                               "que o campo comporta; a linha não foi importada.";
    const std::string campo = ", campo 1-Código do Fornecedor.: \"";
    EXPECT_EQ(Utf8(r.first.erros),
              (std::vector<std::string>{"Linha 1" + campo + "000000" + motivo,
                                        sobrescreve ? "Linha 4" + campo + "000000" + motivo
                                                    : "Linha 3" + campo + "000001" + motivo}));
    EXPECT_EQ(r.first.preparados, 2);
    ASSERT_TRUE(r.second.ok());
    std::map<std::uint32_t, std::string> nomes;
    for (const ForCliRec& f : Partners()) nomes[f.Codigo] = f.Nome.clipped();
    EXPECT_EQ(nomes, (std::map<std::uint32_t, std::string>{
                         {1, sobrescreve ? "Outro 1" : "Um"}, {70, "Livre 70"}, {4294967295u, "Maximo"}}));
    EXPECT_EQ(r.second.importados, sobrescreve ? 2 : 1);
}

// A line is known by the document it holds: a CPF on a line whose type is not 2 (a layout without
// the type, or 1 typed for a person), or a CNPJ on a line typed 2, finds its registered partner as
// the document the type names does, so the same file imported again adds nobody. (Taken for lines
// without a document, they were added anew at each import, beside the registered person.)
TEST_P(RegisterImportCodes, ALineIsFoundByTheDocumentItHoldsWhateverItsType) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(40, "11222333000181", 0, "Quarenta");
    Seed<ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 12;
        f.CPF = "52998224725";
        f.TipoInscricao = 2;
        f.Nome = "Pessoa";
    });
    const std::vector<std::string> linhas = {
        LinhaPadrao(kTipoFornecedores, {{1, "000012"}, {2, "Pessoa sem tipo"}, {16, "52998224725"}}),
        LinhaPadrao(kTipoFornecedores, {{1, "000000"}, {2, "Pessoa tipo 1"}, {14, "1"}, {16, "11144477735"}}),
        LinhaPadrao(kTipoFornecedores, {{1, "000000"}, {2, "Empresa tipo 2"}, {14, "2"}, {15, "11222333000181"}})};
    const bool sobrescreve = GetParam();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto r = ReadAndImport<ImportacaoFornecedores>(
            kTipoFornecedores, linhas, [&](ImportacaoFornecedores& run) { run.SobrescreveCadastrados(sobrescreve); });
        EXPECT_EQ(r.first.preparados, 3);
        ASSERT_TRUE(r.second.ok());
        EXPECT_EQ(r.second.importados, sobrescreve ? 3 : (vez == 1 ? 1 : 0));
        EXPECT_TRUE(r.second.erros.empty());
        std::map<std::uint32_t, std::string> nomes;
        for (const ForCliRec& f : Partners()) nomes[f.Codigo] = f.Nome.clipped();
        EXPECT_EQ(nomes, (std::map<std::uint32_t, std::string>{{12, sobrescreve ? "Pessoa sem tipo" : "Pessoa"},
                                                               {40, sobrescreve ? "Empresa tipo 2" : "Quarenta"},
                                                               {41, "Pessoa tipo 1"}}));
    }
}

// A code the read gave a new partner (the next one, or the line's own free code) that another
// workstation registers before the import is not the new partner's: the line is listed and left
// out, the partner registered meanwhile intact, with the key at either value. (The new partners were
// dropped without a word with the key other than 1, and written over that partner with 1.) A
// registered partner the read found by its document is written over with 1 as before.
TEST_P(RegisterImportCodes, ACodeRegisteredBetweenTheReadAndTheImportIsNotTaken) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(40, "11222333000181", 0, "Quarenta");
    const std::string arquivo =
        FileOfLines("cadastro.txt", {Fornecedor("000000", "11111111000191", "Novo A"),
                                     Fornecedor("000050", "22222222000191", "Livre 50"),
                                     Fornecedor("000000", "11222333000181", "Quarenta de novo")});
    const bool sobrescreve = GetParam();
    ResultadoLeitura lido;
    ResultadoImportacao importado;
    OnThread([&] {
        ImportacaoFornecedores run;
        run.SobrescreveCadastrados(sobrescreve);
        ASSERT_EQ(run.Abre(), "");
        lido = run.Le({arquivo, 1, 1, shell::GLO_MES.Get(), shell::GLO_ANO.Get(), {}, 1});
        Partner(41, "99999999000191", 0, "Colega 41");  // typed at another workstation meanwhile
        Partner(50, "88888888000188", 0, "Colega 50");
        importado = run.Importa(shell::GLO_MES.Get());
    });
    EXPECT_EQ(lido.preparados, 3);
    ASSERT_TRUE(importado.ok());
    const std::string depois = " não importado: o código foi cadastrado depois da leitura do arquivo; leia o arquivo "
                               "novamente para lhe dar um código novo.";
    EXPECT_EQ(Utf8(importado.erros), (std::vector<std::string>{"Cliente/Fornecedor de código 41" + depois,
                                                               "Cliente/Fornecedor de código 50" + depois}));
    EXPECT_EQ(importado.importados, sobrescreve ? 1 : 0);
    std::map<std::uint32_t, std::string> nomes;
    for (const ForCliRec& f : Partners()) nomes[f.Codigo] = f.Nome.clipped();
    EXPECT_EQ(nomes, (std::map<std::uint32_t, std::string>{
                         {40, sobrescreve ? "Quarenta de novo" : "Quarenta"}, {41, "Colega 41"}, {50, "Colega 50"}}));
}

INSTANTIATE_TEST_SUITE_P(IntegracaoForCli, RegisterImportCodes, ::testing::Bool());

// A file that begins with the UTF-8 mark is read as UTF-8: its accented names arrive in the register
// and the fields after them stand in the layout's columns; a CNPJ with letters arrives whole.
TEST_F(RegisterImport, AFileWithTheUtf8MarkIsReadAsUtf8AndOneThatIsNotUtf8IsRefusedNamingItsLine) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    const std::vector<std::string> linhas = {Fornecedor("000001", "11222333000181", "A\xE7\xFA" "car S\xE3o Jo\xE3o"),
                                             Fornecedor("000002", "12abc34501de35", "Ind\xFAstria \xC1gua Ltda")};
    std::string utf8 = "\xEF\xBB\xBF";
    for (const std::string& l : linhas) utf8 += text::to_utf8(l) + "\r\n";
    const std::string arquivo = File("cadastro.txt", utf8);
    ResultadoLeitura lido;
    ResultadoImportacao importado;
    OnThread([&] {
        ImportacaoFornecedores run;
        ASSERT_EQ(run.Abre(), "");
        lido = run.Le({arquivo, 1, 1, shell::GLO_MES.Get(), shell::GLO_ANO.Get(), {}, 1});
        if (lido.PodeImportar()) importado = run.Importa(shell::GLO_MES.Get());
    });
    EXPECT_TRUE(lido.erros.empty()) << text::to_utf8(lido.erros.empty() ? "" : lido.erros[0]);
    ASSERT_TRUE(importado.ok());
    const auto p = Partners();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(text::to_utf8(p[0].Nome.clipped()), "Açúcar São João");
    EXPECT_EQ(std::string(p[0].Estado.clipped()), "SP");
    EXPECT_EQ(std::string(p[0].CGC.clipped()), "11222333000181");
    EXPECT_EQ(text::to_utf8(p[1].Nome.clipped()), "Indústria Água Ltda");
    EXPECT_EQ(std::string(p[1].CGC.clipped()), "12ABC34501DE35");

    // The mark, then a second line in Windows-1252: refused before anything is read.
    std::string erro;
    const std::string misto = File("misto.txt", "\xEF\xBB\xBF" + text::to_utf8(linhas[0]) + "\r\n" + linhas[1] + "\r\n");
    OnThread([&] {
        ImportacaoFornecedores run;
        ASSERT_EQ(run.Abre(), "");
        lido = run.Le({misto, 1, 1, shell::GLO_MES.Get(), shell::GLO_ANO.Get(), {}, 1});
        erro = text::to_utf8(data::describe(data::last_error()));
    });
    EXPECT_FALSE(lido.falha.ok()) << erro;
    EXPECT_EQ(lido.preparados, 0);
    EXPECT_NE(erro.find("a linha 2 não é UTF-8 válido"), std::string::npos) << "[" << erro << "]";
}

TEST_F(RegisterImport, APartnerWhoseCodeBelongsToAnInactiveOneIsListedNotLost) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(5, "99999999000199", 1, "Inativo");
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores, {Fornecedor("000005", "44444444000144", "Colide"), Fornecedor("000006", "55555555000155", "Livre")},
        [](ImportacaoFornecedores&) {});
    ASSERT_TRUE(r.second.ok());
    EXPECT_EQ(r.second.importados, 1);
    ASSERT_EQ(r.second.erros.size(), 1u);
    EXPECT_NE(text::to_utf8(r.second.erros[0]).find("código 5"), std::string::npos);
    const auto p = Partners();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(std::string(p[0].Nome.clipped()), "Inativo");
    EXPECT_EQ(std::string(p[1].Nome.clipped()), "Livre");
}

TEST_F(RegisterImport, ProductsByNicknameGetNewCodesAndTheirFirstRateRow) {
    LayoutPadrao(kTipoProdutos, 1, "Cadastro");
    auto produto = [](const std::string& apelido, const std::string& aliq, std::map<int, std::string> mais = {}) {
        mais[1] = apelido;
        mais[4] = "Produto " + apelido;
        mais[5] = aliq;
        return LinhaPadrao(kTipoProdutos, mais);
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(
        kTipoProdutos,
        {produto("A1", "018000", {{7, "01"}, {8, "02"}, {9, "2016"}}), produto("B2", "000000"), produto("A1", "018000"),
         produto("C3", "012000")},
        [](ImportacaoProdutos&) {});
    EXPECT_EQ(r.first.preparados, 3);
    ASSERT_TRUE(r.second.ok());
    const auto p = Products();
    ASSERT_EQ(p.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<const Decimal&>(p[i].Codigo), Decimal(static_cast<long long>(i + 1)));
        EXPECT_EQ(p[i].MesImport, date::make(2016, 3, 1));
    }
    EXPECT_EQ(std::string(p[0].Apelido.clipped()), "A1");
    EXPECT_EQ(p[0].DataInicio, date::make(2016, 2, 1));
    EXPECT_EQ(p[1].DataInicio, 0);  // all-zero date fields give no date
    const auto a = Rates();  // no row for a rate of 0
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(static_cast<const Decimal&>(a[0].CODIGO_PRODUTO), Decimal(1));
    EXPECT_EQ(static_cast<const Decimal&>(a[1].CODIGO_PRODUTO), Decimal(3));
    EXPECT_EQ(a[1].DATA_INICIAL, date::make(1900, 1, 1));
}

// A product's rate that is no number (a comma, a point: the decimals are implied) leaves that
// product out, listed, and takes no code; another figure that is no number is listed and left blank
// (a group; a validity date whose day is no number is no date), and its product registered.
TEST_F(RegisterImport, AProductsRateThatIsNoNumberLeavesItOutAndAnotherFigureIsLeftBlank) {
    LayoutPadrao(kTipoProdutos, 1, "Cadastro");
    auto produto = [](const std::string& apelido, const std::string& aliq, std::map<int, std::string> mais = {}) {
        mais[1] = apelido;
        mais[4] = "Produto " + apelido;
        mais[5] = aliq;
        return LinhaPadrao(kTipoProdutos, mais);
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(
        kTipoProdutos,
        {produto("A1", "018000"), produto("B2", "18,000"), produto("C3", "012000", {{3, "1A"}}),
         produto("D4", "012000", {{7, "AB"}, {8, "02"}, {9, "2016"}}), produto("E5", "1.0000")},
        [](ImportacaoProdutos&) {});
    EXPECT_EQ(Utf8(r.first.erros),
              (std::vector<std::string>{
                  "Linha 2, campo 5-Alíquota de ICMS.: \"18,000\" " + NaoENumero(3),
                  "Linha 3, campo 3-Grupo do Produto.: \"1A\" não é um número; o campo fica em branco.",
                  "Linha 4, campo 7-Dia Inicial da vigência do Produto.: \"AB/02/2016\" não é uma data do calendário; "
                  "lida sem data.",
                  "Linha 5, campo 5-Alíquota de ICMS.: \"1.0000\" " + NaoENumero(3)}));
    ASSERT_TRUE(r.second.ok());
    std::vector<std::string> produtos;
    for (const ProdutosRec& p : Products())
        produtos.push_back(p.Codigo.value().to_fixed(0) + " " + std::string(p.Apelido.clipped()) + " " +
                           p.Alicota.value().to_fixed(3) + " grupo " + std::to_string(p.Grupo) + " " +
                           std::to_string(p.DataInicio));
    EXPECT_EQ(produtos, (std::vector<std::string>{"1 A1 18.000 grupo 0 0", "2 C3 12.000 grupo 0 0", "3 D4 12.000 grupo 0 0"}));
}

// A partner's figure that is no number (a street number, a CEP, a phone written with a dash) is
// listed and left blank, as the NF-e partners file leaves it; the partner is registered.
TEST_F(RegisterImport, APartnersFigureThatIsNoNumberIsListedAndLeftBlank) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    const std::string linha =
        LinhaPadrao(kTipoFornecedores, {{1, "000000"}, {2, "Novo A"}, {4, "12A"}, {8, "SP"}, {9, "01310-10"}, {10, "011"},
                                        {11, "3333-444"}, {14, "1"}, {15, "11111111000191"}});
    const auto r = ReadAndImport<ImportacaoFornecedores>(kTipoFornecedores, {linha}, [](ImportacaoFornecedores&) {});
    EXPECT_EQ(Utf8(r.first.erros),
              (std::vector<std::string>{
                  "Linha 1, campo 4-Número do endereço do Fornecedor.: \"12A\" não é um número; o campo fica em branco.",
                  "Linha 1, campo 9-CEP do endereço do Fornecedor.: \"01310-10\" não é um número; o campo fica em branco.",
                  "Linha 1, campo 11-Número do telefone do Fornecedor.: \"3333-444\" não é um número; o campo fica em "
                  "branco."}));
    ASSERT_TRUE(r.second.ok());
    const auto p = Partners();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(std::string(p[0].Nome.clipped()), "Novo A");
    EXPECT_EQ(p[0].Numero, 0u);
    EXPECT_EQ(p[0].Cep, 0u);
    EXPECT_EQ(p[0].DDD, 11);
    EXPECT_EQ(p[0].Telefone, 0u);
}

// Nicknames are compared as the register's nickname key compares them, case folded: "ab" and "AB"
// of one read are one new product (the first line stands, the second is not staged again), and a
// registered nickname is found whatever its case. No product changes its code and every rate row
// names a product.
TEST_F(RegisterImport, NicknamesOfOneReadDifferingOnlyInCaseAreOneProduct) {
    LayoutPadrao(kTipoProdutos, 1, "Cadastro");
    SeedProduct(201, 0, text::from_utf8("Ação"));
    auto produto = [](const std::string& apelido, const std::string& nome) {
        return LinhaPadrao(kTipoProdutos, {{1, apelido}, {4, nome}, {5, "018000"}});
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(
        kTipoProdutos,
        {produto("ab", "Primeira"), produto("AB", "Segunda"), produto(text::from_utf8("AÇÃO"), "Cadastrado"),
         produto("Ab ", "Terceira"), produto("cd", "Outro")},
        [](ImportacaoProdutos&) {});
    EXPECT_EQ(r.first.preparados, 3);
    ASSERT_TRUE(r.second.ok());
    std::vector<std::string> produtos;
    for (const ProdutosRec& p : Products())
        produtos.push_back(p.Codigo.value().to_fixed(0) + " " + text::to_utf8(p.Apelido.clipped()) + " " +
                           std::string(p.Produtos.clipped()));
    EXPECT_EQ(produtos, (std::vector<std::string>{"201 AÇÃO Cadastrado", "202 ab Primeira", "203 cd Outro"}));
    std::vector<std::string> linhas;
    for (const ProdutosAliqRec& a : Rates()) linhas.push_back(a.CODIGO_PRODUTO.value().to_fixed(0));
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, (std::vector<std::string>{"201", "202", "203"}));
}

// Under "1-Código" a code field is a product's code only when it is 1 to 15 digits above zero: a
// blank, zero, signed or longer code, or one with anything but digits, is listed with its line and
// the text read and not staged, so no product 0 (or below) is ever made. A cash-register day that
// names a product by its nickname is then booked to that product, not to a product 0 found first.
TEST_F(RegisterImport, ProductCodesThatAreNotACodeAreListedAndNeverMakeAProductZero) {
    Layout(kTipoProdutos, 1, "Cadastro", {{1, 1, 20}, {4, 21, 100}, {5, 121, 6}});
    SeedProduct(55, 18, "PAR-1");
    auto produto = [](const std::string& codigo) {
        return text::pad(codigo, 20) + text::pad("PRODUTO COM LETRAS", 100) + "018000";
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(
        kTipoProdutos,
        {produto("ABC12"), produto("XYZ"), produto("-5"), produto("1234567890123456"), produto(""), produto("000"),
         produto("+7"), produto("12 34"), produto("000012"), produto("123456789012345")},
        [](ImportacaoProdutos& run) { run.ImportaCodigo(true); });
    const std::string motivo = " não é um código de produto (de 1 a 15 algarismos, acima de zero); a linha não foi importada.";
    std::vector<std::string> esperados;
    int n = 0;
    for (const char* texto : {"ABC12", "XYZ", "-5", "1234567890123456", "", "000", "+7", "12 34"})
        esperados.push_back("Linha " + std::to_string(++n) + ", campo 1-Código do Produto.: \"" + texto + "\"" + motivo);
    EXPECT_EQ(Utf8(r.first.erros), esperados);
    EXPECT_EQ(r.first.preparados, 2);
    ASSERT_TRUE(r.second.ok());
    std::vector<std::string> codigos;
    for (const ProdutosRec& p : Products()) codigos.push_back(p.Codigo.value().to_fixed(0));
    EXPECT_EQ(codigos, (std::vector<std::string>{"12", "55", "123456789012345"}));

    // A day of the cash register naming "PAR-1" under "Cliente Utiliza" = Código.
    LayoutPadrao(kTipoMestre, 2, "Mestre");
    LayoutPadrao(kTipoAnalitico, 3, "Analítico");
    LayoutPadrao(kTipoDiario, 4, "Diário");
    Seed<ICMSEletronicaRec>(dictionary::ICMSEletronica(), [](auto& m) { m.Codigo = 1; });
    const OpcoesECF o{
        FileOfLines("mestre.txt", {LinhaPadrao(kTipoMestre, {{1, "05"}, {2, "03"}, {3, "2016"}, {4, "001"}, {5, "000001"},
                                                             {6, "000009"}, {7, "000004"}, {8, "0000000000010000"},
                                                             {9, "0000000000020000"}})}),
        FileOfLines("analitico.txt", {}),
        FileOfLines("diario.txt", {LinhaPadrao(kTipoDiario, {{1, "05"}, {2, "03"}, {3, "2016"}, {4, "001"}, {5, "PAR-1"},
                                                             {6, "0000000001500"}, {7, "0000000010000"},
                                                             {8, "0000000001800"}, {9, "T18 "}})}),
        {2, 3, 4}, 1, 3, 2016, {}, 1};
    ResultadoECF lido;
    ResultadoImportacao importado;
    OnThread([&] {
        ImportacaoECF ecf;
        ASSERT_EQ(ecf.Abre(), "");
        lido = ecf.Le(o);
        if (lido.PodeImportar()) importado = ecf.Importa(3);
    });
    EXPECT_TRUE(lido.erros.empty()) << text::to_utf8(lido.erros.empty() ? "" : lido.erros[0]);
    ASSERT_TRUE(importado.ok());
    const auto diarios = All<dictionary::MovMaqRegistradoraRec>(dictionary::MovMaqRegistradora(),
                                                                dictionary::keys::MMR_KEY_CODIGO);
    ASSERT_EQ(diarios.size(), 1u);
    EXPECT_EQ(diarios[0].CodMercadoria.value().to_fixed(0), "55");
}

// Under "0-Apelido" a blank nickname names no product: such a line is listed and not staged. Read
// as a nickname it found a product registered by code (whose nickname is blank) and wrote over its
// name and rate, and every other line without a nickname met that code in the staging and vanished.
TEST_F(RegisterImport, ALineWithoutANicknameIsListedAndNeverWritesOverAProduct) {
    LayoutPadrao(kTipoProdutos, 1, "Cadastro");
    Seed<ProdutosRec>(dictionary::Produtos(), [](auto& p) {
        p.Codigo = Decimal(55);
        p.Alicota = Decimal(12);
        p.Produtos = "CADASTRADO POR CODIGO";
    });
    auto produto = [](const std::string& apelido, const std::string& nome) {
        return LinhaPadrao(kTipoProdutos, {{1, apelido}, {4, nome}, {5, "018000"}});
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(
        kTipoProdutos, {produto("", "SEM APELIDO"), produto("NOVO", "COM APELIDO"), produto("   ", "OUTRO SEM")},
        [](ImportacaoProdutos&) {});
    const std::string motivo = "\"\" não traz o apelido do produto; a linha não foi importada.";
    EXPECT_EQ(Utf8(r.first.erros), (std::vector<std::string>{"Linha 1, campo 1-Código do Produto.: " + motivo,
                                                             "Linha 3, campo 1-Código do Produto.: " + motivo}));
    EXPECT_EQ(r.first.preparados, 1);
    ASSERT_TRUE(r.second.ok());
    std::vector<std::string> produtos;
    for (const ProdutosRec& p : Products())
        produtos.push_back(p.Codigo.value().to_fixed(0) + " " + std::string(p.Produtos.clipped()) + " " +
                           p.Alicota.value().to_fixed(0));
    EXPECT_EQ(produtos, (std::vector<std::string>{"55 CADASTRADO POR CODIGO 12", "56 COM APELIDO 18"}));
}

// A layout's nickname field wider than the register's 20 characters: a nickname equal to a
// registered product's or an earlier line's only once cut to 20 is not that product. The line is
// listed, naming both, and not staged (it was dropped without a word at the staging key, and a later
// read of it wrote its name over the product); nicknames equal before the cut, case folded, are one
// product as before.
TEST_F(RegisterImport, ANicknameEqualToAnotherOnlyOnceCutIsListedNotTakenForIt) {
    Layout(kTipoProdutos, 1, "Cadastro", {{1, 1, 30}, {4, 31, 100}, {5, 131, 6}});
    SeedProduct(5, 18, "ABCDEFGHIJKLMNOPQRST");
    auto produto = [](const std::string& apelido, const std::string& nome) {
        return text::pad(apelido, 30) + text::pad(nome, 100) + "018000";
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(
        kTipoProdutos,
        {produto("ABCDEFGHIJKLMNOPQRST", "Cadastrado"), produto("ABCDEFGHIJKLMNOPQRSTU", "Outro U"),
         produto("NOVO PRODUTO LONGO DEMAIS 1", "Longo 1"), produto("NOVO PRODUTO LONGO DEMAIS 2", "Longo 2"),
         produto("novo produto longo demais 1", "Longo 1 de novo"), produto("NOVO PRODUTO LONGO D", "Curto")},
        [](ImportacaoProdutos&) {});
    const std::string corte = "\", só são iguais cortados nos 20 caracteres do cadastro; a linha não foi importada.";
    const std::string campo = ", campo 1-Código do Produto.: \"";
    EXPECT_EQ(Utf8(r.first.erros),
              (std::vector<std::string>{
                  "Linha 2" + campo + "ABCDEFGHIJKLMNOPQRSTU\" e o apelido do produto 5, \"ABCDEFGHIJKLMNOPQRST" + corte,
                  "Linha 4" + campo + "NOVO PRODUTO LONGO DEMAIS 2\" e o apelido da linha 3, \"NOVO PRODUTO LONGO DEMAIS 1" +
                      corte,
                  "Linha 6" + campo + "NOVO PRODUTO LONGO D\" e o apelido da linha 3, \"NOVO PRODUTO LONGO DEMAIS 1" +
                      corte}));
    EXPECT_EQ(r.first.preparados, 2);
    ASSERT_TRUE(r.second.ok());
    const auto produtos = [&] {
        std::vector<std::string> p;
        for (const ProdutosRec& x : Products())
            p.push_back(x.Codigo.value().to_fixed(0) + " " + std::string(x.Apelido.clipped()) + " " +
                        std::string(x.Produtos.clipped()));
        return p;
    };
    const std::vector<std::string> esperados = {"5 ABCDEFGHIJKLMNOPQRST Cadastrado", "6 NOVO PRODUTO LONGO D Longo 1"};
    EXPECT_EQ(produtos(), esperados);

    // A later read of the second long nickname alone: listed, and the product keeps its name.
    const auto depois = ReadAndImport<ImportacaoProdutos>(kTipoProdutos, {produto("NOVO PRODUTO LONGO DEMAIS 2", "Longo 2")},
                                                          [](ImportacaoProdutos&) {});
    EXPECT_EQ(Utf8(depois.first.erros),
              (std::vector<std::string>{"Linha 1" + campo + "NOVO PRODUTO LONGO DEMAIS 2\" e o apelido do produto 6, "
                                                            "\"NOVO PRODUTO LONGO D" + corte}));
    EXPECT_EQ(depois.first.preparados, 0);
    EXPECT_EQ(produtos(), esperados);
}

// A CNPJ of twelve or thirteen digits whose check digits hold is the CNPJ without its leading
// zeros: read with them put back, it finds the registered partner (the line added another beside
// it, with nothing listed) and a new one is stored as the register keeps it. Eleven digits in the
// CNPJ field are zero-filled to fourteen as well (the field's type decides), so a look-up of that
// number finds the partner again.
TEST_F(RegisterImport, ACnpjWithoutItsLeadingZerosIsTheCnpjWithThem) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    Partner(7, "01234567000195", 0, "Registrado");
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores,
        {Fornecedor("000000", "1234567000195", "Treze"), Fornecedor("000000", "123456000149", "Doze"),
         Fornecedor("000000", "52998224725", "CPF")},
        [](ImportacaoFornecedores&) {});
    EXPECT_TRUE(r.first.erros.empty()) << Utf8(r.first.erros)[0];
    ASSERT_TRUE(r.second.ok());
    std::map<std::uint32_t, std::string> partes;
    for (const ForCliRec& f : Partners()) partes[f.Codigo] = std::string(f.Nome.clipped()) + " " + std::string(f.CGC.clipped());
    EXPECT_EQ(partes, (std::map<std::uint32_t, std::string>{
                          {7, "Registrado 01234567000195"}, {8, "Doze 00123456000149"}, {9, "CPF 00052998224725"}}));
}

// A document field that is not blank and is no document (a cut CNPJ with letters, letters in the
// CPF) names no partner: the line is listed and left out, never stored as a partner with that
// document as zeros; the other lines are imported.
TEST_F(RegisterImport, ADocumentThatIsNoDocumentIsListedAndNothingStored) {
    LayoutPadrao(kTipoFornecedores, 1, "Cadastro");
    const auto cpf = [](const std::string& numero, const std::string& nome) {
        return LinhaPadrao(kTipoFornecedores, {{1, "000000"}, {2, nome}, {14, "2"}, {16, numero}});
    };
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores,
        {Fornecedor("000000", "12.ABC.345/01D", "Cortado"), cpf("529.98ABC", "Letras"),
         Fornecedor("000000", "11222333000181", "Certo")},
        [](ImportacaoFornecedores&) {});
    const std::string motivo = "\" não é um CNPJ nem um CPF; a linha não foi importada.";
    EXPECT_EQ(Utf8(r.first.erros),
              (std::vector<std::string>{"Linha 1, campo 15-CNPJ do Fornecedor.: \"12.ABC.345/01D" + motivo,
                                        "Linha 2, campo 16-CPF do Fornecedor.: \"529.98ABC" + motivo}));
    ASSERT_TRUE(r.second.ok());
    std::vector<std::string> partes;
    for (const ForCliRec& f : Partners())
        partes.push_back(std::to_string(f.Codigo) + " " + std::string(f.Nome.clipped()) + " " +
                         std::string(f.CGC.clipped()) + " " + std::string(f.CPF.clipped()));
    EXPECT_EQ(partes, std::vector<std::string>{"1 Certo 11222333000181 "});
}

// A CPF written with its dots and dash, or without its leading zero, is the registered CPF of its
// eleven digits: the partner is found, not added beside it, and a new one is stored with the digits
// the NF-e imports and the look-ups by document use. (Stored as the text stood, "529.982.247-25"
// added a second partner beside the registered 52998224725, and no look-up by document found it.)
TEST_F(RegisterImport, ACpfWrittenOtherwiseIsTheCpfOfItsElevenDigits) {
    // The office's layout: the CPF in 14 columns, room for its dots and dash.
    Layout(kTipoFornecedores, 1, "Cadastro", {{1, 1, 6}, {2, 7, 20}, {14, 27, 1}, {16, 28, 14}});
    Seed<ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 7;
        f.CPF = "52998224725";
        f.TipoInscricao = 2;
        f.Nome = "Registrada";
    });
    const auto cpf = [](const std::string& numero, const std::string& nome) {
        return "000000" + nome + std::string(20 - nome.size(), ' ') + "2" + numero + std::string(14 - numero.size(), ' ');
    };
    const auto r = ReadAndImport<ImportacaoFornecedores>(
        kTipoFornecedores,
        {cpf("529.982.247-25", "Mascarada"), cpf(" 52998224725", "Com branco"), cpf("123.456.789-09", "Nova"),
         cpf("1234567890", "Sem o zero")},
        [](ImportacaoFornecedores&) {});
    ASSERT_TRUE(r.second.ok());
    std::map<std::uint32_t, std::string> partes;
    for (const ForCliRec& f : Partners()) partes[f.Codigo] = std::string(f.Nome.clipped()) + " " + std::string(f.CPF.clipped());
    EXPECT_EQ(partes, (std::map<std::uint32_t, std::string>{
                          {7, "Registrada 52998224725"}, {8, "Nova 12345678909"}, {9, "Sem o zero 01234567890"}}));
}

TEST_F(RegisterImport, ANewProductsCodeFollowsTheHighestCodeOfFourteenDigits) {
    LayoutPadrao(kTipoProdutos, 1, "Cadastro");
    SeedProduct(7);
    SeedProduct(123456789012345LL);  // a code of 15 digits, given by hand
    const auto r = ReadAndImport<ImportacaoProdutos>(kTipoProdutos, {LinhaPadrao(kTipoProdutos, {{1, "NOVO"}, {4, "Novo"}})},
                                                     [](ImportacaoProdutos&) {});
    ASSERT_TRUE(r.second.ok());
    const auto p = Products();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(static_cast<const Decimal&>(p[1].Codigo), Decimal(8));
    EXPECT_EQ(std::string(p[1].Apelido.clipped()), "NOVO");
}

// A product's history row from 01/01/1900 goes only to a product with no history at all: such a
// row, open from 1900, would come first for every date and give every month computed again the
// file's rate. A product whose file rate differs from the history row covering the working month's
// first day (as the computation reads it) is named in the import's list and imported all the same;
// with the history switched off nothing is named.
TEST_F(RegisterImport, TheFirstRateRowGoesOnlyToAProductWithoutHistoryAndAChangedRateIsNamed) {
    LayoutPadrao(kTipoProdutos, 1, "Cadastro");
    struct Linha {
        long long aliquota;
        date::Day inicio, fim;
    };
    auto produto = [&](long long codigo, std::vector<Linha> historico) {
        SeedProduct(codigo, 18);
        int n = 0;
        for (const Linha& h : historico)
            Seed<ProdutosAliqRec>(dictionary::ProdutosAliq(), [&](auto& a) {
                a.CODIGO = Decimal(codigo * 10 + n++);
                a.CODIGO_PRODUTO = Decimal(codigo);
                a.ALIQUOTA = Decimal(h.aliquota);
                a.DATA_INICIAL = h.inicio;
                a.DATA_FINAL = h.fim;
            });
        return LinhaPadrao(kTipoProdutos, {{1, std::to_string(codigo)}, {5, "018000"}});
    };
    const std::vector<std::string> linhas = {
        produto(1, {{25, date::make(2010, 1, 1), 0}}),                                // a higher rate
        produto(2, {{12, date::make(2016, 1, 1), 0}}),                                // a lower rate
        produto(3, {}),                                                               // no history
        produto(4, {{18, date::make(2010, 1, 1), 0}}),                                // the same rate
        produto(5, {{12, date::make(2010, 1, 1), date::make(2015, 12, 31)}, {18, date::make(2016, 1, 1), 0}}),
        produto(6, {{18, date::make(2010, 1, 1), date::make(2016, 2, 29)}, {7, date::make(2016, 3, 1), 0}}),
        produto(7, {{12, date::make(2017, 1, 1), 0}}),                                // none covers March
    };
    const auto rotulos = [&] {
        std::vector<std::string> a;
        for (const auto& r : Rates()) a.push_back(r.CODIGO_PRODUTO.value().to_fixed(0) + "@" + r.ALIQUOTA.value().to_fixed(0));
        return a;
    };
    const auto r = ReadAndImport<ImportacaoProdutos>(kTipoProdutos, linhas,
                                                     [](ImportacaoProdutos& run) { run.ImportaCodigo(true); });
    ASSERT_TRUE(r.second.ok());
    EXPECT_EQ(r.second.importados, 7);  // the named products are imported
    EXPECT_EQ(Utf8(r.second.erros),
              (std::vector<std::string>{
                  "Aviso: Produto 1: a alíquota do arquivo, 18,000, difere da do histórico de alíquotas em 01/03/2016, 25,000; "
                  "o histórico ficou como estava (inclua a mudança com a sua data na aba Alíquotas do produto).",
                  "Aviso: Produto 2: a alíquota do arquivo, 18,000, difere da do histórico de alíquotas em 01/03/2016, 12,000; "
                  "o histórico ficou como estava (inclua a mudança com a sua data na aba Alíquotas do produto).",
                  "Aviso: Produto 6: a alíquota do arquivo, 18,000, difere da do histórico de alíquotas em 01/03/2016, 7,000; "
                  "o histórico ficou como estava (inclua a mudança com a sua data na aba Alíquotas do produto)."}));
    const std::vector<std::string> antes = {"1@25", "2@12", "4@18", "5@12", "5@18", "6@18", "6@7", "7@12"};
    std::vector<std::string> depois = antes;
    depois.push_back("3@18");  // numbered after the highest row
    EXPECT_EQ(rotulos(), depois);
    EXPECT_EQ(Rates().back().DATA_INICIAL, date::make(1900, 1, 1));

    // With the history switched off the rates are not compared.
    shell::GLO_USAALIQPRODUTO.Set(1);
    const auto desligado = ReadAndImport<ImportacaoProdutos>(kTipoProdutos, {linhas[0], linhas[1]},
                                                             [](ImportacaoProdutos& run) { run.ImportaCodigo(true); });
    shell::GLO_USAALIQPRODUTO.Set(0);
    ASSERT_TRUE(desligado.second.ok());
    EXPECT_TRUE(desligado.second.erros.empty());
    EXPECT_EQ(rotulos(), depois);
}

TEST_F(RegisterImport, MachinesReplaceTheRegisteredOnesAndUndefinedFieldsReadAsZero) {
    LayoutPadrao(kTipoMaquinas, 1, "Cadastro", {1, 2});
    Seed<ICMSEletronicaRec>(dictionary::ICMSEletronica(), [](auto& m) {
        m.Codigo = 1;
        m.Nome = "Velha";
    });
    const auto r = ReadAndImport<ImportacaoMaquinas>(
        kTipoMaquinas, {LinhaPadrao(kTipoMaquinas, {{1, "001"}, {2, "Nova"}}), LinhaPadrao(kTipoMaquinas, {{1, "002"}, {2, "Outra"}})},
        [](ImportacaoMaquinas&) {});
    ASSERT_TRUE(r.second.ok());
    const auto m = All<ICMSEletronicaRec>(dictionary::ICMSEletronica(), dictionary::keys::ICM_KEY_NUMERO);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(std::string(m[0].Nome.clipped()), "Nova");
    EXPECT_EQ(std::string(m[0].Serie.clipped()), "0");
    EXPECT_EQ(std::string(m[0].CumpomFiscal.clipped()), "0");
    EXPECT_EQ(m[1].Codigo, 2);
    EXPECT_EQ(std::string(m[1].Nome.clipped()), "Outra");
    EXPECT_EQ(m[0].MesImpor, date::make(2016, 3, 1));
    EXPECT_EQ(m[1].MesImpor, date::make(2016, 3, 1));
}

// A machine code that names no machine registers nothing: a blank code (spaces or a tab) and codes
// that are no number from 0 to 32767 (letters, a sign, a comma) are listed with their line and left out, so the registered
// machine 0 keeps its name (a blank code was registered as machine 0 over it, and "AB1" listed
// "lido como 0" and then dropped at the staging key beside another 0).
TEST_F(RegisterImport, AMachineCodeThatIsNoNumberIsListedAndRegistersNothing) {
    LayoutPadrao(kTipoMaquinas, 1, "Cadastro");
    Seed<ICMSEletronicaRec>(dictionary::ICMSEletronica(), [](auto& m) {
        m.Codigo = 0;
        m.Nome = "Caixa zero";
    });
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"", "não traz o código da máquina"},     {"\t", "não traz o código da máquina"},
        {"AB1", "não é um código de máquina"},    {"-5", "não é um código de máquina"},
        {"1,5", "não é um código de máquina"}};
    std::vector<std::string> linhas, esperados;
    int n = 0;
    for (const auto& [codigo, motivo] : casos) {
        linhas.push_back(LinhaPadrao(kTipoMaquinas, {{1, codigo}, {2, "Sem numero"}}));
        const std::string resto = motivo == "não traz o código da máquina" ? "" : " (um número de 0 a 32767)";
        esperados.push_back("Linha " + std::to_string(++n) + ", campo " + RotuloCampo(kTipoMaquinas, 1, Onde::Escolha) +
                            ": \"" + codigo + "\" " + motivo + resto +
                            "; a linha não foi importada.");
    }
    linhas.push_back(LinhaPadrao(kTipoMaquinas, {{1, "007"}, {2, "Caixa sete"}}));
    const auto r = ReadAndImport<ImportacaoMaquinas>(kTipoMaquinas, linhas, [](ImportacaoMaquinas&) {});
    EXPECT_EQ(Utf8(r.first.erros), esperados);
    EXPECT_EQ(r.first.preparados, 1);
    ASSERT_TRUE(r.second.ok());
    std::vector<std::string> maquinas;
    for (const ICMSEletronicaRec& m : All<ICMSEletronicaRec>(dictionary::ICMSEletronica(), dictionary::keys::ICM_KEY_NUMERO))
        maquinas.push_back(std::to_string(m.Codigo) + " " + std::string(m.Nome.clipped()));
    EXPECT_EQ(maquinas, (std::vector<std::string>{"0 Caixa zero", "7 Caixa sete"}));
}

}  // namespace vorel::integration::testing
