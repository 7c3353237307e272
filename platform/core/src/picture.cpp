/*
 * Compiles picture strings into a Picture, formats values for display through it, and parses typed
 * input back into values. A picture is an optional '@', a kind letter, and options for that kind.
 * The kinds are numbers (width, places, sign, zero fill, blank zero, grouping style), dates (a
 * form number choosing field order, year digits and separators), fixed-width text, digit patterns
 * and key-in templates. PictureAccess gathers static helpers that work on a Picture's fields
 * directly, and the free functions format, fits, parse_number and parse_text dispatch on the kind
 * to them. Dates travel as Decimal day numbers from the date module. Parse errors come back in
 * Parsed as a message followed by the typed text.
 */
#include "vorel/core/picture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "vorel/core/date.h"
#include "vorel/core/text.h"

namespace vorel::picture {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A character is a letter when case conversion changes it, so this reaches beyond ASCII, unlike
// is_ascii_letter.
bool is_letter(char c) {
    auto u = static_cast<unsigned char>(c);
    return text::upper(u) != u || text::lower(u) != u;
}

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Reads a run of digits as a small number; -1 when there is none or it is too long.
int read_count(std::string_view s, std::size_t& i) {
    // At most four digits are read, and a fifth makes the result -1. Example: "64.2" gives 64 and
    // leaves i at the '.', while "12345" gives -1.
    std::size_t start = i;
    int v = 0;
    while (i < s.size() && is_digit(s[i]) && i - start < 4) v = v * 10 + (s[i++] - '0');
    if (i == start || (i < s.size() && is_digit(s[i]))) return -1;
    return v;
}

std::string failure(std::string_view message, std::string_view typed) {
    std::string out(message);
    out += ": ";
    out += typed;
    return out;
}

// Messages for the user, in Windows-1252.
constexpr std::string_view kBadNumber = "N\xFAmero inv\xE1lido";
constexpr std::string_view kNegative = "N\xFAmero negativo n\xE3o permitido";
constexpr std::string_view kPlaces = "N\xFAmero com casas decimais demais";
constexpr std::string_view kTooLarge = "N\xFAmero grande demais para o campo";
constexpr std::string_view kBadDate = "Data inv\xE1lida";
constexpr std::string_view kBadCharacter = "Caractere inv\xE1lido";
constexpr std::string_view kIncomplete = "Entrada incompleta";
constexpr std::string_view kTooLong = "Entrada longa demais";
constexpr std::string_view kNotNumeric = "Campo n\xE3o num\xE9rico";

// ---- dates

struct DateForm {
    // year_digits is 2 or 4. separators puts '/' between the fields when the date is shown.
    std::string_view order;  // 'd', 'm', 'y' in the order shown
    int year_digits;
    bool separators;
};

// n is the form number written in a date picture. Numbers outside 1..16, and entries with an empty
// order, are rejected.
const DateForm* date_form(int n) {
    static constexpr DateForm kForms[] = {
        {"", 0, false},    {"mdy", 2, true}, {"mdy", 4, true},  {"", 0, false},
        {"", 0, false},    {"dmy", 2, true}, {"dmy", 4, true},  {"", 0, false},
        {"", 0, false},    {"ymd", 2, true}, {"ymd", 4, true},  {"ymd", 2, false},
        {"ymd", 4, false}, {"my", 2, true},  {"my", 4, true},   {"ym", 2, true},
        {"ym", 4, true},
    };
    if (n < 1 || n > 16 || kForms[n].order.empty()) return nullptr;
    return &kForms[n];
}

// Example: form 6 ("dmy", 4 digits, separators) is 2+2+4 plus 2 separators, which is 10. Form 11
// ("ymd", 2 digits, no separators) is 6.
int date_width(const DateForm& f) {
    int w = 0;
    for (char c : f.order) w += c == 'y' ? f.year_digits : 2;
    return w + (f.separators ? static_cast<int>(f.order.size()) - 1 : 0);
}

void append_number(std::string& out, long long v, int min_digits) {
    std::string digits = std::to_string(v);
    if (static_cast<int>(digits.size()) < min_digits) out.append(min_digits - digits.size(), '0');
    out += digits;
}

}  // namespace

