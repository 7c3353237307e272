// A name variable's value of the calling thread's own, held over the program-wide one.
//
// A table opens, creates and rebuilds its file at `NameOnThread(*desc.name)` (TableDesc::file_name):
// the value the calling thread holds of the table's name variable when it holds one, else the
// variable's program-wide value (NameVariable::get). A procedure's thread holds so the files of the
// company and year it works on (the shell binds them when the thread starts), so that what it opens
// stays its own whatever is chosen program-wide meanwhile; no other thread sees the value, and it
// goes with the thread. NameVariable::set changes the program-wide value only.
//
//     CaminhoProdutos.set("C:\\Dados\\00000002\\Produtos.Tps");       // every thread without its own
//     HoldNameOnThread(CaminhoProdutos, "C:\\Dados\\00000001\\Produtos.Tps");
//     NameOnThread(CaminhoProdutos);   // on this thread company 1's file; on the others company 2's
//     ReleaseNameOnThread(CaminhoProdutos);   // this thread reads the program-wide value again
#pragma once

#include <string>
#include <string_view>

#include "vorel/data/name_variable.h"

namespace vorel::data {

std::string NameOnThread(const NameVariable& v);
void HoldNameOnThread(const NameVariable& v, std::string_view value);
void ReleaseNameOnThread(const NameVariable& v);

}  // namespace vorel::data
