#include <cmath>

#include "fincalc.h"
#include "cashflow_search_impl.h"

// The first deposit of an escalating series that grows to `fut_value` by the
// end of its last period, stepped from the level deposit for the same value.
int fscffpe(int no_pay, int pay_period, double interest, double *result, double fut_value,
            int timing, int speriod_opt, int comp_period, double growth) {
    if (!(growth >= -1 && growth <= 1)) return -1;
    const double level = fsfvp(fut_value, pay_period, no_pay, interest, comp_period, speriod_opt, timing);
    if (level < 0) return static_cast<int>(level);

    // Whole years only: the growth of the years the deposits fill.
    const double years = static_cast<double>(no_pay / pay_period);
    const double spread = std::fabs(level - level / std::pow(1 + growth, years));
    double step = spread < 1e-06 ? 0.001 : spread / 4;

    const auto value_at = [&](double amount, double &value) {
        return fscffae(no_pay, pay_period, interest, amount, &value, timing, speriod_opt,
                       comp_period, growth);
    };
    double amount = level, value;
    if (const int status = value_at(amount, value)) return status;
    if (value > fut_value) step = -step;

    int status = fc::step_search<fc::cf_first_payment_search>(fut_value, amount, step, value, value_at);
    *result = amount;
    if (status == 0 && std::fabs(fut_value - value) > std::fabs(fut_value * 1e-05)) status = 3;
    if (status < 0) *result = 0;
    return status;
}
