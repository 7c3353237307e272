// The text sheet's page header and footer.
#include "vorel/sheets/quadro_texto.h"

#include "formato.h"
#include "vorel/core/text.h"

namespace vorel::sheets {

namespace {

using formato::Grade;

// Width of the wide rows: the dashed rules, the wide grid of the column groups and every wide
// header row add up to 131 columns, bars included.
constexpr std::size_t kLargo = 131;       // a line at 10 characters per inch
// Width of the condensed rows: the heading grids close with a bar at column 224, and the footer's
// '-' and '=' rules span it.
constexpr std::size_t kCondensado = 224;  // a condensed line

// Copies the clipped view of a printer-code field into a string so it can be concatenated into
// lines.
std::string Clip(const std::string& s) { return std::string(text::clip(s)); }

// Builds one page header. It keeps references to the header data, the printer codes and the line
// writer, so it must not outlive them; CabecalhoPaginaTexto makes a fresh one for each page and
// uses it once.
class Cabecalho {
public:
    Cabecalho(const CabecalhoTexto& cab, const shell::CodigosImpressoraRec& c, const GravaLinha& grava)
        : cab_(cab), c_(c), grava_(grava) {}

    // A text of the header: Windows-1252, without accents in the new model.
    std::string T(std::string_view utf8) const {
        std::string t = text::from_utf8(utf8);
        return cab_.modeloNovo ? text::strip_accents(t) : t;
    }
    std::string Cpi10() const { return Clip(c_.CPI10); }
    std::string Cpi17() const { return Clip(c_.CPI17); }
    // LNEG and DNEG are used as a pair around each bold stretch of a row.
    std::string Negrito() const { return Clip(c_.LNEG); }
    std::string SemNegrito() const { return Clip(c_.DNEG); }

