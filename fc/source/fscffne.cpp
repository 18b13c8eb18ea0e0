#include <algorithm>
#include <climits>
#include <cmath>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "escalating_future_impl.h"

// The fewest escalating deposits whose future value reaches `fut_value`,
// walked one deposit at a time from the count that level deposits need.
int fscffne(double fut_value, int dep_period, double amount, double interest, int comp_period,
            int timing, int *n_out, double *fv_out, int speriod_opt, double growth) {
    double scratch;
    int n = fsfvn(fut_value, dep_period, amount, interest, comp_period, &scratch, speriod_opt, timing);
    if (n < 0) return n;

    // Deposits that shrink year by year add up to less than level ones, so
    // more of them are needed; growing ones may reach the target with fewer.
    const int direction = growth < 0 ? 1 : -1;
    if (const int status = fc::cf_check_escalating(n, dep_period, interest, amount, timing,
                                                   speriod_opt, comp_period, growth))
        return status;
    // Every count tried is the same series, at most 100 deposits either side
    // of n: the walks they share are taken once.
    fc::FutureValueWalk walk(dep_period, interest, amount, timing, speriod_opt, comp_period, growth);
    walk.expect_walk(direction);
    if (direction < 0) walk.keep(std::max(1, n - 100));
    const auto settled = [&](double value) {
        return direction < 0 ? value < fut_value + 1e-06 : value > fut_value - 1e-06;
    };
    double value;
    if (const int status = walk.value(n, value)) return status;
    if (settled(value)) {
        *n_out = n;
        *fv_out = value;
        return 0;
    }
    double previous = value;
    int steps = 0;
    int status = 0;
    for (; steps < 100; ++steps) {
        // One deposit that reaches the target is the fewest there can be.
        if (direction < 0 && n == 1) {
            *n_out = 1;
            *fv_out = value;
            return 0;
        }
        // No count beyond the largest a count can hold reaches it.
        if (direction > 0 && n == INT_MAX) return -1;
        previous = value;
        n += direction;
        status = walk.value(n, value);
        if (direction > 0) walk.keep(n);
        if (status != 0 || settled(value)) break;
    }
    if (steps == 100) return 1;
    if (std::fabs(value - fut_value) <= 1e-06) {
        *n_out = n;
        *fv_out = value;
    } else if (direction < 0) {
        // The last count that still reached the target.
        *n_out = n + 1;
        *fv_out = previous;
    } else {
        *n_out = n;
        *fv_out = value;
    }
    return status;
}
