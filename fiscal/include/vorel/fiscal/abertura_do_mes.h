// A product's opening in a month: the one way the books open it, and the rule every opening keeps.
//
// The books (the monthly computation and the monthly sheet that prints its rows, the management
// sheet in its page and text forms) open a product's month alike, through `AbreMes`:
// 1. the previous month's balance record (`LeSaldoDoMesAnterior`: the record of the month before
//    at the product's rate on that month's first day, else the month's record at any rate; in
//    January the previous year's December, from that year's file, which the caller opens) when its
//    quantity, unit value and base add up to more than 0;
// 2. else the product's typed opening balance of the month (fiscal::SaldoDigitado);
// 3. else nothing: 0 units at 0,00.
//
// Whatever it came from, an opening holds no base without a unit: a quantity of 0 opens with unit
// value and base 0 (`SaldoDeAbertura`, built only through that rule). A balance typed at 0 units and
// 2,00 opens at 0,00, so an entry of 2 units at 4,00 leaves 4,00, never 6,00.
//
// The digital file's record 02 chooses its own way (the typed balance first, then the last stored
// balance of a month with movement) and takes only the rule, by building its `SaldoDeAbertura`.
//
//     fiscal::SaldoDoMesAnterior anterior;
//     if (fiscal::LeSaldoDoMesAnterior(saldos, produto, mesAnterior, aliquota, anterior) == data::Lookup::failed) ...stop
//     const fiscal::AberturaDoMes a = fiscal::AbreMes(anterior, digitado);
//     a.saldo.quantidade(), a.saldo.valorUnitario(), a.saldo.base(); a.origem
#pragma once

#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/data/lookup.h"
#include "vorel/fiscal/saldo_digitado.h"

namespace vorel::data {
class FileManager;
}

namespace vorel::fiscal {

class SaldosPorProduto;

// An opening balance, whose quantity of 0 carries unit value and base 0.
class SaldoDeAbertura {
public:
    SaldoDeAbertura() = default;  // 0 units at 0,00
    SaldoDeAbertura(const Decimal& quantidade, const Decimal& valorUnitario, const Decimal& base);

    const Decimal& quantidade() const { return quantidade_; }
    const Decimal& valorUnitario() const { return valorUnitario_; }
    const Decimal& base() const { return base_; }

private:
    Decimal quantidade_, valorUnitario_, base_;
};

// The previous month's balance record of a product, as the opening and the computation read it;
// all 0 when there is none.
struct SaldoDoMesAnterior {
    bool achou = false;
    Decimal quantidade, valorUnitario, base;
    Decimal aliquota;               // the rate of the record found
    Decimal valorUnitarioAnterior;  // SQEL:ValorUnit_Ant
};

// Reads into `saldo` the balance record of `produto` for the month of `mes` (its first day) from
// an open SaldosVorel (its buffer is used): the record at `aliquota` (the product's rate on that
// day), else the first of that month at any rate; the product's records found by the product rule
// whatever their text ("01" is product 1's: saldos_do_produto.h). Found, absent (`saldo` all 0) or failed (the
// thread's last error names the file; `saldo` is not to be used).
data::Lookup LeSaldoDoMesAnterior(data::FileManager& saldos, const Decimal& produto, date::Day mes,
                                  const Decimal& aliquota, SaldoDoMesAnterior& saldo);
// The same through a run's `SaldosPorProduto` of that file (saldos_do_produto.h).
data::Lookup LeSaldoDoMesAnterior(SaldosPorProduto& saldos, const Decimal& produto, date::Day mes,
                                  const Decimal& aliquota, SaldoDoMesAnterior& saldo);

enum class OrigemAbertura { MesAnterior, Digitado, Nenhuma };

struct AberturaDoMes {
    SaldoDeAbertura saldo;
    OrigemAbertura origem = OrigemAbertura::Nenhuma;
};

// The month's opening of a product: the previous month's record when its quantity, unit value and
// base add up to more than 0, else the typed balance, else nothing; the rule of a quantity of 0 over
// each.
AberturaDoMes AbreMes(const SaldoDoMesAnterior& anterior, const SaldoDigitado& digitado);

}  // namespace vorel::fiscal
