// The present value of an escalating series at any count: its two paths
// (compound interest, and simple interest inside a compounding period) as
// walks. Internal: nothing here is exported.
#ifndef FINCALC_ESCALATING_PRESENT_IMPL_H
#define FINCALC_ESCALATING_PRESENT_IMPL_H

#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "escalating_walk_impl.h"

namespace fc {

// Steps one block of a present-value path from a block start: what the
// block is worth, and the ratio by which the discounted payment, and so
// each later block, shrinks over it. False when the total passes the bound.
template <class Path, class State, class Measure>
bool measure_present_block(const Path &path, const State &start, Measure &m) {
    m.after = start;
    for (int64_t k = 0; k < start.escalation.per_block(); ++k)
        if (!path.step(m.after)) return false;
    m.block_worth = m.after.total - start.total;
    m.x = m.after.worth / start.worth;
    return true;
}

// Present value under compound interest. The discounted payment is carried
// from one payment to the next rather than a payment and a divisor apart:
// both of those may leave the range of a double over a long series while
// their quotient is still an ordinary number. Once it has become 0 every
// later payment is worth 0 as well.
struct PresentCompound {
    struct State {
        int64_t i;
        double total;
        Escalation escalation;
        double worth;
    };
    // The block measured: what it is worth and how much less the next one is.
    struct Measure {
        State after;
        double block_worth, x;
    };

    double per_period;  // the discount of one payment period

    bool step(State &s) const {
        s.worth *= per_period * s.escalation.next();
        s.total += s.worth;
        ++s.i;
        return within_bound(s.total);
    }
    static bool settled(const State &s) { return s.worth * 0x1p60 < s.total; }
    bool measure(const State &start, Measure &m) const {
        return measure_present_block(*this, start, m);
    }
    static bool jump(State &s, const Measure &m, int64_t n) {
        const int64_t block = s.escalation.per_block();
        const int64_t blocks = (n - s.i) / block;
        s.total += m.block_worth * m.x * growth_sum(m.x, blocks);
        s.worth *= std::pow(m.x, double(blocks));
        s.i += blocks * block;
        return within_bound(s.total);
    }
};

// Present value with simple interest inside a compounding period: payment
// j (counted from 1) falls j / k compounding periods in; it is discounted
// compound over the whole compounding periods (carried along, one at a
// time) and simple over the fraction. A block holds whole compounding
// periods, so each block is worth the one before times the same ratio.
struct PresentShortPeriod {
    struct State {
        int64_t i;
        double total;
        Escalation escalation;
        double worth;  // the payment discounted over the whole periods passed
        double periods;
        int64_t j;
    };
    struct Measure {
        State after;
        double block_worth, x;
    };

    double rc, k, per_comp;

    bool step(State &s) const {
        s.worth *= s.escalation.next();
        double whole;
        const double fraction = std::modf(static_cast<double>(s.j) / k, &whole);
        for (; s.periods < whole; ++s.periods) s.worth *= per_comp;
        s.total += s.worth / (1 + fraction * rc);
        ++s.i;
        ++s.j;
        return within_bound(s.total);
    }
    static bool settled(const State &s) { return s.worth * 0x1p60 < s.total; }
    bool measure(const State &start, Measure &m) const {
        return measure_present_block(*this, start, m);
    }
    bool jump(State &s, const Measure &m, int64_t n) const {
        const int64_t block = s.escalation.per_block();
        const int64_t blocks = (n - s.i) / block;
        s.total += m.block_worth * m.x * growth_sum(m.x, blocks);
        s.worth *= std::pow(m.x, double(blocks));
        s.i += blocks * block;
        s.j += blocks * block;
        s.periods += double(blocks * block) / k;
        return within_bound(s.total);
    }
};

// The present value of the first n payments of one series, for any number
// of counts n; the arguments have passed the series' checks.
class PresentValueWalk {
  public:
    PresentValueWalk(int pay_period, double interest, double amount, int timing, int speriod_opt,
                     int comp_period, double growth)
        // A payment in advance is already at the start and opens the first block.
        : opening_(timing == 1 ? amount : 0),
          short_period_(cf_short_period(speriod_opt, pay_period, comp_period)),
          compound_(PresentCompound{1 / cf_period_growth(interest, pay_period, comp_period)},
                    {timing, opening_, Escalation(growth, pay_period, timing), amount},
                    escalating_step_budget + timing),
          short_(short_period_rates(interest, pay_period, comp_period),
                 {timing, opening_, Escalation(growth, pay_period, timing), amount, 0, 1},
                 escalating_step_budget + timing) {}

    // 0 with the value in `total`, or -9 with the total reached.
    int value(int n, double &total) {
        if (!within_bound(opening_)) {
            total = opening_;
            return -9;
        }
        return short_period_ ? short_.value(n, total) : compound_.value(n, total);
    }
    // Values later counts from the walk to n payments.
    void keep(int n) {
        if (short_period_) short_.keep(n);
        else compound_.keep(n);
    }

  private:
    static PresentShortPeriod short_period_rates(double interest, int pay_period, int comp_period) {
        if (!cf_short_period(1, pay_period, comp_period)) return {0, 1, 1};
        const double rc = fsirtp(interest, comp_period);
        return {rc, static_cast<double>(pay_period / comp_period), 1 / (1 + rc)};
    }

    double opening_;
    bool short_period_;
    EscalatingWalk<PresentCompound> compound_;
    EscalatingWalk<PresentShortPeriod> short_;
};

}  // namespace fc

#endif
