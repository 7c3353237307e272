// `RelConfSaidaEnt`: the confrontation report of the work table a monthly computation handed over
// (vorel/shell/work_table_handover.h), on the caller's thread, through the previewer step (caption
// "RelConfSaidaEnt", e-mail attachment "RelatorioEntradas.zip"). The step reads the work table's
// rows under its progress window: each row's lines are gathered and printed as it is read, and the
// summary by CFOP with the totals line closes a table read to its end. Called without a hand-over
// it does nothing.
#include <algorithm>

#include "vorel/computation/calculo_produtos.h"
#include "vorel/computation/confronto_report.h"
#include "vorel/computation/procedures.h"
#include "vorel/data/open_table.h"
#include "vorel/data/read_on.h"
#include "vorel/report/report_run.h"
#include "vorel/shell/text_report.h"
#include "vorel/shell/work_table_handover.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/runtime.h"

namespace vorel::computation {

namespace {

// The CFOP alerts of the rows, as message boxes; the progress is the previewer step's.
class AlertasConfronto : public AvisosCalculo {
public:
    bool Progresso(const ProgressoCalculo&) override { return true; }
    void Mensagem(std::string_view titulo, std::string_view texto) override {
        (void)ui::Message(std::string(texto), std::string(titulo), ui::Icon::Question);
    }
};

}  // namespace

ui::Response RelatorioConfronto(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo,
                                const std::string& arquivoTrabalho, shell::OpcoesRelatorio opcoes) {
    Confronto c;
    AlertasConfronto alertas;
    LeituraConfronto leitura(periodo, "", c, alertas);
    if (std::string erro = leitura.Abre(arquivoTrabalho); !erro.empty()) {
        (void)ui::Message(erro, "Atenção!!!", ui::Icon::Exclamation);
        return ui::Response::Cancelled;
    }
    report::ReportController r(PaginaConfronto());
    MontaPaginasConfronto(r, shell::RodapeRelatorio());
    bool inteira = true;  // every row read: the summary and the totals are the month's
    report::RecordLoop loop;
    loop.total = static_cast<std::size_t>(std::max<long long>(0, leitura.Registros()));
    loop.next = [&] {
        switch (leitura.Proxima()) {
            case data::Step::record: return true;
            case data::Step::end: return false;
            case data::Step::failed: break;
        }
        // The report prints what it read, without the month's summary; the failure is said first.
        inteira = false;
        if (leitura.ErroNoTrabalho())
            (void)data::AvisoPadraoComTexto(35, arquivoTrabalho);  // the work table's file
        else  // an entries file: named
            (void)ui::Message(leitura.Erro(), "Atenção!!!", ui::Icon::Exclamation);
        return false;
    };
    loop.on_record = [&](report::ReportController& rc) {
        for (const LinhaConfronto& l : c.linhas) ImprimeLinhaConfronto(rc, l);
        c.linhas.clear();
    };
    loop.on_end = [&](report::ReportController& rc) {
        if (inteira) ImprimeResumoConfronto(rc, c.resumo);
    };
    opcoes.nome = "RelConfSaidaEnt";
    opcoes.anexo = "RelatorioEntradas.zip";
    opcoes.gravaRViewer = true;
    return shell::ExecutaRelatorio(ctx, r, std::move(loop), opcoes);
}

void RunRelConfSaidaEnt(ui::ProcContext& ctx) {
    const shell::TrabalhoEntregue* t = shell::TrabalhoEmEntrega();
    if (!t) return;
    shell::OpcoesRelatorio o;
    o.email = shell::CapturaCamposEmail();
    ctx.response = RelatorioConfronto(ctx, t->periodo, t->arquivo, std::move(o));
}

}  // namespace vorel::computation
