#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// Adds `worth`, the discounted value of `flow`, to `sum`, of which the
// running total is `sum` + `other`; false when that total passes the bound.
// A flow of 0 is worth 0 whatever its discount: near a rate of -1 the
// factor may pass the range of a double (0 x inf, 0 / 0), which must not
// pass for an overflow. The flow is looked at only on the failing side, so
// every other sum is formed as it would be without the test.
inline bool add_worth(double &sum, double other, double flow, double worth) {
    const double before = sum;
    sum += worth;
    if (fc::within_bound(sum + other)) return true;
    if (flow != 0) return false;
    sum = before;
    return true;
}

// Each flow discounted over its whole cash-flow periods, compounded: flow i
// is divided by g^(i + 1 - timing). A division a flow would cost more than
// the rest of the loop, so the flows are multiplied by running powers of
// 1 / g instead, set back to the reciprocal of the divisor every few flows
// so that the rounding of 1 / g cannot pile up along a long series. The
// flows at even and at odd places are summed apart, each with its own
// running power, so that the additions of one do not wait on the other's;
// the running total checked against the bound is their sum.
int discount_compound(double g, int n, const double *cash_flows, double &total, int timing) {
    constexpr int run = 16;
    const double v = 1 / g, v2 = v * v;
    double g_run = 1;
    for (int k = 0; k < run; ++k) g_run *= g;
    double divisor = g;  // g^(i + 1 - timing) at the start of each run
    double even = total, odd = 0;
    int i = timing;
    for (; n - i >= run; divisor *= g_run) {
        double d_even = 1 / divisor, d_odd = d_even * v;
        // A flow past the bound stops the series before the next is read.
        for (const int end = i + run; i < end; i += 2) {
            if (!add_worth(even, odd, cash_flows[i], cash_flows[i] * d_even) ||
                !add_worth(odd, even, cash_flows[i + 1], cash_flows[i + 1] * d_odd)) {
                total = even + odd;
                return -9;
            }
            d_even *= v2;
            d_odd *= v2;
        }
    }
    // The last flows, fewer than a run, one by one.
    double d = 1 / divisor;
    for (; i < n; ++i) {
        if (!add_worth(even, odd, cash_flows[i], cash_flows[i] * d)) {
            total = even + odd;
            return -9;
        }
        d *= v;
    }
    total = even + odd;
    return 0;
}

// Each flow discounted compound over the whole compounding periods before it
// and simple over the part of a compounding period that remains.
int discount_short_period(double interest, int n, const double *cash_flows, double &total,
                          int timing, int cflow_period, int comp_period) {
    const double rc = fc::compounding_rate(interest, comp_period);
    const double k = static_cast<double>(cflow_period / comp_period);
    int64_t j = 1;
    for (int i = timing; i < n; ++i, ++j) {
        double whole;
        const double fraction = std::modf(static_cast<double>(j) / k, &whole);
        const double flow = cash_flows[i];
        if (!add_worth(total, 0, flow, flow / (std::pow(1 + rc, whole) * (1 + fraction * rc))))
            return -9;
    }
    return 0;
}

}  // namespace

// Present value, at the start of the first period, of a series of cash
// flows at even intervals.
int fscfpa(double interest, int no_cflows, int cflow_period, const double *cash_flows,
           double *result, int timing, int speriod_opt, int comp_period) {
    const int status = fc::cf_check_even_series(interest, no_cflows, cflow_period, timing,
                                                speriod_opt, comp_period);
    if (status != 0) return status;

    // With payments in advance the first flow is already at the start.
    double total = timing == 1 ? cash_flows[0] : 0;
    int code = fc::within_bound(total) ? 0 : -9;
    if (code == 0) {
        if (fc::cf_short_period(speriod_opt, cflow_period, comp_period))
            code = discount_short_period(interest, no_cflows, cash_flows, total, timing,
                                         cflow_period, comp_period);
        else
            code = discount_compound(fc::cf_period_growth(interest, cflow_period, comp_period),
                                     no_cflows, cash_flows, total, timing);
    }
    *result = total;
    return code;
}
