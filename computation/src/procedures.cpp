// Registration of the computation's procedures under the names the main menu and the monthly
// computation's hand-over call.
#include "vorel/computation/procedures.h"

#include <mutex>

#include "vorel/shell/work_table_handover.h"
#include "vorel/shell/working_context.h"
#include "vorel/ui/runtime.h"

namespace vorel::computation {

void AddComputationProcedures() {
    static std::once_flag once;
    std::call_once(once, [] {
        using ui::ProcedureRegistry;
        ProcedureRegistry::Add("CalculoAnual", RunCalculoAnual);
        ProcedureRegistry::Add("PlanilhaAnual", RunPlanilhaAnual);
        // Called with a computation's hand-over, the report makes sure of a working company first.
        ProcedureRegistry::Add("RelConfSaidaEnt", [](ui::ProcContext& ctx) {
            if (shell::TrabalhoEmEntrega() && shell::GaranteEmpresa(ctx)) RunRelConfSaidaEnt(ctx);
        });
        ProcedureRegistry::Add("CalculoMensal", RunCalculoMensal);
        ProcedureRegistry::Add("RecalcLancamentos", RunRecalcLancamentos);
        ProcedureRegistry::Add("PlanilhaProdutos", RunPlanilhaProdutos);
        ProcedureRegistry::Add("PlanilhaFinal", RunPlanilhaFinal);
        ProcedureRegistry::Add("ExpExcelPlanilhaFinalFornecedor", RunExpExcelPlanilhaFinalFornecedor);
        ProcedureRegistry::Add("ArquivoMagnetico", RunArquivoMagnetico);
        ProcedureRegistry::Add("ExcluirSaldoZero", RunExcluirSaldoZero);
        ProcedureRegistry::Add("RelExcluiSaldoZero", RunRelExcluiSaldoZero);
        ProcedureRegistry::Add("ExpExcelPlanMensal", RunExpExcelPlanMensal);
        ProcedureRegistry::Add("ExportaExcelEntrada", RunExportaExcelEntrada);
    });
}

}  // namespace vorel::computation