struct PictureAccess {
    // Grammar: an optional '-' allows negatives, an optional '0' before a digit zero-fills, then
    // comes a width of 1..64. A lone '.' selects dot grouping, then '.' or '`' is followed by
    // places, and an optional 'b' blanks zero. Example: "n10." gives group '.' and point ','.
    // "n12`2" gives point ',' and group '.'. "n10..2" is rejected.
    static bool compile_number(Picture& p, std::string_view s) {
        std::size_t i = 0;
        if (i < s.size() && s[i] == '-') p.sign_ = true, ++i;
        // The '0' is a flag only when a digit follows, so "n0" reads as width 0 and fails.
        if (i + 1 < s.size() && s[i] == '0' && is_digit(s[i + 1])) p.zero_fill_ = true, ++i;
        p.width_ = read_count(s, i);
        if (p.width_ < 1 || p.width_ > 64) return false;
        bool point_grouping = false;
        // A '.' followed by a digit starts the places. One followed by anything else selects dot
        // grouping.
        if (i < s.size() && s[i] == '.' && (i + 1 == s.size() || !is_digit(s[i + 1]))) {
            point_grouping = true;
            ++i;
        }
        if (i < s.size() && (s[i] == '.' || s[i] == '`')) {
            p.point_ = s[i] == '.' ? '.' : ',';
            ++i;
            p.places_ = read_count(s, i);
            // Places must stay below the width so the point and at least one integer digit fit.
            if (p.places_ < 1 || p.places_ > Decimal::kMaxScale || p.places_ >= p.width_) return false;
            if (point_grouping && p.point_ == '.') return false;
        }
        if (i < s.size() && lower_ascii(s[i]) == 'b') p.blank_zero_ = true, ++i;
        if (i != s.size()) return false;
        if (point_grouping || p.point_ == ',') {
            p.group_ = '.';
            p.point_ = ',';
        } else {
            p.group_ = ',';
        }
        // Zero-filled numbers never get group separators.
        if (p.zero_fill_) p.group_ = 0;
        return true;
    }

    // Example: "06b" gives zero fill, form 6 and blank zero. The width comes from the form, never
    // from the text.
    static bool compile_date(Picture& p, std::string_view s) {
        std::size_t i = 0;
        if (i + 1 < s.size() && s[i] == '0' && is_digit(s[i + 1])) p.zero_fill_ = true, ++i;
        p.date_form_ = read_count(s, i);
        const DateForm* form = date_form(p.date_form_);
        if (!form) return false;
        if (i < s.size() && lower_ascii(s[i]) == 'b') p.blank_zero_ = true, ++i;
        if (i != s.size()) return false;
        p.width_ = date_width(*form);
        return true;
    }

    // The mask is the text before a closing letter equal to the kind letter, in either case. It
    // needs at least one slot character. Example: "###-##p" gives mask "###-##", 5 slots and width
    // 6.
    static bool compile_mask(Picture& p, std::string_view s, char close, std::string_view slots) {
        if (s.size() < 2 || lower_ascii(s.back()) != close) return false;
        p.mask_ = std::string(s.substr(0, s.size() - 1));
        for (char c : p.mask_)
            if (slots.find(c) != std::string_view::npos) ++p.slots_;
        p.width_ = static_cast<int>(p.mask_.size());
        return p.slots_ > 0;
    }

    // ---- numbers

    // The number picture with room for any number, blank-filled.
    static Picture with_room(Picture p) {
        // 64 is the largest width compile_number allows.
        p.width_ = 64;
        p.zero_fill_ = false;
        return p;
    }

