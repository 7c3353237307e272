// The confrontation of interstate exits with entries: the walk of one exit, the summary by CFOP,
// and the read of a computation's work table into the printed lines.
//
// Tables: the run's work table (its own file), EntradaVorel (the working year's file and the earlier
// years' Entradas.Tps through cursors of their own), Produtos, ForCli, CFO.

#include "vorel/computation/confronto.h"

#include <algorithm>
#include <memory>
#include <set>

#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/regras_colunas.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"
#include "vorel/fiscal/cfop.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/fiscal/linha_planilha.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/product_rate.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation {

namespace keys = dictionary::keys;
using data::FileManager;

namespace {

// Multiplies the unit base of an entry whose CFO starts with 2, only when the exit's rate is
// exactly 18; see ConfrontaSaida.
const Decimal kFator = Decimal::from_scaled(6666, 4);  // 0.6666

// Leading digit of a positive CFO by repeated division, e.g. 2403 → 240 → 24 → 2; zero and
// negatives come back unchanged.
int PrimeiroDigito(int cfo) {
    while (cfo >= 10) cfo /= 10;
    return cfo;
}

// Only these four entry CFOs can cover an exit; the walk skips every other entry without using up
// quantity.
bool CfoDeCompra(int cfo) { return cfo == 1403 || cfo == 1409 || cfo == 2403 || cfo == 2409; }

// Right-aligns the number in 13 characters, so 123 becomes ten spaces then 123; longer numbers
// pass uncut, and 0 prints as the stock label.
std::string NumeroEntrada(std::uint32_t numero) {
    if (numero == 0) return "Estoque";
    std::string d = std::to_string(numero);
    return d.size() >= 13 ? d : std::string(13 - d.size(), ' ') + d;
}

}  // namespace

// Covers an exit's quantity with the entries `proxima` yields, one TomadaConfronto per entry
// taken, until the quantity is used up or entries run out. Example: exit 10, entries 6 then 8: the
// first takes 6 (coberta 6), the second takes 10−6=4 and is a continuation; restante goes 10→4→−4
// and the loop stops.
std::vector<TomadaConfronto> ConfrontaSaida(const Decimal& quantidade, date::Day data, const Decimal& aliquota,
                                            const std::function<bool(EntradaConfronto&)>& proxima) {
    std::vector<TomadaConfronto> out;
    // restante falls by each whole entry quantity, not by what was taken, so it may end negative;
    // only its sign drives the loop.
    DecimalField<13, 3> restante = quantidade;
    DecimalField<15, 3> coberta{};
    // A zero tomada marks the first entry taken; an entry of zero quantity leaves it zero, so the
    // next entry is still handled as the first.
    DecimalField<13, 3> tomada{};
    // Once set, every later piece of this exit is a continuation.
    bool continuacao = false;
    EntradaConfronto e;
    while (restante.value().sign() > 0 && proxima(e)) {
        // Entries dated after the exit or with another CFO are skipped without touching restante.
        if (e.DataEmissao > data || !CfoDeCompra(e.CFO)) continue;
        const Decimal q = e.Quantidade;
        restante -= q;
        if (tomada.value().is_zero()) {
            // The first entry holds the whole exit: take all of it and coberta stays zero.
            if (quantidade <= q) {
                tomada = quantidade;
            } else {
                tomada = q;
                coberta = q;
            }
        } else {
            continuacao = true;
            // The part still uncovered is quantidade − coberta; take it all if this entry holds
            // it, else take the whole entry and add it to coberta.
            if (quantidade - coberta <= q) {
                tomada = quantidade - coberta;
            } else {
                tomada = q;
                coberta += q;
            }
        }
        TomadaConfronto t;
        t.continuacao = continuacao;
        t.QTDE = tomada;
        // Unit base of the entry, zero when its quantity is zero, kept at five decimals.
        DecimalField<15, 5> unitaria = Decimal::divide_or_zero(e.BaseICMSPropria, q);
        const bool interestadual = PrimeiroDigito(e.CFO) == 2;
        if (interestadual && aliquota == Decimal(18)) unitaria = unitaria * kFator;
        // Unit base and product are each truncated to two decimals: base 100.00 over quantity 3
        // gives 33.33333, truncated to 33.33, times 2 taken gives 66.66.
        t.BASEICMSPROPRIA = TruncaDuasCasas(TruncaDuasCasas(unitaria) * tomada);
        // Only entries whose CFO starts with 2 carry it into the summary; the rest are grouped
        // under 0.
        t.cfoEntrada = interestadual ? e.CFO : 0;
        t.ALICOTA = aliquota;
        t.VLRICMS = t.BASEICMSPROPRIA * aliquota / Decimal(100);
        // A piece with no base shows no rate.
        if (t.BASEICMSPROPRIA.value().is_zero()) t.ALICOTA = 0;
        t.NUMERONFENTRADA = NumeroEntrada(e.Numero);
        t.DATANFENTRADA = e.DataEmissao;
        out.push_back(std::move(t));
    }
    return out;
}

