#include <climits>
#include <cmath>

#include "fincalc.h"
#include "fv_annuity_impl.h"

// Number of deposits of `amount` needed to accumulate `fut_value`; the future
// value those deposits reach is written through `reached`.
int fsfvn(double fut_value, int dep_period, double amount, double interest, int comp_period,
          double *reached, int speriod_opt, int timing) {
    *reached = 0;
    if (!(fut_value > 0) || !std::isfinite(fut_value) || !(interest > 0) || interest > 1 ||
        !(amount > 0) || !std::isfinite(amount))
        return -1;
    if (const int code = fc::check_flags_and_codes(dep_period, comp_period, speriod_opt, timing))
        return code;
    const fc::PeriodGrowth g = fc::period_growth(interest, comp_period, dep_period, timing);

    // The count from the compound closed form; one a hair above a whole
    // number is taken as that number.
    const double exact =
        g.per_period == 0
            ? fut_value / amount
            : std::log1p(fc::count_quotient(fut_value, g.per_period, amount, g.timing_factor)) /
                  (g.k * g.log_growth);
    const double rounded = std::ceil(exact - 1e-06);
    // More deposits than a count can hold.
    if (!(rounded <= INT_MAX)) return -1;
    // A target below the allowance is still reached by one deposit.
    int count = rounded < 1 ? 1 : static_cast<int>(rounded);

    double value;
    if (speriod_opt == 0 || g.rate >= 1) {
        value = fsfva(dep_period, count, timing, amount, interest, 0, comp_period);
    } else {
        // Simple interest inside a compounding period can only lower the
        // count: walk up from one below the compound answer.
        if (count > 1) --count;
        value = fsfva(dep_period, count, timing, amount, interest, 1, comp_period);
        while (value > 0 && value < fut_value - 1e-06 && count < INT_MAX) {
            ++count;
            value = fsfva(dep_period, count, timing, amount, interest, 1, comp_period);
        }
    }
    *reached = value;
    if (value < 0) return static_cast<int>(value);
    return count;
}
