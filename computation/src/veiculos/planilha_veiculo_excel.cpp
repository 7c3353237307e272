// PlanilhaVeiculoExcel: the vehicle sheet of one rate as a `;` file: its heading, one line per
// work row in mirror-date order, the column totals and the netted balances 21 to 23. The file is
// made new beside the target (shell::ExportacaoInteira) and replaces it only when whole: a failed
// or cancelled run leaves the earlier file as it was.
#include <optional>

#include "vorel/computation/veiculos/planilha_veiculos_texto.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/fiscal/colunas_csv.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/exportacao_inteira.h"
#include "vorel/shell/text_report.h"

namespace vorel::computation {

namespace keys = dictionary::keys;
using data::FileManager;

namespace {

// Converts the UTF-8 literals of this file with text::from_utf8 before they are written, so each
// heading line and label goes out in the same encoding as the work data.
std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

// Builds the heading block: the title, the page number zero-filled to three digits (page 1 gives
// "001"), company, period and rate, then the 17 numbered columns. PlanilhaVeiculoExcel asks for it
// only once, with page 1.
std::vector<std::string> Cabecalho(const CabecalhoVeiculos& emp, int pagina) {
    // The rules and the group words that sit between them share one `;` row. The words carry
    // accents, so this row goes through W as well.
    const std::string dashes = ";" + std::string(22, '-') + ";;;da Operação;da Retenção;" + std::string(22, '-') +
                               ";;;da Retenção;" + std::string(31, '-') + ";;Estoque Re-;de Compl. do;" +
                               std::string(44, '-') + ";;";
    return {
        W("CONTROLE DE ESTOQUE - Veículos e Motos com Substituição Tributária"),
        "",
        text::pad(W("(Critério de Avaliação Esp" "ecífica)"), 60) + text::pad("Modelo 4", 30) + W("Número Página.... ") +
            text::zero_fill(pagina, 3),
        "",
        "Contribuinte :  " + text::pad(emp.razao, 60) + W("Inscrição Estadual :  ") + text::pad(emp.inscricao, 20),
        W("Referência   :  ") + text::pad(std::to_string(emp.mes) + "/" + std::to_string(emp.ano), 60) + W("Alíquota :  ") +
            picture::format("@n5`2", emp.percentual),
        "",
        W("Identificação do;Entradas;;;;;Saídas;;;;;;Base de Cal-Diferença da Base de Cálculo;;;"),
        W("Veículo;;;;;;;;;;;;;culo da Re-;;;"),
        W(";Documento Fiscal;;;Base de Calc.;Base de Calc.;Documento Fiscal;;;Base de Calc.;Valor de Confronto;;"
          "tenção do;Para Efeito ;Para Efeito de Ressarcimento de Imposto;;"),
        W(dashes),
        W(";Data;Número;Sé-;Prorpia do;;Data;Número;Sé-;Saída p/ Co-;Base de Calc.;Base de Calc.;manescente;Imposto;"
          "Total Exe-;Parcela para;Parcela para"),
        W(";;;rie;Substituido;;;;rie;mercialização;Efetiva Saida;Efetiva nas;;;dente;Cálculo do;Calculo do"),
        W(";;;;;;;;;;Cons. Final;Entradas;;;;Ressarcimento;Compensação"),
        "",
        "01;02;03;04;05;06;07;08;09;10;11;12;13;14;15;16;17",
        "",
    };
}

// Builds the closing block. It holds the column totals, the sums 18 to 20 and the balances 21 to
// 23 that TotaisVeiculos has already netted, then the report footer line.
std::vector<std::string> Fechamento(const TotaisVeiculos& t) {
    using fiscal::colunas_csv::Numero;
    // Every figure goes through Numero with its column's label. A figure too wide ends in the
    // NaoCabe that PlanilhaVeiculoExcel catches.
    auto v15 = [](const Decimal& d, std::string_view coluna) { return Numero("@n-15`2b", d, coluna); };
    auto v14 = [](const Decimal& d, std::string_view coluna) { return Numero("@n-14`2", d, coluna); };
    // The totals of columns 05 and 06, then 10 to 17.
    const auto coluna = [](std::size_t i) { return "Totais " + text::zero_fill(i < 2 ? i + 5 : i + 8, 2); };
    // Field layout: the label fills 01, fields 02 to 04 stay empty, then come 05 and 06, and 07 to
    // 09 stay empty. The loop adds the rest, so colunas[2] lands in field 10 ("Totais 10") and
    // colunas[9] in field 17.
    std::string totais = "Totais Colunas;;;;" + v15(t.colunas[0], coluna(0)) + ";" + v15(t.colunas[1], coluna(1)) + ";;;";
    for (std::size_t i = 2; i < t.colunas.size(); ++i) totais += ";" + v15(t.colunas[i], coluna(i));
    // Fifteen separators put "se Positivo" in field 16 and the balance that follows in field 17,
    // under the "21" to "23" numbers written above it.
    const std::string se = ";;;;;;;;;;;;;;;se Positivo;";
    return {
        "",
        totais,
        "",
        ";;;;;;;;;;;;;;18;19;20",
        "Somas;;;;;;;;;;;;;;" + v14(t.s18, "18") + ";" + v14(t.s19, "19") + ";" + v14(t.s20, "20"),
        "",
        W("Apuração dos Saldos"),
        ";;;;;;;;;;;;;;;18(-)19(-)20;21",
        W("Diferença da Base de Cálculo do Imposto a ser Complementado") + se + v14(t.saldos.complementar, "21"),
        "",
        ";;;;;;;;;;;;;;;19(-)18;22",
        W("Diferença da Base de Cálculo do Imposto a ser Ressarcido") + se + v14(t.saldos.ressarcir, "22"),
        "",
        ";;;;;;;;;;;;;;;19(+)20(-)18(-)22;23",
        W("Diferença da Base de Cálculo do Imposto a ser Compensado") + se + v14(t.saldos.compensar, "23"),
        "",
        shell::RodapeRelatorio(),
    };
}

}  // namespace

// Reads the work table of `run` in mirror-date order and writes the heading, one line per row and
// the closing. It returns a result carrying only the period, or the first error with ok cleared.
ResultadoVeiculos PlanilhaVeiculoExcel(const ResultadoVeiculos& run, const OpcoesVeiculos& opcoes,
                                       std::string_view caminho, AvisosCalculo& avisos) {
    ResultadoVeiculos r;
    r.periodo = run.periodo;
    shell::ExportacaoInteira arquivo(caminho);
    // Every failure goes through here. Abandona drops the partial file, so the target keeps its
    // earlier content.
    auto falha = [&](std::string erro) {
        r.ok = false;
        r.erro = std::move(erro);
        arquivo.Abandona();
        return r;
    };
    if (report::Outcome o = arquivo.Abre(); !o.ok()) return falha(o.error);

    FileManager trabalho(dictionary::EntradaSaidaVorel());
    if (!trabalho.open_path(run.arquivoTrabalho).ok()) return falha("Abrindo a tabela de trabalho");
    // Closes the work table on every return and on the NaoCabe throw.
    struct Fecha {
        FileManager& fm;
        ~Fecha() { (void)fm.close(); }
    } fecha{trabalho};
    const CabecalhoVeiculos emp = CabecalhoDaEmpresa(opcoes.percentual, run.periodo);
    // An unreadable company refuses the file before any line is written.
    if (emp.ilegivel)
        return falha(std::string("Abrindo ") + dictionary::Empresa().label + ": " + text::to_utf8(data::describe(emp.erro)));
    TotaisVeiculos totais;
    ProgressoCalculo progresso;
    progresso.total1 = trabalho.records();
    auto grava = [&](const std::string& linha) { return arquivo.Linha(linha); };

    const auto& w = trabalho.rec<dictionary::EntradaSaidaVorelRec>();
    // Restricts the read to the vehicle-line fields and keys it on the mirror date, which gives
    // the line order. Either failure refuses the file.
    trabalho.clear_record();
    if (!LeSoCamposDaLinhaVeiculo(trabalho).ok() || !trabalho.set(keys::Esa_Key_DataEspelho).ok())
        return falha("Lendo a tabela de trabalho");
    // A figure its column cannot hold whole refuses the file.
    std::optional<data::PassEnd> fim;
    try {
        // The heading is written at the first record. An empty table gives a file with the closing
        // block and no heading.
        bool cabecalho = false;
        data::ReadOn lendo(trabalho);
        while (lendo.next()) {
            ++progresso.barra1;
            // Progress is reported once per record. A false answer is taken as cancel.
            if (!avisos.Progresso(progresso)) return falha("Cancelado");
            if (!cabecalho) {
                for (const std::string& l : Cabecalho(emp, 1))
                    if (report::Outcome o = grava(l); !o.ok()) return falha(o.error);
                cabecalho = true;
            }
            const LinhaVeiculo linha = LinhaDaPlanilha(w, opcoes.modelo);
            if (report::Outcome o = grava(LinhaCsv(linha)); !o.ok()) return falha(o.error);
            // A row is added to the totals only after its line has been written.
            totais.Soma(linha);
        }
        // An empty result means the pass stopped on a read error rather than at the end. Its
        // description becomes the error.
        fim = lendo.end();
        if (!fim) return falha("Lendo a tabela de trabalho: " + text::to_utf8(data::describe(data::last_error())));
        for (const std::string& l : Fechamento(totais))
            if (report::Outcome o = grava(l); !o.ok()) return falha(o.error);
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        return falha(e.what());
    }
    // Conclui takes the pass end and puts the finished file in place of the target. Only after
    // that is the result returned with its period.
    if (report::Outcome o = arquivo.Conclui(*fim); !o.ok()) return falha(o.error);
    return r;
}

}  // namespace vorel::computation
