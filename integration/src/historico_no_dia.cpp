// A product's rate history on a day (historico_no_dia.h).
#include "vorel/integration/historico_no_dia.h"

#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"

namespace vorel::integration {

// Finds the rate row of `produto` whose span holds `dia`. It walks that product's rows in the
// initial-date key's order and stops at the first covering one. It sets `temLinha` once the
// product has any row read, and sets `cobre` and `aliquota` only when a row covers the day.
data::Result LeHistoricoNoDia(data::FileManager& aliq, const Decimal& produto, date::Day dia, HistoricoNoDia& h) {
    h = {};
    auto& a = aliq.rec<dictionary::ProdutosAliqRec>();
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    // The code is read back as the field holds it, so the loop compares like with like.
    const Decimal codigo = a.CODIGO_PRODUTO;
    if (data::Result r = aliq.set_at(dictionary::keys::PALIQ_Key_Data_Inicial); !r.ok()) return r;
    for (;;) {
        const data::Result r = aliq.next();
        if (r == data::kRecordNotAvailable) return data::kNoError;
        if (!r.ok()) return r;
        if (a.CODIGO_PRODUTO.value() != codigo) return data::kNoError;
        h.temLinha = true;
        // A DATA_FINAL of 0 leaves the span open: a row starting 01/03 with no end covers 10/07
        // and every later day.
        if (a.DATA_INICIAL <= dia && (a.DATA_FINAL == 0 || dia <= a.DATA_FINAL)) {
            h.cobre = true;
            h.aliquota = a.ALIQUOTA;
            return data::kNoError;
        }
    }
}

}  // namespace vorel::integration
