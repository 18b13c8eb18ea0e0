#include <cmath>

#include "fincalc.h"

// What the first `count` unit payments of a compounding period are worth,
// under simple interest, where that part of the period ends. The whole payments per compounding
// period are counted in doubles so that no code pair can trap the division.
double fsapcpp(int comp_period, int pay_period, double rate, int timing, int count) {
    const double q = std::trunc(static_cast<double>(pay_period) / comp_period);
    const double f = count / q;
    const double interest_periods =
        timing == 0 ? (static_cast<double>(count) - 1) / 2 : (static_cast<double>(count) + 1) / 2;
    return (q + interest_periods * rate) * f;
}
