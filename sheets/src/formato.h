// Number and grid helpers shared by the sheet's page and text forms (internal).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "vorel/core/decimal.h"
#include "vorel/fiscal/colunas_csv.h"

namespace vorel::sheets::formato {

// `v` with `casas` decimals, "." between thousands, "," before the decimals and a leading minus,
// right-aligned in `largura`; blank when zero and `brancoZero`. A value that does not fit with its
// thousands separators is written without them; one that does not fit even so is refused
// (fiscal::colunas_csv::NaoCabe, naming the value and `coluna`): a text report never loses digits
// (its steps run under fiscal::colunas_csv::SemCortes).
std::string Numero(const Decimal& v, int casas, std::size_t largura, bool brancoZero, std::string_view coluna);
// The same without alignment (for page-report text boxes).
std::string Numero(const Decimal& v, int casas, bool brancoZero);

// The text sheets' names of the columns 10 to 16 (the bases of the exits and the confrontation
// values), as a refusal names them.
inline constexpr const char* kColunasValores[] = {
    "10 Saída Usuário Final",  "11 Fato Gerador não Realizado", "12 Saída Isenta não Incidente",
    "13 Saída Outro Estado",   "14 Saída com Subsequente",      "15 Base Efetiva Consumidor Final",
    "16 Base Entrada Dem Hip"};

// A line of fixed width where texts are put at 1-based columns.
class Grade {
public:
    explicit Grade(std::size_t largura) : linha_(largura, ' ') {}
    Grade& Poe(std::size_t coluna, std::string_view texto);
    Grade& Barras(std::initializer_list<std::size_t> colunas);
    Grade& Tracos(std::size_t de, std::size_t ate, char c = '-');
    const std::string& Texto() const { return linha_; }

private:
    std::string linha_;
};

}  // namespace vorel::sheets::formato
