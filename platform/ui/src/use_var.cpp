// Whole numbers typed into integer fields, and what such a field tells when it refuses one.
#include "vorel/ui/use_var.h"

#include <cstddef>
#include <limits>

namespace vorel::ui {

namespace {
// The magnitude of long long's minimum, one past its maximum.
constexpr unsigned long long kMagnitude = static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1;
}  // namespace

bool ParseWholeNumber(const std::string& text, long long& out) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        out = 0;  // blank
        return true;
    }
    const std::size_t last = text.find_last_not_of(' ');
    std::size_t i = first;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    unsigned long long n = 0;
    int digits = 0;         // digits read
    int group = 0;          // digits since the last point
    bool grouped = false;   // a point was read
    for (; i <= last; ++i) {
        const char c = text[i];
        if (c == '.') {
            // Points stand between thousands: one to three digits before the first, three after each.
            if (group == 0 || (grouped ? group != 3 : group > 3)) return false;
            grouped = true;
            group = 0;
            continue;
        }
        if (c < '0' || c > '9') return false;
        const auto d = static_cast<unsigned long long>(c - '0');
        if (n > (kMagnitude - d) / 10) return false;  // past any long long
        n = n * 10 + d;
        ++digits;
        ++group;
    }
    if (digits == 0 || (grouped && group != 3)) return false;
    if (negative) {
        out = n == kMagnitude ? std::numeric_limits<long long>::min() : -static_cast<long long>(n);
    } else {
        if (n > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
        out = static_cast<long long>(n);
    }
    return true;
}

std::string IntegerTakes(int digits) {
    return "até " + std::to_string(digits) + (digits == 1 ? " dígito" : " dígitos");
}

std::string UseVar::NumbersTaken(int maxLength, bool positive) const {
    const std::string takes = TakesIn(maxLength);
    if (takes.empty()) return {};
    return std::string("números") + (positive ? " positivos" : "") + " de " + takes;
}

std::string IntegerNumbersTaken(int digits, long long low, long long high) {
    // The largest number of `digits` digits (19, the most a long long has, still fit).
    unsigned long long most = 0;
    for (int i = 0; i < digits && i < 19; ++i) most = most * 10 + 9;
    const bool above = high >= 0 && static_cast<unsigned long long>(high) >= most;
    const bool below = low >= 0 || 0ULL - static_cast<unsigned long long>(low) >= most;
    if (above && below) return std::string("números") + (low >= 0 ? " positivos" : "") + " de " + IntegerTakes(digits);
    return "números de " + std::to_string(low) + " a " + std::to_string(high);
}

int DigitsOf(long long low, long long high) {
    auto digits = [](unsigned long long m) {
        int d = 1;
        for (; m >= 10; m /= 10) ++d;
        return d;
    };
    // The magnitude of low, without negating long long's minimum.
    const unsigned long long below = low < 0 ? 0ULL - static_cast<unsigned long long>(low) : 0;
    const unsigned long long above = high > 0 ? static_cast<unsigned long long>(high) : 0;
    return digits(below > above ? below : above);
}

}  // namespace vorel::ui
