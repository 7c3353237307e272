// The management sheets' tables (tabelas_gestao.h).
#include "tabelas_gestao.h"

#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/abertura_do_mes.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/fiscal/saldo_digitado.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/product_rate.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::sheets {

namespace {

namespace keys = dictionary::keys;

using Tabela = shell::TabelasDoPeriodo::Tabela;

template <class R>
R& Limpa(Tabela& t) {
    t.f.clear_record();
    return t.f.rec<R>();
}
// Whether the look-up found the record; a read that fails is no record missing: it is kept in
// `falha` (the first, its file named), and the sheet is not written.
bool Achado(Tabela& t, data::Lookup l, std::string& falha) {
    switch (l) {
        case data::Lookup::found: return true;
        case data::Lookup::absent: return false;
        case data::Lookup::failed: break;
    }
    if (falha.empty()) falha = std::string("Lendo ") + t.f.desc().label + ": " + text::to_utf8(data::describe(data::last_error()));
    return false;
}
// Whether the record of the key is there (`Achado`).
bool Le(Tabela& t, data::KeyName k, std::string& falha) { return t.aberta.ok() && Achado(t, t.f.get(k), falha); }
// Whether the product of the code is there (`Achado`); code 0 names no product.
bool LeProduto(Tabela& t, const Decimal& codigo, std::string& falha) {
    return t.aberta.ok() && Achado(t, fiscal::LeProdutoPorCodigo(t.f, codigo), falha);
}

}  // namespace

struct TabelasGestao::Estado {
    FormaPlanilha forma;
    int mes, ano;
    // The period's files: its year's movements and balances, its company's registers.
    shell::TabelasDoPeriodo tabelas;
    std::string falha;  // the first table that did not open, its file named
    std::string falhaLeitura;  // the first read of a table that failed before its end, its file named
    Tabela& cfo = Abre(dictionary::CFO());
    Tabela& entradas = Abre(dictionary::EntradaVorel());
    Tabela& forcli = Abre(dictionary::ForCli());
    Tabela& pares = Abre(dictionary::ForCliQel());
    Tabela& lotes = Abre(dictionary::LoteVorel());
    Tabela& produtos = Abre(dictionary::Produtos());
    Tabela& saldos = Abre(dictionary::SaldosVorel());
    // January reads the previous December from the previous year's file, when it has one.
    std::unique_ptr<shell::OtherYearFile> anoAnterior;
    // The rate history and the products the product's rate on a day is read from, held open.
    shell::EmpresaPeriodo periodo;
    std::optional<shell::AliquotasAbertas> aliquotas;

    Estado(FormaPlanilha f, const shell::EmpresaPeriodo& p) : forma(f), mes(p.mes), ano(p.ano), tabelas(p), periodo(p) {
        aliquotas.emplace(p);
        if (!aliquotas->aberta().ok() && falha.empty()) falha = aliquotas->erro();
        if (mes == 1) {
            anoAnterior = std::make_unique<shell::OtherYearFile>(dictionary::SaldosVorel(), p.empresa, ano - 1);
            const data::Result r = anoAnterior->open();
            if (!r.ok() && r != data::kFileNotFound && falha.empty())
                falha = Falha("Abrindo os saldos do ano anterior");
            if (!r.ok()) anoAnterior.reset();
        }
    }

    static std::string Falha(const std::string& oque) {
        return oque + ": " + text::to_utf8(data::describe(data::last_error()));
    }
    Tabela& Abre(const data::TableDesc& t) {
        Tabela& tabela = tabelas.Abre(t);
        if (!tabela.aberta.ok() && falha.empty()) falha = Falha(std::string("Abrindo ") + t.label);
        return tabela;
    }

    std::optional<std::uint8_t> Coluna(std::uint16_t codigo, std::uint8_t complemento) {
        if (!cfo.aberta.ok()) return std::nullopt;
        // The page sheet reads the code of no state; the text sheet the code of any state.
        std::uint8_t coluna = 0;
        switch (fiscal::ColunaDoCfo(cfo.f, codigo, complemento, coluna,
                                    forma == FormaPlanilha::Pagina ? fiscal::EstadoDoCfo::SemEstado
                                                                   : fiscal::EstadoDoCfo::Qualquer)) {
            case data::Lookup::found: return coluna;
            case data::Lookup::absent: return std::nullopt;
            case data::Lookup::failed: break;
        }
        if (falhaLeitura.empty()) falhaLeitura = Falha("Lendo os C.F.O.P.");  // not an unregistered code
        return std::nullopt;
    }

    // The month before's record as the monthly computation reads it (fiscal::LeSaldoDoMesAnterior):
    // at the product's rate on that month's first day, else at any rate of that month.
    SaldoGestao SaldoAnterior(const Decimal& produto) {
        date::Day competencia = mes == 1 ? date::make(ano - 1, 12, 1) : date::make(ano, mes - 1, 1);
        data::FileManager* f = anoAnterior ? &anoAnterior->file() : (saldos.aberta.ok() ? &saldos.f : nullptr);
        if (!f || !aliquotas->aberta().ok()) return {};
        const shell::AliquotaNoDia aliquota = shell::AliquotaProdutoData(periodo, produto, competencia, 0);
        if (!aliquota.ok()) {
            if (falhaLeitura.empty()) falhaLeitura = aliquota.erro;  // never an opening read at another rate
            return {};
        }
        fiscal::SaldoDoMesAnterior s;
        switch (fiscal::LeSaldoDoMesAnterior(*f, produto, competencia, aliquota.aliquota, s)) {
            case data::Lookup::found: return {s.quantidade, s.valorUnitario, s.base};
            case data::Lookup::absent: return {};
            case data::Lookup::failed: break;
        }
        if (falhaLeitura.empty()) falhaLeitura = Falha("Lendo o saldo anterior");  // never an opening of zero
        return {};
    }

