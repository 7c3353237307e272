// ExportaSaidas: a period's exit items with their quantity lines as a `;` file (saidas.h).
#include "vorel/exports/saidas.h"

#include <optional>
#include <utility>
#include <vector>

#include "vorel/fiscal/colunas_csv.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"
#include "vorel/data/read_on.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/shell/documento_parceiro.h"
#include "vorel/shell/exportacao_inteira.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::exports {

namespace {

namespace keys = dictionary::keys;
using fiscal::colunas_csv::Numero;
using fiscal::colunas_csv::Simples;
using dictionary::QuantidadeVorelRec;
using dictionary::SaidaVorelRec;

// Whether a quantity line's document is its invoice's: both without one (a final consumer), or one
// document by the partner rule, each read as a stored document and compared by type (the CPF
// "04294967374" is not the 10-digit "4294967374", though both are one number).
bool MesmoDocumentoDaNota(std::string_view nota, std::string_view linha) {
    // A blank document on only one side falls through to the comparison, so the result then rests
    // on what each stored text reads as.
    if (shell::SemDocumento(nota) && shell::SemDocumento(linha)) return true;
    return shell::MesmoDocumento(shell::LeGuardado(nota), shell::LeGuardado(linha));
}

// Builds one file row in the header's sixteen columns: the invoice's fields, then the quantity
// line's unitario and quantidade in columns 8 and 9, then the item's own quantity, base and ICMS.
// A value the column formatters cannot fit is raised as NaoCabe, which ExportaSaidas turns into
// the export's failure.
std::string Linha(const SaidaVorelRec& s, std::uint32_t unitario, std::uint32_t quantidade) {
    return fiscal::colunas_csv::Cnpj(s.CNPJ.value()) + ";" + picture::format("@d06b", s.DataSaida) +
           ";" + fiscal::colunas_csv::Texto(s.Serie.value(), 2) + ";" + std::to_string(s.Numero) + ";" + std::to_string(s.CFO) + ";" +
           std::to_string(s.Complemento) + ";" + fiscal::colunas_csv::Texto(s.CFOComplementar.value(), 2) + ";" +
           std::to_string(unitario) + ";" + std::to_string(quantidade) + ";" +
           Numero("@n-15`3", s.Quantidade.value(), "Quantidade") + ";" + Numero("@n-15`2", s.BaseCalculo.value(), "Base Calculo") +
           ";" + Numero("@n-15`2", s.ICMS.value(), "Valor ICMS") + ";" + Simples(s.CodMercadoria.value()) + ";" +
           Simples(s.Alicota.value()) + ";" + fiscal::colunas_csv::Texto(s.Estado.value(), 2) + ";" +
           Numero("@n-15`2", s.BaseAntReducao.value(), "Base Anterior a Base de Reducao");
}

// The thread's last error as its user reads it, the file named (UTF-8).
std::string Descricao() { return text::to_utf8(data::describe(data::last_error())); }

// The period's tables are opened before the output file, so a table that does not open ends the
// export before anything is begun at the target.
report::Outcome Grava(shell::ExportacaoInteira& arquivo, const shell::EmpresaPeriodo& periodo, const OpcoesSaidas& o,
                      const ProgressoSaidas& progresso) {
    shell::TabelasDoPeriodo tabelas(periodo);
    auto& saidas = tabelas.Abre(dictionary::SaidaVorel());
    auto& quantidades = tabelas.Abre(dictionary::QuantidadeVorel());
    if (!saidas.aberta.ok() || !quantidades.aberta.ok())
        return report::Outcome::failure("Não foi possível abrir as saídas do ano (SaidaVorel, QuantidadeVorel).");
    if (report::Outcome r = arquivo.Abre(); !r.ok()) return r;
    if (report::Outcome r = arquivo.LinhaInteira(
            "Cnpj;Data Saida;Serie;Numero;CFO;Complemento;CFO Complementar;Unitario;Quantidade;Quantidade;Base Calculo;"
            "Valor ICMS;Cod Mercadoria;Aliquota;Estado;Base Anterior a Base de Reducao");
        !r.ok())
        return r;
    // Counts every record of the table, not only the period's, so the progress figure may stop
    // short of this total.
    const long long total = saidas.f.records();
    auto& s = saidas.f.rec<SaidaVorelRec>();
    auto& q = quantidades.f.rec<QuantidadeVorelRec>();
    // With the record cleared and only the date set, the date-first key places the pass at the
    // first exit dated o.inicio or later.
    saidas.f.clear_record();
    s.DataSaida = o.inicio;
    if (!saidas.f.set_at(saidas.f.key_number(keys::SAI_KEY_DATANUMSERIECFOPROD), 1).ok())
        return report::Outcome::failure("Não foi possível ler as saídas (SaidaVorel).");
    Decimal totalQuantidade, totalBase;
    long long lidos = 0;
    data::ReadOn lendo(saidas.f);
    // The key is ordered by date first, so the first record past o.fim ends the pass.
    while (lendo.next() && s.DataSaida <= o.fim) {
        // Skipped rows count too, since the count is taken before the CFO filter; a false answer
        // fails the export, which leaves the old file in place.
        if (progresso && !progresso(++lidos, total)) return report::Outcome::failure("Exportação interrompida.");
        // A CFO of zero or less means no filter.
        if (o.cfo > 0 && s.CFO != o.cfo) continue;
        // The quantity lines of this invoice: its date, number and series, its customer's CNPJ.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> linhas;
        quantidades.f.clear_record();
        q.DataEmissao = s.DataSaida;
        q.Numero = s.Numero;
        q.Serie = s.Serie.value();
        // If the positioning fails, the invoice simply gets no quantity lines and falls to the
        // placeholder row below.
        if (quantidades.f.set_within(keys::QUA_KEY_SERIENUMERODATA, 3).ok()) {
            data::ReadOn quantias(quantidades.f);
            // Keeps only lines whose clipped Procedencia is "S" and whose document matches the
            // invoice's, in the key's order.
            while (quantias.next())
                if (text::clip(q.Procedencia.value()) == "S" && MesmoDocumentoDaNota(s.CNPJ.value(), q.Cnpj.value()))
                    linhas.emplace_back(q.Unitario, q.Quantidade);
            // A read error fails the whole export rather than writing the item with fewer lines.
            if (quantias.failed()) return report::Outcome::failure("Lendo as quantidades das saídas: " + Descricao());
        }
        // An item with no matching line still writes one row, with 0 as both unitario and
        // quantidade.
        if (linhas.empty()) linhas.emplace_back(0, 0);
        // An item with Quantidade 5 and three matching lines writes three rows and adds 15 to
        // totalQuantidade.
        for (const auto& [unitario, quantidade] : linhas) {
            if (report::Outcome r = arquivo.LinhaInteira(Linha(s, unitario, quantidade)); !r.ok()) return r;
            // Each line counts the item's quantity and base, as the file shows them.
            totalQuantidade = totalQuantidade + s.Quantidade.value();
            totalBase = totalBase + s.BaseCalculo.value();
        }
    }
    // An empty result means the pass ended on a read error rather than at the table's end.
    const std::optional<data::PassEnd> fim = lendo.end();
    if (!fim) return report::Outcome::failure("Lendo as saídas do ano: " + Descricao());
    // Nine separators put the quantity total in column 10 and the base total in column 11, under
    // the item's own figures; five more leave columns 12 to 16 empty.
    if (report::Outcome r = arquivo.LinhaInteira(";;;;;;;;;" + Numero("@n-15`3", totalQuantidade, "Quantidade") + ";" +
                                                 Numero("@n-15`2", totalBase, "Base Calculo") + ";;;;;");
        !r.ok())
        return r;
    // Only here does the written file take the place of the one at the target.
    return arquivo.Conclui(*fim);
}

}  // namespace

// Formatting overflows from any row or the totals row come back as a failed Outcome carrying the
// exception's message.
report::Outcome ExportaSaidas(const shell::EmpresaPeriodo& periodo, const OpcoesSaidas& opcoes,
                              const ProgressoSaidas& progresso) {
    shell::ExportacaoInteira arquivo(opcoes.caminho);
    try {
        return Grava(arquivo, periodo, opcoes, progresso);  // a failure leaves the old file, and no other
    } catch (const fiscal::colunas_csv::NaoCabe& e) {
        return report::Outcome::failure(e.what());
    }
}

}  // namespace vorel::exports
