// Pieces shared by the date text parser and its two scanners. Internal.
#ifndef FINCALC_PARSE_IMPL_H
#define FINCALC_PARSE_IMPL_H

#include <climits>
#include <cstdint>

#include "memory_impl.h"

namespace fc::parse {

// ASCII classes only: the C classifiers depend on the locale and may take
// bytes above 127 for letters, and they are undefined for negative chars.
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper-cases at most the first `n` characters of a NUL-terminated string.
inline void upper_prefix(char *s, int n) {
    for (int i = 0; i < n && s[i] != '\0'; ++i) s[i] = to_upper(s[i]);
}

// The int value of the `n` decimal digits at `digits`, negated when asked.
// False when it does not fit in an int.
inline bool digits_to_int(const char *digits, std::size_t n, bool negative, int *value) {
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v = v * 10 + (digits[i] - '0');
        if (v > limit) return false;
    }
    *value = static_cast<int>(negative ? -v : v);
    return true;
}

// Length of the run of digits at `s`, at most `max_digits` long.
inline std::size_t digit_run(const char *s, std::size_t max_digits) {
    std::size_t n = 0;
    while (n < max_digits && is_digit(s[n])) ++n;
    return n;
}

}  // namespace fc::parse

#endif
