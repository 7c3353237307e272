// The CNPJ rule: how a CNPJ is read wherever it enters the program (typed in a form, read from a
// text import or an NF-e, kept in the office parameters), how it is stored and compared, checked
// and shown. Every caller reads a CNPJ through these functions.
//
// A CNPJ has fourteen positions. The first twelve hold digits or the letters A-Z; the last two are
// check digits, worked out by the modulus-11 rule with each character worth its code minus 48
// ('0' is 0, 'A' is 17), so a CNPJ of digits only keeps the check digits it always had.
// - `LimpaCnpj`: blanks (spaces, tabs, line breaks: `text::blank`), ".", "/" and "-" removed,
//   letters upper-cased ("12.abc.345/01de-35" is "12ABC34501DE35").
// - `Cnpj14`: the fourteen characters stored: a text of digits only is zero-filled to fourteen
//   ("1234" is "00000000001234"); a text with a letter must be twelve characters of A-Z/0-9 and two
//   digits. Anything else (a letter in a short text, another character, a number of more than
//   fourteen digits) is no CNPJ: nullopt.
// - `CnpjVazio`: blank (a tab too) or all zeros, the "no CNPJ" of the imports and forms.
// - `DigitosCnpj`: the two check digits of the first twelve characters.
// - `MascaraCnpj`: the fourteen characters shown as "XX.XXX.XXX/XXXX-XX", letters kept; the
//   picture `kPictureCnpj` does the same for entries, lists and reports.
// A CPF is another matter: eleven digits, `VerificaCPF` of check_digits.h.
//
//     if (auto c = shell::Cnpj14(linha)) e.Cnpj = *c; else lista(" C.N.P.J. inválido.");
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorel::shell {

// The picture of a CNPJ in entries, lists and reports: twelve positions of a letter or a digit and
// two of a digit.
inline constexpr const char* kPictureCnpj = "@pXX.XXX.XXX/XXXX-##p";
// What a CNPJ entry accepts, as its refusal of a longer text says it (UTF-8).
inline constexpr const char* kCnpjAceita = "um CNPJ de 14 caracteres";

std::string LimpaCnpj(std::string_view texto);
std::optional<std::string> Cnpj14(std::string_view texto);
bool CnpjVazio(std::string_view texto);
// Whether the cleaned text holds a letter (a CNPJ that is no number).
bool CnpjComLetra(std::string_view texto);
// The check digits of `doze`, twelve characters of A-Z/0-9.
std::string DigitosCnpj(std::string_view doze);
// The CNPJ through `kPictureCnpj`: fourteen characters masked; a text that is no CNPJ as it stands.
std::string MascaraCnpj(std::string_view cnpj);

}  // namespace vorel::shell
