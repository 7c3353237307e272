// Report "RelEntradas_Mod02" ("Relatório de Entradas", second model): the entries of "RelEntradas"
// with, per entry, the ICMS of the supplier's own operation (the rate by the CFOP code: 1000-1999 the
// product's, 2000-2999 12 %, any other 0; the value on `ENT:BaseICMSPropria`, rounded to cents), and
// after them, from a new page, "Resumo por C.F.O.": the own-operation bases and values summed by
// CFOP code and rate, in ascending order of both, without a grand total. Letter portrait, positions
// in thousandths of an inch; e-mailed as "RelatorioEntradas.zip".
#include "entradas_do_mes.h"
#include "entradas_paginas.h"
#include "estilo.h"
#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/listings/movimentos.h"
#include "vorel/shell/cnpj.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::listings {

namespace {

using estilo::Times;
using estilo::W;
using report::Align;
using report::BandPainter;
using report::Mils;

constexpr const char* kNome = "RelEntradas_Mod02";
constexpr Mils kLargura = entradas::kLarguraPagina;
constexpr Mils kLinha = entradas::kAlturaTexto;
// Nine x positions, in thousandths of an inch, of the vertical rules between the columns: the page
// header draws them from its rule at 400 down to its foot at 719, and each detail band draws them
// over its whole height.
constexpr Mils kSeparadores[] = {1021, 2865, 3427, 4083, 4635, 4958, 5750, 6417, 6771};

// Returns `estilo::Fonte` at the given size; row 1's three own-operation figures and the summary's
// values use it, every other text uses `Times`.
report::Font Arial(int pontos, bool negrito = false) { return estilo::Fonte(pontos, negrito); }

using estilo::Coluna;

// Row 1: CNPJ, name, series, number, date, CFOP, complement, own base, own rate, own ICMS.
constexpr Coluna kLinha1[] = {{156, 860},   {1063, 1708}, {2900, 500, Align::Right}, {3440, 630, Align::Right},
                              {4090, 540, Align::Right}, {4640, 310, Align::Right}, {5021, 688, Align::Center},
                              {5760, 650, Align::Right}, {6420, 345, Align::Right}, {6780, 710, Align::Right}};
// Row 2: product code, description, quantity, ICMS base, product rate, ICMS value.
constexpr Coluna kLinha2[] = {{156, 860}, {1063, 1771}, {2880, 540, Align::Right}, {3440, 630, Align::Right},
                              {4090, 540, Align::Right}, {4970, 770, Align::Right}};
// The summary: CFOP, base total, rate, ICMS total.
constexpr Coluna kResumo[] = {{177, 500, Align::Right}, {1688, 1500, Align::Right}, {3594, 1100, Align::Right},
                              {5448, 1800, Align::Right}};

// Binds the row height `kLinha`, so callers give only the top of the row; `textos` and `colunas`
// pair up by index.
void Textos(BandPainter& p, Mils y, const Coluna* colunas, const std::vector<std::string>& textos,
            const std::vector<report::Font>& fontes) {
    estilo::Textos(p, y, kLinha, colunas, textos, fontes);
}

void Separadores(BandPainter& p, Mils de, Mils ate) {
    for (Mils x : kSeparadores) p.line(x, de, x, ate);
}

// Holds the controller, the entries reader, the CFOP summary and the footer text; `Laco` feeds the
// entries to the controller, each one summed into `resumo_` as it prints, and the summary printed
// from them at the end.
class RelEntradasMod02Paginas {
public:
    RelEntradasMod02Paginas(const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor)
        : relatorio_(entradas::Pagina(kNome)), entradas_(periodo, fornecedor), rodape_(shell::RodapeRelatorio()) {
        // Runs in the body, after `rodape_` is set, because the page footer is built from that
        // text.
        Bandas();
    }
    report::ReportController& relatorio() { return relatorio_; }

