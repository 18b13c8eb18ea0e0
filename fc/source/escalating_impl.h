// The walks of the escalating series, shared by their values and by the
// solvers that value one series at many counts. Internal: nothing here is
// exported.
//
// A walk takes the payments one at a time for the first
// escalating_step_budget of them, then on to the start of a block; past
// that it steps one whole block to measure it, adds the remaining whole
// blocks as a geometric series and steps the payments left after them.
// On the present-value paths and on the compound future-value path a
// payment's step does not depend on the count, so a walk to n payments
// begins with the walk to any smaller count: EscalatingWalk keeps such
// states (and the measured block) and values later counts from them, with
// the same arithmetic in the same order as a walk from the first payment.
#ifndef FINCALC_ESCALATING_IMPL_H
#define FINCALC_ESCALATING_IMPL_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fincalc.h"
#include "cashflow_impl.h"

namespace fc {

// Counts the payments of an escalating series into yearly blocks: a
// payment that opens a new block is (1 + growth) times the last one.
class Escalation {
  public:
    Escalation() = default;
    Escalation(double growth, int per_block, int already_taken)
        : step_(1 + growth), per_block_(per_block), taken_(already_taken) {}
    // Whether the next payment opens a new block.
    bool at_block_start() const { return taken_ == per_block_; }
    int per_block() const { return per_block_; }
    // The factor by which the next payment exceeds the previous one.
    double next() {
        if (taken_ == per_block_) {
            taken_ = 1;
            return step_;
        }
        ++taken_;
        return 1;
    }

  private:
    double step_ = 1;
    int per_block_ = 1;
    int taken_ = 0;
};

// Values one escalating series at any count. `Path` gives the state of a
// walk (with the payment index `i`, the running `total` and the
// `escalation`), `step` (false: the total passed the bound), `settled` (no
// later payment can move the total), `measure` (steps one block from a
// block start) and `jump` (adds the whole blocks after the measured one).
template <class Path>
class EscalatingWalk {
  public:
    using State = typename Path::State;

    EscalatingWalk(const Path &path, const State &start, int64_t budget_end)
        : path_(path), budget_end_(budget_end), initial_{start}, anchor_{start}, last_{start},
          furthest_{start} {}

    // The total of the first n payments (n >= the start's index): 0, or -9
    // past the bound with the total reached.
    int value(int64_t n, double &total) {
        Stepped s = stepped_to(n);
        if (s.stopped || s.state.i == n) {
            total = s.state.total;
            return s.status;
        }
        return beyond_budget(s.state, n, total);
    }

    // Keeps the walk to n payments (as far as it steps them one by one), so
    // that counts from n on are valued from there.
    void keep(int64_t n) { anchor_ = stepped_to(n); }

  private:
    // A walk through the payments stepped one by one; `stopped` when it
    // ended before its count (settled, status 0, or past the bound, -9).
    struct Stepped {
        State state;
        bool stopped = false;
        int status = 0;
    };

    // The walk to n payments, or to the block start after the budget when n
    // lies beyond it, continued from the furthest kept walk that fits.
    Stepped stepped_to(int64_t n) {
        Stepped s = initial_;
        for (const Stepped *kept : {&anchor_, &last_, &furthest_})
            if (kept->state.i <= n && kept->state.i > s.state.i) s = *kept;
        while (!s.stopped && s.state.i < n &&
               (s.state.i < budget_end_ || !s.state.escalation.at_block_start())) {
            if (!path_.step(s.state)) {
                s.stopped = true;
                s.status = -9;
            } else if (path_.settled(s.state)) {
                s.stopped = true;
            }
        }
        last_ = s;
        if (s.state.i > furthest_.state.i) furthest_ = s;
        return s;
    }

    // From the block start after the budget: the whole blocks at once when
    // there are two or more, then the payments left.
    int beyond_budget(State s, int64_t n, double &total) {
        if (n - s.i >= 2 * int64_t{s.escalation.per_block()}) {
            if (!measured_) {
                measured_ = true;
                measure_ok_ = path_.measure(s, measure_);
            }
            s = measure_.after;
            if (!measure_ok_ || !path_.jump(s, measure_, n)) {
                total = s.total;
                return -9;
            }
        }
        while (s.i < n)
            if (!path_.step(s)) {
                total = s.total;
                return -9;
            }
        total = s.total;
        return 0;
    }

