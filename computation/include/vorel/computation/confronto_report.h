// The pages of the confrontation report ("RelConfSaidaEnt"): its page setup, header and footer, a
// printed line, and the summary by CFOP with the totals line; and the report itself over a
// computation's work table, through the previewer step.
//
//     report::Document d = DocumentoConfronto(confronto, rodape);   // rodape: Windows-1252
//     ctx.response = RelatorioConfronto(ctx, periodo, arquivoTrabalho, opcoes);
#pragma once

#include <string>

#include "vorel/computation/confronto.h"
#include "vorel/report/page_model.h"
#include "vorel/report/report_controller.h"
#include "vorel/shell/period.h"
#include "vorel/shell/report_step.h"
#include "vorel/ui/types.h"

namespace vorel::computation {

report::ReportSetup PaginaConfronto();
// The page header (title and column headings) and the footer (`rodape` and the page number).
void MontaPaginasConfronto(report::ReportController& r, const std::string& rodape);
void ImprimeLinhaConfronto(report::ReportController& r, const LinhaConfronto& l);
// "Resumo por C.F.O." with a line per item (nothing when empty), then "Total CFO´s".
void ImprimeResumoConfronto(report::ReportController& r, const ResumoCFO& resumo);
report::Document DocumentoConfronto(const Confronto& c, const std::string& rodape);

// The report over the work table `arquivoTrabalho` (program path) computed for `periodo`, on the
// caller's thread: the previewer step reads the rows, printing each row's lines as it reads them,
// and prints the summary by CFOP and the totals line once every row was read. A work table with
// rows but no interstate exit prints the totals line (with the CFOP 2411 lines, if any); one
// without rows shows nothing. A cancel asks the step's questions: the pages previewed after it end
// at the last line printed, without the summary and totals, as after a row that could not be read
// (standard warning 35). `opcoes` brings the e-mail fields and may replace the step's services;
// the name, attachment and viewer settings are the report's. A table that cannot be opened is
// said ("Atenção!!!") and nothing is shown.
ui::Response RelatorioConfronto(ui::ProcContext& ctx, const shell::EmpresaPeriodo& periodo,
                                const std::string& arquivoTrabalho, shell::OpcoesRelatorio opcoes);

}  // namespace vorel::computation
