// Numbers as currency text under a locale record, and the built-in record.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Pairs what fscfmt returned with the text it wrote. The text is empty when the code is negative,
// so an empty text alone does not tell why a call failed.
struct Text {
    int code;
    std::string text;
};

// The buffer is filled with x beforehand, so the text has to bring its own terminator for the
// length check to hold. A test that passes a size much above 1000, or a long sign or symbol, must
// first check that 1200 characters still hold size + 3 + both lengths.
Text format(double value, const lconv *locale = nullptr, int mode = 0, int size = 40, char radix = 0) {
    char buf[1200];
    std::memset(buf, 'x', sizeof buf);
    const int code = fscfmt(value, buf, locale, size, radix, mode);
    // Must come before the length check: a failed call may leave the x filling without a
    // terminator, and strlen would run off the end.
    if (code < 0) return {code, ""};
    EXPECT_EQ(std::strlen(buf), size_t(code));
    return {code, buf};
}

// For values that must format. A failure is recorded here with the value, and the empty text then
// fails the caller's comparison as well.
std::string text(double value, const lconv *locale = nullptr, int mode = 0) {
    const Text t = format(value, locale, mode);
    EXPECT_GE(t.code, 0) << value;
    return t.text;
}

// Returns a copy, so a test can change fields without touching the record every other test shares.
// The copy is shallow: its strings are still the built-in ones, so point a field at a local array
// instead of writing through it.
lconv record() { return *fsuslocs(); }

TEST(DefaultRecord, Fields) {
    const lconv *r = fsuslocs();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, fsuslocs());
    EXPECT_STREQ(r->decimal_point, ".");
    EXPECT_STREQ(r->thousands_sep, ",");
    // One character with the value 3, a group size, not the digit '3'.
    EXPECT_STREQ(r->grouping, "\3");
    EXPECT_STREQ(r->int_curr_symbol, "USD");
    EXPECT_STREQ(r->currency_symbol, "$");
    EXPECT_STREQ(r->mon_decimal_point, ".");
    EXPECT_STREQ(r->mon_thousands_sep, ",");
    EXPECT_STREQ(r->mon_grouping, "\3");
    EXPECT_STREQ(r->positive_sign, "");
    EXPECT_STREQ(r->negative_sign, "-");
    EXPECT_EQ(r->int_frac_digits, 2);
    EXPECT_EQ(r->frac_digits, 2);
    EXPECT_EQ(r->p_cs_precedes, 1);
    EXPECT_EQ(r->p_sep_by_space, 0);
    EXPECT_EQ(r->n_cs_precedes, 1);
    EXPECT_EQ(r->n_sep_by_space, 0);
    EXPECT_EQ(r->p_sign_posn, 1);
    EXPECT_EQ(r->n_sign_posn, 1);
}

TEST(CurrencyText, DefaultRecord) {
    const Text t = format(1234567.891);
    EXPECT_EQ(t.text, "$1,234,567.89");
    // The code is the length without the terminator: 1 for the symbol, 9 for 1,234,567 and 3 for
    // .89.
    EXPECT_EQ(t.code, 13);
    EXPECT_EQ(text(-1234.5), "-$1,234.50");
    EXPECT_EQ(text(0), "$0.00");
    // Minus zero is not less than zero, so it gets no sign.
    EXPECT_EQ(text(-0.0), "$0.00");
    EXPECT_EQ(text(-0.001), "-$0.00");  // the sign follows the value
    EXPECT_EQ(text(0.005), "$0.01");
    // Rounding carries into a fourth digit, so the groups have to be formed from the rounded
    // number.
    EXPECT_EQ(text(999.999), "$1,000.00");
    // The mode counts by its sign only: above 0 takes int_curr_symbol, 0 takes currency_symbol,
    // below 0 takes no symbol. Hence 7 gives the same as 1.
    EXPECT_EQ(text(1234.5, nullptr, 1), "USD1,234.50");
    EXPECT_EQ(text(-1234.5, nullptr, -1), "-1,234.50");
    EXPECT_EQ(text(-1234.5, nullptr, 7), "-USD1,234.50");
    // Sixteen digits are kept and the rest become zeros, cut rather than rounded: the 17th digit
    // is dropped and the text ends in 560, not 570.
    EXPECT_EQ(text(12345678901234567.89), "$12,345,678,901,234,560.00");
    EXPECT_EQ(text(100), "$100.00");
    EXPECT_EQ(text(1000), "$1,000.00");
}

