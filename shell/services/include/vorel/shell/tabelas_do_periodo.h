// The tables a library call reads and writes for one company's month, opened at that period's files.
//
// `TabelasDoPeriodo` is how a library call given a period (period.h) reaches a table: a company
// table (one whose file the company's or the year's names give: products, rate history, suppliers
// and customers, entries, exits, balances, ...) opens at the file of the period's company and year,
// the company's own or the office's shared one as the company's record says (`AbreNoAno`,
// other_year.h); an office-wide register (CFOP, companies, ...) opens at its name variable. The
// working company and year of the windows, and the name variables of the company tables, play no
// part. Made without a period it opens the office's registers only (a company table is refused).
// Everything it opened it closes when it goes, newest first.
//
// `Abre(t)` gives a cursor of its own on `t` (several on one table are several cursors); `Abre(fm)`
// opens a cursor the caller holds (a member, or the thread's dictionary object that other code
// reads through), which must outlive this object; one already open (a run holds the thread's
// object open for many calls) is only counted once more and reads where it stands. Per cursor a
// caller may ask a page cache (a pass over a large file reads each page once), an open mode, and
// `data::AbreArquivo`'s standard warnings on a failure (a report that stops with the box an open
// at the name variable would show). `Le` takes one read lock over the cursors open so far
// (and any others given) for a run that only reads: each read outside it would take and drop the
// files' locks. Nothing is written under it; it is let go (rolled back) before the cursors close.
//
//     TabelasDoPeriodo tabelas(periodo);
//     auto& produtos = tabelas.Abre(dictionary::Produtos(), {.cacheKiB = 1024});
//     if (!produtos.aberta.ok()) ...report it
//     auto& cfo = tabelas.Abre(dictionary::CFO());            // the office's register
//     if (!tabelas.Le().ok()) ...in use by another workstation
//     produtos.f.rec<dictionary::ProdutosRec>().Codigo = 10;
//     if (produtos.f.get(...) == data::Lookup::failed) ...report it: the last error names the file
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vorel/data/file_manager.h"
#include "vorel/data/open_mode.h"
#include "vorel/shell/period.h"

namespace vorel::data {
class Transaction;
}

namespace vorel::shell {

struct OpcoesDaTabela {
    int cacheKiB = 0;     // the cursor's page cache in KiB; 0 keeps the driver's
    // A file the caller fixed (a window's target when it opened, a run's own table); none: the
    // period's. A name given empty is no file: the open fails, never falls back on the period's.
    std::optional<std::string> arquivo{};
    std::uint8_t modo = data::open_mode::kShared;  // open_mode.h
    bool avisa = false;   // a failure shown as data::AbreArquivo shows it (open_table.h), which may halt
};

class TabelasDoPeriodo {
public:
    // A cursor of this object's own and how its open went.
    struct Tabela {
        data::FileManager f;
        data::Result aberta;
        explicit Tabela(const data::TableDesc& t) : f(t) {}
    };

    explicit TabelasDoPeriodo(const EmpresaPeriodo& periodo);
    TabelasDoPeriodo();  // the office's registers only
    ~TabelasDoPeriodo();
    TabelasDoPeriodo(const TabelasDoPeriodo&) = delete;
    TabelasDoPeriodo& operator=(const TabelasDoPeriodo&) = delete;

    const EmpresaPeriodo& periodo() const { return periodo_; }

    // A new cursor on `t` opened at the period's file; `aberta` says how the open went.
    Tabela& Abre(const data::TableDesc& t, const OpcoesDaTabela& opcoes = {});
    // Opens the caller's cursor `fm` at the period's file; closed when this object goes.
    [[nodiscard]] data::Result Abre(data::FileManager& fm, const OpcoesDaTabela& opcoes = {});
    // One read lock over every cursor open here and `outras`, waiting up to `esperaSegundos` for
    // another workstation's writes (32 when the wait runs out); held until `Solta` or the end.
    [[nodiscard]] data::Result Le(const std::vector<data::FileManager*>& outras = {}, int esperaSegundos = 10);
    void Solta();

private:
    EmpresaPeriodo periodo_;
    bool comPeriodo_;
    std::deque<Tabela> proprias_;
    std::vector<data::FileManager*> abertas_;  // in the order they opened
    std::unique_ptr<data::Transaction> leitura_;
};

}  // namespace vorel::shell
