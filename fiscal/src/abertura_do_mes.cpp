// A product's opening in a month (abertura_do_mes.h).
#include "vorel/fiscal/abertura_do_mes.h"

#include "vorel/data/file_manager.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/saldos_do_produto.h"

namespace vorel::fiscal {

// The quantity is always kept, but the unit value and base are copied only for a non-zero
// quantity; with a quantity of 0 they keep their default values, whatever was passed.
SaldoDeAbertura::SaldoDeAbertura(const Decimal& quantidade, const Decimal& valorUnitario, const Decimal& base)
    : quantidade_(quantidade) {
    if (quantidade.is_zero()) return;  // no unit: no unit value, no base
    valorUnitario_ = valorUnitario;
    base_ = base;
}

// This overload wraps the balances file in a SaldosPorProduto and hands over to the overload
// below, so both read rows the same way.
data::Lookup LeSaldoDoMesAnterior(data::FileManager& saldos, const Decimal& produto, date::Day mes,
                                  const Decimal& aliquota, SaldoDoMesAnterior& saldo) {
    SaldosPorProduto porProduto(saldos);
    return LeSaldoDoMesAnterior(porProduto, produto, mes, aliquota, saldo);
}

data::Lookup LeSaldoDoMesAnterior(SaldosPorProduto& saldos, const Decimal& produto, date::Day mes,
                                  const Decimal& aliquota, SaldoDoMesAnterior& saldo) {
    // The output is cleared first, so a failed or absent look-up never leaves figures from an
    // earlier product in it.
    saldo = {};
    // The product's rows of the month, however their text was written (the product rule).
    std::vector<LinhaDeSaldo> linhas;
    if (!saldos.Linhas(produto, date::first_of_month(mes), linhas).ok()) return data::Lookup::failed;
    if (linhas.empty()) return data::Lookup::absent;
    // At the rate, else the month's first at any rate.
    const LinhaDeSaldo* achada = &linhas.front();
    for (const LinhaDeSaldo& l : linhas)
        if (l.saldo.Aliquota.value() == aliquota) {
            achada = &l;
            break;
        }
    const dictionary::SaldosVorelRec& q = achada->saldo;
    saldo.achou = true;
    saldo.quantidade = q.QuantProdutos.value();
    saldo.valorUnitario = q.ValorUnit.value();
    saldo.base = q.BaseAcunulada.value();
    saldo.aliquota = q.Aliquota.value();
    saldo.valorUnitarioAnterior = q.ValorUnit_Ant.value();
    return data::Lookup::found;
}

// The previous month wins when its quantity, unit value and base add up to more than zero. For
// example, 0 + 0 + 0 falls through to the typed balance, while a quantity of -2 with a base of 5
// sums to 3 and is still taken.
AberturaDoMes AbreMes(const SaldoDoMesAnterior& anterior, const SaldoDigitado& digitado) {
    if ((anterior.quantidade + anterior.valorUnitario + anterior.base).sign() > 0)
        return {SaldoDeAbertura(anterior.quantidade, anterior.valorUnitario, anterior.base), OrigemAbertura::MesAnterior};
    // A typed balance is used only when the previous month gave nothing; with neither, the default
    // opening is returned.
    if (digitado.existe())
        return {SaldoDeAbertura(digitado.quantidade, digitado.valorUnitario(), digitado.base), OrigemAbertura::Digitado};
    return {};
}

}  // namespace vorel::fiscal
