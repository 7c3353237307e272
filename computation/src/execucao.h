// One run of the monthly computation: its options, period, product list, its own table cursors
// (the work table on the run's own file; each step opens the period's files through a
// shell::TabelasDoPeriodo of its own) and its progress. Shared by the run's steps: the set-up
// (calculo_produtos.cpp), the gathering of each product's rows (reuniao_produtos.cpp), the
// valuation (calcula_planilha_mensal.cpp) and the base of the last entries
// (base_ultimas_entradas.cpp). Nothing here outlives the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/regras_colunas.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/lookup.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/fiscal/saldo_digitado.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/period.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation::detail {

// An entry of the product list (QUE:PRODUTO), kept in code order: its rate, and its typed opening
// balance of the period's first month, which the month opens with when no previous record does
// (fiscal::AbreMes).
struct ItemProduto {
    DecimalField<7, 3> aliquota{};
    fiscal::SaldoDigitado digitado;
};

// Stops the run: a failed write or transaction (erro set), or the user's cancel.
struct Interrupcao {
    bool cancelado = false;
    std::string erro;
};

// The page caches a run asks for (KiB), fixed, so that its memory does not grow with the movements
// the month holds. The monthly computation reads a product's month through the (product, date) keys
// of its exits and entries, each row looked up in its file out of the file's order, and the next
// product's rows lie on the same pages: those two caches hold the pages of one product's month of a
// large month (2,000,000 movements over 2,000 products: about 600 pages of exits and 400 of
// entries), else every row read is a read from the system. While the products are gathered the work
// table is only appended to (at the exits', the entries' and the cash items' places) and needs few
// pages; once every product is valued the movement files give their pages back
// (kCacheDevolvido) and the work table takes kCacheDasChaves to build its keys, so the two phases'
// caches are never held together. The other files a run reads take kCacheDaExecucao.
// Resident peak of one pass of the benchmark's month: 15.5 MB at 20,000 rows, 16.5 MB at 200,000,
// 17.3 MB at 2,000,000 (with 1 MB movement caches and the work table's 4 MB from start to end: 16.4,
// 17.6 and 18.8 MB, and the pass at 2,000,000 rows took 40 s of CPU against 22-24 s).
inline constexpr int kCacheDaExecucao = 1024;
inline constexpr int kCacheDasSaidas = 3072;
inline constexpr int kCacheDasEntradas = 2048;
inline constexpr int kCacheDoTrabalho = 512;
inline constexpr int kCacheDasChaves = 4096;
inline constexpr int kCacheDevolvido = 64;

// Sets the page cache (KiB) of a cursor already open; one the run opens takes its cache with the
// open (shell::OpcoesDaTabela::cacheKiB).
inline void MudaCache(data::FileManager& fm, int kib) { (void)fm.send("CacheKiB=" + std::to_string(kib)); }

// A failed table operation as an interruption naming what failed.
[[noreturn]] void Falha(const std::string& oque);
inline void Checa(data::Result r, const char* oque) {
    if (!r.ok()) Falha(oque);
}
// A walk's read (next or previous): true when it read a record, false past the last; a read that
// failed is an interruption naming `oque`, never the end of the records.
inline bool Lido(data::Result r, const char* oque) {
    return data::read_on(r, [&](data::Result f) { Checa(f, oque); });
}
// A one-record read (get, reget, a register look-up): true when the record was found, false when
// there is none; a read that failed is an interruption naming `oque` and the file (the thread's
// last error at that read), never taken for "none".
inline bool Achado(data::Lookup l, const char* oque) {
    switch (l) {
        case data::Lookup::found: return true;
        case data::Lookup::absent: return false;
        case data::Lookup::failed: break;
    }
    Falha(oque);
}

struct Execucao {
    Execucao(const shell::EmpresaPeriodo& p, const OpcoesCalculo& o, AvisosCalculo& a);
    ~Execucao();

