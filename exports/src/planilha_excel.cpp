// GravaPlanilhaExcel: a computation run's work table as the monthly sheet's `;` file
// (planilha_excel.h).
#include "vorel/exports/planilha_excel.h"

#include <algorithm>
#include <map>
#include <optional>

#include "vorel/fiscal/colunas_csv.h"
#include "vorel/core/date.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/fiscal/linha_planilha.h"
#include "vorel/shell/exportacao_inteira.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/product_rate.h"

namespace vorel::exports {

namespace {

namespace keys = dictionary::keys;
using fiscal::colunas_csv::Numero;
using dictionary::EntradaSaidaVorelRec;
using shell::estilo::W;

// Fields joined by ';', with the closing ';' the movement, totals and summary lines carry.
std::string Junta(const std::vector<std::string>& campos, bool fecha) {
    // Writes a computation run's work table as a `;` file through ExportacaoInteira, reading the
    // rows in the order of ESA_KEY_DATA_ENTSAI_NUM_AUX. GravaPlanilhaExcel opens the table and the
    // target, builds an Escritor (which reads the company and opens the products, CFOP and rate
    // registers), takes one read lock, writes the titles, passes each row to Escritor::Linha and
    // ends with Escritor::Fim. Escritor opens a block with a heading and column titles for each
    // new product, closes the previous block with a totals line, and with resumo 1 writes a
    // per-product summary at the end. Every failure returns before Conclui.
    std::string l;
    // {"a","b"} gives "a;b", or "a;b;" with `fecha`; an empty list gives "" or ";".
    for (std::size_t i = 0; i < campos.size(); ++i) l += (i ? ";" : "") + campos[i];
    return fecha ? l + ";" : l;
}

// Each empty field adds one more ';' when joined.
std::vector<std::string> Vazios(std::size_t n) { return std::vector<std::string>(n); }

void Anexa(std::vector<std::string>& a, const std::vector<std::string>& b) { a.insert(a.end(), b.begin(), b.end()); }

// Column titles passed to Numero with the seven value columns, in the order of `valores`.
const char* const kTitulosValores[fiscal::kValores] = {"10", "11", "12", "13", "14", "15", "16"};

struct Saldo {
    Decimal quantidade, unitario, base;
};

struct EntradaResumo {
    std::string descricao;
    // Column sums; a line marked `subtrai` lowers them.
    std::array<Decimal, fiscal::kValores> somas{};
    Saldo saldo;  // the product's own closing balance
};

class Escritor {
public:
    // falha_ and tabelas_ are declared before produtos_ and cfo_, so Abre finds both already built
    // while these members are initialised.
    Escritor(shell::ExportacaoInteira& arquivo, const shell::EmpresaPeriodo& periodo, const OpcoesPlanilhaExcel& opcoes)
        : arquivo_(arquivo), periodo_(periodo), opcoes_(opcoes), empresa_(shell::LeEmpresa(periodo.empresa)),
          taxas_(periodo), tabelas_(periodo), produtos_(Abre(dictionary::Produtos())), cfo_(Abre(dictionary::CFO())) {
        // Register failures are set earlier, during the member initialisers, so only the first
        // failure of all is kept.
        if (falha_.empty() && !taxas_.aberta().ok()) falha_ = taxas_.erro();
        if (falha_.empty() && empresa_.ilegivel)
            falha_ = std::string("Abrindo ") + dictionary::Empresa().label + ": " + text::to_utf8(data::describe(empresa_.erro));
    }

    // The first register that did not open (its file named): nothing is written without it. Later,
    // a product read that failed (the run stops there).
    const std::string& falha() const { return falha_; }

    // Written once, before any product block.
    report::Outcome Titulos() {
        for (const char* l : {";;;;Controle de Estoque - Mercadorias Enquadradas na Substituicao Tributaria",
                              ";;;;;(Criterio de Avaliacao Valor Medio Ponderado Movel)"})
            if (report::Outcome o = Grava(l); !o.ok()) return o;
        return report::Outcome::success();
    }

