// The stepping search shared by the solvers that invert a valuation (rates of
// annuities and cash-flow series, first payments). Internal.
//
// A search walks an unknown x (a rate, an amount) from a start in steps h
// until the valuation at x is within a tolerance of the target. The solvers
// agree on the moves and differ in their constants, in which edges they
// clamp at and in the order of the tests inside one pass; a `StepSearch`
// record holds all of that, so each solver states its search in one place.
//
// Use:
//
//     // once, at namespace scope (or take one of the records below)
//     constexpr fc::StepSearch my_search{
//         .tolerance = 1e-06, .step_floor = 5e-07, .pass_limit = 100, .clamp_limit = 4,
//         .turn_divisor = -2.5, .back_divisor = -2.0,
//         .low = {fc::SearchEdge::at_or_below, -1.0, -1.0 + 1e-05},
//         .order = {fc::SearchMove::step, fc::SearchMove::value, fc::SearchMove::turn,
//                   fc::SearchMove::floor, fc::SearchMove::pass_limit,
//                   fc::SearchMove::clamp_limit}};
//
//     // in the solver: its own start, first step and direction, and the
//     // value at the start (a failure there is the solver's to report)
//     double r = start, h = first_step, value = value_at_start;
//     const int status = fc::step_search<my_search>(target, r, h, value,
//         [&](double trial, double &v) { return valuation(trial, &v); });
//
// The valuation returns 0 and writes the value, or returns a non-zero status,
// which ends the search with that status. The search returns 0 when the
// value is within the tolerance or the step fell below the floor, 1 when the
// pass or clamp limit was passed, or a valuation's status. `x` is left at the
// last point tried (after a step back: the point stepped back to) and
// `value` at its value.
#ifndef FINCALC_SEARCH_IMPL_H
#define FINCALC_SEARCH_IMPL_H

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace fc {

// The moves of one pass, which each search runs in an order of its own.
enum class SearchMove : unsigned char {
    floor,        // a step below `step_floor` ends the search with 0
    step,         // x += h, then the edges: a point past one is pulled back
                  // inside it, the step halved and the clamp counted
    clamp_limit,  // more than `clamp_limit` clamps end the search with 1
    value,        // value x; a failed valuation ends the search
    turn,         // the target crossed: h /= turn_divisor; otherwise, for
                  // searches with a `back_divisor`, a value no closer than the
                  // last one sends x and the value back and h /= back_divisor
    pass_limit,   // a pass counter above `pass_limit` ends the search with 1,
                  // else the counter grows
};

// An edge of the admissible range. A point past it is set to `landing`.
struct SearchEdge {
    enum Kind : unsigned char { none, below, at_or_below, above };
    Kind kind = none;
    double bound = 0;
    double landing = 0;

    constexpr bool passed(double x) const {
        switch (kind) {
            case below: return x < bound;
            case at_or_below: return x <= bound;
            case above: return x > bound;
            case none: break;
        }
        return false;
    }
};

struct StepSearch {
    double tolerance;     // |value - target| at or below this is found
    double step_floor;
    int pass_limit;
    int clamp_limit;
    double turn_divisor;  // negative: a crossing reverses the step
    double back_divisor;  // 0: no stepping back
    SearchEdge low{};     // tested first
    SearchEdge high{};
    std::array<SearchMove, 6> order{};

    // Every move once.
    constexpr bool well_formed() const {
        for (std::size_t m = 0; m < order.size(); ++m) {
            int seen = 0;
            for (SearchMove o : order) seen += static_cast<std::size_t>(o) == m;
            if (seen != 1) return false;
        }
        return true;
    }
};

// The rate searches of the level annuities: the rate stays inside (0, 1],
// the floor is tested before each step and the clamp limit right after it.
inline constexpr StepSearch annuity_rate_search{
    .tolerance = 1e-06,
    .step_floor = 5e-07,
    .pass_limit = 100,
    .clamp_limit = 4,
    .turn_divisor = -2.5,
    .back_divisor = 0,
    .low = {SearchEdge::below, 0.0, 0.0 + 1e-05},
    .high = {SearchEdge::above, 1.0, 1.0 - 1e-05},
    .order = {SearchMove::floor, SearchMove::step, SearchMove::clamp_limit, SearchMove::value,
              SearchMove::turn, SearchMove::pass_limit},
};

namespace search_detail {

template <StepSearch rules, class ValueAt>
class Run {
public:
    Run(double target, double &x, double &h, double &value, ValueAt &value_at)
        : target_(target), x_(x), h_(h), value_(value), value_at_(value_at) {}

    // One pass; false when it ended the search, with the status in `status`.
    bool pass(int &status) {
        previous_x_ = x_;
        previous_ = value_;
        return [&]<std::size_t... m>(std::index_sequence<m...>) {
            return (move<rules.order[m]>(status) && ...);
        }(std::make_index_sequence<rules.order.size()>{});
    }

private:
    template <SearchMove move_kind>
    bool move(int &status) {
        if constexpr (move_kind == SearchMove::floor) {
            if (std::fabs(h_) < rules.step_floor) return stop(status, 0);
        } else if constexpr (move_kind == SearchMove::step) {
            x_ += h_;
            if (rules.low.passed(x_)) clamp(rules.low.landing);
            if (rules.high.passed(x_)) clamp(rules.high.landing);
        } else if constexpr (move_kind == SearchMove::clamp_limit) {
            if (clamps_ > rules.clamp_limit) return stop(status, 1);
        } else if constexpr (move_kind == SearchMove::value) {
            if (const int failed = value_at_(x_, value_)) return stop(status, failed);
        } else if constexpr (move_kind == SearchMove::turn) {
            if ((previous_ > target_ && value_ < target_) || (previous_ < target_ && value_ > target_)) {
                h_ /= rules.turn_divisor;
            } else if constexpr (rules.back_divisor != 0) {
                if (std::fabs(previous_ - target_) <= std::fabs(value_ - target_)) {
                    h_ /= rules.back_divisor;
                    x_ = previous_x_;
                    value_ = previous_;
                }
            }
        } else if constexpr (move_kind == SearchMove::pass_limit) {
            if (passes_ > rules.pass_limit) return stop(status, 1);
            ++passes_;
        }
        return true;
    }

    void clamp(double landing) {
        x_ = landing;
        h_ /= 2;
        ++clamps_;
    }

    static bool stop(int &status, int code) {
        status = code;
        return false;
    }

    const double target_;
    double &x_;
    double &h_;
    double &value_;
    ValueAt &value_at_;
    double previous_x_ = 0;
    double previous_ = 0;
    int passes_ = 0;
    int clamps_ = 0;
};

}  // namespace search_detail

// Runs the search `rules` from `x` with first step `h`; `value` is the value
// at `x`. See the top of this header.
template <StepSearch rules, class ValueAt>
int step_search(double target, double &x, double h, double &value, ValueAt &&value_at) {
    static_assert(rules.well_formed(), "a search runs every move once a pass");
    search_detail::Run<rules, ValueAt> run(target, x, h, value, value_at);
    int status = 0;
    while (std::fabs(value - target) > rules.tolerance)
        if (!run.pass(status)) return status;
    return 0;
}

}  // namespace fc

#endif
