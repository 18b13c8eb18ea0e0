#include <locale.h>

#include "fincalc.h"

namespace {

// The built-in conventions: dollars, comma thousands, two decimals, the
// symbol and a leading minus before the amount. The record is never
// changed by the library; its text fields point at this unit's own arrays.
char dot[] = ".", comma[] = ",", threes[] = {3, 0}, usd[] = "USD", dollar[] = "$", none[] = "",
     minus[] = "-";

const struct lconv default_record = [] {
    struct lconv r {};
    r.decimal_point = dot;
    r.thousands_sep = comma;
    r.grouping = threes;
    r.int_curr_symbol = usd;
    r.currency_symbol = dollar;
    r.mon_decimal_point = dot;
    r.mon_thousands_sep = comma;
    r.mon_grouping = threes;
    r.positive_sign = none;
    r.negative_sign = minus;
    r.int_frac_digits = 2;
    r.frac_digits = 2;
    r.p_cs_precedes = 1;
    r.p_sep_by_space = 0;
    r.n_cs_precedes = 1;
    r.n_sep_by_space = 0;
    r.p_sign_posn = 1;
    r.n_sign_posn = 1;
    return r;
}();

}  // namespace

const struct lconv *fsuslocs(void) { return &default_record; }
