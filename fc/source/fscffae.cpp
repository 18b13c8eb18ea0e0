#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// Grows the balance by one period and adds the next payment; paid in
// advance, the balance grows once more to the end of the last period.
//
// A series may hold two billion payments. Past the step budget, the walk
// goes on to the start of a block and steps through one block, carrying
// beside the balance what the block's payments alone come to (b) and the
// growth of one block (a); the payments of each later block are x times
// those of the one before, so the remaining whole blocks are added at once:
// after m of them the balance is a^m T + b x (a^m - x^m) / (a - x). The
// payments left after them are stepped again.
int accumulate_compound(double g, int n, fc::Escalation &escalation, double payment,
                        double &total, int timing) {
    const double r = g - 1;
    int64_t i = timing;
    const auto step = [&] {
        payment *= escalation.next();
        total += total * r;
        total += payment;
        ++i;
        return fc::cf_within_bound(total);
    };
    const auto skip_blocks = [&] {
        const int64_t block = escalation.per_block();
        const double start_payment = payment;
        double a = 1, b = 0;
        for (int64_t k = 0; k < block; ++k) {
            if (!step()) return false;
            a *= g;
            b = b * g + payment;
        }
        const double x = payment / start_payment;
        const int64_t blocks = (n - i) / block;
        const double am = std::pow(a, double(blocks)), xm = std::pow(x, double(blocks));
        const double later = a == x ? b * double(blocks) * xm : b * x * (am - xm) / (a - x);
        total = am * total + later;
        payment *= xm;
        i += blocks * block;
        return fc::cf_within_bound(total);
    };
    const auto never = [] { return false; };  // a growing balance never settles
    if (fc::walk_escalating(i, n, fc::escalating_step_budget + timing, escalation, step, never, skip_blocks) != 0)
        return -9;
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
// taken once a run. Past the step budget the remaining whole blocks are
// added as a geometric series: a block spans whole compounding periods, so
// each is worth the one before times (1 + growth) / (1 + rc)^(periods a
// block).
int accumulate_short_period(double interest, int n, fc::Escalation &escalation, double payment,
                            double &total, int timing, int pay_period, int comp_period) {
    const double rp = fsirtp(interest, pay_period);
    const double rc = fsirtp(interest, comp_period);
    const int64_t k = pay_period / comp_period;
    int64_t powered = -1;
    double compound = 0;
    int64_t m = 0;
    const auto step = [&] {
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
        ++m;
        return fc::cf_within_bound(total);
    };
    const auto skip_blocks = [&] {
        const int64_t block = escalation.per_block();
        const double before = total, start = payment;
        for (int64_t b = 0; b < block; ++b)
            if (!step()) return false;
        const double block_worth = total - before;
        const double growth = payment / start;  // the block's escalation
        const double x = growth * std::pow(1 + rc, -static_cast<double>(block / k));
        const int64_t blocks = (n - m) / block;
        total += block_worth * x * fc::growth_sum(x, blocks);
        payment *= std::pow(growth, static_cast<double>(blocks));
        m += blocks * block;
        return fc::cf_within_bound(total);
    };
    const auto never = [] { return false; };  // each payment adds to the total
    return fc::walk_escalating(m, n, fc::escalating_step_budget, escalation, step, never, skip_blocks);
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
