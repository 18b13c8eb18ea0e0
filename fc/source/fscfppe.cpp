#include <cmath>

#include "fincalc.h"
#include "cashflow_search_impl.h"

// The first payment of an escalating series worth `pres_value` at its start,
// stepped from the level payment for the same value.
int fscfppe(int no_pays, int pay_period, double interest, double *result, double pres_value,
            int timing, int speriod_opt, int comp_period, double growth) {
    if (!(growth >= -1 && growth <= 1)) return -1;
    const double level = fspvp(comp_period, pay_period, no_pays, interest, pres_value, speriod_opt, timing);
    if (level < 0) {
        *result = 0;
        return static_cast<int>(level);
    }
    if (std::fabs(growth) < 1e-06) {
        *result = level;
        return 0;
    }

    // Start from the level payment; the payment of the last year discounted
    // back by the growth marks how far the answer may lie.
    const double years = static_cast<double>(no_pays) / pay_period;
    const double spread = std::fabs(level - level / std::pow(1 + growth, years));
    double step = spread < 1e-06 ? level / 100 : spread / 4;

    const auto value_at = [&](double amount, double &value) {
        return fscfpae(no_pays, pay_period, interest, amount, &value, timing, speriod_opt,
                       comp_period, growth);
    };
    double amount = level, value;
    if (const int status = value_at(amount, value)) return status;
    if (value > pres_value) step = -step;

    int status = fc::step_search<fc::cf_first_payment_search>(pres_value, amount, step, value, value_at);
    *result = amount;
    if (status == 0 && std::fabs(pres_value - value) > std::fabs(pres_value * 1e-05)) status = 3;
    if (status < 0) *result = 0;
    return status;
}
