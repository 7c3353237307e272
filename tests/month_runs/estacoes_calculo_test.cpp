// An office's month-end: several workstations (processes with settings and state folders of their
// own) compute on one data root at once, each for another company, their temporary-name counters
// standing at the same numbers. No run fails for another's sake, each company's month records come
// out as they do when it is computed alone, and what one program leaves behind is cleared by another
// without touching a running computation's work table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "calculo_fixture.h"
#include "estacao.h"
#include "veiculos_fixture.h"
#include "vorel/computation/veiculos/planilha_veiculos.h"
#include "vorel/computation/resumo_final.h"
#include "vorel/core/paths.h"
#include "vorel/core/settings_file.h"
#include "vorel/data/data_root.h"
#include "vorel/shell/run_leftovers.h"
#include "vorel/shell/text_report.h"

namespace vorel::computation::testing {
namespace {

using vorel::testing::Estacao;

constexpr int kEmpresas = 8;

struct Escritorio : ComVeiculos<CalculoFixture> {
    std::map<int, std::vector<std::string>> sozinha;  // each company's month records, computed alone

    void SetUp() override {
        ComVeiculos<CalculoFixture>::SetUp();
        data::set_data_root(dir);  // as the program runs: owners and lists in the root's journal folder
        Cfo(5102, kConsumidorFinal);
        for (int p = 1; p <= 10 + 2 * kEmpresas; ++p) Produto(p);  // the office's register
        for (int k = 1; k <= kEmpresas; ++k) {
            Nomeia(k);
            Movimentos(10 + 2 * k);
            ASSERT_TRUE(CalculaNo(Periodo(k), Todos(), avisos).ok());
            sozinha[k] = Registros(k);
        }
        Nomeia(1);
    }
    void TearDown() override {
        data::set_data_root({});
        ComVeiculos<CalculoFixture>::TearDown();
    }

