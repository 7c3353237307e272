// An earlier year's file that is there but cannot be read is not a year without balances or
// entries: January's monthly computation and the annual recalculation (the previous year's
// balances) and the base of the last entries (an earlier year's entries) stop naming that file, and
// the year's balances stay byte for byte. Only a year without the file reads as none.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "arquivo_ilegivel.h"
#include "calculo_fixture.h"
#include "vorel/computation/calculo_anual.h"
#include "vorel/core/paths.h"
#include "vorel/fiscal/colunas.h"

namespace vorel::computation::testing {
namespace {

using vorel::testing::Ilegivel;

// A file's bytes, and its size to show (its bytes would flood a failure).
struct Bytes {
    explicit Bytes(const std::string& programa) {
        std::ifstream f(files::resolve(programa), std::ios::binary);
        conteudo.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::string conteudo;
    bool operator==(const Bytes&) const = default;
};
void PrintTo(const Bytes& b, std::ostream* os) { *os << b.conteudo.size() << " bytes"; }

class AnoIlegivel : public CalculoFixture {
protected:
    ResultadoCalculo Mensal(int mes) {
        AvisosDeTeste avisos;
        OpcoesCalculo o;
        o.todos = true;
        return CalculaNo({.empresa = 1, .ano = 2016, .mes = mes}, o, avisos);
    }
    std::string Anual() {
        ResultadoAnual r;
        std::thread([&] {
            dictionary::InitDictionary();
            AvisosDeTeste avisos;
            r = CalculoAnualProdutos({.empresa = 1, .ano = 2016, .mes = 3}, avisos);
            dictionary::TeardownDictionary();
        }).join();
        return r.ok() ? std::string() : r.erro + (r.cancelado ? " (cancelled)" : "");
    }

    // `escreve` writes the earlier year's file `arquivo`; each row spoils it its way (none: the
    // file removed), runs `roda` and expects the stop naming it, the year's balances untouched;
    // without the file the run goes on and writes the year.
    void Casos(const std::string& arquivo, const std::function<void()>& escreve, const std::function<std::string()>& roda,
               const char* oque) {
        const std::string saldos = ArquivoAno(2016, true);
        const std::string nome = text::to_utf8(files::to_display_path(arquivo));
        std::vector<std::optional<Ilegivel>> casos(std::begin(vorel::testing::kIlegiveis),
                                                   std::end(vorel::testing::kIlegiveis));
        casos.push_back(std::nullopt);
        for (const std::optional<Ilegivel>& como : casos) {
            SCOPED_TRACE(como ? vorel::testing::Nome(*como) : "no file");
            std::filesystem::remove(files::resolve(arquivo));
            escreve();
            if (como) vorel::testing::Estraga(files::resolve(arquivo), *como);
            const Bytes anterior(arquivo);
            const Bytes antes(saldos);
            ASSERT_FALSE(antes.conteudo.empty());
            if (!como) std::filesystem::remove(files::resolve(arquivo));

            const std::string erro = roda();
            if (!como) {
                EXPECT_EQ(erro, "");
                EXPECT_NE(Bytes(saldos), antes);
                EXPECT_FALSE(files::exists(arquivo));  // not created
                continue;
            }
            EXPECT_NE(erro.find(oque), std::string::npos) << erro;
            EXPECT_NE(erro.find(nome), std::string::npos) << erro;
            EXPECT_EQ(Bytes(saldos), antes);
            EXPECT_EQ(Bytes(arquivo), anterior);
        }
    }
};

// 2015's December balance of 7 units at 11.2228 (78.56) carried into 2016; a stale January 2016
// record that a run from zero stock would overwrite.
TEST_F(AnoIlegivel, ThePreviousYearsBalancesUnreadableStopJanuaryAndTheAnnualRecalculation) {
    Cfo(1403, fiscal::kEntradas);
    Cfo(5102, fiscal::kConsumidorFinal);
    Produto(1, "18");
    Saida(1, Dia(2016, 1, 20), 1, 5102, "3");
    Entrada({.produto = 1, .data = Dia(2016, 3, 2), .numero = 2, .cfo = 1403, .qtd = "1", .base = "10"});
    Saldo({.produto = 1, .mes = Dia(2016, 1, 1), .qtd = "99", .unit = "1", .base = "99"});
    const std::string saldos2015 = ArquivoAno(2015, true);
    auto escreve = [&] {
        Saldo({.produto = 1, .mes = Dia(2015, 12, 1), .qtd = "7", .unit = "11.222857", .base = "78.56"}, saldos2015);
    };
    {
        SCOPED_TRACE("January's monthly computation");
        Casos(saldos2015, escreve, [&] { return Mensal(1).erro; }, "Abrindo os saldos do ano anterior");
    }
    {
        SCOPED_TRACE("annual recalculation");
        Casos(saldos2015, escreve, [&] { return Anual(); }, "Abrindo os saldos do ano anterior");
    }
}

// March's exit of 5 units to another state from February's stock of 10: 2 covered by a 2016
// entry, 3 looked for in 2015's.
TEST_F(AnoIlegivel, AnEarlierYearsEntriesUnreadableStopTheBaseOfTheLastEntries) {
    Cfo(1403, fiscal::kEntradas);
    Cfo(6102, fiscal::kOutroEstado);
    Produto(1, "12");
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .aliquota = "12", .qtd = "10", .unit = "2", .base = "20"});
    Entrada({.produto = 1, .data = Dia(2016, 3, 1), .numero = 1, .cfo = 1403, .qtd = "2", .base = "20", .propria = "20"});
    Saida(1, Dia(2016, 3, 10), 1, 6102, "5");
    const std::string entradas2015 = ArquivoAno(2015, false);
    auto escreve = [&] {
        Entrada({.produto = 1, .data = Dia(2015, 6, 1), .numero = 9, .cfo = 1403, .qtd = "10", .propria = "50"},
                entradas2015);
    };
    Casos(entradas2015, escreve, [&] { return Mensal(3).erro; }, "Abrindo as entradas de um ano anterior");
}

}  // namespace
}  // namespace vorel::computation::testing
