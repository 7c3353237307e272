/*
 * Converts dates to and from a count of days after the program's epoch, and times of day to and
 * from a count of hundredths of a second plus one, so that 0 in either count means none. `make`
 * rolls out-of-range months and days into neighbouring months and years, and gives 0 for anything
 * outside the supported years. `calendar` checks `valid` before calling `make`. `split` and its
 * field accessors add the epoch back and call `civil_from_days`. `local_now` reads the system
 * clock as local time for `today` and `now`.
 */
#include "vorel/core/date.h"

#include <chrono>
#include <ctime>

namespace vorel::date {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (month 1..12, any day count).
constexpr long long days_from_civil(long long y, int m, long long d) {
    // Years are counted from March, so 29 February falls at a year's end and January and February
    // belong to the year before: for 1970-01-01, y becomes 1969.
    y -= m <= 2;
    // The negative branch makes the division round down instead of toward zero for years before 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Months are indexed from March, so January (m=1) gets index 10: (153*10+2)/5 = 306 days.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1 January 1970: era 4, yoe 369, doe 135080, and 4*146097+135080 = 719468, so the
    // result is 0.
    return era * 146097 + doe - 719468;
}

// Inverts days_from_civil: it shifts the count to the same origin, splits it into era and day of
// era, then gets the year, a month indexed from March, and the day.
constexpr Ymd civil_from_days(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month indexes 0..9 are March to December and 10..11 are January and February, so the return
    // adds back the year taken off for m <= 2.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Ymd{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Day 0 is 28 December 1800. A compile-time constant: statics of other files call make() at start-up.
constexpr long long kEpoch = days_from_civil(1800, 12, 28);
constexpr int kLastYear = 9999;

// When hundredths is given, it gets the millisecond remainder of the clock divided by 10; a
// negative remainder is first moved into 0..999.
std::tm local_now(int* hundredths) {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    if (hundredths) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        *hundredths = static_cast<int>((ms < 0 ? ms + 1000 : ms) / 10);
    }
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

}  // namespace

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 0 days, so valid() rejects it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

bool valid(int year, int month, int day) {
    return year >= 1801 && year <= kLastYear && day >= 1 && day <= days_in_month(year, month);
}

Day make(int year, int month, int day) {
    // Months outside 1..12 roll into other years; days outside the month roll into other months.
    long long m0 = static_cast<long long>(month) - 1;
    // Rounds the zero-based month down when dividing: month 13 gives y = year+1 and m = 1; month 0
    // gives m0 = -1, (-1-11)/12 = -1, so y = year-1 and m = 12.
    long long y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    int m = static_cast<int>(m0 - (y - year) * 12) + 1;
    if (y < 1800 || y > kLastYear) return 0;
    // The day is added as an offset from the first of the month, so day 0 is the previous month's
    // last day, which last_of_month relies on.
    long long n = days_from_civil(y, m, 1) + (static_cast<long long>(day) - 1) - kEpoch;
    // Anything before day 1 or after 31 December of kLastYear gives 0, the no-date value.
    if (n < 1 || n > days_from_civil(kLastYear, 12, 31) - kEpoch) return 0;
    return static_cast<Day>(n);
}

std::optional<Day> calendar(int year, int month, int day) {
    if (!valid(year, month, day)) return std::nullopt;
    return make(year, month, day);
}

Ymd split(Day d) {
    // A day of zero or below splits to an all-zero Ymd instead of a date before the epoch.
    if (d <= 0) return Ymd{};
    return civil_from_days(d + kEpoch);
}

int year(Day d) { return split(d).year; }
int month(Day d) { return split(d).month; }
int day(Day d) { return split(d).day; }
// The second modulo keeps the result in 0..6 even for a negative d.
int weekday(Day d) { return ((d % 7) + 7) % 7; }  // day 0, 28 December 1800, was a Sunday

Day first_of_month(int year, int month) { return make(year, month, 1); }
// Month+1 with day 0 steps back one day: (2024, 2) becomes make(2024, 3, 0), which is 29 February;
// for December, month 13 rolls into January, giving 31 December.
Day last_of_month(int year, int month) { return make(year, month + 1, 0); }
Day first_of_month(Day d) {
    Ymd s = split(d);
    // The guard returns 0 for a non-positive day instead of calling make on the zeroed year and
    // month.
    return d > 0 ? first_of_month(s.year, s.month) : 0;
}
Day last_of_month(Day d) {
    Ymd s = split(d);
    return d > 0 ? last_of_month(s.year, s.month) : 0;
}

Day today() {
    std::tm tm = local_now(nullptr);
    return make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

Time make_time(int hours, int minutes, int seconds, int hundredths) {
    // The +1 keeps 0 free to mean no time: 00:00:00.00 is 1, and 23:59:59.99 is 8639900+99+1 =
    // 8640000.
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths + 1;
}

Time now() {
    int hundredths = 0;
    std::tm tm = local_now(&hundredths);
    // A leap second (tm_sec 60) is capped at 59, so the time stays within the day.
    return make_time(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, hundredths);
}

Hms split_time(Time t) {
    if (t <= 0) return Hms{};
    // Takes off make_time's +1, then peels off hundredths, seconds and minutes; hours take what is
    // left.
    int v = t - 1;
    Hms h;
    h.hundredths = v % 100;
    v /= 100;
    h.seconds = v % 60;
    v /= 60;
    h.minutes = v % 60;
    h.hours = v / 60;
    return h;
}

}  // namespace vorel::date
