/*
 * Checks the calendar of day numbers. make turns a year, month and day into a Day, with 1800-12-29
 * as day 1, and split turns it back. Day 0 marks no date. The tests also cover validity, month
 * ends, how make normalises parts out of range while calendar stays strict, and times stored as
 * hundredths of a second plus one.
 */
#include "vorel/core/date.h"

#include <gtest/gtest.h>

namespace vorel::date {
namespace {

TEST(Date, DayNumbersOfKnownDates) {
    // Day 1 is 1800-12-29, so 1801-01-01 is 4, after three December days, and 1801-03-01 is 4 + 31
    // + 28 = 63.
    struct Case {
        int y, m, d;
        Day number;
    } cases[] = {
        {1800, 12, 29, 1},  {1801, 1, 1, 4},     {1801, 3, 1, 63},    {1900, 1, 1, 36163},
        {1900, 3, 1, 36222},  // 1900 was not a leap year
        {2000, 2, 29, 72746}, {2016, 1, 1, 78531}, {2016, 2, 29, 78590}, {2016, 3, 1, 78591},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(make(c.y, c.m, c.d), c.number) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(split(c.number), (Ymd{c.y, c.m, c.d})) << c.number;
    }
    // The expected weekdays fit day % 7 with Sunday as 0: 2016-01-01 is day 78531, and 78531 % 7 =
    // 5.
    EXPECT_EQ(weekday(make(2016, 1, 1)), 5);  // a Friday
    EXPECT_EQ(weekday(make(2024, 6, 2)), 0);  // a Sunday
    EXPECT_EQ(year(78590), 2016);
    EXPECT_EQ(month(78590), 2);
    EXPECT_EQ(day(78590), 29);
    // Day 0 lies before the first day, so it splits to an empty Ymd.
    EXPECT_EQ(split(0), Ymd{});
}

TEST(Date, ValidityAndMonthEnds) {
    EXPECT_TRUE(valid(2016, 2, 29));
    EXPECT_FALSE(valid(2015, 2, 29));
    EXPECT_FALSE(valid(1900, 2, 29));
    EXPECT_TRUE(valid(2000, 2, 29));
    EXPECT_FALSE(valid(2016, 4, 31));
    EXPECT_FALSE(valid(2016, 13, 1));
    EXPECT_FALSE(valid(2016, 1, 0));
    EXPECT_FALSE(valid(1800, 12, 31));

    EXPECT_EQ(split(last_of_month(2016, 2)).day, 29);
    EXPECT_EQ(split(last_of_month(2015, 2)).day, 28);
    EXPECT_EQ(last_of_month(2016, 12), make(2016, 12, 31));
    EXPECT_EQ(first_of_month(make(2016, 2, 17)), make(2016, 2, 1));
    EXPECT_EQ(last_of_month(make(2016, 2, 17)), make(2016, 2, 29));
}

TEST(Date, MakeNormalisesMonthsAndDays) {
    EXPECT_EQ(make(2015, 13, 1), make(2016, 1, 1));
    EXPECT_EQ(make(2016, 3, 0), make(2016, 2, 29));
    EXPECT_EQ(make(2016, 1, 0), make(2015, 12, 31));
    EXPECT_EQ(make(2016, 0, 1), make(2015, 12, 1));
    // Months count back from month 1: month 0 is December 2015, so month -11 is January 2015.
    EXPECT_EQ(make(2016, -11, 1), make(2015, 1, 1));
    EXPECT_EQ(make(2016, 1, 32), make(2016, 2, 1));
    EXPECT_EQ(make(2016, 25, 1), make(2018, 1, 1));
    EXPECT_EQ(make(1800, 12, 28), 0);  // before the first day
    // A date read from outside is never normalised: off the calendar it is none.
    EXPECT_EQ(calendar(2016, 2, 29), make(2016, 2, 29));
    EXPECT_EQ(calendar(2016, 2, 31), std::nullopt);
    EXPECT_EQ(calendar(2016, 3, 0), std::nullopt);
    EXPECT_EQ(calendar(2016, 13, 1), std::nullopt);
}

TEST(Date, EveryDayRoundTrips) {
    Day expected = make(1801, 1, 1);
    for (int y = 1801; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= days_in_month(y, m); ++d) {
                // ASSERT stops at the first mismatch, so one broken formula does not log about a
                // hundred thousand failures.
                ASSERT_EQ(make(y, m, d), expected) << y << '-' << m << '-' << d;
                ASSERT_EQ(split(expected), (Ymd{y, m, d})) << expected;
                ++expected;
            }
}

TEST(Date, TimesAreHundredthsPlusOne) {
    EXPECT_EQ(make_time(0, 0, 0), 1);
    EXPECT_EQ(make_time(0, 0, 1), 101);
    // 23:59:59.99 is 8,639,999 hundredths after midnight, plus one.
    EXPECT_EQ(make_time(23, 59, 59, 99), 8640000);
    Hms h = split_time(make_time(13, 45, 7, 42));
    EXPECT_EQ(h.hours, 13);
    EXPECT_EQ(h.minutes, 45);
    EXPECT_EQ(h.seconds, 7);
    EXPECT_EQ(h.hundredths, 42);
    // now and today read the clock, so only their ranges are checked.
    Time t = now();
    EXPECT_GE(t, 1);
    EXPECT_LE(t, 8640000);
    EXPECT_GT(today(), make(2020, 1, 1));
}

}  // namespace
}  // namespace vorel::date
