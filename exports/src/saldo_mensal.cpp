// ExportaSaldoMensal: the month's balance rows as a `;` file (saldo_mensal.h).
#include "vorel/exports/saldo_mensal.h"

#include <algorithm>
#include <array>
#include <optional>

#include "vorel/fiscal/colunas_csv.h"
#include "vorel/core/date.h"
#include "vorel/core/paths.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/fiscal/consultas_cadastro.h"
#include "vorel/shell/codigo_produto.h"
#include "vorel/shell/dados_empresa.h"
#include "vorel/shell/exportacao_inteira.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::exports {

namespace {

namespace keys = dictionary::keys;
using fiscal::colunas_csv::Numero;
using dictionary::SaldosVorelRec;

// Converts header text written in UTF-8 to the file's encoding, for the titles that carry accented
// letters.
std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

// The seven results of a balance row, columns 5 to 11 of the file.
std::array<Decimal, 7> Resultados(const SaldosVorelRec& s) {
    // The order must match kTitulosResultados and the header's columns 5 to 11, since both are
    // paired by index.
    return {s.CalcUsuFinal.value(), s.CalcFGNRealisado.value(), s.CalcIsenta.value(), s.CalcOutUF.value(),
            s.CalcSubsequente.value(), s.ConfUsuFinal.value(), s.ConfDemHip.value()};
}

// The name handed to Numero with each result, so index i names Resultados(s)[i]; the leading
// spaces follow the header's titles.
constexpr std::array<const char*, 7> kTitulosResultados = {
    " Ret. Usuario Final", "Ret. F.G.N. Realizado", "Ret. Isentas", " Ret. Outro UF", "Ret. Subsequente",
    "Conf. Usuario Final", "Conf. Dem. Hipoteses"};

// Decides whether a row is written and counted in the totals, under the chosen option.
bool Escreve(const SaldosVorelRec& s, TipoSaldoMensal tipo) {
    switch (tipo) {
    case TipoSaldoMensal::Todos: return true;
    case TipoSaldoMensal::ComMovimento: {
        // The final-consumer confrontation does not count.
        const Decimal soma = s.CalcUsuFinal.value() + s.CalcFGNRealisado.value() + s.CalcIsenta.value() +
                             s.CalcOutUF.value() + s.CalcSubsequente.value() + s.ConfDemHip.value();
        // With CalcIsenta 10 and ConfDemHip -10 the sum is 0, so the row is left out despite
        // having figures.
        return soma.sign() > 0;
    }
    // Keeps only rows whose stock quantity is below zero.
    case TipoSaldoMensal::QtdeNegativa: return s.QuantProdutos.value().sign() < 0;
    }
    // Reached only for a value outside the enumerators, which is then written nowhere.
    return false;
}

std::string Linha(const SaldosVorelRec& s, std::string_view descricao) {
    // The product code in 14 positions, or whole in the 15 a code can have.
    const std::string_view produto = s.Produto.clipped();
    // A 3-character code is padded to 14 positions; a 15-character code gets width 15, so it is
    // never cut.
    std::string l = fiscal::colunas_csv::Texto(produto, std::max<std::size_t>(14, produto.size())) + ";" +
                    std::string(text::clip(descricao)) + ";" +
                    picture::format("@d014", s.Competencia) + ";" + Numero("@n-8`4", s.Aliquota.value(), "Aliquota");
    const std::array<Decimal, 7> r = Resultados(s);
    // Writes one column per result, each formatted under the title of the same index.
    for (std::size_t i = 0; i < r.size(); ++i) l += ";" + Numero("@n-15`2", r[i], kTitulosResultados[i]);
    l += ";" + Numero("@n-15`3", s.QuantProdutos.value(), "Estoque");
    l += ";" + Numero("@n-15`3", s.ValorUnit.value(), "Valor Unitario");
    l += ";" + Numero("@n-15`2", s.BaseAcunulada.value(), "Base Acumulada");
    return l;
}

// A table of the export that did not open, as its user reads it (the thread's last error names its file).
report::Outcome NaoAbriu(const data::TableDesc& t) {
    // Describes the thread's last error, so it must run right after the failing open, before any
    // other call can replace that error.
    return report::Outcome::failure(std::string("Abrindo ") + t.label + ": " +
                                    text::to_utf8(data::describe(data::last_error())));
}

// Writes the heading first, then one row per kept balance, then the totals; Conclui at the end is
// what replaces the target file.
report::Outcome Grava(shell::ExportacaoInteira& arquivo, const shell::EmpresaPeriodo& periodo, TipoSaldoMensal tipo,
                      const ProgressoSaldo& progresso) {
    if (report::Outcome o = arquivo.Abre(); !o.ok()) return o;
    const shell::DadosEmpresa empresa = shell::LeEmpresa(periodo.empresa);
    if (empresa.ilegivel) {
        // Copies the company read's error into the thread's last error, so NaoAbriu's text names
        // the company file.
        data::last_error() = empresa.erro;
        return NaoAbriu(dictionary::Empresa());
    }
    const std::string cabecalho[] = {
        "Calculo Saldo Mensal",
        "",
        "Contribuinte :  " + text::left(empresa.razao, 40) + W("Inscrição Estadual :  ") +
            empresa.inscricao,
        W("Referência   :  ") + std::to_string(periodo.mes) + "/" + std::to_string(periodo.ano),
        "",
        W("Código;Descrição Produto;Mes/Ano;Aliquota; Ret. Usuario Final;Ret. F.G.N. Realizado;Ret. Isentas; Ret. "
          "Outro UF;Ret. Subsequente;Conf. Usuario Final;Conf. Dem. Hipoteses;Estoque;Valor Unitario;Base Acumulada"),
        "",
    };
    // The heading is written before the tables are opened; a later failure still leaves the old
    // file, since nothing takes its place until Conclui.
    for (const std::string& l : cabecalho)
        if (report::Outcome o = arquivo.Linha(l); !o.ok()) return o;

    // The balances, and the products the descriptions come from: a file that cannot be read stops
    // the export with its name, rather than a file written without its descriptions.
    shell::TabelasDoPeriodo tabelas(periodo);
    auto& saldosAbertos = tabelas.Abre(dictionary::SaldosVorel());
    if (!saldosAbertos.aberta.ok()) return NaoAbriu(dictionary::SaldosVorel());
    data::FileManager& saldos = saldosAbertos.f;
    auto& produtos = tabelas.Abre(dictionary::Produtos());
    if (!produtos.aberta.ok()) return NaoAbriu(dictionary::Produtos());
    const long long total = saldos.records();
    auto& s = saldos.rec<SaldosVorelRec>();
    saldos.clear_record();
    s.Competencia = periodo.Inicio();
    // The pass is bounded by the key's first component, the Competencia set just above, so the
    // loop has no date test of its own.
    if (!saldos.set_within(keys::SQEL_KEY_DATA, 1).ok())
        return report::Outcome::failure("Não foi possível ler os saldos do mês (SaldosVorel).");
    std::array<Decimal, 7> totais{};
    long long lidos = 0;
    // Declared outside the try so that Conclui can use it; every path that leaves it empty has
    // already returned.
    std::optional<data::PassEnd> fim;
    try {
        data::ReadOn lendo(saldos);
        while (lendo.next()) {
            if (progresso && !progresso(++lidos, total)) return report::Outcome::failure("Exportação interrompida.");
            // A row the option rejects is left out of both the file and the totals.
            if (!Escreve(s, tipo)) continue;
            std::string descricao;
            // The product the row's text names (the product rule); none: no description.
            switch (shell::LeProdutoDoTexto(produtos.f, s.Produto.value(), shell::BuscaDoTexto::SoCodigo)) {
                case data::Lookup::found: descricao = produtos.f.rec<dictionary::ProdutosRec>().Produtos.value(); break;
                case data::Lookup::absent: break;
                case data::Lookup::failed:  // a product not read is no product missing
                    return report::Outcome::failure("Lendo os produtos: " + text::to_utf8(data::describe(data::last_error())));
            }
            if (report::Outcome o = arquivo.Linha(Linha(s, descricao)); !o.ok()) return o;
            const std::array<Decimal, 7> r = Resultados(s);
            // Only the seven results are totalled; the stock, unit value and accumulated base are
            // not.
            for (std::size_t i = 0; i < r.size(); ++i) totais[i] = totais[i] + r[i];
        }
        fim = lendo.end();
        if (!fim)
            return report::Outcome::failure("Lendo os saldos do mês: " + text::to_utf8(data::describe(data::last_error())));
        // "TOTAIS" fills column 1 and leaves columns 2 to 4 empty, so the seven totals line up
        // under columns 5 to 11.
        std::string linha = "TOTAIS;;;";
        for (std::size_t i = 0; i < totais.size(); ++i) linha += ";" + Numero("@n-15`2", totais[i], kTitulosResultados[i]);
        if (report::Outcome o = arquivo.Linha(""); !o.ok()) return o;
        if (report::Outcome o = arquivo.Linha(linha); !o.ok()) return o;
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        return report::Outcome::failure(e.what());
    }
    return arquivo.Conclui(*fim);
}

}  // namespace

// Month 3 of 2016 gives "Calculo_Mensal_03_2016.csv".
std::string NomeSaldoMensal(int mes, int ano) {
    return "Calculo_Mensal_" + text::zero_fill(mes, 2) + "_" + text::zero_fill(ano, 4) + ".csv";
}

// Both parts are clipped first, so trailing spaces do not end up in the path.
std::string CaminhoSaldoMensal(std::string_view pasta, std::string_view arquivo) {
    return files::join(text::clip(pasta), text::clip(arquivo));
}

report::Outcome ExportaSaldoMensal(const shell::EmpresaPeriodo& periodo, TipoSaldoMensal tipo, std::string_view caminho,
                                   const ProgressoSaldo& progresso) {
    // The target file's handler lives across Grava and takes the target's place only through
    // Conclui.
    shell::ExportacaoInteira arquivo(caminho);
    return Grava(arquivo, periodo, tipo, progresso);  // a failure leaves the old file, and no other
}

}  // namespace vorel::exports
