#include <cmath>

#include "fincalc.h"
#include "portfolio_impl.h"

// Internal and time-weighted yearly returns of an account over periods of
// uneven length. Each record's date opens a period and the next record's
// date closes it, so the last record only closes the last period.
int fseqprx(const eq_dated_period *records, int n, double *irr_out, double *twr_out) {
    *irr_out = 0;
    *twr_out = 0;
    if (n <= 0) return -1;
    for (int i = 0; i < n; ++i) {
        const eq_dated_period &p = records[i];
        if (!(p.end_balance >= 0) || !std::isfinite(p.end_balance) || !std::isfinite(p.contribution))
            return -2;
    }

    const fc::WorkArray<cf_xct> flows = fc::zeroed_array<cf_xct>(static_cast<size_t>(n) + 1);
    if (flows == nullptr) return -19;
    cf_xct *f = flows.get();

    double product = 1, years = 0, previous = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const eq_dated_period &p = records[i];
        // The period's length in years comes from its dates; dates that do
        // not move forward give no period to measure.
        const double length = fspfd(p.date, records[i + 1].date, 1);
        if (!(length > 0)) return -5;
        const double r = fc::period_return(previous, p.contribution, p.end_balance);
        previous = p.end_balance;
        // The record's own rate is left at 0: the rate search writes its
        // trial rate into every record before it values the series.
        f[i] = {p.contribution, length, 0};
        product *= 1 + r;
        if (product <= -1) return -9;
        years += length;
    }

    // The final balance comes out when the last period closes; a single
    // record closes no period and leaves nothing.
    f[n - 1] = {n >= 2 ? -records[n - 2].end_balance : 0, 0, 0};

    // A product below 0 has no real root, and one past the range of a double
    // no finite rate: neither is a time-weighted return.
    const double twr = std::pow(product, 1 / years) - 1;
    if (!(twr > -1) || std::isinf(twr)) return -9;
    *twr_out = twr;

    double value_at_seed;
    return fscfpix(n, 1, f, twr, irr_out, &value_at_seed, 1, 0.0);
}
