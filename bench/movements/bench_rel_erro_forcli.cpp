// The invalid-registration report's "NF" text form (`LinhasRelErroForCliM`, with the invoices) over
// a year of 100,000 entries and 100,000 exits (VOREL_BENCH_ERRO_FORCLI_ROWS changes each; 2,000
// partners, one in twenty with a state registration its state refuses, 500 products) against a raw
// SQLite baseline in the same program: the partners read by name, each one's registration checked
// by the same rule, and for each refused partner its items of the four movement tables read through
// their CNPJ index (the document as the register keeps it), each item's product description looked
// up and the same item line made in memory. The report reads each movement table once, whole, and
// takes each item's document by the partner rule (a CNPJ written without its leading zeros is the
// same partner's), which no index by the text can find. Alternated rounds print every round and the
// median ratios (wall and CPU).
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../company_month.h"
#include "../data/rounds.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/core/paths.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/sqlite_collation.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/movements/audit_reports.h"
#include "vorel/shell/inscricao_estadual.h"

namespace fs = std::filesystem;
using namespace vorel;
using bench_company::Sql;
using bench_company::Stmt;

namespace {

constexpr int kParceiros = 2000;
constexpr int kProdutos = 500;
constexpr int kRounds = 5;

int Linhas() { return bench_company::Linhas("VOREL_BENCH_ERRO_FORCLI_ROWS", 100000); }

fs::path g_root;
bench_company::Pastas g_pastas;
const shell::EmpresaPeriodo kMarco{1, 2016, 3};

std::string Cnpj(int parceiro) {
    const std::string n = std::to_string(11222000000000LL + parceiro);
    return std::string(14 - n.size(), '0') + n;
}

// One partner in twenty is refused ("123" is no registration of SP); the others are exempt.
bool Recusado(int parceiro) { return parceiro % 20 == 7; }

void Prepara() {
    g_pastas = bench_company::PreparaEmpresa("vorel-bench-erro-forcli", 2016, 3);
    g_root = g_pastas.root;
    data::FileManager emp(dictionary::Empresa()), forcli(dictionary::ForCli()), pro(dictionary::Produtos()),
        ent(dictionary::EntradaVorel()), sai(dictionary::SaidaVorel()), env(dictionary::EntradaVeiculo()),
        sav(dictionary::SaidaVeiculo());
    for (auto* fm : {&emp, &forcli, &pro, &ent, &sai, &env, &sav})
        if (!fm->open().ok()) std::abort();
    data::Transaction tr({&emp, &forcli, &pro, &ent, &sai});
    emp.clear_record();
    emp.rec<dictionary::EmpresaRec>().Codigo = 1;
    emp.rec<dictionary::EmpresaRec>().RAZAOSOCIAL = "EMPRESA DE TESTE";
    if (!emp.add().ok()) std::abort();
    for (int i = 1; i <= kParceiros; ++i) {
        forcli.clear_record();
        auto& f = forcli.rec<dictionary::ForCliRec>();
        f.Codigo = static_cast<std::uint32_t>(i);
        f.CGC = Cnpj(i);
        f.Nome = "PARCEIRO DE TESTE NUMERO " + std::to_string(i);
        f.Estado = "SP";
        f.InscricaoEstadual = Recusado(i) ? "123" : "ISENTO";
        if (!forcli.add().ok()) std::abort();
    }
    for (int p = 1; p <= kProdutos; ++p) {
        pro.clear_record();
        auto& r = pro.rec<dictionary::ProdutosRec>();
        r.Codigo = p;
        r.Produtos = "PRODUTO DE TESTE " + std::to_string(p);
        if (!pro.add().ok()) std::abort();
    }
    const int n = Linhas();
    for (int i = 0; i < n; ++i) {
        const int parceiro = 1 + i % kParceiros;
        ent.clear_record();
        auto& e = ent.rec<dictionary::EntradaVorelRec>();
        e.DataEmissao = date::make(2016, 1 + i % 12, 1 + i % 28);
        e.Numero = static_cast<std::uint32_t>(1 + i / 3);
        e.Serie = "1";
        e.Cnpj = Cnpj(parceiro);
        e.CodMercadoria = 1 + i % kProdutos;
        e.CFO = 1102;
        e.Quantidade = Decimal::from_scaled(1000 + i % 7000, 3);
        e.BaseICMS = Decimal::from_scaled(10000 + i % 90000, 2);
        if (!ent.add().ok()) std::abort();
        sai.clear_record();
        auto& s = sai.rec<dictionary::SaidaVorelRec>();
        s.DataSaida = e.DataEmissao;
        s.Numero = e.Numero;
        s.Serie = "1";
        s.CNPJ = Cnpj(1 + (i * 7) % kParceiros);
        s.CodMercadoria = e.CodMercadoria;
        s.CFO = 5102;
        s.Quantidade = e.Quantidade;
        s.BaseCalculo = e.BaseICMS;
        if (!sai.add().ok()) std::abort();
    }
    if (!tr.commit().ok()) std::abort();
    for (auto* fm : {&emp, &forcli, &pro, &ent, &sai, &env, &sav}) (void)fm->close();
}

shell::CodigosImpressoraRec Impressora() {
    shell::CodigosImpressoraRec c;
    c.LNEG = "\x1B" "E";
    c.DNEG = "\x1B" "F";
    c.CPI10 = "\x12";
    c.CPI17 = "\x0F";
    c.NLINHAS = 66;
    return c;
}

std::size_t g_linhasMotor = 0, g_itensBase = 0;

double Motor() {
    return bench_rounds::seconds([] {
        g_linhasMotor = movements::LinhasRelErroForCliM(kMarco, true, Impressora()).size();
        return g_linhasMotor > 0;
    });
}

// The raw side: the refused partners by name, then each one's items of each movement table through
// the table's CNPJ index, with the product's description, made into the report's item line.
double Base() {
    return bench_rounds::seconds([] {
        const auto empresa = dictionary::CaminhosArquivosEmpresa(g_root.string() + "/", 1, 0, 0);
        Sql s;
        if (sqlite3_open_v2(files::resolve(empresa.CaminhoForCli).c_str(), &s.db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            return false;
        data::register_collations(s.db);
        if (!s.exec("ATTACH '" + files::resolve(empresa.CaminhoProdutos).string() + "' AS p") ||
            !s.exec("ATTACH '" + files::resolve(g_pastas.ano.CaminhoEntradaVorel).string() + "' AS e") ||
            !s.exec("ATTACH '" + files::resolve(g_pastas.ano.CaminhoSaidaVorel).string() + "' AS s") ||
            !s.exec("ATTACH '" + files::resolve(g_pastas.ano.CaminhoEntradaVeiculo).string() + "' AS ev") ||
            !s.exec("ATTACH '" + files::resolve(g_pastas.ano.CaminhoSaidaVeiculo).string() + "' AS sv"))
            return false;
        Stmt parceiros{s.prep("SELECT CGC, InscricaoEstadual, Estado FROM main.rec ORDER BY Nome COLLATE VNOCASE, rid")};
        Stmt produto{s.prep("SELECT Produtos FROM p.rec WHERE Codigo = ?")};
        Stmt itens[] = {
            {s.prep("SELECT Serie, Numero, DataEmissao, CodMercadoria, Quantidade, BaseICMS FROM e.rec WHERE Cnpj = ? "
                    "COLLATE VNOCASE")},
            {s.prep("SELECT Serie, Numero, DataSaida, CodMercadoria, Quantidade, BaseCalculo FROM s.rec WHERE CNPJ = ? "
                    "COLLATE VNOCASE")},
            {s.prep("SELECT Serie, Numero, DataEntrada, CodProduto, Quantidade, BaseCalcRetencao FROM ev.rec WHERE "
                    "CNPJforcli = ? COLLATE VNOCASE")},
            {s.prep("SELECT Serie, Numero, DataSaida, CodProduto, Quantidade, BaseSaidaConsFinal FROM sv.rec WHERE "
                    "CNPJforcli = ? COLLATE VNOCASE")}};
        if (!parceiros.st || !produto.st) return false;
        for (const Stmt& i : itens)
            if (!i.st) return false;
        const auto texto = [](sqlite3_stmt* st, int c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        const picture::Picture d06b{"@D06b"}, q18{"@n-18`3"}, v18{"@n-18`2"}, n13{"@n13"};
        std::vector<std::string> linhas;
        while (sqlite3_step(parceiros.st) == SQLITE_ROW) {
            const std::string cgc = texto(parceiros.st, 0);
            if ((shell::ConsisteInscricaoEstadual(texto(parceiros.st, 1), texto(parceiros.st, 2)) & 0xFF) == 0) continue;
            linhas.push_back(cgc);
            for (const Stmt& i : itens) {
                sqlite3_reset(i.st);
                sqlite3_bind_text(i.st, 1, cgc.c_str(), static_cast<int>(cgc.size()), SQLITE_TRANSIENT);
                while (sqlite3_step(i.st) == SQLITE_ROW) {
                    sqlite3_reset(produto.st);
                    sqlite3_bind_int64(produto.st, 1, sqlite3_column_int64(i.st, 3));
                    const std::string descricao = sqlite3_step(produto.st) == SQLITE_ROW ? texto(produto.st, 0) : "";
                    linhas.push_back("|       **** " + text::pad(texto(i.st, 0), 2) + " " +
                                     picture::format(n13, sqlite3_column_int64(i.st, 1)) + "  " +
                                     picture::format(d06b, sqlite3_column_int64(i.st, 2)) + " " +
                                     picture::format(n13, sqlite3_column_int64(i.st, 3)) + " - " +
                                     text::pad(text::left(descricao, 30), 30) + "   " +
                                     picture::format(q18, Decimal::from_scaled(sqlite3_column_int64(i.st, 4), 3)) +
                                     std::string(8, ' ') +
                                     picture::format(v18, Decimal::from_scaled(sqlite3_column_int64(i.st, 5), 2)) + " |");
                }
            }
        }
        g_itensBase = linhas.size();
        return !linhas.empty();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char qtNome[] = "bench_rel_erro_forcli";
    char* qtArgv[] = {qtNome, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    Prepara();
    benchmark::Initialize(&argc, argv);
    const std::string n = std::to_string(Linhas());
    bench_rounds::add("invalid registrations with invoices, " + n + " entries and " + n + " exits", "raw SQLite",
                      kRounds, Base, Motor);
    benchmark::RunSpecifiedBenchmarks();
    bench_rounds::print_ratios();
    std::printf("report lines %zu; raw partner and item lines %zu\n", g_linhasMotor, g_itensBase);
    benchmark::Shutdown();
    dictionary::TeardownDictionary();
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
