// CalculaPlanilhaMensal: the valuation, by the weighted moving average, of each product the
// gathering hands over: its rows ordered as the work table's (product, date, in/out, number) key
// orders them, valued in memory and written once with their results; the month records in
// SaldosVorel, the carry of the previous month for every other registered product and the work
// table's keys; all in one transaction with the work rows.
//
// Tables: the run's work table, SaldosVorel (the computed year's file; a cursor on the previous
// year's file in January), Produtos, CFO, and the entry files through BasesDaExecucao.
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "vorel/fiscal/abertura_do_mes.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/fiscal/saldos_do_produto.h"
#include "execucao.h"
#include "reuniao_produtos.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/product_rate.h"

namespace vorel::computation::detail {

namespace keys = dictionary::keys;
using data::FileManager;
using dictionary::SaldosVorelRec;

namespace {

class Valoracao {
public:
    explicit Valoracao(Execucao& run)
        : run_(run),
          saldos_(dictionary::SaldosVorel()),
          mesAnterior_(dictionary::SaldosVorel()),
          produtos_(dictionary::Produtos()),
          cfo_(dictionary::CFO()),
          tabelas_(run.periodo),
          bases_(run),
          colunas_(cfo_) {}

    void Executa(ReuniaoProdutos& reuniao) {
        Checa(tabelas_.Abre(saldos_), "Abrindo os saldos");
        if (run_.mes == 1) {
            // A year without the file has no balances to carry; one that cannot be read stops the run.
            anoAnterior_.emplace(dictionary::SaldosVorel(), run_.empresa, run_.ano - 1);
            const data::Result aberto = anoAnterior_->open();
            if (aberto != data::kFileNotFound) Checa(aberto, "Abrindo os saldos do ano anterior");
            if (aberto.ok()) anterior_ = &anoAnterior_->file();
        } else {
            Checa(tabelas_.Abre(mesAnterior_), "Abrindo os saldos");
            anterior_ = &mesAnterior_;
        }
        // The two months' rows written otherwise than the program writes ("01"), read once: each
        // product's look-up of them then reads only its own rows by the key.
        if (anterior_) {
            porProdutoAnterior_.emplace(*anterior_);
            Checa(porProdutoAnterior_->LeOutrasFormas(run_.mesAnterior, run_.mesAnterior),
                  run_.mes == 1 ? "Lendo os saldos do ano anterior" : "Lendo os saldos");
        }
        Checa(porProduto_.LeOutrasFormas(run_.mesTrabalho, run_.mesTrabalho), "Lendo os saldos");
        // The company's registers are the computed company's files; the CFOP register is the office's.
        Checa(tabelas_.Abre(produtos_), "Abrindo os produtos");
        Checa(tabelas_.Abre(cfo_), "Abrindo os CFOs");
        bases_.Abre();
        // The product's rate (AliquotaProdutoData) reads through this thread's own cursors, opening
        // and closing them on every call: held open for the run at the company's files, each call
        // only counts (and so reads there).
        aliquotas_.emplace(run_.periodo);
        if (!aliquotas_->aberta().ok()) throw Interrupcao{false, aliquotas_->erro()};

        // The first bar and the counter follow the records read (the gathering counts them against the
        // three files' records), the second the rows of the product being valued; each row valued
        // and each product ended shows them too, so a cancel is taken at once.
        TransacaoDoCalculo t(run_, {&saldos_, &run_.trabalho});  // a failure names the month's table first
        reuniao.Abre();
        Decimal codigo;
        ItemProduto item;
        std::vector<LinhaDoProduto> linhas;
        while (reuniao.Proximo(codigo, item, linhas)) {
            run_.produtos.emplace(codigo, item);
            Produto(codigo, item, linhas);
            run_.Mostra();
        }
        reuniao.DevolveCaches();
        if (run_.opcoes.todos && run_.gravaMes) TodosOsProdutos();
        MudaCache(run_.trabalho, kCacheDasChaves);
        Checa(run_.trabalho.rebuild_keys(), "Gravando a tabela de trabalho");
        t.Confirma("Gravando os saldos do mês");

        if (run_.negativo && !run_.opcoes.somenteNegativos)
            run_.avisos.Mensagem("!!! Atenção !!!",
                                 "Atenção existem lançamentos com Quantidade negativa, por favor verifique seus lançamentos");
        if (!run_.cfosAusentes.empty()) AvisaCfosAusentes();
    }

private:
    // The sheet column of a CFOP and complement (blank state); kSemRegra when the register lacks it.
    // A register that cannot be read stops the run: a failed read is no unregistered code.
    int Coluna(int cfo, int complemento, bool& existe) {
        std::uint8_t coluna = 0;
        existe = Achado(colunas_.Coluna(cfo, complemento, coluna), "Lendo os CFOs");
        if (!existe || coluna < kEntradas || coluna > kDevolucaoEstoque) return kSemRegra;
        return coluna;
    }