    AvisosDeTeste avisos;
    static shell::EmpresaPeriodo Periodo(int k) { return {static_cast<std::uint32_t>(k), 2016, 3}; }
    static OpcoesCalculo Todos() {
        OpcoesCalculo o;
        o.todos = true;
        return o;
    }
    // Company `k` chosen on this process: its tables named, the working company.
    void Nomeia(int k) {
        vorel::testing::NameCompanyTables(root, k);
        vorel::testing::NameYearTables(root, k, 2016);
        shell::GLO_EMPRESA_CODIGO.Set(k);
    }
    std::vector<std::string> Registros(int k) {
        Nomeia(k);
        std::vector<std::string> out;
        for (const auto& r : Saldos())
            out.push_back(std::string(r.Produto.clipped()) + "|" + std::to_string(r.Competencia) + "|" +
                          r.QuantProdutos.value().to_string() + "|" + r.BaseAcunulada.value().to_string() + "|" +
                          r.CalcUsuFinal.value().to_string() + "|" + std::to_string(r.Situacao));
        return out;
    }
    // The working company's February balance and twenty March exits of each of products 1 to `n`.
    void Movimentos(int n) {
        std::thread([&] {
            data::FileManager sai(dictionary::SaidaVorel()), sal(dictionary::SaldosVorel());
            ASSERT_TRUE(sai.open().ok() && sal.open().ok());
            data::Transaction t({&sai, &sal});
            for (int p = 1; p <= n; ++p) {
                auto& s = sal.rec<dictionary::SaldosVorelRec>();
                sal.clear_record();
                s.Produto = std::to_string(p);
                s.Competencia = Dia(2016, 2, 1);
                s.Aliquota = 18;
                s.QuantProdutos = 1000 + p;
                s.ValorUnit = 2;
                s.BaseAcunulada = 2 * (1000 + p);
                ASSERT_TRUE(sal.add().ok());
                for (int i = 1; i <= 20; ++i) {
                    auto& x = sai.rec<dictionary::SaidaVorelRec>();
                    sai.clear_record();
                    x.CodMercadoria = p;
                    x.DataSaida = Dia(2016, 3, 1 + i % 28);
                    x.Numero = static_cast<std::uint32_t>(p * 100 + i);
                    x.CFO = 5102;
                    x.Quantidade = i % 3 + 1;
                    ASSERT_TRUE(sai.add().ok());
                }
            }
            ASSERT_TRUE(t.commit().ok());
        }).join();
    }
    // This workstation's temporary-name counters (WIN.INI [ArqTemp]).
    static void Contadores(int pr, int sc) {
        settings::SettingsFile win("WIN.INI");
        ASSERT_FALSE(win.write_number("ArqTemp", "ContadorPR", pr));
        ASSERT_FALSE(win.write_number("ArqTemp", "ContadorSC", sc));
    }
    // A workstation's run of company `k`'s month at counters (0, sc), started when the test lets it.
    std::unique_ptr<Estacao> Calculo(int numero, int k, int sc) {
        return std::make_unique<Estacao>(dir, numero, [this, k, sc](const Estacao::Passo& passo) {
            Contadores(0, sc);
            Nomeia(k);
            passo();
            AvisosDeTeste a;
            return CalculoProdutos(Periodo(k), Todos(), a).ok() ? 0 : 3;
        });
    }
    // Starts the workstations together: each has reached its first step before any goes on.
    static void Juntas(const std::vector<std::unique_ptr<Estacao>>& estacoes) {
        for (const auto& e : estacoes) ASSERT_TRUE(e->Chegou());
        for (const auto& e : estacoes) e->Segue();
    }
    // The lists of temporary files the programs left in the root's journal folder.
    std::set<std::string> Listas() const {
        std::set<std::string> nomes;
        for (const auto& f : fs::directory_iterator(dir / data::kJournalFolder))
            if (f.path().extension() == ".lst") nomes.insert(f.path().filename().string());
        return nomes;
    }
    std::set<std::string> Temp() const {
        std::set<std::string> nomes;
        for (const auto& f : fs::directory_iterator(dir / "Temp")) nomes.insert(f.path().filename().string());
        return nomes;
    }
};

TEST_F(Escritorio, EightWorkstationsAtEqualCountersComputeEightCompaniesAsEachAlone) {
    int falhas = 0;
    for (int rodada = 1; rodada <= 10; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        std::vector<std::unique_ptr<Estacao>> estacoes;
        for (int k = 1; k <= kEmpresas; ++k) estacoes.push_back(Calculo(k, k, rodada));
        Juntas(estacoes);
        for (int k = 1; k <= kEmpresas; ++k) {
            const int codigo = estacoes[static_cast<std::size_t>(k - 1)]->Termina();
            EXPECT_EQ(codigo, 0) << "company " << k;
            if (codigo != 0) ++falhas;
        }
        for (int k = 1; k <= kEmpresas; ++k) EXPECT_EQ(Registros(k), sozinha[k]) << "company " << k;
    }
    EXPECT_EQ(falhas, 0) << "of 80 computations";
    EXPECT_TRUE(Temp().empty()) << "every run let go of its name and removed its tables";
    EXPECT_TRUE(Listas().empty()) << "a program that let go of its names leaves no list of them";
}

// A vehicle sheet's computation and a final summary, each beside another company's monthly
// computation at the same counters: both succeed with what they give alone.
TEST_F(Escritorio, TheVehicleSheetAndTheFinalSummaryRunBesideAMonthlyComputation) {
    Nomeia(1);
    Entra({"PARADO", Dia(2016, 1, 10), 1, "1000"});
    Entra({"VENDIDO", Dia(2016, 2, 11), 2, "900"});
    Sai("VENDIDO", Dia(2016, 3, 15), 10, "1200");
    OpcoesVeiculos ov;
    ov.percentual = Decimal(12);
    // What each gives on its own, as text.
    auto veiculos = [&ov] {
        AvisosDeTeste a;
        ResultadoVeiculos r = CalculoPlanilhaVeiculos(Periodo(1), ov, a);
        if (!r.ok) return "falhou: " + r.erro;
        std::string s;
        data::FileManager w(dictionary::EntradaSaidaVorel());
        if (w.open_path(r.arquivoTrabalho).ok()) {
            w.clear_record();
            auto& l = w.rec<dictionary::EntradaSaidaVorelRec>();
            if (w.set(keys::Esa_Key_DataEspelho).ok())
                while (w.next().ok()) s += std::string(text::clip(l.CHASSI.value())) + " ";
            (void)w.close();
        }
        ApagaTrabalho(r.arquivoTrabalho);
        return s;
    };
    auto resumo = [] {
        data::FileManager fm(dictionary::ResumoFinal());
        if (std::string e = AbreResumoFinal(fm); !e.empty()) return "falhou: " + e;
        ApagaResumoFinal apaga(fm);
        if (std::string e = MontaResumoFinal(Periodo(1), {}, fm); !e.empty()) return "falhou: " + e;
        std::string s;
        fm.clear_record();
        if (fm.set(keys::RFC_KEY_NUMERO).ok())
            while (fm.next().ok())
                for (const Decimal& d : LinhasDoResumo(fm.rec<dictionary::ResumoFinalRec>())) s += d.to_string() + " ";
        return s;
    };
    std::string sozinhos[2];
    std::thread([&] {
        dictionary::InitDictionary();
        sozinhos[0] = veiculos();
        sozinhos[1] = resumo();
        dictionary::TeardownDictionary();
    }).join();
    ASSERT_NE(sozinhos[0].find("VENDIDO"), std::string::npos) << sozinhos[0];
    ASSERT_FALSE(sozinhos[1].empty());
    ASSERT_EQ(sozinhos[1].find("falhou"), std::string::npos) << sozinhos[1];

    for (int qual : {0, 1}) {
        SCOPED_TRACE(qual == 0 ? "vehicle sheet" : "final summary");
        for (int rodada = 1; rodada <= 10; ++rodada) {
            std::vector<std::unique_ptr<Estacao>> estacoes;
            estacoes.push_back(std::make_unique<Estacao>(dir, 1, [&, qual, rodada](const Estacao::Passo& passo) {
                Contadores(0, rodada);
                Nomeia(1);
                passo();
                return (qual == 0 ? veiculos() : resumo()) == sozinhos[qual] ? 0 : 4;
            }));
            estacoes.push_back(Calculo(2, 2, rodada));
            Juntas(estacoes);
            EXPECT_EQ(estacoes[0]->Termina(), 0) << "round " << rodada;
            EXPECT_EQ(estacoes[1]->Termina(), 0) << "round " << rodada;
        }
        EXPECT_EQ(Registros(2), sozinha[2]);
    }
    EXPECT_TRUE(Temp().empty());
}

// A program takes a temporary name and lets its file go (ending normally, or deleting the file
// itself and then being killed); another workstation's computation takes the same name; a third
// workstation's start and a third program's first temporary name clear what the first left, and
// leave the running computation's files whole.
TEST_F(Escritorio, ClearingWhatAProgramLeftLeavesAComputationUnderTheSameNameWhole) {
    struct Caso {
        const char* nome;
        bool morto;          // the first program deletes its file itself and is killed
        bool inicioPrimeiro;  // the start clears before the third program's first name
    };
    for (const Caso& caso : {Caso{"ends normally", false, true}, Caso{"killed after deleting its file", true, false}}) {
        SCOPED_TRACE(caso.nome);
        // The computing workstation holds its owner slot already (it made a text report), and its
        // counters now stand where the first program's do.
        Estacao calculo(dir, 2, [this](const Estacao::Passo& passo) {
            Contadores(6, 999);
            shell::ArquivoTexto relatorio;
            if (!relatorio.AbreTemporario().ok()) return 6;
            relatorio.Apaga();
            passo();
            Nomeia(1);
            struct Pausa : AvisosDeTeste {
                const Estacao::Passo* passo = nullptr;
                bool Progresso(const ProgressoCalculo&) override {
                    if (passo) std::exchange(passo, nullptr)->operator()();
                    return true;
                }
            } a;
            a.passo = &passo;
            return CalculoProdutos(Periodo(1), Todos(), a).ok() ? 0 : 3;
        });
        ASSERT_TRUE(calculo.Chegou());

        Estacao primeiro(dir, 1, [&caso](const Estacao::Passo& passo) {
            Contadores(7, 0);
            if (caso.morto) {
                const shell::NomeTemporario n = shell::NomeArqTemp();
                (void)files::remove_file(n.nome);
                passo();
                return 0;
            }
            shell::ArquivoTexto relatorio;
            if (!relatorio.AbreTemporario().ok()) return 6;
            relatorio.Apaga();
            return 0;
        });
        if (caso.morto) {
            ASSERT_TRUE(primeiro.Chegou());
            primeiro.Mata();
        } else {
            ASSERT_EQ(primeiro.Termina(), 0);
        }

        calculo.Segue();
        ASSERT_TRUE(calculo.Chegou()) << "the computation's first progress, its work table made";
        const std::set<std::string> emUso = Temp();
        ASSERT_FALSE(emUso.empty());

        auto inicio = [&] {
            Estacao e(dir, 3, [](const Estacao::Passo&) { return shell::RemoveSobras().removidos; });
            EXPECT_EQ(e.Termina(), 0) << "files removed by the start";
        };
        auto primeiroNome = [&] {
            Estacao e(dir, 4, [](const Estacao::Passo&) {
                Contadores(7, 0);
                const shell::NomeTemporario n = shell::NomeArqTemp();
                const bool outro = n.ok() && fs::path(files::resolve(n.nome)).filename() != "00000007.000";
                shell::LiberaTemporario(n.nome);
                return outro ? 0 : 7;
            });
            EXPECT_EQ(e.Termina(), 0) << "the third program's first name is not the computation's";
        };
        if (caso.inicioPrimeiro) {
            inicio();
            primeiroNome();
        } else {
            primeiroNome();
            inicio();
        }
        EXPECT_EQ(Temp(), emUso) << "the computation's files stay whole";
        EXPECT_EQ(calculo.Termina(), 0);
        EXPECT_EQ(Registros(1), sozinha[1]);
        EXPECT_TRUE(Temp().empty());
    }
}

}  // namespace
}  // namespace vorel::computation::testing