// Sums base and ICMS per (entry CFO, exit CFO, rate) key, the rate keyed as held in a
// three-decimal field; a new item's fields are set once, later calls only add.
void ResumoCFO::Acumula(int cfoEntrada, int cfoSaida, const Decimal& aliquota, const Decimal& base, const Decimal& icms) {
    const DecimalField<7, 3> taxa = aliquota;
    auto [it, novo] = itens_.try_emplace({cfoEntrada, cfoSaida, taxa.value()});
    if (novo) {
        it->second.cfoEntrada = cfoEntrada;
        it->second.cfoSaida = cfoSaida;
        it->second.aliquota = taxa;
    }
    it->second.base += base;
    it->second.icms += icms;
}

// Items in the map's key order, copied out.
std::vector<ItemResumoCFO> ResumoCFO::Itens() const {
    std::vector<ItemResumoCFO> out;
    for (const auto& [k, v] : itens_) out.push_back(v);
    return out;
}

// Sum of bases with the items whose entry CFO is kDevolucaoVendaOutroEstado subtracted: 100 plus
// 30 under that CFO gives 70.
DecimalField<13, 2> ResumoCFO::TOTABASE() const {
    DecimalField<13, 2> t{};
    for (const auto& [k, v] : itens_) t += v.cfoEntrada == fiscal::kDevolucaoVendaOutroEstado ? -v.base.value() : v.base.value();
    return t;
}

// The same signed sum, for the ICMS.
DecimalField<13, 2> ResumoCFO::TOTALICMS() const {
    DecimalField<13, 2> t{};
    for (const auto& [k, v] : itens_) t += v.cfoEntrada == fiscal::kDevolucaoVendaOutroEstado ? -v.icms.value() : v.icms.value();
    return t;
}

namespace {

// What the walk back over a product's entries and the supplier filter read of an entry.
data::Result LeSoCamposDasEntradas(FileManager& fm) {
    // Limits entry reads to the fields the walk and DoFornecedor use.
    return data::Cursor::read_only(fm, {"CodMercadoria", "DataEmissao", "CFO", "Quantidade", "BaseICMSPropria",
                                        "Numero", "Cnpj"});
}

// Thrown by Checa and Achado to unwind from any depth to Abre or Proxima, which turn it into a
// message.
struct Falhou {
    std::string oque;
};
void Checa(data::Result r, const char* oque) {
    if (!r.ok()) throw Falhou{oque};
}
// A one-record read: true found, false none; a failed read stops the report naming `oque` (the
// thread's last error names the file).
bool Achado(data::Lookup l, const char* oque) {
    if (l == data::Lookup::failed) throw Falhou{oque};
    return l == data::Lookup::found;
}
// Joins the step's label to the description of the thread's last data error, read at the time of
// the call.
std::string Descreve(const Falhou& f) { return f.oque + ": " + text::to_utf8(data::describe(data::last_error())); }

}  // namespace

