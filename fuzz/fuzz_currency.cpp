// Currency text: any value, sizes and modes, under the built-in record or
// under a record whose fields come from the input. The buffer is exactly as
// large as the function says it may write, so AddressSanitizer catches any
// write past it.
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fincalc.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in(data, size);
    const double value = in.number();
    const int room = int(in.byte() % 64) - 4;
    const char radix = char(in.byte() % 4 == 0 ? '.' : in.byte() % 2 ? 0 : in.byte());
    const int mode = int(in.byte() % 3) - 1;
    const bool own_record = in.byte() & 1;

    std::string fields[10];
    for (std::string &f : fields) f = in.text(6);
    struct lconv record = *fsuslocs();
    if (own_record) {
        char **text_fields[] = {&record.decimal_point,     &record.thousands_sep,     &record.grouping,
                                &record.int_curr_symbol,   &record.currency_symbol,   &record.mon_decimal_point,
                                &record.mon_thousands_sep, &record.mon_grouping,      &record.positive_sign,
                                &record.negative_sign};
        for (int k = 0; k < 10; ++k) *text_fields[k] = fields[k].data();
        char *numeric[] = {&record.int_frac_digits, &record.frac_digits,    &record.p_cs_precedes,
                           &record.p_sep_by_space,  &record.n_cs_precedes,  &record.n_sep_by_space,
                           &record.p_sign_posn,     &record.n_sign_posn};
        for (char *c : numeric) *c = char(in.byte());
    }
    const struct lconv *locale = own_record ? &record : nullptr;
    const struct lconv &used = own_record ? record : *fsuslocs();
    // The documented room: size + 3 plus the sign string and the symbol.
    const size_t sign = std::max(std::strlen(used.positive_sign), std::strlen(used.negative_sign));
    const size_t symbol = std::max(std::strlen(used.currency_symbol), std::strlen(used.int_curr_symbol));
    const size_t capacity = size_t(room > 0 ? room : 0) + 3 + sign + symbol;
    std::vector<char> buffer(capacity);
    const int n = fscfmt(value, buffer.data(), locale, room, radix, mode);
    if (n >= 0 && (size_t(n) >= capacity || buffer[size_t(n)] != '\0')) __builtin_trap();
    return 0;
}
