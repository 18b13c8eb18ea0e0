// The quarterly series of the equity yield, valued without laying it out.
// Internal.
#ifndef FINCALC_EQUITY_IMPL_H
#define FINCALC_EQUITY_IMPL_H

#include <cfloat>
#include <cmath>

#include "cashflow_impl.h"

namespace fc {

// Holdings of up to this many years are laid out flow by flow (at most 2049
// flows, so a search of at most 103 valuations of 2049 flows) and solved by
// fscfpi on that array. Longer ones use `EquitySeries`, whose valuations
// take fixed work: laid out, their memory and work would grow with the
// count, to gigabytes near the longest, and beyond about 616 years the
// discount factor of the last quarters overflows at a rate near -1, so that
// a dividend that has shrunk to exactly 0 is valued as 0 times infinity and
// the search ends with an overflow no total had.
constexpr int equity_array_years = 512;

// The series of fseqdp: the purchase (-price), then for each of `years`
// years four equal quarterly dividends, `quarter` in the first year and
// (1 + growth) times the year before's after it, and the sale added to the
// last quarter. It is valued as fscfpa values it (four flows a year,
// quarterly compounding, flows at the ends of their quarters: flow i over
// g^(i + 1)), but summed in closed form: discounted, the dividends of year
// y are those of the first year times x^y, x = (1 + growth) / g^4, so they
// make a geometric sum.
class EquitySeries {
  public:
    EquitySeries(double price, double quarter, double growth, double sale, int years)
        : price_(price), quarter_(quarter), log_growth_(std::log(1 + growth)), sale_(sale),
          years_(years) {}

    // 0 and the present value at `rate`; -1 a rate below -1, or -9 with the
    // total in `total` when the running total of the flows passes the bound.
    int value(double rate, double &total) const {
        if (!(rate >= -1.0)) return -1;
        const double g = cf_period_growth(rate, 4, 4);
        // No flow after the purchase is negative, so the running total
        // rises from the purchase to the whole sum and is inside the bound
        // throughout when it is at both ends.
        total = -price_ * (1 / g);
        if (!within_bound(total)) return -9;
        // A sale past the largest double is an infinite flow, which no
        // discounting brings back.
        if (!std::isfinite(sale_)) {
            total = sale_;
            return -9;
        }
        const double log_g = std::log(g);
        total += dividends(1 / g, log_g) + sale_value(g, log_g);
        return within_bound(total) ? 0 : -9;
    }

  private:
    // The first year's dividends fall at g^-2 .. g^-5; the years add up as
    // sum x^y = (x^years - 1) / (x - 1), taken through expm1 so that a
    // ratio near 1 keeps its digits.
    double dividends(double v, double log_g) const {
        const double first_year = quarter_ * v * v * (1 + v + v * v + v * v * v);
        if (first_year == 0) return 0;
        const double log_x = log_growth_ - 4 * log_g;
        const double years = years_;
        if (log_x == -INFINITY) return first_year;  // a growth of -1: nothing after year one
        if (log_x == 0) return first_year * years;
        const double log_x_years = years * log_x;
        if (log_x_years <= 600) return first_year * (std::expm1(log_x_years) / std::expm1(log_x));
        // A sum past the range of a double, which the product may still be
        // inside: in logarithms, where the -1 of x^years - 1 no longer counts.
        return std::exp(std::log(first_year) + log_x_years - std::log(std::expm1(log_x)));
    }

    // The sale, flow 4 years, over g^(4 years + 1); through logarithms when
    // that power is outside the normal doubles.
    double sale_value(double g, double log_g) const {
        if (sale_ == 0) return 0;
        const double k = 4.0 * years_ + 1;
        const double power = std::pow(g, k);
        if (power >= DBL_MIN && power <= DBL_MAX) return sale_ / power;
        return std::exp(std::log(sale_) - k * log_g);
    }

    double price_;
    double quarter_;
    double log_growth_;
    double sale_;
    int years_;
};

}  // namespace fc

#endif
