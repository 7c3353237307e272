// The registers step of the NF-e import: products by code or nickname with their first rate row,
// partners by CNPJ or by CPF and state registration.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "import_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/cadastros_nfe.h"
#include "vorel/integration/linhas_nfe.h"
#include "vorel/dictionary/key_names.h"

namespace vorel::integration::testing {

namespace {

using dictionary::ForCliRec;
using dictionary::ProdutosRec;

// A line of the reader's products file (the code in both of its columns).
std::string Produto(const std::string& codigo, const std::string& nome, const std::string& aliquota) {
    using C = CampoProduto;
    std::string l(kLayoutProdutos.Comprimento(), ' ');
    for (auto [campo, valor] : {std::pair{C::Codigo, codigo}, {C::Grupo, "000"}, {C::Descricao, nome},
                                {C::Aliquota, aliquota}, {C::Unidade, "UN"}, {C::DataInicial, "00000000"},
                                {C::DataFinal, "00000000"}, {C::Reducao, "0000000"}, {C::Ncm, "12345678"},
                                {C::CodigoInteiro, codigo}})
        l.replace(kLayoutProdutos[campo].inicio - 1, valor.size(), valor);
    return l + "\r\n";
}

// A line of the reader's partners file.
std::string Parte(int tipo, const std::string& doc, const std::string& ie, const std::string& nome,
                  const std::string& cidade) {
    std::string l = "0000000" + text::pad(nome, 40) + text::pad("RUA A", 40) + "0000000010" + std::string(25, ' ') +
                    text::pad("CENTRO", 25) + text::pad(cidade, 25) + "SP" + "01001000" + "011" + "33334444" +
                    std::string(13, ' ') + std::to_string(tipo) + text::pad(tipo == 1 ? doc : "", 14) +
                    text::pad(tipo == 2 ? doc : "", 11) + text::pad(ie, 20);
    return l + "\r\n";
}

struct NfeRegisters : ImportFixture {
    std::string Arquivo(const std::string& nome, const std::string& bytes) {
        File(nome, bytes);
        return files::to_program_path(dir / nome);
    }
    std::vector<ProdutosRec> Produtos() { return All<ProdutosRec>(dictionary::Produtos(), dictionary::keys::PRO_KEY_CODIGO); }
    ResultadoCadastro Produtos(const std::string& arquivo, int intProdutos, bool entrada) {
        ResultadoCadastro r;
        OnThread([&] { r = ImportaProdutosNfe({1, 2016, 3}, arquivo, intProdutos, entrada); });
        return r;
    }
};

}  // namespace

TEST_F(NfeRegisters, ProductsByNicknameTakeConsecutiveCodesAfterTheHighest) {
    SeedProduct(10);
    const std::string arq =
        Arquivo("p.txt", Produto("A1", "UM", "001800") + Produto("B2", "DOIS", "001200") + Produto("C3", "TRES", "000000"));
    ResultadoCadastro r = Produtos(arq, 1, true);
    ASSERT_TRUE(r.falha.ok()) << r.falha;
    EXPECT_EQ(r.novos, 3);
    auto ps = Produtos();
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(static_cast<const Decimal&>(ps[1].Codigo), Decimal(11));
    EXPECT_EQ(std::string(ps[1].Apelido.clipped()), "A1");
    EXPECT_EQ(ps[1].Alicota.value().to_fixed(3), "18.000");
    EXPECT_EQ(std::string(ps[1].NCM.clipped()), "12345678");
    EXPECT_EQ(ps[1].MesImport, date::make(2016, 3, 1));
    EXPECT_EQ(static_cast<const Decimal&>(ps[3].Codigo), Decimal(13));
    // Entries open the rate history of the products with a rate; a second import adds no row.
    auto historico = All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo);
    ASSERT_EQ(historico.size(), 2u);
    EXPECT_EQ(historico[0].DATA_INICIAL, date::make(1900, 1, 1));
    ASSERT_TRUE(Produtos(arq, 1, true).falha.ok());
    EXPECT_EQ(All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo).size(), 2u);
    EXPECT_EQ(Produtos().size(), 4u);
}

