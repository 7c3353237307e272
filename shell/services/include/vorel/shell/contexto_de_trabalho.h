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
// `EscolheEmpresa` and `EscolhePeriodo` (the company and period windows, the company form) set the
// program-wide value and the calling thread's own.
//
// The program-wide value changes in one place only: `PublicaContextoDoPrograma`, which replaces it
// whole under one hold (the company, its name, CNPJ and supplier plan, the year and month, the
// company's and the year's folders and table names), and which every writer calls through
// `AlteraContextoDoPrograma`. A writer builds its value over the one it read and makes its folders
// outside the hold; under it, the value is published only when no other publication came in
// between, and is built again over the newer one otherwise, so two writers never mix (company 2's
// code with company 1's year files). What reads the value whole (the hand-over to a new procedure,
// `ContextoDeTrabalhoAtual` and `PeriodoDeTrabalho` on a thread that follows it) reads it under the
// same hold. Nothing under the hold waits for the user or the disk.
//
//     if (!GaranteEmpresa(ctx)) return;          // in the window's set-up
//     periodo_ = PeriodoDeTrabalho();             // the handlers use periodo_
//     tipo_ = ContextoDeTrabalhoAtual().tipoFornecedor;
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vorel/dictionary/folders.h"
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
// A thread that holds its own value takes the program-wide one as it is now.
void TomaContextoDoPrograma();

// The program-wide working value as its writers build it: the globals of the working company and
// period (GLO:EMPRESA:CODIGO, GLO:EMPRESA:RAZAO, CNPJEmpresa, TipoFornecedorEmpresa, GLO:ANO,
// GLO:MES; InicioPeriodo and FimPeriodo follow the year and month) and, when set, the company's and
// the year's names (folders and table files); names left unset stay as they are.
struct ContextoDoPrograma {
    EmpresaPeriodo periodo;
    std::string razao;
    std::string cnpj;
    std::uint8_t tipoFornecedor = 0;
    std::optional<dictionary::CaminhosEmpresa> empresa;
    std::optional<dictionary::CaminhosAno> ano;
    std::uint64_t publicacao = 0;  // the publication this value was read from
};

// The program-wide value as it is now, read whole (its names unset).
ContextoDoPrograma LeContextoDoPrograma();

// The one place the program-wide working value changes. Under the hold, when the value published
// last is still the one `novo` was read from (`novo.publicacao`), every global and name of `novo` is
// set at once and the value as a procedure started now takes it is answered; otherwise nothing
// changes and nullopt is answered (the writer builds again). Makes no folder, reads no file.
std::optional<ContextoDeTrabalho> PublicaContextoDoPrograma(const ContextoDoPrograma& novo);

// What every writer runs: `monta` changes the value as it is now (it may read the disk; false:
// nothing to publish, and nullopt is answered); the folders of the names it set are made (a failure
// shows when a table in them opens); then PublicaContextoDoPrograma, and all again over the newer
// value when another writer published meanwhile. Answers the value published.
std::optional<ContextoDeTrabalho> AlteraContextoDoPrograma(const std::function<bool(ContextoDoPrograma&)>& monta);

// The program-wide names of the company tables set again for the program-wide working company as
// it is now, its EMP:TIPONBM and EMP:TIPOFORNECEDOR read from its record by code (the responsible
// persons' browse, when it closes). A company the register lacks, or one a company form inserts and
// has not saved (its record has no name yet), leaves them as they are; the calling thread's own
// names stay as they are.
void ReaplicaCaminhosDaEmpresa();

}  // namespace vorel::shell
