// How a stock valuation stores its results, said once for the monthly computation and the
// management sheet, so the two sheets of one month show the same figures.
//
// - Money (a quantity times the average, a base after an exit): `TruncaDuasCasas`, the value held
//   with five places and then cut toward zero to two: 4 x 106,666667 = 426,666668 is 426,66.
// - The average unit value of the stock: base over quantity rounded half away from zero to
//   `kCasasMedia` places (320,00 / 3 = 106,666667); the sheets print it with three.
#pragma once

#include "vorel/core/decimal.h"

namespace vorel::fiscal {

inline constexpr int kCasasMedia = 6;

// x computed as decimal(15,5), then cut toward zero to two decimals.
Decimal TruncaDuasCasas(const Decimal& x);

// base / quantidade at kCasasMedia places; 0 for a quantity of 0.
Decimal MediaUnitaria(const Decimal& base, const Decimal& quantidade);

}  // namespace vorel::fiscal
