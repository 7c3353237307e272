// AliquotaProdutoData over the thread's own ProdutosAliq and Produtos0 cursors, at the period's files.
#include "vorel/shell/product_rate.h"

#include <optional>
#include <string>

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::shell {

namespace {

using dictionary::ProdutosAliqRec;
using dictionary::ProdutosRec;

// The thread's cursor on a table for one call: where it stands when a run holds it open, else
// opened at the period's file until the call ends. `aberta()` is how the open went.
class CursorDaChamada {
public:
    CursorDaChamada(const data::TableDesc& t, const EmpresaPeriodo& periodo) : f_(data::dictionary::file(t)) {
        if (f_.is_open()) return;
        tabelas_.emplace(periodo);
        aberta_ = tabelas_->Abre(f_);
    }
    data::FileManager& f() { return f_; }
    data::Result aberta() const { return aberta_; }

private:
    data::FileManager& f_;
    std::optional<TabelasDoPeriodo> tabelas_;
    data::Result aberta_;
};

// The failure to read a file the rate comes from, as its user reads it (the file named); the
// thread's last error is kept, to be set again once the call's cursors are closed.
thread_local data::LastError falhaDaChamada;
AliquotaNoDia Falha(const char* oque) {
    falhaDaChamada = data::last_error();
    return {Decimal(), std::string(oque) + ": " + text::to_utf8(data::describe(falhaDaChamada)),
            data::Result(falhaDaChamada.code)};
}

// Only a file that is not there reads as one without rows: any other failure to open is the answer.
bool Ausente(data::Result r) { return r == data::kFileNotFound; }

AliquotaNoDia AliquotaDoProduto(const EmpresaPeriodo& periodo, const Decimal& produto) {
    CursorDaChamada cursor(dictionary::Produtos0(), periodo);
    data::FileManager& pro = cursor.f();
    auto& r = pro.rec<ProdutosRec>();
    pro.clear_record();
    if (!cursor.aberta().ok()) {
        if (Ausente(cursor.aberta())) return {};
        return Falha("Abrindo os produtos");
    }
    // Code 0 (the items of no product) names no product: no rate, not product 0's nor the one of the
    // product nicknamed "0".
    if (!produto.fits(kDigitosCodigoProduto, 0) || produto.is_zero()) return {};
    r.Codigo = produto;
    switch (pro.get(dictionary::keys::PROE_KEY_CODIGO)) {
        case data::Lookup::found: return {r.Alicota, {}, {}};
        case data::Lookup::absent: break;
        case data::Lookup::failed: return Falha("Lendo os produtos");
    }
    // By the code written as a nickname: never a product 0 registered under it.
    const data::Lookup lido = LeProdutoPorApelido(pro, produto.cut(0).to_string('.'));
    if (lido == data::Lookup::found) return {r.Alicota, {}, {}};
    if (lido == data::Lookup::failed) return Falha("Lendo os produtos");
    return {};
}

AliquotaNoDia Aliquota(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data, std::uint8_t devolveData,
                       std::uint8_t usaAliquotaProduto) {
    if (usaAliquotaProduto == 1 || data == 0) return AliquotaDoProduto(periodo, produto);
    Decimal aliquota;
    {
        CursorDaChamada cursor(dictionary::ProdutosAliq(), periodo);
        data::FileManager& hist = cursor.f();
        if (!cursor.aberta().ok() && !Ausente(cursor.aberta())) return Falha("Abrindo o histórico de alíquotas");
        if (cursor.aberta().ok() && produto.fits(kDigitosCodigoProduto, 0) && !produto.is_zero()) {
            auto& r = hist.rec<ProdutosAliqRec>();
            hist.clear_record();
            r.CODIGO_PRODUTO = produto;
            const Decimal codigo = r.CODIGO_PRODUTO;
            if (!hist.set_at(dictionary::keys::PALIQ_Key_Data_Inicial).ok()) return Falha("Lendo o histórico de alíquotas");
            for (;;) {
                const data::Result lido = hist.next();
                if (lido == data::kRecordNotAvailable) break;
                if (!lido.ok()) return Falha("Lendo o histórico de alíquotas");
                if (r.CODIGO_PRODUTO.value() != codigo) break;
                const bool cobre = r.DATA_INICIAL <= data && (r.DATA_FINAL == 0 || data <= r.DATA_FINAL);
                if (!cobre) continue;
                aliquota = r.ALIQUOTA;
                if (devolveData == 1) data = r.DATA_ALTERACAO;
                break;
            }
        }
    }
    if (aliquota.is_zero()) return AliquotaDoProduto(periodo, produto);
    return {aliquota, {}, {}};
}

}  // namespace

AliquotaNoDia AliquotaProdutoData(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data,
                                  std::uint8_t devolveData, std::uint8_t usaAliquotaProduto) {
    AliquotaNoDia a = Aliquota(periodo, produto, data, devolveData, usaAliquotaProduto);
    if (!a.ok()) data::last_error() = falhaDaChamada;  // closing the call's cursors cleared it
    return a;
}

AliquotaNoDia AliquotaProdutoData(const EmpresaPeriodo& periodo, const Decimal& produto, date::Day& data,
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
            erro_ = "Abrindo " + tabela_ + ": " + text::to_utf8(data::describe(data::last_error()));
            return;
        }
        abertas_.push_back(fm);
    }
}

AliquotasAbertas::~AliquotasAbertas() = default;

}  // namespace vorel::shell