TEST_F(NfeRegisters, ProductsByCodeUpdateInPlaceAndACodeWithLettersNeverOverwritesAnother) {
    Seed<ProdutosRec>(dictionary::Produtos(), [](auto& p) {
        p.Codigo = Decimal(12);
        p.Produtos = "ANTIGO";
    });
    const std::string arq = Arquivo("p.txt", Produto("12", "NOVO", "001800") + Produto("0012A", "LETRAS", "001800") +
                                                 Produto("77", "OUTRO", "000700"));
    ASSERT_TRUE(Produtos(arq, 0, false).falha.ok());
    auto ps = Produtos();
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(std::string(ps[0].Produtos.clipped()), "NOVO");
    EXPECT_EQ(std::string(ps[0].Apelido.clipped()), "");
    EXPECT_EQ(static_cast<const Decimal&>(ps[1].Codigo), Decimal(13));  // the letters: a new product by nickname
    EXPECT_EQ(std::string(ps[1].Apelido.clipped()), "0012A");
    EXPECT_EQ(static_cast<const Decimal&>(ps[2].Codigo), Decimal(77));
    // Exits never touch the rate history.
    EXPECT_TRUE(All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo).empty());
}

// Under "Código": a registered product is updated and stamped with the import month; a code of
// letters becomes a new product numbered after the highest code of 14 digits (a 15-digit code does
// not count); an entry's rate opens the history of a product with none (a product with a history
// row, whatever its rate, keeps it as it was); a start date without its day is no date.
TEST_F(NfeRegisters, RegisteredProductsNewCodesAndTheFirstRateRow) {
    SeedProduct(5);
    SeedProduct(6);
    SeedProduct(123456789012345LL);
    int linha = 0;
    for (auto [produto, aliquota] : {std::pair{5, 25}, {6, 12}})
        Seed<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [&](auto& a) {
            a.CODIGO = Decimal(++linha);
            a.CODIGO_PRODUTO = Decimal(produto);
            a.ALIQUOTA = Decimal(aliquota);
            a.DATA_INICIAL = date::make(2010, 1, 1);
        });
    std::string seis = Produto("6", "SEIS", "001800");
    seis.replace(kLayoutProdutos[CampoProduto::DataInicial].inicio - 1, 8, "00032016");
    ASSERT_TRUE(Produtos(Arquivo("p.txt", Produto("5", "CINCO", "001800") + seis + Produto("X9", "NOVO", "001800")), 0, true)
                    .falha.ok());
    auto ps = Produtos();
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(std::string(ps[0].Produtos.clipped()), "CINCO");
    EXPECT_EQ(ps[0].MesImport, date::make(2016, 3, 1));
    EXPECT_EQ(ps[1].DataInicio, 0);
    EXPECT_EQ(static_cast<const Decimal&>(ps[2].Codigo), Decimal(7));
    EXPECT_EQ(std::string(ps[2].Apelido.clipped()), "X9");
    std::vector<std::string> historico;
    for (const auto& a : All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo))
        historico.push_back(a.CODIGO_PRODUTO.value().to_fixed(0) + "@" + a.ALIQUOTA.value().to_fixed(0));
    EXPECT_EQ(historico, (std::vector<std::string>{"5@25", "6@12", "7@18"}));
}

