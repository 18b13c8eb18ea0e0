#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace {

// The discounted payment is carried from one payment to the next rather than
// a payment and a divisor apart: both of those may leave the range of a
// double over a long series while their quotient is still an ordinary
// number. Once it has become 0 every later payment is worth 0 as well.
//
// A series may hold two billion payments. Past the step budget, the walk
// goes on to the start of a block, steps through one block to measure what
// it is worth and how much less the next one is (the ratio x), and adds
// the remaining whole blocks as a geometric series in x; the payments left
// after them are stepped again.
int discount_compound(double g, int n, fc::Escalation &escalation, double amount, double &total,
                      int timing) {
    const double per_period = 1 / g;
    double worth = amount;
    int64_t i = timing;
    const auto step = [&] {
        worth *= per_period * escalation.next();
        total += worth;
        ++i;
        return fc::cf_within_bound(total);
    };
    const auto negligible = [&] { return worth * 0x1p60 < total; };
    const auto skip_blocks = [&] {
        const int64_t block = escalation.per_block();
        const double before = total, start = worth;
        for (int64_t k = 0; k < block; ++k)
            if (!step()) return false;
        const double block_worth = total - before, x = worth / start;
        const int64_t blocks = (n - i) / block;
        total += block_worth * x * fc::growth_sum(x, blocks);
        worth *= std::pow(x, double(blocks));
        i += blocks * block;
        return fc::cf_within_bound(total);
    };
    return fc::walk_escalating(i, n, fc::escalating_step_budget + timing, escalation, step, negligible,
                               skip_blocks);
}

// The payment with counter j lies j / k compounding periods after the
// start: compound discounting over the whole compounding periods, simple
// over the fraction. The compound part is again carried along, one
// compounding period at a time. Past the step budget the remaining whole
// blocks are added as a geometric series, as above: a block holds whole
// compounding periods, so each block is worth the one before times the
// same ratio.
int discount_short_period(double interest, int n, fc::Escalation &escalation, double amount,
                          double &total, int timing, int pay_period, int comp_period) {
    const double rc = fsirtp(interest, comp_period);
    const double k = static_cast<double>(pay_period / comp_period);
    const double per_comp = 1 / (1 + rc);
    double worth = amount;  // the payment discounted over the whole periods passed
    double periods = 0;
    int64_t j = 1;
    int64_t i = timing;
    const auto step = [&] {
        worth *= escalation.next();
        double whole;
        const double fraction = std::modf(static_cast<double>(j) / k, &whole);
        for (; periods < whole; ++periods) worth *= per_comp;
        total += worth / (1 + fraction * rc);
        ++i;
        ++j;
        return fc::cf_within_bound(total);
    };
    const auto negligible = [&] { return worth * 0x1p60 < total; };
    const auto skip_blocks = [&] {
        const int64_t block = escalation.per_block();
        const double before = total, start = worth;
        for (int64_t b = 0; b < block; ++b)
            if (!step()) return false;
        const double block_worth = total - before, x = worth / start;
        const int64_t blocks = (n - i) / block;
        total += block_worth * x * fc::growth_sum(x, blocks);
        worth *= std::pow(x, double(blocks));
        i += blocks * block;
        j += blocks * block;
        periods += double(blocks * block) / k;
        return fc::cf_within_bound(total);
    };
    return fc::walk_escalating(i, n, fc::escalating_step_budget + timing, escalation, step, negligible,
                               skip_blocks);
}

}  // namespace

// Present value of an escalating series: payments that grow by `growth`
// once a year, a year being `pay_period` payments.
int fscfpae(int no_pays, int pay_period, double interest, double amount, double *result,
            int timing, int speriod_opt, int comp_period, double growth) {
    const int status = fc::cf_check_escalating(no_pays, pay_period, interest, amount, timing,
                                               speriod_opt, comp_period, growth);
    if (status != 0) return status;

    // A payment in advance is already at the start and opens the first block.
    fc::Escalation escalation(growth, pay_period, timing);
    double total = timing == 1 ? amount : 0;
    int code = fc::cf_within_bound(total) ? 0 : -9;
    if (code == 0) {
        if (fc::cf_short_period(speriod_opt, pay_period, comp_period))
            code = discount_short_period(interest, no_pays, escalation, amount, total, timing,
                                         pay_period, comp_period);
        else
            code = discount_compound(fc::cf_period_growth(interest, pay_period, comp_period),
                                     no_pays, escalation, amount, total, timing);
    }
    *result = total;
    return code;
}