    Path path_;
    int64_t budget_end_;
    Stepped initial_, anchor_, last_, furthest_;
    bool measured_ = false, measure_ok_ = false;
    typename Path::Measure measure_{};
};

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
        return cf_within_bound(s.total);
    }
    static bool settled(const State &s) { return s.worth * 0x1p60 < s.total; }
    bool measure(const State &start, Measure &m) const { return measure_present_block(*this, start, m); }
    static bool jump(State &s, const Measure &m, int64_t n) {
        const int64_t block = s.escalation.per_block();
        const int64_t blocks = (n - s.i) / block;
        s.total += m.block_worth * m.x * growth_sum(m.x, blocks);
        s.worth *= std::pow(m.x, double(blocks));
        s.i += blocks * block;
        return cf_within_bound(s.total);
    }
};

// Present value with simple interest inside a compounding period: payment
// j (counted from 1) falls j / k compounding periods in; it is discounted
// compound over the whole compounding periods (carried along,
// one at a time) and simple over the fraction. A block holds whole
// compounding periods, so each block is worth the one before times the
// same ratio.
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
        return cf_within_bound(s.total);
    }
    static bool settled(const State &s) { return s.worth * 0x1p60 < s.total; }
    bool measure(const State &start, Measure &m) const { return measure_present_block(*this, start, m); }
    bool jump(State &s, const Measure &m, int64_t n) const {
        const int64_t block = s.escalation.per_block();
        const int64_t blocks = (n - s.i) / block;
        s.total += m.block_worth * m.x * growth_sum(m.x, blocks);
        s.worth *= std::pow(m.x, double(blocks));
        s.i += blocks * block;
        s.j += blocks * block;
        s.periods += double(blocks * block) / k;
        return cf_within_bound(s.total);
    }
};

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
        return cf_within_bound(s.total);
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
        m.x = m.after.payment / start.payment;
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
        return cf_within_bound(s.total);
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
        if (!cf_within_bound(opening_)) {
            total = opening_;
            return -9;
        }
        return short_period_ ? short_.value(n, total) : compound_.value(n, total);
    }
    // Values later counts from the walk to n payments.
    void keep(int n) {
        if (short_period_)
            short_.keep(n);
        else
            compound_.keep(n);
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

// (1 + rc)^q - 1: what a payment grows by over q whole compounding periods.
inline double compound_growth(double base, double q) { return std::pow(base, q) - 1; }

// Future value with simple interest inside a compounding period: every
// payment, first to last, is carried to the end on its own. A payment that
// earns j payment periods gets simple interest inside a compounding period,
// otherwise compound interest over the whole compounding periods and then
// simple interest, on what it grew to, over the payment periods left. What a
// payment earns depends on the count, so each count is walked anew; runs of
// k payments share their whole compounding periods, so the power is taken
// once a run. Past the budget the remaining whole
// blocks are added as a geometric series: a block spans whole compounding
// periods, so each is worth the one before times (1 + growth) divided by
// (1 + rc) to the compounding periods of a block.
class FutureShortPeriod {
  public:
    FutureShortPeriod(int pay_period, double interest, double amount, int timing, int comp_period,
                      double growth)
        : rp_(fsirtp(interest, pay_period)), rc_(fsirtp(interest, comp_period)),
          k_(pay_period / comp_period), per_block_(pay_period), timing_(timing), amount_(amount),
          step_(1 + growth) {}

    // 0 with the value in `total`, or -9 with the total reached.
    int value(int64_t n, double &total) const {
        Walk w{*this, n};
        return finish(w, total);
    }

    // How many counts values() walks side by side.
    static constexpr int together = 4;

    // The counts top, top - 1, top - 2 and top - 3 (all at least 1), walked
    // side by side through the payments they all step one by one (sharing
    // the payments and the powers, each count its own sum), each then
    // finished on its own: the same arithmetic as value() for each.
    void values(int64_t top, double (&totals)[together], int (&codes)[together]) const {
        const int64_t lowest = top - (together - 1);
        // Side by side up to where the lowest count's stepping ends, short
        // of its last payments (those earning under a compounding period).
        const int64_t shared = std::min(stepped_end(lowest), lowest - 2 * k_);
        double sums[together] = {};
        double pay = amount_, in_block = 0;
        if (shared <= 0 || !side_by_side(top, shared, pay, in_block, sums)) {
            for (int c = 0; c < together; ++c) codes[c] = value(top - c, totals[c]);
            return;
        }
        for (int c = 0; c < together; ++c) {
            Walk w{*this, top - c};
            w.m = shared;
            w.taken = in_block;
            w.payment = pay;
            w.total = sums[c];
            w.place();
            codes[c] = finish(w, totals[c]);
        }
    }


  private:
    // Where a count's payments stepped one by one end: the budget, then on
    // to the start of a block.
    int64_t stepped_end(int64_t n) const {
        const int64_t block = per_block_;
        int64_t end = std::min(n, escalating_step_budget);
        if (end < n && end % block != 0) end = std::min(n, (end / block + 1) * block);
        return end;
    }

    template <class Walk>
    int finish(Walk &w, double &total) const {
        const int64_t block = per_block_;
        bool ok = w.run(stepped_end(w.n));
        if (ok && w.n - w.m >= 2 * block) ok = w.skip_blocks();
        if (ok) ok = w.run(w.n);
        total = w.total;
        return ok ? 0 : -9;
    }

    // One count's place in a side by side walk.
    struct Lane {
        double sum, q, s, grown_by;
    };
    static void add(Lane &lane, double pay, double rp) {
        const double grown = pay * lane.grown_by;
        lane.sum += pay + (grown + (pay + grown) * lane.s * rp);
    }
    // Moves on by one payment period; true when a new compounding period begins.
    static bool next_period(Lane &lane, double last_period) {
        lane.s -= 1;
        if (!(lane.s < 0)) return false;
        lane.s = last_period;
        lane.q -= 1;
        return true;
    }

    // The first `payments` payments of the counts top, top - 1, ...: each
    // count earns one period less than the one above it on every payment,
    // so it reaches each new compounding period one payment sooner, and the
    // power the count below it took one payment before is the one it needs
    // (k is at least 2, so that count is not moving on at the same time).
    // False when a sum passes the bound (the counts are then walked one by
    // one).
    bool side_by_side(int64_t top, int64_t payments, double &pay, double &in_block,
                      double (&sums)[together]) const {
        const double rp = rp_, per_block = per_block_, step = step_, base = 1 + rc_;
        const double last_period = static_cast<double>(k_ - 1);
        Lane lanes[together];
        for (int c = 0; c < together; ++c) {
            const int64_t j = top - c - 1 + timing_;
            lanes[c] = {0, static_cast<double>(j / k_), static_cast<double>(j % k_), 0};
            lanes[c].grown_by = compound_growth(base, lanes[c].q);
        }
        // Held in locals, so that the loop goes through no pointer.
        Lane a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];
        double p = pay, block_place = in_block;
        for (double left = static_cast<double>(payments); left > 0; left -= 1) {
            if (block_place == per_block) {
                block_place = 0;
                p *= step;
            }
            block_place += 1;
            add(a, p, rp);
            add(b, p, rp);
            add(c, p, rp);
            add(d, p, rp);
            if (!cf_within_bound(a.sum) || !cf_within_bound(b.sum) || !cf_within_bound(c.sum) ||
                !cf_within_bound(d.sum))
                return false;
            if (next_period(a, last_period)) a.grown_by = b.grown_by;
            if (next_period(b, last_period)) b.grown_by = c.grown_by;
            if (next_period(c, last_period)) c.grown_by = d.grown_by;
            if (next_period(d, last_period)) d.grown_by = compound_growth(base, d.q);
        }
        pay = p;
        in_block = block_place;
        sums[0] = a.sum;
        sums[1] = b.sum;
        sums[2] = c.sum;
        sums[3] = d.sum;
        return true;
    }

    // One count's walk. Its counters (the payments left, the place in the
    // block, and q and s) are whole numbers kept in doubles, exact far
    // beyond these counts: q and s enter the arithmetic as doubles anyway,
    // and loops that test no integers run several times faster in the
    // instrumented builds that trace every integer comparison.
    struct Walk {
        const FutureShortPeriod &series;
        int64_t n;
        int64_t m = 0;          // payments taken
        double taken = 0;       // of the current block
        double payment = series.amount_, total = 0;
        double q = 0, s = 0;    // the periods the next payment earns: q k + s
        double powered = -1;
        double compound = 0;

        Walk(const FutureShortPeriod &f, int64_t count) : series(f), n(count) {
            place();
        }
        void place() {
            const int64_t j = n - 1 - m + series.timing_;
            q = static_cast<double>(j / series.k_);
            s = static_cast<double>(j % series.k_);
        }
        // Takes the payments up to index `end`; false past the bound. The
        // payments go in runs that share their block and their whole
        // compounding periods, so within a run only the simple interest
        // changes from one payment to the next.
        bool run(int64_t end) {
            // What the loops touch is held in locals, so that they read
            // nothing through a pointer but the powers.
            const double rp = series.rp_, per_block = series.per_block_, step = series.step_;
            const double last_period = static_cast<double>(series.k_ - 1), base = 1 + series.rc_;
            double pay = payment, sum = total, in_block = taken, at_q = q, at_s = s;
            double powered_q = powered, grown_by = compound;
            for (double left = static_cast<double>(end - m); left > 0;) {
                if (in_block == per_block) {
                    in_block = 0;
                    pay *= step;
                }
                // (not std::min: a local whose address is taken lives in memory)
                double len = at_s + 1;
                if (per_block - in_block < len) len = per_block - in_block;
                if (left < len) len = left;
                in_block += len;
                left -= len;
                const double stop_at = at_s - len;
                if (at_q == 0) {
                    for (; at_s > stop_at; at_s -= 1) {
                        sum += pay + pay * at_s * rp;
                        if (!cf_within_bound(sum)) return stop(sum);
                    }
                } else {
                    if (at_q != powered_q) {
                        powered_q = at_q;
                        grown_by = compound_growth(base, at_q);
                    }
                    const double grown = pay * grown_by, with = pay + grown;
                    for (; at_s > stop_at; at_s -= 1) {
                        sum += pay + (grown + with * at_s * rp);
                        if (!cf_within_bound(sum)) return stop(sum);
                    }
                }
                if (at_s < 0) {
                    at_s = last_period;
                    at_q -= 1;
                }
            }
            m = end;
            payment = pay;
            total = sum;
            taken = in_block;
            q = at_q;
            s = at_s;
            powered = powered_q;
            compound = grown_by;
            return true;
        }
        bool stop(double sum) {
            total = sum;
            return false;
        }
        bool skip_blocks() {
            const int64_t block = series.per_block_;
            const double before = total, start = payment;
            if (!run(m + block)) return false;
            const double block_worth = total - before;
            const double growth = payment / start;  // the block's escalation
            const double x =
                growth * std::pow(1 + series.rc_, -static_cast<double>(block / series.k_));
            const int64_t blocks = (n - m) / block;
            total += block_worth * x * growth_sum(x, blocks);
            payment *= std::pow(growth, static_cast<double>(blocks));
            m += blocks * block;
            place();
            return cf_within_bound(total);
        }
    };

    double rp_, rc_;
    int64_t k_;
    int per_block_;
    int timing_;
    double amount_;
    double step_;
};

