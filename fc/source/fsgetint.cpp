#include <cstring>

#include "fincalc.h"
#include "parse_impl.h"

// Reads the next run of digits in `str`, skipping whatever comes before it.
// When `sign` is found before any digit, the number after it (wherever the
// next digit is) is negated. Returns the position just after the digits.
int fsgetint(int *value, int max_digits, const char *str, char sign) {
    using namespace fc::parse;
    const std::size_t len = std::strlen(str);
    if (len == 0) return -1;
    if (max_digits < 1) return -2;
    const std::size_t max = static_cast<std::size_t>(max_digits) < len ? max_digits : len;

    std::size_t i = 0;
    while (str[i] != '\0' && !is_digit(str[i]) && (sign == '\0' || str[i] != sign)) ++i;
    if (str[i] == '\0') return -3;
    const bool negative = !is_digit(str[i]);
    if (negative) {
        do ++i;
        while (str[i] != '\0' && !is_digit(str[i]));
        if (str[i] == '\0') return -3;
    }

    const std::size_t n = digit_run(str + i, max);
    const fc::WorkArray<char> scratch = fc::zeroed_array<char>(n + 1);
    if (!scratch) return -4;
    std::memcpy(scratch.get(), str + i, n);
    // A run too long for an int is refused rather than wrapped or clamped.
    int v = 0;
    if (!digits_to_int(scratch.get(), n, negative, &v)) return -5;
    *value = v;
    return static_cast<int>(i + n);
}