    // Builds every header row into a vector first, then writes them in order. The first failed
    // write is returned at once, and rows already written stay written. This makes 18 rows, or 17
    // when a supplier filter is set but no supplier is given.
    report::Outcome Escreve(int pagina) {
        const std::string tracos(kLargo, '-');
        // In the new model, one CPI17 code at the very top sets the pitch, and every later pitch
        // switch is empty. In the old model, each change between wide and condensed rows sends its
        // own code.
        const std::string primeiro = cab_.modeloNovo ? Cpi17() : Cpi10();
        const std::string largo = cab_.modeloNovo ? std::string() : Cpi10();
        const std::string condensado = cab_.modeloNovo ? std::string() : Cpi17();
        const std::string titulo = T("Controle de Estoque - Mercadorias Enquadradas na Substituição Tributária");
        // Centres the title in 129 columns. A 72-character title gets (129 - 72) / 2 = 28 blanks
        // before it and is padded out to 129. A title of 129 or more gets no blanks.
        const std::size_t antes = titulo.size() < 129 ? (129 - titulo.size()) / 2 : 0;
        const std::string centrado = text::pad(std::string(antes, ' ') + titulo, 129);
        // Past page 999 the number keeps every digit and takes a blank of the 40 it is aligned in.
        const std::string numero =
            T("Número Página....") + (pagina <= 999 ? text::zero_fill(pagina, 3) : std::to_string(pagina));
        // The 25-column box that closes the bold rows; the aliquota box below has the same width,
        // so their bars line up.
        const std::string fim = "|" + std::string(23, ' ') + "|";
        const std::string aliquota = SemNegrito() + "|    " + T("Alíquota: ") +
                                     formato::Numero(cab_.aliquota, 2, 5, false, "Alíquota") + SemNegrito() + "    |";
        std::vector<std::string> l;
        l.push_back(primeiro + tracos);
        l.push_back("|" + Negrito() + centrado + SemNegrito() + Clip(c_.DEXP) + "|");
        // 38 blanks, the 51-character subtitle and the page number right-aligned in 40 make 129
        // columns between the bars; page 7 prints as "Número Página....007".
        l.push_back("|" + std::string(38, ' ') + T("(Critério de Avaliação Valor Médio Ponderado Móvel)") +
                    text::right(numero, 40) + "|");
        l.push_back(tracos);
        // 14 + 45 + 20 + 25 = 104 columns after "| ", then the 25-column closing box, for 131 in
        // all.
        l.push_back("| " + Negrito() + text::pad(T("Contribuinte:"), 14) + text::pad(cab_.empresa, 45) +
                    text::pad(T("Inscrição Estadual:"), 20) + text::pad(cab_.inscricao, 25) + SemNegrito() + fim);
        // Each branch fills the same 104 columns before the aliquota box, so that box sits under
        // the closing box above. With a supplier filter but no supplier name, the row is left out.
        if (cab_.filtroFornecedor) {
            if (cab_.fornecedor)
                l.push_back("| " + Negrito() + text::pad(T("Fornecedor: "), 14) + text::pad(*cab_.fornecedor, 70) +
                            std::string(20, ' ') + aliquota);
        } else if (cab_.mostraEndereco) {
            l.push_back("| " + Negrito() + text::pad(T("Endereço:"), 14) + text::pad(cab_.endereco, 70) +
                        std::string(20, ' ') + aliquota);
        } else {
            l.push_back("| " + Negrito() + std::string(104, ' ') + aliquota);
        }
        // 22 + 2 + 1 + 9 + 12 + 32 + 19 + 7 = 104 columns. The product keeps at most 30 characters
        // and the unit of measure at most 3, so the bold row keeps its width.
        l.push_back("| " + Negrito() + text::pad(T("Mês e Ano Referência:"), 22) +
                    text::right(std::to_string(cab_.mes), 2) + "/" + text::pad(std::to_string(cab_.ano), 9) +
                    text::pad(T("Mercadoria:"), 12) + text::pad(text::sub(cab_.produto, 1, 30), 32) +
                    text::pad(T("Unidade de Medida:"), 19) + text::pad(text::sub(cab_.medida, 1, 3), 7) +
                    SemNegrito() + fim);
        l.push_back(tracos);
        l.push_back(Grade(kLargo).Barras({1, 7, 31, 107, 131}).Poe(15, "Entradas").Poe(68, T("Saídas"))
                        .Poe(117, "Saldos").Texto());
        // One bar plus 5 blanks plus 125 dashes make 131 columns; the rule starts after the date
        // column.
        l.push_back("|" + std::string(5, ' ') + std::string(125, '-'));
        l.push_back(condensado + Grade(kCondensado).Barras({1, 12, 23, 39, 52, 65, 79, 155, 183, 224})
                                     .Poe(5, "DATA").Poe(13, "DOC FISCAL").Poe(29, "QUANT.").Poe(41, "BASE CAL.")
                                     .Poe(54, "DOC FISCAL").Poe(70, "QUANT.")
                                     .Poe(100, T("VALOR DA BASE DE CÁLCULO DA RETENÇÃO"))
                                     .Poe(160, "VALOR DO CONFRONTO").Poe(194, T("BASE RETENÇÃO")).Texto());
        // Under the wide headings, dashes close the cells from 12 to 23, 52 to 65 and 79 to 224;
        // only the bars at 1 and 39 stay open.
        l.push_back(Grade(kCondensado).Barras({1, 39}).Tracos(12, 23).Tracos(52, 65).Tracos(79, 224).Texto());
        // Three rows share the bar layout from Celulas. Headings too long for a cell are split
        // with hyphens and continued on the next rows at the same columns.
        l.push_back(Celulas().Poe(13, T("Número")).Poe(20, T("Sé-")).Poe(42, T("Retenção")).Poe(54, T("Número"))
                        .Poe(62, T("Sé-")).Poe(82, "Valor").Poe(91, T("Saída Usu.")).Poe(104, "Fato Gera-")
                        .Poe(117, T("Saída Isen-")).Poe(131, T("Saída Ou-")).Poe(144, T("Saída com"))
                        .Poe(157, "Base Efeti-").Poe(171, "Base Entra-").Poe(190, "Quant.").Poe(204, "Valor")
                        .Poe(215, "Valor").Texto());
        l.push_back(Celulas().Poe(20, "rie").Poe(62, "rie").Poe(82, "Unit.").Poe(91, "Final")
                        .Poe(104, T("dor não Re-")).Poe(117, T("ta não Inci")).Poe(131, "tro Estado")
                        .Poe(144, "Subsequen-").Poe(157, "va Consumi-").Poe(171, "da Dem Hip").Poe(204, "Unit")
                        .Poe(215, "Total").Texto());
        l.push_back(Celulas().Poe(104, "alizado").Poe(117, "dente").Poe(144, "te").Poe(157, "dor Final").Texto());
        l.push_back(largo + tracos);
        Grade numeros = Celulas();
        // The 19 positions put each column's number, 01 to 19, inside its cell of the Celulas
        // grid.
        const std::size_t colunas[] = {6, 15, 21, 31, 45, 56, 63, 72, 83, 95, 108, 122, 135, 148, 162, 176, 191, 205, 217};
        for (std::size_t i = 0; i < 19; ++i) numeros.Poe(colunas[i], text::zero_fill(static_cast<long long>(i + 1), 2));
        l.push_back(condensado + numeros.Texto());
        l.push_back(largo + tracos);
        // Rows go out strictly in order; a failed write stops the header at that row.
        for (const std::string& linha : l)
            if (report::Outcome o = grava_(linha); !o.ok()) return o;
        return report::Outcome::success();
    }

private:
    // The 20 bars shared by the three heading rows and the row of column numbers.
    static Grade Celulas() {
        Grade g(kCondensado);
        g.Barras({1, 12, 19, 23, 39, 52, 61, 65, 79, 89, 102, 115, 129, 142, 155, 169, 183, 200, 211, 224});
        return g;
    }

