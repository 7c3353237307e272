// AtualizaAliquotaProduto: the rate history row of a movement's product, rate and month.
#include "vorel/shell/produto_aliquota.h"

#include <vector>

#include "vorel/data/dictionary.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::shell {

namespace {

using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

// The product by its code, else (the code absent) by a user code equal to the code as a whole
// number; a code that cannot be read is the answer, never a search by nickname. Code 0 names no
// product, nor the nickname "0", and no nickname names a product 0.
data::Lookup FindProduct(data::FileManager& pro, const Decimal& codigo) {
    if (codigo.is_zero()) {
        pro.clear_record();
        return data::Lookup::absent;
    }
    const data::Lookup l = LeProdutoPorCodigo(pro, codigo);
    if (l != data::Lookup::absent) return l;
    return LeProdutoPorApelido(pro, codigo.to_fixed(0));
}

// The highest PALIQ:CODIGO of the file into `codigo`, 0 when it is empty; a failed read is the result.
data::Result HighestCode(data::FileManager& aliq, Decimal& codigo) {
    auto& a = aliq.rec<ProdutosAliqRec>();
    aliq.clear_record();
    a.CODIGO = Decimal::from_string("99999999999999");
    codigo = Decimal(0);
    if (aliq.set_at(dictionary::keys::PALIQ_Key_Codigo) != data::kNoError) return data::kNoError;
    const data::Result r = aliq.previous();
    switch (data::step(r)) {
        case data::Step::record: codigo = static_cast<const Decimal&>(a.CODIGO); return data::kNoError;
        case data::Step::end: return data::kNoError;
        case data::Step::failed: break;
    }
    return r;
}

// The last day of the month before the date's month.
date::Day ClosingDay(date::Day data) {
    const int y = date::year(data), m = date::month(data);
    return m == 1 ? date::make(y - 1, 12, 31) : date::last_of_month(y, m - 1);
}

// A new open row of the rate from the date's month on, the product's open rows closed at the end of
// the month before; inside the caller's transaction, which it commits.
data::Result AddRow(data::Transaction& tx, data::FileManager& aliq, const Decimal& produto, date::Day data,
                    const Decimal& aliquota) {
    auto& a = aliq.rec<ProdutosAliqRec>();
    const date::Day primeiroDia = date::first_of_month(data);
    Decimal maior;
    if (data::Result r = HighestCode(aliq, maior); !r.ok()) return r;
    const Decimal proximo = maior + Decimal(1);
    const date::Day fechamento = ClosingDay(data);
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    if (aliq.set_at(aliq.key_number(dictionary::keys::PALIQ_KEY_PRODUTOALIQ), 1) == data::kNoError) {
        data::ReadOn lendo(aliq);
        while (lendo.next() && static_cast<const Decimal&>(a.CODIGO_PRODUTO) == produto) {
            if (a.DATA_FINAL != 0) continue;
            a.DATA_FINAL = fechamento;
            if (data::Result r = aliq.put(); !r.ok()) return r;
        }
        if (lendo.failed()) return lendo.failure();  // the transaction rolls back
    }
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    a.CODIGO = proximo;
    a.ALIQUOTA = aliquota;
    a.DATA_INICIAL = primeiroDia;
    a.DATA_FINAL = 0;
    a.DATA_ALTERACAO = data;
    if (data::Result r = aliq.add(); !r.ok()) return r;
    return tx.commit();
}

data::Result Update(data::FileManager& pro, data::FileManager& aliq, const Decimal& codigoProduto, date::Day data,
                    const Decimal& aliquota) {
    switch (FindProduct(pro, codigoProduto)) {
        case data::Lookup::found: break;
        case data::Lookup::absent:
            aliq.clear_record();
            return data::kNoError;  // no product: no row is written under another code
        case data::Lookup::failed: return data::failed_read();  // nothing is written
    }
    const Decimal produto = pro.rec<ProdutosRec>().Codigo;
    const date::Day primeiroDia = date::first_of_month(data);
    auto& a = aliq.rec<ProdutosAliqRec>();

    data::Transaction tx({&aliq});
    if (!tx.status().ok()) return tx.status();

    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    a.ALIQUOTA = aliquota;
    a.DATA_INICIAL = primeiroDia;
    switch (aliq.get(dictionary::keys::PALIQ_KEY_PRODUTOALIQ)) {
        case data::Lookup::found: break;
        case data::Lookup::absent: return AddRow(tx, aliq, produto, data, aliquota);
        case data::Lookup::failed: return data::failed_read();  // the transaction rolls back
    }
    if (data > a.DATA_ALTERACAO) {
        a.DATA_ALTERACAO = data;
        if (data::Result r = aliq.put(); !r.ok()) return r;
    }
    return tx.commit();
}

}  // namespace

data::Result MudaAliquotaDesde(data::FileManager& aliq, const Decimal& produto, date::Day desde, const Decimal& aliquota,
                               date::Day hoje, bool& comAberta) {
    comAberta = false;
    auto& a = aliq.rec<ProdutosAliqRec>();
    // The product's open rows, found before any is rewritten.
    std::vector<data::Position> fechar;
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    if (data::Result r = aliq.set_at(aliq.key_number(dictionary::keys::PALIQ_KEY_PRODUTOALIQ), 1); !r.ok()) return r;
    for (;;) {
        const data::Result r = aliq.next();
        if (r == data::kRecordNotAvailable || (r.ok() && static_cast<const Decimal&>(a.CODIGO_PRODUTO) != produto)) break;
        if (!r.ok()) return r;
        if (a.DATA_FINAL != 0) continue;
        comAberta = true;
        if (static_cast<const Decimal&>(a.ALIQUOTA) != aliquota) fechar.push_back(aliq.position());
    }
    if (fechar.empty()) return data::kNoError;
    for (data::Position p : fechar) {
        if (aliq.reget(p) != data::Lookup::found) return data::failed_read();  // gone or unreadable since: stop
        a.DATA_FINAL = desde - 1;
        a.DATA_ALTERACAO = hoje;
        if (data::Result r = aliq.put(); !r.ok()) return r;
    }
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    a.ALIQUOTA = aliquota;
    a.DATA_INICIAL = desde;
    switch (aliq.get(dictionary::keys::PALIQ_KEY_PRODUTOALIQ)) {
        case data::Lookup::found: a.DATA_FINAL = 0; return aliq.put();
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();
    }
    Decimal maior;
    if (data::Result r = HighestCode(aliq, maior); !r.ok()) return r;
    const Decimal proximo = maior + Decimal(1);
    aliq.clear_record();
    a.CODIGO_PRODUTO = produto;
    a.CODIGO = proximo;
    a.ALIQUOTA = aliquota;
    a.DATA_INICIAL = desde;
    return aliq.add();
}

data::Result AtualizaAliquotaProduto(const EmpresaPeriodo& periodo, const Decimal& codigoProduto, date::Day data,
                                     const Decimal& aliquota) {
    data::FileManager& pro = data::dictionary::file(dictionary::Produtos());
    data::FileManager& aliq = data::dictionary::file(dictionary::ProdutosAliq());
    TabelasDoPeriodo tabelas(periodo);
    if (data::Result r = tabelas.Abre(pro); !r.ok()) return r;
    if (data::Result r = tabelas.Abre(aliq); !r.ok()) return r;
    return Update(pro, aliq, codigoProduto, data, aliquota);
}

}  // namespace vorel::shell