    report::Outcome Linha(const EntradaSaidaVorelRec& r) {
        const Decimal codigo = r.CODMERCADORIA.value();
        // A `cfo` of 0 lets every row pass; otherwise the code and the complement must both match.
        const bool passa = opcoes_.cfo == 0 || (r.CFO == opcoes_.cfo && r.COMPLEMENTO == opcoes_.complemento);
        // Only a passing row with a code other than the current block's opens a block; rows that
        // do not pass never open one.
        if (passa && (!atual_ || *atual_ != codigo))
            if (report::Outcome o = NovoProduto(codigo); !o.ok()) return o;

        bool encontrado = false;
        std::uint8_t coluna = 0;
        // The column is looked up only for rows with a nonzero ENTSAI, a blank ALIQUOTA and a
        // non-blank NUMERO; every other row reaches TipoDaLinha with `encontrado` false.
        if (r.ENTSAI != 0 && text::clip(r.ALIQUOTA.value()).empty() && !text::clip(r.NUMERO.value()).empty()) {
            switch (Coluna(r.CFO, r.COMPLEMENTO, coluna)) {
                case data::Lookup::found: encontrado = true; break;
                case data::Lookup::absent: break;
                case data::Lookup::failed:  // a CFOP not read is no CFOP unregistered: the file stops
                    return report::Outcome::failure("Lendo os C.F.O.P.: " + text::to_utf8(data::describe(data::last_error())));
            }
        }
        const fiscal::Tipo tipo = fiscal::TipoDaLinha(r, encontrado, coluna);
        // Pula is tested before `passa`, but the CFOP lookup above runs first, so a failed read
        // stops the file even for a row that would not be written.
        if (tipo.linha == fiscal::TipoLinha::Pula) return report::Outcome::success();
        if (!passa) return report::Outcome::success();
        // The product's closing balance is that of its last line written: a row passed over (no
        // number) holds no balance of its own.
        const Saldo saldo{r.SALDOQUANTIDADE.value(), r.SALDOVALUNITARIO.value(), r.SALDOBASERETENCAO.value()};
        // The balance goes to the summary entry only while that entry is this product's.
        if (resumoDe_ && *resumoDe_ == codigo) resumoAtual_->saldo = saldo;
        // Unknown CFOP pairs are collected for the result and still written as lines.
        if (tipo.linha == fiscal::TipoLinha::Desconhecida) Desconhecido(r.CFO, r.COMPLEMENTO);
        fiscal::LinhaPlanilha l = fiscal::ColocaLinha(r, tipo);
        // A Caixa line shows "0" as its entry number.
        if (tipo.linha == fiscal::TipoLinha::Caixa) l.entNumero = "0";
        // Every written line counts in the block's totals, including lines that are not counted in
        // the summary.
        totais_.Soma(l);
        if (opcoes_.resumo == 1 && l.Conta()) {
            EntradaResumo& e = Resumo(codigo, saldo);
            // Resumo may have failed to read the product's description.
            if (!falha_.empty()) return report::Outcome::failure(falha_);
            for (std::size_t i = 0; i < fiscal::kValores; ++i)
                e.somas[i] = l.subtrai ? e.somas[i] - l.valores[i] : e.somas[i] + l.valores[i];
        }
        return Grava(LinhaMovimento(l));
    }

    report::Outcome Fim() {
        // A file whose rows never passed gets no totals line, only its titles.
        if (atual_)
            if (report::Outcome o = Grava(LinhaTotais()); !o.ok()) return o;
        if (opcoes_.resumo == 1)
            if (report::Outcome o = BlocoResumo(); !o.ok()) return o;
        return report::Outcome::success();
    }

    const std::vector<std::pair<int, int>>& desconhecidos() const { return desconhecidos_; }

    // One lock over the run's reads of the registers that opened and of `trabalho`.
    data::Result Le(data::FileManager& trabalho) {
        // The rates' open tables and the work table go under the single lock held by `tabelas_`.
        std::vector<data::FileManager*> outras = taxas_.tabelas();
        outras.push_back(&trabalho);
        return tabelas_.Le(outras);
    }

private:
    report::Outcome Grava(std::string_view linha) { return arquivo_.Linha(linha); }

    shell::TabelasDoPeriodo::Tabela& Abre(const data::TableDesc& t) {
        shell::TabelasDoPeriodo::Tabela& tabela = tabelas_.Abre(t);
        // Only the first failed open is kept; the table is returned either way, and the
        // constructor's caller checks falha().
        if (!tabela.aberta.ok() && falha_.empty())
            falha_ = std::string("Abrindo ") + t.label + ": " + text::to_utf8(data::describe(data::last_error()));
        return tabela;
    }

