// How a step of the month maintenance and of the final summary stops: a failed table operation
// throws `Falhou` naming what was being done and the file (taken from the thread's last error at
// once, before the transaction's rollback), a cancel throws `Cancelou`; the step's caller catches
// both and turns them into its outcome. The step opens its tables through `Abre`.
#pragma once

#include <string>

#include "vorel/core/text.h"
#include "vorel/data/error.h"
#include "vorel/data/lookup.h"
#include "vorel/data/read_on.h"
#include "vorel/shell/tabelas_do_periodo.h"

namespace vorel::computation::passo {

// A failed step, named for the user with the file it concerns.
struct Falhou {
    std::string oque;
};
// The user cancelled the step from its progress.
struct Cancelou {};

// Stops the step naming `oque` and the file of the operation that failed.
[[noreturn]] inline void Falha(const char* oque) {
    throw Falhou{std::string(oque) + ": " + text::to_utf8(data::describe(data::last_error()))};
}
inline void Checa(data::Result r, const char* oque) {
    if (!r.ok()) Falha(oque);
}
// A walk's read: true when it read a record, false past the last; a read that failed stops the step
// naming what was read and the file.
inline bool Lido(data::Result r, const char* oque) {
    return data::read_on(r, [&](data::Result) { Falha(oque); });
}
// A one-record read: true found, false none; a read that failed stops the step naming the file.
inline bool Achado(data::Lookup l, const char* oque) {
    switch (l) {
        case data::Lookup::found: return true;
        case data::Lookup::absent: return false;
        case data::Lookup::failed: break;
    }
    Falha(oque);
}

// A table of the period, open until `tabelas` goes, however the step ends.
inline data::FileManager& Abre(shell::TabelasDoPeriodo& tabelas, const data::TableDesc& t, const char* oque) {
    auto& tabela = tabelas.Abre(t);
    Checa(tabela.aberta, oque);
    return tabela.f;
}

}  // namespace vorel::computation::passo