// Does the work of LeituraConfronto: Abre opens the tables, then each Proxima reads one work row
// and appends its lines and summary items to out_.
class LeituraConfronto::Montagem {
public:
    Montagem(const shell::EmpresaPeriodo& periodo, std::string_view filtro, Confronto& out, AvisosCalculo& avisos)
        : periodo_(periodo), filtro_(text::clip(filtro)), out_(out), avisos_(avisos), trabalho_(dictionary::EntradaSaidaVorel()),
          entradas_(dictionary::EntradaVorel()), produtos_(dictionary::Produtos()), forcli_(dictionary::ForCli()),
          cfo_(dictionary::CFO()), tabelas_(periodo) {}

    // Returns an empty string on success or the failure message; a failed step skips the rest and
    // leaves aberta_ false, so Registros gives 0 and Proxima ends at once.
    std::string Abre(const std::string& arquivo) {
        try {
            ano_ = periodo_.ano;
            mesTrabalho_ = periodo_.Inicio();
            // The work table is opened as it stands, not created.
            trabalho_.set_create(false);
            Checa(tabelas_.Abre(trabalho_, {.arquivo = arquivo}), "EntradaSaidaVorel");
            Checa(tabelas_.Abre(entradas_), "Abrindo as entradas");
            Checa(LeSoCamposDasEntradas(entradas_), "Abrindo as entradas");
            Checa(tabelas_.Abre(produtos_), "Abrindo os produtos");
            Checa(tabelas_.Abre(forcli_), "Abrindo os fornecedores e clientes");
            Checa(tabelas_.Abre(cfo_), "Abrindo os CFOs");
            // Earlier years are opened before the first row, so an unreadable one fails Abre
            // rather than the report midway.
            AbreAnosAnteriores();
            // What the report takes of a work row; the other fields read blank.
            Checa(data::Cursor::read_only(trabalho_, {"CODMERCADORIA", "DATA", "ENTSAI", "NUMERO", "SERIE", "CFO",
                                                      "COMPLEMENTO", "ALIQUOTA", "QUANTIDADE", "SAIOUTORUF",
                                                      "CONFENTRADASDEMHIP", "CNPJFORPROD"}),
                  "EntradaSaidaVorel");
            trabalho_.clear_record();
            Checa(trabalho_.set(keys::ESA_KEY_DATA_ENTSAI_NUM_AUX), "EntradaSaidaVorel");
        } catch (const Falhou& f) {
            return Descreve(f);
        }
        aberta_ = true;
        return {};
    }

    // A negative count from records() is clamped to 0; an unopened reading has none.
    long long Registros() { return aberta_ ? std::max<long long>(0, trabalho_.records()) : 0; }

    // Once erro_ is set every later call fails at once; a failed read of the work table also sets
    // erroTrabalho_, telling it apart from failures in other tables.
    data::Step Proxima() {
        if (!erro_.empty()) return data::Step::failed;
        if (!aberta_) return data::Step::end;
        switch (data::step(trabalho_.next())) {
            case data::Step::record: break;
            case data::Step::end: return data::Step::end;
            case data::Step::failed:
                erroTrabalho_ = true;
                erro_ = Descreve(Falhou{"EntradaSaidaVorel"});
                return data::Step::failed;
        }
        // A Falhou from the row's lookups becomes erro_; Linha may also set erro_ directly, so the
        // result is judged by erro_.
        try {
            Linha(trabalho_.rec<dictionary::EntradaSaidaVorelRec>());
        } catch (const Falhou& f) {
            erro_ = Descreve(f);
        }
        return erro_.empty() ? data::Step::record : data::Step::failed;
    }

