// The future value of an escalating series under the short period option.
// Internal: nothing here is exported.
//
// With k payment periods to a compounding period, rp and rc the rates of a
// payment period and of a compounding period, payment m of n (from 0) earns
// j = n - 1 - m + timing payment periods: q = j / k whole compounding
// periods and s = j % k payment periods more. It comes at the end to
//     pay + (G pay + (pay + G pay) s rp),   G = (1 + rc)^q - 1,
// compound interest over the whole compounding periods, then simple interest
// on what it grew to (with q = 0, G is 0: simple interest alone). `pay` is
// the payment after its escalation. The total adds the payments in time
// order and stops once it passes the bound.
#ifndef FINCALC_ESCALATING_SHORT_FUTURE_IMPL_H
#define FINCALC_ESCALATING_SHORT_FUTURE_IMPL_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "escalating_walk_impl.h"

namespace fc {

// G for q whole compounding periods, base being 1 + rc.
inline double compound_growth(double base, double q) { return std::pow(base, q) - 1; }

// What a payment earns depends on the count, so each count is summed on its
// own. The payments go in runs that share their block and their q, so that
// G is taken once a run. Past the budget (and on to the start of a block)
// the remaining whole blocks are added as a geometric series: a block spans
// whole compounding periods, so each block comes to the one before times
// (1 + growth) / (1 + rc)^(compounding periods of a block).
class FutureShortPeriod {
  public:
    // How many neighbouring counts values() sums side by side.
    static constexpr int together = 4;
    using Totals = std::array<double, together>;
    using Codes = std::array<int, together>;

    FutureShortPeriod(int pay_period, double interest, double amount, int timing, int comp_period,
                      double growth)
        : rp_(fsirtp(interest, pay_period)), rc_(fsirtp(interest, comp_period)),
          k_(pay_period / comp_period), per_block_(pay_period), timing_(timing), amount_(amount),
          step_(1 + growth) {}

    // The total of n payments: 0, or -9 with the total reached.
    int value(int64_t n, double &total) const {
        Walk w = start(n);
        return finish(w, total);
    }

    // The totals (and codes) of the counts top, top - 1, ..., each equal to
    // value() of its count. The counts share their payments and, one payment
    // apart, their powers: they are summed side by side over the payments
    // they all step one by one but the lowest count's last 2 k, then each is
    // finished on its own.
    void values(int64_t top, Totals &totals, Codes &codes) const {
        const int64_t lowest = top - (together - 1);
        const int64_t shared = std::min(stepped_end(lowest), lowest - 2 * k_);
        Lanes lanes{};
        double pay = amount_, in_block = 0;
        if (shared <= 0 || !side_by_side(top, shared, pay, in_block, lanes)) {
            for (int c = 0; c < together; ++c) codes[c] = value(top - c, totals[c]);
            return;
        }
        for (int c = 0; c < together; ++c) {
            Walk w = start(top - c);
            w.m = shared;
            w.taken = in_block;
            w.payment = pay;
            w.total = lanes[c].sum;
            place(w);
            codes[c] = finish(w, totals[c]);
        }
    }

  private:
    // One count's sum part way. The counters (the place in the block, q and
    // s) are whole numbers kept as doubles, exact far beyond any count, as
    // q and s enter the sums as doubles.
    struct Walk {
        int64_t n;              // the count
        int64_t m;              // payments taken
        double taken;           // of the current block
        double payment, total;  // the last payment taken, and the total so far
        double q, s;            // of the next payment
        double powered;         // the q of the last G taken, or -1
        double grown_by;        // that G
    };

    Walk start(int64_t n) const {
        Walk w{n, 0, 0, amount_, 0, 0, 0, -1, 0};
        place(w);
        return w;
    }
    // q and s of the next payment of w.
    void place(Walk &w) const {
        const int64_t j = w.n - 1 - w.m + timing_;
        w.q = static_cast<double>(j / k_);
        w.s = static_cast<double>(j % k_);
    }

    // What one payment comes to at the end (the sum above).
    static double carried(double pay, double grown_by, double s, double rp) {
        const double grown = pay * grown_by;
        return pay + (grown + (pay + grown) * s * rp);
    }

    // Where a count's payments stepped one by one end: the budget, then on
    // to the start of a block.
    int64_t stepped_end(int64_t n) const {
        const int64_t block = per_block_;
        int64_t end = std::min(n, escalating_step_budget);
        if (end < n && end % block != 0) end = std::min(n, (end / block + 1) * block);
        return end;
    }

