// The registers kept up beside an invoice item (cadastros_do_item.h).
#include "vorel/fiscal/cadastros_do_item.h"

#include "vorel/data/file_manager.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/product_rate.h"
#include "vorel/shell/produto_aliquota.h"

namespace vorel::fiscal {

namespace keys = dictionary::keys;

// The key fields are set in a cleared buffer and read by FCC_KEY_FORPROD. A found link stays in
// the buffer, and DesvinculaFornecedorProduto removes that record.
data::Lookup VinculoExiste(data::FileManager& vinculos, std::uint32_t fornecedor, const Decimal& produto) {
    auto& v = vinculos.rec<dictionary::ForCliQelRec>();
    vinculos.clear_record();
    v.CODFOR = fornecedor;
    v.CODPROD = produto;
    return vinculos.get(keys::FCC_KEY_FORPROD);
}

data::Result VinculaFornecedorProduto(data::FileManager& vinculos, std::uint32_t fornecedor, const Decimal& produto) {
    // Supplier 0 stands for no supplier, so nothing is read or written and the call succeeds.
    if (fornecedor == 0) return data::kNoError;
    switch (VinculoExiste(vinculos, fornecedor, produto)) {
        case data::Lookup::found: return data::kNoError;
        case data::Lookup::absent: break;
        // On a failed read nothing is added, so a link that may already exist is not written
        // twice.
        case data::Lookup::failed: return data::failed_read();
    }
    // The buffer is cleared and refilled after the look-up, so the added record holds only the
    // supplier and product, not whatever the absent read left behind.
    auto& v = vinculos.rec<dictionary::ForCliQelRec>();
    vinculos.clear_record();
    v.CODFOR = fornecedor;
    v.CODPROD = produto;
    return vinculos.add();
}

data::Result DesvinculaFornecedorProduto(data::FileManager& vinculos, std::uint32_t fornecedor, const Decimal& produto) {
    switch (VinculoExiste(vinculos, fornecedor, produto)) {
        // `remove` acts on the record that VinculoExiste just found and left current.
        case data::Lookup::found: return vinculos.remove();
        case data::Lookup::absent: return data::kNoError;
        case data::Lookup::failed: break;
    }
    return data::failed_read();
}

namespace {

// Looks for the batch by `chave` (with `tipo` in the buffer) and adds it when it is not there.
data::Result AdicionaLote(data::FileManager& lotes, data::KeyName chave, std::string_view lote, const Decimal& produto,
                          std::uint8_t tipo) {
    // A batch already present counts as success and is not added again. Only a failed read is an
    // error.
    auto& l = lotes.rec<dictionary::LoteVorelRec>();
    const auto preenche = [&] {
        lotes.clear_record();
        l.LOTE = lote;
        l.CODPRODUTO = produto;
        l.TIPO = tipo;
    };
    preenche();
    switch (lotes.get(chave)) {
        case data::Lookup::found: return data::kNoError;
        case data::Lookup::absent: break;
        case data::Lookup::failed: return data::failed_read();
    }
    // The buffer is filled again because the look-up may have changed it; `add` must write exactly
    // these three fields.
    preenche();
    return lotes.add();
}

}  // namespace

// Looks the batch up by LTC_KEY_LOTEPROD. RegistraLoteDoTipo does the same through
// LTC_KEY_PRODLOTE.
data::Result RegistraLote(data::FileManager& lotes, std::string_view lote, const Decimal& produto, std::uint8_t tipo) {
    return AdicionaLote(lotes, keys::LTC_KEY_LOTEPROD, lote, produto, tipo);
}

data::Result RegistraLoteDoTipo(data::FileManager& lotes, std::string_view lote, const Decimal& produto,
                                std::uint8_t tipo) {
    return AdicionaLote(lotes, keys::LTC_KEY_PRODLOTE, lote, produto, tipo);
}

// True when the rate in force, rounded to three places, differs from the new one, or when the
// item's date is later than the change date. For example, 12.0004 rounds to 12.000; against 12 on
// the same date this gives false, and nothing is written.
bool HistoricoAliquotaMuda(const Decimal& vigente, date::Day alteracao, const Decimal& aliquota, date::Day data) {
    return vigente.rounded(3) != aliquota || data > alteracao;
}

data::Result AtualizaHistoricoAliquota(const shell::EmpresaPeriodo& periodo, const Decimal& produto, date::Day data,
                                       const Decimal& aliquota) {
    // A non-positive product code or rate writes no history and still succeeds.
    if (produto.sign() <= 0 || aliquota.sign() <= 0) return data::kNoError;
    // The rate look-up starts from the item's own date.
    date::Day alteracao = data;
    const shell::AliquotaNoDia vigente = shell::AliquotaProdutoData(periodo, produto, alteracao, 1);
    if (!vigente.ok()) return vigente.lida;  // the history is not written from a rate not read
    if (!HistoricoAliquotaMuda(vigente.aliquota, alteracao, aliquota, data)) return data::kNoError;
    return shell::AtualizaAliquotaProduto(periodo, produto, data, aliquota);
}

// The supplier link, the batch and the rate history are written in that order. The first failure
// stops the rest, but the writes already done stay in place.
data::Result RegistraCadastrosDaEntrada(const shell::EmpresaPeriodo& periodo, data::FileManager& vinculos,
                                        data::FileManager& lotes, const dictionary::EntradaVorelRec& item,
                                        std::uint32_t fornecedor) {
    if (data::Result r = VinculaFornecedorProduto(vinculos, fornecedor, item.CodMercadoria); !r.ok()) return r;
    if (data::Result r = RegistraLote(lotes, item.Lote.clipped(), item.CodMercadoria, kLoteAtual); !r.ok()) return r;
    return AtualizaHistoricoAliquota(periodo, item.CodMercadoria, item.DataEmissao, item.Aliquota);
}

}  // namespace vorel::fiscal
