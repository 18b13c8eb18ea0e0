#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

int discount_groups(int no_groups, int cflow_period, const cf_group *groups, double &total,
                    int timing, int comp_period) {
    fc::GroupGrowth growth(cflow_period, comp_period);
    double d = 1;
    for (int g = 0; g < no_groups; ++g) {
        const cf_group &group = groups[g];
        double f;
        if (const int code = growth.factor(group.interest, f)) return code;
        if (group.no_periods < 1) return -12;
        for (int32_t p = 0; p < group.no_periods; ++p) {
            // In advance a flow opens its period, in arrears it closes it.
            if (timing == 0) d *= f;
            total += group.amount / d;
            if (timing == 1) d *= f;
            if (!fc::cf_within_bound(total)) return -9;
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
