// The month clean-ups and the recalculation of entry items (vorel/computation/manutencao_mes.h).
#include "passo_interrompido.h"
#include "vorel/computation/manutencao_mes.h"

#include <algorithm>
#include <tuple>

#include "vorel/computation/regras_colunas.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation {
namespace {

namespace keys = dictionary::keys;
using dictionary::SaidaVorelRec;
using dictionary::SaldosVorelRec;

using namespace passo;

// A record read again at the place the step found it a moment before: one gone, or a read that
// failed, stops the step.
void Relido(data::Lookup l, const char* oque) {
    if (l != data::Lookup::found) Falha(oque);
}


// The month records of `mes`'s month (positions), read through SQEL:KEY:DATA from its first day to
// its last.
std::vector<data::Position> RegistrosDoMes(data::FileManager& saldos, date::Day mes) {
    // Only positions are collected, so the caller can remove records afterwards without disturbing
    // this key walk. For example, a day in March gives the range 1 March to 31 March, and the
    // first record read past 31 March ends the loop.
    std::vector<data::Position> out;
    auto& s = saldos.rec<SaldosVorelRec>();
    saldos.clear_record();
    s.Competencia = date::first_of_month(mes);
    Checa(saldos.set_at(keys::SQEL_KEY_DATA), "Lendo os saldos do mês");
    const date::Day ultimo = date::last_of_month(mes);
    while (Lido(saldos.next(), "Lendo os saldos do mês") && s.Competencia <= ultimo) out.push_back(saldos.position());
    return out;
}

// Whether an exit lowers the stock (a stock-raising return never does).
bool BaixaEstoque(const SaidaVorelRec& s) {
    // A zero or negative quantity never counts as lowering the stock, whatever the CFO.
    return s.Quantidade.value() > Decimal(0) && !fiscal::RetornaAoEstoque(s.CFO);
}

}  // namespace

// All removals share one transaction. On a failure or a cancel, r is reset, so only the error or
// the cancel flag is reported and the counts are dropped.
ResultadoLimpeza ExcluiAliquotasZeradas(const shell::EmpresaPeriodo& periodo, const ProgressoManutencao& progresso) {
    ResultadoLimpeza r;
    const date::Day mes = periodo.Inicio();
    try {
        shell::TabelasDoPeriodo tabelas(periodo);
        data::FileManager& saldos = Abre(tabelas, dictionary::SaldosVorel(), "Abrindo os saldos");
        data::Transaction t({&saldos}, 1);
        Checa(t.status(), "Iniciando a transação");
        // The total is every record in the file, not only the month's, so the progress may stop
        // short of it.
        const long long total = saldos.records();
        long long feitos = 0;
        for (auto p : RegistrosDoMes(saldos, mes)) {
            // The callback is called before each record; returning false throws Cancelou and
            // abandons the step before commit.
            if (progresso && !progresso(++feitos, total)) throw Cancelou{};
            // After the collection the buffer holds the last record read, so each position is
            // loaded again before its rate is checked.
            Relido(saldos.reget(p), "Lendo um saldo do mês");
            // Only a rate exactly equal to zero is removed; every other rate is kept.
            if (saldos.rec<SaldosVorelRec>().Aliquota.value() != Decimal(0)) continue;
            Checa(saldos.remove(), "Excluindo um saldo de alíquota zero");
            ++r.saldosExcluidos;
        }
        Checa(t.commit(), "Confirmando a exclusão");
    } catch (const Falhou& f) {
        r = {};
        r.erro = f.oque;
    } catch (const Cancelou&) {
        r = {};
        r.cancelado = true;
    }
    return r;
}

