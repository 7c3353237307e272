// The register look-ups the subsystems share: a CFOP code's column read from the row of any state
// or only from the row of no state, a run's columns each read once, and the partners by CNPJ.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data_root.h"
#include "pagina_danificada.h"
#include "vorel/data/dictionary.h"
#include "vorel/core/paths.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/consultas_cadastro.h"

namespace vorel::fiscal {
namespace {

struct Consultas : ::testing::Test, testing::DataRoot {
    void SetUp() override {
        CreateDataRoot("vorel-fiscal-consultas");
        SetWorkingCompany();
        data::dictionary::init(dictionary::table_descs());
    }
    void TearDown() override {
        data::dictionary::teardown();
        RemoveDataRoot();
    }
    data::FileManager& Cfo() { return data::dictionary::file(dictionary::CFO()); }
    void Grava(const char* estado, int codigo, int complemento, int coluna) {
        data::FileManager& f = Cfo();
        f.clear_record();
        auto& c = f.rec<dictionary::CFORec>();
        c.ESTADO = estado;
        c.CODIGO = static_cast<std::int16_t>(codigo);
        c.COMPLEMENTO = static_cast<std::int16_t>(complemento);
        c.COLUNA = static_cast<std::uint8_t>(coluna);
        ASSERT_EQ(f.add(), data::kNoError);
    }
};

// 5102 only under a state, 5405 under a state and with none, 1403 with none; 5102/2 nowhere.
TEST_F(Consultas, AColumnComesFromAnyStatesRowOrOnlyFromTheRowOfNoState) {
    ASSERT_EQ(Cfo().open(), data::kNoError);
    Grava("SP", 5102, 0, 2);
    Grava("AC", 5405, 0, 6);
    Grava("", 5405, 0, 5);
    Grava("", 1403, 0, 1);
    using E = EstadoDoCfo;
    struct Caso {
        int codigo, complemento;
        E estado;
        std::optional<std::uint8_t> coluna;
    } casos[] = {
        {5102, 0, E::Qualquer, 2}, {5102, 0, E::SemEstado, std::nullopt},
        {5405, 0, E::Qualquer, 6}, {5405, 0, E::SemEstado, 5},  // the row added first; the blank one
        {1403, 0, E::Qualquer, 1}, {1403, 0, E::SemEstado, 1},
        {5102, 2, E::Qualquer, std::nullopt},
    };
    const auto coluna_de = [](data::Lookup l, std::uint8_t coluna) {
        return l == data::Lookup::found ? std::optional<std::uint8_t>(coluna) : std::nullopt;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.codigo) + "/" + std::to_string(c.complemento) +
                     (c.estado == E::Qualquer ? " any state" : " no state"));
        std::uint8_t coluna = 99;
        const data::Lookup l = ColunaDoCfo(Cfo(), c.codigo, c.complemento, coluna, c.estado);
        EXPECT_NE(l, data::Lookup::failed);
        EXPECT_EQ(coluna_de(l, coluna), c.coluna);
    }

    // A run's columns are read once: a row added afterwards is not seen by the same run.
    ColunasDoCfo run(Cfo());
    std::uint8_t coluna = 0;
    EXPECT_EQ(run.Coluna(5102, 0, coluna), data::Lookup::absent);
    EXPECT_EQ(run.Coluna(5405, 0, coluna), data::Lookup::found);
    EXPECT_EQ(coluna, 5);
    Grava("", 5102, 0, 3);
    EXPECT_EQ(run.Coluna(5102, 0, coluna), data::Lookup::absent);
    EXPECT_EQ(ColunasDoCfo(Cfo()).Coluna(5102, 0, coluna), data::Lookup::found);
    EXPECT_EQ(coluna, 3);
    (void)Cfo().close();

    // A read that fails is a failure, never an unregistered code, and is not kept for the run.
    ColunasDoCfo fechado(Cfo());
    EXPECT_EQ(fechado.Coluna(5405, 0, coluna), data::Lookup::failed);
    ASSERT_EQ(Cfo().open(), data::kNoError);
    EXPECT_EQ(fechado.Coluna(5405, 0, coluna), data::Lookup::found);
    EXPECT_EQ(coluna, 5);
    (void)Cfo().close();
}