    void Entradas(const Decimal& produto, date::Day ate, const std::function<bool(const EntradaAnterior&)>& visita) {
        auto& e = Limpa<dictionary::EntradaVorelRec>(entradas);
        e.CodMercadoria = produto;
        e.DataEmissao = ate;
        if (!entradas.aberta.ok() || !entradas.f.set_at(keys::ENT_KEY_PRODUTODATA).ok()) return;
        data::ReadOn lendo(entradas.f);
        while (lendo.previous() && e.CodMercadoria.value() == produto) {
            if (e.DataEmissao > ate) continue;
            if (!visita({e.DataEmissao, e.Quantidade.value(), e.BaseICMSPropria.value(), fiscal::EhSaldoDigitado(e)})) return;
        }
        if (lendo.failed() && falhaLeitura.empty()) falhaLeitura = Falha("Lendo as entradas");
    }
};

TabelasGestao::TabelasGestao(FormaPlanilha forma, const shell::EmpresaPeriodo& periodo)
    : e_(std::make_unique<Estado>(forma, periodo)) {}
TabelasGestao::~TabelasGestao() = default;

const std::string& TabelasGestao::Falha() const { return e_->falha; }
const std::string& TabelasGestao::FalhaLeitura() const { return e_->falhaLeitura; }

ConsultasGestao TabelasGestao::Consultas() {
    ConsultasGestao c;
    Estado* e = e_.get();
    c.coluna = [e](std::uint16_t codigo, std::uint8_t complemento) { return e->Coluna(codigo, complemento); };
    c.saldoAnterior = [e](const Decimal& produto) { return e->SaldoAnterior(produto); };
    c.entradas = [e](const Decimal& produto, date::Day ate, const std::function<bool(const EntradaAnterior&)>& v) {
        e->Entradas(produto, ate, v);
    };
    return c;
}

ProdutoPlanilha TabelasGestao::Produto(const Decimal& codigo) {
    ProdutoPlanilha p;
    const auto& pro = e_->produtos.f.rec<dictionary::ProdutosRec>();
    if (!LeProduto(e_->produtos, codigo, e_->falhaLeitura)) return p;
    p.descricao = std::string(pro.Produtos.clipped());
    p.medida = std::string(pro.Medida.clipped());
    p.aliquota = pro.Alicota.value();
    return p;
}

std::uint8_t TabelasGestao::TipoLote(std::string_view lote, const Decimal& produto) {
    auto& l = Limpa<dictionary::LoteVorelRec>(e_->lotes);
    l.LOTE = lote;
    l.CODPRODUTO = produto;
    if (!Le(e_->lotes, keys::LTC_KEY_LOTEPROD, e_->falhaLeitura)) return kLoteAusente;
    return l.TIPO == 0 ? kLoteAnterior : kLoteAtual;
}

std::optional<FornecedorLinha> TabelasGestao::FornecedorPorCnpj(std::string_view cnpj) {
    // By the partner rule, as a movement's stored document is read (shell::CampoGuardado: a CPF's 11
    // digits by the CPF): a blank or zero CNPJ names no partner.
    const auto& f = e_->forcli.f.rec<dictionary::ForCliRec>();
    if (!e_->forcli.aberta.ok()) return std::nullopt;
    const shell::ParceiroDoDocumento p = shell::ProcuraParceiro(e_->forcli.f, cnpj, shell::CampoGuardado(cnpj));
    if (!p.erro.ok()) {
        if (e_->falhaLeitura.empty()) e_->falhaLeitura = Estado::Falha("Lendo os fornecedores");
        return std::nullopt;
    }
    if (!p.Encontrado()) return std::nullopt;
    return FornecedorLinha{f.Codigo, std::string(f.Nome.clipped()), shell::DocumentoRegistrado(f.CGC.value(), f.CPF.value())};
}

std::uint32_t TabelasGestao::FornecedorDaLinha(const Decimal& produto, std::string_view lote, std::string_view cnpj,
                                               std::string_view filtro) {
    std::uint32_t codigo = 0;
    auto& par = Limpa<dictionary::ForCliQelRec>(e_->pares);
    par.CODPROD = produto;
    if (e_->pares.aberta.ok() && e_->pares.f.set_at(keys::FCC_KEY_PRODFOR).ok()) {
        const data::Step lido = data::step(e_->pares.f.next());
        if (lido == data::Step::record && par.CODPROD.value() == produto) codigo = par.CODFOR;
        if (lido == data::Step::failed && e_->falhaLeitura.empty())
            e_->falhaLeitura = Estado::Falha("Lendo os fornecedores dos produtos");
    }
    auto& l = Limpa<dictionary::LoteVorelRec>(e_->lotes);
    l.LOTE = lote;
    l.CODPRODUTO = produto;
    l.TIPO = 0;
    if (!Le(e_->lotes, keys::LTC_KEY_LOTEPRODTIPO, e_->falhaLeitura)) return codigo;
    const std::optional<FornecedorLinha> f = FornecedorPorCnpj(cnpj);
    // Both the documents partners are registered under, compared by type.
    if (f && (text::clip(filtro).empty() || shell::MesmoDocumento(shell::LeGuardado(filtro), shell::LeGuardado(f->cgc))))
        codigo = f->codigo;
    return codigo;
}

}  // namespace vorel::sheets
