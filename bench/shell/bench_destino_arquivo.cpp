// The guard every writer of a file the clerk names calls (`DestinoDoArquivo`), one call, on a data
// root of 10, 100 and 1,000 companies (VOREL_BENCH_DESTINO_EMPRESAS changes the list, comma
// separated; VOREL_BENCH_DESTINO_ROUNDS the 9 rounds), against a baseline in the same program doing
// what a careful writer does for one file without the guard: the name's real place
// (`weakly_canonical`) and a `stat` of its folder.
//
// Each company has its folder, its `Escrita` and `Vorel` folders (with the files the program keeps
// in `Vorel`) and three years, the last one a link to a folder on "another disk" outside the data
// root; `BComuns` is a link too, as offices with a second disk keep them. Four names are written:
// - an export's name with a drive letter ("A:\Entrada.CSV", under `Unidades\A`), what the windows
//   propose;
// - a `;` file in a folder of the data root ("<root>\Excel\Saida.csv");
// - a unification set's file, named as a year's table, in a folder of the clerk's
//   ("A:\Unificacao\Entradas.Tps"): a name only a year's table takes, so the guard must know
//   whether any company's year is a link to that folder;
// - the same name in the real folder of the last company's linked year (refused).
// Each pass calls one side for 50 ms (three calls at least); alternated rounds print, for each
// size and name, every round's time of one call and the median ratio (wall and CPU).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../data/rounds.h"
#include "vorel/core/paths.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/globals.h"

namespace fs = std::filesystem;
using namespace vorel;

namespace {

int Numero(const char* variavel, int padrao) {
    const char* v = std::getenv(variavel);
    return v && *v ? std::atoi(v) : padrao;
}

std::vector<int> Tamanhos() {
    const char* v = std::getenv("VOREL_BENCH_DESTINO_EMPRESAS");
    std::vector<int> t;
    if (v && *v) {
        std::stringstream s(v);
        for (std::string n; std::getline(s, n, ',');) t.push_back(std::atoi(n.c_str()));
        return t;
    }
    return {10, 100, 1000};
}

void Vazio(const fs::path& p) {
    std::ofstream(p, std::ios::binary).put('\0');
}

std::string Codigo(int i) {
    std::string n = std::to_string(i + 1);
    return std::string(8 - n.size(), '0') + n;
}

// A data root of `empresas` companies under `pasta` ("raiz"), with its "other disk" ("disco").
void Monta(const fs::path& pasta, int empresas) {
    const fs::path raiz = pasta / "raiz", disco = pasta / "disco";
    fs::create_directories(disco / "comuns");
    Vazio(disco / "comuns" / "Empresas.Tps");
    fs::create_directories(raiz / "BEscrita");
    fs::create_directories(raiz / "BVorel");
    fs::create_directories(raiz / "Journal");
    fs::create_directories(raiz / "Excel");
    fs::create_directories(raiz / "Temp");
    fs::create_directory_symlink(disco / "comuns", raiz / "BComuns");
    for (int i = 0; i < empresas; ++i) {
        const std::string c = Codigo(i);
        const fs::path e = raiz / c;
        fs::create_directories(e / "Escrita");
        fs::create_directories(e / "Vorel" / "2014");
        fs::create_directories(e / "Vorel" / "2015");
        for (const char* t : {"Produtos.Tps", "ProdAliq.Tps"}) Vazio(e / t);
        Vazio(e / "Escrita" / "ForCli.Tps");
        for (const char* t : {"IntTipo1.Tps", "ProdUnit.Tps", "ProdUniS.Tps", "MaqICMS.Tps"})
            Vazio(e / "Vorel" / t);
        const fs::path ano = disco / (c + "-2016");
        fs::create_directories(ano);
        fs::create_directory_symlink(ano, e / "Vorel" / "2016");
        for (const fs::path& a : {e / "Vorel" / "2014", e / "Vorel" / "2015", ano})
            for (const char* t : {"Entradas.Tps", "Saidas.Tps", "SaldoPro.Tps", "QuantQel.Tps", "Meses.lck"})
                Vazio(a / t);
    }
}

// Calls of `chamada` (false when it went wrong) until a pass has lasted kPasso, at least three:
// the seconds of one call (negative when one went wrong); last_cpu() is one call's CPU seconds.
constexpr double kPasso = 0.05;

template <class F>
double PorChamada(F&& chamada) {
    int vezes = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = bench_rounds::process_cpu();
    double s = 0;
    do {
        if (!chamada()) return -1;
        ++vezes;
        s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } while (vezes < 3 || s < kPasso);
    bench_rounds::last_cpu() = (bench_rounds::process_cpu() - c0) / vezes;
    return s / vezes;
}

// One call of the guard on `pedido`; false when its answer is not `esperado` ("" for a refusal,
// else the place).
bool Guarda(const std::string& pedido, const std::string& esperado) {
    std::string erro;
    const shell::ArquivoDoUsuario a = shell::DestinoDoArquivo(pedido, erro);
    benchmark::DoNotOptimize(a.caminho.data());
    return a.caminho == esperado;
}

// The baseline: the name's real place and its folder's `stat`.
bool Base(const fs::path& nativo) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(nativo, ec);
    if (ec) return false;
    const fs::file_status st = fs::status(real.parent_path(), ec);
    benchmark::DoNotOptimize(real.native().data());
    return !ec && fs::is_directory(st);
}