    // The column of the register row with a blank state (the register is open: the run stops when
    // it does not).
    data::Lookup Coluna(int codigo, int complemento, std::uint8_t& coluna) { return colunas_.Coluna(codigo, complemento, coluna); }

    void Desconhecido(int codigo, int complemento) {
        const auto chave = std::make_pair(codigo, complemento);
        // A linear search keeps the first-seen order and ignores repeats, so (5102,0) met twice is
        // listed once.
        for (const auto& d : desconhecidos_)
            if (d == chave) return;
        desconhecidos_.push_back(chave);
    }

    // The product's description and unit (blank when it is not registered). A read that fails is no
    // product missing: it is kept in `falha_` (the file named), and the run stops at its line.
    std::pair<std::string, std::string> Produto(const Decimal& codigo) {
        switch (fiscal::LeProdutoPorCodigo(produtos_.f, codigo)) {
            case data::Lookup::found: {
                const auto& p = produtos_.f.rec<dictionary::ProdutosRec>();
                return {std::string(p.Produtos.value()), std::string(p.Medida.value())};
            }
            // An unregistered product gives blank description and unit and the run goes on.
            case data::Lookup::absent: return {};
            case data::Lookup::failed: break;
        }
        // Only the first failure is kept, and callers check falha_ after this call.
        if (falha_.empty()) falha_ = "Lendo os produtos: " + text::to_utf8(data::describe(data::last_error()));
        return {};
    }

    // The summary entry of `codigo`, made at its first counted line with that line's balance.
    EntradaResumo& Resumo(const Decimal& codigo, const Saldo& saldo) {
        // The map is searched only when the code changes from the previous counted line.
        if (!resumoDe_ || *resumoDe_ != codigo) {
            auto [i, novo] = resumo_.try_emplace(codigo);
            // An existing entry keeps its description and first balance, for example when a
            // product comes back after another.
            if (novo) {
                i->second.descricao = Produto(codigo).first;
                i->second.saldo = saldo;
            }
            resumoDe_ = codigo;
            // A pointer into a std::map stays valid when later codes are inserted.
            resumoAtual_ = &i->second;
        }
        return *resumoAtual_;
    }

    report::Outcome NovoProduto(const Decimal& codigo) {
        // Closes the previous product's block with its totals line.
        if (atual_)
            if (report::Outcome o = Grava(LinhaTotais()); !o.ok()) return o;
        const auto [descricao, medida] = Produto(codigo);
        if (!falha_.empty()) return report::Outcome::failure(falha_);
        const std::string texto = codigo.to_string() + " - " + std::string(text::clip(descricao));
        // The rate is the one in force on the period's first day; a failed read stops the file.
        date::Day dia = periodo_.Inicio();
        const shell::AliquotaNoDia taxa = shell::AliquotaProdutoData(periodo_, codigo, dia, 0);
        if (!taxa.ok()) return report::Outcome::failure(taxa.erro);
        const Decimal& aliquota = taxa.aliquota;
        std::vector<std::string> l3{"Contribuinte:", std::to_string(periodo_.empresa), fiscal::colunas_csv::Texto(empresa_.razao, 40),
                                    std::string(text::clip(empresa_.cidade))};
        Anexa(l3, Vazios(8));
        Anexa(l3, {W("Inscricao Estadual:"), fiscal::colunas_csv::Texto(empresa_.inscricao, 20)});
        Anexa(l3, Vazios(5));
        std::vector<std::string> l4{"Mes e Ano Referencia:", MesAno()};
        Anexa(l4, Vazios(3));
        Anexa(l4, {"Mercadoria:", fiscal::colunas_csv::Texto(texto, 50)});
        Anexa(l4, Vazios(3));
        Anexa(l4, {"Unidade de Medida:", fiscal::colunas_csv::Texto(medida, 3)});
        Anexa(l4, Vazios(4));
        Anexa(l4, {"Aliquota", Numero("@n-5`2", aliquota, "Aliquota")});
        // Two blank lines, the company line, the product line and five lines of column titles.
        const std::string bloco[] = {
            "",
            "",
            Junta(l3, false),
            Junta(l4, false),
            ";;;Entradas;;;;;;;Saidas;;;;;;Saldos",
            "Data;Doc. Fiscal;;Quantidade;Base Calculo;Doc. Fiscal;;Quantidade;;VALOR DA BASE DE CALCULO DA RETENCAO;;;;;"
            "Valor de;Confronto;;Base Retencao",
            ";Numero;Serie;;Retencao;Numero;Serie;;Valor;Saida Usuario;Fato Gerador;Saida Isenta;Saida Outro;Saida com;"
            "Base Efetiva;Base Entrada;Quantidade;Valor;Valor",
            ";;;;;;;;;   Final;nao Realizado;nao Incidente;Estado;Subsequente;Cons Final;Demais Hipot.;;Unit;Total",
            "01;02;03;04;05;06;07;08;09;10;11;12;13;14;15;16;17;18;19",
        };
        for (const std::string& l : bloco)
            if (report::Outcome o = Grava(l); !o.ok()) return o;
        // The current product and its reset totals take effect only after the whole heading was
        // written.
        atual_ = codigo;
        totais_ = {};
        return report::Outcome::success();
    }

