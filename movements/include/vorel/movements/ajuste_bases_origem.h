// The two bases of a year's CFOP 1409 entry items taken again from their sources: the repair of
// the window "AjustaLancEntrada". Each 1409 item of the year (read by date) takes its calculation
// base and own-operation base from the product's latest earlier 1403 or 2403 entry
// (`ProcuraBaseOrigem` for a stored item, entry_items.h: the item's own invoice passed over,
// the earlier years' files read through cursors of their own), prorated to its quantity; an item
// without a source keeps its bases. A latest source of quantity 0 cannot be prorated: its item
// keeps its bases too, and the run goes on and lists it (`semQuantidade`) for the window to tell.
// One transaction: a failure or a cancel leaves the year's entries as they were.
//
//     ResultadoAjusteBases r = AjustaBasesDeOrigem(periodo, andamento);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/shell/period.h"

namespace vorel::movements {

// A 1409 item left as it was because its latest source has quantity 0, with that source.
struct OrigemSemQuantidade {
    date::Day data = 0;  // the item's invoice
    std::string serie;
    std::uint32_t numero = 0;
    Decimal produto;
    date::Day dataOrigem = 0;  // the source's
    std::uint32_t numeroOrigem = 0;
    int anoOrigem = 0;  // the year whose file holds the source
};

struct ResultadoAjusteBases {
    std::string erro;         // UTF-8; empty when done
    bool cancelado = false;   // the progress callback said stop
    long long lidos = 0;      // entries read
    long long ajustados = 0;  // 1409 items rewritten
    std::vector<OrigemSemQuantidade> semQuantidade;  // in the order read (by date)
    bool ok() const { return erro.empty() && !cancelado; }
};


// Called once per entry read with (entries read, entries of the year's file); false stops the run
// and rolls it back.
using ProgressoAjusteBases = std::function<bool(long long, long long)>;

// The year `ano.ano` of company `ano.empresa` (the month is not used).
[[nodiscard]] ResultadoAjusteBases AjustaBasesDeOrigem(const shell::EmpresaPeriodo& ano,
                                                        const ProgressoAjusteBases& progresso = {});

}  // namespace vorel::movements
