#include <cstring>

#include "fincalc.h"
#include "parse_impl.h"

// Copies the next run of ASCII letters in `str` (at most `max_letters`),
// skipping whatever comes before it, into `out` with a closing NUL.
// Returns the position just after the letters.
int fsgetalp(char *out, int max_letters, const char *str) {
    using namespace fc::parse;
    const std::size_t len = std::strlen(str);
    if (len == 0) return -1;
    if (max_letters < 1) return -2;
    const std::size_t max = static_cast<std::size_t>(max_letters) < len ? max_letters : len;

    std::size_t i = 0;
    while (str[i] != '\0' && !is_letter(str[i])) ++i;
    if (str[i] == '\0') return -3;

    std::size_t n = 0;
    while (n < max && is_letter(str[i + n])) {
        out[n] = str[i + n];
        ++n;
    }
    out[n] = '\0';
    return static_cast<int>(i + n);
}
