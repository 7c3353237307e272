// Entry items: the checks of the entry form and the tables of its write.
#include "vorel/movements/entry_items.h"

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/other_year.h"

namespace vorel::movements {

namespace keys = dictionary::keys;
using dictionary::EntradaVorelRec;

namespace {
data::FileManager& Thread(const data::TableDesc& t) { return data::dictionary::file(t); }
}  // namespace

EntryTables::EntryTables(const shell::EmpresaPeriodo& periodo)
    : entradas(Thread(dictionary::EntradaVorel())),
      entradas0(Thread(dictionary::EntradaVorel0())),
      saldos(Thread(dictionary::SaldosVorel())),
      quantidades(Thread(dictionary::QuantidadeVorel())),
      vinculos(Thread(dictionary::ForCliQel())),
      lotes(Thread(dictionary::LoteVorel())),
      produtos(Thread(dictionary::Produtos())),
      aliquotas(Thread(dictionary::ProdutosAliq())),
      tabelas_(periodo) {
    for (data::FileManager* f : All())
        if (status_ = tabelas_.Abre(*f); !status_.ok()) return;
}

EntryTables::~EntryTables() = default;

std::vector<data::FileManager*> EntryTables::All() {
    return {&entradas, &entradas0, &saldos, &quantidades, &vinculos, &lotes, &produtos, &aliquotas};
}

data::Lookup EntradaRepetida(data::FileManager& entradas0, const EntradaVorelRec& item) {
    auto& e = entradas0.rec<EntradaVorelRec>();
    entradas0.clear_record();
    e.DataEmissao = item.DataEmissao;
    e.Numero = item.Numero;
    e.Serie = item.Serie;
    e.CFO = item.CFO;
    e.CodMercadoria = item.CodMercadoria;
    return entradas0.get(keys::ESPENT_KEY_DATANUMSERIECFOPROD);
}

data::Lookup OutraEntradaFornecedorProduto(data::FileManager& entradas0, std::string_view cnpj, const Decimal& produto) {
    // The supplier's document by the partner rule, not as written: the product's items of the year
    // are walked and each one's document compared by type ("191" is the 00000000000191 of a typed
    // entry; the 10-digit "4294967374" is not the CPF 042.949.673-74).
    const shell::DocumentoLido procurado = shell::LeGuardado(cnpj);
    auto& e = entradas0.rec<EntradaVorelRec>();
    entradas0.clear_record();
    e.CodMercadoria = produto;
    if (!entradas0.set_at(entradas0.key_number(keys::ESPENT_KEY_PRODUTODATA)).ok()) return data::Lookup::failed;
    int found = 0;
    data::ReadOn lendo(entradas0);
    while (found < 2 && lendo.next() && static_cast<const Decimal&>(e.CodMercadoria) == produto)
        if (shell::MesmoDocumento(procurado, shell::LeGuardado(e.Cnpj.value()))) ++found;
    if (lendo.failed()) {
        (void)lendo.failure();  // the thread's last error names the file
        return data::Lookup::failed;
    }
    return found >= 2 ? data::Lookup::found : data::Lookup::absent;
}

namespace {

// What the search passes over besides the items of other codes.
struct Regra {
    bool skipFirst = false;               // the first item reached in the working year's file, unexamined
    const NotaDoItem* nota = nullptr;     // the items of this invoice
    bool refuseZeroQuantity = false;      // a source of quantity 0 gives no bases
};

bool TakesBase(const EntradaVorelRec& e, const Regra& regra) {
    if (!fiscal::CompraComRetencao(e.CFO)) return false;
    const NotaDoItem* n = regra.nota;
    return !(n && e.DataEmissao == n->data && e.Numero == n->numero && e.Serie.clipped() == n->serie);
}

// Reads the product's items backwards from (product, date) in the order of `key` (product, date).
// Step::record when a source was found (left in the buffer), Step::end when there is none, and
// Step::failed when a read failed before (the thread's last error names the file).
data::Step BackwardsFrom(data::FileManager& f, data::KeyName key, const Decimal& produto, date::Day data, bool skipFirst,
                         const Regra& regra) {
    auto& e = f.rec<EntradaVorelRec>();
    f.clear_record();
    e.CodMercadoria = produto;
    e.DataEmissao = data;
    if (!f.set_at(f.key_number(key)).ok()) return data::Step::failed;
    bool first = true;
    data::ReadOn lendo(f);
    while (lendo.previous()) {
        if (static_cast<const Decimal&>(e.CodMercadoria) != produto) return data::Step::end;
        if (first && skipFirst) {
            first = false;
            continue;
        }
        first = false;
        if (TakesBase(e, regra)) return data::Step::record;
    }
    return lendo.failed() ? data::Step::failed : data::Step::end;
}

// A search stopped by a read of `ano`'s entries that failed: no bases, the file named.
BaseOrigem FalhaDeLeitura(int ano) {
    BaseOrigem falha;
    falha.ano = ano;
    falha.erro = "Lendo as entradas de " + std::to_string(ano) + ": " + text::to_utf8(data::describe(data::last_error()));
    return falha;
}

BaseOrigem Prorated(const EntradaVorelRec& origem, const Decimal& quantidade, int ano, const Regra& regra) {
    BaseOrigem b;
    b.ano = ano;
    b.dataOrigem = origem.DataEmissao;
    b.numeroOrigem = origem.Numero;
    if (regra.refuseZeroQuantity && origem.Quantidade.value().is_zero()) {
        b.origemSemQuantidade = true;
        return b;
    }
    b.encontrada = true;
    b.base = (Decimal::divide_or_zero(origem.BaseICMS, origem.Quantidade) * quantidade).rounded(2);
    b.basePropria = (Decimal::divide_or_zero(origem.BaseICMSPropria, origem.Quantidade) * quantidade).rounded(2);
    return b;
}

BaseOrigem Procura(data::FileManager& entradas0, std::uint32_t empresa, int ano, const Decimal& produto, date::Day data,
                   const Decimal& quantidade, const Regra& regra) {
    switch (BackwardsFrom(entradas0, keys::ESPENT_KEY_PRODUTODATA, produto, data, regra.skipFirst, regra)) {
        case data::Step::record: return Prorated(entradas0.rec<EntradaVorelRec>(), quantidade, ano, regra);
        case data::Step::failed: return FalhaDeLeitura(ano);
        case data::Step::end: break;
    }
    // The earlier years, each through a cursor of its own on that year's file: the table's name and
    // the working year stay as every other window sees them. A year without the file ends the
    // search; a file that is there and does not open ends it with the failure, never with an older
    // year's source.
    for (int anterior = ano - 1; anterior > 1800; --anterior) {
        shell::OtherYearFile f(dictionary::EntradaVorel(), empresa, anterior);
        const data::Result aberto = f.open();
        if (aberto == data::kFileNotFound) break;
        if (!aberto.ok()) {
            BaseOrigem falha;
            falha.ano = anterior;
            falha.erro = "Abrindo as entradas de " + std::to_string(anterior) + ": " +
                         text::to_utf8(data::describe(data::last_error()));
            return falha;
        }
        switch (BackwardsFrom(f.file(), keys::ENT_KEY_PRODUTODATA, produto, data, false, regra)) {
            case data::Step::record: return Prorated(f.rec<EntradaVorelRec>(), quantidade, anterior, regra);
            case data::Step::failed: return FalhaDeLeitura(anterior);
            case data::Step::end: break;
        }
    }
    return {};
}

}  // namespace

BaseOrigem ProcuraBaseOrigem(data::FileManager& entradas0, std::uint32_t empresa, int ano, const Decimal& produto,
                             date::Day data, const Decimal& quantidade) {
    return Procura(entradas0, empresa, ano, produto, data, quantidade, Regra{.skipFirst = true});
}

BaseOrigem ProcuraBaseOrigem(data::FileManager& entradas0, std::uint32_t empresa, int ano, const Decimal& produto,
                             const NotaDoItem& nota, const Decimal& quantidade) {
    return Procura(entradas0, empresa, ano, produto, nota.data, quantidade,
                   Regra{.nota = &nota, .refuseZeroQuantity = true});
}

}  // namespace vorel::movements
