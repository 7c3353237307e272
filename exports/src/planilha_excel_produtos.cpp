// "PlanilhaExcelProdutos": the monthly computation's hand-over to the monthly sheet's `;` file
// (planilha_excel.h). The work table, its company and month, the summary option, and the file and
// the CFOP filter the export window asked for come from the run (`shell::TrabalhoEmEntrega()`);
// the window stores them as the last ones once the file is written. The progress window "Exportando Planilha Mensal de
// Produtos" follows the rows; its "&Cancela" ends the file with what was read. It leaves
// Response::Completed once the file is in place, Cancelled when it is not.
#include "vorel/exports/planilha_excel.h"
#include "vorel/shell/arquivo_do_usuario.h"
#include "vorel/shell/work_table_handover.h"
#include "vorel/ui/message_box.h"
#include "vorel/ui/progress_window.h"
#include "vorel/ui/runtime.h"

namespace vorel::exports {

void PlanilhaExcelProdutos(ui::ProcContext& ctx) {
    const shell::TrabalhoEntregue* t = shell::TrabalhoEmEntrega();
    if (t == nullptr) {
        (void)ui::Message("A planilha mensal é exportada pelo cálculo mensal (Planilha Mensal -> Excel).", "Vorel",
                          ui::Icon::Exclamation);
        return;
    }
    const shell::OpcoesPlanMensal& pedidas = t->exportacao;
    const OpcoesPlanilhaExcel opcoes{
        .caminho = pedidas.caminho, .cfo = pedidas.cfo, .complemento = pedidas.compCfo, .resumo = t->resumo};
    ResultadoPlanilhaExcel r;
    {
        const std::string texto = "Exportando Planilha Mensal de Produtos";
        ui::ProgressWindow janela(ctx, texto);
        r = GravaPlanilhaExcel(t->arquivo, t->periodo, opcoes, [&](long long lidos, long long total) {
            if (janela.Update(lidos, total, texto)) return PassoPlanilha::Segue;
            return ctx.StopRequested() ? PassoPlanilha::Interrompe : PassoPlanilha::Cancela;
        });
    }
    if (!r.saida.ok()) {
        (void)ui::Message("O arquivo não foi gerado.|" + r.saida.error, "Atenção", ui::Icon::Exclamation);
        ctx.response = ui::Response::Cancelled;
        return;
    }
    ctx.response = ui::Response::Completed;
    shell::AvisaArquivoGravado(opcoes.caminho);
    // Rows of an unregistered CFO were written blank and stayed out of the totals: each CFO named once.
    if (!r.cfosDesconhecidos.empty()) {
        std::string lista;
        for (const auto& [codigo, complemento] : r.cfosDesconhecidos)
            lista += "\n" + std::to_string(codigo) + " - " + std::to_string(complemento);
        (void)ui::Message("Atenção! Identificamos inconsistências nos CFO abaixo ou eles não existem. Favor verifica a "
                          "tabela de CFO." + lista,
                          "Alerta!", ui::Icon::Exclamation);
    }
}

}  // namespace vorel::exports