// The products file's rate, dates and group read by their rules: a validity date off the calendar
// ("31022020", rolled over to 02/03/2020) is no date and is said; a group that is no number its
// field holds ("-1", wrapped to 65535) is left blank and said; a rate that is no rate of 0 to 100,00
// ("12abc" and "-01800" were read as 0 and -18) leaves its product unregistered and listed. A
// blank rate registers the product at 0 and is said (it was 0 in silence); zeros, which the reader
// writes for an item without a rate of its own (CST 60), are a rate of 0 and say nothing.
TEST_F(NfeRegisters, ProductDatesGroupsAndRatesAreReadByTheirRules) {
    using C = CampoProduto;
    auto produto = [](const std::string& codigo, std::initializer_list<std::pair<C, std::string>> campos) {
        std::string l = Produto(codigo, "PROD " + codigo, "001800");
        for (const auto& [campo, valor] : campos) l.replace(kLayoutProdutos[campo].inicio - 1, valor.size(), valor);
        return l;
    };
    const std::string arq = Arquivo(
        "p.txt", produto("1", {{C::DataInicial, "31022020"}, {C::DataFinal, "29022020"}}) +
                     produto("2", {{C::Grupo, " -1"}}) + produto("3", {{C::Aliquota, "12abc "}}) +
                     produto("4", {{C::Aliquota, "-01800"}}) + produto("5", {{C::Aliquota, "010001"}}) +
                     produto("6", {{C::Aliquota, "010000"}}) + produto("7", {{C::Aliquota, "      "}}) +
                     produto("8", {{C::Aliquota, "0000  "}}));
    const ResultadoCadastro r = Produtos(arq, 0, false);
    ASSERT_TRUE(r.falha.ok()) << r.falha;
    EXPECT_EQ(Utf8(r.avisos),
              (std::vector<std::string>{
                  "Produto das NF-e 1 (PROD 1): Data inicial \"31022020\" não é uma data do calendário; o produto fica "
                  "sem essa data.",
                  "Produto das NF-e 2 (PROD 2): Grupo \"-1\" não é um número que o campo comporte; o campo fica em branco.",
                  "Produto das NF-e 7 (PROD 7): Alíquota \"\" está em branco; o produto foi cadastrado com a alíquota "
                  "0,00."}));
    const std::string recusa = " não é uma alíquota de 0 a 100,00 (em centésimos); o produto não foi cadastrado.";
    EXPECT_EQ(Utf8(r.recusados), (std::vector<std::string>{"Produto das NF-e 3 (PROD 3): Alíquota \"12abc\"" + recusa,
                                                            "Produto das NF-e 4 (PROD 4): Alíquota \"-01800\"" + recusa,
                                                            "Produto das NF-e 5 (PROD 5): Alíquota \"010001\"" + recusa}));
    auto ps = Produtos();
    ASSERT_EQ(ps.size(), 5u);
    EXPECT_EQ(ps[0].DataInicio, 0);
    EXPECT_EQ(ps[0].DataFinal, date::make(2020, 2, 29));
    EXPECT_EQ(ps[1].Grupo, 0);
    EXPECT_EQ(static_cast<const Decimal&>(ps[2].Codigo), Decimal(6));
    EXPECT_EQ(ps[2].Alicota.value().to_fixed(3), "100.000");
    for (std::size_t i : {3u, 4u}) {
        EXPECT_EQ(static_cast<const Decimal&>(ps[i].Codigo), Decimal(static_cast<long long>(i + 4)));
        EXPECT_EQ(ps[i].Alicota.value().to_fixed(3), "0.000");
    }
}

// The partners file's numbers read by their rule: one that is no number its field holds ("-1",
// wrapped to 4294967295; "12A", read as 0) is left blank and said; a kind of document other than 1
// or 2 ("x", read as kind 0) registers nothing and is said.
TEST_F(NfeRegisters, PartnerNumbersAndKindsAreReadByTheirRules) {
    std::string parte = Parte(1, "41286930000130", "111", "NUMEROS", "");
    parte.replace(kLayoutPartes[CampoParte::Telefone].inicio - 1, 8, "      -1");
    parte.replace(kLayoutPartes[CampoParte::Cep].inicio - 1, 8, "0100100A");
    std::string tipo = Parte(1, "11222333000181", "222", "SEM TIPO", "");
    tipo.replace(kLayoutPartes[CampoParte::Tipo].inicio - 1, 1, "x");
    ResultadoCadastro r;
    OnThread([&] { r = ImportaFornecedoresNfe({1, 2016, 3}, Arquivo("f.txt", parte + tipo), true); });
    ASSERT_TRUE(r.falha.ok()) << r.falha;
    EXPECT_EQ(Utf8(r.avisos),
              (std::vector<std::string>{
                  "Cliente/Fornecedor das NF-e NUMEROS (CNPJ 41286930000130): CEP \"0100100A\" não é um número que o "
                  "campo comporte; o campo fica em branco.",
                  "Cliente/Fornecedor das NF-e NUMEROS (CNPJ 41286930000130): Telefone \"-1\" não é um número que o "
                  "campo comporte; o campo fica em branco.",
                  "Cliente/Fornecedor das NF-e SEM TIPO (CNPJ 11222333000181): Tipo de inscrição \"x\" não é 1 (CNPJ) "
                  "nem 2 (CPF); o cliente/fornecedor não foi cadastrado."}));
    const auto fs = All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO);
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(std::string(fs[0].Nome.clipped()), "NUMEROS");
    EXPECT_EQ(fs[0].Telefone, 0u);
    EXPECT_EQ(fs[0].Cep, 0u);
    EXPECT_EQ(fs[0].DDD, 11);
}

