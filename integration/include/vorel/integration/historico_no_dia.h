// What a product's rate history holds for a day, read on the caller's open `ProdutosAliq` cursor
// as the computation reads it (`shell::AliquotaProdutoData`: the rows by product and first day,
// the first row covering the day wins), without that call's fallback to the product's own rate,
// which reads the products through a cursor a register import may be using.
//
//     HistoricoNoDia h;
//     if (LeHistoricoNoDia(aliq, produto, dia, h).ok() && h.cobre && !h.aliquota.is_zero()) ...
#pragma once

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/error.h"

namespace vorel::data {
class FileManager;
}

namespace vorel::integration {

struct HistoricoNoDia {
    bool temLinha = false;  // any row of the product
    bool cobre = false;     // a row covers the day
    Decimal aliquota;       // that row's rate
};

// The first failed read; the cursor's record is left as the walk left it.
data::Result LeHistoricoNoDia(data::FileManager& aliq, const Decimal& produto, date::Day dia, HistoricoNoDia& h);

}  // namespace vorel::integration
