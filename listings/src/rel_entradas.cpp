// Report "RelEntradas" ("Relatório de Entradas", first model): the month's entry invoice items of
// `EntradaVorel` in the order of `ENT:KEY:NUMERO`, optionally of one supplier, two rows each with the
// supplier's name (`ForCli`) and the product's description and rate (`Produtos`); no totals. Letter
// portrait, positions in thousandths of an inch; a closing band under the last entry and no page
// footer on the last page; e-mailed as "RelatorioEntradas.zip".
#include "entradas_do_mes.h"
#include "entradas_paginas.h"
#include "estilo.h"
#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/listings/movimentos.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::listings {

namespace {

using estilo::Times;
using estilo::W;
using report::Align;
using report::BandPainter;
using report::Mils;

constexpr const char* kNome = "RelEntradas";
constexpr Mils kLargura = entradas::kLarguraPagina;
constexpr Mils kLinha = entradas::kAlturaTexto;  // the second row of the page header lies this far below the first
// The rows of an entry's band (240 high, a line under it): the second row's descenders end above
// the line.
constexpr Mils kPrimeira = 2;
constexpr Mils kSegunda = 112;
constexpr Mils kDescricao = 2097;  // the product's description's column

// A text at `x` of `largura`, on the row `y`: smaller, down to 4 points, when wider than its box.
void Texto(BandPainter& p, Mils x, Mils y, Mils largura, std::string t, const report::Font& f,
           Align a = Align::Left) {
    const report::Font cabe = shell::estilo::FonteQueCabeTexto(f, t, largura, estilo::kMenorFonte);
    p.text({x, y, largura, kLinha}, std::move(t), cabe, a);
}

class RelEntradasPaginas {
public:
    RelEntradasPaginas(const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor)
        : relatorio_(entradas::Pagina(kNome)), entradas_(periodo, fornecedor), rodape_(shell::RodapeRelatorio()) {
        Bandas();
    }
    report::ReportController& relatorio() { return relatorio_; }

    // A cancelled run previews without holding the tables.
    report::RecordLoop Laco() {
        return estilo::LacoListagem(
            entradas_.Abre() ? entradas_.Total() : 0, [this] { return data::report_reads_on(entradas_.ProximaListada(), entradas_.tabela()); },
            [this] { return Detalhe(entradas::Textos(entradas_, false)); }, entradas::Fecho(rodape_), [this] { entradas_.Encerra(); });
    }

private:
    // A description wider than its column goes on in the rows below, the band growing a row each.
    static report::Band Detalhe(entradas::TextosEntrada v) {
        const std::vector<std::string> produto = shell::estilo::Quebra(Times(8), v.produto, kDescricao);
        const Mils altura = 240 + kLinha * static_cast<Mils>(produto.size() - 1);
        return {altura, [v = std::move(v), produto, altura](BandPainter& p) {
                    const report::Font f = Times(8);
                    p.line(0, 0, 0, altura);
                    p.line(kLargura, 0, kLargura, altura);
                    Texto(p, 156, kPrimeira, 1150, v.cnpj, f);
                    Texto(p, 1323, kPrimeira, 2250, v.nome, f);
                    Texto(p, 3948, kPrimeira, 350, v.serie, f, Align::Right);
                    Texto(p, 4365, kPrimeira, 750, v.numero, f, Align::Right);
                    Texto(p, 5313, kPrimeira, 650, v.data, f, Align::Right);
                    Texto(p, 6021, kPrimeira, 400, v.cfo, f, Align::Right);
                    Texto(p, 6615, kPrimeira, 688, v.complemento, f, Align::Right);
                    const Mils y2 = kSegunda;
                    Texto(p, 156, y2, 1150, v.codigo, f);
                    // The description ends before the widest quantity begins.
                    for (std::size_t i = 0; i < produto.size(); ++i)  // (each line fits its column)
                        p.text({1323, y2 + kLinha * static_cast<Mils>(i), kDescricao, kLinha}, produto[i], f);
                    Texto(p, 3460, y2, 853, v.quantidade, f, Align::Right);
                    // The base ends before the rate's box begins, so the two never run together.
                    Texto(p, 4573, y2, 5460 - 4573, v.base, f, Align::Right);
                    Texto(p, 5510, y2, 550, v.aliquota, f, Align::Right);
                    Texto(p, 6250, y2, 1150, v.icms, f, Align::Right);
                    p.line(0, altura, kLargura, altura);
                }};
    }

    void Bandas() {
        relatorio_.set_page_header({719, [](BandPainter& p) {
            p.box({0, 0, kLargura, 719});
            p.text({0, 40, kLargura, 330}, W("Relatório de Entradas"), Times(20, true), Align::Center);
            p.line(0, 400, kLargura, 400);
            const report::Font f = Times(8, true);
            const Mils y1 = 440, y2 = 440 + kLinha;
            Texto(p, 156, y1, 1150, "C.N.P.J. Fornecedor", f);
            Texto(p, 1323, y1, 2250, "Fornecedor", f);
            Texto(p, 4021, y1, 400, W("Série"), f);
            Texto(p, 4479, y1, 700, W("Número"), f);
            Texto(p, 5229, y1, 750, W("Data Emissão"), f);
            Texto(p, 6021, y1, 550, "C.F.O.", f);
            Texto(p, 6625, y1, 800, "C.F.O. Compl", f, Align::Right);
            Texto(p, 156, y2, 1150, W("Código Produto"), f);
            Texto(p, 1323, y2, 2000, "Produto", f);
            Texto(p, 3740, y2, 600, "Quantidade", f, Align::Right);
            Texto(p, 4479, y2, 950, "Base de I.C.M.S.", f);
            Texto(p, 5469, y2, 600, W("Alíquota"), f);
            Texto(p, 6448, y2, 950, "Valor do I.C.M.S.", f, Align::Right);
        }});
        relatorio_.set_page_footer(entradas::Rodape(rodape_));
    }

    report::ReportController relatorio_;
    itens::EntradasDoMes entradas_;
    std::string rodape_;
};

}  // namespace

namespace entradas {

report::Document Documento01(const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor) {
    RelEntradasPaginas r(periodo, fornecedor);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

}  // namespace entradas

report::Document DocumentoRelEntradas(const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor,
                                      ModeloEntradas modelo) {
    return modelo == ModeloEntradas::Modelo02 ? entradas::Documento02(periodo, fornecedor)
                                              : entradas::Documento01(periodo, fornecedor);
}

void RelEntradas(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, const ParteEscolhida& fornecedor) {
    data::ProcedureScope procedimento(kNome);
    RelEntradasPaginas r(periodo, fornecedor);
    ctx.response = estilo::ExecutaComEmail(ctx, r.relatorio(), r.Laco(), kNome, "RelatorioEntradas.zip");
}

}  // namespace vorel::listings