    report::RecordLoop Laco() {
        report::RecordLoop loop;
        // The record count is set only when the entries open.
        if (entradas_.Abre()) loop.total = entradas_.Total();
        loop.next = [this] { return data::report_reads_on(entradas_.ProximaListada(), entradas_.tabela()); };
        loop.on_record = [this](report::ReportController& r) {
            const dictionary::EntradaVorelRec& e = entradas_.entrada();
            // Summed just before the entry's band is printed, so the summary covers exactly the
            // entries the loop listed.
            resumo_.Soma(e.CFO, entradas_.aliquotaPropria(), e.BaseICMSPropria.value(), entradas_.icmsProprio());
            r.print(Detalhe());
        };
        loop.on_end = [this](report::ReportController& r) {
            entradas_.Encerra();  // a cancelled run previews without holding the tables
            // With no entry listed there is no summary page, not even its heading.
            if (resumo_.vazio()) return;
            r.page_break();
            r.print(CabecalhoResumo());
            for (const auto& [chave, l] : resumo_.linhas()) r.print(LinhaResumo(chave.first, chave.second, l));
            // The closing band, built from the footer text, follows the last summary line.
            r.print(entradas::Fecho(rodape_));
        };
        return loop;
    }

private:
    report::Band Detalhe() {
        // Built once and shared by every band: the own base with two decimals, the own rate with
        // three.
        static const picture::Picture v18("@n-18`2"), v8("@n-8`3");
        const dictionary::EntradaVorelRec& e = entradas_.entrada();
        entradas::TextosEntrada v = entradas::Textos(entradas_, true);
        std::vector<std::string> l1 = {std::move(v.cnpj),
                                       std::move(v.nome),
                                       std::move(v.serie),
                                       std::move(v.numero),
                                       std::move(v.data),
                                       std::move(v.cfo),
                                       std::move(v.complemento),
                                       picture::format(v18, e.BaseICMSPropria.value()),
                                       picture::format(v8, entradas_.aliquotaPropria()),
                                       itens::NumeroLargo("@n-", 19, entradas_.icmsProprio(), 24, "`2")};  // every digit
        // A description wider than its column goes on in the rows below, the band growing a row each.
        std::vector<std::string> produto = shell::estilo::Quebra(Times(7), v.produto, kLinha2[1].largura);
        // Row 2 takes the first line of the description; the lines after it go below.
        std::vector<std::string> l2 = {std::move(v.codigo),   produto.front(),       std::move(v.quantidade),
                                       std::move(v.base),     std::move(v.aliquota), std::move(v.icms)};
        produto.erase(produto.begin());
        // Each description line past the first adds a row: a description broken into three lines
        // leaves two, so the band is 240 + 2 × `kLinha` high.
        const Mils altura = 240 + kLinha * static_cast<Mils>(produto.size());
        // The texts are moved into the painter, so the band draws this entry's values after the
        // reader has moved on.
        return {altura, [l1 = std::move(l1), l2 = std::move(l2), produto = std::move(produto), altura](BandPainter& p) {
                    const report::Font t = Times(7), a = Arial(7);
                    p.line(0, 0, 0, altura);
                    p.line(kLargura, 0, kLargura, altura);
                    Separadores(p, 0, altura);
                    // Seven `Times` columns, then three for the own base, rate and ICMS.
                    Textos(p, 10, kLinha1, l1, {t, t, t, t, t, t, t, a, a, a});
                    Textos(p, 10 + kLinha, kLinha2, l2, {t});
                    // Extra description lines start on the third row and fill only the description
                    // column (`kLinha2 + 1`): for i = 0 the top is 10 + 2 × `kLinha`.
                    for (std::size_t i = 0; i < produto.size(); ++i)
                        Textos(p, 10 + kLinha * static_cast<Mils>(i + 2), kLinha2 + 1, {produto[i]}, {t});
                    // The bottom rule closes the entry, so the next band starts under a rule.
                    p.line(0, altura, kLargura, altura);
                }};
    }

    // The summary heading, 604 high: a box, the title above the rule at 400, and the column
    // headings at 440.
    static report::Band CabecalhoResumo() {
        return {604, [](BandPainter& p) {
                    p.box({0, 0, kLargura, 604});
                    p.text({0, 40, kLargura, 330}, "Resumo por C.F.O.", Times(20, true), Align::Center);
                    p.line(0, 400, kLargura, 400);
                    Textos(p, 440, kResumo,
                           {"C.F.O.", W("Total B. Op. Própria"), W("Alíquota"), "Total Vlr ICMS"}, {Times(8, true)});
                    p.line(0, 604, kLargura, 604);
                }};
    }

    static report::Band LinhaResumo(int cfo, const Decimal& aliquota, const itens::ResumoCfo::Linha& l) {
        static const picture::Picture n6("@n6"), v18("@n-18`2"), v8("@n-8`3"), v19("@n-19`2");
        // The sums whole past their pictures (three bases of 13 digits take 19 positions), never '#'.
        std::vector<std::string> t = {picture::format(n6, cfo), picture::format_whole(v18, l.base),
                                      picture::format(v8, aliquota), picture::format_whole(v19, l.icms)};
        // A summary row has only its side rules and bottom rule; the entries' column separators
        // are not drawn here.
        return {208, [t = std::move(t)](BandPainter& p) {
                    p.line(0, 0, 0, 208);
                    p.line(kLargura, 0, kLargura, 208);
                    Textos(p, 40, kResumo, t, {Arial(8)});
                    p.line(0, 208, kLargura, 208);
                }};
    }

    void Bandas() {
        // A 719-high box with the title above the rule at 400 and two heading rows at 440 and 440
        // + `kLinha`, lined up with the detail's rows 1 and 2.
        relatorio_.set_page_header({719, [](BandPainter& p) {
            p.box({0, 0, kLargura, 719});
            p.text({0, 40, kLargura, 330}, W("Relatório de Entradas"), Times(20, true), Align::Center);
            p.line(0, 400, kLargura, 400);
            Separadores(p, 400, 719);
            const report::Font f = Times(7, true);
            Textos(p, 440, kLinha1,
                   {"CNPJ Fornecedor", "Fornecedor", W("Série"), W("Número"), W("Dt Emissão"), "C.F.O.", "C.F.O. Compl",
                    W("B. Op. Própria"), "Aliq.", "Valor ICMS"},
                   {f});
            Textos(p, 440 + kLinha, kLinha2,
                   {W("Código Produto"), "Produto", "Quantidade", "Base I.C.M.S.", W("Alíquota"), "Valor do I.C.M.S."},
                   {f});
        }});
        relatorio_.set_page_footer(entradas::Rodape(rodape_));
    }

    report::ReportController relatorio_;
    itens::EntradasDoMes entradas_;
    // CFOP and rate totals of the entries printed so far, filled by `on_record` and read by
    // `on_end`.
    itens::ResumoCfo resumo_;
    std::string rodape_;
};

}  // namespace

// Builds the document without sending it; `RelEntradas_Mod02` runs the same pages and sends them
// by e-mail.
report::Document entradas::Documento02(const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor) {
    RelEntradasMod02Paginas r(periodo, fornecedor);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

void RelEntradas_Mod02(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor) {
    // Names the procedure for as long as the report runs.
    data::ProcedureScope procedimento(kNome);
    RelEntradasMod02Paginas r(periodo, fornecedor);
    ctx.response = estilo::ExecutaComEmail(ctx, r.relatorio(), r.Laco(), kNome, "RelatorioEntradas.zip");
}

}  // namespace vorel::listings
