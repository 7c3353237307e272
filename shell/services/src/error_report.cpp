// Report Rel_Erro_ECF_W: the error lines of an import or an audit under the working company's
// heading ("RELATÓRIO DE ERROS"). Reads the table Empresa (the working company only) and
// BComuns\Folha.Ini (ErroVorel).
#include <optional>

#include "vorel/core/text.h"
#include "vorel/data/dictionary.h"
#include "vorel/data/file_manager.h"
#include "vorel/data/open_table.h"
#include "vorel/dictionary/key_names.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/report/report_controller.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/error_report.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/runtime.h"

namespace vorel::shell {

namespace {

using report::Band;
using report::BandPainter;
using report::Font;

// Together with the 500-character cut in on_record, an error line prints on at most five rows. For
// example, a 230-character line takes (230 + 99) / 100 = 3 rows.
constexpr std::size_t kPorLinha = 100;  // characters of an error line per printed row
// Each detail band is its row count times this height, so a three-row error line takes 390 mils.
constexpr report::Mils kAlturaLinha = 130;

// The font is marked fixed pitch so that each row of kPorLinha characters has the same width on
// the page.
Font Courier(int pontos, bool negrito = false) {
    Font f{"Courier New", pontos, negrito};
    f.fixed_pitch = true;
    return f;
}

// The working company as the page heading prints it: its code, zero-filled to five digits, and its
// company name.
struct Empresa {
    std::uint32_t codigo = 0;
    std::string razao;
};

// The calling window's working company; nullopt when it has no record (a read error shows standard warning 35).
std::optional<Empresa> EmpresaDeTrabalho() {
    const data::TableDesc& desc = dictionary::Empresa();
    std::optional<data::FileManager> proprio;
    // Uses the manager the dictionary already holds for the table when there is one. Otherwise it
    // uses one local to this call, which proprio destroys on return.
    data::FileManager* emp = data::dictionary::find(desc);
    if (!emp) emp = &proprio.emplace(desc);
    data::AbreArquivo(*emp, 1, 0, 0, 1);  // an unusable table is told by its standard warning
    // The table can still be closed after AbreArquivo, so this check comes before any record is
    // read.
    if (!emp->is_open()) return std::nullopt;
    auto& rec = emp->rec<dictionary::EmpresaRec>();
    emp->clear_record();
    // The key field is filled only after clear_record, so the lookup by EMP_KEY_CODIGO uses the
    // window's company and no stale field.
    rec.Codigo = static_cast<decltype(rec.Codigo)>(PeriodoDeTrabalho().empresa);  // the window's company
    std::optional<Empresa> achada;
    switch (emp->get(dictionary::keys::EMP_KEY_CODIGO)) {
        case data::Lookup::found: achada = Empresa{rec.Codigo, std::string(rec.RAZAOSOCIAL.clipped())}; break;
        case data::Lookup::absent: break;
        case data::Lookup::failed: data::AvisoDeLeituraQueFalhou(*emp); break;
    }
    (void)emp->close();
    return achada;
}

// The report's pages over the error lines, as the previewer and the tests get them.
class RelatorioErros {
public:
    // The form band is kRodapeY + 300 - kFormY = 11000 + 300 - 400 = 10900 mils high. It is a box
    // around the form down to 300 below the footer's top.
    explicit RelatorioErros(const std::vector<std::string>& erros) : erros_(erros), relatorio_(Setup()) {
        const report::Mils largura = Largura();
        relatorio_.set_form({kRodapeY + 300 - kFormY, [largura](BandPainter& p) {
                                 p.box({0, 0, largura, kRodapeY + 300 - kFormY});
                             }});
        // The header prints the company line only when empresa_ holds a company, under a rule at
        // 650 in a 700-mil band.
        relatorio_.set_page_header({700, [this, largura](BandPainter& p) {
                                        p.text({0, 60, largura, 250}, text::from_utf8("RELATÓRIO DE ERROS"),
                                               Courier(14, true), report::Align::Center);
                                        p.text({100, 400, 900, 160}, "Empresa:", Courier(9, true));
                                        if (empresa_)
                                            p.text({1000, 400, largura - 1100, 160},
                                                   text::zero_fill(empresa_->codigo, 5) + " - " + empresa_->razao,
                                                   Courier(9));
                                        p.line(0, 650, largura, 650);
                                    }});
        // The footer prints rodape_, which on_record fills before any detail band is printed.
        relatorio_.set_page_footer({200, [this, largura](BandPainter& p) {
                                        p.text({100, 0, largura - 200, 160}, std::string(text::clip(rodape_)),
                                               Courier(8));
                                    }});
    }

