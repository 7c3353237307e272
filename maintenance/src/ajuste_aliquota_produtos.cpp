// The rebuild of products' rate history (vorel/maintenance/ajuste_aliquota_produtos.h).
#include "vorel/maintenance/ajuste_aliquota_produtos.h"

#include <functional>

#include "lote_passos.h"
#include "vorel/core/date.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/produto_aliquota.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::maintenance {

namespace {

namespace keys = dictionary::keys;
using lote::Checa;

// Holds one rebuild run: the company's rate history opened once, the selection, and the result
// whose counters each step updates.
class Reconstrucao {
public:
    // The selection, the progress and the result are held by reference and must outlive the run;
    // aliq_ refers into tabelas_, which is why tabelas_ is declared before it.
    Reconstrucao(std::uint32_t empresa, const std::vector<ProdutoDoAjuste>& selecao, const ProgressoReparo& progresso,
                 ResultadoReparo& r)
        : empresa_(empresa), selecao_(selecao), progresso_(progresso), r_(r), tabelas_({.empresa = empresa}),
          aliq_(tabelas_.Abre(dictionary::ProdutosAliq())) {
        Checa(aliq_.aberta, "Abrindo o histórico de alíquotas");
    }

    // Each product in its own transaction: `refaz` adds the rows after the deletion, which tells
    // whether the product had any.
    void Cada(const std::function<void(const ProdutoDoAjuste&, bool tinha)>& refaz) {
        // For each product the old history is deleted first and then refaz adds the new rows, all
        // inside one transaction; alterados grows for every product, even when refaz adds nothing.
        for (const ProdutoDoAjuste& p : selecao_) {
            data::Transaction t({&aliq_.f}, 1);
            Checa(t.status(), "Iniciando a transação do produto " + p.codigo.to_fixed(0));
            const bool tinha = ApagaHistorico(p.codigo);
            refaz(p, tinha);
            Checa(t.commit(), "Confirmando o produto " + p.codigo.to_fixed(0));
            ++r_.alterados;
        }
    }

    // The product's entries of year `ano` from `inicio` on: each change of rate (above 0) recorded.
    void DasEntradas(const Decimal& produto, int ano, date::Day inicio, Decimal& ultima) {
        // A year with no entry file for the company is skipped with no error; any other opening
        // failure stops the run.
        shell::OtherYearFile entradas(dictionary::EntradaVorel(), empresa_, ano);
        const data::Result aberta = entradas.open();
        if (aberta == data::kFileNotFound) return;
        const std::string oque = "Lendo as entradas de " + std::to_string(ano);
        Checa(aberta, oque);
        auto& e = entradas.rec<dictionary::EntradaVorelRec>();
        entradas.file().clear_record();
        e.CodMercadoria = produto;
        e.DataEmissao = inicio;
        // Positioning on product and date starts at the product's first entry on or after inicio;
        // the walk ends at the first entry of another product.
        Checa(entradas.file().set_at(keys::ENT_KEY_PRODUTODATA), oque);
        for (;;) {
            const data::Result lido = entradas.file().next();
            if (lido == data::kRecordNotAvailable) break;
            Checa(lido, oque);
            if (e.CodMercadoria.value() != produto) break;
            Conta();
            const Decimal aliquota = e.Aliquota.value();
            // Entries with no rate or with the same rate as the last one recorded add no row;
            // ultima is passed by reference, so across years the rates 12, 12, 18 record rows only
            // at the first 12 and at the 18.
            if (e.CodMercadoria.value() <= Decimal(0) || aliquota <= Decimal(0) || aliquota == ultima) continue;
            Registra(produto, e.DataEmissao, aliquota);
            ultima = aliquota;
        }
    }

    void Registra(const Decimal& produto, date::Day data, const Decimal& aliquota) {
        // The row is written through AtualizaAliquotaProduto for the run's period, not through
        // aliq_ directly.
        Checa(shell::AtualizaAliquotaProduto(tabelas_.periodo(), produto, data, aliquota),
              "Gravando o histórico de alíquotas do produto " + produto.to_fixed(0));
    }

private:
    // The count grows for each history row deleted and each entry read, while the total passed is
    // the number of selected products.
    void Conta() { lote::Avanca(progresso_, ++r_.lidos, static_cast<long long>(selecao_.size())); }

