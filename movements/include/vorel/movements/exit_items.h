// Exit items (`SaidaVorel`) as the program checks and writes them, with or without a window: the
// exit form `Usaidas` and the exit imports call the same steps.
//
// - `ValorSaidaNaData`: the product's exit unit value in force on a date (`TabelaValorProdutoSaida`,
//   the record with the latest date not after it), from which `BaseAutomaticaSaida` makes the
//   automatic base: quantity × value.
// - The checks of a confirmed exit: the sheet column of code and complement (`fiscal::ColunaDoCfo`;
//   `fiscal::ColunaDeEntrada` for columns 1 and 7), `SaidaRepetida` (same date, number, series, CFOP code and
//   product already stored) and `LoteAceito` (with lots required, the lot must be registered for
//   the product), each answering found, absent or failed (data::Lookup); the code's working year is
//   `fiscal::CfoDoPeriodo`.
// - What is written beside the item, inside the caller's transaction, is the month balance mark
//   `fiscal::MarcaSaldoDoMes` (vorel/fiscal/saldo_do_mes.h) and, from the form, the counting lines.
//
//     data::Transaction tx({&saidas, &saldos});
//     if (tx.status().ok() && fiscal::MarcaSaldoDoMes(saldos, item.CodMercadoria, competencia, item.Alicota, false).ok() &&
//         saidas.add().ok())
//         (void)tx.commit();
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/error.h"
#include "vorel/data/lookup.h"

namespace vorel::data {
class FileManager;
}
namespace vorel::dictionary {
struct SaidaVorelRec;
}

namespace vorel::movements {

// A value looked up in a table: `valor` when found, nullopt when there is none; `falha` the read
// that failed (then no value, never a guess; the thread's last error names the file).
struct [[nodiscard]] ValorLido {
    std::optional<Decimal> valor;
    data::Result falha;
    bool ok() const { return falha.ok(); }
};

// `valores` is an open TabelaValorProdutoSaida; its buffer is used for the search.
ValorLido ValorSaidaNaData(data::FileManager& valores, const Decimal& produto, date::Day data);
// Quantity × the value in force on the item's date; no value when the product has none by then.
ValorLido BaseAutomaticaSaida(data::FileManager& valores, const dictionary::SaidaVorelRec& item);

// Another item with the item's date, number, series, CFOP code and product is stored
// (`SAI0:KEY:DATANUMSERIECFOPROD`): found, absent, or failed when the file could not be read (the
// thread's last error names it; the duplicate question then has no answer and the save stops).
// `saidas0` is an open SaidaVorel0 cursor.
data::Lookup SaidaRepetida(data::FileManager& saidas0, const dictionary::SaidaVorelRec& item);

// With `loteObrigatorio` (BComuns\Vorel.ini [Parametros] Lote 1), a `LoteVorel` record of this lot
// and product must exist (any type): found when it does, absent when it does not, failed when the
// lots could not be read (never a lot taken for registered or not). Without it every lot, blank
// included, passes: found.
data::Lookup LoteAceito(data::FileManager& lotes, bool loteObrigatorio, std::string_view lote, const Decimal& produto);

}  // namespace vorel::movements
