#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

namespace {

// Half-up rounding to cents, the unit every amount of the schedule ends in.
double cents(double x) { return std::floor((x + 0.005) * 100) / 100; }

// The rounding the caller asked for on the interest parts of the first pass.
double round_interest(double x, int decimals) {
    if (decimals == 2) return cents(x);
    if (decimals == 4) return std::floor((x + 5e-05) * 10000) / 10000;
    return x;
}

// Payments at the end of each period: each row's interest accrues on the
// balance left by the row before.
void end_of_period_rows(int n, double g, double pv, double pmt, double *interest_part,
                        double *principal_part, double *balance, int decimals) {
    interest_part[0] = round_interest(pv * g, decimals);
    principal_part[0] = pmt - interest_part[0];
    balance[0] = pv - principal_part[0];
    for (int j = 1; j < n; ++j) {
        interest_part[j] = round_interest(balance[j - 1] * g, decimals);
        principal_part[j] = pmt - interest_part[j];
        balance[j] = balance[j - 1] - principal_part[j];
    }
}

// Payments at the start of each period: the first payment carries no
// interest, and each balance here already holds the interest that accrues
// until the next payment.
void start_of_period_rows(int n, double g, double pv, double pmt, double *interest_part,
                          double *principal_part, double *balance, int decimals) {
    interest_part[0] = 0;
    double b = pv - pmt;
    interest_part[1] = round_interest(b * g, decimals);
    balance[0] = b + interest_part[1];
    principal_part[0] = pmt;
    principal_part[1] = pmt - interest_part[1];
    for (int j = 1; j + 1 < n; ++j) {
        b = balance[j - 1] - pmt;
        interest_part[j + 1] = round_interest(b * g, decimals);
        balance[j] = b + interest_part[j + 1];
        principal_part[j + 1] = pmt - interest_part[j + 1];
    }
}

// Brings the interest parts to cents and rebuilds the other two columns
// from them; the balances become what is left right after each payment.
// Interest is not recomputed from the rounded balances.
void round_to_cents(int n, double pv, double pmt, int timing, double *interest_part,
                    double *principal_part, double *balance) {
    interest_part[0] = cents(interest_part[0]);
    principal_part[0] = pmt - interest_part[0];
    balance[0] = timing == 1 ? pv - pmt : pv - principal_part[0];
    for (int j = 1; j < n; ++j) {
        interest_part[j] = cents(interest_part[j]);
        principal_part[j] = pmt - interest_part[j];
        balance[j] = timing == 1 ? balance[j - 1] - pmt + interest_part[j]
                                 : balance[j - 1] - principal_part[j];
    }
}

}  // namespace

// The repayment schedule of a loan paid off by a fixed periodic payment: the
// interest part, principal part and remaining balance of every payment.
int fspvpc(int comp_period, int pay_period, int no_pays, double interest, double pres_value,
           int timing, double amount, double *interest_part, double *principal_part,
           double *balance, int decimals) {
    const int n = no_pays;
    if (n < 2 || !(interest > 0) || !(interest <= 1) || !(pres_value > 0) || !(amount > 0))
        return -1;
    if (timing != 0 && timing != 1) return -2;
    if (!fc::valid_comp_code(comp_period) || !fc::valid_pay_code(pay_period)) return -4;

    const double k = fc::comp_periods_per_payment(comp_period, pay_period);
    const double i = fc::annuity_rate(interest, comp_period, pay_period);
    const double g = std::pow(1 + i, k) - 1;
    const double pmt = std::floor(amount * 100 + 0.5) / 100;
    const double pv = std::ceil(pres_value * 100) / 100;

    if (timing == 0)
        end_of_period_rows(n, g, pv, pmt, interest_part, principal_part, balance, decimals);
    else
        start_of_period_rows(n, g, pv, pmt, interest_part, principal_part, balance, decimals);
    if (decimals != 2) round_to_cents(n, pv, pmt, timing, interest_part, principal_part, balance);

    // The last payment clears whatever is left; its interest part stands.
    balance[n - 1] = 0;
    principal_part[n - 1] = balance[n - 2];
    return 0;
}
