// The CNPJ of an invoice's supplier or customer as the movement windows show and read it, by the
// CNPJ rule (vorel/shell/cnpj.h): the CNPJ picture over the fourteen characters, the typed text
// cleaned (masks gone, letters upper case), and read as a register code only when it is digits.
#pragma once

#include <string>
#include <string_view>

#include "vorel/core/text.h"
#include "vorel/shell/cnpj.h"
#include "vorel/ui/pictured_use.h"

namespace vorel::movements {

inline constexpr const char* kCnpjPicture = shell::kPictureCnpj;

// A CNPJ shown through the CNPJ picture; anything else as it stands (UTF-8).
inline std::string ShowCnpj(std::string_view cnpj) {
    std::string v(text::clip(cnpj));
    if (v.size() == 14 && shell::Cnpj14(v)) return ui::FormatText(kCnpjPicture, v);
    return text::to_utf8(v);
}

// The text typed in an entry (UTF-8) as the CNPJ rule cleans it, in Windows-1252.
inline std::string CleanCnpj(std::string_view utf8) { return shell::LimpaCnpj(text::from_utf8(utf8)); }

// The typed text as a number: its digits without leading zeros; "" for none, and for a text with a
// letter (a CNPJ, never a register code).
inline std::string AsNumber(std::string_view typed) {
    if (shell::CnpjComLetra(typed)) return {};
    std::string d = text::digits(typed);  // the same bytes in UTF-8 and Windows-1252
    const std::size_t first = d.find_first_not_of('0');
    return first == std::string::npos ? std::string() : d.substr(first);
}

}  // namespace vorel::movements