// Each comparison's rounds (one call, in microseconds) and its median ratios.
void Imprime() {
    for (auto& [nome, c] : bench_rounds::comparisons()) {
        std::vector<double> parede, cpu;
        std::printf("%s:", nome.c_str());
        for (std::size_t i = 0; i < c.base.size() && i < c.engine.size(); ++i) {
            parede.push_back(c.engine[i] / c.base[i]);
            if (c.base_cpu[i] > 0) cpu.push_back(c.engine_cpu[i] / c.base_cpu[i]);
            std::printf(" [%.1f us / %.1f us = %.1f]", c.engine[i] * 1e6, c.base[i] * 1e6, parede.back());
        }
        std::printf(
            "\n  median guard/base ratio %.1f wall, %.1f CPU (median base %.1f us, median guard %.1f us)\n",
            bench_rounds::median(parede), bench_rounds::median(cpu), bench_rounds::median(c.base) * 1e6,
            bench_rounds::median(c.engine) * 1e6);
    }
}

struct Raiz {
    fs::path pasta;
    std::string raiz;  // program path, ending in a backslash
};

}  // namespace

int main(int argc, char** argv) {
    std::string modelo = (fs::temp_directory_path() / "vorel-bench-destino-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) return 1;
    const fs::path base = modelo;
    const int rodadas = Numero("VOREL_BENCH_DESTINO_ROUNDS", 9);
    std::vector<Raiz> raizes;
    for (int empresas : Tamanhos()) {
        const fs::path pasta = base / std::to_string(empresas);
        Monta(pasta, empresas);
        raizes.push_back({pasta, files::to_program_path(pasta / "raiz") + "\\"});
    }
    for (const Raiz& z : raizes) {
        const int empresas = std::stoi(z.pasta.filename().string());
        const std::string ultima = Codigo(empresas - 1);
        struct Nome {
            std::string rotulo, pedido, esperado;
            fs::path nativo;
        };
        const std::vector<Nome> nomes = {
            {"export A:\\Entrada.CSV", "A:\\Entrada.CSV", z.raiz + "Unidades\\A\\Entrada.CSV",
             z.pasta / "raiz" / "Unidades" / "A" / "Entrada.CSV"},
            {"Excel\\Saida.csv", z.raiz + "Excel\\Saida.csv", z.raiz + "Excel\\Saida.csv",
             z.pasta / "raiz" / "Excel" / "Saida.csv"},
            {"unification set A:\\Unificacao\\Entradas.Tps", "A:\\Unificacao\\Entradas.Tps",
             z.raiz + "Unidades\\A\\Unificacao\\Entradas.Tps",
             z.pasta / "raiz" / "Unidades" / "A" / "Unificacao" / "Entradas.Tps"},
            {"a linked year's Entradas.Tps (refused)",
             files::to_program_path(z.pasta / "disco" / (ultima + "-2016") / "Entradas.Tps"), "",
             z.pasta / "disco" / (ultima + "-2016") / "Entradas.Tps"},
        };
        for (const Nome& n : nomes) {
            const std::string rotulo = std::to_string(empresas) + " companies, " + n.rotulo;
            bench_rounds::add(
                rotulo, "base", rodadas, [n] { return PorChamada([&] { return Base(n.nativo); }); },
                [n, z] {
                    shell::PastaRaiz.Set(z.raiz);
                    return PorChamada([&] { return Guarda(n.pedido, n.esperado); });
                });
        }
    }
    // The export's folder exists from the first write on, as in the office.
    for (const Raiz& z : raizes) fs::create_directories(z.pasta / "raiz" / "Unidades" / "A" / "Unificacao");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Imprime();
    shell::PastaRaiz.Set("");
    std::error_code ec;
    fs::remove_all(base, ec);
    return 0;
}
