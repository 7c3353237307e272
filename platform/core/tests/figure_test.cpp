// Figures read back as the program writes them: the thousands points and the decimal mark.
#include "vorel/core/figure.h"

#include <gtest/gtest.h>

namespace vorel {
namespace {

TEST(Figure, ReadAsTheProgramWritesIt) {
    struct Case {
        const char* text;
        const char* value;  // nullptr: no figure
    } cases[] = {
        // A comma is the decimal mark; the points before it group thousands.
        {"1.234,56", "1234.56"}, {"-1.234,50", "-1234.5"}, {"1234,56", "1234.56"}, {"0,5", "0.5"},
        {"1.234.567,8", "1234567.8"},
        // Without a comma, points between groups of three group thousands...
        {"1.500", "1500"}, {"1.234.567", "1234567"}, {"-12.345", "-12345"},
        // ...and any other single point is the decimal mark.
        {"1234.56", "1234.56"}, {"7.5", "7.5"}, {"0.500", "0.5"}, {"01.500", "1.5"}, {"1.5", "1.5"},
        // Blanks and line ends around, a sign in front.
        {" 150 ", "150"}, {"1.500\r\n", "1500"}, {"+2,5", "2.5"},
        // Anything else is no figure.
        {"", nullptr}, {"abc", nullptr}, {"12abc", nullptr}, {"1.5.0", nullptr}, {"1.23,4", nullptr},
        {"1,234.56", nullptr}, {"1.234.56", nullptr}, {"1,2,3", nullptr}, {",5", nullptr},
        {"5,", nullptr}, {"R$ 5", nullptr}, {"- 5", nullptr}, {"1 500", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> v = parse_figure(c.text);
        if (!c.value) {
            EXPECT_FALSE(v.has_value()) << v->to_string();
        } else {
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(v->to_string(), Decimal::from_string(c.value).to_string());
        }
    }
}

}  // namespace
}  // namespace vorel
