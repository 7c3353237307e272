// The vehicle sheets' window procedures and their registration by name.
//
// `AddVehicleProcedures()` adds the option windows the menu starts ("PlanilhaVeiculos",
// "PlanilhaVeiculosFornecedor", "ExpExcelPlanilhaVeiculos", "PlanilhaFinalVeiculos"); calling it
// again changes nothing. Each window runs the vehicle computation (vorel/computation/
// planilha_veiculos.h) on its own thread with a progress window and hands the work table to the
// chosen output. The final summary's report (`ImprimeRelatorioFinalVeiculos`) is the page report
// "PlanilhaFinalVeiculos" ends in.
#pragma once

#include "vorel/shell/period.h"

namespace vorel::data {
class FileManager;
}
namespace vorel::ui {
class ProcContext;
}

namespace vorel::computation {

void AddVehicleProcedures();

void RunPlanilhaVeiculos(ui::ProcContext& ctx);            // "PlanilhaVeiculos"
void RunPlanilhaVeiculosFornecedor(ui::ProcContext& ctx);  // "PlanilhaVeiculosFornecedor"
void RunExpExcelPlanilhaVeiculos(ui::ProcContext& ctx);    // "ExpExcelPlanilhaVeiculos"
void RunPlanilhaFinalVeiculos(ui::ProcContext& ctx);       // "PlanilhaFinalVeiculos"

// "RelatorioFinalVeiculos": the final summary's page report from the rows of a run's `ResumoFinal`
// (`resumo`, open on the run's own file), its first page numbered `paginaInicial`, through the
// previewer step on the caller's thread. "PlanilhaFinalVeiculos" runs it after its computation,
// before the run's file is deleted.
void ImprimeRelatorioFinalVeiculos(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo, data::FileManager& resumo,
                                   int paginaInicial);

}  // namespace vorel::computation
