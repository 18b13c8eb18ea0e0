// The walk of an escalating series, shared by its present and future values
// and by the solvers that value one series at many counts. Internal: nothing
// here is exported.
//
// A walk takes the payments one at a time for the first
// escalating_step_budget of them, then on to the start of a block; past
// that it steps one whole block to measure it, adds the remaining whole
// blocks as a geometric series and steps the payments left after them.
// When a payment's step does not depend on the count, a walk to n payments
// begins with the walk to any smaller count: EscalatingWalk keeps such
// states (and the measured block) and values later counts from them, with
// the same arithmetic in the same order as a walk from the first payment.
#ifndef FINCALC_ESCALATING_WALK_IMPL_H
#define FINCALC_ESCALATING_WALK_IMPL_H

#include <cstdint>
#include <initializer_list>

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

// How many times a block's payments exceed those of the block before.
// Payments that have come to 0 (a growth of -1, or a fall that underflows)
// stay 0, and so does the ratio.
inline double block_ratio(double payment, double before) {
    return before == 0 ? 0 : payment / before;
}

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
        : path_(path),
          budget_end_(budget_end), initial_{start}, anchor_{start}, last_{start}, furthest_{start} {
    }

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

}  // namespace fc

#endif
