/* The public headers are C: this unit is compiled by the C compiler. */
#include "fccolumns.h"
#include "fchost.h"
#include "fincalc.h"

/* Uses the structs, one calculation and the column interface from C; the exit status is the
   result, 0 when each check holds. */
int main(void) {
    double fv = 0;
    cf_group group = {100.0, 12, 0.05};
    cf_xct flow = {100.0, 1.0, 0.05};
    fc_cell cell;
    cell.tag = FC_TAG_NUMBER;
    cell.v.number = 1;
    const double amounts[2] = {1000, 2000}, interest = 0.12, period = 12, zero = 0;
    /* The same inputs as the fsfvsa call below, except that the amounts column has two values and
       the others one. */
    fc_column columns[5] = {{amounts, NULL, 2, 0},
                            {&interest, NULL, 1, 0},
                            {&period, NULL, 1, 0},
                            {&zero, NULL, 1, 0},
                            {&period, NULL, 1, 0}};
    double earned[2];
    const int fvinterest = fc_routine_index("fvinterest");
    if (fsfvsa(1000, 0.12, 12, &fv, 0, 12) <= 0 || fv <= 1000) return 1;
    if (fc_columns_apply(fvinterest, columns, 5, 2, 0, 2, earned, NULL, NULL) != FC_COLUMNS_OK) return 1;
    /* Exact comparison: doubling a double only changes its exponent, so 2000 must earn exactly
       twice what 1000 does. */
    if (earned[1] != 2 * earned[0] || earned[0] != fv - 1000) return 1;
    return group.no_periods == 12 && flow.perlen == 1.0 && cell.tag == 0 ? 0 : 1;
}