    // The number as the picture shows it, or nullopt when it does not fit.
    static std::optional<std::string> number_text(const Picture& p, const Decimal& value) {
        // The value is rounded first, so the blank-zero test and the digits agree. Example:
        // picture "n9.2" and -1234.567 round to -1234.57. The body is "1,234.57", which needs 9,
        // so the result is "-1,234.57". Zero-filled "n09.2" gives "-01234.57".
        Decimal r = value.rounded(p.places_);
        if (p.blank_zero_ && r.is_zero()) return std::string(p.width_, ' ');
        std::string digits = r.abs().to_fixed(p.places_, '.');
        std::size_t int_len = p.places_ > 0 ? digits.size() - p.places_ - 1 : digits.size();
        std::string body;
        body.reserve(p.width_);
        for (std::size_t k = 0; k < int_len; ++k) {
            // A group mark goes before each integer digit that has a multiple of three digits
            // after it.
            if (p.group_ && k > 0 && (int_len - k) % 3 == 0) body += p.group_;
            body += digits[k];
        }
        if (p.places_ > 0) {
            body += p.point_;
            body.append(digits, int_len + 1, std::string::npos);
        }
        bool negative = r.sign() < 0;
        std::size_t need = body.size() + (negative ? 1 : 0);
        // Too wide gives nullopt. Callers show '#', widen the picture, or reject the input.
        if (need > static_cast<std::size_t>(p.width_)) return std::nullopt;
        std::string out;
        out.reserve(p.width_);
        // Zero fill puts the sign before the zeros, while blank fill puts it next to the digits.
        if (p.zero_fill_) {
            if (negative) out += '-';
            out.append(p.width_ - need, '0');
        } else {
            out.append(p.width_ - need, ' ');
            if (negative) out += '-';
        }
        out += body;
        return out;
    }

    // Empty input means zero. A sign may come first, with spaces after it. Groups are checked: the
    // first holds 1 to 3 digits and the others exactly 3, so with ',' grouping "1,234,567.5"
    // passes and "12,34" fails. Then come the places limit, Decimal range, sign permission, and a
    // fit test through the same rendering used for display.
    static Parsed<Decimal> parse_number(const Picture& p, std::string_view typed) {
        std::string_view s = text::trim(typed);
        Parsed<Decimal> out;
        if (s.empty()) {
            out.value = Decimal();
            return out;
        }
        bool negative = false;
        if (s.front() == '-' || s.front() == '+') {
            negative = s.front() == '-';
            s = text::trim(s.substr(1));
        }
        std::string int_part, frac_part;
        bool point_seen = false;
        std::vector<std::size_t> groups;  // digits in each group of the integer part
        std::size_t group_digits = 0;
        for (char c : s) {
            if (is_digit(c)) {
                (point_seen ? frac_part : int_part) += c;
                if (!point_seen) ++group_digits;
            } else if (c == p.point_ && !point_seen) {
                point_seen = true;
            } else if (p.group_ && c == p.group_ && !point_seen) {
                groups.push_back(group_digits);
                group_digits = 0;
            } else {
                out.error = failure(kBadNumber, typed);
                return out;
            }
        }
        if (!groups.empty()) {
            groups.push_back(group_digits);
            bool ok = groups.front() >= 1 && groups.front() <= 3;
            for (std::size_t k = 1; k < groups.size(); ++k) ok = ok && groups[k] == 3;
            if (!ok) {
                out.error = failure(kBadNumber, typed);
                return out;
            }
        }
        if (int_part.empty() && frac_part.empty()) {
            out.error = failure(kBadNumber, typed);
            return out;
        }
        if (static_cast<int>(frac_part.size()) > p.places_) {
            out.error = failure(kPlaces, typed);
            return out;
        }
        std::string plain = negative ? "-" : "";
        plain += int_part.empty() ? "0" : int_part;
        if (!frac_part.empty()) plain += "." + frac_part;
        std::optional<Decimal> v = Decimal::parse(plain);
        if (!v) {
            out.error = failure(kTooLarge, typed);
            return out;
        }
        if (v->sign() < 0 && !p.sign_) {
            out.error = failure(kNegative, typed);
            return out;
        }
        // Anything accepted here can be shown by format without turning into '#'.
        if (!number_text(p, *v)) {
            out.error = failure(kTooLarge, typed);
            return out;
        }
        out.value = *v;
        return out;
    }

    // ---- dates

