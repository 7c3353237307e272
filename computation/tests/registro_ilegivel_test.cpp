// A register the month's figures depend on that is there and cannot be read (its file replaced by a
// text file) stops the monthly computation with that file named, and the year's balances stay as
// they were, byte for byte: the rate history (never the product's own rate in its place), the
// products file, and the companies register (never the office's shared products in place of the
// company's own).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "calculo_fixture.h"
#include "vorel/core/paths.h"
#include "vorel/dictionary/name_variables.h"

namespace vorel::computation::testing {
namespace {

std::string Bytes(const std::string& arquivo) {
    std::ifstream in(files::resolve(arquivo), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Company 2 keeps products and rates of its own: product 1 at 17 % in its register and at 25 % in
// its rate history from 2016 on; the office's shared register has it at 12 %. February closed with
// 10 units at 25 %; March sells 3.
class RegistroIlegivel : public CalculoFixture {
protected:
    dictionary::CaminhosEmpresa proprios;
    dictionary::CaminhosAno ano;

    void SetUp() override {
        CalculoFixture::SetUp();
        proprios = dictionary::CaminhosArquivosEmpresa(root, 2, 2, 0);
        ano = dictionary::CaminhosArquivosAno(root, 2, 2016);
        Cfo(5102, kConsumidorFinal);
        Produto(1, "12");  // the office's shared register
        Grava<dictionary::EmpresaRec>(dictionary::Empresa(), [](auto& e) {
            e.Codigo = 2;
            e.TIPONBM = 2;
        });
        ASSERT_FALSE(dictionary::CriaPastas(proprios));
        ASSERT_FALSE(dictionary::CriaPastas(ano));
        Grava<dictionary::ProdutosRec>(dictionary::Produtos(), [](auto& r) {
            r.Codigo = 1;
            r.Alicota = D("17");
        }, proprios.CaminhoProdutos);
        Grava<dictionary::ProdutosAliqRec>(dictionary::ProdutosAliq(), [&](auto& r) {
            r.CODIGO = 1;
            r.CODIGO_PRODUTO = 1;
            r.ALIQUOTA = D("25");
            r.DATA_INICIAL = Dia(2016, 1, 1);
        }, proprios.CaminhoProdutosAliq);
        Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .aliquota = "25", .qtd = "10", .unit = "1", .base = "10"},
              ano.CaminhoSaldosVorel);
        Saida(1, Dia(2016, 3, 10), 1, 5102, "3", "0", ano.CaminhoSaidaVorel);
    }

    ResultadoCalculo Marco() {
        AvisosDeTeste avisos;
        OpcoesCalculo o;
        o.todos = true;
        return CalculaNo({2, 2016, 3}, o, avisos);
    }
};

TEST_F(RegistroIlegivel, AnUnreadableRegisterStopsTheMonthWithItsFileNamedAndTheBalancesUntouched) {
    struct Caso {
        const char* nome;
        std::string arquivo;  // replaced by a text file; "" none
    } casos[] = {
        {"the rate history", proprios.CaminhoProdutosAliq},
        {"the products file", proprios.CaminhoProdutos},
        {"the companies register", dictionary::CaminhoEmpresa.get()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string original = Bytes(c.arquivo);
        const std::string saldos = Bytes(ano.CaminhoSaldosVorel);
        std::ofstream(files::resolve(c.arquivo), std::ios::binary | std::ios::trunc)
            << "not a table: only some text where the file was, longer than a header would be";

        const ResultadoCalculo r = Marco();
        EXPECT_EQ(r.estado, ResultadoCalculo::Estado::Falhou);
        EXPECT_NE(r.erro.find(text::to_utf8(files::to_display_path(c.arquivo))), std::string::npos) << r.erro;
        EXPECT_TRUE(Bytes(ano.CaminhoSaldosVorel) == saldos) << "the balances file changed";

        std::ofstream(files::resolve(c.arquivo), std::ios::binary | std::ios::trunc) << original;
    }
    // Every register readable again: March is stored at the history's 25 %.
    const ResultadoCalculo r = Marco();
    ASSERT_TRUE(r.ok()) << r.erro;
    const auto saldos =
        Le<dictionary::SaldosVorelRec>(dictionary::SaldosVorel(), keys::SQEL_KEY_PRODDATAALIQUOTA, ano.CaminhoSaldosVorel);
    ASSERT_EQ(saldos.size(), 2u);
    EXPECT_EQ(saldos[1].Competencia, Dia(2016, 3, 1));
    EXPECT_EQ(saldos[1].Aliquota.value(), D("25"));
    EXPECT_EQ(saldos[1].QuantProdutos.value(), D("7"));
}

}  // namespace
}  // namespace vorel::computation::testing
