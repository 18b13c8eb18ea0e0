#include <climits>
#include <cmath>

#include "fincalc.h"
#include "portfolio_impl.h"

// Returns of an account over `n` even periods, `eval_period` of them a year:
// the internal (money-weighted) rate, the time-weighted rate a year, and the
// mean and sample standard deviation of the periodic returns.
int fseqpr(const eq_period *records, int n, int eval_period, double *irr_out, double *twr_out,
           double *avg_out, double *stdev_out) {
    *irr_out = 0;
    *twr_out = 0;
    if (n <= 0 || n == INT_MAX) return -1;  // the flows are one more than the periods
    if (eval_period <= 0 || eval_period > 365) return -4;
    for (int i = 0; i < n; ++i) {
        const eq_period &p = records[i];
        if (!(p.end_balance >= 0) || !std::isfinite(p.end_balance) || !std::isfinite(p.contribution))
            return -2;
    }

    const fc::WorkArray<double> work = fc::zeroed_array<double>(static_cast<size_t>(n) + 1);
    if (work == nullptr) return -19;
    double *w = work.get();

    double product = 1, previous = 0;
    for (int i = 0; i < n; ++i) {
        w[i] = fc::period_return(previous, records[i].contribution, records[i].end_balance);
        product *= 1 + w[i];
        previous = records[i].end_balance;
    }
    const double total = product - 1;
    // A product past the range of a double has no yearly rate either.
    if (total < -1 || std::isinf(total)) return -9;
    const double twr = std::pow(1 + total, static_cast<double>(eval_period) / n) - 1;

    fssta(w, avg_out, n);
    double variance;
    if (fsstv(w, n, stdev_out, *avg_out, &variance) < 0) {
        *stdev_out = 0;
        *avg_out = 0;
    }

    // Nor has a product whose yearly rate passes that range (fewer periods
    // than a year raise the product to a power above 1); the period returns'
    // mean and deviation are written all the same.
    if (std::isinf(twr)) return -9;

    // The account from the investor's side: contributions paid in at the
    // start of each period, the final balance taken out at the end.
    for (int i = 0; i < n; ++i) w[i] = -records[i].contribution;
    w[n] = records[n - 1].end_balance;
    double value_at_seed;
    const int status = fscfpi(n + 1, eval_period, w, twr, irr_out, &value_at_seed, 1, 0, 1, 0.0);
    if (status >= 0) *twr_out = twr;
    return status;
}
