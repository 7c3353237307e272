// The vehicle final summary's pages ("RelatorioFinalVeiculos"), A4 landscape: the statement's
// heading with the six column titles, one line per rate (the three net bases and the tax of each
// at the rate), the "TOTAL" line, and the balances 7 to 9 of the tax to complement, reimburse and
// compensate.
#include <array>

#include "vorel/shell/estilo_relatorio.h"
#include "vorel/computation/veiculos/planilha_veiculos_paginas.h"
#include "vorel/core/picture.h"
#include "vorel/core/text.h"

namespace vorel::computation {

namespace {

using report::Align;
using report::BandPainter;
using shell::estilo::Caixa;
using shell::estilo::Fonte;
using shell::estilo::Mm;
using shell::estilo::W;

// Widths in millimetres: the label column is kTaxa 25 and each amount column is kColuna 40, so 25
// + 6 × 40 = 265, which is kLargura. The sixth column therefore ends exactly at the width that
// every full-width rule spans.
constexpr double kLargura = 265, kTaxa = 25, kColuna = 40;

const char* const kTitulos[6] = {
    "1 - Dif. Base Calc. Imp. a Complementar ( Campo 21 Planilha )",
    "2 - Dif. Base Calc. do Imp. a Ressarcir ( Campo 22 Planilha )",
    "3 - Dif. Base Calc. a Compensar ( Campo 23 Planilha )",
    "4 - Valor Imp. a Complementar ( 1 x Alíquota )",
    "5 - Valor Imp. a Ressarcir ( 2 x Alíquota )",
    "6 - Valor Imp. a Compensar ( 3 x Alíquota )",
};

// Column `coluna` runs from 1 to 6 and starts at 25 + 40 × (coluna − 1), so column 1 starts at 25
// mm and column 6 at 225 mm. The width of 39 leaves a 1 mm gap before the next column.
report::Rect Celula(int coluna, double y) { return Caixa(kTaxa + kColuna * (coluna - 1), y, kColuna - 1, 4); }

// Callers print nothing when this trimmed text comes out empty, so such an amount leaves its cell
// blank.
std::string Valor(const Decimal& v) { return std::string(text::trim(picture::format("@n-18`2b", v))); }
// A falsy day gives an empty string, so no emission date is printed. Any other day is turned into
// a Decimal and then formatted.
std::string Data(date::Day d) { return d ? picture::format("@d06b", Decimal(d)) : std::string(); }

// The bands are stacked without overlap: the header starts at 8 mm and is 48 mm tall, ending at 56
// where the detail starts. The detail is 136 mm tall, ending at 192 where the footer starts.
report::ReportSetup Pagina(int paginaInicial) {
    report::ReportSetup s;
    s.title = "RelatorioFinalVeiculos";
    s.paper = report::Paper::a4();
    s.orientation = report::Orientation::Landscape;
    s.left = Mm(10);
    s.form_top = Mm(8);
    s.header_top = Mm(8);
    s.detail_top = Mm(56);
    s.detail_height = Mm(136);
    s.footer_top = Mm(192);
    s.first_page_number = paginaInicial;
    return s;
}

// A line of six amounts under a label (rate or "TOTAL").
report::Band LinhaDeValores(std::string rotulo, std::array<Decimal, 6> v, bool negrito) {
    // The label and the six amounts are captured by value, so the painter does not depend on the
    // caller's locals once it is handed to print.
    return {Mm(5), [rotulo = std::move(rotulo), v, negrito](BandPainter& p) {
                const report::Font f = Fonte(9, negrito);
                // Only the bold line, which is the TOTAL, gets a rule 0.3 mm from its top across
                // the full width, separating it from the rate lines.
                if (negrito) p.line(0, Mm(0.3), Mm(kLargura), Mm(0.3));
                // The label is right-aligned in a 23 mm box, ending 2 mm short of the first amount
                // column at 25 mm.
                p.text(Caixa(0, 0.6, kTaxa - 2, 4), rotulo, f, Align::Right);
                for (int c = 1; c <= 6; ++c)
                    if (std::string t = Valor(v[static_cast<std::size_t>(c - 1)]); !t.empty()) p.text(Celula(c, 0.6), t, f, Align::Right);
            }};
}

}  // namespace

// The header and footer painters capture `this` and read cab_ and rodape_ on every page, so the
// object must stay where it is while relatorio_ prints.
RelatorioFinalVeiculos::RelatorioFinalVeiculos(CabecalhoFinalVeiculos cab, int paginaInicial, std::string rodape)
    : cab_(std::move(cab)), rodape_(std::move(rodape)), relatorio_(Pagina(paginaInicial)) {
    // The 48 mm band height matches the gap between header_top (8 mm) and detail_top (56 mm) set
    // in Pagina.
    relatorio_.set_page_header({Mm(48), [this](BandPainter& p) {
        const report::Font titulo = Fonte(11, true), rotulo = Fonte(9, true), f = Fonte(9);
        p.text(Caixa(0, 0, kLargura, 5), W("MÉTODO PERMANENTE - APURAÇÃO DO IMPOSTO A SER COMPLEMENTADO OU"), titulo,
               Align::Center);
        p.text(Caixa(0, 5, kLargura, 5), W("A SER RESSARCIDO EM OPERAÇÕES COM VEÍCULOS E MOTOS"), titulo, Align::Center);
        p.text(Caixa(224, 0, 16, 4), W("Emissão:"), rotulo);
        p.text(Caixa(240, 0, 25, 4), Data(cab_.emissao), f);
        p.line(0, Mm(11), Mm(kLargura), Mm(11));
        p.text(Caixa(0, 12, 24, 4), "Contribuinte:", rotulo);
        p.text(Caixa(24, 12, 130, 4), cab_.razao, f);
        p.text(Caixa(170, 12, 28, 4), "Insc. Estadual:", rotulo);
        p.text(Caixa(198, 12, 50, 4), cab_.inscricao, f);
        p.text(Caixa(0, 17, 24, 4), W("Referência:"), rotulo);
        // The month is zero-filled to two digits and the year to four, so month 3 prints as "03".
        p.text(Caixa(24, 17, 40, 4), text::zero_fill(cab_.mes, 2) + "/" + text::zero_fill(cab_.ano, 4), f);
        p.line(0, Mm(22), Mm(kLargura), Mm(22));
        p.text(Caixa(0, 23, 30, 4), W("Título"), rotulo);
        // Titles 1 to 3 go in the left column at x = 4 and titles 4 to 6 in the right column at x
        // = 140. The row is 27 + 4 × (i % 3), so title 4 sits beside title 1 at y = 27.
        for (int i = 0; i < 6; ++i)
            p.text(Caixa(i < 3 ? 4 : 140, 27 + 4 * (i % 3), 132, 4), W(kTitulos[i]), f);
        p.line(0, Mm(40), Mm(kLargura), Mm(40));
        p.text(Caixa(0, 41.5, kTaxa - 2, 4), W("Alíquota"), rotulo, Align::Right);
        // The column headings are just the numbers 1 to 6, which refer to the numbered titles
        // above.
        for (int c = 1; c <= 6; ++c) p.text(Celula(c, 41.5), std::to_string(c), rotulo, Align::Right);
        p.line(0, Mm(47), Mm(kLargura), Mm(47));
    }});
    // The footer is 6 mm tall and starts at footer_top 192 mm. "{page}" is filled in per page by
    // page_text and counts from the first page number given to the constructor.
    relatorio_.set_page_footer({Mm(6), [this](BandPainter& p) {
        p.line(0, Mm(1), Mm(kLargura), Mm(1));
        p.text(Caixa(0, 1.5, 230, 4), rodape_, Fonte(7));
        p.text(Caixa(238, 1.5, 12, 4), W("Página :"), Fonte(7));
        p.page_text(Caixa(250, 1.5, 15, 4), "{page}", Fonte(7), Align::Right);
    }});
}

// Columns 4 to 6 are the tax on the three bases: base × rate ÷ 100, rounded to 2 places. For
// example, a base of 1000.00 at 12 gives 120.00.
void RelatorioFinalVeiculos::Linha(const LinhaResumoVeiculo& l) {
    std::array<Decimal, 6> v = {l.complementar, l.ressarcir, l.compensar};
    for (std::size_t i = 0; i < 3; ++i) v[i + 3] = (v[i] * l.percentual / Decimal(100)).rounded(2);
    // The totals are added in the callback given to print, using the same rounded values the line
    // shows. The TOTAL line therefore sums exactly the printed figures, not unrounded tax.
    relatorio_.print(LinhaDeValores(std::string(text::trim(picture::format("@n6`2", l.percentual))), v, false), [this, v] {
        for (std::size_t i = 0; i < 6; ++i) totais_[i] += v[i];
    });
}

// The TOTAL line prints the sums gathered by Linha. Balances 7 to 9 are then derived only from the
// tax totals in columns 4 to 6.
void RelatorioFinalVeiculos::Fecha() {
    relatorio_.print(LinhaDeValores("TOTAL", totais_, true));
    const SaldosVeiculo s = ApuraSaldosVeiculo(totais_[3], totais_[4], totais_[5]);
    // `valor` is a reference into `s`, which lives until Fecha returns. Each band copies the
    // formatted text, so no painter keeps the reference.
    struct Saldo {
        const char* texto;
        const Decimal& valor;
    };
    const Saldo saldos[] = {
        {"7 - SADO DO IMPOSTO A SER COMPLEMENTADO TOTAL D0 ( 4 - 5- 6 )", s.complementar},
        {"8 - SALDO DO IMPOSTO A SER RESSARCIDO TOTAL DO ( 5 - 4 )", s.ressarcir},
        {"9 - SALDO DO IMPOSTO A SER COMPENSADO TOTAL DO ( 6 + 5 - 4 - 8 )", s.compensar},
    };
    // Each balance prints its bold amount in column 6, at 225 mm. An amount that formats as empty
    // leaves the cell blank.
    for (const Saldo& x : saldos)
        relatorio_.print({Mm(5), [t = W(x.texto), v = Valor(x.valor)](BandPainter& p) {
            p.text(Caixa(4, 0.6, 180, 4), t, Fonte(9, true));
            if (!v.empty()) p.text(Celula(6, 0.6), v, Fonte(9, true), Align::Right);
        }});
}

}  // namespace vorel::computation