    const shell::EmpresaPeriodo periodo;  // the company and month computed
    const OpcoesCalculo& opcoes;
    AvisosCalculo& avisos;
    date::Day inicio = 0, fim = 0;    // the period gathered
    int ano = 0, mes = 0;              // the month computed
    date::Day mesTrabalho = 0;         // first day of the month computed
    date::Day mesAnterior = 0;         // first day of the month before it
    std::uint32_t empresa = 0;
    ContextoRegra regra;
    bool gravaMes = true;              // the month's records are written (never for an explicit period)

    std::map<Decimal, ItemProduto> produtos;
    ProgressoCalculo progresso;
    std::vector<CfoAusente> cfosAusentes;
    bool negativo = false;             // a valued product went below zero

    std::string arquivoTrabalho;
    data::FileManager trabalho;

    // Counts one record on the first bar; false from the caller stops the run.
    void Conta();
    void Mostra();
};

// A transaction of the run with its lock wait of one second. One that cannot start shows the
// storage layer's error ("Codigo Erro N") and stops the run: no step goes on unprotected.
class TransacaoDoCalculo {
public:
    TransacaoDoCalculo(Execucao& run, std::vector<data::FileManager*> tabelas);
    // Commits inside the wait window; a failed commit stops the run naming `oque`.
    void Confirma(const char* oque);

private:
    Execucao& run_;
    data::Transaction t_;
};

// The positions (record ids) of the work rows: one band per source, so that rows of equal key
// values read in the order the sources are gathered, as the sheets and exports list them: every
// exit, then every entry, then every cash-register item, then the products' opening rows. Within a
// band the rows take the order in which their source is read (products in code order, a product's
// items in their file's (product, date) key order), whatever the order in which they are written.
inline constexpr std::int64_t kPosicaoSaidas = 1;
inline constexpr std::int64_t kPosicaoEntradas = std::int64_t{1} << 40;
inline constexpr std::int64_t kPosicaoCaixas = std::int64_t{1} << 41;
inline constexpr std::int64_t kPosicaoAberturas = std::int64_t{1} << 42;

// A product's work row held until it is valued and written, with its position.
struct LinhaDoProduto {
    LinhaTrabalho linha;
    std::int64_t posicao = 0;
};

class ReuniaoProdutos;

// The valuation of every product the gathering hands over, each product's rows written once with
// their results, the month records, the carry of the other products and the work table's keys: all
// in one transaction.
void CalculaPlanilhaMensal(Execucao& run, ReuniaoProdutos& reuniao);

// An entry a base of columns 4, 5 and 9 is taken from (CFOP 1403, 2403, 1409 or 2409).
struct EntradaDeBase {
    date::Day dia = 0;
    int cfo = 0;
    Decimal quantidade, baseIcmsPropria, aliquota;
};

// The entry bases of columns 4, 5 and 9, read from the working year's entries and the earlier
// years' files, through cursors of the run.
class BasesDaExecucao : public BasesEntradas {
public:
    explicit BasesDaExecucao(Execucao& run);
    void Abre();
    void Produto(const Decimal& aliquotaProduto) { aliquotaProduto_ = aliquotaProduto; }
    Decimal UltimasEntradas(const LinhaTrabalho& linha) override;
    Decimal DevolucaoEstoque(const LinhaTrabalho& linha) override;

private:
    data::FileManager* Ano(int ano);  // nullptr when that year's entry file does not exist
    // The product's base entries of a year's file in the key's order (product, date), read on
    // the first call for the product and year; nullptr when that year's file does not exist.
    const std::vector<EntradaDeBase>* Entradas(int ano, const Decimal& produto);

    Execucao& run_;
    Decimal aliquotaProduto_;
    data::FileManager atual_;  // the computed year's file
    shell::TabelasDoPeriodo tabelas_;  // opens atual_ (after it: closes it first)
    // The earlier years' files at their paths, read once asked for; nullptr for a year without one.
    std::map<int, std::unique_ptr<shell::OtherYearFile>> anteriores_;
    Decimal produtoLido_{-1};
    std::map<int, std::optional<std::vector<EntradaDeBase>>> lidas_;
};

}  // namespace vorel::computation::detail
