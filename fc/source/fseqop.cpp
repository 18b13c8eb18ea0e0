#include <cfloat>
#include <cmath>

#include "fincalc.h"

// Value of a European call on a stock priced `price` with exercise price
// `call_price`, `exp_time` years to run, a continuous risk-free rate and the
// yearly variance of the stock's return (the Black-Scholes formula).
double fseqop(double price, double call_price, double exp_time, double discount_rate,
              double variance) {
    if (!(price > 0) || !(call_price > 0) || std::isinf(price) || std::isinf(call_price)) return -1;
    if (!(discount_rate > 0 && discount_rate <= 1)) return -2;
    if (!(exp_time > 0) || std::isinf(exp_time)) return -3;
    if (!(variance >= 0) || std::isinf(variance)) return -7;

    const double spread = std::sqrt(variance * exp_time);
    if (spread == 0) return -17;  // no volatility over the option's life

    const double d1 = (std::log(price / call_price) + (discount_rate + variance / 2) * exp_time) / spread;
    const double d2 = d1 - spread;
    const double strike_now = call_price * std::exp(-discount_rate * exp_time);
    const double value = price * fsstp(d1) - strike_now * fsstp(d2);
    if (value >= 0) return value;
    // Far out of the money both probabilities come out as the same few units
    // of rounding, and the difference may dip below 0 by as much: that is a
    // worthless option, not a failure.
    if (value > -DBL_EPSILON * (price + strike_now)) return 0;
    return -17;
}
