// An import killed at random moments (a child process, killed while it copies the staged records
// into the year's or the registers' files, or while it commits) leaves every file it writes whole,
// with none or all of the file's records: the exit, register, vehicle, opening-balance and
// cash-register imports.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "import_fixture.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/integration/importa_cadastros.h"
#include "vorel/integration/importa_ecf.h"
#include "vorel/integration/importa_saidas.h"
#include "vorel/integration/importa_saldo_anterior.h"
#include "vorel/integration/importa_veiculos.h"

namespace vorel::integration::testing {

namespace {

// The child's work: reads and imports in March 2016 with the given progress; false when it cannot.
using Trabalho = std::function<bool(const Progresso&)>;
// A file the import writes and how many records it holds once the whole file is in.
struct Alvo {
    const data::TableDesc* tabela;
    std::int64_t cheio;
};

// Builds the child's work for imports that default-construct their run and read the file with the
// given layout for March 2016. It copies `arquivo` and `layout` into the closure, so the work does
// not depend on the caller's locals.
template <class Run>
Trabalho Simples(std::string arquivo, int layout) {
    return [arquivo, layout](const Progresso& progresso) {
        Run run;
        // An error text from `Abre`, or a read that cannot import, gives false. The child then
        // exits with 5, and the parent fails the round unless the kill had already been signalled.
        if (!run.Abre().empty() || !run.Le({arquivo, layout, 1, 3, 2016, {}, 1}).PodeImportar()) return false;
        return run.Importa(3, progresso).ok();
    };
}

struct ImportKilled : ImportFixture {
    void SetUp() override {
        ImportFixture::SetUp();
        ui.reset();
        rt.reset();  // no other threads in the process that forks
    }
    // Writes `n` lines numbered from 1, each ended by CRLF. Reusing a name overwrites the previous
    // file, since the stream truncates.
    std::string Lines(const std::string& nome, int n, const std::function<std::string(int)>& linha) {
        std::string bytes;
        for (int i = 1; i <= n; ++i) bytes += linha(i) + "\r\n";
        return File(nome, bytes);
    }

    // Kills the child running `trabalho` `rodadas` times: right after its first record was copied
    // (the child stops there until the kill), then at random moments of its import. Each time every
    // target holds nothing or all of it.
    void Rounds(int rodadas, const Trabalho& trabalho, const std::vector<Alvo>& alvos) {
        // A fixed seed makes the random kill delays the same on every run.
        std::mt19937 sorte(20161203);
        int vazios = 0;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            // The child writes one byte to this pipe when progress reports record 1. The parent
            // blocks reading it, so no kill is sent before copying has begun.
            int aviso[2];
            ASSERT_EQ(pipe(aviso), 0);
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(aviso[0]);
                bool ok = false;
                OnThread([&] {
                    // Returning true from the progress callback lets the import go on.
                    ok = trabalho([&](long n) {
                        if (n == 1) {
                            char c = 1;
                            // If the byte cannot be sent, the child ends with 4 and the parent's
                            // read sees end of file.
                            if (write(aviso[1], &c, 1) != 1) _exit(4);
                            // The first round's kill lands right after the first record was copied,
                            // however busy the machine: the child waits here for it.
                            if (rodada == 0)
                                for (;;) pause();
                        }
                        return true;
                    });
                });
                // `_exit` leaves out the test framework's own teardown in the child. The status is
                // 0 on success and 5 on failure.
                _exit(ok ? 0 : 5);
            }
            close(aviso[1]);
            char c = 0;
            // The read gets 1 only if the child wrote the byte. Once the child ends without
            // writing, every write end is closed and the read returns end of file.
            const bool comecou = read(aviso[0], &c, 1) == 1;
            close(aviso[0]);
            // Rounds after the first wait 0 to 119 ms, so the kill lands somewhere in copying or
            // commit. It can also come after the child finished.
            if (comecou && rodada > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sorte() % 120));
            // If the child already exited, the kill has no effect and `waitpid` reports the normal
            // exit.
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            // Without the byte, the child must have exited 0 by itself; any other end means it
            // stopped before copying.
            ASSERT_TRUE(comecou || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the child failed";

            std::vector<std::int64_t> contagens;
            OnThread([&] {
                for (const Alvo& a : alvos) {
                    data::FileManager f(*a.tabela);
                    ASSERT_EQ(f.open(), vorel::data::kNoError);
                    // Each file must pass verification after the kill, besides holding the right
                    // count.
                    EXPECT_EQ(f.verify(), vorel::data::kNoError);
                    contagens.push_back(f.records());
                    (void)f.close();
                }
            });
            ASSERT_EQ(contagens.size(), alvos.size());
            // `nada` means every target is empty and `tudo` means every target holds its `cheio`.
            // A mix, such as 3000 exit records next to an empty file, fails the round.
            bool nada = true, tudo = true;
            for (std::size_t i = 0; i < alvos.size(); ++i) {
                nada = nada && contagens[i] == 0;
                tudo = tudo && contagens[i] == alvos[i].cheio;
            }
            ASSERT_TRUE(nada || tudo) << "round " << rodada << ": " << ::testing::PrintToString(contagens);
            // Empty files need no clearing, and the round counts towards `vazios`.
            if (nada) {
                ++vazios;
                continue;
            }
            // A full import stays in the files, so its records are removed and committed. That way
            // the next round's `nada` can only come from a kill.
            OnThread([&] {  // empty the files for the next round
                for (const Alvo& a : alvos) {
                    data::FileManager f(*a.tabela);
                    ASSERT_EQ(f.open(), vorel::data::kNoError);
                    {
                        data::Transaction t({&f});
                        (void)f.set(0);
                        while (f.next().ok()) ASSERT_EQ(f.remove(), vorel::data::kNoError);
                        ASSERT_EQ(t.commit(), vorel::data::kNoError);
                    }
                    (void)f.close();
                }
            });
        }
        // Round 0's child pauses after copying the first record, so that kill must leave every
        // target empty.
        EXPECT_GE(vazios, 1);  // the first kill comes right after the first record was copied
    }
};

