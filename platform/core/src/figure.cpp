// The rule for a figure written as the program writes it.
#include "vorel/core/figure.h"

#include <string>
#include <vector>

namespace vorel {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool Digits(std::string_view s) {
    // An empty part fails, so an empty group between points or an empty fraction is refused.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The digits of an integer part written with points between thousands ("1.234.567"), or nullopt
// when the points do not stand as the pictures put them.
std::optional<std::string> Grouped(std::string_view s) {
    // Splits at every point; a text with no point gives one group, so groups.front() always
    // exists.
    std::vector<std::string_view> groups;
    for (std::size_t from = 0;;) {
        const std::size_t point = s.find('.', from);
        groups.push_back(
            s.substr(from, point == std::string_view::npos ? std::string_view::npos : point - from));
        if (point == std::string_view::npos) break;
        from = point + 1;
    }
    const std::string_view first = groups.front();
    // The first group has 1 to 3 digits and may start with 0 only when it stands alone: "0.123" is
    // refused as grouping, while "012" passes.
    if (!Digits(first) || first.size() > 3 || (first[0] == '0' && groups.size() > 1)) return std::nullopt;
    std::string digits(first);
    for (std::size_t i = 1; i < groups.size(); ++i) {
        // Every later group must be exactly three digits: "1.234.567" gives "1234567", and "1.23"
        // gives nullopt.
        if (groups[i].size() != 3 || !Digits(groups[i])) return std::nullopt;
        digits += groups[i];
    }
    return digits;
}

}  // namespace

// Trims blanks and keeps a leading minus (a plus is dropped). Splits at a comma if there is one,
// else at a single point that Grouped does not take as thousands, and hands Decimal::parse a plain
// form such as "-1234.5".
std::optional<Decimal> parse_figure(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    std::string plain;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (text.front() == '-') plain = "-";
        text.remove_prefix(1);
    }
    std::string_view whole = text, fraction;
    bool has_mark = false;
    // A comma always marks the decimals, and any points before it must group thousands: "1.234,5"
    // becomes "1234.5".
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
        whole = text.substr(0, comma);
        fraction = text.substr(comma + 1);
        has_mark = true;
    } else if (const std::size_t point = text.find('.');
               point != std::string_view::npos && text.find('.', point + 1) == std::string_view::npos &&
               !Grouped(text)) {
        // One point that groups no thousands: the decimal mark.
        whole = text.substr(0, point);
        // So "12.5" reads as 12.5, while "12.345", which Grouped accepts, reads as the integer
        // 12345.
        fraction = text.substr(point + 1);
        has_mark = true;
    }
    // A mark with nothing after it ("12,") or with non-digits after it is refused.
    if (has_mark && !Digits(fraction)) return std::nullopt;
    // A whole part with no point must be plain digits, so ",5", or a lone "-", fails here because
    // the whole part is empty.
    std::optional<std::string> digits =
        whole.find('.') == std::string_view::npos
            ? (Digits(whole) ? std::optional<std::string>(whole) : std::nullopt)
            : Grouped(whole);
    if (!digits) return std::nullopt;
    plain += *digits;
    if (has_mark) plain += "." + std::string(fraction);
    return Decimal::parse(plain);
}

}  // namespace vorel