    const std::string& Erro() const { return erro_; }
    bool ErroNoTrabalho() const { return erroTrabalho_; }

private:
    // The earlier years' entries the walk reaches back into, newest first, while a year has the
    // file: each opened before anything is read, so that one there that cannot be read stops the
    // report before it prints.
    void AbreAnosAnteriores() {
        // Counts down from the year before and stops at the first year with no file; any other
        // open error throws.
        for (int ano = ano_ - 1;; --ano) {
            auto f = std::make_unique<shell::OtherYearFile>(dictionary::EntradaVorel(), periodo_.empresa, ano);
            const data::Result aberto = f->open();
            if (aberto == data::kFileNotFound) return;
            Checa(aberto, "Abrindo as entradas de um ano anterior");
            Checa(LeSoCamposDasEntradas(f->file()), "Abrindo as entradas de um ano anterior");
            anteriores_.push_back(std::move(f));
        }
    }

    // Rows of CFO 6411 skip the product lookup and Saida, keeping a default-constructed aliq; a
    // kDevolucaoVendaOutroEstado row adds its CONFENTRADASDEMHIP base and ICMS to the summary
    // under exit CFO 0.
    void Linha(const dictionary::EntradaSaidaVorelRec& w) {
        const int cfo = w.CFO;
        Decimal aliq;
        if (cfo != 6411) {
            const auto& p = produtos_.rec<dictionary::ProdutosRec>();
            // produto_ is kept for Saida; an unknown code gives an empty name, not an error.
            produto_ = Achado(fiscal::LeProdutoPorCodigo(produtos_, w.CODMERCADORIA.value()), "Lendo os produtos")
                           ? std::string(p.Produtos.clipped())
                           : std::string();
            // The rate is taken at the start of the period, not at the row's date.
            date::Day dia = mesTrabalho_;
            const shell::AliquotaNoDia taxa = shell::AliquotaProdutoData(periodo_, w.CODMERCADORIA, dia, 0);
            if (!taxa.ok()) {
                erro_ = taxa.erro;  // the row is not counted: the run ends on it
                return;
            }
            aliq = DecimalField<7, 3>(taxa.aliquota).value();
            // Only rows with nonzero ENTSAI and a non-blank NUMERO go to Saida.
            if (w.ENTSAI != 0 && !text::clip(w.NUMERO.value()).empty()) Saida(w, aliq);
        }
        if (cfo == fiscal::kDevolucaoVendaOutroEstado) {
            const DecimalField<11, 2> base = w.CONFENTRADASDEMHIP;
            // E.g. base 200.00 at 12 gives 24.00.
            const DecimalField<15, 2> icms = base * aliq / Decimal(100);
            out_.resumo.Acumula(fiscal::kDevolucaoVendaOutroEstado, 0, aliq, base, icms);
        }
    }

    // The exit's cells by its CFOP's print column; blank when the column is none of 1..9.
    bool Celulas(const dictionary::EntradaSaidaVorelRec& w, LinhaConfronto& l) {
        // A non-blank ALIQUOTA overrides the CFO table: F means column 2, anything else column 0,
        // which prints no cells.
        int coluna = 0;
        if (!text::clip(w.ALIQUOTA.value()).empty()) {
            coluna = w.ALIQUOTA.clipped() == "F" ? 2 : 0;
        } else {
            std::uint8_t c = 0;
            // A CFO missing from the table raises a warning and leaves column 0; the row still
            // goes on.
            if (Achado(fiscal::ColunaDoCfo(cfo_, w.CFO, w.COMPLEMENTO, c, fiscal::EstadoDoCfo::SemEstado), "Lendo os CFOs")) {
                coluna = c;
            } else {
                avisos_.Mensagem("Alerta!", "Atenção! Identificamos inconsistências no CFO " + std::to_string(w.CFO) +
                                                " - " + std::to_string(w.COMPLEMENTO) +
                                                " ou ele não existe. Favor verifica a tabela de CFO.");
            }
        }
        if (coluna < 1 || coluna > 9) return false;
        // For CFOs NumeroNaEntrada accepts, number and series stay blank.
        const bool comoEntrada = fiscal::NumeroNaEntrada(w.CFO);
        // Columns 2–6 and 9 carry the quantity; 1, 7 and 8 show only the date and SAIOUTORUF.
        if ((coluna >= 2 && coluna <= 6) || coluna == 9) {
            if (!comoEntrada) {
                l.SAINUMERO = std::string(text::clip(w.NUMERO.value()));
                l.SAISERIE = std::string(text::clip(w.SERIE.value()));
            }
            l.SAIQUANTIDADE = w.QUANTIDADE;
        }
        l.DATA = w.DATA;
        l.SAIOUTORUF = w.SAIOUTORUF;
        return true;
    }

