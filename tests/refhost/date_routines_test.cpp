// The period counts between dates, with dates passed as host serial days.
#include <chrono>
#include <cmath>
#include <limits>

#include "pack.h"

namespace {

using fchost::Faults;
using fchost::Trace;
using fchost::Value;
using testpack::call;

// Checks the period counts of dtperiods and dtfperiods by calling them through testpack::call,
// then checks the host's own serial-to-calendar conversion. Dates go in as plain numbers made by
// serial_from_civil, and the host turns them back into day, month and year when the pack asks. A
// Faults object replaces that answer to test odd calendars, and a Trace counts how often it was
// asked for. The last test calls civil_from_serial directly, without the pack.
Value date(int y, int m, int d) { return Value::num(fchost::serial_from_civil(y, m, d)); }

TEST(DateRoutines, PeriodsBetweenHostDates) {
    EXPECT_EQ(call("dtperiods", {date(2024, 1, 15), date(2024, 7, 15), Value::num(2)}).number, 1);
    // The span holds 29 February 2024, so the count is the 366 actual days although the argument
    // says 365.
    EXPECT_EQ(call("dtperiods", {date(2024, 1, 15), date(2025, 1, 15), Value::num(365)}).number, 366);
    EXPECT_EQ(call("dtfperiods", {date(2024, 1, 15), date(2025, 1, 15), Value::num(12)}).number, 12);
    // Equal dates are accepted and count 0 periods; a start after the end is refused.
    EXPECT_EQ(call("dtfperiods", {date(2024, 1, 15), date(2024, 1, 15), Value::num(12)}).number, 0);
    Trace trace;
    call("dtperiods", {date(2024, 1, 15), date(2024, 7, 15), Value::num(2)}, {}, &trace);
    // One conversion for each of the two date arguments.
    EXPECT_EQ(trace.date_calls, 2);
}

TEST(DateRoutines, DatesComeFromTheHostCalendar) {
    // Whatever serial the host uses, the pack sees the parts it reports.
    Faults leap;
    // Serial 0 reads as 2024-02-29 and serial 1 as 2024-03-29. These are 29 days apart, whereas
    // subtracting the serials would give 1.
    leap.date_parts = [](double serial, int &d, int &m, int &y) {
        y = 2024, m = serial < 1 ? 2 : 3, d = 29;
    };
    EXPECT_EQ(call("dtperiods", {Value::num(0), Value::num(1), Value::num(365)}, leap).number, 29);
}

TEST(DateRoutines, Failures) {
    EXPECT_TRUE(call("dtperiods", {date(2024, 7, 15), date(2024, 1, 15), Value::num(2)}).is_error(47));
    EXPECT_TRUE(call("dtperiods", {date(2024, 1, 15), date(2024, 7, 15), Value::num(7)}).is_error(47));
    EXPECT_TRUE(call("dtfperiods", {date(2024, 1, 15), date(2024, 7, 15), Value::num(26)}).is_error(47));
    EXPECT_TRUE(call("dtperiods", {Value::str("2024-01-15"), date(2024, 7, 15), Value::num(2)}).is_error(12));
    // Serials the host calendar cannot place become day 0 of month 0 of year 0.
    const double hostile[] = {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300,
                              std::numeric_limits<double>::infinity()};
    for (double h : hostile) {
        for (const char *name : {"dtperiods", "dtfperiods"}) {
            const Value r = call(name, {Value::num(h), date(2024, 7, 15), Value::num(2)});
            // A start date in year 0 still lies before the end date, so a count is as acceptable
            // as error 47. A NaN result is not.
            EXPECT_TRUE(r.is_error(47) || (r.is_number() && !std::isnan(r.number))) << name << " " << h;
            const Value s = call(name, {date(2024, 1, 15), date(2024, 7, 15), Value::num(h)});
            // A NaN count fails as an argument with 12; the huge and infinite counts fail with 47.
            EXPECT_TRUE(s.is_error(std::isnan(h) ? 12 : 47)) << name << " " << h;
        }
    }
    Faults wild;
    // Both dates get the same parts, so a check of their order alone would not refuse them.
    wild.date_parts = [](double, int &d, int &m, int &y) { d = INT32_MAX, m = INT32_MIN, y = INT32_MAX; };
    EXPECT_TRUE(call("dtperiods", {Value::num(1), Value::num(2), Value::num(2)}, wild).is_error(47));
}

// Serial days read as <chrono>'s calendar: each day from 1900 BC to past
// 9999, where the reading changes form, with a time of day or without; the
// fraction of a day before 1899-12-30 counts back to the day before.
TEST(HostSerials, ReadAsTheCivilCalendar) {
    using namespace std::chrono;
    const int64_t days_before_1970 = 25569;  // 1899-12-30 to 1970-01-01
    for (int64_t serial = -1400000; serial <= 3100000; ++serial) {
        // Serial 25569 gives 0 days here, which is 1970-01-01.
        const year_month_day expected{sys_days{days{serial - days_before_1970}}};
        for (const double fraction : {0.0, 0.75}) {
            int y = 0, m = 0, d = 0;
            ASSERT_TRUE(fchost::civil_from_serial(double(serial) + fraction, y, m, d)) << serial;
            ASSERT_TRUE(y == int(expected.year()) && m == int(unsigned(expected.month())) &&
                        d == int(unsigned(expected.day())))
                << serial + fraction << " read as " << y << "-" << m << "-" << d;
        }
    }
    int y = 0, m = 0, d = 0;
    // Rounding down gives day -1, 1899-12-29; cutting off the fraction would give day 0, one day
    // late.
    ASSERT_TRUE(fchost::civil_from_serial(-0.25, y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    // Negative zero equals zero, so its sign must not move it to the day before.
    ASSERT_TRUE(fchost::civil_from_serial(-0.0, y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991230);
    // The last two are finite, but about 410,000 years away from the epoch, and are refused as
    // well.
    for (const double no_date : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), 1.5e8, -1.5e8})
        EXPECT_FALSE(fchost::civil_from_serial(no_date, y, m, d)) << no_date;
}

}  // namespace
