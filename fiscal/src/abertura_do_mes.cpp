// A product's opening in a month (abertura_do_mes.h).
#include "vorel/fiscal/abertura_do_mes.h"

#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"

namespace vorel::fiscal {

SaldoDeAbertura::SaldoDeAbertura(const Decimal& quantidade, const Decimal& valorUnitario, const Decimal& base)
    : quantidade_(quantidade) {
    if (quantidade.is_zero()) return;  // no unit: no unit value, no base
    valorUnitario_ = valorUnitario;
    base_ = base;
}

data::Lookup LeSaldoDoMesAnterior(data::FileManager& saldos, const Decimal& produto, date::Day mes,
                                  const Decimal& aliquota, SaldoDoMesAnterior& saldo) {
    saldo = {};
    auto& q = saldos.rec<dictionary::SaldosVorelRec>();
    const auto chave = [&] {
        saldos.clear_record();
        q.Produto = produto.to_string();
        q.Competencia = date::first_of_month(mes);
    };
    chave();
    q.Aliquota = aliquota;
    data::Lookup lido = saldos.get(dictionary::keys::SQEL_KEY_PRODDATAALIQUOTA);
    if (lido == data::Lookup::absent) {  // none at the month's rate: the month's record at any rate
        chave();
        lido = saldos.get(dictionary::keys::SQEL_KEY_PROD_DATA);
    }
    if (lido != data::Lookup::found) return lido;
    saldo.achou = true;
    saldo.quantidade = q.QuantProdutos.value();
    saldo.valorUnitario = q.ValorUnit.value();
    saldo.base = q.BaseAcunulada.value();
    saldo.aliquota = q.Aliquota.value();
    saldo.valorUnitarioAnterior = q.ValorUnit_Ant.value();
    return lido;
}

AberturaDoMes AbreMes(const SaldoDoMesAnterior& anterior, const SaldoDigitado& digitado) {
    if ((anterior.quantidade + anterior.valorUnitario + anterior.base).sign() > 0)
        return {SaldoDeAbertura(anterior.quantidade, anterior.valorUnitario, anterior.base), OrigemAbertura::MesAnterior};
    if (digitado.existe())
        return {SaldoDeAbertura(digitado.quantidade, digitado.valorUnitario(), digitado.base), OrigemAbertura::Digitado};
    return {};
}

}  // namespace vorel::fiscal
