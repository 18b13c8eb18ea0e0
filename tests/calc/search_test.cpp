// The shared stepping search, driven with small valuations whose path is
// known, so that each move and each order of the tests shows.
#include <gtest/gtest.h>

#include <cmath>

#include "../../fc/source/search_impl.h"

namespace {

using fc::SearchEdge;
using fc::SearchMove;

// A search that steps back when a trial brings no improvement, clamps at -1
// inclusive and tests the floor and both limits at the end of a pass.
constexpr fc::StepSearch stepping_back{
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

// The same without stepping back.
constexpr fc::StepSearch no_step_back{
    .tolerance = 1e-06,
    .step_floor = 5e-07,
    .pass_limit = 100,
    .clamp_limit = 4,
    .turn_divisor = -2.5,
    .back_divisor = 0,
    .low = {SearchEdge::at_or_below, -1.0, -1.0 + 1e-05},
    .order = {SearchMove::step, SearchMove::value, SearchMove::turn, SearchMove::floor,
              SearchMove::pass_limit, SearchMove::clamp_limit},
};

// Runs `rules` from x with step h and counts the valuations, the one at the
// start included.
struct Counted {
    int status;
    double x;
    double value;
    int valuations;
};

template <fc::StepSearch rules, class F>
Counted run(double target, double x, double h, F f) {
    int valuations = 1;
    double value = f(x);
    const int status = fc::step_search<rules>(target, x, h, value, [&](double trial, double &v) {
        ++valuations;
        v = f(trial);
        return 0;
    });
    return {status, x, value, valuations};
}

TEST(StepSearch, CrossingsReverseAndShrinkTheStepOntoTheTarget) {
    const Counted c = run<fc::annuity_rate_search>(0.37, 0.05, 0.1, [](double x) { return x; });
    EXPECT_EQ(c.status, 0);
    EXPECT_NEAR(c.value, 0.37, 1e-06);
    EXPECT_EQ(c.x, c.value);
}

TEST(StepSearch, ATrialNoCloserIsUndoneWhenTheSearchStepsBack) {
    // Roots at 0.375 and 0.625; from 0.4375 the first step, to 0.5625, gains
    // nothing (the points are exact binary fractions, so the tie is exact).
    auto f = [](double x) { return (x - 0.5) * (x - 0.5) - 0.015625; };
    const Counted back = run<stepping_back>(0, 0.4375, 0.125, f);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.x, 0.375);
    EXPECT_EQ(back.valuations, 3);  // 0.4375, 0.5625 (undone), 0.375
    const Counted on = run<no_step_back>(0, 0.4375, 0.125, f);
    EXPECT_EQ(on.status, 0);
    EXPECT_NEAR(on.x, 0.625, 1e-05);
}

TEST(StepSearch, TheFifthClampEndsTheSearchWhereItsRulesTestIt) {
    // The target lies below every admissible point: each step clamps.
    auto f = [](double x) { return x; };
    // Tested right after the step: the fifth clamp is not valued.
    const Counted at_step = run<fc::annuity_rate_search>(-5, 0.5, -1, f);
    EXPECT_EQ(at_step.status, 1);
    EXPECT_EQ(at_step.x, 1e-05);
    EXPECT_EQ(at_step.valuations, 5);
    // Tested at the end of the pass: it is.
    const Counted at_end = run<no_step_back>(-5, 0.5, -2, f);
    EXPECT_EQ(at_end.status, 1);
    EXPECT_EQ(at_end.x, -1.0 + 1e-05);
    EXPECT_EQ(at_end.valuations, 6);
}

TEST(StepSearch, ARateAboveTheTopEdgeIsPulledJustInside) {
    const Counted c = run<fc::annuity_rate_search>(2, 0.9, 0.3, [](double x) { return x; });
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.x, 1 - 1e-05);
}

TEST(StepSearch, StopsOnTheStepFloorAndOnThePassLimit) {
    // A jump the value can never meet: the step shrinks until it is too fine.
    const Counted floor = run<no_step_back>(0.5, 0, 0.1, [](double x) { return x < 0.3 ? 0.0 : 1.0; });
    EXPECT_EQ(floor.status, 0);
    EXPECT_NEAR(floor.x, 0.3, 2e-06);
    // A value that never comes nearer: 101 passes, then the limit.
    const Counted limit = run<no_step_back>(1e9, 0, 1e-3, [](double x) { return -x; });
    EXPECT_EQ(limit.status, 1);
    EXPECT_EQ(limit.valuations, 103);
}

TEST(StepSearch, AFailedValuationEndsTheSearchWithItsStatus) {
    double x = 0.1, value = 0.1;
    const int status = fc::step_search<no_step_back>(0.9, x, 0.2, value, [](double trial, double &v) {
        v = trial;
        return trial > 0.45 ? -9 : 0;
    });
    EXPECT_EQ(status, -9);
    EXPECT_NEAR(x, 0.5, 1e-12);
}

}  // namespace