    // The stepped payments, the whole blocks after them at once when there
    // are two or more, then the payments left.
    int finish(Walk &w, double &total) const {
        bool ok = run(w, stepped_end(w.n));
        if (ok && w.n - w.m >= 2 * int64_t{per_block_}) ok = skip_blocks(w);
        if (ok) ok = run(w, w.n);
        total = w.total;
        return ok ? 0 : -9;
    }

    // Takes the payments of w up to index `end`, run by run; false when the
    // total passes the bound (w.total is then the total reached).
    bool run(Walk &w, int64_t end) const {
        const double rp = rp_, per_block = per_block_, step = step_, base = 1 + rc_;
        const double last_period = static_cast<double>(k_ - 1);
        Walk at = w;
        for (double left = static_cast<double>(end - at.m); left > 0;) {
            if (at.taken == per_block) {
                at.taken = 0;
                at.payment *= step;
            }
            const double len = std::min({at.s + 1, per_block - at.taken, left});
            at.taken += len;
            left -= len;
            if (at.q != at.powered) {
                at.powered = at.q;
                at.grown_by = compound_growth(base, at.q);
            }
            for (const double stop_at = at.s - len; at.s > stop_at; at.s -= 1) {
                at.total += carried(at.payment, at.grown_by, at.s, rp);
                if (!within_bound(at.total)) {
                    w.total = at.total;
                    return false;
                }
            }
            if (at.s < 0) {
                at.s = last_period;
                at.q -= 1;
            }
        }
        at.m = end;
        w = at;
        return true;
    }

    // From a block start: steps one block, then adds the whole blocks after
    // it, each the one before times x.
    bool skip_blocks(Walk &w) const {
        const int64_t block = per_block_;
        const double before = w.total, first = w.payment;
        if (!run(w, w.m + block)) return false;
        const double block_worth = w.total - before;
        const double growth = block_ratio(w.payment, first);  // the block's escalation
        const double x = growth * std::pow(1 + rc_, -static_cast<double>(block / k_));
        const int64_t blocks = (w.n - w.m) / block;
        w.total += block_worth * x * growth_sum(x, blocks);
        w.payment *= std::pow(growth, static_cast<double>(blocks));
        w.m += blocks * block;
        place(w);
        return within_bound(w.total);
    }

    // One count's place in the side by side walk: its sum, q and s of its
    // next payment, and G at that q.
    struct Lane {
        double sum, q, s, grown_by;
    };
    using Lanes = std::array<Lane, together>;

    // The first `payments` payments of the counts top, top - 1, ... (pay
    // and in_block carried in and out). Each count earns one payment period
    // less than the one above it on every payment, so it reaches each new
    // compounding period one payment sooner, and the G the count below it
    // took one payment before is the one it needs (k is at least 2, so that
    // count is not moving on at the same time). False when a sum passes the
    // bound.
    bool side_by_side(int64_t top, int64_t payments, double &pay, double &in_block,
                      Lanes &lanes) const {
        const double rp = rp_, per_block = per_block_, step = step_, base = 1 + rc_;
        const double last_period = static_cast<double>(k_ - 1);
        for (int c = 0; c < together; ++c) {
            const int64_t j = top - c - 1 + timing_;
            const double q = static_cast<double>(j / k_);
            lanes[c] = {0, q, static_cast<double>(j % k_), compound_growth(base, q)};
        }
        for (double left = static_cast<double>(payments); left > 0; left -= 1) {
            if (in_block == per_block) {
                in_block = 0;
                pay *= step;
            }
            in_block += 1;
            bool within = true;
            for (Lane &lane : lanes) {
                lane.sum += carried(pay, lane.grown_by, lane.s, rp);
                within &= within_bound(lane.sum);
            }
            if (!within) return false;
            for (int c = 0; c < together; ++c) {
                Lane &lane = lanes[c];
                lane.s -= 1;
                if (!(lane.s < 0)) continue;
                lane.s = last_period;
                lane.q -= 1;
                lane.grown_by =
                    c + 1 < together ? lanes[c + 1].grown_by : compound_growth(base, lane.q);
            }
        }
        return true;
    }

    double rp_, rc_;
    int64_t k_;
    int per_block_;
    int timing_;
    double amount_;
    double step_;
};

}  // namespace fc

#endif
