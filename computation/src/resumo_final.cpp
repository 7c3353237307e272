// The final summary and its `;` file (vorel/computation/resumo_final.h).
#include "passo_interrompido.h"
#include "vorel/computation/resumo_final.h"

#include <cstdio>
#include <optional>
#include <set>

#include "vorel/computation/calculo_produtos.h"
#include "vorel/core/date.h"
#include "vorel/core/paths.h"
#include "vorel/core/picture.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/core/text.h"
#include "vorel/data/cursor.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/data/transaction.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/dictionary/tables.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/exportacao_inteira.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/tabelas_do_periodo.h"
#include "vorel/shell/text_report.h"

namespace vorel::computation {
namespace {

namespace keys = dictionary::keys;
using dictionary::ResumoFinalRec;
using dictionary::SaldosVorelRec;

using namespace passo;

// `CarregaEstabelecimentosFornecedor`: the CNPJs of the chosen supplier's root, from its own on, or
// the CPF of a supplier registered by CPF alone (fiscal::DocumentosDoFornecedor).
std::set<std::string> Estabelecimentos(data::FileManager& forcli, std::uint32_t codigo) {
    std::vector<std::string> documentos;
    (void)Achado(fiscal::DocumentosDoFornecedor(forcli, codigo, documentos), "Lendo os fornecedores");
    return {documentos.begin(), documentos.end()};
}

// Whether an entry's document is one of the chosen supplier's, read as the partner rule reads a
// stored document ("52998224725" is the CPF 529.982.247-25, "191" the CNPJ 00.000.000/0001-91).
bool DoEscolhido(std::string_view documento, const std::set<std::string>& estabelecimentos) {
    // Each candidate reading of the stored document is tried against the supplier's set.
    for (const std::string& c : shell::LeGuardado(documento).Candidatos())
        if (estabelecimentos.count(c)) return true;
    return false;
}

// `BuscaFornecedorProduto`: the supplier of the product's first qualifying entry of the year, each
// entry's document found by the partner rule.
std::uint32_t FornecedorDoProduto(data::FileManager& entradas, data::FileManager& forcli, const Decimal& produto,
                                  std::uint32_t escolhido, const std::set<std::string>& estabelecimentos) {
    // Seeks the product at the earliest date, so the key by product and date starts at its first
    // entry; the scan ends when the product changes.
    auto& e = entradas.rec<dictionary::EntradaVorelRec>();
    auto& f = forcli.rec<dictionary::ForCliRec>();
    entradas.clear_record();
    e.CodMercadoria = produto;
    e.DataEmissao = date::make(1900, 1, 1);
    Checa(entradas.set_at(keys::ENT_KEY_PRODUTODATA), "Lendo as entradas");
    while (Lido(entradas.next(), "Lendo as entradas") && e.CodMercadoria.value() == produto) {
        const std::string cnpj(e.Cnpj.clipped());
        // Entries with a blank CNPJ are skipped.
        if (shell::CnpjVazio(cnpj)) continue;
        // With a chosen supplier, the first entry matching its documents returns that supplier and
        // other entries are passed over; with none, the first entry whose document is found in the
        // register gives that code, and 0 means none matched.
        if (escolhido != 0) {
            if (DoEscolhido(cnpj, estabelecimentos)) return escolhido;
            continue;
        }
        if (Achado(fiscal::LeParceiroGuardado(forcli, cnpj), "Lendo os fornecedores")) return f.Codigo;
    }
    return 0;
}

// Lines 9 to 12 from the record's running sums of lines 5 and 8.
void Resultados(ResumoFinalRec& r) {
    const Decimal dif = r.SOMACOSAIDAS.value() - r.SOMARETSAIDA.value();
    if (dif > Decimal(0)) {
        r.BASEDIFIMPCOMPL = dif;
        r.BASEDIFIMPRESS = 0;
        r.VALIMPCOMPL = dif * r.PERCENTUAL.value() / Decimal(100);
        r.VALIMPRESS = 0;
    } else {
        r.BASEDIFIMPCOMPL = 0;
        r.BASEDIFIMPRESS = -dif;
        r.VALIMPCOMPL = 0;
        r.VALIMPRESS = -dif * r.PERCENTUAL.value() / Decimal(100);
    }
}

}  // namespace

// Returns an empty string on success, otherwise a message; a failed open releases the temporary
// name it took.
std::string AbreResumoFinal(data::FileManager& resumo) {
    shell::NomeTemporario nome = shell::NomeArqTemp();
    if (!nome.ok()) return nome.erro;
    // The name is ours until ApagaResumoFinal lets go of it; the table lies beside its file.
    if (!resumo.open_path(nome.nome + "R").ok()) {
        shell::LiberaTemporario(nome.nome);
        return "Abrindo a tabela do resumo final";
    }
    return {};
}

// The file name is captured here, so the guard must be built after the table is open.
ApagaResumoFinal::ApagaResumoFinal(data::FileManager& resumo) : resumo_(resumo), arquivo_(resumo.file_name()) {}

// Closes before deleting, since the file cannot be removed while the table holds it.
ApagaResumoFinal::~ApagaResumoFinal() {
    (void)resumo_.close();
    ApagaTrabalho(arquivo_);
}

std::string MontaResumoFinal(const shell::EmpresaPeriodo& periodo, const OpcoesResumo& o, data::FileManager& resumo,
                             const std::function<bool(long long, long long)>& progresso) {
    // Every failure is raised as Falhou or Cancelou and comes back as its message; an empty string
    // means the summary was committed.
    try {
        shell::TabelasDoPeriodo tabelas(periodo);
        data::FileManager& saldos = Abre(tabelas, dictionary::SaldosVorel(), "Abrindo os saldos");
        data::FileManager& entradas = Abre(tabelas, dictionary::EntradaVorel(), "Abrindo as entradas");
        data::FileManager& forcli = Abre(tabelas, dictionary::ForCli(), "Abrindo os fornecedores");
        // Only what the summary sums of a balance, and what the supplier search reads of an entry.
        Checa(data::Cursor::read_only(saldos, {"Produto", "Competencia", "Aliquota", "CalcUsuFinal", "CalcFGNRealisado",
                                                  "CalcIsenta", "CalcOutUF", "ConfUsuFinal", "ConfDemHip"}),
              "Lendo os saldos do mês");
        Checa(data::Cursor::read_only(entradas, {"CodMercadoria", "DataEmissao", "Cnpj"}), "Lendo as entradas");
        const std::set<std::string> estabelecimentos =
            o.codFornecedor != 0 ? Estabelecimentos(forcli, o.codFornecedor) : std::set<std::string>{};
        const date::Day mes = periodo.Inicio();

        data::Transaction t({&resumo}, 1);
        Checa(t.status(), "Iniciando a transação do resumo final");
        const long long total = saldos.records();
        long long feitos = 0;
        auto& s = saldos.rec<SaldosVorelRec>();
        auto& r = resumo.rec<ResumoFinalRec>();
        saldos.clear_record();
        s.Competencia = mes;
        // Positions at the first balance of the month; the loop ends at the first row of another
        // month.
        Checa(saldos.set_at(keys::SQEL_KEY_DATA), "Lendo os saldos do mês");
        while (Lido(saldos.next(), "Lendo os saldos do mês") && s.Competencia == mes) {
            std::uint32_t fornecedor = 0;
            if (o.porFornecedor) {
                // A row whose text names no code (the product rule) has no entries, so no supplier.
                if (const auto produto = shell::CodigoProduto::DoTexto(s.Produto.value()))
                    fornecedor = FornecedorDoProduto(entradas, forcli, produto->valor(), o.codFornecedor, estabelecimentos);
                // When a supplier is chosen, products that do not belong to it are left out
                // entirely; by supplier without a choice, unmatched products collect under
                // supplier 0.
                if (o.codFornecedor != 0 && fornecedor == 0) continue;
            }
            resumo.clear_record();
            r.PERCENTUAL = s.Aliquota.value();
            r.COD_FORNECEDOR = fornecedor;
            // By supplier, the FORALIQ key is searched with the rate and supplier set above,
            // otherwise the NUMERO key; a miss clears the record and restores both fields so the
            // new record's sums start at zero.
            const bool existe =
                Achado(resumo.get(o.porFornecedor ? keys::RFC_KEY_FORALIQ : keys::RFC_KEY_NUMERO), "Lendo o resumo final");
            if (!existe) {
                resumo.clear_record();
                r.PERCENTUAL = s.Aliquota.value();
                r.COD_FORNECEDOR = fornecedor;
            }
            r.RETFINALCONSFINAL += s.CalcUsuFinal.value();
            r.RETFINALFGNREALISADO += s.CalcFGNRealisado.value();
            r.RETFINALISENTA += s.CalcIsenta.value();
            r.RETFINALOUTESTADO += s.CalcOutUF.value();
            r.SOMARETSAIDA += s.CalcUsuFinal.value() + s.CalcFGNRealisado.value() + s.CalcIsenta.value() +
                              s.CalcOutUF.value();
            r.RETCONSAIDAUSUFINAL += s.ConfUsuFinal.value();
            r.RETCONDEMHIP += s.ConfDemHip.value();
            r.SOMACOSAIDAS += s.ConfUsuFinal.value() + s.ConfDemHip.value();
            // The results are recomputed after every balance so the stored record is consistent at
            // each write.
            Resultados(r);
            Checa(existe ? resumo.put() : resumo.add(), "Gravando o resumo final");
            // Skipped rows do not advance feitos, so the count can end below total.
            if (progresso && !progresso(++feitos, total)) throw Cancelou{};
        }
        Checa(t.commit(), "Confirmando o resumo final");
    } catch (const Falhou& f) {
        return f.oque;
    } catch (const Cancelou&) {
        return "Cancelado";
    }
    return {};
}

std::vector<Decimal> LinhasDoResumo(const ResumoFinalRec& r) {
    return {r.RETFINALCONSFINAL.value(), r.RETFINALFGNREALISADO.value(), r.RETFINALISENTA.value(),
            r.RETFINALOUTESTADO.value(), r.SOMARETSAIDA.value(),        r.RETCONSAIDAUSUFINAL.value(),
            r.RETCONDEMHIP.value(),      r.SOMACOSAIDAS.value(),        r.BASEDIFIMPCOMPL.value(),
            r.BASEDIFIMPRESS.value(),    r.VALIMPCOMPL.value(),         r.VALIMPRESS.value()};
}

bool ResumoZerado(const ResumoFinalRec& r) {
    // Each amount, not their sum: bases can be negative, and a record of real amounts can add up
    // to zero (lines 1 to 4 at -318,00 and line 6 at 82,00 leave 72,00 to complement at 18 %).
    for (const auto& v : LinhasDoResumo(r))
        if (v != Decimal(0)) return false;
    return true;
}

SaldoImposto SaldoDoImposto(const Decimal& soma11, const Decimal& soma12) {
    SaldoImposto s{soma11 - soma12, soma12 - soma11};
    if (s.complemento < Decimal(0))
        s.complemento = Decimal(0);
    else
        s.ressarcimento = Decimal(0);
    return s;
}

// Code 0 and a supplier that is missing or inactive keep the default label; a failed read labels
// the row with the bare code.
data::Lookup RotuloFornecedor(const shell::EmpresaPeriodo& periodo, std::uint32_t codigo, std::string& rotulo) {
    rotulo = "SOMA DE FORNECEDORES NÃO ENCONTRADOS";
    if (codigo == 0) return data::Lookup::absent;
    data::Lookup lido = data::Lookup::failed;
    // A failed open or read stays the thread's last error past the register's close.
    shell::TabelasDoPeriodo tabelas(periodo);
    auto& tabela = tabelas.Abre(dictionary::ForCli());
    if (tabela.aberta.ok()) lido = fiscal::LeFornecedorAtivoPorCodigo(tabela.f, codigo);
    switch (lido) {
        case data::Lookup::found:
            rotulo = std::to_string(codigo) + " - " + text::to_utf8(tabela.f.rec<dictionary::ForCliRec>().Nome.clipped());
            break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: rotulo = std::to_string(codigo); break;
    }
    return lido;
}

std::string PastaExcelPadrao() { return shell::PastaRaiz.Get() + "Excel\\"; }

std::string NomePlanilhaFinal(int mes, int ano) {
    char nome[32];
    // E.g. month 3 of 2015 gives "PlFinal032015.csv".
    std::snprintf(nome, sizeof nome, "PlFinal%02d%04d.csv", mes, ano);
    return nome;
}

// Fifteen-wide, two decimals; the column name identifies the value when it does not fit.
std::string ValorPlanilha(const Decimal& v, std::string_view coluna) {
    static const picture::Picture quinze("@n-15`2");
    return fiscal::colunas_csv::NumeroNaColuna(quinze, v, coluna);
}

namespace {

// The `;` file's lines, each checked: the first that fails stops the file.
class LinhasArquivo {
public:
    explicit LinhasArquivo(shell::ExportacaoInteira& arq) : arq_(arq) {}
    void operator()(const std::string& utf8) {
        // The line is converted from UTF-8 before writing, and a write failure throws Falhou,
        // which abandons the file.
        if (auto o = arq_.Linha(text::from_utf8(utf8)); !o.ok()) throw Falhou{o.error};
    }

private:
    shell::ExportacaoInteira& arq_;
};

// The twelve lines' amounts; a refusal names the column by its number after `rotulo`.
std::string Campos(const std::vector<Decimal>& v, const std::string& rotulo) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out += ";" + ValorPlanilha(v[i], rotulo + text::zero_fill(static_cast<long long>(i + 1), 2));
    return out;
}

}  // namespace