TEST_F(ImportKilled, ExitInvoices) {
    LayoutPadrao(kTipoSaidas, 1, "Saídas");
    constexpr int kLinhas = 3000;
    // 3000 lines of 131 blanks, each with a six-digit number at offset 16. For example, i=1 gives
    // "100001" and i=3000 gives "103000", so `substr` keeps all six digits.
    const std::string arquivo = Lines("importa.txt", kLinhas, [](int i) {
        std::string l(131, ' ');
        const std::string n = std::to_string(100000 + i);
        l.replace(16, 6, n.substr(0, 6));
        l.replace(22, 8, "05032016");
        return l;
    });
    Rounds(6, Simples<ImportacaoSaidas>(arquivo, 1), {{&dictionary::SaidaVorel(), kLinhas}});
}

// Suppliers and then products, with three rounds each. The product import must fill both
// `Produtos` and `ProdutosAliq` with one record per line, or neither.
TEST_F(ImportKilled, RegisterPartnersAndProducts) {
    constexpr int kLinhas = 1500;
    LayoutPadrao(kTipoFornecedores, 1, "Fornecedores");
    const std::string fornecedores = Lines("importa.txt", kLinhas, [](int i) {
        // Field 15 is 11222333000000 plus i; for example, i=1 gives "11222333000001".
        return LinhaPadrao(kTipoFornecedores, {{1, std::to_string(i)}, {2, "Fornecedor " + std::to_string(i)},
                                               {8, "SP"}, {14, "1"}, {15, std::to_string(11222333000000LL + i)}});
    });
    Rounds(3, Simples<ImportacaoFornecedores>(fornecedores, 1), {{&dictionary::ForCli(), kLinhas}});

    LayoutPadrao(kTipoProdutos, 2, "Produtos");
    const std::string produtos = Lines("importa.txt", kLinhas, [](int i) {
        const std::string apelido = "P" + std::to_string(i);
        return LinhaPadrao(kTipoProdutos, {{1, apelido}, {4, "Produto " + apelido}, {5, "018000"}});
    });
    Rounds(3, Simples<ImportacaoProdutos>(produtos, 2),
           {{&dictionary::Produtos(), kLinhas}, {&dictionary::ProdutosAliq(), kLinhas}});
}

