#include <cmath>
#include <limits>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "xct_impl.h"

namespace {

// What one unit at the end of each period is worth at the start, kept as
// mantissa x 2^exponent. Over a long or steep series the discount factor
// may pass what a double holds in either direction while the flows it
// discounts are still ordinary numbers; kept scaled, it only fails where a
// discounted flow really does.
class Worth {
  public:
    // Discounts by base^t (base > 0, t >= 0) with `inverse` = base^-t,
    // worked out by the caller; an inverse out of range is retaken in
    // binary logarithms.
    void discount(double base, double t, double inverse) {
        if (inverse >= 0x1p-500 && inverse <= 0x1p500) {
            mantissa_ *= inverse;
        } else if (std::isnormal(inverse)) {
            int e;
            mantissa_ *= std::frexp(inverse, &e);
            exponent_ += e;
        } else {
            const double bits = -t * std::log2(base);
            if (std::isinf(bits)) {
                exponent_ += bits;
            } else {
                const double whole = std::floor(bits);
                mantissa_ *= std::exp2(bits - whole);
                exponent_ += whole;
            }
        }
        if (!(mantissa_ >= 0x1p-500 && mantissa_ <= 0x1p500)) {
            int e;
            mantissa_ = std::frexp(mantissa_, &e);
            exponent_ += e;
        }
    }

    // What `amount` at the end of the periods so far is worth at the start.
    double of(double amount) const {
        if (exponent_ == 0) return amount * mantissa_;
        if (amount == 0) return 0;
        // Worth both beyond every bound and below every bound is no number.
        if (std::isnan(exponent_)) return std::numeric_limits<double>::quiet_NaN();
        const int shift = exponent_ > 4000 ? 4000 : exponent_ < -4000 ? -4000 : static_cast<int>(exponent_);
        if (shift < 0) return std::ldexp(amount, shift) * mantissa_;
        return std::ldexp(amount * mantissa_, shift);
    }

  private:
    double mantissa_ = 1;
    double exponent_ = 0;  // a whole number; may go beyond any int
};

// The discount over one record's period, worked out again only for a rate
// or a length that differs from the record before: regular series, and
// every trial of a rate search, take one logarithm and one exponential.
class PeriodDiscount {
  public:
    explicit PeriodDiscount(int comp_period) : comp_period_(comp_period) {}

    // 0 with 1 + r in `base` and (1 + r)^-t in `inverse`, or -7 for a
    // period rate r of -1 or below.
    int operator()(double prate, double t, double &base, double &inverse) {
        if (!(prate == prate_)) {
            prate_ = prate;
            const double r = comp_period_ == 0 ? std::exp(prate) - 1 : fc::rate_per_period(prate, comp_period_);
            bad_ = !(r > -1);
            base_ = 1 + r;
            log_base_ = std::log(base_);
            t_ = -1;
        }
        if (bad_) return -7;
        if (!(t == t_)) {
            t_ = t;
            inverse_ = std::exp(-t * log_base_);
        }
        base = base_;
        inverse = inverse_;
        return 0;
    }

  private:
    int comp_period_;
    double prate_ = std::numeric_limits<double>::quiet_NaN();
    bool bad_ = false;
    double base_ = 1;
    double log_base_ = 0;
    double t_ = -1;
    double inverse_ = 1;
};

}  // namespace

// Present value of cash flows at uneven times, each discounted through every
// period before it at that period's own rate.
int fscfpax(int no_cflows, int comp_period, const cf_xct *xct, double *result, int timing) {
    if (const int code = fc::xct_check(no_cflows, comp_period, timing)) return code;

    // In advance the first flow falls at time 0 and each later flow opens
    // its period; in arrears each flow closes its period.
    const int offset = timing;
    double total = timing == 1 ? xct[0].amount : 0;
    int code = fc::cf_within_bound(total) ? 0 : -9;
    Worth worth;
    PeriodDiscount period(comp_period);
    for (int i = 0; code == 0 && i < no_cflows - offset; ++i) {
        const double t = xct[i].perlen;
        if (!(t >= 0)) {
            code = -9;
            break;
        }
        double base, inverse;
        if ((code = period(xct[i].prate, t, base, inverse)) != 0) break;
        worth.discount(base, t, inverse);
        total += worth.of(xct[i + offset].amount);
        if (!fc::cf_within_bound(total)) code = -9;
    }
    *result = total;
    return code;
}
