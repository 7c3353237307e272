// The text sheet's result page.
#include "vorel/sheets/resultado_texto.h"

#include "formato.h"
#include "vorel/core/text.h"

namespace vorel::sheets {

namespace {

// The same widths as the totals row in the text footer, so detail and totals share their bars.
constexpr std::size_t kLarguras[kValores] = {12, 12, 13, 12, 12, 13, 13};

// A blank row with the value columns' bars, which the footer repeats to fill each page.
std::string Enchimento() {
    return formato::Grade(225).Barras({1, 89, 102, 115, 129, 142, 155, 169, 183, 200, 211, 224}).Texto();
}

// "| " + 13 + 3 + 50 + 20 + "|" puts the first bar at column 89. After the seven values, the tail
// closes on the bars at 200, 211 and 224. Code 0 prints as twelve blanks and "0".
std::string Linha(std::uint32_t codigo, const std::string& nome, const EntradaResumo& e) {
    std::string l = "| " + text::right(std::to_string(codigo), 13) + "   " + text::pad(nome, 50) +
                    std::string(20, ' ') + "|";
    for (std::size_t i = 0; i < kValores; ++i)
        l += formato::Numero(e.valores[i], 2, kLarguras[i], true, formato::kColunasValores[i]) + "|";
    // The balance columns have no source on this page: always blank.
    l += " " + std::string(15, ' ') + "| " + std::string(9, ' ') + "|" + std::string(12, ' ') + "|";
    return l;
}

}  // namespace

// Writes the header, then one row per entry, breaking pages before the footer area, and ends with
// a last footer. Page totals are never reset, so each footer shows the values summed over every
// entry written so far.
report::Outcome PaginaResultadoTexto(const ResumoPlanilha& resumo, const CabecalhoTexto& cab,
                                     const shell::CodigosImpressoraRec& codigos, const NomeDoFornecedor& fornecedor,
                                     const GravaLinha& grava) {
    PaginaTexto pagina;
    const std::string enchimento = Enchimento();
    // In the new model, the header's single CPI17 already sets the pitch, so rows add no code.
    const std::string condensado = cab.modeloNovo ? std::string() : std::string(text::clip(codigos.CPI17));
    if (report::Outcome o = CabecalhoPaginaTexto(pagina, cab, codigos, grava); !o.ok()) return o;
    for (const EntradaResumo& e : resumo.Entradas()) {
        // A page breaks when it reaches NLINHAS - 5, which leaves room for the five footer rows.
        // With NLINHAS 66, that is 18 header rows plus 43 entries. With 5 or fewer lines, pages
        // never break.
        if (codigos.NLINHAS > 5 && pagina.linhas >= codigos.NLINHAS - 5) {
            if (report::Outcome o = RodapePaginaTexto(pagina, codigos, enchimento, grava); !o.ok()) return o;
            if (report::Outcome o = CabecalhoPaginaTexto(pagina, cab, codigos, grava); !o.ok()) return o;
        }
        const std::optional<std::uint32_t> chave = CodigoDeFornecedor(e.codigo);
        // Without a lookup function, a valid key or a name, the row prints code 0 and "SALDO
        // ANTERIOR".
        std::optional<std::string> nome = fornecedor && chave ? fornecedor(*chave) : std::nullopt;
        const std::uint32_t codigo = nome ? *chave : 0;
        const std::string rotulo = nome ? text::sub(*nome, 1, 50) : std::string("SALDO ANTERIOR");
        const auto linha = [&] { return grava(condensado + Linha(codigo, rotulo, e)); };
        if (report::Outcome o = fiscal::colunas_csv::SemCortes(linha); !o.ok()) return o;
        // A row is counted only after it has been written.
        ++pagina.linhas;
        for (std::size_t i = 0; i < kValores; ++i) pagina.totais.valores[i] += e.valores[i];
    }
    return RodapePaginaTexto(pagina, codigos, enchimento, grava);
}

}  // namespace vorel::sheets