    // Month and year without padding: March 2016 gives "3/2016".
    std::string MesAno() const { return std::to_string(periodo_.mes) + "/" + std::to_string(periodo_.ano); }

    static std::string LinhaMovimento(const fiscal::LinhaPlanilha& l) {
        // The document numbers whole: a number longer than its column's 6 or 8 positions widens
        // its field rather than lose its last digits.
        const std::string entNumero(text::trim(l.entNumero)), saiNumero(text::trim(l.saiNumero));
        // Entry numbers are right-aligned in at least 6 positions, so "12345678" keeps all 8
        // digits.
        std::vector<std::string> c{
            picture::format("@d06b", l.data),
            text::right(entNumero, std::max<std::size_t>(6, entNumero.size())),
            fiscal::colunas_csv::Texto(l.entSerie, 2),
            Numero("@n-19`3b", l.entQuantidade, "04"),
            Numero("@n-15`2b", l.entBase, "05"),
            fiscal::colunas_csv::Texto(saiNumero, std::max<std::size_t>(8, saiNumero.size())),
            " " + fiscal::colunas_csv::Texto(l.saiSerie, 2),
            Numero("@n-16`3b", l.saiQuantidade, "08"),
            Numero("@n-15`6b", l.saiValUnitario, "09"),
        };
        for (std::size_t i = 0; i < fiscal::kValores; ++i) c.push_back(Numero("@n-15`2b", l.valores[i], kTitulosValores[i]));
        // Each of the three balance columns is formatted without the `b` flag, so a zero is still
        // printed; column 17 starts with a blank.
        c.push_back(" " + Numero("@n-15`3", l.saldoQuantidade, "17"));
        c.push_back(Numero("@n-15`6", l.saldoValUnitario, "18"));
        c.push_back(Numero("@n-15`2", l.saldoBase, "19"));
        return Junta(c, true);
    }

    std::string LinhaTotais() const {
        // Totals only under columns 04, 05 and 08, then the seven value columns, and three empty
        // balance columns.
        std::vector<std::string> c{"SOMA GERAL", "", "", Numero("@n-16`3b", totais_.entQuantidade, "04"),
                                   Numero("@n-15`2b", totais_.entBase, "05"), "", "",
                                   Numero("@n-16`3b", totais_.saiQuantidade, "08"), ""};
        for (std::size_t i = 0; i < fiscal::kValores; ++i)
            c.push_back(Numero("@n-15`2b", totais_.valores[i], kTitulosValores[i]));
        Anexa(c, Vazios(3));
        return Junta(c, true);
    }

