// The cash-register reports' shared pieces (pdv.h).
#include "pdv.h"

#include "vorel/core/picture.h"
#include "vorel/data/error_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/text_dates.h"
#include "vorel/shell/globals.h"
#include "vorel/shell/report_step.h"
#include "vorel/shell/text_report.h"
#include "vorel/ui/runtime.h"

namespace vorel::listings::pdv {

// An invalid year and month gives an empty period with both days 0, so Contem then accepts no
// date; otherwise the period runs from day 1 to the month's last day, e.g. a leap-year February
// ends on day 29.
Periodo Periodo::DoMes(const shell::EmpresaPeriodo& p) {
    const int ano = p.ano, mes = p.mes;
    if (!date::valid(ano, mes, 1)) return {0, 0, p.empresa};
    return {date::make(ano, mes, 1), date::make(ano, mes, date::days_in_month(ano, mes)), p.empresa};
}

// A day number that is not above 0 is never in the period, even when the period is empty.
bool Periodo::Contem(std::string_view dataTexto) const {
    const date::Day d = dictionary::DiaDoTexto(dataTexto);
    return d > 0 && d >= inicial && d <= final;
}

std::string Data(std::string_view dataTexto) { return picture::format("@D06b", dictionary::DiaDoTexto(dataTexto)); }

Maquinas::Maquinas(const shell::EmpresaPeriodo& periodo)
    : tabelas_(periodo), fm_(tabelas_.Abre(dictionary::ICMSEletronica()).f) {}  // not open: every machine reads blank

// With the register not open, every machine reads blank without any lookup.
Maquinas::Maquina Maquinas::Le(std::int16_t codigo) {
    if (!fm_.is_open()) return {};
    auto& m = fm_.rec<dictionary::ICMSEletronicaRec>();
    // The record is cleared before the code is set, so the key lookup uses only the code asked
    // for.
    fm_.clear_record();
    m.Codigo = codigo;
    // A found machine gives its name and coupon kind; an absent one gives blanks.
    switch (fm_.get(dictionary::keys::ICM_KEY_NUMERO)) {
        case data::Lookup::found: return {std::string(m.Nome.value()), std::string(m.CumpomFiscal.value())};
        case data::Lookup::absent: return {};
        case data::Lookup::failed: break;
    }
    // The report goes on with the machine blank, the failure said once with warning 35.
    if (!avisou_) data::AvisoDeLeituraQueFalhou(fm_);
    // This is set after every failed read, so later failures stay silent.
    avisou_ = true;
    return {};
}

report::ReportSetup Pagina(double cabecalho, double detalhe, const char* nome) {
    return estilo::PaginaA4(10, cabecalho, detalhe, 270, nome);
}

report::Band Rodape(const std::string& rodape) {
    // The footer text is captured by value, so the band does not depend on the caller's string.
    return {estilo::Mm(6), [rodape](report::BandPainter& p) {
                p.line(0, 0, estilo::Mm(kLargura), 0);
                p.text(estilo::Caixa(1, 0.5, kLargura - 2, 4), rodape, estilo::Fonte(8));
            }};
}

void Bordas(report::BandPainter& p, report::Mils altura) {
    p.line(0, 0, 0, altura);
    p.line(estilo::Mm(kLargura), 0, estilo::Mm(kLargura), altura);
}

void CodigoProduto(report::BandPainter& p, report::Rect caixa, const Decimal& codigo, const report::Font& f) {
    const std::string texto(text::trim(picture::format("@n19", codigo)));  // 15 digits and their commas
    p.text(caixa, texto, shell::estilo::FonteQueCabe(f, texto, caixa.width, 6));
}



RelatorioTabela::RelatorioTabela(const Modelo& m, const shell::EmpresaPeriodo& periodo)
    : m_(m), periodo_(Periodo::DoMes(periodo)), relatorio_(Pagina(m.cabecalho, m.detalhe, m.nome)),
      leitura_(m.tabela(), periodo), consultas_(periodo) {
    // The company and footer text are read before the bands are set; the header's painter uses
    // `this`, so the object must stay in place while the report runs.
    empresa_ = shell::LeEmpresa(periodo_.empresa);
    rodape_ = shell::RodapeRelatorio();
    relatorio_.set_page_header({estilo::Mm(m.alturaCabecalho), [this](report::BandPainter& p) {
                                    Bordas(p, estilo::Mm(m_.alturaCabecalho));
                                    m_.pintaCabecalho(p, empresa_);
                                }});
    relatorio_.set_page_footer(Rodape(rodape_));
}

report::RecordLoop RelatorioTabela::Laco() {
    // A companies register that cannot be read is warned of, naming its file, and nothing prints.
    if (shell::AvisaEmpresaIlegivel(empresa_)) return {0, [] { return false; }, [](report::ReportController&) {}};
    (void)leitura_.Abre(m_.chave);
    // Only records whose emission date lies in the month reach a detail band.
    leitura_.Filtro([this] { return periodo_.Contem(m_.data(leitura_.tabela())); });
    return estilo::LacoListagem(leitura_, [this] { return m_.detalheDe(leitura_.tabela(), consultas_); },
                                estilo::BandaFecho(kLargura, m_.alturaFecho, rodape_));
}

// Documento and Executa each build their loop through Laco, which opens the table again.
report::Document RelatorioTabela::Documento() { return report::run_report(relatorio_, Laco()).document; }

void RelatorioTabela::Executa(ui::ProcContext& ctx) {
    data::ProcedureScope procedimento(m_.nome);
    // The run is named after the model's procedure, and its result becomes the context's response.
    ctx.response = estilo::ExecutaComEmail(ctx, relatorio_, Laco(), m_.nome, m_.anexo);
}

}  // namespace vorel::listings::pdv
