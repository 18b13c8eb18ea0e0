// The future value of an escalating series at any count: compound interest
// as a walk, and the short period option. Internal: nothing here is
// exported.
#ifndef FINCALC_ESCALATING_FUTURE_IMPL_H
#define FINCALC_ESCALATING_FUTURE_IMPL_H

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "cashflow_impl.h"
#include "escalating_short_future_impl.h"
#include "escalating_walk_impl.h"

namespace fc {

// Future value under compound interest: the balance grows by one period and
// the next payment is added. The measured block carries beside the balance
// what its payments alone come to (b) and the growth of one block (a); the
// payments of each later block are x times those of the one before, so
// after m more blocks the balance is a^m T + b x (a^m - x^m) / (a - x).
struct FutureCompound {
    struct State {
        int64_t i;
        double total;
        Escalation escalation;
        double payment;
    };
    struct Measure {
        State after;
        double a, b, x;
    };

    double g, r;

    bool step(State &s) const {
        s.payment *= s.escalation.next();
        s.total += s.total * r;
        s.total += s.payment;
        ++s.i;
        return within_bound(s.total);
    }
    static bool settled(const State &) { return false; }  // a growing balance never settles
    bool measure(const State &start, Measure &m) const {
        m.after = start;
        m.a = 1;
        m.b = 0;
        for (int64_t k = 0; k < start.escalation.per_block(); ++k) {
            if (!step(m.after)) return false;
            m.a *= g;
            m.b = m.b * g + m.after.payment;
        }
        m.x = block_ratio(m.after.payment, start.payment);
        return true;
    }
    static bool jump(State &s, const Measure &m, int64_t n) {
        const int64_t block = s.escalation.per_block();
        const int64_t blocks = (n - s.i) / block;
        const double am = std::pow(m.a, double(blocks)), xm = std::pow(m.x, double(blocks));
        const double later =
            m.a == m.x ? m.b * double(blocks) * xm : m.b * m.x * (am - xm) / (m.a - m.x);
        s.total = am * s.total + later;
        s.payment *= xm;
        s.i += blocks * block;
        return within_bound(s.total);
    }
};

// The future value of n payments of one series, for any number of counts n;
// the arguments have passed the series' checks.
class FutureValueWalk {
  public:
    FutureValueWalk(int pay_period, double interest, double amount, int timing, int speriod_opt,
                    int comp_period, double growth)
        : short_period_(cf_short_period(speriod_opt, pay_period, comp_period)), timing_(timing),
          opening_(timing == 1 ? amount : 0),
          g_(cf_period_growth(interest, pay_period, comp_period)),
          compound_(FutureCompound{g_, g_ - 1},
                    {timing, opening_, Escalation(growth, pay_period, timing), amount},
                    escalating_step_budget + timing),
          // (a compounding code of 0 never takes the short-period path)
          short_(pay_period, interest, amount, timing, short_period_ ? comp_period : pay_period,
                 growth) {}

    // 0 with the value in `total`, or -9 with the total reached.
    int value(int n, double &total) {
        if (short_period_) return short_value(n, total);
        total = opening_;
        if (!within_bound(total)) return -9;
        if (compound_.value(n, total) != 0) return -9;
        // Paid in advance, the balance grows once more to the end of the last period.
        if (timing_ == 1) {
            total += total * (g_ - 1);
            if (!within_bound(total)) return -9;
        }
        return 0;
    }
    // Values later counts from the walk to n payments.
    void keep(int n) {
        if (!short_period_) compound_.keep(n);
    }
    // Counts will be asked for one by one, in `direction` (+1 or -1): with
    // the short period option, after the first they are summed a few at a
    // time.
    void expect_walk(int direction) {
        if (short_period_) direction_ = direction;
    }

  private:
    static constexpr int together = FutureShortPeriod::together;

    int short_value(int n, double &total) {
        for (int c = 0; c < known_; ++c)
            if (known_counts_[c] == n) {
                total = known_totals_[c];
                return known_codes_[c];
            }
        const int64_t top = direction_ < 0 ? int64_t{n} : int64_t{n} + together - 1;
        if (!walked_one_ || direction_ == 0 || top - (together - 1) < 1 || top > INT_MAX) {
            walked_one_ = true;
            return short_.value(n, total);
        }
        short_.values(top, known_totals_, known_codes_);
        known_ = together;
        for (int c = 0; c < together; ++c) known_counts_[c] = top - c;
        return short_value(n, total);
    }

    bool short_period_;
    int timing_;
    double opening_;
    double g_;
    EscalatingWalk<FutureCompound> compound_;
    FutureShortPeriod short_;
    int direction_ = 0;
    bool walked_one_ = false;
    int known_ = 0;
    std::array<int64_t, together> known_counts_{};
    FutureShortPeriod::Totals known_totals_{};
    FutureShortPeriod::Codes known_codes_{};
};

}  // namespace fc

#endif
