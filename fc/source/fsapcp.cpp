#include "fincalc.h"

// Value at the end of one compounding period of the unit payments made
// inside it, each earning simple interest for the rest of the period.
double fsapcp(int comp_period, int pay_period, double rate, int timing) {
    const double q = static_cast<double>(pay_period) / comp_period;
    const double interest_periods = timing == 0 ? (q - 1) / 2 : (q + 1) / 2;
    return q + interest_periods * rate;
}
