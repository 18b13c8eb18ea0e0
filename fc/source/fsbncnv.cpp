#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "bond_impl.h"

// Convexity of a bond valued on a coupon date with `cpn_payments` coupons
// left: each cash flow weighted by i(i + 1) for its coupon date i and
// discounted over i + 2 periods, over the price and three factors of the
// coupon frequency. The discount factors are built up by multiplication, as
// for the duration, rather than raised afresh for every term: a few units in
// the last place apart, at a fraction of the cost.
double fsbncnv(double yld, int comp_period, double cpn_rate, int cpn_period, int cpn_payments) {
    constexpr double face = 1000;
    double price;
    if (const int code = fc::weighing_price(yld, comp_period, cpn_rate, cpn_period, cpn_payments, face, price))
        return code;

    const double g = fc::coupon_period_growth(yld, comp_period, cpn_period);
    const double coupon = face * cpn_rate / cpn_period;
    double discount = g * g;
    double sum = 0;
    const std::int64_t stepped = std::min<std::int64_t>(cpn_payments, fc::coupon_step_budget);
    for (int i = 1; i <= stepped; ++i) {
        discount *= g;
        // The rest are worth nothing today.
        if (std::isinf(discount)) return sum / (cpn_period * price) / (cpn_period * cpn_period);
        const double flow = i < cpn_payments ? coupon : coupon + face;
        const std::int64_t weight = std::int64_t{i} * (i + 1);
        sum += flow * static_cast<double>(weight) / discount;
    }
    if (cpn_payments > stepped) {
        // Every later flow carries the two periods of discount beyond its date.
        const double q = 1 / g, q_s = g * g / discount;
        double q_n = 0;
        const double n = static_cast<double>(cpn_payments);
        sum += q * q * (coupon * fc::later_coupons(q, q_s, stepped, cpn_payments, true, q_n) +
                        face * n * (n + 1) * q_n);
    }
    return sum / (cpn_period * price) / (cpn_period * cpn_period);
}