// For each month record with a negative product quantity, the product's stock-lowering exits of
// that month are removed, latest first, until the deficit is covered. The record itself is removed
// after them. Example: a deficit of -5, with exits of 3 and then 4 going backwards: -5+3=-2, then
// -2+4=2, so the loop stops and both exits go.
ResultadoLimpeza ExcluiSaldoNegativo(const shell::EmpresaPeriodo& periodo, const ProgressoManutencao& progresso) {
    ResultadoLimpeza r;
    const date::Day mes = periodo.Inicio();
    try {
        shell::TabelasDoPeriodo tabelas(periodo);
        data::FileManager& saldos = Abre(tabelas, dictionary::SaldosVorel(), "Abrindo os saldos");
        data::FileManager& saidas = Abre(tabelas, dictionary::SaidaVorel(), "Abrindo as saídas");
        data::Transaction t({&saldos, &saidas}, 1);
        Checa(t.status(), "Iniciando a transação");
        const long long total = saldos.records();
        long long feitos = 0;
        auto& s = saldos.rec<SaldosVorelRec>();
        auto& sai = saidas.rec<SaidaVorelRec>();
        for (auto p : RegistrosDoMes(saldos, mes)) {
            if (progresso && !progresso(++feitos, total)) throw Cancelou{};
            Relido(saldos.reget(p), "Lendo um saldo do mês");
            if (s.QuantProdutos.value() >= Decimal(0)) continue;
            // The deficit starts at the negative balance and rises with each exit taken.
            Decimal deficit = s.QuantProdutos.value();
            // A row whose text names no code (the product rule: blank, lettered) has no exits: only
            // the row goes. Code 0 is the row of the items of no product, whose exits are under 0.
            const std::optional<shell::CodigoProduto> codigo = shell::CodigoProduto::DoTexto(s.Produto.value());
            // The month is taken from the record's own Competencia, not from the period.
            const date::Day ultimo = date::last_of_month(s.Competencia);
            // The product's exits of the month, from its last day backwards.
            std::vector<data::Position> apagar;
            if (codigo) {
                const Decimal& produto = codigo->valor();
                saidas.clear_record();
                sai.CodMercadoria = produto;
                sai.DataSaida = ultimo;
                Checa(saidas.set_at(keys::SAI_KEY_PRODUTODATA), "Lendo as saídas do produto");
                while (deficit < Decimal(0) && Lido(saidas.previous(), "Lendo as saídas do produto")) {
                    // The backward walk ends on leaving the product or on reaching a day before
                    // the month's first.
                    if (sai.CodMercadoria.value() != produto || sai.DataSaida < date::first_of_month(ultimo)) break;
                    // An exit that does not lower the stock is passed over, but the walk goes on.
                    if (!BaixaEstoque(sai)) continue;
                    deficit += sai.Quantidade.value();
                    apagar.push_back(saidas.position());
                }
            }
            // Removals wait until the walk is over, so they do not move the cursor it is stepping
            // with.
            for (auto q : apagar) {
                Relido(saidas.reget(q), "Lendo uma saída");
                Checa(saidas.remove(), "Excluindo uma saída");
                ++r.saidasExcluidas;
            }
            // The month record is made current again before remove, which acts on the current
            // record.
            Relido(saldos.reget(p), "Lendo um saldo do mês");
            Checa(saldos.remove(), "Excluindo um saldo negativo");
            ++r.saldosExcluidos;
        }
        Checa(t.commit(), "Confirmando a exclusão");
    } catch (const Falhou& f) {
        r = {};
        r.erro = f.oque;
    } catch (const Cancelou&) {
        r = {};
        r.cancelado = true;
    }
    return r;
}

namespace {

// The latest unit value of `produto` on or before `data`; 0 when none is in force.
Decimal ValorEmVigor(data::FileManager& valores, const Decimal& produto, date::Day data) {
    auto& v = valores.rec<dictionary::TabValorIndProdutoRec>();
    valores.clear_record();
    v.CODPRODUTO = produto;
    v.COMPETENCIA = data;
    Checa(valores.set_at(keys::TVP_KEY_COMPPRODUTO), "Lendo a tabela de valores");
    if (!Lido(valores.previous(), "Lendo a tabela de valores")) return Decimal(0);
    // A record of another product, or one dated after data, means no value is in force.
    if (v.CODPRODUTO.value() != produto || v.COMPETENCIA > data) return Decimal(0);
    return v.VALOR.value();
}

// The product's rate in the register; 0 for a product not registered. A read that fails stops the
// recalculation naming the products' file, before the entry is written.
Decimal AliquotaDoProduto(data::FileManager& produtos, const Decimal& produto) {
    const auto& p = produtos.rec<dictionary::ProdutosRec>();
    // An absent product gives rate 0; a failed read stops the step through Achado.
    return Achado(fiscal::LeProdutoPorCodigo(produtos, produto), "Lendo os produtos") ? p.Alicota.value() : Decimal(0);
}

}  // namespace