// All twenty placements, for a negative and a positive value.
TEST(CurrencyText, EveryPlacement) {
    // Rows are the sign position, columns are cs * 2 + sep. With the symbol first and no blank,
    // the column is 2, so position 3 gives -$42.25.
    const char *negative[5][4] = {{"(42.25$)", "(42.25 $)", "($42.25)", "($ 42.25)"},
                                  {"-42.25$", "-42.25 $", "-$42.25", "-$ 42.25"},
                                  {"42.25$-", "42.25 $-", "$42.25-", "$ 42.25-"},
                                  {"42.25-$", "42.25- $", "-$42.25", "-$ 42.25"},
                                  {"42.25$-", "42.25 $-", "$-42.25", "$ -42.25"}};
    // Row 0 has neither parentheses nor a plus: position 0 encloses negative values only, and a
    // positive value loses its sign there.
    const char *positive[5][4] = {{"42.25$", "42.25 $", "$42.25", "$ 42.25"},
                                  {"+42.25$", "+42.25 $", "+$42.25", "+$ 42.25"},
                                  {"42.25$+", "42.25 $+", "$42.25+", "$ 42.25+"},
                                  {"42.25+$", "42.25+ $", "+$42.25", "+$ 42.25"},
                                  {"42.25$+", "42.25 $+", "$+42.25", "$ +42.25"}};
    // The built-in positive sign is empty, which would make positions 1 to 4 look alike for
    // positive values.
    char plus[] = "+";
    for (int posn = 0; posn < 5; ++posn)
        for (int cs = 0; cs < 2; ++cs)
            for (int sep = 0; sep < 2; ++sep) {
                lconv r = record();
                r.positive_sign = plus;
                r.n_sign_posn = r.p_sign_posn = char(posn);
                r.n_cs_precedes = r.p_cs_precedes = char(cs);
                r.n_sep_by_space = r.p_sep_by_space = char(sep);
                EXPECT_EQ(text(-42.25, &r), negative[posn][cs * 2 + sep]) << posn << cs << sep;
                EXPECT_EQ(text(42.25, &r), positive[posn][cs * 2 + sep]) << posn << cs << sep;
            }
}

TEST(CurrencyText, SingleFieldsOfTheRecord) {
    lconv r = record();
    r.frac_digits = 0;
    // The decimal point stays even when no digits follow it.
    EXPECT_EQ(text(5, &r), "$5.");
    EXPECT_EQ(text(5.5, &r), "$6.");
    EXPECT_EQ(text(1234.5, &r, 1), "USD1,234.50");  // international digits unchanged

    r = record();
    r.n_sign_posn = 0, r.n_cs_precedes = 0, r.n_sep_by_space = 1;
    EXPECT_EQ(text(-42.25, &r), "(42.25 $)");
    r = record();
    r.p_sign_posn = 0, r.p_cs_precedes = 0, r.p_sep_by_space = 1;
    EXPECT_EQ(text(42.25, &r), "42.25 $");

    // Fields out of range fall back to the built-in ones.
    r = record();
    r.n_sign_posn = 7;
    EXPECT_EQ(text(-5, &r), "-$5.00");
    r.n_sign_posn = -1, r.n_cs_precedes = 2, r.n_sep_by_space = 9, r.p_cs_precedes = -3, r.p_sign_posn = 5;
    EXPECT_EQ(text(-5, &r), "-$5.00");
    EXPECT_EQ(text(5, &r), "$5.00");
    // A blank beside an empty symbol is dropped.
    r = record();
    r.n_sep_by_space = 1;
    EXPECT_EQ(text(-5, &r, -1), "-5.00");
    EXPECT_EQ(text(-5, &r, 0), "-$ 5.00");

    // Longer signs and symbols, and the plain fields for plain numbers.
    char eur[] = "EUR ", dm[] = "DM", minus[] = "minus ", sp[] = " ", comma[] = ",", dot[] = ".", fours[] = {4, 0};
    r = record();
    r.int_curr_symbol = eur, r.currency_symbol = dm, r.negative_sign = minus;
    r.mon_thousands_sep = dot, r.mon_decimal_point = comma;
    // Without a symbol the plain fields apply, here groups of four parted by a blank.
    // decimal_point is left alone, so that text keeps its point while the currency texts use a
    // comma.
    r.thousands_sep = sp, r.grouping = fours;
    EXPECT_EQ(text(-1234567.5, &r), "minus DM1.234.567,50");
    EXPECT_EQ(text(-1234567.5, &r, 1), "minus EUR 1.234.567,50");
    EXPECT_EQ(text(-1234567.5, &r, -1), "minus 123 4567.50");
}

