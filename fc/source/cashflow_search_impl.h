// The searches of the cash-flow solvers, in the terms of search_impl.h.
// Internal.
#ifndef FINCALC_CASHFLOW_SEARCH_IMPL_H
#define FINCALC_CASHFLOW_SEARCH_IMPL_H

#include <climits>
#include <cmath>
#include <limits>

#include "search_impl.h"

namespace fc {

// The seeded rate search of the cash-flow rate solvers: any rate above -1,
// a step that reverses and shrinks on a crossing and is taken back when a
// trial is no closer; the floor and the limits come after the trial.
inline constexpr StepSearch cf_seeded_rate_search{
    .tolerance = 1e-06,
    .step_floor = 5e-07,
    .pass_limit = 100,
    .clamp_limit = 4,
    .turn_divisor = -2.5,
    .back_divisor = -2.0,
    .low = {SearchEdge::at_or_below, -1.0, -1.0 + 1e-05},
    .order = {SearchMove::step, SearchMove::value, SearchMove::turn, SearchMove::floor,
              SearchMove::pass_limit, SearchMove::clamp_limit},
};

// The future-value twin tests the floor before each step and the clamp
// limit before the pass limit.
inline constexpr StepSearch cf_seeded_rate_search_fv = [] {
    StepSearch s = cf_seeded_rate_search;
    s.order = {SearchMove::floor, SearchMove::step, SearchMove::value, SearchMove::turn,
               SearchMove::clamp_limit, SearchMove::pass_limit};
    return s;
}();

// The exact-timing future-value solver gives up after one clamp fewer.
inline constexpr StepSearch cf_xct_fv_rate_search = [] {
    StepSearch s = cf_seeded_rate_search;
    s.clamp_limit = 3;
    return s;
}();

// The first-payment search of the escalating series: no edges and no
// stepping back; the floor and the pass limit after the trial.
inline constexpr StepSearch cf_first_payment_search{
    .tolerance = 1e-06,
    .step_floor = 5e-07,
    .pass_limit = 100,
    .clamp_limit = INT_MAX,
    .turn_divisor = -2.5,
    .back_divisor = 0,
    .order = {SearchMove::step, SearchMove::value, SearchMove::turn, SearchMove::floor,
              SearchMove::pass_limit, SearchMove::clamp_limit},
};

// Whether a seed can start a seeded rate search: a number, not +inf. (One
// of -1 or below, -inf too, starts at -0.75.)
constexpr bool cf_seed_usable(double seed) { return seed <= std::numeric_limits<double>::max(); }

// Where a seeded rate search starts: a seed of -1 or below is no rate.
constexpr double cf_start_rate(double seed) { return seed <= -1.0 ? -0.75 : seed; }

// Its first step: a quarter of the start, downward from a negative one, or
// 0.1 from 0. A start so near 0 that its quarter is already below the step
// floor would end the search before it had moved, so it steps like 0 does.
inline double cf_first_step(double start) {
    const double quarter = start / 4;
    return std::fabs(quarter) < cf_seeded_rate_search.step_floor ? 0.1 : quarter;
}

// The code of a start at which the value does not move with the rate.
constexpr int cf_unmoved_start = -1;

// Whether the value moves with the rate at `start`: by more than the
// tolerance between the start and the point its first step lands on (a
// valuation that fails there counts as moving). Where it does not (a start
// so high that every flow is discounted to almost nothing, such as 1e300,
// or flows too small for the tolerance), a value within the tolerance of
// the target says nothing about the answer, and neither does a step that
// shrinks to the floor without ever leaving the start.
template <StepSearch rules, class ValueAt>
bool cf_moves_at_start(double start, double first_step, double start_value, ValueAt &value_at) {
    double x = start + first_step;
    if (rules.low.passed(x)) x = rules.low.landing;
    if (rules.high.passed(x)) x = rules.high.landing;
    double v;
    if (value_at(x, v) != 0) return true;
    return !(std::fabs(v - start_value) <= rules.tolerance);
}

// The search from `r`, whose value is `value`, with the start examined
// whenever it would be the answer without the search having moved from it:
// cf_unmoved_start when the value does not move there. Otherwise as
// step_search. One valuation more only in those two cases.
template <StepSearch rules, class ValueAt>
int cf_examined_search(double target, double &r, double first_step, double &value,
                       ValueAt &value_at) {
    const double start = r, start_value = value;
    const bool at_target = std::fabs(value - target) <= rules.tolerance;
    if (at_target && !cf_moves_at_start<rules>(start, first_step, start_value, value_at))
        return cf_unmoved_start;
    const int status = step_search<rules>(target, r, first_step, value, value_at);
    // Status 0 at the start itself, the value not at the target: every
    // trial was taken back and the step shrank to the floor.
    const bool floored_at_start = status == 0 && !at_target && r == start;
    if (floored_at_start && !cf_moves_at_start<rules>(start, first_step, start_value, value_at))
        return cf_unmoved_start;
    return status;
}

// A seeded rate search from `start`, already valued at `start_value`, with
// a first step of `first_step`: `value_at(rate, value)` returns 0 and the
// value at that rate, or a status that ends the search. The rate reached
// goes to *rate_out, 0 when the search failed.
template <StepSearch rules, class ValueAt>
int rate_search_from(double start, double start_value, double first_step, double target,
                     double *rate_out, ValueAt &value_at) {
    double r = start;
    double value = start_value;
    const int status = cf_examined_search<rules>(target, r, first_step, value, value_at);
    *rate_out = status < 0 ? 0 : r;
    return status;
}

// The same search valuing the start first. The value at the start goes to
// *start_value and the rate reached to *rate_out; when the start cannot be
// valued neither is written.
template <StepSearch rules, class ValueAt>
int seeded_rate_search(double start, double first_step, double target, double *rate_out,
                       double *start_value, ValueAt &&value_at) {
    double value;
    if (const int failed = value_at(start, value)) return failed;
    *start_value = value;
    return rate_search_from<rules>(start, value, first_step, target, rate_out, value_at);
}

// The present-value rate search of fscfpi from its seed on, over any
// valuation of a series; the caller has already written 0 through
// `rate_out` and made its own refusals.
template <class ValueAt>
int cf_pv_rate_search(double seed, double pres_value, double *rate_out, double *pv_out,
                      ValueAt &&value_at) {
    const double r = cf_start_rate(seed);
    return seeded_rate_search<cf_seeded_rate_search>(r, cf_first_step(r), pres_value, rate_out, pv_out,
                                                     value_at);
}

// Whether every one of `n` values read by `at` is exactly 0.
template <class At>
bool cf_all_zero(int n, At at) {
    for (int i = 0; i < n; ++i)
        if (at(i) != 0.0) return false;
    return true;
}

}  // namespace fc

#endif
