// "RelLayoutsW": the page form of the layout printout (portrait, detail area 193 x 249 mm at
// 11 mm, 9 mm): band DESCRICAO once (title, the type's title, the layout's description, the
// documentation with the legend, column titles), band TABELA per field; texts that do not fit
// their box grow downwards and take their band, and what lies below them, along (the layout's own
// description too, from its 5 mm); a label wider than its box prints smaller. A page footer with
// "Página :" and the page number; no page header, no e-mail.
#include <algorithm>
#include <cmath>

#include "vorel/core/text.h"
#include "vorel/shell/estilo_relatorio.h"
#include "vorel/integration/layout_printout.h"
#include "vorel/report/report_controller.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::integration {

namespace {

using report::Align;
using report::BandPainter;
using report::Font;
using report::Mils;

using shell::estilo::Mm;

Font Fonte(const char* familia, int pontos, bool negrito = false, bool sublinhado = false) {
    Font f;
    f.family = familia;
    f.points = pontos;
    f.bold = negrito;
    f.underline = sublinhado;
    return f;
}

Mils AlturaLinha(int pontos) { return static_cast<Mils>(pontos * 1000 * 6 / 5 / 72); }

// The text in the lines a box of `largura` shows whole in `f`, by words, keeping the text's own line
// ends (the renderer's measure of the font).
std::vector<std::string> Quebra(const std::string& texto, Mils largura, const Font& f) {
    return shell::estilo::Quebra(f, texto, largura);
}

// A growing text box: its lines, each one line high; the height it takes (at least `minima`).
Mils Altura(const std::vector<std::string>& linhas, int pontos, Mils minima) {
    return std::max(minima, static_cast<Mils>(linhas.size()) * AlturaLinha(pontos));
}

void Escreve(BandPainter& p, Mils x, Mils y, Mils largura, const std::vector<std::string>& linhas, const Font& f) {
    for (std::size_t i = 0; i < linhas.size(); ++i)
        p.text({x, y + static_cast<Mils>(i) * AlturaLinha(f.points), largura, AlturaLinha(f.points)}, linhas[i], f);
}

std::string W(std::string_view utf8) { return text::from_utf8(utf8); }

std::string Descricao(int tipo) {
    const TextoLayout t = TextosLayout(tipo);
    std::string out;
    for (const std::string& p : t.paragrafos)
        if (!p.empty()) out += W(p) + "\r\n\r\n";
    out += W("Legenda: \r\n\r\n");
    out += W("O arquivo deverá ser gerado no formato TXT (ASCII), o nome do arquivo fica a critério do usuário \r\n \r\n");
    out += W("N - Numérico: Todos os campos numéricos devem ser alinhados a direita e sem pontos e virgulas.\r\n");
    out += W("X - Alfanumérico: Todos os campos alfanuméricos devem ser alinhados a esquerda. \r\n");
    return out;
}

constexpr double kDescricao = 95;  // the field's description, in mm, before the type

report::ReportSetup Pagina() {
    report::ReportSetup s;
    s.title = "RelLayoutsW";
    s.paper = report::Paper::a4();
    s.left = Mm(11);
    s.form_top = Mm(9);
    s.header_top = Mm(9);
    s.detail_top = Mm(9);
    s.detail_height = Mm(249);
    s.footer_top = Mm(258);
    return s;
}

void Monta(report::ReportController& r, const DadosLayout& d) {
    r.set_page_footer({Mm(6), [](BandPainter& p) {
                           p.line(Mm(4), Mm(1), Mm(189), Mm(1));
                           p.text({Mm(4), Mm(2), Mm(169), Mm(4)}, std::string(text::clip(shell::RodapeRelatorio())),
                                  Fonte("MS Sans Serif", 8));
                           const std::string pagina = W("Página :");
                           p.text({Mm(174), Mm(2), Mm(10), Mm(4)}, pagina,
                                  shell::estilo::FonteQueCabeTexto(Fonte("MS Sans Serif", 8), pagina, Mm(10), 4));
                           p.page_text({Mm(184), Mm(2), Mm(5), Mm(4)}, "{page}", Fonte("MS Sans Serif", 8), Align::Right);
                       }});
    if (!d.existe) return;
    const std::string titulo = W(TextosLayout(d.tipo).titulo);
    const Font texto = Fonte("MS Sans Serif", 9);
    const auto nomeLayout = Quebra(d.descricao, Mm(65), texto);
    const Mils desce = Altura(nomeLayout, 9, Mm(5)) - Mm(5);  // the layout's description's lines past its first
    const auto descricao = Quebra(Descricao(d.tipo), Mm(185), texto);
    const Mils cresce = desce + Altura(descricao, 9, Mm(5)) - Mm(5);
    r.print({Mm(35) + cresce, [titulo, descricao, desce, cresce, nomeLayout, texto](BandPainter& p) {
                 const Font negrito = Fonte("MS Sans Serif", 9, true);
                 p.text({Mm(3), Mm(1), Mm(185), Mm(7)}, W("Layout de Integração com o Sistema"),
                        Fonte("Times New Roman", 16, true, true), Align::Center);
                 p.text({Mm(4), Mm(9), Mm(185), Mm(7)}, titulo, Fonte("Times New Roman", 14, true), Align::Center);
                 const std::string rotulo = W("Descrição do Layout no Sistema :");
                 p.text({Mm(4), Mm(17), Mm(52), Mm(5)}, rotulo, shell::estilo::FonteQueCabeTexto(negrito, rotulo, Mm(52), 4));
                 Escreve(p, Mm(56), Mm(17), Mm(65), nomeLayout, texto);
                 Escreve(p, Mm(4), Mm(23) + desce, Mm(185), descricao, texto);
                 p.text({Mm(5), Mm(30) + cresce, Mm(45), Mm(5)}, "Campo", negrito);
                 p.text({Mm(52), Mm(30) + cresce, Mm(kDescricao), Mm(5)}, W("Descrição do Campo"), negrito);
                 // The last three headings take the room their bold words need, a blank apart.
                 p.text({Mm(148.5), Mm(30) + cresce, Mm(9), Mm(5)}, "Tipo", negrito, Align::Center);
                 p.text({Mm(158), Mm(30) + cresce, Mm(17.5), Mm(5)}, "Tamanho", negrito);
                 p.text({Mm(176.5), Mm(30) + cresce, Mm(14), Mm(5)}, W("Posição"), negrito);
                 p.line(Mm(4), Mm(34) + cresce, Mm(189), Mm(34) + cresce);
             }});
    for (const CampoImpresso& f : d.campos) {
        const auto nome = Quebra(W(NomeCampoImpressao(d.tipo, f.codigo, true)), Mm(45), Fonte("MS Sans Serif", 8));
        const auto desc = Quebra(f.descricao, Mm(kDescricao), Fonte("MS Sans Serif", 8));
        const Mils altura = std::max(Altura(nome, 8, Mm(4)), Altura(desc, 8, Mm(4)));
        r.print({Mm(2) + altura, [nome, desc, f](BandPainter& p) {
                     const Font fonte = Fonte("MS Sans Serif", 8);
                     Escreve(p, Mm(5), Mm(1), Mm(45), nome, fonte);
                     Escreve(p, Mm(52), Mm(1), Mm(kDescricao), desc, fonte);
                     p.text({Mm(148.5), Mm(1), Mm(9), Mm(4)}, f.tipo, fonte, Align::Center);
                     p.text({Mm(158), Mm(1), Mm(17.5), Mm(4)}, std::to_string(f.tamanho), fonte, Align::Center);
                     p.text({Mm(176.5), Mm(1), Mm(14), Mm(4)}, std::to_string(f.posicao), Fonte("Arial", 8), Align::Center);
                 }});
    }
}

}  // namespace

report::Document DocumentoRelLayoutsW(const DadosLayout& dados) {
    report::ReportController r(Pagina());
    Monta(r, dados);
    return r.finish();
}

void RelLayoutsW(ui::ProcContext& ctx, int tipo, int codigo) {
    report::ReportController r(Pagina());
    shell::OpcoesRelatorio o;
    o.nome = "RelLayoutsW";
    o.tituloPergunta = "Preview";
    o.textoPergunta = "Do you wish to PREVIEW this Report?";
    o.anexo.clear();  // never e-mailed
    o.email = {};
    bool lido = false;
    DadosLayout dados;
    report::RecordLoop loop;
    loop.total = 1;
    loop.next = [&] {
        if (lido) return false;
        lido = true;
        // Found: the layout's page; absent: no pages; failed: warned (the file named), no pages.
        return LeDadosLayout(tipo, codigo, dados) == data::Lookup::found;
    };
    loop.on_record = [&](report::ReportController& rc) { Monta(rc, dados); };
    (void)shell::ExecutaRelatorio(ctx, r, std::move(loop), o);
}

}  // namespace vorel::integration
