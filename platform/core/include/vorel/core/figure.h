// Figures read back as the program writes them. A number that reaches the program as text from
// outside (the clipboard, a value handed over as text) is read by this one rule, so "1.500" copied
// from a list is fifteen hundred, never one and a half, and "1.234,56" is never 0.
//
// - With a comma, the comma is the decimal mark and points before it separate thousands:
//   "1.234,56", "-1.234,50", "1234,56".
// - Without a comma, points between groups of exactly three digits separate thousands ("1.500",
//   "1.234.567"); any other single point is the decimal mark ("1234.56", "7.5", "0.500", as the
//   `;` exports write a figure; the calculator copies with a comma, "1,125").
// - A sign may stand in front; blanks, tabs and line ends around are ignored.
// Thousands are grouped as the pictures group them: a first group of one to three digits that does
// not begin with 0, then groups of three. Anything else ("1.5.0", "1.23,4", "1,234.56", "12abc",
// "R$ 5", blank) is no figure.
//
//     std::optional<Decimal> v = vorel::parse_figure(areaDeTransferencia);   // "1.500" -> 1500
#pragma once

#include <optional>
#include <string_view>

#include "vorel/core/decimal.h"

namespace vorel {

std::optional<Decimal> parse_figure(std::string_view text);

}  // namespace vorel
