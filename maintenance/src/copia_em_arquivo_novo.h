// A table file copied whole into a file made new (vorel/core/new_file.h), for the writers that put
// a copy of a table in place of another file: the unification files and the supplier register.
//
//     files::NewFile novo;
//     if (auto ec = novo.open(files::resolve(destino), {.notes = shell::NotasDaExecucao()})) ...
//     if (auto ec = CopiaEmArquivoNovo(origem, novo)) ...   // then finish, check, commit
#pragma once

#include <string>
#include <system_error>

#include "vorel/core/new_file.h"

namespace vorel::maintenance {

// Appends the bytes of `origem` (a program path) to `novo`, open. The first failure, of the read or
// of the write; the file made new is left to the caller, which abandons it on a failure.
[[nodiscard]] std::error_code CopiaEmArquivoNovo(const std::string& origem, files::NewFile& novo);

}  // namespace vorel::maintenance
