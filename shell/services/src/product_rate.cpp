// AliquotaProdutoData over the thread's own ProdutosAliq and Produtos0 cursors, at the period's files.
#include "vorel/shell/product_rate.h"

#include <optional>
#include <string>

#include "vorel/data/dictionary.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::shell {

namespace {

using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

// The thread's cursor on a table for one call: where it stands when a run holds it open, else
// opened at the period's file until the call ends.
class CursorDaChamada {
public:
    CursorDaChamada(const data::TableDesc& t, const EmpresaPeriodo& periodo) : f_(data::dictionary::file(t)) {
        if (f_.is_open()) return;
        tabelas_.emplace(periodo);
        ok_ = tabelas_->Abre(f_).ok();
    }
    data::FileManager& f() { return f_; }
    bool ok() const { return ok_; }

private:
    data::FileManager& f_;
    std::optional<TabelasDoPeriodo> tabelas_;
    bool ok_ = true;
};

Decimal AliquotaDoProduto(const EmpresaPeriodo& periodo, const Decimal& produto) {
    CursorDaChamada cursor(dictionary::Produtos0(), periodo);
    data::FileManager& pro = cursor.f();
    auto& r = pro.rec<ProdutosRec>();
    pro.clear_record();
    if (!cursor.ok() || !produto.fits(15, 0)) return Decimal();
    r.Codigo = produto;
    if (pro.get(dictionary::keys::PROE_KEY_CODIGO) == data::kNoError) return r.Alicota;
    pro.clear_record();
    r.Apelido = produto.cut(0).to_string('.');
    if (pro.get(dictionary::keys::PROE_Key_Apelido) == data::kNoError) return r.Alicota;
    pro.clear_record();
    return Decimal();
}

}  // namespace

Decimal AliquotaProdutoData(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data,
                            std::uint8_t devolveData, std::uint8_t usaAliquotaProduto) {
    if (usaAliquotaProduto == 1 || data == 0) return AliquotaDoProduto(periodo, produto);
    Decimal aliquota;
    {
        CursorDaChamada cursor(dictionary::ProdutosAliq(), periodo);
        data::FileManager& hist = cursor.f();
        if (cursor.ok() && produto.fits(15, 0)) {
            auto& r = hist.rec<ProdutosAliqRec>();
            hist.clear_record();
            r.CODIGO_PRODUTO = produto;
            const Decimal codigo = r.CODIGO_PRODUTO;
            if (hist.set_at(dictionary::keys::PALIQ_Key_Data_Inicial) == data::kNoError) {
                while (hist.next() == data::kNoError && r.CODIGO_PRODUTO.value() == codigo) {
                    const bool cobre = r.DATA_INICIAL <= data && (r.DATA_FINAL == 0 || data <= r.DATA_FINAL);
                    if (!cobre) continue;
                    aliquota = r.ALIQUOTA;
                    if (devolveData == 1) data = r.DATA_ALTERACAO;
                    break;
                }
            }
        }
    }
    if (aliquota.is_zero()) return AliquotaDoProduto(periodo, produto);
    return aliquota;
}

Decimal AliquotaProdutoData(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data,
                            std::uint8_t devolveData) {
    return AliquotaProdutoData(periodo, produto, data, devolveData, GLO_USAALIQPRODUTO.Get());
}

AliquotasAbertas::AliquotasAbertas(const EmpresaPeriodo& periodo) : tabelas_(periodo) {
    for (const data::TableDesc* t : {&dictionary::ProdutosAliq(), &dictionary::Produtos0()}) {
        data::FileManager* fm = data::dictionary::find(*t);
        if (!fm) continue;  // a thread without these tables: each call opens its own
        aberta_ = tabelas_.Abre(*fm);
        if (!aberta_.ok()) {
            tabela_ = t->label;
            return;
        }
        abertas_.push_back(fm);
    }
}

AliquotasAbertas::~AliquotasAbertas() = default;

}  // namespace vorel::shell
