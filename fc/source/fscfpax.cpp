#include <cmath>
#include <limits>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "xct_impl.h"

namespace {

// The rate per compounding period of an annual rate, formed here in place.
double period_rate(double prate, int comp_period) {
    if (comp_period == 0) return std::exp(prate) - 1;
    return fc::rate_per_period(prate, comp_period);
}

// The running discount factor as mantissa x 2^exponent. Over a long or
// steep series the factor itself may pass what a double holds in either
// direction while the flows it discounts are still ordinary numbers; kept
// scaled, it only ever fails where the discounted flow really does.
class Discount {
  public:
    // Multiplies by base^t, base > 0, t >= 0, `power` being pow(base, t).
    void multiply(double base, double t, double power) {
        if (power >= 0x1p-500 && power <= 0x1p500) {
            mantissa_ *= power;
        } else if (std::isnormal(power)) {
            int e;
            mantissa_ *= std::frexp(power, &e);
            exponent_ += e;
        } else {
            // The power itself is out of range: take it in binary logarithms.
            const double bits = t * std::log2(base);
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

    // amount / factor; 0 for a nothing, a very large factor or none at all.
    double divide(double amount) const {
        if (exponent_ == 0) return amount / mantissa_;
        if (amount == 0) return 0;
        // A factor both beyond every bound and below every bound is no number.
        if (std::isnan(exponent_)) return std::numeric_limits<double>::quiet_NaN();
        const int shift = exponent_ > 4000 ? 4000 : exponent_ < -4000 ? -4000 : static_cast<int>(exponent_);
        if (shift > 0) return std::ldexp(amount, -shift) / mantissa_;
        return std::ldexp(amount / mantissa_, -shift);
    }

  private:
    double mantissa_ = 1;
    double exponent_ = 0;  // a whole number; may go beyond any int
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
    Discount discount;
    fc::PeriodPower power;
    for (int i = 0; code == 0 && i < no_cflows - offset; ++i) {
        const double t = xct[i].perlen;
        if (!(t >= 0)) {
            code = -9;
            break;
        }
        const double r = period_rate(xct[i].prate, comp_period);
        if (!(r > -1)) {
            code = -7;
            break;
        }
        discount.multiply(1 + r, t, power(1 + r, t));
        total += discount.divide(xct[i + offset].amount);
        if (!fc::cf_within_bound(total)) code = -9;
    }
    *result = total;
    return code;
}
