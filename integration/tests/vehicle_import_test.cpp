// The vehicle imports: the checks of a line, the lines that stop a read, and an import that
// updates a stored vehicle with the same key.
#include <gtest/gtest.h>

#include <map>

#include "import_fixture.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/core/text.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/importa_veiculos.h"
#include "vorel/integration/layout_catalogue.h"

namespace vorel::integration::testing {

namespace {

// A vehicle of March 2016 with what a test changes.
std::string Veiculo(int tipo, const std::map<int, std::string>& campos = {}) {
    return LinhaPadrao(tipo,
                       {{1, "11222333000181"}, {2, "1 "}, {3, "000010"}, {4, "05"}, {5, "03"},
                        {6, "2016"}, {8, "CHASSI1"}, {9, "10"}, {10, "1102"}, {12, "018000"}},
                       campos);
}

struct VehicleImport : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        for (int tipo : {kTipoEntradaVeiculos, kTipoSaidaVeiculos}) {
            LayoutPadrao(tipo, tipo == kTipoSaidaVeiculos ? 2 : 1, "Veículos");
        }
        SeedProduct(10, 18);
        SeedCfo(1102);
        SeedSupplier(1, "11222333000181", "PR");
    }
    std::pair<ResultadoLeitura, ResultadoImportacao> Run(bool saidas, const std::vector<std::string>& linhas) {
        const std::string arquivo = FileOfLines("veiculos.txt", linhas);
        std::pair<ResultadoLeitura, ResultadoImportacao> r;
        OnThread([&] {
            ImportacaoVeiculos run(saidas);
            ASSERT_EQ(run.Abre(), "");
            r.first = run.Le({arquivo, saidas ? 2 : 1, 1, 3, 2016, {}, 1});
            if (r.first.PodeImportar()) r.second = run.Importa(3);
        });
        return r;
    }
};

}  // namespace

TEST_F(VehicleImport, ARateOtherThanTheProductsIsListedAndStoredAsReadAndTheSameKeyUpdates) {
    const int t = kTipoEntradaVeiculos;
    auto r = Run(false, {Veiculo(t, {{12, "017000"}, {13, "0000000010000"}})});
    EXPECT_EQ(Utf8(r.first.erros),
              std::vector<std::string>{"Nota Fiscal de número 10 Alíquota de ICMS não confere com a informanda no Produto."});
    ASSERT_TRUE(r.second.ok());
    r = Run(false, {Veiculo(t, {{7, "0000000001000"}, {12, "018000"}, {13, "0000000020000"}, {14, "0000000015050"}})});
    EXPECT_TRUE(r.first.erros.empty());
    ASSERT_TRUE(r.second.ok());
    const auto v = All<dictionary::EntradaVeiculoRec>(dictionary::EntradaVeiculo(), dictionary::keys::ENV_KEY_NUMERO);
    ASSERT_EQ(v.size(), 1u);  // updated, not doubled
    EXPECT_EQ(static_cast<const Decimal&>(v[0].Quantidade), Decimal(1));
    EXPECT_EQ(static_cast<const Decimal&>(v[0].BaseCalcRetencao), Decimal(200));
    EXPECT_EQ(static_cast<const Decimal&>(v[0].BasepropSubstituid), Decimal::from_string("150.50"));
    EXPECT_EQ(static_cast<const Decimal&>(v[0].Aliquota), Decimal(18));
    EXPECT_EQ(std::string(v[0].Estado.clipped()), "PR");
    EXPECT_EQ(v[0].Complemento, 1);
    EXPECT_EQ(v[0].MesImpor, 3);

    r = Run(false, {Veiculo(t, {{12, "017000"}, {3, "000011"}})});
    const auto w = All<dictionary::EntradaVeiculoRec>(dictionary::EntradaVeiculo(), dictionary::keys::ENV_KEY_NUMERO);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(static_cast<const Decimal&>(w[1].Aliquota), Decimal(17));
}

// A figure that is no number (a letter, a comma, a point: the decimals are implied) leaves its
// vehicle out, listed with its field and text, in the entries and the exits; the good one is
// imported.
TEST_F(VehicleImport, AFigureThatIsNoNumberLeavesItsVehicleOut) {
    for (int t : {kTipoEntradaVeiculos, kTipoSaidaVeiculos}) {
        SCOPED_TRACE(t);
        const bool saidas = t == kTipoSaidaVeiculos;
        const std::string base = saidas ? "13-Base de Cálculo da Saídas." : "13-Base de Cálculo da Retenção.";
        const auto r = Run(saidas, {Veiculo(t), Veiculo(t, {{3, "000011"}, {13, "ABCDEFGHIJKLM"}}),
                                    Veiculo(t, {{3, "000012"}, {7, "2,5"}}), Veiculo(t, {{3, "000013"}, {7, "2.500,000"}}),
                                    Veiculo(t, {{3, "000014"}, {12, "18,000"}}), Veiculo(t, {{3, "00004A"}})});
        EXPECT_EQ(Utf8(r.first.erros),
                  (std::vector<std::string>{"Linha 2, campo " + base + ": \"ABCDEFGHIJKLM\" " + NaoENumero(2),
                                            "Linha 3, campo 7-Quantidade de Produtos.: \"2,5\" " + NaoENumero(3),
                                            "Linha 4, campo 7-Quantidade de Produtos.: \"2.500,000\" " + NaoENumero(3),
                                            "Linha 5, campo 12-Alíquota de ICMS.: \"18,000\" " + NaoENumero(3),
                                            "Linha 6, campo 3-Número da Nota Fiscal.: \"00004A\" " + NaoENumero(0)}));
        ASSERT_TRUE(r.second.ok());
        EXPECT_EQ(r.second.importados, 1);
    }
    const auto e = All<dictionary::EntradaVeiculoRec>(dictionary::EntradaVeiculo(), dictionary::keys::ENV_KEY_NUMERO);
    const auto s = All<dictionary::SaidaVeiculoRec>(dictionary::SaidaVeiculo(), dictionary::keys::SAV_KEY_NUMERO);
    ASSERT_EQ(e.size(), 1u);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(e[0].Numero, 10u);
    EXPECT_EQ(s[0].Numero, 10u);
}

