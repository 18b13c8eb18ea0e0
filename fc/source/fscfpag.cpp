#include <cmath>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// A group may hold two billion flows, so the walk takes its shortcuts where
// the flows left can no longer change the total: at rate 0 every flow of the
// group is worth the same, and at a positive rate the flows only lose worth,
// so once one is worth less than 2^-60 of the total the rest are passed over
// (the divisor still runs on through them for the groups that follow).
int discount_groups(int no_groups, int cflow_period, const cf_group *groups, double &total,
                    int timing, int comp_period) {
    fc::GroupGrowth growth(cflow_period, comp_period);
    double d = 1;
    for (int g = 0; g < no_groups; ++g) {
        const cf_group &group = groups[g];
        double f;
        if (const int code = growth.factor(group.interest, f)) return code;
        if (group.no_periods < 1) return -12;
        if (f == 1 || group.amount == 0) {
            total += group.amount / d * group.no_periods;
            d *= std::pow(f, group.no_periods);
            if (!fc::cf_within_bound(total)) return -9;
            continue;
        }
        for (int32_t left = group.no_periods; left > 0; --left) {
            // In advance a flow opens its period, in arrears it closes it.
            if (timing == 0) d *= f;
            const double worth = group.amount / d;
            total += worth;
            if (timing == 1) d *= f;
            if (!fc::cf_within_bound(total)) return -9;
            if (f > 1 && std::fabs(worth) * 0x1p60 < std::fabs(total)) {
                d *= std::pow(f, left - 1);
                break;
            }
        }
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