    // Whether the month before's record was read: none is no balance, a failed read stops the run.
    bool Achou(data::Lookup lido) {
        return Achado(lido, run_.mes == 1 ? "Lendo os saldos do ano anterior" : "Lendo os saldos");
    }

    // The product's rate on the day: a rate history or products file that cannot be read stops the
    // run, before the month's balance of any rate is written or looked up.
    Decimal Aliquota(const Decimal& codigo, date::Day dia) {
        const shell::AliquotaNoDia a = shell::AliquotaProdutoData(run_.periodo, codigo, dia, 0);
        if (!a.ok()) throw Interrupcao{false, a.erro};
        return a.aliquota;
    }

    // The month before's record of the product, as every book reads it (fiscal::LeSaldoDoMesAnterior).
    fiscal::SaldoDoMesAnterior BuscaAnterior(const Decimal& codigo) {
        fiscal::SaldoDoMesAnterior a;
        if (!anterior_) return a;
        const Decimal aliquota = Aliquota(codigo, run_.mesAnterior);
        (void)Achou(fiscal::LeSaldoDoMesAnterior(*porProdutoAnterior_, codigo, run_.mesAnterior, aliquota, a));
        return a;
    }

    // The product's records of the working month, however their text was written (the product rule:
    // "01" is product 1's), each read from where it lies.
    std::vector<fiscal::LinhaDeSaldo>& DoMes(const Decimal& codigo) {
        Checa(porProduto_.Linhas(codigo, run_.mesTrabalho, doMes_), "Lendo os saldos");
        return doMes_;
    }
    // The row read again where it was found a moment before: one gone stops the run too.
    void Relido(const fiscal::LinhaDeSaldo& l) {
        if (!Achado(saldos_.reget(l.lugar), "Lendo os saldos")) Falha("Lendo os saldos");
    }
    void Exclui(const fiscal::LinhaDeSaldo& l) {
        Relido(l);
        Checa(saldos_.remove(), "Excluindo o saldo do mês");
    }

    // ExcluiResultadoMes: every record of this product for the working month.
    void ExcluiResultadoMes(const Decimal& codigo) {
        for (const fiscal::LinhaDeSaldo& l : DoMes(codigo)) Exclui(l);
    }

    // The order of ESA:KEY:DATA_ENTSAI_NUM_AUX within a product (the number's case folded, trailing
    // blanks ignored), rows of equal values by their positions: the opening row (day 0) first.
    static bool Antes(const LinhaDoProduto& a, const LinhaDoProduto& b) {
        if (a.linha.DATA != b.linha.DATA) return a.linha.DATA < b.linha.DATA;
        if (a.linha.ENTSAI != b.linha.ENTSAI) return a.linha.ENTSAI < b.linha.ENTSAI;
        if (const int n = text::compare_nocase(a.linha.NUMERO.clipped(), b.linha.NUMERO.clipped())) return n < 0;
        return a.posicao < b.posicao;
    }

