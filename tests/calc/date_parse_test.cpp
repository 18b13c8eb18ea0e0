// Date text parsing: the digit and letter scanners and the format-driven
// parser that fills a broken-down time record.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fincalc.h"

namespace {

using namespace std::chrono;

// A field that still holds -77 after a call was left alone, so a test can tell "not written" from
// a field that was written as 0, such as midnight, January or Sunday.
constexpr int kUnset = -77;  // a value no parse writes

// tm_year of 0 stands for 1900, so a text without a year is completed as a date in that year.
// Changing this start value would change results as well as the checks for untouched fields.
struct tm blank_record() {
    struct tm t {};
    t.tm_sec = t.tm_min = t.tm_hour = t.tm_mday = t.tm_mon = t.tm_wday = t.tm_yday = kUnset;
    t.tm_year = 0;  // the completion reads the record's year when the text has none
    return t;
}

// A positive rc counts the characters consumed, separators included, and a negative one names the
// refusal. Zero is possible too, when the format holds no field.
struct Parsed {
    int rc;
    struct tm t;
};

// The record is taken by value, so the caller's own copy never changes. The default argument is
// built anew on each call, so no field leaks from one parse into the next.
Parsed parse(const char *format, const std::string &text, struct tm t = blank_record()) {
    const int rc = fsdteprs(&t, format, text.c_str());
    return {rc, t};
}

// Day of year (0-based) and weekday of a civil date, from <chrono>.
struct Civil {
    int yday, wday;
};
// Serves as the independent reference for tm_yday and tm_wday. The month and day must form a real
// date, since nothing here checks them. For 25 December 1999 it gives day 358 and weekday 6.
Civil civil(int y, unsigned m, unsigned d) {
    const year_month_day ymd{year{y}, month{m}, day{d}};
    const sys_days sd{ymd};
    // Subtracting 1 January of the same year makes the day count start at 0, as tm_yday does, and
    // c_encoding counts from Sunday as 0, as tm_wday does.
    return {static_cast<int>((sd - sys_days{ymd.year() / January / 1}).count()),
            static_cast<int>(weekday{sd}.c_encoding())};
}

// ---- fsgetint / fsgetalp ---------------------------------------------------

TEST(DigitScanner, ReadsTheNextRunOfDigits) {
    // The return value counts everything up to the last digit taken, not just the digits: in
    // "ab-12x" two letters, the minus and two digits make 5. The range check has to take account
    // of the sign, because 2147483648 is accepted as a magnitude only when it is negative.
    const struct {
        const char *str;
        int max_digits;
        char sign;
        int rc, value;
        const char *why;
    } cases[] = {
        {"ab-12x", 5, '-', 5, -12, "worked value: sign, then digits"},
        {"12345", 2, '\0', 2, 12, "worked value: max_digits stops the run"},
        {"ab-12x", 5, '\0', 5, 12, "no sign asked for: the minus is a separator"},
        {"-x 7", 3, '-', 4, -7, "the sign reaches over other characters to its digit"},
        {"7-", 3, '-', 1, 7, "a sign after the digits plays no part"},
        {"007", 99, '\0', 3, 7, "max_digits beyond the string is lowered"},
        {"2147483647", 10, '\0', 10, INT_MAX, "largest int"},
        {"x-2147483648", 10, '-', 12, INT_MIN, "smallest int"},
        {"\xb9\xb2\xff 42", 5, '\0', 6, 42, "bytes above 127 are separators"},
    };
    for (const auto &c : cases) {
        // Reset for each case, so a scan that writes nothing cannot pass on the previous case's
        // value.
        int value = kUnset;
        EXPECT_EQ(fsgetint(&value, c.max_digits, c.str, c.sign), c.rc) << c.why;
        EXPECT_EQ(value, c.value) << c.why;
    }
}

TEST(DigitScanner, RefusalsInCheckingOrder) {
    // Each cause has its own code: -1 for an empty string, -2 for a count below 1, -3 for no digit
    // and -5 for a value outside int. The first row breaks two rules at once and so fixes which is
    // tested first.
    const struct {
        const char *str;
        int max_digits;
        char sign;
        int rc;
        const char *why;
    } cases[] = {
        {"", 0, '-', -1, "empty string, before the count"},
        {"12", 0, '-', -2, "no digits allowed"},
        {"12", INT_MIN, '-', -2, "no digits allowed"},
        {"abc", 3, '\0', -3, "worked value: no digit"},
        {"a-b", 3, '-', -3, "a sign with no digit after it"},
        {"2147483648", 10, '\0', -5, "one past the largest int"},
        {"-2147483649", 10, '-', -5, "one past the smallest int"},
        {"99999999999999999999", 20, '\0', -5, "twenty nines"},
    };
    for (const auto &c : cases) {
        int value = kUnset;
        EXPECT_EQ(fsgetint(&value, c.max_digits, c.str, c.sign), c.rc) << c.why;
        EXPECT_EQ(value, kUnset) << c.why << ": nothing written on failure";
    }
}

TEST(LetterScanner, CopiesTheNextRunOfLetters) {
    // As with digits, skipped characters count in the return value: "  January" with a limit of 3
    // passes two spaces and copies three letters, giving 5.
    const struct {
        const char *str;
        int max_letters;
        int rc;
        const char *word;
        const char *why;
    } cases[] = {
        {"  January", 3, 5, "Jan", "worked value"},
        {"12 pm.", 10, 5, "pm", "stops at the first non-letter"},
        {"caf\xc3\xa9s", 10, 3, "caf", "bytes above 127 are not letters"},
        {"\xc3\xa9t\xc3\xa9", 10, 3, "t", "and are skipped before the word"},
    };
    for (const auto &c : cases) {
        // Exactly the room the caller is asked for, so an overrun shows under the sanitizers.
        const std::size_t room = std::min<std::size_t>(c.max_letters, std::strlen(c.str)) + 1;
        // The filler leaves no terminator in the buffer, so the comparison below relies on the
        // scanner writing its own. For "  January" with a limit of 3 the room is 4: three letters
        // and the null.
        std::vector<char> out(room, 'Z');
        EXPECT_EQ(fsgetalp(out.data(), c.max_letters, c.str), c.rc) << c.why;
        EXPECT_STREQ(out.data(), c.word) << c.why;
    }
    // One buffer serves all three refusals and must still read "abc" after the last, so none of
    // them may write even a terminator.
    char out[4] = "abc";
    EXPECT_EQ(fsgetalp(out, 0, ""), -1);
    EXPECT_EQ(fsgetalp(out, 0, "abc"), -2);
    EXPECT_EQ(fsgetalp(out, 3, "12 \xe9"), -3);
    EXPECT_STREQ(out, "abc");
}

// INT_MAX as the limit must be cut to the string before any arithmetic is done with it, and runs
// of four million characters must neither overflow a counter nor the value being built.
TEST(Scanners, MegabyteStrings) {
    std::string text(4 << 20, ' ');
    text += "1234x";
    int value = 0;
    // The trailing x is not consumed, hence the size less 1.
    EXPECT_EQ(fsgetint(&value, INT_MAX, text.c_str(), '-'), static_cast<int>(text.size()) - 1);
    EXPECT_EQ(value, 1234);
    const std::string digits(4 << 20, '9');
    EXPECT_EQ(fsgetint(&value, INT_MAX, digits.c_str(), '\0'), -5);
    // With a limit of 4 the same string succeeds, because digits past the limit do not take part
    // in the range check.
    EXPECT_EQ(fsgetint(&value, 4, digits.c_str(), '\0'), 4);
    EXPECT_EQ(value, 9999);
    const std::string letters(4 << 20, 'q');
    std::vector<char> out(letters.size() + 1);
    EXPECT_EQ(fsgetalp(out.data(), INT_MAX, letters.c_str()), static_cast<int>(letters.size()));
    EXPECT_EQ(std::strlen(out.data()), letters.size());
}

// ---- fsdteprs: dates -------------------------------------------------------

// 25 December 1999, a Saturday, the 359th day: one date in every date format.
TEST(DateParse, OneDateInEveryFormat) {
    // Separators in the format need not match those in the text, and text after the last field is
    // left unread, which is why "1999-12-25 and more" returns 10. The last row gives no month or
    // day, so both must be derived from day 359.
    const struct {
        const char *format, *text;
        int rc;
    } cases[] = {
        {"m/d/Y", "12/25/1999", 10},
        {"mdY", "12251999", 8},
        {"d b Y", "25 December 1999", 16},
        {"b d, Y", "Dec 25, 1999", 12},
        {"B d Y", "DECEMBER 25 1999", 16},
        {"2m2d4Y", "12251999", 8},
        {"Y-m-d", "1999-12-25 and more", 10},
        {"d.m.y", "25.12.99", 8},
        {"d/m C y", "25/12 19 99", 11},
        {"dmCY", "25121999", 8},
        {"a, d b Y", "Monday, 25 Dec 1999", 19},  // the weekday of the date wins over the text
        {"j Y", "359 1999", 8},
    };
    const Civil expect = civil(1999, 12, 25);
    for (const auto &c : cases) {
        const Parsed p = parse(c.format, c.text);
        EXPECT_EQ(p.rc, c.rc) << c.format;
        EXPECT_EQ(p.t.tm_year, 99) << c.format;
        EXPECT_EQ(p.t.tm_mon, 11) << c.format;
        EXPECT_EQ(p.t.tm_mday, 25) << c.format;
        EXPECT_EQ(p.t.tm_yday, expect.yday) << c.format;
        EXPECT_EQ(p.t.tm_wday, expect.wday) << c.format;
        EXPECT_EQ(p.t.tm_hour, kUnset) << c.format << ": fields not in the format stay";
    }
}

// Every day of 1800 to 2400 through "Y-m-d", held against <chrono>.
TEST(DateParse, AgreesWithTheCivilCalendar) {
    int failures = 0;
    // The cap of ten failures keeps a general break from printing a message for each of some
    // 219,500 days.
    for (sys_days sd = 1800y / January / 1; sd <= sys_days{2400y / December / 31} && failures < 10;
         sd += days{1}) {
        const year_month_day ymd{sd};
        const int y = static_cast<int>(ymd.year());
        const auto m = static_cast<unsigned>(ymd.month()), d = static_cast<unsigned>(ymd.day());
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", y, m, d);
        const Parsed p = parse("Y-m-d", text);
        const Civil c = civil(y, m, d);
        // The record counts years from 1900 and months from 0 but days of the month from 1, so
        // only the first two are shifted. The zero-padded text makes rc 10 for each date.
        const bool ok = p.rc == 10 && p.t.tm_year == y - 1900 &&
                        p.t.tm_mon == static_cast<int>(m) - 1 && p.t.tm_mday == static_cast<int>(d) &&
                        p.t.tm_yday == c.yday && p.t.tm_wday == c.wday;
        if (!ok) ++failures;
        EXPECT_TRUE(ok) << text << ": rc " << p.rc << " yday " << p.t.tm_yday << " wday " << p.t.tm_wday;
    }
}

TEST(DateParse, DayOfYearGivesMonthAndDay) {
    // The day number comes before the year in the text, so it can be turned into a month and day
    // only after all fields are read. January takes 31 of the 60 days, which leaves 29 for
    // February.
    const Parsed leap = parse("j Y", "60 2024");  // worked value: 29 February 2024
    EXPECT_EQ(leap.rc, 7);
    EXPECT_EQ(leap.t.tm_mon, 1);
    EXPECT_EQ(leap.t.tm_mday, 29);
    EXPECT_EQ(leap.t.tm_yday, 59);
    EXPECT_EQ(leap.t.tm_wday, civil(2024, 2, 29).wday);
    EXPECT_EQ(parse("j Y", "366 2023").rc, -19);  // worked value: no such day
    // The same number is refused for 2023 and is 31 December in 2024, so the limit depends on the
    // leap year.
    EXPECT_EQ(parse("j Y", "366 2024").t.tm_mday, 31);
}

TEST(DateParse, YearForms) {
    // The expected tm_year is the full year less 1900. Without a century, the characters consumed
    // decide the meaning: fewer than four are an offset from 1900, four or more a full year. With
    // one, "CY" on "1999" gives 19 * 100 + 99 - 1900 = 99, and "C" on "21" gives 2100 - 1900 =
    // 200.
    const struct {
        const char *format, *text;
        int rc, tm_year;
        const char *why;
    } cases[] = {
        {"Y", "24", 2, 24, "worked value: two digits are years since 1900"},
        {"Y", "2024", 4, 124, "four digits are a full year"},
        {"Y", "-2024", 5, 124, "separators count towards the four"},
        {"Y", "123", 3, 123, "three characters are years since 1900"},
        {"CY", "1999", 4, 99, "worked value: after a century Y takes two digits"},
        {"C y", "19 99", 5, 99, "worked value"},
        {"C y", "20 24", 5, 124, "the century decides, not 1900"},
        {"C", "21", 2, 200, "a century alone is its first year"},
        {"y", "07", 2, 7, "y is years since 1900"},
    };
    for (const auto &c : cases) {
        const Parsed p = parse(c.format, c.text);
        EXPECT_EQ(p.rc, c.rc) << c.why;
        EXPECT_EQ(p.t.tm_year, c.tm_year) << c.why;
    }
}

TEST(DateParse, NamesAndSkips) {
    // Case does not matter, leading blanks are skipped, and an abbreviation may stop anywhere from
    // the third letter on.
    for (const char *text : {"september", "Sept", "SEP", "  sep"})
        EXPECT_EQ(parse("b", text).t.tm_mon, 8) << text;  // worked values
    // A name does not replace a month already read.
    EXPECT_EQ(parse("m b", "3 December").t.tm_mon, 2);
    EXPECT_EQ(parse("b m", "December 3").t.tm_mon, 2);  // but a number does
    // With no date in the format there is nothing to compute a weekday from, so the name read from
    // the text stays.
    const Parsed wd = parse("A", "thursday");
    EXPECT_EQ(wd.rc, 8);
    EXPECT_EQ(wd.t.tm_wday, 4);
    // Skips: three characters, then the year (worked value); one without a width.
    EXPECT_EQ(parse("3x Y", "abc2024").t.tm_year, 124);
    EXPECT_EQ(parse("3x Y", "abc2024").rc, 7);
    // A skip without a width passes one character, here the #.
    EXPECT_EQ(parse("X d", "#7").t.tm_mday, 7);
}

TEST(DateParse, OversizedPairsGiveTheirSecondDigitBack) {
    // Without a width the first digit is the field and the second stays in the text.
    const Parsed p = parse("d", "45");  // worked value
    // A pair is split only when its first digit is too large to be a tens digit. No day starts
    // with 4, so "45" gives day 4 and one character consumed, whereas "32" is refused with -6
    // because 3 can start a day.
    EXPECT_EQ(p.rc, 1);
    EXPECT_EQ(p.t.tm_mday, 4);
    // No hour starts with 9, so the 3 goes back to the text and the minutes read 30 and the
    // seconds 05.
    const Parsed hms = parse("HMS", "93005");  // worked value: 9:30:05
    EXPECT_EQ(hms.rc, 5);
    EXPECT_EQ(hms.t.tm_hour, 9);
    EXPECT_EQ(hms.t.tm_min, 30);
    EXPECT_EQ(hms.t.tm_sec, 5);
    // 2 cannot start a two-digit month, so the month is 2 and the day takes 31, which is valid by
    // itself. The parser does not go back to try another split once the month length rules it out.
    const Parsed md = parse("mdY", "2311999");  // 2/31 does not exist...
    EXPECT_EQ(md.rc, -6);
    const Parsed md2 = parse("mdY", "3151999");  // ...but 3/15 does
    EXPECT_EQ(md2.rc, 7);
    EXPECT_EQ(md2.t.tm_mon, 2);
    EXPECT_EQ(md2.t.tm_mday, 15);
}

// ---- fsdteprs: time of day -------------------------------------------------

TEST(TimeParse, HoursMinutesSecondsAndMeridiem) {
    // "PM 9" works only because the meridiem is applied after all fields are read, whatever their
    // order. A minute of kUnset means that the format has no M. The seconds are not compared, so
    // the first row shows only that 60 is not refused.
    const struct {
        const char *format, *text;
        int hour, min;
        const char *why;
    } cases[] = {
        {"H:M:S", "23:59:60", 23, 59, "worked value: a leap second is accepted"},
        {"H:M", "24:00", 0, 0, "24 is midnight"},
        {"2H2M", "0705", 7, 5, "widths"},
        // The 12-hour clock: 12 AM is midnight, 12 PM is noon.
        {"I:M p", "12:30 PM", 12, 30, "noon"},
        {"I:M p", "12:30 AM", 0, 30, "midnight"},
        {"I:M p", "12:30 pm.", 12, 30, "noon, lower case"},
        {"I:M p", "1:05 am", 1, 5, "morning hours stay"},
        {"I:M p", "11:59 pm", 23, 59, "evening hours move on by 12"},
        {"I p", "9 pm", 21, kUnset, "worked value"},
        {"p I", "PM 9", 21, kUnset, "the meridiem may come first"},
        {"I:M2p", "9:15PM", 21, 15, "a two-letter width"},
        // The 24-hour clock ignores the meridiem.
        {"H p", "21 pm", 21, kUnset, "worked value"},
        {"H p", "12 am", 12, kUnset, "H is not a 12-hour clock"},
        {"H p", "0 pm", 0, kUnset, "H is not a 12-hour clock"},
    };
    for (const auto &c : cases) {
        const Parsed p = parse(c.format, c.text);
        EXPECT_GT(p.rc, 0) << c.why;
        EXPECT_EQ(p.t.tm_hour, c.hour) << c.why;
        EXPECT_EQ(p.t.tm_min, c.min) << c.why;
    }
    // A meridiem alone moves the caller's hour.
    struct tm t = blank_record();
    // No hour is read here, so the 12 hours are added to the one already in the record: 3 becomes
    // 15.
    t.tm_hour = 3;
    EXPECT_EQ(parse("p", "pm", t).t.tm_hour, 15);
    // Adding 12 to INT_MAX would be signed overflow, which is undefined in C++, so the hour has to
    // stay as it is.
    t.tm_hour = INT_MAX;  // and never overflows it
    EXPECT_EQ(parse("p", "pm", t).t.tm_hour, INT_MAX);
}

// ---- fsdteprs: refusals ----------------------------------------------------

TEST(DateParse, RefusalsOfEachField) {
    // The code mostly names the field, from -3 for seconds to -9 for the day of year. A pair that
    // would be split without a width is the exception: "2I" on "25" and "2M" on "75" return -6,
    // the code also used for a bad day, while "I" on "13" keeps the hour's -5.
    const struct {
        const char *format, *text;
        int rc;
        const char *why;
    } cases[] = {
        {"d", "", -2, "empty text, before the format"},
        {"", "", -2, "empty text, before the format"},
        {"", "12", -1, "empty format"},
        {"S", "61", -3, "second above 60"},
        {"S", "x", -3, "second missing"},
        {"M", "61", -4, "minute above 60"},
        {"H:M", "25:00", -5, "worked value: hour above 24"},
        {"4H", "0930", -5, "worked value: 930 is no hour"},
        {"I", "13", -5, "12-hour clock above 12"},
        {"I", "00", -5, "12-hour clock below 1"},
        {"2I", "25", -6, "a width refuses an oversized pair"},
        {"2M", "75", -6, "a width refuses an oversized pair"},
        {"2d", "45", -6, "worked value"},
        {"d", "-", -6, "day missing"},
        {"m/d/Y", "13/01/2000", -7, "worked value: month 13"},
        {"m", "0", -7, "month 0"},
        {"b", "Foo", -7, "worked value: no month name"},
        {"b", "Se", -7, "month name under three characters"},
        {"b", "Septembermonth", -7, "month name over eleven characters"},
        {"y", "5", -8, "worked value: one-character year"},
        {"Y", "", -2, "empty text"},
        {"Y", "/", -8, "year missing"},
        {"j", "0", -9, "day of year 0"},
        {"j", "x", -9, "day of year missing"},
        {"m/m", "1/1", -10, "worked value: a letter used twice"},
        {"x x", "ab", -10, "skips count too"},
        {"2147483648d", "12", -14, "width beyond an int"},
        {"99999999999d", "12", -14, "width beyond an int"},
        {"C", "1", -15, "one-character century"},
        {"a", "Someday", -16, "no weekday name"},
        {"p", "a.m.", -17, "worked value: one letter consumed"},
        {"p", "xm", -17, "neither AM nor PM"},
        {"p", "1", -17, "meridiem missing"},
        {"2d x", "12", -21, "skip at the end of the text"},
    };
    for (const auto &c : cases) EXPECT_EQ(parse(c.format, c.text).rc, c.rc) << c.format << " / " << c.why;
}

TEST(DateParse, RefusalsOfTheDate) {
    // These checks need several fields together, so they run after the whole format is read. Here
    // -1 and -2 come from the weekday step, although the same numbers also report an empty format
    // and an empty text. When a day and month are given along with j, the day number is not
    // converted, so 400 gets as far as the weekday step instead of returning -19.
    const struct {
        const char *format, *text;
        int rc;
        const char *why;
    } cases[] = {
        {"Y-m-d", "2023-02-29", -6, "worked value: not a leap year"},
        {"d/m/Y", "31/04/2024", -6, "worked value: April has 30 days"},
        {"d", "32", -6, "no month: 31 at most"},
        {"Y-m-d", "0000-02-31", -6, "year 0 has month lengths too"},
        {"Y-m-d", "0000-02-30", -6, "year 0 is a leap year: 29 days in February"},
        {"Y-m-d", "0000-04-31", -6, "April has 30 days in year 0"},
        {"C Y-m-d", "01   00-02-29", -6, "the year -1800 (100 + 00 taken as 1900 years back)"},
        {"m/d/Y", "1/1/1799", -12, "no day of year before 1800"},
        {"j Y", "1 1799", -19, "no day of year before 1800"},
        {"m/d/Y", "1/15/4000", -1, "worked value: no weekday after 3500"},
        {"j d m Y", "10 1 1 1700", -1, "no weekday before 1800"},
        {"j d m Y", "400 1 1 2024", -2, "no weekday for day 400"},
    };
    for (const auto &c : cases) EXPECT_EQ(parse(c.format, c.text).rc, c.rc) << c.format << " / " << c.why;
    // Year 0 of the calendar run backwards is a leap year; with no day of
    // year or weekday to be had for it, the day is stored and nothing else.
    for (const char *text : {"0000-02-29", "0000-12-31", "0000-01-31"}) {
        const Parsed zero = parse("Y-m-d", text);
        EXPECT_EQ(zero.rc, 10) << text;
        EXPECT_EQ(zero.t.tm_year, -1900) << text;
        // The day's digits start at offset 8 of "0000-02-29".
        EXPECT_EQ(zero.t.tm_mday, std::atoi(text + 8)) << text;
        EXPECT_EQ(zero.t.tm_yday, kUnset) << text;
        EXPECT_EQ(zero.t.tm_wday, kUnset) << text;
    }
    // The weekday refusal comes after the day is stored.
    const Parsed p = parse("m/d/Y", "1/15/4000");
    // A refusal does not undo earlier writes: the day and the day of year are already in the
    // record although rc is -1. Callers must look at rc before using any field.
    EXPECT_EQ(p.t.tm_mday, 15);
    EXPECT_EQ(p.t.tm_yday, 14);
    // Worked value: four characters with a separator are taken for a full
    // year, so " 99" after the slash is the year 99, which has no day of year.
    const Parsed short_year = parse("m/d/Y", "12/25/ 99");
    EXPECT_EQ(short_year.rc, -12);
    // 99 - 1900 = -1801, stored before the day-of-year step refuses the date.
    EXPECT_EQ(short_year.t.tm_year, -1801);
}

TEST(DateParse, TheFirstFailingStepDecides) {
    // Each row breaks two rules, and the code shows which is checked first. Fields are handled
    // from left to right, with the width and the repeated letter tested before the value is read.
    // Then come the month length, the day of year and the weekday, so "2/30/1700" returns -6 and
    // not -12.
    const struct {
        const char *format, *text;
        int rc;
        const char *why;
    } cases[] = {
        {"", "", -2, "text before format"},
        {"M m", "65 13", -4, "fields in format order"},
        {"m m", "1 13", -10, "a repeat before its value is read"},
        {"99999999999m m", "13", -14, "a bad width before the field it belongs to"},
        {"Y-m-d p", "2023-02-29 xx", -17, "every field before the date"},
        {"d b", "31 Foo", -7, "the month name before the day check"},
        {"m/d/Y", "2/30/4000", -6, "the month length before the weekday"},
        {"m/d/Y", "2/30/1700", -6, "the month length before the day of year"},
    };
    for (const auto &c : cases) EXPECT_EQ(parse(c.format, c.text).rc, c.rc) << c.format << " / " << c.why;
}

// ---- fsdteprs: hostile input -----------------------------------------------

TEST(DateParse, HostileInput) {
    // Bytes above 127 in the format are skipped, in the text they separate.
    const Parsed bytes = parse("\xe9m\xff/d/\x80Y", "\xc3\xa9" "12\xff" "25\x80" "1999");
    // The skipped bytes count in rc: two before the month, one after it and one after the day,
    // plus eight digits, make 12.
    EXPECT_EQ(bytes.rc, 12);
    EXPECT_EQ(bytes.t.tm_wday, 6);
    // The high byte ends the word after one letter, short of the three a month name needs. The
    // literal is in two pieces because the hex escape would otherwise take in the c that follows.
    EXPECT_EQ(parse("b", "D\xe9" "cembre").rc, -7);
    // Widths far beyond the text shrink to what is left.
    EXPECT_EQ(parse("2147483647x", "abc").rc, 3);
    EXPECT_EQ(parse("2147483647b", "  March").t.tm_mon, 2);
    EXPECT_EQ(parse("2147483647H", "99999999999999999999").rc, -5);  // too long a run is no hour
    // Megabytes of text before, inside and after the fields.
    const std::string pad(4 << 20, ' ');
    const Parsed far = parse("m/d/Y", pad + "12/25/1999" + pad);
    // The blanks before the date are counted, those after it are not.
    EXPECT_EQ(far.rc, static_cast<int>(pad.size()) + 10);
    EXPECT_EQ(far.t.tm_yday, 358);
    EXPECT_EQ(parse("b", pad + "x").rc, -7);
    // The day of year takes at most three digits however long the run is, and the record's year of
    // 0 supplies 1900.
    EXPECT_EQ(parse("j", std::string(4 << 20, '9')).rc, -19);  // day 999 of 1900
    EXPECT_EQ(parse("Y p", std::string(4 << 20, 'Q')).rc, -8);
    // A megabyte format of widths and separators ends quickly.
    std::string format;
    // This makes about two million characters. Measuring the format again at each width would cost
    // some 2^41 steps, so the scan has to stay linear. The widths must also stay separate numbers,
    // since joined together they would be refused with -14.
    for (int i = 0; i < (1 << 20); ++i) format += "7 ";
    EXPECT_EQ(parse((format + "d").c_str(), "12").t.tm_mday, 12);
    // No field letter ever follows, so nothing is consumed and 0 is returned without a refusal.
    EXPECT_EQ(parse(format.c_str(), "12").rc, 0);
}

}  // namespace
