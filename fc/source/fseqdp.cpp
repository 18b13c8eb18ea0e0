#include <climits>
#include <cmath>

#include "fincalc.h"
#include "cashflow_search_impl.h"
#include "equity_impl.h"
#include "portfolio_impl.h"

// Total yearly yield (compounded quarterly) of buying a stock at `price`,
// collecting its dividend for `years` years and selling it at the end. The
// dividend starts at `yld` times the price, paid in quarters, and grows by
// `dividend_growth` once a year; the stock is sold for the last year's
// dividend capitalised at the current yield.
int fseqdp(double yld, double price, double *yield_out, int years, double dividend_growth) {
    if (!(yld > 0 && yld <= 1) || !(std::fabs(dividend_growth) <= 1) || !(price > 0) || std::isinf(price))
        return -1;
    // The quarters and the purchase must be countable.
    if (years <= 0 || years > (INT_MAX - 1) / 4) return -14;

    const double dividend = price * yld;
    const double sale = dividend * std::pow(1 + dividend_growth, years - 1) / yld;

    double value_at_seed;
    if (years > fc::equity_array_years) {
        // fscfpi's search over the same series, summed in closed form. Its
        // opening refusals cannot apply here: many flows, the first of them
        // not 0, a target of 0 and a seed of 0.1.
        *yield_out = 0;
        const fc::EquitySeries series(price, dividend / 4, dividend_growth, sale, years);
        return fc::cf_pv_rate_search(0.1, 0.0, yield_out, &value_at_seed,
                                     [&](double rate, double &value) { return series.value(rate, value); });
    }

    const int n = 4 * years + 1;
    const fc::WorkArray<double> flows = fc::zeroed_array<double>(static_cast<size_t>(n));
    if (flows == nullptr) return -19;
    double *f = flows.get();

    f[0] = -price;
    double quarter = dividend / 4;
    for (int y = 0; y < years; ++y) {
        for (int q = 1; q <= 4; ++q) f[4 * y + q] = quarter;
        quarter *= 1 + dividend_growth;
    }
    f[n - 1] += sale;

    return fscfpi(n, 4, f, 0.1, yield_out, &value_at_seed, 0, 0, 4, 0.0);
}
