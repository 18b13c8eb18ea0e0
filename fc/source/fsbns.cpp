#include <cmath>

#include "fincalc.h"
#include "bond_impl.h"

// Relative change of a dated bond's price when its yield changes by the
// fraction `yld_change` of itself; the new price per 100 of face value goes
// to `new_price`. Failures of the pricing pass through.
double fsbns(double yld, int comp_period, double cpn_rate, double yld_change, int cpn_period,
             int mat_date, int pur_date, int cal, double *new_price) {
    if (!(std::fabs(yld_change) <= 1)) return -1;

    // Both prices share the bond's periods; only the rate differs.
    fc::BondTerm bond;
    if (const int code = fc::dated_bond_setup(100, yld, comp_period, cpn_rate, cpn_period, mat_date,
                                              pur_date, cal, bond))
        return code;
    const double before = fc::dated_price_at(bond, yld, comp_period, cpn_period);
    if (before <= 0) return before;

    const double after = fc::dated_price_at(bond, yld * (1 + yld_change), comp_period, cpn_period);
    if (after > 0) {
        *new_price = after;
        return (after - before) / before;
    }
    *new_price = 0;
    return after;
}