ResultadoArquivo GeraArquivoResumoFornecedor(const shell::EmpresaPeriodo& periodo, data::FileManager& resumo,
                                             const std::string& arquivo,
                                            const std::function<void(long long, long long)>& progresso) {
    ResultadoArquivo out;
    const std::string nome(text::clip(arquivo));
    // A blank name or an empty summary returns the default result and writes no file.
    if (nome.empty() || resumo.records() <= 0) return out;
    auto& r = resumo.rec<ResumoFinalRec>();
    // Written beside the target and put in its place when whole: a stop leaves the old file.
    shell::ExportacaoInteira arq(nome);
    try {
        // The period's company.
        std::string razao, inscricao;
        {
            shell::TabelasDoPeriodo tabelas(periodo);
            data::FileManager& empresa = Abre(tabelas, dictionary::Empresa(), "Abrindo as empresas");
            auto& e = empresa.rec<dictionary::EmpresaRec>();
            empresa.clear_record();
            e.Codigo = static_cast<decltype(e.Codigo)>(periodo.empresa);
            if (Achado(empresa.get(keys::EMP_KEY_CODIGO), "Lendo as empresas")) {
                razao = text::to_utf8(e.RAZAOSOCIAL.clipped());
                inscricao = text::to_utf8(e.INSCESTADUAL.clipped());
            }
        }
        // The first pass counts the non-zero records so the second knows which one is last; with
        // none, saldo stays at its default.
        const long long total = resumo.records();
        long long naoZerados = 0;
        Checa(resumo.set(keys::RFC_KEY_FORALIQ), "Lendo o resumo final");
        while (Lido(resumo.next(), "Lendo o resumo final"))
            if (!ResumoZerado(r)) ++naoZerados;

        if (auto o = arq.Abre(); !o.ok()) throw Falhou{o.error};
        LinhasArquivo linha(arq);
        char mesAno[16];
        std::snprintf(mesAno, sizeof mesAno, "%02d/%04d", periodo.mes, periodo.ano);
        linha("MÉTODO PERMANENTE - APURAÇÃO DO IMPOSTO A SER COMPLEMENTADO OU RESSARCIDO");
        linha("");
        linha("Contribuinte : " + razao);
        linha("Inscrição Estadual : " + inscricao);
        linha(std::string("Período : ") + mesAno);
        linha("");
        linha("Fornecedores;Aliq;01;02;03;04;05;06;07;08;09;10;11;12");

        std::vector<Decimal> somas(12);
        SaldoImposto saldo;
        long long contados = 0, lidos = 0;
        Checa(resumo.set(keys::RFC_KEY_FORALIQ), "Lendo o resumo final");
        data::ReadOn lendo(resumo);  // the pass the lines come from: its end puts the file in place
        while (lendo.next()) {
            if (progresso) progresso(++lidos, total);
            if (ResumoZerado(r)) continue;
            const auto linhas = LinhasDoResumo(r);
            for (std::size_t i = 0; i < 12; ++i) somas[i] = somas[i] + linhas[i];
            if (++contados == naoZerados) saldo = SaldoDoImposto(somas[10], somas[11]);
            std::string rotulo;
            // A failed supplier read fails the whole file rather than writing a partial label.
            if (RotuloFornecedor(periodo, r.COD_FORNECEDOR, rotulo) == data::Lookup::failed) Falha("Lendo os fornecedores");
            linha(rotulo + ";" + r.PERCENTUAL.value().to_fixed(2, ',') + Campos(linhas, ""));
            ++out.linhas;
        }
        const std::optional<data::PassEnd> fim = lendo.end();
        // No pass end means the read stopped on an error.
        if (!fim) {
            (void)lendo.failure();  // the failed read's error, naming the summary's file
            Falha("Lendo o resumo final");
        }
        linha(" SOMA TOTAIS ;" + Campos(somas, "SOMA TOTAIS "));
        linha("");
        linha("SALDO DO IMPOSTO A SER COMPLEMENTADO TOTAL DO 11 ( - ) TOTAL DO 12" + std::string(13, ';') +
              ValorPlanilha(saldo.complemento, "SALDO DO IMPOSTO A SER COMPLEMENTADO"));
        linha("SALDO DO IMPOSTO A SER RESSARCIDO TOTAL DO 12 ( - ) TOTAL 11" + std::string(13, ';') +
              ValorPlanilha(saldo.ressarcimento, "SALDO DO IMPOSTO A SER RESSARCIDO"));
        // Conclui puts the finished file in place of the target.
        if (auto o = arq.Conclui(*fim); !o.ok()) throw Falhou{o.error};
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        // Abandoning leaves any previous file untouched.
        arq.Abandona();
        out.estado = ResultadoArquivo::Estado::Falhou;
        out.erro = e.what();
        return out;
    } catch (const Falhou& f) {
        arq.Abandona();
        out.estado = ResultadoArquivo::Estado::Falhou;
        out.erro = f.oque;
        return out;
    }
    out.estado = ResultadoArquivo::Estado::Gerado;
    return out;
}

}  // namespace vorel::computation