    static std::string date_text(const Picture& p, const Decimal& value) {
        // An integer too large for long long shows as '#'. A day number of zero or less shows
        // blank, as an empty date.
        long long n = 0;
        try {
            n = value.to_integer();
        } catch (const DecimalOverflow&) {
            return std::string(p.width_, '#');
        }
        if (n <= 0) return std::string(p.width_, ' ');
        static const long long kLastDay = date::make(9999, 12, 31);
        // A day past the last day of year 9999 cannot be shown and becomes '#'.
        if (n > kLastDay) return std::string(p.width_, '#');
        date::Ymd ymd = date::split(static_cast<date::Day>(n));
        const DateForm& form = *date_form(p.date_form_);
        // Forms without separators need fixed-width fields, so they always pad. Otherwise day and
        // month show as 7 and 3 unless zero fill makes them 07 and 03.
        bool fill = p.zero_fill_ || !form.separators;
        std::string out;
        out.reserve(p.width_);
        for (std::size_t k = 0; k < form.order.size(); ++k) {
            if (k > 0 && form.separators) out += '/';
            switch (form.order[k]) {
                case 'd': append_number(out, ymd.day, fill ? 2 : 1); break;
                case 'm': append_number(out, ymd.month, fill ? 2 : 1); break;
                default:
                    // A two-digit year keeps its last two digits, padded, so 2005 shows as 05.
                    append_number(out, form.year_digits == 4 ? ymd.year : ymd.year % 100,
                                  form.year_digits);
            }
        }
        return out;
    }

    // Two input shapes are accepted: digits only, with exactly the packed length, are cut by fixed
    // field widths; otherwise, for forms with separators, the text is split on '/', '-' or '.'.
    // Example for form 6: "07032024" splits as 07, 03, 2024, and "7-3-24" gives year 2024. Forms
    // without separators accept only the packed shape.
    static Parsed<Decimal> parse_date(const Picture& p, std::string_view typed) {
        std::string_view s = text::trim(typed);
        Parsed<Decimal> out;
        if (s.empty()) {
            out.value = Decimal();
            return out;
        }
        const DateForm& form = *date_form(p.date_form_);
        std::vector<std::string_view> parts;
        bool all_digits = true;
        for (char c : s) all_digits = all_digits && is_digit(c);
        // The packed length is the shown width minus its separators.
        int packed = date_width(form) - (form.separators ? static_cast<int>(form.order.size()) - 1 : 0);
        if (all_digits && static_cast<int>(s.size()) == packed) {
            std::size_t pos = 0;
            for (char c : form.order) {
                std::size_t n = c == 'y' ? form.year_digits : 2;
                parts.push_back(s.substr(pos, n));
                pos += n;
            }
        } else if (form.separators) {
            std::size_t pos = 0;
            // The '<=' makes a trailing separator give an empty last part, which then fails the
            // digit check.
            while (pos <= s.size()) {
                std::size_t next = s.find_first_of("/-.", pos);
                if (next == std::string_view::npos) next = s.size();
                parts.push_back(s.substr(pos, next - pos));
                pos = next + 1;
            }
        }
        // Forms without a day field take the first of the month.
        int y = 0, m = 0, d = 1;
        bool ok = parts.size() == form.order.size();
        for (std::size_t k = 0; ok && k < parts.size(); ++k) {
            std::string_view part = parts[k];
            bool digits = !part.empty();
            for (char c : part) digits = digits && is_digit(c);
            // A year may be typed with 2 or 4 digits whatever the form's year digits are.
            ok = digits && (form.order[k] == 'y' ? (part.size() == 2 || part.size() == 4)
                                                  : part.size() <= 2);
            if (!ok) break;
            int v = 0;
            for (char c : part) v = v * 10 + (c - '0');
            switch (form.order[k]) {
                case 'd': d = v; break;
                case 'm': m = v; break;
                // Two-digit years pivot at 50: 49 reads as 2049 and 50 as 1950.
                default: y = part.size() == 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
            }
        }
        if (!ok || !date::valid(y, m, d)) {
            out.error = failure(kBadDate, typed);
            return out;
        }
        out.value = Decimal(static_cast<long long>(date::make(y, m, d)));
        return out;
    }

    // ---- patterns

    // Whether a pattern has positions for letters ('X').
    static bool takes_letters(const Picture& p) { return p.mask_.find('X') != std::string::npos; }