TEST_F(VehicleImport, ABlankChassisOrAnotherMonthStopsTheReadAndTheMonthComesFirst) {
    const int t = kTipoEntradaVeiculos;
    auto r = Run(false, {Veiculo(t, {{8, "       "}}), Veiculo(t, {{3, "000011"}})});
    EXPECT_TRUE(r.first.linhaFatal);
    EXPECT_EQ(r.first.preparados, 1);
    EXPECT_FALSE(r.first.PodeImportar());
    r = Run(false, {Veiculo(t, {{8, "       "}, {5, "04"}})});
    EXPECT_TRUE(r.first.mesDiferente);
    EXPECT_FALSE(r.first.linhaFatal);
}

TEST_F(VehicleImport, AnExitWithoutCnpjTakesTheStateOfItsLine) {
    const int t = kTipoSaidaVeiculos;
    auto r = Run(true, {Veiculo(t, {{1, "00000000000000"}, {13, "0000000045000"}, {14, "SC"}}),
                        Veiculo(t, {{1, "00000000000000"}, {3, "000011"}})});
    EXPECT_EQ(Utf8(r.first.erros), std::vector<std::string>{"Nota Fiscal de número 11 o Estado deve ser informado."});
    ASSERT_TRUE(r.second.ok());
    const auto v = All<dictionary::SaidaVeiculoRec>(dictionary::SaidaVeiculo(), dictionary::keys::SAV_KEY_NUMERO);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(std::string(v[0].Estado.clipped()), "SC");
    EXPECT_EQ(static_cast<const Decimal&>(v[0].BaseSaidaConsFinal), Decimal(450));
}

// A blank product field (spaces or a tab) names no product under either option: it is not the
// number 0, so neither code 0 nor the nickname "0" is looked up (a tab read as 0 found product 30 by
// its nickname "0"). By code a field that reads as 0 names none either; by nickname "0" is text and
// finds product 30. A field with a letter names no code, so no product under either option (read
// as the number 0, it found product 30 by its nickname "0").
TEST_F(VehicleImport, ABlankOrZeroProductIsNotProductZeroNorTheNicknameZero) {
    SeedProduct(30, 18, "0");
    const int t = kTipoEntradaVeiculos;
    auto naoCadastrado = [](int nota) {
        const std::string prefixo = "Nota Fiscal de número " + std::to_string(nota);
        return std::vector<std::string>{prefixo + " Produto não cadastrado.", prefixo + " deve ser informado código do produto."};
    };
    struct Caso {
        int utiliza;
        std::string produto;
        std::string guardado;  // the product stored
    } casos[] = {{1, "", "0"}, {1, "\t", "0"}, {1, "0", "0"}, {1, "000", "0"}, {1, "AB", "0"},
                 {2, "", "0"}, {2, "\t", "0"}, {2, "0", "30"}, {2, "AB", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.utiliza) + " \"" + c.produto + "\"");
        const std::string arquivo = FileOfLines("veiculos.txt", {Veiculo(t, {{9, c.produto}})});
        ResultadoLeitura r;
        std::vector<dictionary::EntradaVeiculoRec> preparados;
        OnThread([&] {
            ImportacaoVeiculos run(false);
            ASSERT_EQ(run.Abre(), "");
            r = run.Le({arquivo, 1, c.utiliza, 3, 2016, {}, 1});
            data::FileManager& stg = run.staging();
            (void)stg.set(dictionary::EntradaVeiculo().key_index(dictionary::keys::ENV_KEY_NUMERO));
            while (stg.next().ok()) preparados.push_back(stg.rec<dictionary::EntradaVeiculoRec>());
        });
        EXPECT_EQ(Utf8(r.erros), c.guardado == "0" ? naoCadastrado(10) : std::vector<std::string>{});
        ASSERT_EQ(preparados.size(), 1u);
        EXPECT_EQ(preparados[0].CodProduto.value().to_fixed(0), c.guardado);
    }
}

}  // namespace vorel::integration::testing