// A new code skips every code already taken: past the highest code of 14 digits it meets the
// products registered with 15 digits, and a product added by its code earlier in the same file
// (the add was refused as a duplicate and the whole step failed, nothing imported).
TEST_F(NfeRegisters, NewProductCodesSkipTheCodesAlreadyTaken) {
    for (long long codigo : {99999999999997LL, 100000000000000LL, 100000000000001LL}) SeedProduct(codigo);
    const std::string arq = Arquivo("p.txt", Produto("A1", "UM", "000000") + Produto("99999999999999", "POR CODIGO", "000000") +
                                                 Produto("B2", "DOIS", "000000") + Produto("C3", "TRES", "000000"));
    ResultadoCadastro r = Produtos(arq, 0, false);
    ASSERT_TRUE(r.ok()) << r.falha;
    EXPECT_EQ(r.novos, 4);
    EXPECT_TRUE(r.recusados.empty());
    std::map<std::string, std::string> registrados;
    for (const ProdutosRec& p : Produtos())
        registrados[static_cast<const Decimal&>(p.Codigo).to_string()] = p.Produtos.clipped();
    EXPECT_EQ(registrados, (std::map<std::string, std::string>{{"99999999999997", ""},
                                                               {"99999999999998", "UM"},
                                                               {"99999999999999", "POR CODIGO"},
                                                               {"100000000000000", ""},
                                                               {"100000000000001", ""},
                                                               {"100000000000002", "DOIS"},
                                                               {"100000000000003", "TRES"}}));
}

// A blank code (spaces or a tab) names no product under either option: read as a nickname it found
// the product registered by code (whose nickname is blank) and wrote over it, or made a product
// nicknamed "\t", and by code it made a product 0. Under "Código" a code that reads as zero names
// none either: "0" and then "000" each wrote over product 0. Under "Apelido" "0" is text, a new
// product nicknamed "0". Each line naming none is listed and not registered; the others are.
struct CodigoSemProduto {
    int intProdutos;
    std::vector<std::string> codigos;  // the file's lines before "A1"
    std::vector<std::string> recusados;
    std::map<std::string, std::string> novos;  // code: description, rate and nickname
};

struct NfeBlankOrZeroCode : NfeRegisters, ::testing::WithParamInterface<CodigoSemProduto> {};

const std::string kSemCodigo = "Produto das NF-e sem código (SEM CODIGO): o produto não foi cadastrado.";
std::string CodigoZero(const std::string& codigo, const std::string& nome) {
    return "Produto das NF-e de código " + codigo + " (" + nome +
           "): o código zero não é de produto; o produto não foi cadastrado.";
}

TEST_P(NfeBlankOrZeroCode, IsListedAndNeverTakenForARegisteredProduct) {
    const CodigoSemProduto& c = GetParam();
    for (auto [codigo, nome] : {std::pair{0, "PRODUTO ZERO"}, {10, "DEZ"}})
        Seed<ProdutosRec>(dictionary::Produtos(), [&](auto& p) {
            p.Codigo = Decimal(codigo);
            p.Produtos = nome;
            p.Alicota = Decimal(7);
        });
    const std::map<std::string, std::pair<std::string, std::string>> linhas = {
        {"", {"SEM CODIGO", "001800"}}, {"\t", {"SEM CODIGO", "001800"}},
        {"0", {"CODIGO ZERO", "001800"}}, {"000", {"CODIGO TRES ZEROS", "001200"}}};
    std::string arquivo;
    for (const std::string& codigo : c.codigos) arquivo += Produto(codigo, linhas.at(codigo).first, linhas.at(codigo).second);
    const ResultadoCadastro r = Produtos(Arquivo("p.txt", arquivo + Produto("A1", "UM", "001800")), c.intProdutos, true);
    ASSERT_TRUE(r.ok()) << r.falha;
    EXPECT_EQ(Utf8(r.recusados), c.recusados);
    std::map<std::string, std::string> registrados;
    for (const ProdutosRec& p : Produtos())
        registrados[static_cast<const Decimal&>(p.Codigo).to_string()] = std::string(p.Produtos.clipped()) + " " +
                                                                         p.Alicota.value().to_fixed(0) + " " +
                                                                         std::string(p.Apelido.clipped());
    std::map<std::string, std::string> esperados = {{"0", "PRODUTO ZERO 7 "}, {"10", "DEZ 7 "}};
    esperados.insert(c.novos.begin(), c.novos.end());
    EXPECT_EQ(registrados, esperados);
}

