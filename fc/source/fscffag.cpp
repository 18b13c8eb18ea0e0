#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// Whatever has accumulated, from earlier groups too, grows at the current
// group's rate through that group's periods.
int accumulate_groups(int no_groups, int cflow_period, const cf_group *groups, double &total,
                      int timing, int comp_period) {
    fc::GroupGrowth growth(cflow_period, comp_period);
    int64_t budget = fc::group_step_budget;
    for (int g = 0; g < no_groups; ++g) {
        const cf_group &group = groups[g];
        // In advance the group's first flow opens its first period.
        if (timing == 1) total += group.amount;
        double f;
        if (const int code = growth.factor(group.interest, f)) return code;
        if (group.no_periods < 1) return -12;
        const double r = f - 1;
        const int64_t steps = int64_t(group.no_periods) - timing;
        const int64_t stepped = std::min(steps, budget);
        budget -= stepped;
        for (int64_t p = 0; p < stepped; ++p) {
            total += total * r + group.amount;
            if (!fc::within_bound(total)) return -9;
        }
        // The steps past the budget at once: the balance grows by f^rest and
        // the flows add their own growth.
        if (const int64_t rest = steps - stepped; rest > 0) {
            total = total * std::pow(f, double(rest)) + group.amount * fc::growth_sum(f, rest);
            if (!fc::within_bound(total)) return -9;
        }
        // ... and its last period runs on to its end.
        if (timing == 1) {
            total += total * r;
            if (!fc::within_bound(total)) return -9;
        }
    }
    return 0;
}

}  // namespace

// Future value, at the end of the last period, of consecutive groups of
// equal cash flows, each group at its own rate.
int fscffag(int no_groups, int cflow_period, const cf_group *groups, double *result, int timing,
            int comp_period) {
    *result = 0;
    if (const int code = fc::cf_check_groups(no_groups, cflow_period, timing, comp_period))
        return code;
    double total = 0;
    const int code = accumulate_groups(no_groups, cflow_period, groups, total, timing, comp_period);
    *result = total;
    return code;
}