    void Contraparte(const dictionary::EntradaSaidaVorelRec& w, LinhaConfronto& l) {
        // A document by the partner rule, a shorter number as the register code, nothing for a blank
        // field, code 0 or a number past the code's field (shell::LeParteDoCampo).
        const auto& f = forcli_.rec<dictionary::ForCliRec>();
        // A partner not found leaves CNPJ and name blank.
        if (!Achado(fiscal::LeParceiroDoCampo(forcli_, w.CNPJFORPROD.value()), "Lendo os fornecedores e clientes")) return;
        l.CNPJ_FORNECEDOR = shell::MascaraDocumentoRegistrado(f.CGC.value(), f.CPF.value());
        l.NOME = std::string(f.Nome.clipped());
    }

    // With a CNPJ filter: whether the product has an entry of that CNPJ in the working year, the two
    // documents read by the partner rule as stored ones and compared by type.
    bool DoFornecedor(const Decimal& produto) {
        // Results are cached per product in fornecedorProduto_, so each product's entries are
        // scanned at most once per reading.
        if (filtro_.empty()) return true;
        auto it = fornecedorProduto_.find(produto);
        if (it != fornecedorProduto_.end()) return it->second;
        auto& e = entradas_.rec<dictionary::EntradaVorelRec>();
        // Positions on ENT_KEY_PRODUTODATA at the product and scans forward while the code
        // matches, stopping at the first entry whose document matches the filter.
        entradas_.clear_record();
        e.CodMercadoria = produto;
        bool tem = false;
        Checa(entradas_.set_at(keys::ENT_KEY_PRODUTODATA), "Lendo as entradas");
        while (!tem && data::read_on(entradas_.next(), [](data::Result r) { Checa(r, "Lendo as entradas"); }) &&
               e.CodMercadoria.value() == produto)
            tem = shell::MesmoDocumento(shell::LeGuardado(filtro_), shell::LeGuardado(e.Cnpj.value()));
        fornecedorProduto_.emplace(produto, tem);
        return tem;
    }

    // The entries of the product from the exit's date backwards: the computed year's, then each
    // earlier year's file while one exists.
    std::function<bool(EntradaConfronto&)> Entradas(const dictionary::EntradaSaidaVorelRec& w) {
        // Walk position shared by copies of the returned function: the current file, the next
        // earlier year to try, and whether that file must be positioned first.
        struct Estado {
            std::size_t anterior = 0;  // the next earlier year's file in anteriores_
            FileManager* fm = nullptr;
            bool posicionar = true;
        };
        auto st = std::make_shared<Estado>();
        st->fm = &entradas_;
        const Decimal produto = w.CODMERCADORIA;
        const date::Day data = w.DATA;
        // Each call yields the next older entry of the product; when a file runs out it moves to
        // the next earlier year, positioned at the same product and date, and returns false once
        // no file is left.
        return [this, st, produto, data](EntradaConfronto& out) {
            for (;;) {
                if (!st->fm) return false;
                auto& e = st->fm->rec<dictionary::EntradaVorelRec>();
                if (st->posicionar) {
                    st->posicionar = false;
                    st->fm->clear_record();
                    e.CodMercadoria = produto;
                    // ConfrontaSaida still skips any entry dated after the exit.
                    e.DataEmissao = data;
                    Checa(st->fm->set_at(keys::ENT_KEY_PRODUTODATA), "Lendo as entradas");
                }
                const data::Result lido = st->fm->previous();
                // Running off the start of the file is not an error; it ends that file the same
                // way a different product does.
                if (lido != data::kRecordNotAvailable) Checa(lido, "Lendo as entradas");
                if (lido.ok() && e.CodMercadoria.value() == produto) {
                    out = {e.DataEmissao, e.CFO, e.Quantidade, e.BaseICMSPropria, e.Numero};
                    return true;
                }
                // This year's entries are exhausted: the year before, when its file exists.
                st->fm = st->anterior < anteriores_.size() ? &anteriores_[st->anterior++]->file() : nullptr;
                st->posicionar = true;
            }
        };
    }