    report::ReportController& relatorio() { return relatorio_; }

    // The loop has one record: next reads the company once, and lido_ makes its second call return
    // false. When the company has no record, next returns false at once and on_record never runs.
    report::RecordLoop Laco() {
        report::RecordLoop loop;
        loop.total = 1;
        loop.next = [this] {
            if (lido_) return false;
            lido_ = true;
            empresa_ = EmpresaDeTrabalho();
            return empresa_.has_value();
        };
        loop.on_record = [this](report::ReportController& r) {
            rodape_ = RodapeRelatorioCurto();
            // When ImprimeErros() is false, no error line is printed.
            if (!ImprimeErros()) return;
            const report::Mils largura = Largura();
            for (const std::string& erro : erros_) {
                std::string linha = text::sub(erro, 1, 500);
                // Shrinks the line to its clipped length, dropping what text::clip leaves out at
                // its end.
                linha.resize(text::clip(linha).size());
                // An empty error line still gets one blank row, so it keeps its place among the
                // others.
                const std::size_t partes = linha.empty() ? 1 : (linha.size() + kPorLinha - 1) / kPorLinha;
                // The painter captures the line, its row count and the width by value, so it does
                // not rely on this iteration's locals.
                r.print({static_cast<report::Mils>(partes) * kAlturaLinha, [linha, partes, largura](BandPainter& p) {
                             for (std::size_t i = 0; i < partes; ++i)
                                 p.text({100, static_cast<report::Mils>(i) * kAlturaLinha, largura - 200, kAlturaLinha},
                                        linha.substr(std::min(linha.size(), i * kPorLinha), kPorLinha), Courier(8));
                         }});
            }
        };
        return loop;
    }

private:
    static constexpr report::Mils kMargem = 400, kFormY = 400, kRodapeY = 11000;

    static report::ReportSetup Setup() {
        report::ReportSetup setup;
        setup.title = "Rel_Erro_ECF_W";
        setup.paper = report::Paper::a4();
        setup.left = kMargem;
        setup.form_top = kFormY;
        setup.header_top = 450;
        setup.detail_top = 1250;
        setup.footer_top = kRodapeY;
        // The detail height is 11000 - 1250 - 50 = 9700 mils.
        setup.detail_height = setup.footer_top - setup.detail_top - 50;
        return setup;
    }
    static report::Mils Largura() { return report::Paper::a4().width - 2 * kMargem; }

    // Only a reference is held, so the caller's vector must outlive this object. Both functions
    // below keep it alive for the whole run.
    const std::vector<std::string>& erros_;
    std::optional<Empresa> empresa_;
    std::string rodape_;  // LOC:RODAPE
    bool lido_ = false;
    // relatorio_ is declared last, so it is built after erros_, empresa_, rodape_ and lido_.
    report::ReportController relatorio_;
};

}  // namespace

// Runs the report with no window or question and returns only the built document.
report::Document DocumentoRelErroECF(const std::vector<std::string>& erros) {
    RelatorioErros r(erros);
    return report::run_report(r.relatorio(), r.Laco()).document;
}

// Starts from the caller's options when given, then fixes the name, the preview question and the
// RViewer flag. It clears the attachment and the e-mail fields, and it returns the same response
// it stores in ctx.
ui::Response Rel_Erro_ECF_W(ui::ProcContext& ctx, const std::vector<std::string>& erros, const OpcoesRelatorio* servicos) {
    OpcoesRelatorio o;
    if (servicos) o = *servicos;
    o.nome = "Rel_Erro_ECF_W";
    o.tituloPergunta = "Preview";
    o.textoPergunta = "Do you wish to PREVIEW this Report?";
    o.gravaRViewer = false;
    o.anexo.clear();  // this report is never e-mailed
    o.email = {};
    RelatorioErros r(erros);
    ui::Response resposta = ExecutaRelatorio(ctx, r.relatorio(), r.Laco(), o);
    ctx.response = resposta;
    return resposta;
}

}  // namespace vorel::shell
