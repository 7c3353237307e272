// The opening balances' search of the digital file's writer (arquivo_magnetico.h): a product's
// balance at the start of the period, read from the company's year files of the period's year
// and the years before it.
//
// - `Digitado`: the balance typed for the period's first month, the sum of the product's balances
//   dated in that month (fiscal::SaldoDigitado, as the monthly computation reads them).
// - `MovimentoNoInicio`: whether the product moved in the period's first month (an exit, an entry
//   or a cash-register item).
// - `Anterior`: the last stored balance (SaldosVorel; the product's rows found by the product rule,
//   fiscal::LeLinhasDoProduto: "01" is product 1's) of a month in which the product moved,
//   searched backwards from the month before the period's first month, year by year while a year
//   has its balance file.
//
// Each year's SaldosVorel, SaidaVorel, EntradaVorel and MovMaqRegistradora open at their files on
// cursors of their own (shell::TabelasDoPeriodo at the file of that year), at the first look-up
// in the year, under one read lock while the search lasts (each look-up outside it would take and
// drop the file's lock). A year without one of these files reads as without its rows; the file is
// never created. No name variable moves: a window on another thread still finds the working
// year. `Solta` closes every year once the search is over.
//
// Either is an opening balance (fiscal::SaldoDeAbertura): a quantity of 0 opens at 0,00, as the
// books open every month, whatever base the typed or stored balance holds beside it.
//
//     SaldosAnteriores saldos(pedido);
//     fiscal::SaldoDeAbertura saldo;
//     if (!saldos.Digitado(produto, saldo)) saldos.Anterior(produto, saldo);
//     saldos.Solta();
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "vorel/computation/arquivo_magnetico.h"
#include "vorel/core/date.h"
#include "vorel/core/decimal.h"
#include "vorel/fiscal/abertura_do_mes.h"
#include "vorel/fiscal/saldos_do_produto.h"

namespace vorel::computation::magnetico {

class SaldosAnteriores {
public:
    explicit SaldosAnteriores(const PedidoArquivo& pedido);
    ~SaldosAnteriores();
    SaldosAnteriores(const SaldosAnteriores&) = delete;
    SaldosAnteriores& operator=(const SaldosAnteriores&) = delete;

    // The typed balance of the period's first month into `saldo`; false when none.
    bool Digitado(const Decimal& produto, fiscal::SaldoDeAbertura& saldo);
    bool MovimentoNoInicio(const Decimal& produto);
    // The balance before the period into `saldo` (0 units at 0,00 when none), whatever its rate: a
    // month's records lie on its first day, before the search's limit, at every rate.
    void Anterior(const Decimal& produto, fiscal::SaldoDeAbertura& saldo);
    void Solta();

private:
    class Ano;
    Ano& DoAno(int ano);

    std::uint32_t empresa_;
    date::Day inicio_;
    std::map<int, std::unique_ptr<Ano>> anos_;
    std::vector<fiscal::LinhaDeSaldo> linhas_;  // a product's balance rows of one year
};

}  // namespace vorel::computation::magnetico
