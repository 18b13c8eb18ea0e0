#include <cmath>

#include "fincalc.h"
#include "common_impl.h"
#include "pv_annuity_impl.h"

// Level payment that `no_pays` payments must make to amortize `pres_value`.
double fspvp(int comp_period, int pay_period, int no_pays, double interest, double pres_value,
             int speriod_opt, int timing) {
    if (no_pays < 1 || !(interest > 0 && interest <= 1) || !(pres_value > 0)) return -1;
    if (const int code = fc::check_flags_and_codes(pay_period, comp_period, speriod_opt, timing))
        return code;

    const fc::PeriodGrowth growth = fc::period_growth(interest, comp_period, pay_period, timing);
    // A rate below what a double can add to 1 gives no growth to discount by.
    if (growth.per_period == 0) return -1;

    if (speriod_opt == 0 || growth.k >= 1) return pres_value * fc::unit_payment(growth, no_pays);

    const int per_comp = pay_period / comp_period;
    const double rc = fc::compounding_rate(interest, comp_period);
    return pres_value / fc::short_period_present_unit_value(per_comp, rc, no_pays, timing);
}
