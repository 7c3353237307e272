// Pictures between entries and their fields, and decimals typed with a comma.
#include "vorel/ui/pictured_use.h"

#include "vorel/core/picture.h"
#include "vorel/core/text.h"

#include <algorithm>
#include <exception>

namespace vorel::ui {

std::string FormatNumber(const std::string& picture, long long value) {
    // The picture library formats into its own text form, which is turned into UTF-8 for the UI.
    return text::to_utf8(picture::format(std::string_view(picture), value));
}

// Fails when the text does not fit the picture, when to_integer throws because the figure exceeds
// what a long long holds, or when the value lies outside [low, high]. `out` is written only on
// success.
bool ParseNumber(const std::string& picture, const std::string& typed, long long low, long long high, long long& out) {
    auto parsed = picture::parse_number(picture::Picture(picture), text::from_utf8(typed));
    if (!parsed) return false;
    long long n = 0;
    try {
        n = parsed->to_integer();
    } catch (const std::exception&) {
        return false;  // more digits than any field holds
    }
    if (n < low || n > high) return false;
    out = n;
    return true;
}

int NumberPictureDigits(const std::string& text, long long low, long long high) {
    // Returns 0 when the text does not compile or is not a number picture.
    const auto p = picture::Picture::compile(text);
    if (!p || p->kind() != picture::Kind::Number) return 0;
    int digits = 0;
    std::string nines;
    // Tries 9, 99, 999 and so on, up to DigitsOf(low, high) digits, stopping at the first figure
    // picture::fits rejects. With a picture holding 3 integer digits and a limit of 5: 9, 99 and
    // 999 fit, 9999 does not, so the result is 3.
    for (int most = DigitsOf(low, high); digits < most; ++digits) {
        nines += '9';
        if (!picture::fits(*p, *Decimal::parse(nines))) break;
    }
    return digits;
}

std::string FormatText(const std::string& picture, const std::string& value) {
    return text::to_utf8(picture::format(std::string_view(picture), std::string_view(text::from_utf8(value))));
}

bool ParseText(const std::string& picture, const std::string& typed, std::string& out) {
    auto parsed = picture::parse_text(picture::Picture(picture), text::from_utf8(typed));
    if (!parsed) return false;
    out = text::to_utf8(*parsed);
    return true;
}
std::optional<Decimal> ParseTypedDecimal(const std::string& typed) {
    // Blank or empty text counts as zero.
    const std::string_view t = text::trim(typed);
    if (t.empty()) return Decimal(0);
    const bool comma = t.find(',') != std::string_view::npos;
    std::string s;
    for (char c : t) {
        if (c == ' ' || c == '\t') return std::nullopt;  // "12 34" is no figure, never 1234
        // With a comma present, the comma is the decimal mark and every dot is dropped as
        // grouping: "1.234,5" becomes "1234,5". Without a comma, dots are kept.
        if (c == '.' && comma) continue;                 // group separators before a decimal comma
        s += c;
    }
    return Decimal::parse(s);
}

std::string DecimalTakes(int digits, int places) {
    // Describes the digits a field takes, in Portuguese: digits 5 and places 2 give "até 3
    // inteiros e 2 decimais"; the decimal part is left out when places is 0.
    const int inteiros = digits - places;
    std::string t = "até " + std::to_string(inteiros) + (inteiros == 1 ? " inteiro" : " inteiros");
    if (places > 0) t += " e " + std::to_string(places) + (places == 1 ? " decimal" : " decimais");
    return t;
}

std::string ShowDecimal(const Decimal& v, int places) { return v.to_fixed(places, ','); }

std::string ShowFigure(const Decimal& v, int places) {
    // Rounds first, so the sign and digits shown are those of the rounded value.
    const Decimal r = v.rounded(places);
    const std::string fixo = r.abs().to_fixed(places, ',');
    // With no comma in the text (places 0), find gives npos and std::min clamps it to the length,
    // so every character is an integer digit.
    const std::size_t virgula = std::min(fixo.find(','), fixo.size());
    std::string out = r.sign() < 0 ? "-" : "";
    for (std::size_t i = 0; i < virgula; ++i) {
        // A dot goes before each digit whose distance from the comma is a multiple of three:
        // 1234567,8 becomes "1.234.567,8".
        if (i > 0 && (virgula - i) % 3 == 0) out += '.';
        out += fixo[i];
    }
    return out + fixo.substr(virgula);
}

}  // namespace vorel::ui
