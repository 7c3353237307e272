// The balances of a year and rate deleted (vorel/maintenance/saldo_aliquota.h).
#include "vorel/maintenance/saldo_aliquota.h"

#include "passos_reparo.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/saldos_do_produto.h"

namespace vorel::maintenance {

namespace keys = dictionary::keys;
using namespace detail;

namespace {

// The balances of the rate: every row, or the product's rows, found by the product rule (its rows
// written "01" or "0001" too).
void ExcluiSaldos(data::FileManager& saldos, const OpcoesSaldoAliquota& o, const ProgressoReparo& progresso,
                  ResultadoReparo& r) {
    auto& s = saldos.rec<dictionary::SaldosVorelRec>();
    // The progress runs against the whole file's count, so in the one-product branch it stops
    // short of the end: 12 product rows of a 3000-row file take it only to 12 of 3000.
    const long long total = saldos.records();
    if (!o.todos) {
        std::vector<fiscal::LinhaDeSaldo> linhas;
        Checa(fiscal::LeLinhasDoProduto(saldos, o.produto, 0, linhas), "Lendo os saldos");
        for (const fiscal::LinhaDeSaldo& l : linhas) {
            Avanca(progresso, ++r.lidos, total);
            if (l.saldo.Aliquota.value() != o.aliquota) continue;
            // The rows were listed earlier, so each one is brought back into the buffer by its
            // place before remove; a row no longer found ends the run through Checa.
            if (saldos.reget(l.lugar) != data::Lookup::found) Checa(data::failed_read(), "Lendo os saldos");
            Checa(saldos.remove(), "Excluindo um saldo");
            ++r.alterados;
        }
        return;
    }
    // The buffer is cleared and the key set from its start, so the walk visits every row of the
    // file and `s` shows each one.
    saldos.clear_record();
    Checa(saldos.set(keys::SQEL_KEY_DATA), "Lendo os saldos");
    while (Proximo(saldos, "Lendo os saldos")) {
        Avanca(progresso, ++r.lidos, total);
        if (s.Aliquota.value() != o.aliquota) continue;
        Checa(saldos.remove(), "Excluindo um saldo");
        ++r.alterados;
    }
}

// The history rows at 18 of the products walked reopened, those at 17 deleted.
void ReescreveHistorico(data::FileManager& produtos, data::FileManager& historico, const OpcoesSaldoAliquota& o,
                        const ProgressoReparo& progresso) {
    auto& p = produtos.rec<dictionary::ProdutosRec>();
    auto& h = historico.rec<dictionary::ProdutosAliqRec>();
    const long long total = produtos.records();
    // This counts the products walked for the progress, apart from r.lidos, which counts balance
    // rows.
    long long lidos = 0;
    produtos.clear_record();
    p.Codigo = o.produto;
    // With one product the walk starts at its code and the loop leaves at the first other code;
    // with all, it starts at the key's first record.
    Checa(o.todos ? produtos.set(keys::PRO_KEY_CODIGO) : produtos.set_at(keys::PRO_KEY_CODIGO), "Lendo os produtos");
    while (Proximo(produtos, "Lendo os produtos")) {
        const Decimal codigo = p.Codigo.value();
        if (!o.todos && codigo != o.produto) break;
        Avanca(progresso, ++lidos, total);
        // History rows are reached by product code, and the inner loop ends at the first row of
        // another product or at the end of the file.
        historico.clear_record();
        h.CODIGO_PRODUTO = codigo;
        Checa(historico.set_at(historico.key_number(keys::PALIQ_KEY_CODIGOPRODUTO), 1), "Lendo o histórico de alíquotas");
        while (Proximo(historico, "Lendo o histórico de alíquotas") && h.CODIGO_PRODUTO.value() == codigo) {
            if (h.ALIQUOTA.value() == Decimal(kAliquotaReaberta)) {
                // A reopened rate has its end and change dates zeroed before the row is written
                // back.
                h.DATA_FINAL = 0;
                h.DATA_ALTERACAO = 0;
                Checa(historico.put(), "Gravando o histórico de alíquotas");
            } else if (h.ALIQUOTA.value() == Decimal(kAliquotaExcluida)) {
                Checa(historico.remove(), "Excluindo do histórico de alíquotas");
            }
        }
    }
}

}  // namespace

ResultadoReparo ExcluiSaldosPorAliquota(const OpcoesSaldoAliquota& o, const ProgressoReparo& progresso) {
    // When one product is asked for with a zero code, nothing is opened or changed, and the empty
    // result counts no rows.
    if (!o.todos && o.produto.is_zero()) return {};  // no product chosen
    return Roda(
        [&](ResultadoReparo& r) {
            shell::OtherYearFile saldos(dictionary::SaldosVorel(), o.empresa, o.ano);
            const data::Result aberto = saldos.open();
            // A missing year file gets its own message naming the year and the path; any other
            // failure to open goes through Checa.
            if (aberto == data::kFileNotFound)
                throw Falhou{"Não existe o arquivo de saldos de " + std::to_string(o.ano) + " (" + saldos.path() + ")"};
            Checa(aberto, "Abrindo os saldos do ano");
            const shell::EmpresaPeriodo empresa{.empresa = o.empresa, .ano = o.ano, .mes = 1};
            std::optional<TabelaDoReparo> produtos, historico;
            // Only the tables written join the transaction: the products are only read, so they
            // stay outside it.
            std::vector<data::FileManager*> tabelas{&saldos.file()};
            if (o.historico) {
                produtos.emplace(dictionary::Produtos(), empresa, "Abrindo os produtos");
                historico.emplace(dictionary::ProdutosAliq(), empresa, "Abrindo o histórico de alíquotas");
                tabelas.push_back(&historico->fm);
            }
            // The balance deletions and the history changes are committed together, only after
            // both steps have run.
            data::Transaction t(tabelas, 1);
            Checa(t.status(), "Iniciando a transação");
            ExcluiSaldos(saldos.file(), o, progresso, r);
            if (o.historico) ReescreveHistorico(produtos->fm, historico->fm, o, progresso);
            Checa(t.commit(), "Confirmando a exclusão");
        },
        Desfeito);
}

}  // namespace vorel::maintenance
