// The management sheet's gathering of the month into the run's work table.
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/sheets/movimento_gestao.h"

#include <charconv>
#include <map>
#include <optional>

#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/saldo_digitado.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_append.h"

namespace vorel::sheets {

namespace {

namespace keys = dictionary::keys;
using dictionary::EntradaSaidaVorelRec;

// Reads a trimmed decimal integer. from_chars leaves 0 when no digit leads, so a blank CFO
// complement or cash-register date gives 0. Example: " 12 " gives 12.
long long Numero(std::string_view s) {
    s = text::trim(s);
    long long n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

std::string Data(date::Day d) { return picture::format("@d06b", d); }

// The tables the gathering reads, each on a cursor of its own opened at the period's file.
struct Leitura {
    explicit Leitura(const shell::EmpresaPeriodo& periodo) : tabelas(periodo) {}

    // The file managers are declared before `tabelas`, so reverse-order destruction lets `tabelas`
    // close its files while the managers still exist; moving `tabelas` above them would undo that.
    data::FileManager saidas{dictionary::SaidaVorel()};
    data::FileManager entradas{dictionary::EntradaVorel()};
    data::FileManager caixas{dictionary::MovMaqRegistradora()};
    data::FileManager produtos{dictionary::Produtos()};
    data::FileManager lotes{dictionary::LoteVorel()};
    data::FileManager maquinas{dictionary::ICMSEletronica()};
    data::FileManager pares{dictionary::ForCliQel()};
    shell::TabelasDoPeriodo tabelas;  // closes what it opened, before the cursors go

    // A table whose file does not exist yet holds nothing to gather.
    data::Result Abre(data::FileManager& f, bool& existe) {
        // Only a missing file is turned into success, with `existe` false so its gathering step is
        // skipped; any other failure is returned and stops the run.
        data::Result r = tabelas.Abre(f);
        existe = r.ok();
        return r == data::kFileNotFound ? data::Result() : r;
    }
};

class Montagem {
public:
    // Keeps references to the work table, options and warnings, so all three must outlive the
    // object; the month's bounds are taken once from the period.
    Montagem(data::FileManager& trabalho, const OpcoesMontagem& o, const AvisosMontagem& a)
        : esa_(trabalho), o_(o), a_(a), inicio_(o.periodo.Inicio()), fim_(o.periodo.Fim()), t_(o.periodo) {}

    // The order matters: the error file gets its header before any table opens, then the tables
    // open and their reads are narrowed. Only after that is the work table written inside one
    // transaction. The commit comes only after every step and the copy of the typed balances
    // succeeded; any failure returns early without it.
    ResultadoMontagem Executa() {
        for (const std::string& l : CabecalhoErrosNotas()) Anexa(l);
        if (!r_.ok()) return r_;
        struct {
            data::FileManager* f;
            bool* existe;
        } tabelas[] = {{&t_.saidas, &temSaidas_}, {&t_.entradas, &temEntradas_}, {&t_.caixas, &temCaixas_},
                       {&t_.produtos, &temProdutos_}, {&t_.lotes, &temLotes_}, {&t_.maquinas, &temMaquinas_},
                       {&t_.pares, &temPares_}};
        // The first table that fails for another reason than a missing file stops the run, named
        // by its label.
        for (auto& t : tabelas)
            if (!Checa(t_.Abre(*t.f, *t.existe), t.f->desc().label)) return r_;
        // The movement files are wide: only what a work row, the batch look-up and the error line take
        // is read.
        if (!Checa(data::Cursor::read_only(t_.saidas, {"CodMercadoria", "DataSaida", "Serie", "Numero", "CFO",
                                                       "Complemento", "CFOComplementar", "Quantidade", "BaseCalculo",
                                                       "Lote", "CNPJ"}),
                   "SaidaVorel") ||
            !Checa(data::Cursor::read_only(t_.entradas, {"CodMercadoria", "DataEmissao", "Cnpj", "Saldo_Inicial",
                                                         "Serie", "Numero", "CFO", "Complemento", "CFOComplementar",
                                                         "Quantidade", "BaseICMS", "Lote"}),
                   "EntradaVorel") ||
            !Checa(data::Cursor::read_only(t_.caixas, {"CodMercadoria", "DataEmissao", "Aliquota", "Codigo",
                                                       "Quantidade", "BaseCalculo"}),
                   "MovMaqRegistradora"))
            return r_;

        data::Transaction escrita({&esa_});
        if (!Checa(escrita.status(), "EntradaSaidaVorel")) return r_;
        // A supplier code picks the walk through that supplier's products; otherwise `um` holds
        // the one product, or nullopt when every product is gathered.
        if (o_.fornecedor != 0) PorFornecedor();
        else {
            const std::optional<Decimal> um = o_.todos ? std::nullopt : std::optional<Decimal>(o_.produto);
            if (r_.ok()) Saidas(um);
            if (r_.ok()) Entradas(um);
            if (r_.ok()) Caixas(um);
        }
        if (!r_.ok()) return r_;
        // Only products whose summed typed balance exists reach the result's openings; products
        // with none stay out of the map.
        for (const auto& [produto, saldo] : digitados_)
            if (saldo.existe()) r_.aberturas[produto] = saldo;
        Checa(escrita.commit(), "EntradaSaidaVorel");
        return r_;
    }

private:
    // A failure stops the gathering, told as the engine's last error tells it to the user: the file,
    // the cause and what to do (the table's label only where the engine named no file).
    bool Checa(data::Result r, std::string_view onde) {
        // The first failure wins: once r_ holds one, later results are ignored and false is
        // returned, so steps can be chained and stop at the first false.
        if (r.ok() || !r_.ok()) return r_.ok();
        const data::LastError& e = data::last_error();
        r_.falha = text::to_utf8(data::describe(e));
        if (e.file.empty()) r_.falha += " (" + std::string(onde) + ")";
        return false;
    }
    // A one-record read: a failure stops the assembly, named with its file (nothing more is written).
    data::Lookup Le(data::FileManager& f, data::KeyName chave) {
        // Found and absent pass through untouched; a failed read records its message only when
        // nothing failed before, so the earliest cause is kept.
        const data::Lookup l = f.get(chave);
        if (l == data::Lookup::failed && r_.ok()) r_.falha = text::to_utf8(data::describe(data::last_error()));
        return l;
    }
    void Anexa(const std::string& linha) {
        if (!r_.ok()) return;
        // A result other than kAnexaOk stops the gathering with the append's own message naming
        // the errors file; once the run has failed, no line is appended.
        const std::uint8_t r = shell::AnexaTextoArquivo(o_.arquivoErros, linha, 0, 0, 1);
        if (r != shell::kAnexaOk) r_.falha = shell::MensagemAnexaTexto(r, o_.arquivoErros);
    }
    void Avanca() {
        if (a_.avanca) a_.avanca();
    }
    // A walk of the key order that ended on a read that failed stops the gathering, named.
    void ChecaLeitura(const data::ReadOn& lendo, data::FileManager& f) {
        if (lendo.failed()) Checa(lendo.failure(), f.desc().label);
    }
    bool Grava(std::string_view origem) {
        data::Result r = esa_.add();
        if (r.ok()) ++r_.linhas;
        return Checa(r, origem);
    }
    bool ForaDoMes(date::Day d) const { return d < inicio_ || d > fim_; }

    std::string DescricaoProduto(const Decimal& codigo) {
        if (!temProdutos_) return {};
        // The record reference is taken before the look-up, which fills the buffer it reads from.
        const auto& p = t_.produtos.rec<dictionary::ProdutosRec>();
        const data::Lookup l = fiscal::LeProdutoPorCodigo(t_.produtos, codigo);  // code 0 names no product
        if (l == data::Lookup::failed && r_.ok()) r_.falha = text::to_utf8(data::describe(data::last_error()));
        // Empty for a missing Produtos file, an absent product and a failed read; only the failed
        // read also sets the failure.
        if (l != data::Lookup::found) return {};  // failed: stopped
        return std::string(p.Produtos.clipped());
    }

    // With one product, the walk starts at that product and the month's first day, and the first
    // row of another product or past the month ends it. With all products, it starts at code 0,
    // date 0 and skips other months' rows instead of stopping, since later products still follow.
    void Saidas(const std::optional<Decimal>& um) {
        if (!temSaidas_) return;
        auto& s = t_.saidas.rec<dictionary::SaidaVorelRec>();
        t_.saidas.clear_record();
        s.CodMercadoria = um.value_or(Decimal());
        s.DataSaida = um ? inicio_ : 0;
        if (!Checa(t_.saidas.set_at(keys::SAI_KEY_PRODUTODATA), "SaidaVorel")) return;
        data::ReadOn lendo(t_.saidas);
        while (lendo.next()) {
            Avanca();
            const Decimal produto = s.CodMercadoria.value();
            if (um && (produto != *um || ForaDoMes(s.DataSaida))) break;
            if (ForaDoMes(s.DataSaida)) continue;
            auto& r = esa_.rec<EntradaSaidaVorelRec>();
            esa_.clear_record();
            r.DATA = s.DataSaida;
            r.SERIE = s.Serie.value();
            // Exit numbers are right-aligned in six places through NumeroSaida, unlike entry
            // numbers.
            r.NUMERO = NumeroSaida(s.Numero);
            r.CFO = s.CFO;
            r.COMPLEMENTO = static_cast<std::uint8_t>(s.Complemento);
            // The complementary CFO is text on exits, so it is parsed; a blank one becomes 0.
            r.CFOCOMPL = static_cast<std::int16_t>(Numero(s.CFOComplementar.value()));
            r.QUANTIDADE = s.Quantidade.value();
            r.BASEICMS = s.BaseCalculo.value();
            r.CODMERCADORIA = produto;
            // ENTSAI 2 marks an exit row, here and for cash-register rows; 1 marks an entry row.
            r.ENTSAI = 2;
            r.LOTE = s.Lote.value();
            // The batch look-up may fill the supplier CNPJ or fail. Its failure is checked before
            // writing, so no row follows a failed look-up, while an exit with an unregistered
            // batch is still written.
            LoteDaSaida(s, r);
            if (!r_.ok() || !Grava("EntradaSaidaVorel")) return;
        }
        // A walk that ended on a failed read stops the run; rows already added stay in the
        // transaction, which Executa then leaves uncommitted.
        ChecaLeitura(lendo, t_.saidas);
    }

    // The exit's batch: the CNPJ of an old batch's opening-balance entry, or the unregistered
    // batch's message and error line.
    void LoteDaSaida(const dictionary::SaidaVorelRec& s, EntradaSaidaVorelRec& r) {
        auto& l = t_.lotes.rec<dictionary::LoteVorelRec>();
        t_.lotes.clear_record();
        l.LOTE = s.Lote.value();
        l.CODPRODUTO = s.CodMercadoria.value();
        // Without a LoteVorel file every exit's batch counts as unregistered and gets the message
        // and the error line.
        const data::Lookup lote = temLotes_ ? Le(t_.lotes, keys::LTC_KEY_LOTEPROD) : data::Lookup::absent;
        if (lote == data::Lookup::failed) return;  // stopped: never an unregistered batch
        if (lote == data::Lookup::absent) {
            const std::string descricao = DescricaoProduto(s.CodMercadoria.value());
            // The message callback is optional; the error line is appended either way.
            if (a_.loteAusente)
                a_.loteAusente("Não foi encontrado o lote " + text::to_utf8(s.Lote.clipped()) + " referente ao Produto " +
                               s.CodMercadoria.value().to_fixed(0) + "-" + text::to_utf8(descricao) +
                               ". Nota Fiscal Saida nº " + std::to_string(s.Numero) + " com data de " +
                               Data(s.DataSaida));
            Anexa(LinhaErroNota(s, descricao));
            return;
        }
        // Only a batch of type 0, with the EntradaVorel file present, goes on to look for its
        // opening-balance CNPJ; any other case leaves CNPJFORPROD as cleared.
        if (l.TIPO != 0 || !temEntradas_) return;
        // The batch's typed opening balance: among the product's items of the batch with a blank
        // series and number 0, the first marked as a balance (an imported entry numbered 0 is none).
        const Decimal produto = s.CodMercadoria.value();
        // The batch is clipped once, so each entry's batch can be compared to it without case.
        const std::string doLote(text::clip(s.Lote.value()));
        auto& e = t_.entradas.rec<dictionary::EntradaVorelRec>();
        t_.entradas.clear_record();
        e.CodMercadoria = produto;
        e.Lote = s.Lote.value();
        // Product, batch, blank series and number 0 place the key at the batch's first item with
        // no series and number. The loop stops at the first item that leaves any of the four.
        e.Numero = 0;
        if (!Checa(t_.entradas.set_at(keys::ENT_KEY_PRODLOTESERIENUM), "EntradaVorel")) return;
        data::ReadOn lendo(t_.entradas);
        while (lendo.next() && e.CodMercadoria.value() == produto && text::equal_nocase(text::clip(e.Lote.value()), doLote) &&
               text::clip(e.Serie.value()).empty() && e.Numero == 0) {
            if (fiscal::EhSaldoDigitado(e)) {
                // The first typed-balance item wins, and its CNPJ becomes the work row's supplier
                // document.
                r.CNPJFORPROD = e.Cnpj.value();
                return;
            }
        }
        // A walk that ended normally records nothing and leaves the CNPJ as cleared.
        if (lendo.failed()) Checa(lendo.failure(), "EntradaVorel");
    }

    void Entradas(const std::optional<Decimal>& um) {
        if (!temEntradas_) return;
        auto& e = t_.entradas.rec<dictionary::EntradaVorelRec>();
        t_.entradas.clear_record();
        e.CodMercadoria = um.value_or(Decimal());
        e.DataEmissao = um ? inicio_ : 0;
        if (!Checa(t_.entradas.set_at(keys::ENT_KEY_PRODUTODATA), "EntradaVorel")) return;
        const std::string filtro(text::clip(o_.cnpjFornecedor));
        // The filter document is parsed once, outside the loop; an empty filter lets every entry
        // through.
        const shell::DocumentoLido doFiltro = shell::LeGuardado(filtro);
        data::ReadOn lendo(t_.entradas);
        while (lendo.next()) {
            Avanca();
            const Decimal produto = e.CodMercadoria.value();
            if (um && (produto != *um || ForaDoMes(e.DataEmissao))) break;
            if (ForaDoMes(e.DataEmissao)) continue;
            // The product's opening balance is the product's whole typed balance, whichever supplier
            // the run is filtered to (as the previous month's balance record is).
            if (fiscal::EhSaldoDigitado(e)) digitados_[produto].Soma(e, inicio_);
            // The entry's document and the supplier's compared as the partner rule reads them, by type.
            if (!filtro.empty() && !shell::MesmoDocumento(doFiltro, shell::LeGuardado(e.Cnpj.value()))) continue;
            auto& r = esa_.rec<EntradaSaidaVorelRec>();
            esa_.clear_record();
            r.DATA = e.DataEmissao;
            r.SERIE = e.Serie.value();
            // Number 0 is written blank, and other entry numbers are written without padding.
            r.NUMERO = e.Numero == 0 ? std::string() : std::to_string(e.Numero);
            r.CFO = e.CFO;
            r.COMPLEMENTO = static_cast<std::uint8_t>(e.Complemento);
            // Entries keep the complementary CFO as a number, copied as it stands.
            r.CFOCOMPL = e.CFOComplementar;
            r.QUANTIDADE = e.Quantidade.value();
            r.BASEICMS = e.BaseICMS.value();
            r.CODMERCADORIA = produto;
            r.ENTSAI = 1;
            r.LOTE = e.Lote.value();
            if (!Grava("EntradaSaidaVorel")) return;
        }
        ChecaLeitura(lendo, t_.entradas);
    }

    void Caixas(const std::optional<Decimal>& um) {
        if (!temCaixas_) return;
        auto& m = t_.caixas.rec<dictionary::MovMaqRegistradoraRec>();
        t_.caixas.clear_record();
        m.CodMercadoria = um.value_or(Decimal());
        // The cash-register date is kept as text. The start key is therefore the month's first day
        // number written as text, and each row's date is parsed back with Numero, a blank or
        // non-numeric one reading 0.
        m.DataEmissao = um ? std::to_string(inicio_) : std::string();
        if (!Checa(t_.caixas.set_at(keys::MMR_KEY_PRODUTODATA), "MovMaqRegistradora")) return;
        data::ReadOn lendo(t_.caixas);
        while (lendo.next()) {
            Avanca();
            const Decimal produto = m.CodMercadoria.value();
            const date::Day dia = static_cast<date::Day>(Numero(m.DataEmissao.value()));
            if (um && (produto != *um || ForaDoMes(dia))) break;
            // Only rows whose rate code is "F" are gathered; other rows are skipped without ending
            // the walk.
            if (ForaDoMes(dia) || m.Aliquota.clipped() != "F") continue;
            auto& r = esa_.rec<EntradaSaidaVorelRec>();
            esa_.clear_record();
            r.DATA = dia;
            // Cash-register rows carry series "0" and the machine's serial as their number, and
            // leave CFO and batch as cleared.
            r.SERIE = "0";
            r.NUMERO = SerieDaMaquina(m.Codigo);
            r.QUANTIDADE = m.Quantidade.value();
            r.BASEICMS = m.BaseCalculo.value();
            r.CODMERCADORIA = produto;
            r.ALIQUOTA = m.Aliquota.value();
            r.ENTSAI = 2;
            if (!Grava("EntradaSaidaVorel")) return;
        }
        ChecaLeitura(lendo, t_.caixas);
    }

    // Empty when the ICMSEletronica file is missing, the machine is absent or the read failed;
    // only the failure also stops the run, through Le.
    std::string SerieDaMaquina(std::int16_t codigo) {
        if (!temMaquinas_) return {};
        auto& i = t_.maquinas.rec<dictionary::ICMSEletronicaRec>();
        t_.maquinas.clear_record();
        i.Codigo = codigo;
        if (Le(t_.maquinas, keys::ICM_KEY_NUMERO) != data::Lookup::found) return {};  // failed: stopped
        return std::string(i.Serie.value());
    }

    // One supplier: each product it supplies (ForCliQel), with the one-product stop rules.
    void PorFornecedor() {
        // Without Produtos or ForCliQel nothing is gathered and no failure is set.
        if (!temProdutos_ || !temPares_) return;
        auto& p = t_.produtos.rec<dictionary::ProdutosRec>();
        t_.produtos.clear_record();
        if (!o_.todos) p.Codigo = o_.produto;
        if (!Checa(t_.produtos.set_at(keys::PRO_KEY_CODIGO), "Produtos")) return;
        data::ReadOn lendo(t_.produtos);
        while (lendo.next()) {
            const Decimal produto = p.Codigo.value();
            // With one product, the first code past it ends the walk.
            if (!o_.todos && produto != o_.produto) break;
            auto& par = t_.pares.rec<dictionary::ForCliQelRec>();
            t_.pares.clear_record();
            par.CODFOR = o_.fornecedor;
            par.CODPROD = produto;
            // A failed pair read stops the run; an absent pair means the supplier is not paired
            // with this product, which is skipped.
            const data::Lookup par_lido = Le(t_.pares, keys::FCC_KEY_FORPROD);
            if (par_lido == data::Lookup::failed) return;
            if (par_lido == data::Lookup::absent) continue;
            Saidas(produto);
            if (r_.ok()) Entradas(produto);
            if (r_.ok()) Caixas(produto);
            if (!r_.ok()) return;
            // The reads above moved the product buffer; the product order goes on from this one.
            t_.produtos.clear_record();
            p.Codigo = produto;
            if (Le(t_.produtos, keys::PRO_KEY_CODIGO) != data::Lookup::found) {
                // The product just read is gone or unreadable: the product order cannot go on.
                if (r_.ok()) r_.falha = text::to_utf8(data::describe(data::last_error()));
                return;
            }
        }
        // A read failure of the product walk itself stops the run, named by the table's label.
        ChecaLeitura(lendo, t_.produtos);
    }

    data::FileManager& esa_;
    const OpcoesMontagem& o_;
    const AvisosMontagem& a_;
    const date::Day inicio_, fim_;  // the month's first and last day
    Leitura t_;
    ResultadoMontagem r_;
    // Summed from every entry marked as a typed balance in the month, before the supplier filter
    // applies; Executa copies the existing ones to the result.
    std::map<Decimal, fiscal::SaldoDigitado> digitados_;  // each product's typed balances of the month
    // Each flag is set when its table opened; a false flag makes that table's step gather nothing.
    bool temSaidas_ = false, temEntradas_ = false, temCaixas_ = false, temProdutos_ = false, temLotes_ = false,
         temMaquinas_ = false, temPares_ = false;
};

}  // namespace

// Zero gives a blank number; shorter numbers are right-aligned in six places and longer ones kept
// whole. Example: 42 gives "    42", and 1234567 stays "1234567".
std::string NumeroSaida(std::uint32_t numero) {
    const std::string n = numero == 0 ? std::string() : std::to_string(numero);
    return n.size() >= 6 ? n : std::string(6 - n.size(), ' ') + n;
}

const std::array<std::string, 3>& CabecalhoErrosNotas() {
    // Built once, on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::array<std::string, 3> linhas = {
        "+------------+--------------------+-------+--------+------+----------------------+"
        "----------------------------------------------------+",
        "|  Emissao   | CNPJ               | Serie | Numero | CFO  | Lote                 | Produto"
        "                                            |",
        "+------------+--------------------+-------+--------+------+----------------------+"
        "----------------------------------------------------+"};
    return linhas;
}

// The pad widths 10, 18, 5, 6, 4, 20 and 50 match the boxes of CabecalhoErrosNotas, each box being
// its width plus one blank on either side.
std::string LinhaErroNota(const dictionary::SaidaVorelRec& s, const std::string& produto) {
    const std::string cnpj = picture::format(shell::kPictureCnpj, s.CNPJ.clipped());
    const std::string nome = s.CodMercadoria.value().to_fixed(0) + "-" + std::string(text::clip(produto));
    return "| " + text::pad(Data(s.DataSaida), 10) + " | " + text::pad(cnpj, 18) + " | " + text::pad(s.Serie.value(), 5) +
           " | " + text::pad(std::to_string(s.Numero), 6) + " | " + text::pad(std::to_string(s.CFO), 4) + " | " +
           text::pad(s.Lote.value(), 20) + " | " + text::pad(nome, 50) + " |";
}

ResultadoMontagem MontaMovimentoMes(data::FileManager& trabalho, const OpcoesMontagem& opcoes,
                                    const AvisosMontagem& avisos) {
    // Each call gets a fresh Montagem, so typed balances, row counts and failures never carry over
    // between runs.
    return Montagem(trabalho, opcoes, avisos).Executa();
}

}  // namespace vorel::sheets
