// A product's supplier found through its entries and ForCli, with the CNPJ-root cache.
#include <gtest/gtest.h>

#include "tabelas_fixture.h"
#include "vorel/sheets/resumo_planilha.h"

namespace vorel::sheets {
namespace {

using FornecedorDoProdutoTest = testing::TabelasFixture;

constexpr shell::EmpresaPeriodo kJulho{.empresa = 1, .ano = 2016, .mes = 7};  // the fixture's company

TEST_F(FornecedorDoProdutoTest, FirstEntryWithAnActiveSupplierAndItsEstablishments) {
    Fornecedor(7, "22222222000100", "MATRIZ");
    Fornecedor(8, "22222222000281", "FILIAL");
    Fornecedor(9, "33333333000100", "INATIVO", 1);
    Entrada(1, 1, "");
    Entrada(1, 2, "00000000000000");
    Entrada(1, 3, "11111111000199");  // not registered
    Entrada(1, 4, "22222222000100");
    Entrada(1, 5, "33333333000100");
    Entrada(2, 1, "22222222000281");  // the branch: summed under the first supplier found
    Entrada(3, 1, "33333333000100");  // inactive only
    Entrada(5, 9, "22222222000281");  // a branch first met through its own CNPJ
    Grava<dictionary::ForCliRec>(dictionary::ForCli(), [](auto& r) {
        r.Codigo = 10;
        r.CPF = "52998224725";
        r.Nome = "PESSOA";
    });
    Entrada(6, 1, "52998224725");
    Entrada(7, 1, "529.982.247-25");
    std::thread([&] {
        struct Caso {
            int produto;
            std::uint32_t esperado;
        } casos[] = {{1, 7}, {2, 7}, {3, 0}, {4, 0}};
        FornecedorDoProduto f(kJulho);
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.produto);
            std::uint32_t codigo = 99;
            ASSERT_TRUE(f.Fornecedor(Decimal(k.produto), codigo).ok());
            EXPECT_EQ(codigo, k.esperado);
        }
        FornecedorDoProduto novo(kJulho);  // a new run: no cache, the branch is its own supplier
        std::uint32_t codigo = 0;
        ASSERT_TRUE(novo.Fornecedor(Decimal(5), codigo).ok());
        EXPECT_EQ(codigo, 8u);
        // A supplier registered by CPF alone, met through its CPF, masked or not: its own code
        // (looked up as it stood, the CPF found no one and the product was summed under 0).
        for (int produto : {6, 7}) {
            SCOPED_TRACE(produto);
            ASSERT_TRUE(novo.Fornecedor(Decimal(produto), codigo).ok());
            EXPECT_EQ(codigo, 10u);
        }
        NomesFornecedores nomes(kJulho);
        EXPECT_EQ(nomes(7), std::optional<std::string>("MATRIZ"));
        EXPECT_EQ(nomes(9), std::nullopt);
        EXPECT_EQ(nomes(0), std::nullopt);
    }).join();
}

}  // namespace
}  // namespace vorel::sheets
