#include <cmath>

#include "fincalc.h"

// Ending balance of a deposit held from `start_date` to `end_date`. Interest
// compounds `comp_period` times a year over the 30/360 count of periods; a
// daily deposit counts actual days against a 360-day year, and a continuous
// one takes its yearly growth over a 360-day year as well. With the short
// period option the broken last period earns simple interest.
double fssha(double start_bal, int start_date, int end_date, int comp_period, int speriod_opt,
             double interest) {
    if (!(interest > 0 && interest <= 1) || !(start_bal > 0) || std::isinf(start_bal)) return -1;
    if (comp_period < 0 || comp_period > 365 || comp_period == 52 || comp_period == 26) return -4;
    if (speriod_opt != 0 && speriod_opt != 1) return -3;

    double rate;
    if (comp_period == 0)
        rate = std::exp(interest * 365 / 360) - 1;
    else if (comp_period == 365)
        rate = interest / 360;
    else
        rate = interest / comp_period;

    // fspf3 also refuses the frequencies it has no count for.
    const double n = comp_period == 365 ? fspfd(start_date, end_date, 365)
                                        : fspf3(start_date, end_date, comp_period);
    if (n < 0) return -14;

    double ending;
    if (speriod_opt == 0 || comp_period == 0) {
        ending = start_bal * std::pow(1 + rate, n);
    } else {
        double whole;
        const double part = std::modf(n, &whole);
        const double balance = start_bal * std::pow(1 + rate, whole);
        ending = balance + balance * part * rate;
    }
    // A balance that grows past the range of a double was out of range (on
    // a whole number of periods the broken one would add inf * 0).
    return std::isfinite(ending) ? ending : -1;
}
