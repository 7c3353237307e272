// A page of the records damaged in the middle of the working year's entries is no end of the
// entries: every reader of the year's movements stops naming the file and writes nothing (its file
// is not made, the stored tables keep their bytes), where a reader that took the failed read for
// the end went on with the entries before the page alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "calculo_fixture.h"
#include "pagina_danificada.h"
#include "vorel/computation/calculo_anual.h"
#include "vorel/computation/exporta_entradas.h"
#include "vorel/computation/manutencao_mes.h"
#include "vorel/computation/metodo_anual.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/core/paths.h"
#include "vorel/exports/saidas.h"
#include "vorel/exports/saldo_mensal.h"
#include "vorel/maintenance/arquivos_unificacao.h"
#include "vorel/maintenance/gera_unificacao.h"

namespace vorel::computation::testing {
namespace {

// Every file under `pasta` with its bytes.
std::map<fs::path, std::string> Arquivos(const fs::path& pasta) {
    std::map<fs::path, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        out[e.path()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return out;
}

// The files of `depois` whose bytes are not those of `antes`, and those gone or new.
std::string Mudados(const std::map<fs::path, std::string>& antes, const std::map<fs::path, std::string>& depois) {
    std::string out;
    for (const auto& [p, bytes] : depois) {
        const auto it = antes.find(p);
        if (it == antes.end()) out += " new " + p.string();
        else if (it->second != bytes) out += " changed " + p.string();
    }
    for (const auto& [p, bytes] : antes)
        if (!depois.count(p)) out += " gone " + p.string();
    return out;
}

// A reader of the year's movements: what it says ("" when it went to its end); `saida` the file it
// writes, if any.
struct Leitor {
    const char* nome;
    std::function<std::string()> le;
    std::string saida{};
};

class LeituraDanificada : public CalculoFixture {
protected:
    const shell::EmpresaPeriodo marco{.empresa = 1, .ano = 2016, .mes = 3};

    // Runs `f` on a thread with its own table dictionary, as every procedure runs.
    static std::string NaThread(const std::function<std::string()>& f) {
        std::string erro;
        std::thread([&] {
            dictionary::InitDictionary();
            erro = f();
            dictionary::TeardownDictionary();
        }).join();
        return erro;
    }

    // Products 1 to 20 (rate 18), each with February's and March's balance and 90 entries in March
    // (1,800 items, some 200 pages of records), in one transaction.
    void Movimentos() {
        Cfo(1102, kEntradas);
        Cfo(5102, kConsumidorFinal);
        std::thread([&] {
            data::FileManager pro(dictionary::Produtos()), ent(dictionary::EntradaVorel()), sal(dictionary::SaldosVorel());
            ASSERT_TRUE(pro.open().ok() && ent.open().ok() && sal.open().ok());
            data::Transaction t({&pro, &ent, &sal});
            for (int p = 1; p <= 20; ++p) {
                pro.clear_record();
                pro.rec<dictionary::ProdutosRec>().Codigo = p;
                pro.rec<dictionary::ProdutosRec>().Alicota = 18;
                ASSERT_TRUE(pro.add().ok());
                for (const date::Day mes : {Dia(2016, 2, 1), Dia(2016, 3, 1)}) {
                    auto& s = sal.rec<dictionary::SaldosVorelRec>();
                    sal.clear_record();
                    s.Produto = std::to_string(p);
                    s.Competencia = mes;
                    s.Aliquota = 18;
                    s.QuantProdutos = 100;
                    s.ValorUnit = 2;
                    s.BaseAcunulada = 200;
                    s.CalcUsuFinal = 10;
                    ASSERT_TRUE(sal.add().ok());
                }
            }
            for (int i = 0; i < 1800; ++i) {
                auto& e = ent.rec<dictionary::EntradaVorelRec>();
                ent.clear_record();
                e.CodMercadoria = 1 + i % 20;
                e.DataEmissao = Dia(2016, 3, 1 + i / 60);
                e.Numero = static_cast<std::uint32_t>(1000 + i);
                e.CFO = 1102;
                e.Quantidade = 1;
                e.BaseICMS = 10;
                e.BaseICMSPropria = 8;
                e.Aliquota = 18;
                e.Cnpj = "11222333000181";
                ASSERT_TRUE(ent.add().ok());
            }
            ASSERT_TRUE(t.commit().ok());
            (void)pro.close();
            (void)ent.close();
            (void)sal.close();
        }).join();
    }

    std::vector<Leitor> Leitores() {
        const std::string excel = root + "Excel\\";
        return {
            {"Cálculo Mensal",
             [&] {
                 AvisosDeTeste avisos;
                 OpcoesCalculo o;
                 o.todos = true;
                 return CalculaNo(marco, o, avisos).erro;
             }},
            {"Cálculo Anual",
             [&] {
                 return NaThread([&] {
                     AvisosDeTeste avisos;
                     return CalculoAnualProdutos(marco, avisos).erro;
                 });
             }},
            {"Exporta Entradas -> Excel",
             [&, excel] {
                 return NaThread([&] {
                     return ExportaEntradas(marco, {.inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31),
                                                    .caminho = excel + "entradas.csv"})
                         .error;
                 });
             },
             excel + "entradas.csv"},
            {"the final summary file by supplier",
             [&, excel] {
                 return NaThread([&] {
                     data::FileManager resumo(dictionary::ResumoFinal());
                     std::string erro = AbreResumoFinal(resumo);
                     ApagaResumoFinal apaga(resumo);
                     if (erro.empty()) erro = MontaResumoFinal(marco, {.porFornecedor = true}, resumo);
                     if (erro.empty()) erro = GeraArquivoResumoFornecedor(marco, resumo, excel + "resumo.csv").erro;
                     return erro;
                 });
             },
             excel + "resumo.csv"},
            {"the annual method",
             [&] {
                 return NaThread([&] {
                     std::vector<TaxaAnual> taxas;
                     return VerificaSaldosAnual(marco, taxas);
                 });
             }},
            {"the recalculation of the entries",
             [&] {
                 return NaThread([&] {
                     return RecalculaEntradas(marco, {.todos = true, .produto = {}, .inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31)})
                         .erro;
                 });
             }},
            {"the unification generation",
             [&, excel] {
                 return NaThread([&] {
                     maintenance::PreparoUnificacao p;
                     std::string erro = p.Abre();
                     if (erro.empty()) erro = maintenance::LeParaUnificacao(p, maintenance::GrupoUnificacao::Entradas, marco).erro;
                     const std::string pasta = excel + "unifica\\";
                     if (erro.empty())
                         erro = maintenance::GravaUnificacao(p, maintenance::GrupoUnificacao::Entradas,
                                                             {pasta, pasta, pasta, pasta, pasta, pasta});
                     return erro;
                 });
             },
             excel + "unifica\\Entradas.Tps"},
        };
    }
};

TEST_F(LeituraDanificada, EveryReaderOfTheYearsEntriesStopsOnADamagedPageNamingTheFileAndWritesNothing) {
    Movimentos();
    fs::create_directories(dir / "Excel" / "unifica");
    const std::string entradas = ArquivoAno(2016, false);
    const std::string nome = text::to_utf8(files::to_display_path(entradas));
    {
        SCOPED_TRACE("whole");  // each reader goes to its end on the whole file
        for (const Leitor& l : Leitores()) {
            EXPECT_EQ(l.le(), "") << l.nome;
            if (!l.saida.empty()) {
                EXPECT_TRUE(fs::exists(files::resolve(l.saida))) << l.nome;
            }
        }
    }
    std::error_code ec;
    fs::remove_all(dir / "Excel", ec);
    fs::create_directories(dir / "Excel" / "unifica");
    ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(entradas)), 0);
    for (const Leitor& l : Leitores()) {
        const auto antes = Arquivos(dir / "00000001");
        const auto comuns = Arquivos(dir / "BComuns");
        const std::string erro = l.le();
        EXPECT_NE(erro.find(nome), std::string::npos) << l.nome << ": " << erro;
        if (!l.saida.empty()) {
            EXPECT_FALSE(fs::exists(files::resolve(l.saida))) << l.nome;
        }
        EXPECT_EQ(Mudados(antes, Arquivos(dir / "00000001")), "") << l.nome;
        EXPECT_EQ(Mudados(comuns, Arquivos(dir / "BComuns")), "") << l.nome;
    }
}