    // The characters of a text that fill a pattern's positions: its digits, and its letters (upper
    // case) when the pattern takes letters.
    static std::string slot_characters(const Picture& p, std::string_view value) {
        const bool letters = takes_letters(p);
        std::string out;
        for (char c : value) {
            if (is_digit(c)) out += c;
            else if (letters && is_ascii_letter(c)) out += upper_ascii(c);
        }
        return out;
    }

    static bool has_letter(std::string_view s) {
        return std::any_of(s.begin(), s.end(), [](char c) { return is_ascii_letter(c); });
    }

    // A value with letters shown through a pattern: its characters in the positions when they fill
    // them exactly, else the value as it stands.
    static std::string pattern_letters(const Picture& p, std::string_view value, const std::string& chars) {
        // Example: mask "XX-###" with value "ab123" gives characters "AB123", which fill the 5
        // slots, so the result is "AB-123". A count that does not match returns the value
        // unchanged.
        if (chars.size() != static_cast<std::size_t>(p.slots_)) return std::string(value);
        std::string out;
        std::size_t next = 0;
        for (char c : p.mask_) out += (c == '#' || c == '<' || c == 'X') ? chars[next++] : c;
        return out;
    }

    // Leading zeros are stripped, keeping at least one digit, and more digits than slots fill the
    // width with '#'. The rest is left-padded with zeros to the slot count. '<' slots blank
    // leading zeros, and literals between blanked leading zeros blank too. Example: mask "<<<-##"
    // with "42" gives "    42", and with "12345" it gives "123-45".
    static std::string pattern_text(const Picture& p, std::string digits) {
        std::size_t lead = 0;
        while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
        if (digits.size() - lead > static_cast<std::size_t>(p.slots_)) return std::string(p.width_, '#');
        digits = std::string(p.slots_ - (digits.size() - lead), '0') + digits.substr(lead);
        std::string out;
        out.reserve(p.width_);
        std::size_t next = 0;
        bool leading = true;   // every digit so far is a leading zero
        bool blanked = false;  // and at least one was left blank
        for (char c : p.mask_) {
            if (c == '#' || c == '<' || c == 'X') {
                char digit = digits[next++];
                if (c == '<' && leading && digit == '0') {
                    out += ' ';
                    blanked = true;
                } else {
                    out += digit;
                    leading = false;
                }
            } else {
                out += (leading && blanked) ? ' ' : c;
            }
        }
        return out;
    }

    // Digits are kept, letters too when the mask has 'X' (upper-cased), and spaces and the mask's
    // literal characters are skipped. Slot characters themselves, and anything else, are rejected.
    // Example: mask "###-##" turns "12-345" into "12345", and "7" into "00007".
    static Parsed<std::string> parse_pattern(const Picture& p, std::string_view typed) {
        Parsed<std::string> out;
        const bool letters = takes_letters(p);
        std::string digits;
        for (char c : typed) {
            if (is_digit(c) || (letters && is_ascii_letter(c))) {
                digits += letters ? upper_ascii(c) : c;
            } else if (c != ' ' && (c == '#' || c == '<' || c == 'X' || p.mask_.find(c) == std::string::npos)) {
                out.error = failure(kBadCharacter, typed);
                return out;
            }
        }
        if (has_letter(digits)) {
            // Letters are kept as typed, never zero-filled: the field's own rule judges them.
            if (digits.size() > static_cast<std::size_t>(p.slots_)) {
                out.error = failure(kTooLong, typed);
            } else {
                out.value = digits;
            }
            return out;
        }
        if (digits.empty()) {
            out.value = std::string();
            return out;
        }
        std::size_t lead = 0;
        while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
        if (digits.size() - lead > static_cast<std::size_t>(p.slots_)) {
            out.error = failure(kTooLong, typed);
            return out;
        }
        out.value = std::string(p.slots_ - (digits.size() - lead), '0') + digits.substr(lead);
        return out;
    }

    // ---- key-in templates

    static bool is_slot(char c) { return c == '^' || c == '#' || c == '?'; }

