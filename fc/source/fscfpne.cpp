#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// What the never-ending series is worth: infinite when the payments grow
// at least as fast as they are discounted, NaN when it cannot be said (the
// arguments fail their checks). After a run of L yearly blocks the series
// repeats itself, grown by (1 + growth)^L and discounted by whole
// compounding periods, so its value is that of the first run over one
// less that ratio. With simple interest inside a compounding period a run is
// one year when the compounding divides the payments; weekly and fortnightly
// compounding of daily payments line up again after 7 and 14 years.
double never_ending_value(int pay_period, double amount, double interest, int comp_period,
                          int timing, int speriod_opt, double growth) {
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    double first_run;
    int years = 1;
    if (fc::cf_short_period(speriod_opt, pay_period, comp_period) && fsspoe(comp_period, pay_period) == 0) {
        const int k = pay_period / comp_period;
        years = k / std::gcd(pay_period, k);
    }
    const int payments = years * pay_period;
    if (fscfpae(payments, pay_period, interest, amount, &first_run, timing, speriod_opt, comp_period,
                growth) != 0)
        return nan_;
    double discount;
    if (fc::cf_short_period(speriod_opt, pay_period, comp_period))
        discount = std::pow(1 + fsirtp(interest, comp_period),
                            static_cast<double>(payments / (pay_period / comp_period)));
    else
        discount = std::pow(fc::cf_period_growth(interest, pay_period, comp_period), payments);
    const double ratio = std::pow(1 + growth, years) / discount;
    if (!(ratio < 1)) return std::numeric_limits<double>::infinity();
    return first_run / (1 - ratio);
}

}  // namespace

// The largest number of escalating payments whose present value does not
// exceed `pres_value`, found by doubling the count from what is already
// known to be within it; `rem_out` is what is left of `pres_value`.
int fscfpne(double pres_value, int pay_period, double amount, double interest, int comp_period,
            int timing, int *n_out, double *rem_out, int speriod_opt, double growth) {
    if (!(pres_value > 0)) return -1;
    // A value that even the never-ending series does not exceed is not
    // reached by any count; no need to double the count up to its limit.
    if (pres_value >= never_ending_value(pay_period, amount, interest, comp_period, timing,
                                         speriod_opt, growth))
        return -1;

    int64_t base = 0;
    double last = 0;  // the present value of `base` payments
    int64_t step;
    do {
        step = 1;
        for (;;) {
            const int64_t trial = base + step;
            if (trial > INT_MAX) return -1;
            double value;
            if (const int status = fscfpae(static_cast<int>(trial), pay_period, interest, amount,
                                           &value, timing, speriod_opt, comp_period, growth))
                return status;
            if (!(value <= pres_value)) break;
            base = trial;
            last = value;
            step *= 2;
        }
    } while (step > 1);  // a run that got anywhere starts again from where it got
    *n_out = static_cast<int>(base);
    *rem_out = pres_value - last;
    return 0;
}
