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
// `EscolheEmpresa(r)` makes the company of an `Empresa` record the working company, whole: its code,
// name, CNPJ and supplier plan, its folders (made on the disk) and every per-company table's name
// and, when a year is working, that year's folder and names for it; `EscolhePeriodo` makes a year
// and month working, with the year's folder and names for the working company; `LargaEmpresa`
// leaves no company working (the company form closing: the names stay). Each publishes the value
// whole, program-wide (contexto_de_trabalho.h), and the calling thread, when it holds its own
// value, takes the one published. None opens a table: a table that is open keeps its file until it
// is opened again. A folder that cannot be created shows later, when a table in it fails to open.
//
// `PeriodoDeTrabalho()` gives the calling thread's company and month (the window's) as the value
// that windows hand to the library calls (period.h); a window takes it in its set-up.
//
//     if (!GaranteEmpresa(ctx)) return;
//     periodo_ = PeriodoDeTrabalho();
//     CalculoProdutos(periodo_, opcoes, avisos);
//     if (EscolheEmpresa(rec).periodo.ano <= 0) ctx.Call("SelecionaPeriodo");
//     EscolhePeriodo(2016, 3);
#pragma once

#include "vorel/shell/contexto_de_trabalho.h"
#include "vorel/shell/period.h"

namespace vorel::ui {
class ProcContext;
class Runtime;
}
namespace vorel::dictionary {
struct EmpresaRec;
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

// The company of `r` working program-wide, with the working year's names for it (see above); the
// value published.
ContextoDeTrabalho EscolheEmpresa(const dictionary::EmpresaRec& r);
// `ano` and `mes` working program-wide for the working company; the value published.
ContextoDeTrabalho EscolhePeriodo(int ano, int mes);
// No company working (GLO:EMPRESA:CODIGO 0); its name and the names stay as they are.
void LargaEmpresa();

// Whose the windows of a procedure thread are (ui::ProcContext::windowOwner, which the front ends
// show after a window's caption while it is not the working one): `GaranteEmpresa` names the
// thread's company and month, {"Empresa 1", "03/2016"} (the company alone while no year is chosen),
// for every window the thread opens from then on (its forms and previews; a procedure it starts
// too); `JanelasSoDaEmpresa` names the company alone, for a register kept per company whatever the
// month (products, suppliers), which agrees with any working month of its company.
void JanelasSoDaEmpresa(ui::ProcContext& ctx);

// Sends the program-wide working company and month as it is now, in those terms, to the runtime's
// front end (ui::Runtime::SetWorkingOwner); no company (0) sends nothing working, and every company
// window then shows its own. Every publication of the value (PublicaContextoDoPrograma: F2, F3, the
// company form opening and closing) sends it so to the publishing procedure thread's runtime; a
// test that sets the program-wide value by hand calls this.
void AnunciaTrabalho(ui::Runtime& rt);

}  // namespace vorel::shell
