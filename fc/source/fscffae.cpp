#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// Grows the balance by one period and adds the next payment; paid in
// advance, the balance grows once more to the end of the last period.
int accumulate_compound(double g, int n, fc::Escalation &escalation, double payment,
                        double &total, int timing) {
    const double r = g - 1;
    for (int i = timing; i < n; ++i) {
        payment *= escalation.next();
        total += total * r;
        total += payment;
        if (!fc::cf_within_bound(total)) return -9;
    }
    if (timing == 1) {
        total += total * r;
        if (!fc::cf_within_bound(total)) return -9;
    }
    return 0;
}

// Every payment, first to last, carried to the end on its own: a payment
// that earns j payment periods gets simple interest inside a compounding
// period, otherwise compound interest over the whole compounding periods and
// simple interest on the grown amount for the payment periods left over.
// Runs of k payments share their whole compounding periods, so the power is
// taken once a run.
int accumulate_short_period(double interest, int n, fc::Escalation &escalation, double payment,
                            double &total, int timing, int pay_period, int comp_period) {
    const double rp = fsirtp(interest, pay_period);
    const double rc = fsirtp(interest, comp_period);
    const int64_t k = pay_period / comp_period;
    int64_t powered = -1;
    double compound = 0;
    for (int64_t m = 0; m < n; ++m) {
        payment *= escalation.next();
        const int64_t j = int64_t{n} - 1 - m + timing;
        double earned;
        if (j < k) {
            earned = payment * static_cast<double>(j) * rp;
        } else {
            if (j / k != powered) {
                powered = j / k;
                compound = std::pow(1 + rc, static_cast<double>(powered)) - 1;
            }
            const double grown = payment * compound;
            earned = grown + (payment + grown) * static_cast<double>(j % k) * rp;
        }
        total += payment + earned;
        if (!fc::cf_within_bound(total)) return -9;
    }
    return 0;
}

}  // namespace

// Future value, at the end of the last period, of an escalating series.
int fscffae(int no_cflows, int cflow_period, double interest, double amount, double *result,
            int timing, int speriod_opt, int comp_period, double growth) {
    *result = 0;
    const int status = fc::cf_check_escalating(no_cflows, cflow_period, interest, amount, timing,
                                               speriod_opt, comp_period, growth);
    if (status != 0) return status;

    int code;
    double total;
    if (fc::cf_short_period(speriod_opt, cflow_period, comp_period)) {
        // Each payment is carried on its own, the first one included.
        fc::Escalation escalation(growth, cflow_period, 0);
        total = 0;
        code = accumulate_short_period(interest, no_cflows, escalation, amount, total, timing,
                                       cflow_period, comp_period);
    } else {
        fc::Escalation escalation(growth, cflow_period, timing);
        total = timing == 1 ? amount : 0;
        code = fc::cf_within_bound(total) ? 0 : -9;
        if (code == 0)
            code = accumulate_compound(fc::cf_period_growth(interest, cflow_period, comp_period),
                                       no_cflows, escalation, amount, total, timing);
    }
    *result = total;
    return code;
}