    report::Outcome BlocoResumo() {
        // The company text is cut to its first 80 characters and then clipped of trailing blanks.
        const std::string contribuinte =
            std::string(text::clip(text::sub(std::to_string(periodo_.empresa) + " - " + std::string(text::clip(empresa_.razao)) +
                                                 " ( " + std::string(text::clip(empresa_.cidade)) + " ) ",
                                             1, 80)));
        std::vector<std::string> l5{"Contribuinte:", contribuinte};
        Anexa(l5, Vazios(9));
        Anexa(l5, {W("Inscrição Estadual:"), fiscal::colunas_csv::Texto(empresa_.inscricao, 20)});
        std::vector<std::string> linhas{
            "",
            "",
            ";;;;;;RESUMO",
            W(";;;;Controle de Estoque - Mercadorias Enquadradas na Substituição Tributária"),
            W(";;;;;( Critério de Avaliação Valor Médio Ponderado Móvel )"),
            Junta(l5, false),
            W("Endereço:;") + std::string(text::clip(text::sub(empresa_.endereco, 1, 70))),
            W("Mês e Ano Referência:;") + MesAno(),
            W(";;;;;;;;;;;SAÍDAS;;;;;;SALDOS;;"),
            W(";;;;;;;;;VALOR DA BASE DE CÁLCULO DA RETENÇÃO;;;;;VALOR CONFRONTO;;;   BASE RETENÇÃO;"),
            W(";;;;;;;;;Saída Usuário;Fato Gerador ;Saída Isenta ;Saída Outro;Saída com  ;Base Efetiva;Base Entrada;"
              "Quantidade;Valor;Valor;"),
            W(";;;;;;;;;Final        ;não Realizado;não Incidente;Estado     ;Subsequente;Cons. Final ;Dem. Hip.   ;"
              "          ;Unit.;Total;"),
            W("Código;Descrição;;;;;;;;     10      ;     11      ;      12     ;    13     ;    14     ;     15     ;"
              "     16     ;    17    ; 18  ; 19  ;"),
        };
        std::array<Decimal, fiscal::kValores> geral{};
        // The map keeps its entries in ascending code order, so the summary lists products by
        // code.
        for (const auto& [codigo, e] : resumo_) {
            // The code in its 13 positions, or in the 19 that its 15 digits take with their commas.
            const bool cabe = picture::fits(picture::Picture("@n-13"), codigo);
            std::vector<std::string> c{Numero(cabe ? "@n-13" : "@n-19", codigo, W("Código")),
                                       fiscal::colunas_csv::Texto(codigo.is_zero() ? "SALDO ANTERIOR" : e.descricao, 50)};
            Anexa(c, Vazios(7));
            for (std::size_t i = 0; i < fiscal::kValores; ++i) {
                c.push_back(Numero("@n-15`2", e.somas[i], kTitulosValores[i]));
                // The grand totals add up every product's sums, column by column.
                geral[i] = geral[i] + e.somas[i];
            }
            c.push_back(Numero("@n-19`3", e.saldo.quantidade, "17"));
            c.push_back(Numero("@n-15`6", e.saldo.unitario, "18"));
            c.push_back(Numero("@n-15`2", e.saldo.base, "19"));
            linhas.push_back(Junta(c, true));
        }
        linhas.push_back("");
        std::vector<std::string> soma{"SOMA GERAL"};
        Anexa(soma, Vazios(8));
        for (std::size_t i = 0; i < fiscal::kValores; ++i) soma.push_back(Numero("@n-15`2", geral[i], kTitulosValores[i]));
        Anexa(soma, Vazios(3));
        linhas.push_back(Junta(soma, true));
        for (const std::string& l : linhas)
            if (report::Outcome o = Grava(l); !o.ok()) return o;
        return report::Outcome::success();
    }

