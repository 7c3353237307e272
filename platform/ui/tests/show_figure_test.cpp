// A figure as a list or a message shows it: a decimal comma, points between thousands, a minus sign
// in front, rounded half away from zero to its places, whole.
#include <gtest/gtest.h>

#include "vorel/ui/pictured_use.h"

using vorel::Decimal;

TEST(ShowFigure, CommaPointsSignRoundingAndWidth) {
    struct Caso {
        const char* valor;
        int casas;
        const char* mostra;
    };
    const Caso casos[] = {
        {"10", 3, "10,000"},
        {"2.6", 3, "2,600"},
        {"1234.567", 2, "1.234,57"},
        {"999.995", 2, "1.000,00"},                        // rounding carries into a new group
        {"-1234567.8", 2, "-1.234.567,80"},
        {"-9999999999.999", 3, "-9.999.999.999,999"},     // a quantity field's widest
        {"123456", 2, "123.456,00"},
        {"0", 2, "0,00"},
        {"-0.001", 2, "0,00"},                             // no sign on what rounds to zero
        {"-0.5", 0, "-1"},
        {"1234", 0, "1.234"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vorel::ui::ShowFigure(*Decimal::parse(c.valor), c.casas), c.mostra) << c.valor << " " << c.casas;
}
