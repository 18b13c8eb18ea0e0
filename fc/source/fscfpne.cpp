#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "escalating_present_impl.h"

namespace {

// An upper bound on what the most payments a count can hold are worth, or
// NaN when it cannot be said (the arguments fail their checks). After a run
// of L yearly blocks the series repeats itself, grown by (1 + growth)^L and
// discounted over whole compounding periods, so m runs are worth the first
// run times 1 + x + ... + x^(m-1), x being that ratio; m runs hold more
// payments than any count. With simple interest inside a compounding period
// a run is one year when the compounding divides the payments; weekly and
// fortnightly compounding of daily payments line up again after 7 and 14
// years. The bound is raised by the error the sum may carry, so that a value
// above it is beyond every count for certain; it is infinite when the
// payments outgrow the discount fast enough.
double most_payments_worth(int pay_period, double amount, double interest, int comp_period,
                           int timing, int speriod_opt, double growth) {
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    // Codes the series refuses leave the answer to the series' own checks.
    if (!fc::valid_comp_code(comp_period) || !fc::valid_pay_code(pay_period)) return nan_;
    const bool short_period = fc::cf_short_period(speriod_opt, pay_period, comp_period);
    int years = 1;
    if (short_period && fsspoe(comp_period, pay_period) == 0) {
        const int k = pay_period / comp_period;
        years = k / std::gcd(pay_period, k);
    }
    const int payments = years * pay_period;
    double first_run;
    if (fscfpae(payments, pay_period, interest, amount, &first_run, timing, speriod_opt, comp_period,
                growth) != 0)
        return nan_;

    // log x, from the logarithms of the growth and of the discount of a run.
    const double grown = years * std::log1p(growth);
    const double discounted =
        short_period ? static_cast<double>(payments / (pay_period / comp_period)) *
                           std::log1p(fsirtp(interest, comp_period))
                     : payments * std::log(fc::cf_period_growth(interest, pay_period, comp_period));
    const double log_ratio = grown - discounted;
    const double runs = std::floor(static_cast<double>(INT_MAX) / payments) + 1;
    const double sum = log_ratio == 0 ? runs : std::expm1(runs * log_ratio) / std::expm1(log_ratio);
    // The sum moves by at most `runs` times the error of log x, relatively.
    const double error = runs * 4e-16 * (std::fabs(grown) + std::fabs(discounted) + 1) + 1e-12;
    return first_run * sum * (1 + error);
}

}  // namespace

// The largest number of escalating payments whose present value does not
// exceed `pres_value`, found by doubling the count from what is already
// known to be within it; `rem_out` is what is left of `pres_value`.
int fscfpne(double pres_value, int pay_period, double amount, double interest, int comp_period,
            int timing, int *n_out, double *rem_out, int speriod_opt, double growth) {
    if (!(pres_value > 0)) return -1;
    // A value that the most payments a count can hold do not exceed (for
    // one, a value at or above that of the never-ending series) has no
    // count: no need to double the count up to its limit to find that out.
    if (pres_value >= most_payments_worth(pay_period, amount, interest, comp_period, timing,
                                          speriod_opt, growth))
        return -1;

    // Every trial values the same series at another count: one walk serves
    // them all, each count carried on from the walk to `base`.
    if (const int status = fc::cf_check_escalating(1, pay_period, interest, amount, timing,
                                                   speriod_opt, comp_period, growth))
        return status;
    fc::PresentValueWalk walk(pay_period, interest, amount, timing, speriod_opt, comp_period, growth);

    int64_t base = 0;
    double last = 0;  // the present value of `base` payments
    int64_t step;
    do {
        step = 1;
        for (;;) {
            const int64_t trial = base + step;
            if (trial > INT_MAX) return -1;
            double value;
            if (const int status = walk.value(static_cast<int>(trial), value)) return status;
            if (!(value <= pres_value)) break;
            base = trial;
            last = value;
            walk.keep(static_cast<int>(base));
            step *= 2;
        }
    } while (step > 1);  // a run that got anywhere starts again from where it got
    *n_out = static_cast<int>(base);
    *rem_out = pres_value - last;
    return 0;
}
