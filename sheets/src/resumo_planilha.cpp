// The summary of a sheet run, and a product's supplier found through its entries.
#include "vorel/sheets/resumo_planilha.h"

#include <limits>

#include "vorel/core/date.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::sheets {

namespace keys = dictionary::keys;

// Lines whose Conta() is false are skipped. The first line for a key creates its entry, and each
// later line overwrites the description. Unit value and balance quantity are always added.
// Quantity out and the values are subtracted when linha.subtrai is set: 100 in column 10 and a
// subtracting line of 30 leave 70.
void ResumoPlanilha::Acumula(const Decimal& chave, const std::string& descricao, const LinhaPlanilha& linha) {
    if (!linha.Conta()) return;
    EntradaResumo& e = entradas_[chave];
    e.codigo = chave;
    e.descricao = descricao;
    e.saiValUnitario += linha.saiValUnitario;
    e.saldoQuantidade += linha.saldoQuantidade;
    const auto soma = [&](Decimal& total, const Decimal& v) { total = linha.subtrai ? total - v : total + v; };
    soma(e.saiQuantidade, linha.saiQuantidade);
    for (std::size_t i = 0; i < kValores; ++i) soma(e.valores[i], linha.valores[i]);
}

// Returns copies of the entries in the container's iteration order.
std::vector<EntradaResumo> ResumoPlanilha::Entradas() const {
    std::vector<EntradaResumo> out;
    out.reserve(entradas_.size());
    for (const auto& [chave, e] : entradas_) out.push_back(e);
    return out;
}

// Returns null when the key is absent; the pointer points into the summary's own storage.
const EntradaResumo* ResumoPlanilha::Procura(const Decimal& chave) const {
    auto it = entradas_.find(chave);
    return it == entradas_.end() ? nullptr : &it->second;
}

// Rejects negative keys, keys above the largest 32-bit unsigned value, and keys with any fraction;
// 12.5 and 4294967296 both give no code.
std::optional<std::uint32_t> CodigoDeFornecedor(const Decimal& chave) {
    if (chave.sign() < 0 || chave > Decimal(std::numeric_limits<std::uint32_t>::max()) || chave != chave.cut(0))
        return std::nullopt;
    return static_cast<std::uint32_t>(chave.to_integer());
}

// The period's entries and suppliers, opened at the first look-up and kept for the run.
struct FornecedorDoProduto::Tabelas {
    explicit Tabelas(const shell::EmpresaPeriodo& periodo) : tabelas(periodo) {}
    shell::TabelasDoPeriodo tabelas;
    data::FileManager entradas{dictionary::EntradaVorel()};
    data::FileManager forcli{dictionary::ForCli()};
    // An open suppliers table marks both tables as ready. The entries table is opened first, so a
    // failure leaves suppliers closed and the next call tries again.
    data::Result Abre() {
        if (forcli.is_open()) return data::kNoError;
        if (!entradas.is_open())
            if (data::Result r = tabelas.Abre(entradas); !r.ok()) return r;
        return tabelas.Abre(forcli);
    }
};

FornecedorDoProduto::FornecedorDoProduto(const shell::EmpresaPeriodo& periodo)
    : t_(std::make_unique<Tabelas>(periodo)) {}
FornecedorDoProduto::~FornecedorDoProduto() = default;

// The first candidate form of the document found in the cache gives the code.
std::optional<std::uint32_t> FornecedorDoProduto::EmCache(std::string_view cnpj) const {
    // The entry's document as the partner rule reads a stored one: its CNPJ or CPF, zero-filled.
    for (const std::string& c : shell::LeGuardado(cnpj).Candidatos())
        if (auto it = cache_.find(c); it != cache_.end()) return it->second;
    return std::nullopt;
}

// Caches each document read for the supplier, even when the read fails partway. emplace keeps the
// code already stored for a document. Only a failed read is an error; a supplier with no documents
// is not.
data::Result FornecedorDoProduto::GuardaEstabelecimentos(std::uint32_t codigo) {
    std::vector<std::string> documentos;
    const data::Lookup lido = fiscal::DocumentosDoFornecedor(t_->forcli, codigo, documentos);
    for (const std::string& este : documentos) cache_.emplace(este, codigo);
    return lido == data::Lookup::failed ? data::failed_read() : data::kNoError;
}

data::Result FornecedorDoProduto::Abre() { return t_->Abre(); }

// Walks the product's entries in product-and-date key order. The first entry whose document is in
// the cache, or names a stored partner, gives the code. When the entries run out or move to
// another product, the code stays 0 and no error is returned.
data::Result FornecedorDoProduto::Fornecedor(const Decimal& produto, std::uint32_t& codigo) {
    codigo = 0;
    if (data::Result r = t_->Abre(); !r.ok()) return r;
    data::FileManager& ent = t_->entradas;
    auto& e = ent.rec<dictionary::EntradaVorelRec>();
    ent.clear_record();
    e.CodMercadoria = produto;
    // The product with the earliest date puts the index at the start of that product's entries.
    e.DataEmissao = date::make(1900, 1, 1);
    if (data::Result rc = ent.set_at(keys::ENT_KEY_PRODUTODATA); !rc.ok()) return rc;
    for (;;) {
        data::Result rc = ent.next();
        if (rc == data::kRecordNotAvailable) return data::kNoError;
        if (!rc.ok()) return rc;
        // The key order has moved past this product, so no entry gave a supplier.
        if (e.CodMercadoria.value() != produto) return data::kNoError;
        const std::string cnpj(e.Cnpj.clipped());
        if (shell::CnpjVazio(cnpj)) continue;
        if (auto c = EmCache(cnpj)) {
            codigo = *c;
            return data::kNoError;
        }
        data::FileManager& f = t_->forcli;
        const auto& r = f.rec<dictionary::ForCliRec>();
        // An unknown partner moves on to the next entry; only a failed read stops the walk.
        switch (fiscal::LeParceiroGuardado(f, cnpj)) {
            case data::Lookup::found: break;
            case data::Lookup::absent: continue;
            case data::Lookup::failed: return data::failed_read();
        }
        // r refers to the suppliers record that LeParceiroGuardado filled. Caching all of this
        // supplier's documents lets later products skip the partner read.
        codigo = r.Codigo;
        return GuardaEstabelecimentos(codigo);
    }
}

// Opens the suppliers table on each call. A table that cannot be opened gives no name. A found
// supplier gives its clipped name. An absent one gives none, and a failed read warns and gives
// none.
std::optional<std::string> NomesFornecedores::operator()(std::uint32_t codigo) {
    shell::TabelasDoPeriodo tabelas(periodo_);
    data::FileManager& f = tabelas.Abre(dictionary::ForCli()).f;
    if (!f.is_open()) return std::nullopt;
    switch (fiscal::LeFornecedorAtivoPorCodigo(f, codigo)) {
        case data::Lookup::found: return std::string(f.rec<dictionary::ForCliRec>().Nome.clipped());
        case data::Lookup::absent: return std::nullopt;
        case data::Lookup::failed: break;
    }
    // Only the first failed read on this object shows a warning; later failures return no name
    // silently.
    if (!avisou_) data::AvisoDeLeituraQueFalhou(f);
    avisou_ = true;
    return std::nullopt;
}

}  // namespace vorel::sheets
