// The month's balance row marked by a movement.
#include "vorel/fiscal/saldo_do_mes.h"

#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/saldos_do_produto.h"

namespace vorel::fiscal {

data::Result MarcaSaldoDoMes(data::FileManager& saldos, const Decimal& produto, date::Day competencia,
                             const Decimal& aliquota, bool exclusao) {
    SaldosPorProduto porProduto(saldos);
    return MarcaSaldoDoMes(porProduto, produto, competencia, aliquota, exclusao);
}

data::Result MarcaSaldoDoMes(SaldosPorProduto& porProduto, const Decimal& produto, date::Day competencia,
                             const Decimal& aliquota, bool exclusao) {
    data::FileManager& saldos = porProduto.Arquivo();
    // The product's rows of the month, however their text was written (the product rule): every one
    // at the rate is marked; none, and the row is added as the program writes it.
    std::vector<LinhaDeSaldo> linhas;
    if (data::Result r = porProduto.Linhas(produto, competencia, linhas); !r.ok())
        return r;  // never a second row beside one not read
    auto& s = saldos.rec<dictionary::SaldosVorelRec>();
    bool marcou = false;
    for (const LinhaDeSaldo& l : linhas) {
        if (l.saldo.Aliquota.value() != aliquota) continue;
        if (saldos.reget(l.lugar) != data::Lookup::found) return data::failed_read();
        s.Situacao = 0;
        if (exclusao) s.Exclusao = 1;
        if (data::Result r = saldos.put(); !r.ok()) return r;
        marcou = true;
    }
    if (marcou) return data::kNoError;
    saldos.clear_record();
    s.Produto = TextoDoProduto(produto);
    s.Competencia = competencia;
    s.Aliquota = aliquota;
    s.Situacao = 0;
    if (exclusao) s.Exclusao = 1;
    return saldos.add();
}

}  // namespace vorel::fiscal
