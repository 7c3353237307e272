// The listings' shared report pieces (estilo.h).
#include "estilo.h"

#include <memory>

#include "vorel/core/picture.h"
#include "vorel/data/open_table.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/other_year.h"
#include "vorel/shell/report_step.h"

namespace vorel::listings::estilo {

// Each box runs from its position to the next one's, 4 mm high; the CNPJ's own box is 40 mm wide.
// With {2, 20, 91, 103} the label takes 18 mm, the name 71 mm and the CNPJ label 12 mm.
void LinhaEmpresa(report::BandPainter& p, double y, const PosicoesEmpresa& x, const shell::DadosEmpresa& e) {
    p.text(Caixa(x.rotulo, y, x.nome - x.rotulo, 4), "Empresa :", Times(10, true));
    p.text(Caixa(x.nome, y, x.rotuloCnpj - x.nome, 4), picture::format("@s40", e.razao), Times(10));
    p.text(Caixa(x.rotuloCnpj, y, x.cnpj - x.rotuloCnpj, 4), x.textoCnpj, Times(10, true));
    p.text(Caixa(x.cnpj, y, 40, 4), picture::format(kPadraoCnpj, e.cgc), Times(10));
}

// The detail area's height is the distance from `detalhe` to `rodape`, so it ends where the page
// footer starts; the form and the page header share one top.
report::ReportSetup PaginaA4(double esquerda, double cabecalho, double detalhe, double rodape, std::string titulo) {
    report::ReportSetup s;
    s.title = std::move(titulo);
    s.paper = report::Paper::a4();
    s.left = Mm(esquerda);
    s.form_top = Mm(cabecalho);
    s.header_top = Mm(cabecalho);
    s.detail_top = Mm(detalhe);
    s.detail_height = Mm(rodape) - Mm(detalhe);
    s.footer_top = Mm(rodape);
    s.footer_on_last_page = false;
    return s;
}

report::Band BandaFecho(double largura, double altura, const std::string& rodape, int pontos) {
    // The capture copies the footer text, so the band does not depend on the caller's string once
    // built.
    return {Mm(altura), [largura, altura, rodape, pontos](report::BandPainter& p) {
                p.line(0, 0, Mm(largura), 0);
                // The text starts 0.3 mm under the line and loses as much of its height, so it
                // stays inside the band.
                p.text(Caixa(0, 0.3, largura, altura - 0.3), rodape, Fonte(pontos));
            }};
}

// Without a period, `tabelas_` is built by default and `Abre` tells an office register apart by
// its table.
Leitura::Leitura(const data::TableDesc& tabela) : fm_(tabela), comPeriodo_(false) {}

Leitura::Leitura(const data::TableDesc& tabela, const shell::EmpresaPeriodo& periodo)
    : fm_(tabela), comPeriodo_(true), tabelas_(periodo) {}

Leitura::~Leitura() = default;

bool Leitura::Abre(data::KeyName chave) {
    // An office register without a period shows AbreArquivo's warnings itself; anything else that
    // does not open (a company table without a period is refused) shows warning 30.
    const bool registroDoEscritorio = !comPeriodo_ && !shell::TabelaDaEmpresa(fm_.desc());
    if (!tabelas_.Abre(fm_, {.avisa = registroDoEscritorio}).ok() && !registroDoEscritorio) {
        // The file the open failed on, as the user sees its path: the table's, or the companies
        // register read to find where the company keeps it.
        const std::string& arquivo = data::last_error().file;
        data::AvisoPadraoComTexto(30, arquivo.empty() ? fm_.file_name() : arquivo);
    }
    // `Proximo` and `Total` go by whether the table is open, not by the result of the open.
    aberta_ = fm_.is_open();
    if (!aberta_) return false;
    // The record is cleared before the order is set, so the key's fields hold blanks when it is
    // positioned.
    fm_.clear_record();
    // An order that cannot be set is warned of, but the table still counts as open and is read.
    if (!fm_.set(chave).ok()) data::AvisoPadraoSemTexto(36);
    return true;
}

data::Step Leitura::Proximo() {
    // A failed read is kept: every later call restores the error it left and fails again without
    // reading.
    if (!falha_.ok()) {
        data::last_error() = erro_;
        return data::Step::failed;
    }
    // A record the filter refuses is passed over by reading on; the end sets `fim_`, which stops
    // the loop, and later calls answer the end without reading.
    while (aberta_ && !fim_) {
        const data::Result r = fm_.next();
        switch (data::step(r)) {
            case data::Step::record:
                if (!aceita_ || aceita_()) return data::Step::record;
                continue;
            case data::Step::end: fim_ = true; break;
            case data::Step::failed:
                falha_ = r;
                erro_ = data::last_error();
                return data::Step::failed;
        }
    }
    return data::Step::end;
}

std::size_t Leitura::Total() {
    if (!aberta_) return 0;
    // A negative record count is taken as none.
    return static_cast<std::size_t>(std::max<std::int64_t>(0, fm_.records()));
}

report::RecordLoop LacoListagem(Leitura& leitura, std::function<report::Band()> detalhe, report::Band fecho) {
    // The loop keeps a reference to `leitura`, which must outlive the run.
    return LacoListagem(leitura.Total(), [&leitura] { return data::report_reads_on(leitura.Proximo(), leitura.tabela()); },
                        std::move(detalhe), std::move(fecho));
}

report::RecordLoop LacoListagem(std::size_t total, std::function<bool()> proximo, std::function<report::Band()> detalhe,
                                report::Band fecho, std::function<void()> fim) {
    report::RecordLoop loop;
    loop.total = total;
    // The flag is shared by the record and end handlers, each holding its own copy of the pointer.
    auto impresso = std::make_shared<bool>(false);
    loop.next = std::move(proximo);
    loop.on_record = [detalhe = std::move(detalhe), impresso](report::ReportController& r) {
        r.print(detalhe());
        *impresso = true;
    };
    loop.on_end = [fecho = std::move(fecho), impresso, fim = std::move(fim)](report::ReportController& r) {
        // `fim` runs before the closing band, on an empty listing too.
        if (fim) fim();
        // No detail band printed means no closing band either, so an empty listing prints nothing.
        if (*impresso) r.print(fecho);
    };
    return loop;
}

void Texto(report::BandPainter& p, report::Rect caixa, const std::string& texto, const report::Font& f) {
    // The font is shrunk until the text fits the box's width, never below `kMenorFonte` points.
    p.text(caixa, texto, shell::estilo::FonteQueCabeTexto(f, texto, caixa.width, kMenorFonte));
}

void Figura(report::BandPainter& p, report::Rect caixa, const std::string& figura, const report::Font& f) {
    // As `Texto`, right-aligned.
    p.text(caixa, figura, shell::estilo::FonteQueCabeTexto(f, figura, caixa.width, kMenorFonte), report::Align::Right);
}

void Textos(report::BandPainter& p, report::Mils y, report::Mils altura, const Coluna* colunas,
            const std::vector<std::string>& textos, const std::vector<report::Font>& fontes) {
    for (std::size_t i = 0; i < textos.size(); ++i) {
        // A text past the last font takes the first; `fontes` must hold at least one font and
        // `colunas` one column per text.
        const report::Font& f = fontes[i < fontes.size() ? i : 0];
        p.text({colunas[i].x, y, colunas[i].largura, altura}, textos[i],
               shell::estilo::FonteQueCabeTexto(f, textos[i], colunas[i].largura, kMenorFonte), colunas[i].alinha);
    }
}

ui::Response ExecutaComEmail(ui::ProcContext& ctx, report::ReportController& relatorio, report::RecordLoop loop,
                             const char* nome, const char* anexo) {
    shell::OpcoesRelatorio o;
    o.nome = nome;
    o.anexo = anexo;
    // The report viewer's settings are kept and the e-mail fields are captured when the run
    // starts.
    o.gravaRViewer = true;
    o.email = shell::CapturaCamposEmail();
    return shell::ExecutaRelatorio(ctx, relatorio, std::move(loop), o);
}

void CabecalhoListagem(report::BandPainter& p, const shell::DadosEmpresa& e) {
    // Label at 2 mm, name at 20, CNPJ label at 91 and CNPJ at 103, on the line at 9 mm.
    LinhaEmpresa(p, 9, {2, 20, 91, 103}, e);
    p.line(Mm(1), Mm(14), Mm(194), Mm(14));
    p.line(Mm(1), Mm(19), Mm(194), Mm(19));
}

report::Band RodapeListagem(const std::string& rodape) {
    // 6 mm high: a line from 1 to 194 mm at the top and the footer text 0.5 mm under it, at 9
    // points.
    return {Mm(6), [rodape](report::BandPainter& p) {
                p.line(Mm(1), 0, Mm(194), 0);
                p.text(Caixa(1, 0.5, 192, 4), rodape, Fonte(9));
            }};
}

ui::Response ExecutaSemEmail(ui::ProcContext& ctx, report::ReportController& relatorio, report::RecordLoop loop,
                             std::string nome) {
    shell::OpcoesRelatorio o;
    o.nome = std::move(nome);
    // No attachment, no e-mail fields and no viewer settings, unlike `ExecutaComEmail`; the user
    // is asked about a preview.
    o.tituloPergunta = "Preview";
    o.textoPergunta = "Do you wish to PREVIEW this Report?";
    return shell::ExecutaRelatorio(ctx, relatorio, std::move(loop), o);
}

}  // namespace vorel::listings::estilo
