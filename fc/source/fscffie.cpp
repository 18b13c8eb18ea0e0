#include <cmath>

#include "fincalc.h"
#include "search_impl.h"

// The nominal annual rate, inside (0, 1), at which an escalating series of
// deposits grows to `fut_value` by the end of its last period.
int fscffie(double fut_value, int dep_period, double amount, int no_deposits, int comp_period,
            int speriod_opt, double *rate_out, int timing, double growth) {
    if (fut_value == 0) return -10;
    // A single deposit at the end earns nothing at any rate.
    if (no_deposits == 1 && timing == 0) return -7;
    if (!std::isfinite(fut_value)) return -1;

    const auto value_at = [&](double rate, double &value) {
        return fscffae(no_deposits, dep_period, rate, amount, &value, timing, speriod_opt,
                       comp_period, growth);
    };
    double r = 0.1, h = 0.1 / 2.5, value;
    if (const int failed = value_at(r, value)) return failed;
    if (value > fut_value) h = -h;  // grows too much: the rate is too high

    const int status = fc::step_search<fc::annuity_rate_search>(fut_value, r, h, value, value_at);
    *rate_out = status < 0 ? 0 : r;
    return status;
}
