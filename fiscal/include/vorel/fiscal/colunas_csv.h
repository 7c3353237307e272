// What the `;` exports and the text reports write alike (those of exports/ and those that run the computation first, in
// computation/): a number in its column's picture (decimal comma, points between thousands, a
// leading "-" on a negative value), refused with the value and the column named when the column
// cannot hold it; a plain number in digits; a text cut or filled to its width; the CNPJ pattern.
//
//     linha += colunas_csv::Numero("@n-15`2", total, "Base Calculo") + ";";
//     try { ... } catch (const colunas_csv::NaoCabe& e) { return report::Outcome::failure(e.what()); }
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "vorel/core/decimal.h"
#include "vorel/core/picture.h"
#include "vorel/report/outcome.h"

namespace vorel::fiscal::colunas_csv {

// A value too wide for its column: the export stops rather than write '#' or lose digits.
struct NaoCabe : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The refusal of a value that its column cannot hold whole (`valor` and `coluna` in UTF-8): "O valor
// 1234567 não cabe na coluna "02 Número" (6 posições)." The text reports stop on it as the exports do.
[[noreturn]] void Recusa(std::string_view valor, std::string_view coluna, std::size_t largura);
// Runs a step of a text report; a value refused above ends the report with the refusal's words
// instead of a line with lost digits.
template <class Passo>
report::Outcome SemCortes(Passo&& passo) {
    try {
        return passo();
    } catch (const NaoCabe& e) {
        return report::Outcome::failure(e.what());
    }
}
// A number in a text report's column, which the line never outgrows: through `picture` when it
// fits, else the same digits without the thousands separators right-aligned in the picture's width;
// a value that does not fit even so is refused (NaoCabe naming it and `coluna`, in UTF-8).
std::string NumeroNaColuna(const picture::Picture& picture, const Decimal& valor, std::string_view coluna);
// The same in a column that may widen by up to `folga` positions into blanks the line's layout keeps
// beside it: a value the picture holds prints as NumeroNaColuna does, in the picture's width, so the
// line is what it always was; a wider one gives its plain digits, as many as they are (the caller
// takes the extra positions from the blanks: the result's size minus the picture's width); wider
// than the picture's width and `folga` together, it is refused naming `coluna`.
std::string NumeroComFolga(const picture::Picture& picture, const Decimal& valor, std::string_view coluna, int folga);
// `valor` through `picture`; throws NaoCabe naming `coluna` when it does not fit.
std::string Numero(std::string_view picture, const Decimal& valor, std::string_view coluna);
// Digits only (a sign on a negative value), as many places as the value has ("18", "7.5").
std::string Simples(const Decimal& valor);
// The text cut or blank-filled to `largura` characters.
std::string Texto(std::string_view texto, std::size_t largura);
// A CNPJ written "XX.XXX.XXX/XXXX-XX" through the CNPJ picture: digits zero-filled ("123" gives
// "00.000.000/0001-23"), letters kept ("12.ABC.345/01DE-35").
std::string Cnpj(std::string_view cnpj);

}  // namespace vorel::fiscal::colunas_csv