INSTANTIATE_TEST_SUITE_P(
    EitherOption, NfeBlankOrZeroCode,
    ::testing::Values(CodigoSemProduto{0,
                                       {"", "\t", "0", "000"},
                                       {kSemCodigo, kSemCodigo, CodigoZero("0", "CODIGO ZERO"),
                                        CodigoZero("000", "CODIGO TRES ZEROS")},
                                       {{"11", "UM 18 A1"}}},
                      CodigoSemProduto{1, {"", "\t", "0"}, {kSemCodigo, kSemCodigo},
                                       {{"11", "CODIGO ZERO 18 0"}, {"12", "UM 18 A1"}}}),
    [](const auto& i) { return std::string(i.param.intProdutos == 0 ? "Codigo" : "Apelido"); });

TEST_F(NfeRegisters, PartnersByCnpjOrByCpfAndStateRegistration) {
    Seed<ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 4;
        f.CGC = "41286930000130";
        f.Nome = "ANTES";
    });
    const std::string arq = Arquivo(
        "f.txt", Parte(1, "41286930000130", "111", "DEPOIS", "SAO PAULO") + Parte(2, "12345678901", "IE1", "PESSOA 1", "") +
                     Parte(2, "12345678901", "IE2", "PESSOA 2", "") + Parte(2, "12345678901", "IE1", "PESSOA 1B", ""));
    for (bool sobrescreve : {false, true}) {
        SCOPED_TRACE(sobrescreve);
        ResultadoCadastro r;
        OnThread([&] { r = ImportaFornecedoresNfe({1, 2016, 3}, arq, sobrescreve); });
        ASSERT_TRUE(r.falha.ok()) << r.falha;
        auto fs = All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO);
        ASSERT_EQ(fs.size(), 3u);
        EXPECT_EQ(fs[0].Codigo, 4u);
        EXPECT_EQ(std::string(fs[0].Nome.clipped()), sobrescreve ? "DEPOIS" : "ANTES");
        EXPECT_EQ(fs[1].Codigo, 5u);
        // The third line of IE1 updated the first one's record only when written over.
        EXPECT_EQ(std::string(fs[1].Nome.clipped()), sobrescreve ? "PESSOA 1B" : "PESSOA 1");
        EXPECT_EQ(std::string(fs[2].InscricaoEstadual.clipped()), "IE2");
        EXPECT_EQ(fs[2].Telefone, 33334444u);
        EXPECT_EQ(fs[2].Clientes, 1);
    }
}

// A person's records are told apart by their state registrations as the registration rule reads
// them: one registered with "110.042.490.114" is the NF-e's "110042490114" (never a second active
// partner of the same CPF), "isento" is "ISENTO"; another registration is another record.
TEST_F(NfeRegisters, APersonsRegistrationIsComparedByItsDigitsNeverAsWritten) {
    Seed<ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 9;
        f.CPF = "04294967374";
        f.InscricaoEstadual = "110.042.490.114";
        f.Nome = "PESSOA REGISTRADA";
    });
    Seed<ForCliRec>(dictionary::ForCli(), [](auto& f) {
        f.Codigo = 10;
        f.CPF = "52998224725";
        f.InscricaoEstadual = "isento";
        f.Nome = "PESSOA ISENTA";
    });
    const std::string arq = Arquivo("f.txt", Parte(2, "04294967374", "110042490114", "PESSOA DA NOTA", "") +
                                                 Parte(2, "52998224725", "ISENTO", "ISENTA DA NOTA", "") +
                                                 Parte(2, "04294967374", "110042490115", "OUTRA INSCRICAO", ""));
    for (bool sobrescreve : {false, true}) {
        SCOPED_TRACE(sobrescreve);
        ResultadoCadastro r;
        OnThread([&] { r = ImportaFornecedoresNfe({1, 2016, 3}, arq, sobrescreve); });
        ASSERT_TRUE(r.ok()) << r.falha;
        std::vector<std::string> nomes;
        for (const ForCliRec& f : All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO))
            nomes.push_back(std::to_string(f.Codigo) + " " + std::string(f.Nome.clipped()));
        EXPECT_EQ(nomes, (std::vector<std::string>{sobrescreve ? "9 PESSOA DA NOTA" : "9 PESSOA REGISTRADA",
                                                   sobrescreve ? "10 ISENTA DA NOTA" : "10 PESSOA ISENTA",
                                                   "11 OUTRA INSCRICAO"}));
    }
}

