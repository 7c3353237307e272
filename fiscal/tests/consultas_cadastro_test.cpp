// The register look-ups the subsystems share: a CFOP code's column read from the row of any state
// or only from the row of no state, a run's columns each read once, and the partners by CNPJ.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data_root.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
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
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.codigo) + "/" + std::to_string(c.complemento) +
                     (c.estado == E::Qualquer ? " any state" : " no state"));
        EXPECT_EQ(ColunaDoCfo(Cfo(), c.codigo, c.complemento, c.estado), c.coluna);
    }

    // A run's columns are read once: a row added afterwards is not seen by the same run.
    ColunasDoCfo run(Cfo());
    EXPECT_EQ(run.Coluna(5102, 0), std::nullopt);
    EXPECT_EQ(run.Coluna(5405, 0), std::optional<std::uint8_t>(5));
    Grava("", 5102, 0, 3);
    EXPECT_EQ(run.Coluna(5102, 0), std::nullopt);
    EXPECT_EQ(ColunasDoCfo(Cfo()).Coluna(5102, 0), std::optional<std::uint8_t>(3));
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

    EXPECT_TRUE(LeFornecedorPorCnpj(forcli, "12345678000199"));
    EXPECT_EQ(f.Codigo, 1u);
    EXPECT_FALSE(LeFornecedorPorCnpj(forcli, "12345678000270"));
    EXPECT_EQ(BuscaFornecedorPorCnpj(forcli, "12345678000270"), data::kRecordNotFound);
    EXPECT_TRUE(LeFornecedorPorCnpjQualquerMarca(forcli, "12345678000270"));
    EXPECT_EQ(f.Codigo, 2u);
    EXPECT_FALSE(LeFornecedorPorCnpjQualquerMarca(forcli, "12345678000300"));
    EXPECT_EQ(BuscaFornecedorPorCnpjQualquerMarca(forcli, "12345678000300"), data::kRecordNotFound);
    EXPECT_EQ(BuscaFornecedorPorCnpjQualquerMarca(forcli, "99999999000100"), data::kRecordNotFound);  // past the last
    EXPECT_TRUE(LeFornecedorPorCpf(forcli, "12345678909"));
    EXPECT_EQ(f.Codigo, 4u);

    EXPECT_TRUE(LeFornecedorAtivoPorCodigo(forcli, 3));
    EXPECT_EQ(f.CGC.clipped(), "12345679000100");
    EXPECT_FALSE(LeFornecedorAtivoPorCodigo(forcli, 2));
    EXPECT_EQ(f.Codigo, 2u);  // the cleared record with the code searched
    EXPECT_EQ(f.CGC.clipped(), "");
    EXPECT_EQ(BuscaFornecedorAtivoPorCodigo(forcli, 2), data::kRecordNotFound);
    EXPECT_EQ(BuscaFornecedorAtivoPorCodigo(forcli, 5), data::kRecordNotFound);
    EXPECT_TRUE(LeFornecedorPorCodigo(forcli, 2));
    EXPECT_EQ(f.Inativo, 1);

    std::vector<std::string> raiz;
    EXPECT_EQ(EstabelecimentosDaRaiz(forcli, "12345678000199", raiz), data::kNoError);
    EXPECT_EQ(raiz, (std::vector<std::string>{"12345678000199", "12345678000270"}));
    raiz.clear();
    EXPECT_EQ(EstabelecimentosDaRaiz(forcli, "12345679000100", raiz), data::kNoError);
    EXPECT_EQ(raiz, std::vector<std::string>{"12345679000100"});
    (void)forcli.close();

    // A read error is not a missing partner.
    const data::Result fechado = BuscaFornecedorAtivoPorCodigo(forcli, 1);
    EXPECT_FALSE(fechado.ok());
    EXPECT_NE(fechado, data::kRecordNotFound);
    const data::Result qualquer = BuscaFornecedorPorCnpjQualquerMarca(forcli, "12345678000270");
    EXPECT_FALSE(qualquer.ok());
    EXPECT_NE(qualquer, data::kRecordNotFound);
}

}  // namespace
}  // namespace vorel::fiscal