TEST_F(ImportKilled, VehiclesAndOpeningBalances) {
    constexpr int kLinhas = 1500;
    // The product and supplier are seeded once, before the rounds. Only the targets are emptied
    // between rounds, so both stay for every round.
    SeedProduct(10, 18);
    SeedSupplier(4, "11222333000181", "PR");
    LayoutPadrao(kTipoEntradaVeiculos, 1, "Veículos");
    const std::string veiculos = Lines("importa.txt", kLinhas, [](int i) {
        return LinhaPadrao(kTipoEntradaVeiculos, {{1, "11222333000181"}, {3, std::to_string(100000 + i)}, {4, "05"},
                                                  {5, "03"}, {6, "2016"}, {8, "CHASSI" + std::to_string(i)},
                                                  {9, "10"}, {10, "1102"}, {12, "018000"}});
    });
    // `ImportacaoVeiculos` is constructed with an argument, so it gets its own work here instead
    // of `Simples`.
    Rounds(3, [&](const Progresso& p) {
        ImportacaoVeiculos run(false);
        if (!run.Abre().empty() || !run.Le({veiculos, 1, 1, 3, 2016, {}, 1}).PodeImportar()) return false;
        return run.Importa(3, p).ok();
    }, {{&dictionary::EntradaVeiculo(), kLinhas}});

    LayoutPadrao(kTipoSaldoAnterior, 2, "Saldos");
    const std::string saldos = Lines("importa.txt", kLinhas, [](int i) {
        return LinhaPadrao(kTipoSaldoAnterior, {{1, "29"}, {2, "02"}, {3, "2016"}, {4, "000000000000005000"},
                                                {7, "1102"}, {8, "000"}, {9, "10"}, {10, "L" + std::to_string(i)},
                                                {11, "11222333000181"}, {12, "000000"}});
    });
    // The whole import holds 1500 records in `EntradaVorel` and in `LoteVorel` but only 1 in
    // `ForCliQel`, all three counted together.
    Rounds(3, Simples<ImportacaoSaldoAnterior>(saldos, 2),
           {{&dictionary::EntradaVorel(), kLinhas}, {&dictionary::ForCliQel(), 1}, {&dictionary::LoteVorel(), kLinhas}});
}

TEST_F(ImportKilled, CashRegisterMonthGoesInWhole) {
    // 50 machines over 20 days give 1000 lines per file.
    constexpr int kMaquinas = 50, kDias = 20;
    LayoutPadrao(kTipoMestre, 1, "Mestre");
    LayoutPadrao(kTipoAnalitico, 2, "Analítico");
    LayoutPadrao(kTipoDiario, 3, "Diário");
    auto cada = [&](int tipo, const std::map<int, std::string>& resto) {
        return Lines("ecf" + std::to_string(tipo) + ".txt", kMaquinas * kDias, [&, tipo](int i) {
            // Lines run machine by machine inside each day. i=1 gives 101, so day "01"; i=51 gives
            // "02"; i=1000 gives 120, so "20".
            const std::string dia = std::to_string(100 + (i - 1) / kMaquinas + 1).substr(1);
            // i=1 gives 1001, so machine "001"; i=50 gives "050"; i=51 starts again at "001".
            const std::string maquina = std::to_string(1000 + (i - 1) % kMaquinas + 1).substr(1);
            std::map<int, std::string> campos = resto;
            // `insert` does not overwrite existing keys, but `resto` only uses fields 5, 6 and 9,
            // so all four are set.
            campos.insert({{1, dia}, {2, "03"}, {3, "2016"}, {4, maquina}});
            return LinhaPadrao(tipo, campos);
        });
    };
    OpcoesECF o;
    o.mestre = cada(kTipoMestre, {{5, "000001"}, {6, "000009"}});
    o.analitico = cada(kTipoAnalitico, {{5, "T18 "}, {6, "000000012345"}});
    o.diario = cada(kTipoDiario, {{5, "00000000000010"}, {6, "0000000001500"}, {9, "T18 "}});
    o.layouts = {1, 2, 3};
    o.mes = 3;
    o.ano = 2016;
    o.empresa = 1;
    // Each of the three tables must end with one record per line, 1000 in each.
    constexpr std::int64_t n = kMaquinas * kDias;
    Rounds(3, [&](const Progresso& p) {
        ImportacaoECF ecf;
        if (!ecf.Abre().empty() || !ecf.Le(o).PodeImportar()) return false;
        return ecf.Importa(3, p).ok();
    }, {{&dictionary::LancICMSEletronico(), n}, {&dictionary::AnaliticoICMS(), n}, {&dictionary::MovMaqRegistradora(), n}});
}

}  // namespace

}  // namespace vorel::integration::testing