    // Positions are collected in a first pass and the rows are removed in a second, so removals do
    // not run under the cursor that finds them; the result tells whether the product had any
    // history.
    bool ApagaHistorico(const Decimal& produto) {
        data::FileManager& aliq = aliq_.f;
        auto& a = aliq.rec<dictionary::ProdutosAliqRec>();
        std::vector<data::Position> linhas;
        aliq.clear_record();
        a.CODIGO_PRODUTO = produto;
        Checa(aliq.set_at(aliq.key_number(keys::PALIQ_KEY_PRODUTOALIQ), 1), "Lendo o histórico de alíquotas");
        for (;;) {
            const data::Result lido = aliq.next();
            if (lido == data::kRecordNotAvailable) break;
            Checa(lido, "Lendo o histórico de alíquotas");
            // The walk ends at the first row of another product, so only this product's rows are
            // collected.
            if (a.CODIGO_PRODUTO.value() != produto) break;
            linhas.push_back(aliq.position());
        }
        for (data::Position p : linhas) {
            // Each row is fetched again by its saved position before it is removed.
            lote::Exige(aliq.reget(p), "Lendo o histórico de alíquotas");
            Checa(aliq.remove(), "Excluindo o histórico de alíquotas");
            Conta();
        }
        return !linhas.empty();
    }

    std::uint32_t empresa_;
    const std::vector<ProdutoDoAjuste>& selecao_;
    const ProgressoReparo& progresso_;
    ResultadoReparo& r_;
    // Opened for the company alone, since the rate history has no year of its own.
    shell::TabelasDoPeriodo tabelas_;  // the company's rate history (no year of its own)
    shell::TabelasDoPeriodo::Tabela& aliq_;
};

}  // namespace

ResultadoReparo AjustaAliquotasPelasEntradas(std::uint32_t empresa, const std::vector<ProdutoDoAjuste>& selecao,
                                             int anoInicial, int anoFinal, const ProgressoReparo& progresso) {
    // A reversed range returns an error before anything is opened, so no history is deleted.
    if (anoInicial > anoFinal) {
        ResultadoReparo r;
        r.erro = "O Ano Inicial (" + std::to_string(anoInicial) + ") é posterior ao Ano Final (" +
                 std::to_string(anoFinal) + "); nenhum histórico foi alterado.";
        return r;
    }
    return lote::PorProduto([&](ResultadoReparo& r) {
        Reconstrucao run(empresa, selecao, progresso, r);
        run.Cada([&](const ProdutoDoAjuste& p, bool) {
            // ultima starts at 0, so the first positive rate of the range is always recorded; it
            // is carried from year to year in order.
            Decimal ultima(0);
            for (int ano = anoInicial; ano <= anoFinal; ++ano) run.DasEntradas(p.codigo, ano, 0, ultima);
        });
    });
}

ResultadoReparo AjustaAliquotasPelaRegra(std::uint32_t empresa, const std::vector<ProdutoDoAjuste>& selecao,
                                         const ProgressoReparo& progresso) {
    return lote::PorProduto([&](ResultadoReparo& r) {
        Reconstrucao run(empresa, selecao, progresso, r);
        const Decimal dezoito(18);
        run.Cada([&](const ProdutoDoAjuste& p, bool tinha) {
            // Products with no history before the run are left as they were: their history is not
            // rebuilt.
            if (!tinha) return;
            run.Registra(p.codigo, date::make(2008, 4, 1), p.aliquota);
            // The 18 row is only added when the register rate differs, since an equal rate would
            // repeat the row before it.
            if (p.aliquota != dezoito) run.Registra(p.codigo, date::make(2010, 12, 1), dezoito);
            // With ultima at 18, a 2014 entry at 18 adds no row; only a different rate from April
            // 2014 on does.
            Decimal ultima = dezoito;
            run.DasEntradas(p.codigo, 2014, date::make(2014, 4, 1), ultima);
        });
    });
}

}  // namespace vorel::maintenance