TEST(CurrencyText, Grouping) {
    char three_two[] = {3, 2, 0}, empty[] = "", one[] = {1, 0}, three_stop[] = {3, -1, 0}, none[] = "";
    lconv r = record();
    // Sizes count leftwards from the decimal point and the last one repeats: 1234567 splits into
    // 567, then 34, then 12.
    r.mon_grouping = three_two;
    EXPECT_EQ(text(1234567, &r), "$12,34,567.00");
    EXPECT_EQ(text(123, &r), "$123.00");
    r.mon_grouping = empty;
    EXPECT_EQ(text(1234567, &r), "$1234567.00");
    r.mon_grouping = one;
    EXPECT_EQ(text(1234, &r), "$1,2,3,4.00");
    r.mon_grouping = three_stop;  // a size that is not positive repeats the last one
    EXPECT_EQ(text(1234567, &r), "$1,234,567.00");
    r = record();
    r.mon_thousands_sep = none;
    EXPECT_EQ(text(1234567, &r), "$1234567.00");
}

TEST(CurrencyText, Failures) {
    char buf[64] = "unchanged";
    EXPECT_EQ(fscfmt(5, buf, nullptr, 1, 0, 0), -5);
    EXPECT_EQ(fscfmt(5, buf, nullptr, -3, 0, 0), -5);
    EXPECT_STREQ(buf, "unchanged");
    lconv r = record();
    r.frac_digits = -2;
    EXPECT_EQ(fscfmt(5, buf, &r, 40, 0, 0), -5);
    // The number part must fit in size - 1 characters: "5.00" takes 4.
    EXPECT_EQ(fscfmt(5, buf, nullptr, 4, 0, 0), -6);
    // The symbol does not count against size: "5.00" fills the 4 characters allowed, and the whole
    // text is 5 long.
    EXPECT_EQ(fscfmt(5, buf, nullptr, 5, 0, 0), 5);
    EXPECT_STREQ(buf, "$5.00");
    // 28 digits, 9 separators and ".00" make 40 characters, one more than size 40 allows. 1e26
    // needs 38, and the symbol brings its code to 39.
    EXPECT_EQ(fscfmt(1e27, buf, nullptr, 40, 0, 0), -6);
    EXPECT_EQ(fscfmt(1e26, buf, nullptr, 40, 0, 0), 39);
    // With two decimals a size of 0 is refused as -5; the same size with no decimals below gives
    // -6.
    EXPECT_EQ(fscfmt(5, buf, nullptr, 0, 0, 0), -5);
    r.frac_digits = 0;
    EXPECT_EQ(fscfmt(5, buf, &r, 0, 0, 0), -6);
    // "5." takes 2 characters, so size 3 is the smallest that works.
    EXPECT_EQ(fscfmt(5, buf, &r, 2, 0, 0), -6);
    EXPECT_EQ(fscfmt(5, buf, &r, 3, 0, 0), 3);
    // No radix character where the record says one is.
    char comma[] = ",", empty[] = "";
    r = record();
    r.decimal_point = comma;
    EXPECT_EQ(fscfmt(5, buf, &r, 40, 0, 0), -2);
    // A radix argument other than 0 is used in place of the record's decimal_point. The text still
    // shows mon_decimal_point.
    EXPECT_EQ(fscfmt(5, buf, &r, 40, '.', 0), 5);
    r.decimal_point = empty;
    EXPECT_EQ(fscfmt(5, buf, &r, 40, 0, 0), -2);
    EXPECT_EQ(fscfmt(5, buf, nullptr, 40, '7', 0), -2);
    for (double v : {nan_, -nan_, inf, -inf}) EXPECT_EQ(fscfmt(v, buf, nullptr, 40, 0, 0), -2) << v;
}