    void Produto(const Decimal& codigo, const ItemProduto& item, std::vector<LinhaDoProduto>& linhas) {
        // 1. The product's record (a blank one when it is not registered).
        // Code 0 (the items of no product) names no product: a blank record, as one not registered.
        const auto& pro = produtos_.rec<dictionary::ProdutosRec>();
        (void)Achado(fiscal::LeProdutoPorCodigo(produtos_, codigo), "Lendo os produtos");
        bases_.Produto(pro.Alicota);

        Corrente c;
        TotaisMes totais;

        // 2. The previous month's balance.
        const fiscal::SaldoDoMesAnterior ant = BuscaAnterior(codigo);
        c.P = ant.valorUnitarioAnterior;

        // 3. The opening row: the month opens as every book opens it (fiscal::AbreMes).
        const fiscal::AberturaDoMes abertura = fiscal::AbreMes(ant, item.digitado);
        FileManager& w = run_.trabalho;
        auto& a = w.rec<LinhaTrabalho>();
        w.clear_record();
        a.CODMERCADORIA = codigo;
        a.SALDOQUANTIDADE = abertura.saldo.quantidade();
        a.SALDOVALUNITARIO = abertura.saldo.valorUnitario();
        a.SALDOBASERETENCAO = abertura.saldo.base();
        if (abertura.origem == fiscal::OrigemAbertura::MesAnterior) c.E = ant.valorUnitario;
        if (a.SALDOQUANTIDADE.value().sign() < 0) c.negativo = true;
        const bool aberturaZero = a.SALDOQUANTIDADE.value().is_zero();
        linhas.push_back({a, posicaoAbertura_++});
        // The rows are valued in the key's order and written in the order they were gathered, which
        // is the order of their positions within each source's band (the rows are wide: only their
        // indexes are sorted).
        ordem_.resize(linhas.size());
        for (std::size_t i = 0; i < ordem_.size(); ++i) ordem_[i] = i;
        std::sort(ordem_.begin(), ordem_.end(), [&](std::size_t x, std::size_t y) { return Antes(linhas[x], linhas[y]); });

        // 4-6. The walk over the product's rows.
        DecimalField<15, 3> finalQ{};
        DecimalField<13, 6> finalW{};
        DecimalField<11, 2> finalX{};
        ProgressoCalculo& p = run_.progresso;
        p.barra2 = 0;
        p.total2 = static_cast<long long>(linhas.size());
        for (const std::size_t i : ordem_) {
            LinhaTrabalho& l = linhas[i].linha;
            ++p.barra2;
            run_.Mostra();
            if (p.barra2 == 1) {  // the opening row, first in the key's order
                c.S = l.SALDOQUANTIDADE;
                c.W = l.SALDOVALUNITARIO;
                c.X = l.SALDOBASERETENCAO;
                finalQ = c.S;
                finalW = c.W;
                finalX = c.X;
                if (c.W.value().sign() > 0) c.P = c.W;
                continue;
            }
            if (l.NUMERO.empty()) continue;
            int coluna = kSemRegra;
            if (!l.ALIQUOTA.empty()) {
                coluna = l.ALIQUOTA.clipped() == "F" ? kCaixa : kSemRegra;
            } else {
                bool existe = true;
                coluna = Coluna(l.CFO, l.COMPLEMENTO, existe);
                if (!existe) run_.cfosAusentes.push_back({codigo, l.DATA, std::string(l.NUMERO.clipped()), l.CFO, l.COMPLEMENTO});
            }
            AplicaRegra(coluna, run_.regra, c, l, bases_);
            totais.Soma(l, SubtraiDosTotais(coluna, coluna == kCaixa ? 0 : l.CFO));
            if (l.SALDOBASERETENCAO.value().sign() < 0) {
                l.SALDOBASERETENCAO = 0;
                l.SALDOVALUNITARIO = 0;
            }
            finalQ = l.SALDOQUANTIDADE;
            finalW = l.SALDOVALUNITARIO;
            finalX = l.SALDOBASERETENCAO;
            if (l.SALDOVALUNITARIO.value().sign() > 0) c.P = l.SALDOVALUNITARIO;
        }

        // 7. The end of the product: its rows written with their results, unless only products that
        // went negative are kept and this one did not, or its only row is a zero opening row.
        if (c.negativo) run_.negativo = true;
        const bool escreve = !(run_.opcoes.somenteNegativos && !c.negativo) && !(linhas.size() <= 1 && aberturaZero);
        if (escreve) {
            for (const LinhaDoProduto& linha : linhas) {
                w.rec<LinhaTrabalho>() = linha.linha;
                Checa(w.add_at(data::Position{linha.posicao}), "Gravando a tabela de trabalho");
            }
        }
        if (run_.opcoes.somenteNegativos || !run_.gravaMes) return;

        ExcluiResultadoMes(codigo);
        const Decimal aliquota = Aliquota(codigo, run_.mesTrabalho);
        auto& q = saldos_.rec<SaldosVorelRec>();
        saldos_.clear_record();
        q.Produto = fiscal::TextoDoProduto(codigo);
        q.Competencia = run_.mesTrabalho;
        q.Aliquota = aliquota;
        q.QuantProdutos = finalQ;
        q.ValorUnit = finalW;
        q.BaseAcunulada = finalX;
        q.CalcUsuFinal = totais.consumidorFinal;
        q.CalcFGNRealisado = totais.fatoGeradorNaoRealizado;
        q.CalcIsenta = totais.isenta;
        q.CalcOutUF = totais.outroEstado;
        q.CalcSubsequente = totais.subsequente;
        q.ConfUsuFinal = totais.confUsuarioFinal;
        q.ConfDemHip = totais.confDemaisHipoteses;
        q.Situacao = 1;
        q.SaldoAnterior = ant.quantidade;
        q.Exclusao = 0;
        q.ValorUnit_Ant = c.P;
        Checa(saldos_.add(), "Gravando o saldo do mês");
    }

