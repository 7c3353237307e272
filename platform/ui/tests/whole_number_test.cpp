// What an integer field reads from typed text: a whole number and nothing else, blanks around it,
// points only between thousands; blank is 0. Anything else is refused, never read in part.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "vorel/ui/use_var.h"

using namespace vorel::ui;

namespace {

TEST(WholeNumber, TypedTextIsANumberOnlyWhenNothingIsLeftOver) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    struct Case {
        const char* typed;
        std::optional<long long> read;  // nullopt: refused
    } cases[] = {
        {"12", 12},
        {"  12 ", 12},
        {"-7", -7},
        {"+7", 7},
        {"", 0},
        {"   ", 0},
        {"1.234", 1234},
        {"12.345.678", 12345678},
        {"12ab", std::nullopt},
        {"ab", std::nullopt},
        {"1 CFO Entrada", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5", std::nullopt},
        {"1.2345", std::nullopt},
        {"1234.567", std::nullopt},
        {".123", std::nullopt},
        {"123.", std::nullopt},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        long long n = -1;
        const bool ok = ParseWholeNumber(c.typed, n);
        EXPECT_EQ(ok, c.read.has_value()) << '"' << c.typed << '"';
        if (ok && c.read) {
            EXPECT_EQ(n, *c.read) << '"' << c.typed << '"';
        }
    }
}

// A refusal says the digits where every number of that many digits is in the field's range, else the
// range: a type's limit (a 16-bit code's 65535, a byte's 255, a long long's 19 digits) or a range's.
TEST(WholeNumber, ARefusalSaysTheDigitsOrElseTheRange) {
    struct Caso {
        int digitos;
        long long de, ate;
        const char* diz;
    } casos[] = {
        {5, 0, 65535, "números de 0 a 65535"},
        {4, 0, 32767, "números positivos de até 4 dígitos"},
        {2, 0, 99, "números positivos de até 2 dígitos"},
        {3, 0, 255, "números de 0 a 255"},
        {4, -9999, 9999, "números de até 4 dígitos"},
        {3, -99, 999, "números de -99 a 999"},
        {10, -2147483648LL, 2147483647LL, "números de -2147483648 a 2147483647"},
        {19, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
         "números de -9223372036854775808 a 9223372036854775807"},
        {18, 0, std::numeric_limits<long long>::max(), "números positivos de até 18 dígitos"},
    };
    for (const Caso& c : casos) EXPECT_EQ(IntegerNumbersTaken(c.digitos, c.de, c.ate), c.diz) << c.de << ".." << c.ate;
}

TEST(WholeNumber, TheDigitsAFieldTakesComeFromItsRange) {
    EXPECT_EQ(IntegerTakes(1), "até 1 dígito");
    EXPECT_EQ(DigitsOf(0, 65535), 5);
    EXPECT_EQ(DigitsOf(-99, 999), 3);
    EXPECT_EQ(DigitsOf(-32768, 32767), 5);
    EXPECT_EQ(DigitsOf(0, 0), 1);
    EXPECT_EQ(DigitsOf(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()), 19);
}

}  // namespace
