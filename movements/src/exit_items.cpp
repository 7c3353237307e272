// The steps of an exit item that hold without a window: automatic base, checks, balance marks.
#include "vorel/movements/exit_items.h"

#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"

namespace vorel::movements {

namespace keys = dictionary::keys;
using dictionary::SaidaVorelRec;

// The product's output value in force on a day. A failed read gives no value with the read's
// result. No value and no error is given for any of these: the end of the file, a record of
// another product, or a record dated after the day.
ValorLido ValorSaidaNaData(data::FileManager& valores, const Decimal& produto, date::Day data) {
    auto& v = valores.rec<dictionary::TabelaValorProdutoSaidaRec>();
    valores.clear_record();
    v.CODPRODUTO = produto;
    v.DATA = data;
    // The last record at or before (product, date) in product-then-date order.
    data::Result r = valores.set_at(keys::TVPS_KEY_DATAPRODUTO);
    if (r.ok()) r = valores.previous();
    if (data::step(r) == data::Step::failed) return {std::nullopt, r};
    // Stepping back past this product's first record reaches another product's record, so the
    // product is checked as well as the date.
    if (!r.ok() || static_cast<const Decimal&>(v.CODPRODUTO) != produto || v.DATA > data) return {};
    return {static_cast<const Decimal&>(v.VALOR), data::kNoError};
}

// The automatic base is the quantity times the value in force on the output date: quantity 3 at
// 2.50 gives 7.50. When there is no value, the lookup's result is passed on as it came.
ValorLido BaseAutomaticaSaida(data::FileManager& valores, const SaidaVorelRec& item) {
    ValorLido lido = ValorSaidaNaData(valores, item.CodMercadoria, item.DataSaida);
    if (lido.valor) lido.valor = static_cast<const Decimal&>(item.Quantidade) * *lido.valor;
    return lido;
}

// Seeks an output already recorded with the same date, number, series, CFO and product, building
// the key in saidas0's own buffer; found means the item repeats one.
data::Lookup SaidaRepetida(data::FileManager& saidas0, const SaidaVorelRec& item) {
    auto& s = saidas0.rec<SaidaVorelRec>();
    saidas0.clear_record();
    s.DataSaida = item.DataSaida;
    s.Numero = item.Numero;
    s.Serie = item.Serie;
    s.CFO = item.CFO;
    s.CodMercadoria = item.CodMercadoria;
    return saidas0.get(keys::SAI0_KEY_DATANUMSERIECFOPROD);
}

// When no lot is required, any lot, even an empty one, is accepted without a read. Otherwise the
// lot must be registered for this product, and a failed read is passed on.
data::Lookup LoteAceito(data::FileManager& lotes, bool loteObrigatorio, std::string_view lote, const Decimal& produto) {
    if (!loteObrigatorio) return data::Lookup::found;
    auto& l = lotes.rec<dictionary::LoteVorelRec>();
    lotes.clear_record();
    l.LOTE = lote;
    l.CODPRODUTO = produto;
    return lotes.get(keys::LTC_KEY_LOTEPROD);
}

}  // namespace vorel::movements