    // The carry of the previous month into the working month for every registered product that
    // had nothing to value.
    void TodosOsProdutos() {
        ProgressoCalculo& p = run_.progresso;
        p.total1 = produtos_.records();
        p.barra1 = 0;
        auto& pro = produtos_.rec<dictionary::ProdutosRec>();
        auto& q = saldos_.rec<SaldosVorelRec>();
        produtos_.clear_record();
        Checa(produtos_.set(keys::PRO_KEY_CODIGO), "Lendo os produtos");
        for (;;) {
            const data::Result lido = produtos_.next();
            if (lido == data::kRecordNotAvailable) break;
            Checa(lido, "Lendo os produtos");
            ++p.barra1;
            ++p.contador;
            run_.Mostra();
            const Decimal codigo = pro.Codigo;
            if (run_.produtos.count(codigo)) continue;
            const fiscal::SaldoDoMesAnterior ant = BuscaAnterior(codigo);
            const Decimal aliquota = Aliquota(codigo, run_.mesTrabalho);
            // The month's record at the rate is rewritten where it lies, its other columns kept;
            // another row of the product at that rate (written otherwise: "01" beside "1") goes, so
            // the month has one, and one written otherwise gives its columns to a row written anew.
            const fiscal::LinhaDeSaldo* noLugar = nullptr;
            std::optional<SaldosVorelRec> colunas;
            for (const fiscal::LinhaDeSaldo& l : DoMes(codigo)) {
                if (l.saldo.Aliquota.value() != aliquota) continue;
                if (!colunas) {
                    colunas = l.saldo;
                    if (l.comoGrava) {
                        noLugar = &l;
                        continue;
                    }
                }
                Exclui(l);
            }
            if (noLugar) {
                Relido(*noLugar);
            } else {
                saldos_.clear_record();
                if (colunas) q = *colunas;
                q.Produto = fiscal::TextoDoProduto(codigo);
                q.Competencia = run_.mesTrabalho;
                q.Aliquota = aliquota;
            }
            q.QuantProdutos = ant.quantidade;
            q.ValorUnit = ant.valorUnitario;
            q.BaseAcunulada = ant.base;
            q.ValorUnit_Ant = ant.valorUnitario;
            Checa(noLugar ? saldos_.put() : saldos_.add(), "Gravando o saldo do mês");
            // The month's records at the rate of the month before, when it was another.
            if (ant.aliquota.sign() > 0 && ant.aliquota != aliquota)
                for (const fiscal::LinhaDeSaldo& l : DoMes(codigo))
                    if (l.saldo.Aliquota.value() == ant.aliquota) Exclui(l);
        }
        p.barra1 = p.contador = 0;
    }

    void AvisaCfosAusentes() {
        std::string texto = "Atenção! Identificamos inconsistências nos CFOs abaixo ou eles não existem. "
                            "Favor verifica a tabela de CFO.";
        for (const CfoAusente& a : run_.cfosAusentes) {
            texto += "\nProduto " + a.produto.to_string() + ", nota " + a.numero + ", CFO " + std::to_string(a.cfo) +
                     " - " + std::to_string(a.complemento);
        }
        run_.avisos.Mensagem("Alerta!", texto);
    }

    Execucao& run_;
    FileManager saldos_, mesAnterior_, produtos_, cfo_;  // mesAnterior_: the month before, in the same year
    std::optional<shell::OtherYearFile> anoAnterior_;  // in January, the previous year's balances
    shell::TabelasDoPeriodo tabelas_;  // opens the four, closes them first
    BasesDaExecucao bases_;
    FileManager* anterior_ = nullptr;  // the month before's balances; none in a January without last year's file
    fiscal::SaldosPorProduto porProduto_{saldos_};  // the working month's rows by product
    std::optional<fiscal::SaldosPorProduto> porProdutoAnterior_;  // the month before's, on `anterior_`
    std::int64_t posicaoAbertura_ = kPosicaoAberturas;
    std::vector<std::size_t> ordem_;  // a product's rows in the key's order
    std::vector<fiscal::LinhaDeSaldo> doMes_;  // a product's records of the working month
    fiscal::ColunasDoCfo colunas_;
    std::optional<shell::AliquotasAbertas> aliquotas_;
};

}  // namespace

void CalculaPlanilhaMensal(Execucao& run, ReuniaoProdutos& reuniao) { Valoracao(run).Executa(reuniao); }

}  // namespace vorel::computation::detail