// An active and an inactive branch of one root, a partner of the next root, a person by CPF; by
// register code, the active look-up passes over the inactive branch that the plain one finds.
TEST_F(Consultas, PartnersByCnpjByCodeByMarkAndByRoot) {
    data::FileManager forcli(dictionary::ForCli());
    ASSERT_EQ(forcli.open(), data::kNoError);
    auto& f = forcli.rec<dictionary::ForCliRec>();
    auto grava = [&](std::uint32_t codigo, const char* cnpj, const char* cpf, std::uint8_t inativo) {
        forcli.clear_record();
        f.Codigo = codigo;
        f.CGC = cnpj;
        f.CPF = cpf;
        f.Inativo = inativo;
        ASSERT_EQ(forcli.add(), data::kNoError);
    };
    grava(1, "12345678000199", "", 0);
    grava(2, "12345678000270", "", 1);
    grava(3, "12345679000100", "", 0);
    grava(4, "", "12345678909", 0);

    EXPECT_EQ(LeParceiroGuardado(forcli, "12345678000199"), data::Lookup::found);
    EXPECT_EQ(f.Codigo, 1u);
    EXPECT_EQ(LeParceiroGuardado(forcli, "12345678000270"), data::Lookup::absent);
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "12345678000270"), data::Lookup::found);
    EXPECT_EQ(f.Codigo, 2u);
    // By the partner rule, however the stored document is written.
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "12.345.678/0002-70"), data::Lookup::found);
    EXPECT_EQ(f.Codigo, 2u);
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "123.456.789-09"), data::Lookup::found);
    EXPECT_EQ(f.Codigo, 4u);
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "2345678909"), data::Lookup::absent);  // a CNPJ, not the CPF
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "12345678000300"), data::Lookup::absent);
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "99999999000100"), data::Lookup::absent);  // past the last
    EXPECT_EQ(LeParceiroGuardado(forcli, "12345678909"), data::Lookup::found);
    EXPECT_EQ(f.Codigo, 4u);

    EXPECT_EQ(LeFornecedorAtivoPorCodigo(forcli, 3), data::Lookup::found);
    EXPECT_EQ(f.CGC.clipped(), "12345679000100");
    EXPECT_EQ(LeFornecedorAtivoPorCodigo(forcli, 2), data::Lookup::absent);
    EXPECT_EQ(f.Codigo, 2u);  // the cleared record with the code searched
    EXPECT_EQ(f.CGC.clipped(), "");
    EXPECT_EQ(LeFornecedorAtivoPorCodigo(forcli, 5), data::Lookup::absent);
    EXPECT_EQ(LeFornecedorPorCodigo(forcli, 2), data::Lookup::found);
    EXPECT_EQ(f.Inativo, 1);

    std::vector<std::string> raiz;
    EXPECT_EQ(EstabelecimentosDaRaiz(forcli, "12345678000199", raiz), data::kNoError);
    EXPECT_EQ(raiz, (std::vector<std::string>{"12345678000199", "12345678000270"}));
    raiz.clear();
    EXPECT_EQ(EstabelecimentosDaRaiz(forcli, "12.345.679/0001-00", raiz), data::kNoError);
    EXPECT_EQ(raiz, std::vector<std::string>{"12345679000100"});
    // A summary by supplier: the root's establishments from the partner's own on; a partner by CPF
    // alone, its CPF (a blank root would be every partner without a CNPJ).
    std::vector<std::string> documentos;
    EXPECT_EQ(DocumentosDoFornecedor(forcli, 1, documentos), data::Lookup::found);
    EXPECT_EQ(documentos, (std::vector<std::string>{"12345678000199", "12345678000270"}));
    documentos.clear();
    EXPECT_EQ(DocumentosDoFornecedor(forcli, 4, documentos), data::Lookup::found);
    EXPECT_EQ(documentos, std::vector<std::string>{"12345678909"});
    documentos.clear();
    EXPECT_EQ(DocumentosDoFornecedor(forcli, 2, documentos), data::Lookup::absent);  // inactive
    EXPECT_TRUE(documentos.empty());
    (void)forcli.close();

    // A read error is not a missing partner.
    EXPECT_EQ(LeFornecedorAtivoPorCodigo(forcli, 1), data::Lookup::failed);
    EXPECT_EQ(LeParceiroGuardadoQualquerMarca(forcli, "12345678000270"), data::Lookup::failed);
    std::uint32_t codigo = 7;
    EXPECT_EQ(CodigoDoDocumento(forcli, "12345678000199", codigo), data::Lookup::failed);
    EXPECT_EQ(codigo, 0u);
}

