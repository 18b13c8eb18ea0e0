#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "bond_impl.h"

// Macaulay duration in years of a bond valued on a coupon date with
// `cpn_payments` coupons left, the last one paid with the redemption: the
// coupon dates weighted by the share of the price each cash flow makes up.
double fsbnd(double yld, int comp_period, double cpn_rate, int cpn_period, int cpn_payments) {
    constexpr double face = 1000;
    double price;
    if (const int code = fc::weighing_price(yld, comp_period, cpn_rate, cpn_period, cpn_payments, face, price))
        return code;

    const double g = fc::coupon_period_growth(yld, comp_period, cpn_period);
    const double coupon = face * cpn_rate / cpn_period;
    double d = 1;
    double weighted = 0;
    const int64_t stepped = std::min<int64_t>(cpn_payments, fc::coupon_step_budget);
    for (int i = 1; i <= stepped; ++i) {
        d *= g;
        // Past this point every cash flow is worth nothing today.
        if (std::isinf(d)) return weighted / price / cpn_period;
        const double flow = i < cpn_payments ? coupon : coupon + face;
        weighted += i * (flow / d);
    }
    if (cpn_payments > stepped) {
        double q_n = 0;
        weighted += coupon * fc::later_coupons(1 / g, 1 / d, stepped, cpn_payments, false, q_n);
        weighted += face * static_cast<double>(cpn_payments) * q_n;
    }
    return weighted / price / cpn_period;
}
