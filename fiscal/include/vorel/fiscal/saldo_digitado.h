// A product's typed opening balance in a month, read one way by every reader of it.
//
// The opening balances form and the opening balances' import store each balance as an entry item
// (`EntradaVorel`) with number 0, a blank series and `ENT:Saldo_Inicial` 1. A product's typed
// opening balance in a month is the sum of its items with `ENT:Saldo_Inicial` 1 dated in that
// month: two balances of 4 units at 8,00 and 6 at 18,00 open the month at 10 units and 26,00. The
// mark, not the number, makes a balance: an imported entry that came without a number is stored
// with number 0 too and is no balance. A period that starts within a month (the digital file's)
// takes the balances of that month dated from its first day, the items the computation reads.
//
// The monthly computation, the digital file's record 02 and the management sheet take the sum (the
// month's opening: fiscal::AbreMes, abertura_do_mes.h); the opening balances' browse, its listing
// and the deletion of imported balances pick the records by `EhSaldoDigitado` and show or delete
// each one, and the management text sheet's column 16 passes over them by it.
//
//     fiscal::SaldoDigitado s;
//     for (each entry item e of the product in the period) s.Soma(e, inicio);  // a reader that walks the items
//     ...or...
//     data::Lookup l = fiscal::LeSaldoDigitado(entradas, produto, mes, s);  // found, absent or failed
#pragma once

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/lookup.h"

namespace vorel::data {
class FileManager;
}
namespace vorel::dictionary {
struct EntradaVorelRec;
}

namespace vorel::fiscal {

// Whether an entry item is a typed opening balance, whatever its number and date.
bool EhSaldoDigitado(const dictionary::EntradaVorelRec& e);

// The sum of a product's typed opening balances in one month.
struct SaldoDigitado {
    Decimal quantidade, base;
    int lancamentos = 0;  // balances summed; a balance of 0 units still counts

    bool existe() const { return lancamentos > 0; }
    // Base over quantity at six places, as the monthly computation keeps its average; 0 for 0 units.
    Decimal valorUnitario() const;
    // Adds `e` when it is a typed balance dated from `desde` to the end of its month; whether it
    // was added.
    bool Soma(const dictionary::EntradaVorelRec& e, date::Day desde);
};

// Reads into `saldo` the typed opening balance of `produto` dated from `desde` to the end of its
// month (the period's first day; the first of the month for a whole month) from an open
// EntradaVorel (its record buffer and position are used): found when at least one balance is
// there, absent when none, failed when a read failed (the thread's last error names the file;
// `saldo` then holds what was read before it and is not to be used).
data::Lookup LeSaldoDigitado(data::FileManager& entradas, const Decimal& produto, date::Day desde, SaldoDigitado& saldo);

}  // namespace vorel::fiscal