// Item positions are gathered before the transaction starts. Each item is then rewritten, and only
// items with a value in force get their base and ICMS recomputed. Example: a value of 2.50 times a
// quantity of 40 gives a base of 100.00; at rate 18 the ICMS is 100.00*18/100 = 18.00.
ResultadoRecalculo RecalculaEntradas(const shell::EmpresaPeriodo& periodo, const OpcoesRecalculo& o,
                                     const ProgressoManutencao& progresso) {
    ResultadoRecalculo r;
    try {
        shell::TabelasDoPeriodo tabelas(periodo);
        data::FileManager& entradas = Abre(tabelas, dictionary::EntradaVorel(), "Abrindo as entradas");
        data::FileManager& valores = Abre(tabelas, dictionary::TabValorIndProduto(), "Abrindo a tabela de valores");
        data::FileManager& produtos = Abre(tabelas, dictionary::Produtos(), "Abrindo os produtos");
        auto& e = entradas.rec<dictionary::EntradaVorelRec>();

        // The period's items, in the reading order of the choice.
        std::vector<data::Position> itens;
        entradas.clear_record();
        e.DataEmissao = o.inicio;
        if (!o.todos) e.CodMercadoria = o.produto;
        // With all products the walk is by date alone; otherwise it is by product then date,
        // starting at the chosen product.
        Checa(entradas.set_at(o.todos ? keys::ENT_KEY_DATA : keys::ENT_KEY_PRODUTODATA), "Lendo as entradas");
        while (Lido(entradas.next(), "Lendo as entradas")) {
            if (!o.todos && e.CodMercadoria.value() != o.produto) break;
            // A date past the end ends the reading in either key order.
            if (e.DataEmissao > o.fim) break;
            itens.push_back(entradas.position());
        }

        data::Transaction t({&entradas}, 1);
        Checa(t.status(), "Iniciando a transação");
        long long feitos = 0;
        for (auto p : itens) {
            Relido(entradas.reget(p), "Lendo uma entrada");
            const Decimal valor = ValorEmVigor(valores, e.CodMercadoria.value(), e.DataEmissao);
            if (valor != Decimal(0)) {
                e.BaseICMS = valor * e.Quantidade.value();
                e.ValorICMS = e.BaseICMS.value() * AliquotaDoProduto(produtos, e.CodMercadoria.value()) / Decimal(100);
            }
            // Items with no value in force are written back unchanged, but they are still listed.
            Checa(entradas.put(), "Gravando uma entrada");
            r.linhas.push_back({e.DataEmissao, std::string(e.Serie.clipped()), e.Numero, e.CodMercadoria.value(),
                                e.Quantidade.value(), e.BaseICMS.value()});
            // Progress is reported after each write, against the number of items collected.
            if (progresso && !progresso(++feitos, static_cast<long long>(itens.size()))) throw Cancelou{};
        }
        Checa(t.commit(), "Confirmando o recálculo");
    } catch (const Falhou& f) {
        r = {};
        r.erro = f.oque;
    } catch (const Cancelou&) {
        r = {};
        r.cancelado = true;
    }
    // The listing is ordered by date, series, number and product, whatever key was read. The sort
    // is stable, so ties keep their reading order. After a failure or cancel, r.linhas is empty.
    std::stable_sort(r.linhas.begin(), r.linhas.end(), [](const LinhaRecalculo& a, const LinhaRecalculo& b) {
        return std::tie(a.data, a.serie, a.numero, a.produto) < std::tie(b.data, b.serie, b.numero, b.produto);
    });
    return r;
}

}  // namespace vorel::computation
