#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

int discount_groups(int no_groups, int cflow_period, const cf_group *groups, double &total,
                    int timing, int comp_period) {
    fc::GroupGrowth growth(cflow_period, comp_period);
    double d = 1;
    int64_t budget = fc::group_step_budget;
    for (int g = 0; g < no_groups; ++g) {
        const cf_group &group = groups[g];
        double f;
        if (const int code = growth.factor(group.interest, f)) return code;
        if (group.no_periods < 1) return -12;
        const int32_t stepped = int32_t(std::min<int64_t>(group.no_periods, budget));
        budget -= stepped;
        for (int32_t p = 0; p < stepped; ++p) {
            // In advance a flow opens its period, in arrears it closes it.
            if (timing == 0) d *= f;
            total += group.amount / d;
            if (timing == 1) d *= f;
            if (!fc::within_bound(total)) return -9;
        }
        // The periods past the budget at once: flows of amount / (d f^j).
        const int64_t rest = int64_t(group.no_periods) - stepped;
        if (rest == 0) continue;
        total += group.amount / d * fc::discount_sum(f, timing == 0 ? 1 : 0, rest);
        d *= std::pow(f, double(rest));
        if (!fc::within_bound(total)) return -9;
    }
    return 0;
}

}  // namespace

// Present value of consecutive groups of equal cash flows, each group at its
// own rate: a flow is discounted through every period before it at the rate
// of that period's group.
int fscfpag(int no_groups, int cflow_period, const cf_group *groups, double *result, int timing,
            int comp_period) {
    if (const int code = fc::cf_check_groups(no_groups, cflow_period, timing, comp_period))
        return code;
    double total = 0;
    const int code = discount_groups(no_groups, cflow_period, groups, total, timing, comp_period);
    *result = total;
    return code;
}
