// A product's typed opening balance in a month.
#include "vorel/fiscal/saldo_digitado.h"

#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::fiscal {

bool EhSaldoDigitado(const dictionary::EntradaVorelRec& e) { return e.Saldo_Inicial == 1; }

Decimal SaldoDigitado::valorUnitario() const { return Decimal::divide_or_zero(base, quantidade).rounded(6); }

bool SaldoDigitado::Soma(const dictionary::EntradaVorelRec& e, date::Day desde) {
    if (!EhSaldoDigitado(e) || e.DataEmissao <= 0 || e.DataEmissao < desde ||
        date::first_of_month(e.DataEmissao) != date::first_of_month(desde))
        return false;
    quantidade += e.Quantidade.value();
    base += e.BaseICMS.value();
    ++lancamentos;
    return true;
}

data::Lookup LeSaldoDigitado(data::FileManager& entradas, const Decimal& produto, date::Day desde, SaldoDigitado& saldo) {
    saldo = {};
    const date::Day ultimo = date::last_of_month(desde);
    auto& e = entradas.rec<dictionary::EntradaVorelRec>();
    entradas.clear_record();
    e.CodMercadoria = produto;
    e.DataEmissao = desde;
    if (!entradas.set_at(dictionary::keys::ENT_KEY_PRODUTODATA).ok()) return data::Lookup::failed;
    // The product's items from `desde` to the month's end, in date order: every one is looked at, a balance is summed.
    data::ReadOn lendo(entradas);
    while (lendo.next() && e.CodMercadoria.value() == produto && e.DataEmissao <= ultimo) saldo.Soma(e, desde);
    if (lendo.failed()) {
        (void)lendo.failure();  // the thread's last error names the file again
        return data::Lookup::failed;
    }
    return saldo.existe() ? data::Lookup::found : data::Lookup::absent;
}

}  // namespace vorel::fiscal