// A movement's partner field (the confrontation's counterpart, the listings' CNPJ column): a CPF's
// 11 digits find the partner registered by that CPF or none, never the partner of the code they
// would wrap to in 32 bits (04294967374 is 78 modulo 2^32); a shorter number is the register code;
// blank and code 0 name no one, a partner of code 0 included.
TEST_F(Consultas, APartnerFieldNamesItsDocumentsPartnerItsCodesOrNone) {
    data::FileManager forcli(dictionary::ForCli());
    ASSERT_EQ(forcli.open(), data::kNoError);
    auto& f = forcli.rec<dictionary::ForCliRec>();
    auto grava = [&](std::uint32_t codigo, const char* cnpj, const char* cpf) {
        forcli.clear_record();
        f.Codigo = codigo;
        f.CGC = cnpj;
        f.CPF = cpf;
        ASSERT_EQ(forcli.add(), data::kNoError);
    };
    grava(0, "11111111000111", "");
    grava(78, "99888777000155", "");
    struct Caso {
        const char* campo;
        data::Lookup lido;
        std::uint32_t codigo;
    } semCpf[] = {
        {"04294967374", data::Lookup::absent, 0},     // no partner by that CPF: none, never 78
        {"042.949.673-74", data::Lookup::absent, 0},
        {"78", data::Lookup::found, 78},
        {"00078", data::Lookup::found, 78},
        {"99888777000155", data::Lookup::found, 78},
        {"4294967374", data::Lookup::absent, 0},      // past the code's field
        {"0", data::Lookup::absent, 0},
        {"", data::Lookup::absent, 0},
    };
    auto confere = [&](const Caso& c) {
        SCOPED_TRACE(std::string("\"") + c.campo + "\"");
        EXPECT_EQ(LeParceiroDoCampo(forcli, c.campo), c.lido);
        if (c.lido == data::Lookup::found) {
            EXPECT_EQ(f.Codigo, c.codigo);
        }
    };
    for (const Caso& c : semCpf) confere(c);
    grava(9, "", "04294967374");
    for (const Caso& c : {Caso{"04294967374", data::Lookup::found, 9}, Caso{"042.949.673-74", data::Lookup::found, 9},
                          Caso{"78", data::Lookup::found, 78}})
        confere(c);
    (void)forcli.close();
    EXPECT_EQ(LeParceiroDoCampo(forcli, "04294967374"), data::Lookup::failed);
    EXPECT_EQ(LeParceiroDoCampo(forcli, "78"), data::Lookup::failed);
}

// A product's code on a damaged page of the register is a failed read, never a product not
// registered: the search by code does not go on to the product whose nickname has the same digits.
TEST_F(Consultas, AProductCodeThatCannotBeReadIsNotSearchedAsANickname) {
    data::FileManager produtos(dictionary::Produtos());
    ASSERT_EQ(produtos.open(), data::kNoError);
    auto& p = produtos.rec<dictionary::ProdutosRec>();
    {
        data::Transaction t({&produtos});
        for (int i = 1; i <= 900; ++i) {
            produtos.clear_record();
            p.Codigo = Decimal(i);
            p.Produtos = std::string(90, 'P') + std::to_string(i);
            ASSERT_EQ(produtos.add(), data::kNoError);
        }
        for (int i = 1; i <= 900; ++i) {  // nicknames of the same digits, on later pages
            produtos.clear_record();
            p.Codigo = Decimal(10000 + i);
            p.Apelido = std::to_string(i);
            ASSERT_EQ(produtos.add(), data::kNoError);
        }
        ASSERT_EQ(t.commit(), data::kNoError);
    }
    EXPECT_EQ(LeProduto(produtos, Decimal(450)), data::Lookup::found);
    EXPECT_EQ(p.Codigo.value(), Decimal(450));
    EXPECT_EQ(LeProduto(produtos, Decimal(5000)), data::Lookup::absent);
    ASSERT_EQ(produtos.close(), data::kNoError);

    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(produtos.file_name())), 0);
    ASSERT_EQ(produtos.open(), data::kNoError);
    int falhas = 0;
    for (int i = 1; i <= 900; ++i) {
        if (LeProdutoPorCodigo(produtos, Decimal(i)) != data::Lookup::failed) continue;
        ++falhas;
        SCOPED_TRACE(i);
        EXPECT_EQ(LeProduto(produtos, Decimal(i)), data::Lookup::failed);
        EXPECT_NE(p.Codigo.value(), Decimal(10000 + i)) << "the nickname's product was chosen";
        EXPECT_EQ(LeProdutoPorCodigoOuApelido(produtos, Decimal(i), std::to_string(i)), data::Lookup::failed);
        EXPECT_NE(data::last_error().file.find("Produtos"), std::string::npos) << data::describe(data::last_error());
    }
    EXPECT_GT(falhas, 0) << "no code lay on the damaged page";
    (void)produtos.close();
}

}  // namespace
}  // namespace vorel::fiscal
