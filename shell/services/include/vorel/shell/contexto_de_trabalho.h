// The working company, period and options each procedure thread holds.
//
// The working company, period and the company's options are chosen program-wide (F2, F3; the main
// frame shows them), but every procedure works on the value it was started with: each procedure
// thread holds its own `ContextoDeTrabalho`, bound when the thread starts — its starter's when a
// procedure starts it, the program-wide value when the main frame (which follows the program-wide
// value: `SegueContextoDoPrograma`), the front end or a test starts it. It is handed down by
// `PassagemDoContexto()`, which the program's set-up and the test fixtures put in the options of
// the runtime they build (`ui::Runtime::Options::handover`); a procedure thread of a runtime built
// without it holds no value, and reading the working context there throws std::logic_error rather
// than answer the program-wide value. On the thread, `PeriodoDeTrabalho()` (working_context.h)
// answers the thread's company and month, `GaranteEmpresa` looks at the thread's company, and every
// company or year table (products, rate history, suppliers and customers, the archive of deleted
// ones, unit values, entries, exits, balances, ...) opens at its company's and year's file
// (vorel/data/name_on_thread.h), so that what a window lists, reads, writes, deletes or prints at
// any moment is its own company's, whatever is chosen meanwhile. `CaminhosArquivosEmpresa` and
// `CaminhosArquivosAno` (run by the company and period windows and the company form after they set
// GLO:EMPRESA:CODIGO, GLO:ANO, GLO:MES) set the program-wide value and the calling thread's own.
//
//     if (!GaranteEmpresa(ctx)) return;          // in the window's set-up
//     periodo_ = PeriodoDeTrabalho();             // the handlers use periodo_
//     tipo_ = ContextoDeTrabalhoAtual().tipoFornecedor;
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vorel/shell/period.h"
#include "vorel/ui/thread_handover.h"

namespace vorel::data {
class NameVariable;
}

namespace vorel::shell {

struct ContextoDeTrabalho {
    EmpresaPeriodo periodo;
    std::string razao;                // GLO:EMPRESA:RAZAO
    std::uint8_t tipoFornecedor = 0;  // TipoFornecedorEmpresa: 2 = its own suppliers and customers
    // The company's and the year's table files, by name variable (dictionary::VariaveisDaEmpresaEDoAno).
    std::vector<std::pair<const data::NameVariable*, std::string>> arquivos;
};

// The calling thread's value, or the program-wide one on a thread that follows it and on one that
// is no procedure thread (the front end's, a test's).
ContextoDeTrabalho ContextoDeTrabalhoAtual();

// What a runtime's options hand from the thread starting a procedure to the procedure's thread:
// the starter's value, bound on the new thread before anything else runs there.
//
//     ui::Runtime::Options opt;
//     opt.handover = shell::PassagemDoContexto();
ui::ThreadHandover PassagemDoContexto();

// Binds `c` to the calling thread; `SegueContextoDoPrograma` lets the thread's value go, so that it
// reads the program-wide one (the main frame).
void FixaContextoNaThread(const ContextoDeTrabalho& c);
void SegueContextoDoPrograma();
// After a company or period window set the program-wide value on this thread: a thread that holds
// its own takes it (CaminhosArquivosEmpresa and CaminhosArquivosAno end so).
void TomaContextoDoPrograma();

// The program-wide names of the company tables set again for the program-wide working company as
// it is now, its EMP:TIPONBM and EMP:TIPOFORNECEDOR read from its record by code (the responsible
// persons' browse, when it closes). A company the register lacks, or one a company form inserts and
// has not saved (its record has no name yet), leaves them as they are; the calling thread's own
// names stay as they are.
void ReaplicaCaminhosDaEmpresa();

}  // namespace vorel::shell