// The register's last code is the largest the code field holds: a new partner gets no code (the
// next one wrapped to 0, then to 1, and met the register's first partner); it is listed and not
// registered, and nothing writes over another partner, while a registered one is still found (and
// written over when asked).
TEST_F(NfeRegisters, ANewPartnerPastTheLargestCodeIsListedAndNotRegisteredNeverWrapped) {
    for (auto [codigo, cnpj, nome] : {std::tuple{1u, "11222333000181", "UM"}, {4294967295u, "44444444000144", "MAXIMO"}})
        Seed<ForCliRec>(dictionary::ForCli(), [&](auto& f) {
            f.Codigo = codigo;
            f.CGC = cnpj;
            f.Nome = nome;
        });
    const std::string arq = Arquivo("f.txt", Parte(1, "41286930000130", "", "NOVA LTDA", "") +
                                                 Parte(2, "12345678901", "IE1", "PESSOA NOVA", "") +
                                                 Parte(1, "11222333000181", "", "UM DE NOVO", ""));
    const std::string motivo = ": não há código novo para este cliente/fornecedor: o último código, 4294967295, é o "
                               "maior que o campo comporta; o cliente/fornecedor não foi cadastrado.";
    for (bool sobrescreve : {false, true}) {
        SCOPED_TRACE(sobrescreve);
        ResultadoCadastro r;
        OnThread([&] { r = ImportaFornecedoresNfe({1, 2016, 3}, arq, sobrescreve); });
        ASSERT_TRUE(r.ok()) << r.falha;
        EXPECT_EQ(r.novos, 0);
        EXPECT_EQ(Utf8(r.recusados),
                  (std::vector<std::string>{"Cliente/Fornecedor das NF-e NOVA LTDA (CNPJ 41.286.930/0001-30)" + motivo,
                                            "Cliente/Fornecedor das NF-e PESSOA NOVA (CPF 12345678901)" + motivo}));
        std::map<std::uint32_t, std::string> nomes;
        for (const ForCliRec& f : All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO))
            nomes[f.Codigo] = f.Nome.clipped();
        EXPECT_EQ(nomes, (std::map<std::uint32_t, std::string>{{1, sobrescreve ? "UM DE NOVO" : "UM"},
                                                               {4294967295u, "MAXIMO"}}));
    }
}

TEST_F(NfeRegisters, EachStepReportsItsLinesAndAStopLeavesTheRegisterAsItWas) {
    const std::string produtos = Arquivo("p.txt", Produto("A1", "UM", "001800") + Produto("B2", "DOIS", "001200") +
                                                      Produto("C3", "TRES", "000000"));
    const std::string partes = Arquivo("f.txt", Parte(1, "41286930000130", "", "A", "") +
                                                    Parte(1, "61390458000199", "", "B", "") +
                                                    Parte(2, "12345678901", "IE1", "C", ""));
    using Passo = std::function<ResultadoCadastro(const ProgressoCadastro&)>;
    const std::vector<std::pair<const char*, Passo>> passos = {
        {"produtos", [&](const ProgressoCadastro& p) { return ImportaProdutosNfe({1, 2016, 3}, produtos, 1, true, p); }},
        {"parceiros", [&](const ProgressoCadastro& p) { return ImportaFornecedoresNfe({1, 2016, 3}, partes, false, p); }},
    };
    auto gravados = [&] {
        return Produtos().size() + All<ForCliRec>(dictionary::ForCli(), dictionary::keys::FOR_KEY_CODIGO).size() +
               All<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), dictionary::keys::PALIQ_Key_Codigo).size();
    };
    for (const auto& [nome, passo] : passos) {
        SCOPED_TRACE(nome);
        const std::size_t antes = gravados();
        std::vector<std::pair<long, long>> vistos;
        ResultadoCadastro r;
        OnThread([&] {
            r = passo([&](long feitos, long total) {
                vistos.emplace_back(feitos, total);
                return feitos < 2;  // stopped after the second line
            });
        });
        EXPECT_TRUE(r.interrompida);
        EXPECT_TRUE(r.falha.ok()) << r.falha;
        EXPECT_EQ(vistos, (std::vector<std::pair<long, long>>{{1, 3}, {2, 3}}));
        EXPECT_EQ(gravados(), antes);
        vistos.clear();
        OnThread([&] {
            r = passo([&](long feitos, long total) {
                vistos.emplace_back(feitos, total);
                return true;
            });
        });
        EXPECT_TRUE(r.ok()) << r.falha;
        EXPECT_EQ(vistos, (std::vector<std::pair<long, long>>{{1, 3}, {2, 3}, {3, 3}}));
    }
}

}  // namespace vorel::integration::testing
