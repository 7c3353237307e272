// The working company and year: making sure a procedure has one, and pointing the company's and
// the year's folders and table names at them. Each procedure thread holds its own working value,
// taken when it starts (contexto_de_trabalho.h); everything here reads and sets the calling thread's.
//
// `GaranteEmpresa(ctx)` is what a procedure's set-up calls: when its thread has no company it calls
// "SelecionaEmpresa" by name on the caller's thread (the shell registers that window), which gives
// the thread the company chosen. True: a company, a year and a month are set. False: the user left
// the company window without a company, and the procedure does not open (it has nothing to work
// on). A report's print step calls `GaranteEmpresaDoRelatorio(ctx)`, which checks the window's own
// company: it also refuses, saying why, a company not yet saved and asks for a period when none
// was chosen (the company form sets the working company alone).
//
// `CaminhosArquivosEmpresa` takes GLO_EMPRESA_CODIGO and the calling thread's `Empresa` record
// buffer (its EMP:TIPONBM and EMP:TIPOFORNECEDOR), sets PastaEmpresa, PastaEmpresaVorel and
// PastaEscrita, creates those folders and points every per-company table's name variable at them,
// program-wide and on the calling thread. `CaminhosArquivosAno` does the same for GLO_ANO: PastaAno
// and the per-year tables. Neither opens a table: a table that is open keeps its file until it is
// opened again. A folder that cannot be created shows later, when a table in it fails to open.
//
// `PeriodoDeTrabalho()` gives the calling thread's company and month (the window's) as the value
// that windows hand to the library calls (period.h); a window takes it in its set-up.
//
//     if (!GaranteEmpresa(ctx)) return;
//     periodo_ = PeriodoDeTrabalho();
//     CalculoProdutos(periodo_, opcoes, avisos);
//     GLO_EMPRESA_CODIGO.Set(15); (Empresa buffer holds company 15)
//     CaminhosArquivosEmpresa(); CaminhosArquivosAno();
#pragma once

#include "vorel/shell/period.h"

namespace vorel::ui {
class ProcContext;
}

namespace vorel::shell {

// Calls "SelecionaEmpresa" on the caller's thread when the thread has no company; true when a
// company is chosen afterwards, false when the user cancelled.
bool GaranteEmpresa(ui::ProcContext& ctx);

// What a report of the working company needs before it runs: GaranteEmpresa, a company that is in
// the register (while a company form inserts a company, that unsaved company is the working one),
// and a working period ("SelecionaPeriodo" is called when no year is set, as the company window
// does). False when the report cannot run: an unsaved company is said in a message; a cancelled
// choice says nothing.
bool GaranteEmpresaDoRelatorio(ui::ProcContext& ctx);

// The calling thread's GLO:EMPRESA:CODIGO, GLO:ANO and GLO:MES as one value (the program-wide ones
// on a thread that follows them or is no procedure thread; contexto_de_trabalho.h).
EmpresaPeriodo PeriodoDeTrabalho();

void CaminhosArquivosEmpresa();
void CaminhosArquivosAno();

}  // namespace vorel::shell