    shell::ExportacaoInteira& arquivo_;
    shell::EmpresaPeriodo periodo_;
    const OpcoesPlanilhaExcel& opcoes_;
    shell::DadosEmpresa empresa_;
    std::string falha_;
    shell::AliquotasAbertas taxas_;  // each product's rate read at the company's files
    // Members are destroyed in reverse order, so `tabelas_` goes before `taxas_`.
    shell::TabelasDoPeriodo tabelas_;  // let go first: its read lock spans the rates' cursors
    shell::TabelasDoPeriodo::Tabela& produtos_;  // the company's products
    shell::TabelasDoPeriodo::Tabela& cfo_;       // the office's CFOP register
    fiscal::ColunasDoCfo colunas_{cfo_.f, fiscal::EstadoDoCfo::SemEstado};  // each CFOP read once a run
    std::vector<std::pair<int, int>> desconhecidos_;
    // Empty until the first passing row, which is what Fim tests before writing totals.
    std::optional<Decimal> atual_;  // the product whose block was written last
    fiscal::TotaisPlanilha totais_;
    std::map<Decimal, EntradaResumo> resumo_;  // this run's summary, by product code
    // The code whose entry `resumoAtual_` points to.
    std::optional<Decimal> resumoDe_;
    EntradaResumo* resumoAtual_ = nullptr;
};

}  // namespace

ResultadoPlanilhaExcel GravaPlanilhaExcel(std::string_view trabalho, const shell::EmpresaPeriodo& periodo,
                                          const OpcoesPlanilhaExcel& opcoes, const ProgressoPlanilha& progresso) {
    ResultadoPlanilhaExcel r;
    // Built before anything is opened; Abre below starts the write.
    shell::ExportacaoInteira arquivo(opcoes.caminho);
    data::FileManager esa(dictionary::EntradaSaidaVorel());
    // Without the work table nothing is created and the old file stays.
    if (!esa.open_path(trabalho).ok()) {
        r.saida = report::Outcome::failure("Não foi possível abrir a tabela de trabalho (EntradaSaidaVorel).");
        return r;
    }
    // Closes the work table on every return, including the exception path.
    struct Fecha {
        data::FileManager& f;
        ~Fecha() { (void)f.close(); }
    } fecha{esa};
    // One pass in key order over the table: a small page cache keeps the memory flat however many
    // rows the month has.
    (void)esa.send("CacheKiB=1024");
    // The target is opened only after the work table opened.
    if (r.saida = arquivo.Abre(); !r.saida.ok()) return r;
    std::optional<data::PassEnd> fim;  // the pass over the work table, when it reached its end
    try {
        // Escritor lives only in the try block, so its registers and its lock are gone before
        // Conclui runs.
        Escritor escritor(arquivo, periodo, opcoes);
        if (!escritor.falha().empty()) {
            r.saida = report::Outcome::failure(escritor.falha());
            return r;
        }
        // One lock over the run's reads: each read outside it would take and drop the files' locks.
        // Nothing is written; it is rolled back at the end.
        if (!escritor.Le(esa).ok()) {
            r.saida = report::Outcome::failure("As tabelas estão em uso por outra estação; tente de novo.");
            return r;
        }
        if (r.saida = escritor.Titulos(); !r.saida.ok()) return r;
        // The record count is taken once, before the pass, and is the total given to the progress
        // callback.
        const long long total = esa.records();
        (void)fiscal::LeSoCamposDaLinha(esa);
        // A reference to the record buffer; each next() refills it, so Linha sees the current row.
        const auto& linha = esa.rec<EntradaSaidaVorelRec>();
        if (!esa.set(keys::ESA_KEY_DATA_ENTSAI_NUM_AUX).ok()) {
            r.saida = report::Outcome::failure("Não foi possível ler a tabela de trabalho (EntradaSaidaVorel).");
            return r;
        }
        long long lidos = 0;
        data::ReadOn lendo(esa);
        while (lendo.next()) {
            if (r.saida = escritor.Linha(linha); !r.saida.ok()) return r;
            if (progresso) {
                // `lidos` counts the rows already handed to Linha.
                const PassoPlanilha p = progresso(++lidos, total);
                // Interrompe fails at once, so no file is written.
                if (p == PassoPlanilha::Interrompe) {
                    r.saida = report::Outcome::failure("Exportação interrompida.");
                    return r;
                }
                if (p == PassoPlanilha::Cancela) {
                    // Cancela only leaves the loop; the end checks below still run, unlike
                    // Interrompe.
                    r.cancelado = true;
                    break;
                }
            }
        }
        // Empty when the pass did not reach its end, which is treated as a failed read.
        fim = lendo.end();
        if (!fim) {
            (void)lendo.failure();  // the failed read's error, naming the work table's file
            r.saida = report::Outcome::failure("Erro lendo a tabela de trabalho: " +
                                               text::to_utf8(data::describe(data::last_error())));
            return r;
        }
        if (r.saida = escritor.Fim(); !r.saida.ok()) return r;
        // The unknown CFOP pairs are reported in the order they were first met.
        r.cfosDesconhecidos = escritor.desconhecidos();
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        // A value too wide for its column stops the whole file.
        r.saida = report::Outcome::failure(e.what());
        return r;
    }
    // `fim` is set here, since every path that left it empty has already returned.
    r.saida = arquivo.Conclui(*fim);
    return r;
}

}  // namespace vorel::exports
