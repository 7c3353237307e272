// A movement file that cannot be read because it is damaged stops the computation naming that
// file, never the run's work table.
#include <gtest/gtest.h>

#include <fstream>

#include "calculo_fixture.h"
#include "pagina_danificada.h"
#include "vorel/core/paths.h"

namespace vorel::computation::testing {
namespace {

using TabelaDanificada = CalculoFixture;

TEST_F(TabelaDanificada, ADamagedEntriesFileIsNamedByItsOwnFile) {
    Cfo(1102, kEntradas);
    Cfo(5102, kConsumidorFinal);
    for (int p = 1; p <= 12; ++p) {
        Produto(p);
        for (int d = 1; d <= 10; ++d)
            Entrada({.produto = p, .data = Dia(2016, 3, d), .numero = static_cast<std::uint32_t>(p * 100 + d), .cfo = 1102,
                     .qtd = "1", .base = "10"});
        Saida(p, Dia(2016, 3, 20), static_cast<std::uint32_t>(p), 5102, "1");
    }
    const std::string entradas = ArquivoAno(2016, false);
    const std::filesystem::path nativo = files::resolve(entradas);
    const auto tamanho = std::filesystem::file_size(nativo);
    ASSERT_GT(tamanho, 8u * 4096u);
    {
        // The last half of its pages overwritten: the file opens, its rows cannot be read.
        const auto inicio = tamanho / 4096 / 2 * 4096;
        std::fstream f(nativo, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(inicio));
        const std::string lixo(tamanho - inicio, '\x5A');
        f.write(lixo.data(), static_cast<std::streamsize>(lixo.size()));
    }

    const ResultadoCalculo r = CalculaTodos();
    ASSERT_EQ(r.estado, ResultadoCalculo::Estado::Falhou);
    EXPECT_NE(r.erro.find(text::to_utf8(files::to_display_path(entradas))), std::string::npos) << r.erro;
    EXPECT_NE(r.erro.find("arquivo danificado"), std::string::npos) << r.erro;
    EXPECT_EQ(r.erro.find("trabalho"), std::string::npos) << r.erro;
    EXPECT_EQ(r.erro.find("Temp"), std::string::npos) << r.erro;
}

// A CFOP register whose records cannot be read stops the month naming its file: a code it could
// not read is never taken for a code it lacks (a row of no column, listed as missing, and the
// month's balance written from it).
TEST_F(TabelaDanificada, ACfopRegisterWhoseRecordsCannotBeReadStopsTheMonthNamingIt) {
    Cfo(1102, kEntradas);
    Cfo(5102, kConsumidorFinal);
    Produto(1);
    Saldo({.produto = 1, .mes = Dia(2016, 2, 1), .qtd = "10", .unit = "2", .base = "20"});
    Entrada({.produto = 1, .data = Dia(2016, 3, 5), .numero = 7, .cfo = 1102, .qtd = "4", .base = "40"});
    Saida(1, Dia(2016, 3, 20), 8, 5102, "3");
    std::string cfo;
    std::thread([&] {
        data::FileManager fm(dictionary::CFO());
        ASSERT_TRUE(fm.open().ok());
        cfo = fm.file_name();
        (void)fm.close();
    }).join();
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(cfo)), 0);

    AvisosDeTeste avisos;
    OpcoesCalculo o;
    o.todos = true;
    const ResultadoCalculo r = Calcula(o, avisos);
    ASSERT_EQ(r.estado, ResultadoCalculo::Estado::Falhou);
    EXPECT_NE(r.erro.find(text::to_utf8(files::to_display_path(cfo))), std::string::npos) << r.erro;
    for (const auto& [titulo, texto] : avisos.mensagens) EXPECT_NE(titulo, "Alerta!") << texto;  // no CFOP listed as missing
    for (const auto& s : Saldos()) EXPECT_EQ(s.Competencia, Dia(2016, 2, 1)) << "a month's balance was written";
}

}  // namespace
}  // namespace vorel::computation::testing