    // Value characters fill the slots in order, and '^' upper-cases its character. A short value
    // leaves blanks, and characters beyond the slots are dropped. Example: mask "^^-###" with
    // "ab12" gives "AB-12 ".
    static std::string keyin_text(const Picture& p, std::string_view value) {
        std::string out;
        out.reserve(p.width_);
        std::size_t next = 0;
        for (char c : p.mask_) {
            if (!is_slot(c)) {
                out += c;
            } else if (next < value.size()) {
                char v = value[next++];
                out += c == '^' ? static_cast<char>(text::upper(static_cast<unsigned char>(v))) : v;
            } else {
                out += ' ';
            }
        }
        return out;
    }

    // Literal characters are optional in the input and are skipped when present, while every slot
    // must be filled: '#' by a digit, '^' by a letter (stored upper-cased), '?' by anything.
    // Example with "^^-###": "ab123" and "ab-123" both give "AB123", "ab-12" is incomplete, and
    // "ab-1234" is too long.
    static Parsed<std::string> parse_keyin(const Picture& p, std::string_view typed) {
        Parsed<std::string> out;
        std::string_view s = text::clip(typed);
        if (text::trim(s).empty()) {
            out.value = std::string();
            return out;
        }
        std::string kept;
        std::size_t j = 0;
        for (char c : p.mask_) {
            if (!is_slot(c)) {
                if (j < s.size() && s[j] == c) ++j;
                continue;
            }
            if (j >= s.size()) {
                out.error = failure(kIncomplete, typed);
                return out;
            }
            char v = s[j++];
            bool ok = c == '?' || (c == '#' && is_digit(v)) || (c == '^' && is_letter(v));
            if (!ok) {
                out.error = failure(kBadCharacter, typed);
                return out;
            }
            kept += c == '^' ? static_cast<char>(text::upper(static_cast<unsigned char>(v))) : v;
        }
        if (j < s.size()) {
            out.error = failure(kTooLong, typed);
            return out;
        }
        out.value = std::move(kept);
        return out;
    }

    static std::string digits_of(const Decimal& value) {
        if (value.sign() < 0) return std::string(100, '9');  // shows as overflow
        // The value is rounded to a whole number, since patterns hold only digits.
        return value.rounded(0).to_fixed(0);
    }
};

// The kind letter is read in either case, after trimming and an optional '@'. text_ keeps the
// picture as given.
std::optional<Picture> Picture::compile(std::string_view text) {
    Picture p;
    p.text_ = std::string(text);
    std::string_view s = text::trim(text);
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    char kind = lower_ascii(s.front());
    s.remove_prefix(1);
    bool ok = false;
    switch (kind) {
        case 'n':
            p.kind_ = Kind::Number;
            ok = PictureAccess::compile_number(p, s);
            break;
        case 'd':
            p.kind_ = Kind::Date;
            ok = PictureAccess::compile_date(p, s);
            break;
        case 's': {
            p.kind_ = Kind::Text;
            std::size_t i = 0;
            p.width_ = read_count(s, i);
            // A text picture is a width of 1 to 9999 with nothing after it.
            ok = p.width_ >= 1 && i == s.size();
            break;
        }
        case 'p':
            p.kind_ = Kind::Pattern;
            ok = PictureAccess::compile_mask(p, s, 'p', "#<X");
            break;
        case 'k':
            p.kind_ = Kind::KeyIn;
            ok = PictureAccess::compile_mask(p, s, 'k', "^#?");
            break;
        default: break;
    }
    if (!ok) return std::nullopt;
    return p;
}

Picture::Picture(std::string_view text) {
    std::optional<Picture> p = compile(text);
    // compile reports a bad picture as nullopt, but this constructor throws invalid_argument.
    if (!p) throw std::invalid_argument("not a picture: " + std::string(text));
    *this = std::move(*p);
}

std::string format(const Picture& p, const Decimal& value) {
    switch (p.kind()) {
        case Kind::Number: {
            std::optional<std::string> s = PictureAccess::number_text(p, value);
            // A number too wide for its picture fills the whole width with '#'.
            return s ? *s : std::string(p.width(), '#');
        }
        case Kind::Date: return PictureAccess::date_text(p, value);
        case Kind::Pattern: return PictureAccess::pattern_text(p, PictureAccess::digits_of(value));
        case Kind::Text:
        // Text and key-in pictures show the Decimal's string form.
        case Kind::KeyIn: return format(p, std::string_view(value.to_string()));
    }
    return {};
}

