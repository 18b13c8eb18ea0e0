#include <climits>
#include <cmath>

#include "fincalc.h"
#include "common_impl.h"
#include "pv_annuity_impl.h"

// Number of whole payments of `amount` that `pres_value` pays for; the part
// of the present value they leave uncovered is written through `remainder`.
int fspvn(double pres_value, int pay_period, double amount, double interest, int comp_period,
          double *remainder, int speriod_opt, int timing) {
    if (!(pres_value > 0) || !(interest > 0) || !(amount > 0) || interest > 1) return -1;
    if (const int code = fc::check_flags_and_codes(pay_period, comp_period, speriod_opt, timing))
        return code;

    const fc::PeriodGrowth growth = fc::period_growth(interest, comp_period, pay_period, timing);
    // A rate below what a double can add to 1 gives no growth to discount by.
    if (growth.per_period == 0) return -1;

    // Share of each payment that one period's interest on the present value
    // takes; at 1 or more the payments never reduce the debt.
    const double x = fc::count_quotient(pres_value, growth.per_period, amount, growth.timing_factor);
    if (!(x < 1)) return -9;

    const double n = -std::log1p(-x) / growth.period_log_growth();
    const bool walk = speriod_opt == 1 && growth.rate < 1;
    // The count must fit the integer result, with room for the two extra
    // counts that the short-period walk starts from.
    const double largest = walk ? INT_MAX - 2.0 : INT_MAX;
    const double whole = std::floor(n + 1e-06);
    if (!(whole <= largest)) return -1;
    int count = static_cast<int>(whole);

    double value;
    if (!walk) {
        value = fspva(comp_period, pay_period, count, interest, amount, 0, timing);
    } else {
        // Simple interest inside a compounding period discounts a little more
        // than compounding would, so the count can only be a little larger
        // than the compound one: walk down from two above it. At a count of 0 fspva
        // refuses with a negative value, which ends the walk.
        count += 2;
        value = fspva(comp_period, pay_period, count, interest, amount, 1, timing);
        while (value > pres_value + 1e-06) {
            --count;
            value = fspva(comp_period, pay_period, count, interest, amount, 1, timing);
        }
    }
    *remainder = count == 0 ? pres_value : pres_value - value;
    return count;
}