// The exits' and the month's balances' exports, each over its own table with a damaged page of the
// records in the middle (1,500 records of March): stopped, the file named, no file written.
TEST_F(LeituraDanificada, TheExitsAndBalancesExportsStopOnADamagedPageOfTheirTable) {
    struct Caso {
        const char* nome;
        const data::TableDesc& tabela;
        std::function<void(data::FileManager&, int)> preenche;
        std::function<std::string(const std::string& alvo)> exporta;
    };
    const Caso casos[] = {
        {"exits", dictionary::SaidaVorel(),
         [](data::FileManager& fm, int i) {
             auto& s = fm.rec<dictionary::SaidaVorelRec>();
             s.CodMercadoria = 1 + i % 20;
             s.DataSaida = Dia(2016, 3, 1 + i / 60);
             s.Numero = static_cast<std::uint32_t>(1000 + i);
             s.CFO = 5102;
             s.Quantidade = 1;
         },
         [&](const std::string& alvo) {
             return exports::ExportaSaidas(marco, {.inicio = Dia(2016, 3, 1), .fim = Dia(2016, 3, 31), .caminho = alvo})
                 .error;
         }},
        {"the month's balances", dictionary::SaldosVorel(),
         [](data::FileManager& fm, int i) {
             auto& s = fm.rec<dictionary::SaldosVorelRec>();
             s.Produto = std::to_string(i + 1);
             s.Competencia = Dia(2016, 3, 1);
             s.Aliquota = 18;
             s.QuantProdutos = 1;
         },
         [&](const std::string& alvo) {
             return exports::ExportaSaldoMensal(marco, exports::TipoSaldoMensal::Todos, alvo).error;
         }},
    };
    fs::create_directories(dir / "Excel");
    std::thread([] {  // the exits' quantity records, which the exits export reads beside them
        data::FileManager fm(dictionary::QuantidadeVorel());
        ASSERT_TRUE(fm.open().ok());
        (void)fm.close();
    }).join();
    for (const Caso& c : casos) {
        std::string arquivo;
        std::thread([&] {
            data::FileManager fm(c.tabela);
            ASSERT_TRUE(fm.open().ok());
            arquivo = fm.file_name();
            data::Transaction t({&fm});
            for (int i = 0; i < 1500; ++i) {
                fm.clear_record();
                c.preenche(fm, i);
                ASSERT_TRUE(fm.add().ok()) << c.nome;
            }
            ASSERT_TRUE(t.commit().ok());
            (void)fm.close();
        }).join();
        ASSERT_GT(vorel::testing::DanificaPaginaDoMeio(files::resolve(arquivo)), 0) << c.nome;
        const std::string alvo = root + "Excel\\exportado.csv";
        const auto antes = Arquivos(dir / "00000001");
        const std::string erro = NaThread([&] { return c.exporta(alvo); });
        EXPECT_NE(erro.find(text::to_utf8(files::to_display_path(arquivo))), std::string::npos) << c.nome << ": " << erro;
        EXPECT_FALSE(fs::exists(files::resolve(alvo))) << c.nome;
        EXPECT_EQ(Mudados(antes, Arquivos(dir / "00000001")), "") << c.nome;
    }
}

// The month's balances export reads each product's description: a products file whose records
// cannot be read stops it, the file named and no file written (it wrote every line with a blank
// description).
TEST_F(LeituraDanificada, TheBalancesExportStopsOnAProductsFileThatCannotBeRead) {
    Movimentos();
    fs::create_directories(dir / "Excel");
    std::string produtos;
    std::thread([&] { produtos = data::FileManager(dictionary::Produtos()).file_name(); }).join();
    ASSERT_GT(vorel::testing::DanificaPaginasDosRegistros(files::resolve(produtos)), 0);
    const std::string alvo = root + "Excel\\exportado.csv";
    const std::string erro = NaThread(
        [&] { return exports::ExportaSaldoMensal(marco, exports::TipoSaldoMensal::Todos, alvo).error; });
    EXPECT_NE(erro.find(text::to_utf8(files::to_display_path(produtos))), std::string::npos) << erro;
    EXPECT_FALSE(fs::exists(files::resolve(alvo)));
}

}  // namespace
}  // namespace vorel::computation::testing
