// An office's month-end: N workstations (N = 1, 2, 4, 8) compute the months of N companies at once
// on one data root, each a process with settings and state folders of its own and its
// temporary-name counters at the same numbers as the others', against the same N runs one after
// another (each in its own process too). Every company has 200,000 rows over 2,000 products
// (VOREL_BENCH_COMPUTATION_ROWS changes the rows). Alternated rounds (bench_rounds): "one after
// another" is the baseline, "at once" the engine; the speed-up is the baseline's time over the
// engine's, printed per N with its median, beside the machine's cores and load average before and
// after the rounds. A run that fails makes its pass fail.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../company_month.h"
#include "../data/rounds.h"
#include "movimentos.h"
#include "vorel/computation/calculo_produtos.h"
#include "vorel/core/settings_file.h"
#include "vorel/data/data_root.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/state_folder.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/folders.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/globals.h"

namespace fs = std::filesystem;
using namespace vorel;

namespace {

constexpr int kProdutos = 2000;
constexpr int kMaisEstacoes = 8;
constexpr int kRounds = 3;

int linhas() { return bench_company::Linhas("VOREL_BENCH_COMPUTATION_ROWS", 200000); }

fs::path g_root;

// Company `k`'s folders and tables named on this process.
void Nomeia(int k) {
    const std::string root = g_root.string() + "/";
    auto c = dictionary::CaminhosArquivosEmpresa(root, k, 0, 0);
    auto a = dictionary::CaminhosArquivosAno(root, k, 2016);
    if (dictionary::CriaPastas(c) || dictionary::CriaPastas(a)) std::abort();
    dictionary::AplicaCaminhos(c);
    dictionary::AplicaCaminhos(a);
    shell::GLO_EMPRESA_CODIGO.Set(k);
}

// The office's registers and each company's month of entries and exits.
void Prepara() {
    g_root = bench_company::PreparaEmpresa("vorel-bench-estacoes", 2016, 3).root;
    data::set_data_root(g_root);
    std::thread([] {
        dictionary::InitDictionary();
        {
            data::FileManager cfo(dictionary::CFO()), pro(dictionary::Produtos());
            if (!cfo.open().ok() || !pro.open().ok()) std::abort();
            data::Transaction tr({&cfo, &pro});
            bench_movimentos::GravaCadastros(cfo, pro, kProdutos);
            if (!tr.commit().ok()) std::abort();
        }
        const int n = linhas();
        for (int k = 1; k <= kMaisEstacoes; ++k) {
            Nomeia(k);
            data::FileManager ent(dictionary::EntradaVorel()), sai(dictionary::SaidaVorel());
            if (!ent.open().ok() || !sai.open().ok()) std::abort();
            data::Transaction tr({&ent, &sai});
            for (int i = 0; i < n; ++i) {
                const int produto = 1 + i % kProdutos;
                const int m = i / kProdutos;  // the product's m-th movement
                const date::Day dia = date::make(2016, 3, 1 + (m * 28) / (n / kProdutos + 1));
                bench_movimentos::GravaMovimento(ent, sai, i, produto, m, dia);
            }
            if (!tr.commit().ok()) std::abort();
        }
        dictionary::TeardownDictionary();
    }).join();
}

// Workstation `estacao` computes company `k`'s month in a process of its own: its own settings
// (WIN.INI counters at 0 and 0, as every other's) and state folders. The child's pid.
pid_t Estacao(int estacao, int k) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const fs::path casa = g_root / ("estacao" + std::to_string(estacao));
    fs::create_directories(casa / "settings");
    fs::create_directories(casa / "state");
    ::setenv("VOREL_SETTINGS_DIR", (casa / "settings").c_str(), 1);
    data::set_state_folder(casa / "state");
    int codigo = 1;
    std::thread([&] {
        settings::SettingsFile win("WIN.INI");
        if (win.write_number("ArqTemp", "ContadorPR", 0) || win.write_number("ArqTemp", "ContadorSC", 0)) return;
        dictionary::InitDictionary();
        Nomeia(k);
        bench_movimentos::SemAvisos avisos;
        computation::OpcoesCalculo o;
        o.todos = true;
        const computation::ResultadoCalculo r =
            computation::CalculoProdutos(shell::EmpresaPeriodo{static_cast<std::uint32_t>(k), 2016, 3}, o, avisos);
        if (!r.ok()) std::fprintf(stderr, "company %d: %s\n", k, r.erro.c_str());
        codigo = r.ok() ? 0 : 1;
        dictionary::TeardownDictionary();
    }).join();
    _exit(codigo);
}

bool Espera(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// N companies at once, one workstation each.
double JuntasN(int n) {
    return bench_rounds::seconds([n] {
        std::vector<pid_t> pids;
        for (int k = 1; k <= n; ++k) pids.push_back(Estacao(k, k));
        bool ok = true;
        for (pid_t p : pids) ok = Espera(p) && ok;
        return ok;
    });
}

// The same N runs one after another.
double UmaAposOutraN(int n) {
    return bench_rounds::seconds([n] {
        bool ok = true;
        for (int k = 1; k <= n; ++k) ok = Espera(Estacao(k, k)) && ok;
        return ok;
    });
}

std::string Carga() {
    double l[3] = {0, 0, 0};
    if (getloadavg(l, 3) < 0) return "?";
    char t[64];
    std::snprintf(t, sizeof t, "%.1f %.1f %.1f", l[0], l[1], l[2]);
    return t;
}

std::string Nome(int n) { return std::to_string(n) + " workstation" + (n == 1 ? "" : "s"); }

}  // namespace

int main(int argc, char** argv) {
    Prepara();
    benchmark::Initialize(&argc, argv);
    if (!Espera(Estacao(1, 1))) std::abort();  // one pass first, so the month records exist
    const std::string antes = Carga();
    for (int n : {1, 2, 4, 8})
        bench_rounds::add(Nome(n) + ", " + std::to_string(linhas()) + " rows each", "one after another", kRounds,
                          [n] { return UmaAposOutraN(n); }, [n] { return JuntasN(n); });
    benchmark::RunSpecifiedBenchmarks();
    bench_rounds::print_ratios();
    std::printf("cores: %u; load average before the rounds: %s, after: %s\n", std::thread::hardware_concurrency(),
                antes.c_str(), Carga().c_str());
    for (auto& [name, c] : bench_rounds::comparisons()) {
        std::vector<double> speedups;
        for (std::size_t i = 0; i < c.base.size() && i < c.engine.size(); ++i) speedups.push_back(c.base[i] / c.engine[i]);
        std::printf("%s: speed-up at once against one after another, median %.2f (rounds:", name.c_str(),
                    bench_rounds::median(speedups));
        for (double s : speedups) std::printf(" %.2f", s);
        std::printf(")\n");
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