// Every value, size, digit count and record: the text stays within the room
// documented for buf (size + 3 + the sign's and the symbol's lengths), and
// the number part within size.
TEST(CurrencyText, NeverWritesPastItsRoom) {
    char long_sign[] = "negative amount of ", long_symbol[] = "Pounds Sterling ", plus[] = "+",
         one[] = {1, 0};
    std::vector<lconv> records(3, record());
    records[1].negative_sign = long_sign, records[1].currency_symbol = long_symbol, records[1].positive_sign = plus;
    records[1].n_sign_posn = 0, records[1].n_sep_by_space = 1;
    // Groups of one put a separator between all digits, which nearly doubles the number part.
    records[2].mon_grouping = one, records[2].grouping = one;
    const double values[] = {1e308, -1e308, DBL_MAX, -DBL_MAX, nan_, inf, -inf, 0, -0.0, 1e-300,
                             4.9e-324, 123.456, -999999.995, 1e16, 1e27};
    for (lconv &r : records)
        for (char digits : {char(0), char(2), char(20), char(127)}) {
            // Both counts change together, so modes 0 and 1 meet the same digits.
            r.frac_digits = r.int_frac_digits = digits;
            for (int mode : {-1, 0, 1})
                for (int size : {0, 1, 2, 3, 5, 10, 40, 130, 500, 1000})
                    for (double v : values) {
                        const char *symbol = mode < 0 ? "" : mode == 0 ? r.currency_symbol : r.int_curr_symbol;
                        // Takes the longer of the two signs, so one bound serves values of either
                        // sign.
                        const size_t room = size_t(size) + 3 + std::max(std::strlen(r.negative_sign),
                                                                        std::strlen(r.positive_sign)) +
                                            std::strlen(symbol);
                        // The 64 extra characters are a guard zone: a write past the room replaces
                        // a # there.
                        std::vector<char> buf(room + 64, '#');
                        const int code = fscfmt(v, buf.data(), &r, size, 0, mode);
                        for (size_t i = room; i < buf.size(); ++i)
                            ASSERT_EQ(buf[i], '#') << v << " size " << size << " digits " << int(digits);
                        if (code >= 0) {
                            ASSERT_EQ(std::strlen(buf.data()), size_t(code));
                            // Strictly less, because the terminator needs a place within the room
                            // too.
                            ASSERT_LT(size_t(code), room);
                        } else {
                            ASSERT_TRUE(code == -2 || code == -5 || code == -6) << code;
                        }
                    }
        }
}

TEST(CurrencyText, LargestValues) {
    const Text t = format(1e308, nullptr, 0, 1000);
    // The symbol, 309 digits, a separator after each three of the 308 digits behind the first
    // group's needs, 102 in all, and ".00" make 415.
    ASSERT_EQ(t.code, 1 + 309 + 102 + 3);
    EXPECT_EQ(t.text.substr(0, 24), "$100,000,000,000,000,000");
    EXPECT_EQ(t.text.substr(t.text.size() - 7), ",000.00");
    EXPECT_EQ(format(-1e308, nullptr, 0, 1000).text.substr(0, 10), "-$100,000,");
    // The sixteen digits kept from DBL_MAX: 1797693134862315...
    EXPECT_EQ(format(DBL_MAX, nullptr, -1, 1000).text.substr(0, 22), "179,769,313,486,231,50");
}

}  // namespace