    const CabecalhoTexto& cab_;
    const shell::CodigosImpressoraRec& c_;
    const GravaLinha& grava_;
};

// Pads the page with filler rows up to NLINHAS - 5, counting each one, then writes five rows:
// rule, totals, double rule, footer text with page number, and a form feed. With NLINHAS 66 and 40
// rows used, 21 filler rows reach 61 and the footer ends the page at 66.
report::Outcome Rodape(PaginaTexto& pagina, const shell::CodigosImpressoraRec& codigos, std::string_view enchimento,
                       const GravaLinha& grava) {
    const int limite = codigos.NLINHAS - 5;
    const std::string condensado = Clip(codigos.CPI17);
    while (pagina.linhas < limite) {
        ++pagina.linhas;
        if (report::Outcome o = grava(condensado + std::string(enchimento)); !o.ok()) return o;
    }
    // Lines can only be zero here when the limit is zero or below and nothing was written on the
    // page; then no footer is written.
    if (pagina.linhas == 0) return report::Outcome::success();
    const TotaisPlanilha& t = pagina.totais;
    using formato::Numero;
    // The totals row follows the condensed grid: bars at 23, 39, 52 and 79. The seven values then
    // end on the bars at 102, 115, 129, 142, 155, 169 and 183, and blank cells close at 200, 211
    // and 224.
    std::string totais = "|     Totais" + std::string(10, ' ') + "|" +
                         Numero(t.entQuantidade, 3, 15, false, "Totais 04 Quantidade") + "|" +
                         Numero(t.entBase, 2, 12, false, "Totais 05 Base Cálculo Retenção") + "|" +
                         std::string(13, ' ') + Numero(t.saiQuantidade, 3, 13, false, "Totais 08 Quantidade") + "|" +
                         std::string(10, ' ');
    const std::size_t larguras[kValores] = {12, 12, 13, 12, 12, 13, 13};
    for (std::size_t i = 0; i < kValores; ++i)
        totais += Numero(t.valores[i], 2, larguras[i], false, "Totais " + std::string(formato::kColunasValores[i])) +
                  "|";
    totais += std::string(16, ' ') + "|" + std::string(10, ' ') + "|" + std::string(12, ' ') + "|";
    const std::string linhas[] = {
        std::string(kCondensado, '-'),
        totais,
        std::string(kCondensado, '='),
        text::pad(pagina.rodape, 150) + text::from_utf8("Página: ") + std::to_string(pagina.paginaRodape),
        "\f",
    };
    for (const std::string& l : linhas)
        if (report::Outcome o = grava(l); !o.ok()) return o;
    // A zero count marks a new page, so the next CabecalhoPaginaTexto call writes a header.
    pagina.linhas = 0;
    return report::Outcome::success();
}

}  // namespace

// Writes a header only at the start of a page. The page number is incremented before it is
// printed. Afterwards, the line count is set to the header's 18 rows, and the footer's page number
// is advanced to match.
report::Outcome CabecalhoPaginaTexto(PaginaTexto& pagina, const CabecalhoTexto& cab,
                                     const shell::CodigosImpressoraRec& codigos, const GravaLinha& grava) {
    // Later calls on a page that already has rows do nothing, so callers may call this before
    // every row.
    if (pagina.linhas != 0) return report::Outcome::success();
    ++pagina.paginaCabecalho;
    const auto escreve = [&] { return Cabecalho(cab, codigos, grava).Escreve(pagina.paginaCabecalho); };
    if (report::Outcome o = fiscal::colunas_csv::SemCortes(escreve); !o.ok()) return o;
    // The filler in Rodape counts on this value to stop at NLINHAS - 5.
    pagina.linhas = 18;
    ++pagina.paginaRodape;
    return report::Outcome::success();
}

// Runs the footer through the same SemCortes wrapper as the header and returns its outcome
// unchanged.
report::Outcome RodapePaginaTexto(PaginaTexto& pagina, const shell::CodigosImpressoraRec& codigos,
                                  std::string_view enchimento, const GravaLinha& grava) {
    return fiscal::colunas_csv::SemCortes([&] { return Rodape(pagina, codigos, enchimento, grava); });
}

}  // namespace vorel::sheets
