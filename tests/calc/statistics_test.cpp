// Normal probabilities and their inverse, means and variances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

// Checks the normal probability fsstp, its inverse fsstz, the mean fssta and the variances fsstv
// and fsstv2. fsstp is held against the exact distribution, and fsstz is then judged by putting
// its result back into fsstp. The variance calls take the mean from the caller instead of
// computing it. Failures differ: fsstz leaves its output alone, while the mean and variance calls
// set theirs to 0, and presetting 99 makes both visible.
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// erfc keeps its relative accuracy in the lower tail, where 1 + erf would cancel to nothing.
double exact_normal(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(NormalProbability, WorkedValues) {
    EXPECT_EQ(fsstp(0), 0.5);
    EXPECT_NEAR(fsstp(1), 0.8413447, 5e-8);
    EXPECT_NEAR(fsstp(1.96), 0.9750020, 5e-8);
    EXPECT_NEAR(fsstp(-1.96), 0.0249980, 5e-8);
    EXPECT_NEAR(fsstp(3), 0.9986502, 5e-8);
    // The true tail beyond 10 is about 1e-23, far below the spacing of doubles near 1, so exactly
    // 1 is right.
    EXPECT_EQ(fsstp(10), 1.0);
    EXPECT_EQ(fsstp(inf), 1.0);
    EXPECT_EQ(fsstp(-inf), 0.0);
    EXPECT_EQ(fsstp(-1e300), 0.0);
    EXPECT_TRUE(std::isnan(fsstp(nan_)));
}

// Across both tails: within the approximation's error of the exact
// distribution, never decreasing, inside [0, 1], and the two tails of
// every z adding up to 1.
TEST(NormalProbability, BothTailsAgainstTheExactDistribution) {
    double previous = 0;
    // The step is 1/1024, exact in binary, so z meets 0 and both ends without drift, and -z is
    // always a point of the grid too.
    for (double z = -12; z <= 12; z += 0.0009765625) {
        const double p = fsstp(z);
        ASSERT_NEAR(p, exact_normal(z), 1.5e-7) << z;
        ASSERT_GE(p, previous) << z;
        ASSERT_LE(p, 1.0) << z;
        ASSERT_EQ(p + fsstp(-z), 1.0) << z;
        previous = p;
    }
}

TEST(NormalInverse, WorkedValues) {
    // The scores are compared exactly, so they pin where the search stops and not just its
    // accuracy. For 1e-9 it stops at -5, whose probability of about 2.9e-7 is already within 1e-6
    // of the target.
    const struct { double prob, z; } cases[] = {
        {0.5, 0.0},          {0.975, 1.9599609375}, {0.95, 1.6448516845703125},
        {0.025, -1.9599609375}, {0.999, 3.09033203125}, {1e-9, -5.0}};
    for (const auto &c : cases) {
        double z = 99;
        EXPECT_EQ(fsstz(c.prob, &z), 0) << c.prob;
        EXPECT_EQ(z, c.z) << c.prob;
    }
}

// Put back into fsstp, the Z score found gives the probability asked for
// within the search's tolerance, across the whole open interval.
TEST(NormalInverse, RoundTripsThroughTheProbability) {
    for (double prob = 1e-7; prob < 1; prob += 0.000731) {
        double z = 99;
        ASSERT_EQ(fsstz(prob, &z), 0) << prob;
        ASSERT_NEAR(fsstp(z), prob, 1e-6) << prob;
    }
    // These targets lie closer to 0 or 1 than the tolerance, so many scores would fit and only the
    // probability is compared.
    for (double prob : {1e-300, 1e-12, 1 - 1e-12, std::nextafter(1.0, 0.0)}) {
        double z = 99;
        EXPECT_EQ(fsstz(prob, &z), 0) << prob;
        EXPECT_NEAR(fsstp(z), prob, 1e-6) << prob;
    }
}

TEST(NormalInverse, ProbabilitiesOutsideTheOpenIntervalAreRefused) {
    // A NaN is neither <= 0 nor >= 1, so a range check has to be worded to catch it.
    for (double prob : {0.0, 1.0, -0.5, 1.5, nan_, -nan_, inf, -inf}) {
        double z = 99;
        EXPECT_EQ(fsstz(prob, &z), -1) << prob;
        EXPECT_EQ(z, 99) << prob;  // nothing written
    }
}

TEST(Mean, ValuesAndFailures) {
    const double x[] = {1, 2, 3, 4};
    double mean = 99;
    EXPECT_EQ(fssta(x, &mean, 4), 0);
    EXPECT_EQ(mean, 2.5);
    mean = 99;
    EXPECT_EQ(fssta(x, &mean, 0), -1);
    EXPECT_EQ(mean, 0);
    mean = 99;
    // The null pointer with a negative count requires the count to be tested before any value is
    // read.
    EXPECT_EQ(fssta(nullptr, &mean, -5), -1);
    EXPECT_EQ(mean, 0);

    const double big[] = {1e50, 1e50, -1e50};  // the second sum passes the bound
    mean = 99;
    // All three values add up to 1e50, which is within the bound; the failure shows that each
    // running sum is tested, here 2e50 after the second value.
    EXPECT_EQ(fssta(big, &mean, 3), -9);
    EXPECT_EQ(mean, 0);
    const double at_bound[] = {1.7e50, -1.7e50};
    // A running sum of 1.7e50 still passes. The mean is 0 as after a failure, so only the status
    // tells them apart.
    EXPECT_EQ(fssta(at_bound, &mean, 2), 0);
    EXPECT_EQ(mean, 0);
    for (double bad : {nan_, inf, -inf}) {
        const double y[] = {1, bad, 3};
        mean = 99;
        EXPECT_EQ(fssta(y, &mean, 3), -9) << bad;
        EXPECT_EQ(mean, 0) << bad;
    }
}

TEST(Mean, MillionValues) {
    std::vector<double> x(1000000, 0.25);
    for (size_t i = 1; i < x.size(); i += 2) x[i] = 0.75;
    double mean = 0, sd = 0, var = 0;
    EXPECT_EQ(fssta(x.data(), &mean, 1000000), 0);
    // Quarters and their sums are exact in binary, so even a million additions allow an exact
    // comparison. Every deviation is 0.25, and so is the deviation of the population.
    EXPECT_EQ(mean, 0.5);
    EXPECT_EQ(fsstv2(x.data(), 1000000, &sd, mean, &var, 0), 0);
    EXPECT_EQ(sd, 0.25);
}

TEST(Variance, SampleAndPopulation) {
    const double x[] = {2, 4, 4, 4, 5, 5, 7, 9};
    double sd = 99, var = 99;
    EXPECT_EQ(fsstv(x, 8, &sd, 5, &var), 0);
    // The squared deviations from 5 add up to 9 + 3 + 0 + 4 + 16 = 32, divided by 7 for a sample
    // and by 8 for the population.
    EXPECT_DOUBLE_EQ(var, 32.0 / 7);
    EXPECT_DOUBLE_EQ(sd, std::sqrt(32.0 / 7));
    EXPECT_EQ(fsstv2(x, 8, &sd, 5, &var, 1), 0);
    EXPECT_DOUBLE_EQ(var, 32.0 / 7);
    EXPECT_EQ(fsstv2(x, 8, &sd, 5, &var, 0), 0);
    EXPECT_EQ(var, 4);
    EXPECT_EQ(sd, 2);
    // The mean is the caller's: about 0 the deviations are the values.
    EXPECT_EQ(fsstv2(x, 8, &sd, 0, &var, 0), 0);
    // The squares add up to 232, which gives 29.
    EXPECT_EQ(var, (4 + 16 * 3 + 25 * 2 + 49 + 81) / 8.0);
}

TEST(Variance, FailuresClearBothOutputs) {
    const double x[] = {2, 4, 4, 4, 5, 5, 7, 9};
    const double big[] = {1e25, -1e25, 0};  // squares pass the bound
    const double with_nan[] = {1, nan_, 3};
    // fsstv has no sample flag, so the rows with a bad flag expect 0 from it and -2 from fsstv2.
    struct Case { const double *x; int n; int sample; int fsstv_code, fsstv2_code; };
    const Case cases[] = {
        {x, 1, 1, -1, -1}, {x, 0, 1, -1, -1}, {x, -3, 7, -1, -1},  // count first
        {x, 8, 2, 0, -2},  {x, 8, -1, 0, -2},                       // then the flag
        {big, 3, 0, -9, -9}, {with_nan, 3, 1, -9, -9}};
    for (const Case &c : cases) {
        double sd = 99, var = 99;
        EXPECT_EQ(fsstv2(c.x, c.n, &sd, 0, &var, c.sample), c.fsstv2_code) << c.n << "/" << c.sample;
        if (c.fsstv2_code != 0) {
            EXPECT_TRUE(sd == 0 && var == 0) << c.n << "/" << c.sample;
        }
        // Set again so that zeros left by fsstv2 cannot pass for clearing done by fsstv.
        sd = var = 99;
        EXPECT_EQ(fsstv(c.x, c.n, &sd, 0, &var), c.fsstv_code) << c.n;
        if (c.fsstv_code != 0) {
            EXPECT_TRUE(sd == 0 && var == 0) << c.n;
        }
    }
}

}  // namespace