    void Saida(const dictionary::EntradaSaidaVorelRec& w, const Decimal& aliq) {
        LinhaConfronto base;
        // A row whose column prints no cells keeps none of them.
        if (!Celulas(w, base)) base = LinhaConfronto{};
        // Only exit CFOs 6000–6999 are confronted and summarised.
        if (w.CFO < 6000 || w.CFO > 6999) return;
        base.CFO = w.CFO;
        base.COMPLEMENTO = w.COMPLEMENTO;
        base.CODMERCADORIA = w.CODMERCADORIA;
        base.PRODUTOS = produto_;
        base.ALIQ = aliq;
        // The partner is read once, on the first piece that passes the filter.
        bool contraparteLida = false;
        for (TomadaConfronto& t : ConfrontaSaida(w.QUANTIDADE, w.DATA, aliq, Entradas(w))) {
            // DoFornecedor depends only on the product, so with a non-matching filter every piece
            // is dropped and nothing reaches the summary.
            if (!DoFornecedor(w.CODMERCADORIA)) continue;
            if (!contraparteLida) {
                Contraparte(w, base);
                contraparteLida = true;
            }
            LinhaConfronto l;
            // A continuation line carries only the entry; the first piece carries the exit's cells
            // too.
            if (t.continuacao) {
                l.continuacao = true;
            } else {
                l = base;
            }
            // Every printed piece also feeds the summary.
            out_.resumo.Acumula(t.cfoEntrada, w.CFO, t.ALICOTA, t.BASEICMSPROPRIA, t.VLRICMS);
            l.entrada = std::move(t);
            out_.linhas.push_back(std::move(l));
        }
    }

    const shell::EmpresaPeriodo periodo_;
    std::string filtro_;
    Confronto& out_;
    AvisosCalculo& avisos_;
    FileManager trabalho_, entradas_, produtos_, forcli_, cfo_;
    shell::TabelasDoPeriodo tabelas_;  // opens them (the work table at the run's file) and closes them first
    int ano_ = 0;
    date::Day mesTrabalho_ = 0;
    std::string produto_;
    // DoFornecedor's answer per product code.
    std::map<Decimal, bool> fornecedorProduto_;
    std::vector<std::unique_ptr<shell::OtherYearFile>> anteriores_;  // the year before first
    bool aberta_ = false;
    // Non-empty once any step failed; it ends the reading.
    std::string erro_;
    bool erroTrabalho_ = false;
};

// Each LeituraConfronto method forwards to the Montagem it owns.
LeituraConfronto::LeituraConfronto(const shell::EmpresaPeriodo& periodo, std::string_view filtroCnpj, Confronto& out,
                                   AvisosCalculo& avisos)
    : m_(std::make_unique<Montagem>(periodo, filtroCnpj, out, avisos)) {}
LeituraConfronto::~LeituraConfronto() = default;
std::string LeituraConfronto::Abre(const std::string& arquivoTrabalho) { return m_->Abre(arquivoTrabalho); }
long long LeituraConfronto::Registros() const { return m_->Registros(); }
data::Step LeituraConfronto::Proxima() { return m_->Proxima(); }
const std::string& LeituraConfronto::Erro() const { return m_->Erro(); }
bool LeituraConfronto::ErroNoTrabalho() const { return m_->ErroNoTrabalho(); }

}  // namespace vorel::computation