// The future value of n payments of one series, for any number of counts n;
// the arguments have passed the series' checks.
class FutureValueWalk {
  public:
    FutureValueWalk(int pay_period, double interest, double amount, int timing, int speriod_opt,
                    int comp_period, double growth)
        : short_period_(cf_short_period(speriod_opt, pay_period, comp_period)), timing_(timing),
          opening_(timing == 1 ? amount : 0), g_(cf_period_growth(interest, pay_period, comp_period)),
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
        if (!cf_within_bound(total)) return -9;
        if (compound_.value(n, total) != 0) return -9;
        // Paid in advance, the balance grows once more to the end of the last period.
        if (timing_ == 1) {
            total += total * (g_ - 1);
            if (!cf_within_bound(total)) return -9;
        }
        return 0;
    }
    // Values later counts from the walk to n payments.
    void keep(int n) {
        if (!short_period_) compound_.keep(n);
    }
    // Counts will be asked for one by one, in `direction` (+1 or -1): with
    // the short period option, after the first they are walked a few at a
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

  private:
    bool short_period_;
    int timing_;
    double opening_;
    double g_;
    EscalatingWalk<FutureCompound> compound_;
    FutureShortPeriod short_;
    int direction_ = 0;
    bool walked_one_ = false;
    int known_ = 0;
    int64_t known_counts_[together] = {};
    double known_totals_[together] = {};
    int known_codes_[together] = {};
};

}  // namespace fc

#endif
