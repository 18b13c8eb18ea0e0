/* The public headers are C: this unit is compiled by the C compiler. */
#include "fchost.h"
#include "fincalc.h"

int main(void) {
    double fv = 0;
    cf_group group = {100.0, 12, 0.05};
    cf_xct flow = {100.0, 1.0, 0.05};
    fc_cell cell;
    cell.tag = FC_TAG_NUMBER;
    cell.v.number = 1;
    if (fsfvsa(1000, 0.12, 12, &fv, 0, 12) <= 0 || fv <= 1000) return 1;
    return group.no_periods == 12 && flow.perlen == 1.0 && cell.tag == 0 ? 0 : 1;
}
