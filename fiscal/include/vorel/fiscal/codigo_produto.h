// The product code the balances keep as text (`SaldosVorel:Produto`) read as a number, by the two
// rules its readers use:
// - `CodigoDoTexto`: the whole text, blanks aside, as a number; 0 when it is not one (the month's
//   balance export);
// - `CodigoDosDigitos`: the digits it starts with after its blanks (at most 15); 0 when there are
//   none (the balance listings).
#pragma once

#include <string_view>

#include "vorel/core/decimal.h"

namespace vorel::fiscal {

Decimal CodigoDoTexto(std::string_view texto);
Decimal CodigoDosDigitos(std::string_view texto);

}  // namespace vorel::fiscal
