// The name variables of the company's and the year's tables: those `AplicaCaminhos` sets from a
// company's and a year's names (folders.h), which a procedure's thread holds as its own
// (vorel/data/name_on_thread.h) so that its tables open at the company and year it works on.
#pragma once

#include <span>

#include "vorel/data/name_variable.h"

namespace vorel::dictionary {

std::span<data::NameVariable* const> VariaveisDaEmpresaEDoAno();

}  // namespace vorel::dictionary
