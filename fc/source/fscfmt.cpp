#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "fincalc.h"

namespace {

// Placement of sign (S), currency symbol (C) and number (V), by sign
// position, then symbol before the number, then a blank between them.
// Parentheses appear only around a negative value.
constexpr const char *patterns[20] = {
    "(VC)", "(V C)", "(CV)", "(C V)",  // 0: parentheses
    "SVC",  "SV C",  "SCV",  "SC V",   // 1: sign before all
    "VCS",  "V CS",  "CVS",  "C VS",   // 2: sign after all
    "VSC",  "VS C",  "SCV",  "SC V",   // 3: sign just before the symbol
    "VCS",  "V CS",  "CSV",  "C SV"};  // 4: sign just after the symbol

// A double has at most 309 integer digits; the fraction at most 255 digits
// (the digit fields are chars).
constexpr int max_integer_digits = 309, max_fraction_digits = 255;
constexpr size_t rendering_room = 1 + max_integer_digits + 1 + max_fraction_digits + 1;
constexpr size_t number_room = 2 * max_integer_digits + 1 + max_fraction_digits + 1;

// Only the first 16 digits of a rendering carry information.
constexpr int kept_digits = 16;

void repair(char &field, const char fallback, int highest) {
    if (field < 0 || field > highest) field = fallback;
}

}  // namespace

// The number as text under a locale record: fixed-point digits, grouped,
// with the sign and the currency symbol placed as the record says.
int fscfmt(double value, char *buf, const struct lconv *locale, int size, char radix, int mode) {
    const struct lconv &defaults = *fsuslocs();
    struct lconv rec = locale != nullptr ? *locale : defaults;
    repair(rec.n_sep_by_space, defaults.n_sep_by_space, 1);
    repair(rec.n_cs_precedes, defaults.n_cs_precedes, 1);
    repair(rec.p_sep_by_space, defaults.p_sep_by_space, 1);
    repair(rec.p_cs_precedes, defaults.p_cs_precedes, 1);
    repair(rec.n_sign_posn, defaults.n_sign_posn, 4);
    repair(rec.p_sign_posn, defaults.p_sign_posn, 4);

    const bool money = mode >= 0;
    const char *separator = money ? rec.mon_thousands_sep : rec.thousands_sep;
    const char *grouping = money ? rec.mon_grouping : rec.grouping;
    const char *point = money ? rec.mon_decimal_point : rec.decimal_point;
    const int frac = mode > 0 ? rec.int_frac_digits : rec.frac_digits;
    const char *symbol = mode > 0 ? rec.int_curr_symbol : mode == 0 ? rec.currency_symbol : "";
    if (frac > size || frac < 0) return -5;
    if (radix == 0) radix = rec.decimal_point[0];

    const bool negative = value < 0;
    int sep_by_space = negative ? rec.n_sep_by_space : rec.p_sep_by_space;
    const int cs_precedes = negative ? rec.n_cs_precedes : rec.p_cs_precedes;
    const int sign_posn = negative ? rec.n_sign_posn : rec.p_sign_posn;
    const char *sign = negative ? rec.negative_sign : rec.positive_sign;
    if (sep_by_space == 1 && symbol[0] == '\0') sep_by_space = 0;

    // Fixed point with a sign character and a radix character always.
    char rendering[rendering_room];
    const int length = std::snprintf(rendering, sizeof rendering, "%+#.*f", frac, value);
    if (length < 0 || static_cast<size_t>(length) >= sizeof rendering) return -3;
    const double back = std::strtod(rendering, nullptr);
    const double tolerance = std::pow(10.0, -frac);
    if (back < value - tolerance || back > value + tolerance) return -4;

    int digits = 0;
    for (char *c = rendering; *c != '\0'; ++c)
        if (*c >= '0' && *c <= '9' && ++digits > kept_digits) *c = '0';
    const char *radix_at = std::strchr(rendering, radix);
    if (radix == '\0' || radix_at == nullptr) return -2;
    // A radix character that is also a digit may be found too late.
    const char *fraction = radix_at + 1;
    if (std::strlen(fraction) < static_cast<size_t>(frac)) return -2;

    // The number part, built from its end: fraction digits, the decimal
    // point, then the integer digits from the right with a separator after
    // each complete group.
    char number[number_room];
    char *at = number + sizeof number;
    *--at = '\0';
    for (int i = frac; i > 0; --i) *--at = fraction[i - 1];
    if (point[0] != '\0') *--at = point[0];
    const char *first = rendering + 1;  // after the sign character
    const char *next = radix_at;
    int group = grouping[0];
    while (group > 0 && next - first > group) {
        for (int i = 0; i < group; ++i) *--at = *--next;
        if (separator[0] != '\0') *--at = separator[0];
        if (grouping[1] > 0) group = *++grouping;
    }
    while (next > first) *--at = *--next;
    const size_t number_length = static_cast<size_t>(number + sizeof number - 1 - at);
    if (static_cast<long long>(number_length) >= size) return -6;

    char *out = buf;
    const auto put = [&out](const char *text) {
        const size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        out += n;
    };
    for (const char *p = patterns[sign_posn * 4 + cs_precedes * 2 + sep_by_space]; *p != '\0'; ++p) {
        switch (*p) {
            case 'S': put(sign); break;
            case 'C': put(symbol); break;
            case 'V': put(at); break;
            case '(':
            case ')':
                if (negative) *out++ = *p;
                break;
            default: *out++ = *p;
        }
    }
    *out = '\0';
    return static_cast<int>(out - buf);
}