std::string format(const Picture& p, std::string_view value) {
    switch (p.kind()) {
        case Kind::Text: return text::pad(value, static_cast<std::size_t>(p.width()));
        case Kind::KeyIn: return PictureAccess::keyin_text(p, value);
        case Kind::Pattern: {
            std::string digits = PictureAccess::slot_characters(p, value);
            if (PictureAccess::has_letter(digits)) return PictureAccess::pattern_letters(p, value, digits);
            // An empty value becomes "0", so the pattern shows zeros, or blanks under '<'.
            return PictureAccess::pattern_text(p, digits.empty() ? "0" : digits);
        }
        case Kind::Number:
        case Kind::Date: {
            // Text that does not parse as a Decimal formats as zero, which a date shows as blank.
            std::optional<Decimal> v = Decimal::parse(value);
            return format(p, v ? *v : Decimal());
        }
    }
    return {};
}

// Each call compiles the picture anew and throws on a bad one.
std::string format(std::string_view picture, const Decimal& value) {
    return format(Picture(picture), value);
}

std::string format(std::string_view picture, std::string_view value) {
    return format(Picture(picture), value);
}

// A number too wide for its picture is shown at its own length instead of as '#'. It is formatted
// at the widest width, blank-filled, then trimmed. Example: "n5.2" with 1234.5 gives "1,234.50".
// Only past 64 characters does it fall back to '#'.
std::string format_whole(const Picture& p, const Decimal& value) {
    if (p.kind() != Kind::Number) return format(p, value);
    if (std::optional<std::string> s = PictureAccess::number_text(p, value)) return *s;
    std::optional<std::string> s = PictureAccess::number_text(PictureAccess::with_room(p), value);
    return s ? std::string(text::trim(*s)) : std::string(p.width(), '#');
}

bool fits(const Picture& p, const Decimal& value) {
    switch (p.kind()) {
        case Kind::Number: return PictureAccess::number_text(p, value).has_value();
        case Kind::Date:
        // Date and pattern output carry '#' only on overflow, since '#' in a mask is a slot and
        // not a literal.
        case Kind::Pattern: return format(p, value).find('#') == std::string::npos;
        case Kind::Text:
        case Kind::KeyIn: return static_cast<int>(value.to_string().size()) <= p.width();
    }
    return false;
}

Parsed<Decimal> parse_number(const Picture& p, std::string_view typed) {
    switch (p.kind()) {
        case Kind::Number: return PictureAccess::parse_number(p, typed);
        case Kind::Date: return PictureAccess::parse_date(p, typed);
        case Kind::Pattern: {
            Parsed<std::string> digits = PictureAccess::parse_pattern(p, typed);
            Parsed<Decimal> out;
            // Pattern digits become a Decimal, and empty input becomes 0.
            if (!digits) {
                out.error = digits.error;
            } else {
                std::optional<Decimal> v = Decimal::parse(digits->empty() ? "0" : *digits);
                if (v) {
                    out.value = *v;
                } else {
                    out.error = failure(kTooLarge, typed);
                }
            }
            return out;
        }
        case Kind::Text:
        case Kind::KeyIn: break;
    }
    Parsed<Decimal> out;
    out.error = failure(kNotNumeric, typed);
    return out;
}

Parsed<std::string> parse_text(const Picture& p, std::string_view typed) {
    Parsed<std::string> out;
    switch (p.kind()) {
        case Kind::Text: {
            // Text input longer than the width is cut to it without an error.
            std::string_view s = typed.substr(0, static_cast<std::size_t>(p.width()));
            out.value = std::string(s);
            return out;
        }
        case Kind::Pattern: return PictureAccess::parse_pattern(p, typed);
        case Kind::KeyIn: return PictureAccess::parse_keyin(p, typed);
        case Kind::Number:
        case Kind::Date: {
            Parsed<Decimal> n = parse_number(p, typed);
            if (n) {
                // Numbers and dates come back as the string form of the parsed Decimal, so a date
                // gives its day number.
                out.value = n->to_string();
            } else {
                out.error = n.error;
            }
            return out;
        }
    }
    return out;
}

}  // namespace vorel::picture
