// Weighted and moving averages, the regression of one series on another,
// and decimal-to-fraction rounding.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "fincalc.h"

namespace {

// Compares unequal to everything, itself included, so a result that may be NaN needs std::isnan
// beside ==, as in SameAsTheScan.
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The 99 in average is a marker put back before a failing call, so that a result written on
// failure would show.
TEST(WeightedAverage, ValuesAndFailures) {
    const double x[] = {10, 20}, w[] = {1, 3};
    double average = 99;
    EXPECT_EQ(fsstwa(x, w, &average, 2), 0);
    // (10 * 1 + 20 * 3) / (1 + 3) = 70 / 4.
    EXPECT_EQ(average, 17.5);
    const double cancel[] = {1, -1};
    average = 99;
    EXPECT_EQ(fsstwa(x, cancel, &average, 2), -9);
    EXPECT_EQ(average, 99);
    EXPECT_EQ(fsstwa(x, w, &average, 0), -1);
    EXPECT_EQ(average, 99);
    // An overflow keeps the ratio of the sums reached: 1e50 * 2 over 2.
    const double big[] = {1e50, 1e50, 5}, two[] = {2, 2, 2};
    EXPECT_EQ(fsstwa(big, two, &average, 3), -9);
    EXPECT_EQ(average, 1e50);
    const double with_nan[] = {1, nan_};
    EXPECT_EQ(fsstwa(with_nan, w, &average, 2), -9);
}

// Windows from one value to the whole series, against a direct average.
TEST(MovingAverage, EveryWindowLength) {
    const std::vector<double> series = {3, -1.5, 4, 1, 5.25, 9, 2, 6, 5, 3.5};
    const int ns = int(series.size());
    for (int nw = 1; nw <= ns; ++nw) {
        std::vector<double> weights(static_cast<size_t>(nw));
        for (int k = 0; k < nw; ++k) weights[size_t(k)] = k + 1;  // newest weighs most
        // One slot more than there are windows: with 10 values and a window of 3 there are 8
        // averages and a ninth slot that must keep its 99.
        std::vector<double> out(size_t(ns - nw + 2), 99);
        ASSERT_EQ(fsstar(series.data(), out.data(), weights.data(), nw, ns), 0) << nw;
        for (int j = 0; j <= ns - nw; ++j) {
            double s = 0, w = 0;
            // Weight k goes with the k-th value of the window, oldest first, so the last weight
            // falls on the newest value. Reversing this pairing would still pass with the
            // symmetric weights below, but not here.
            for (int k = 0; k < nw; ++k) s += series[size_t(j + k)] * weights[size_t(k)], w += weights[size_t(k)];
            EXPECT_DOUBLE_EQ(out[size_t(j)], s / w) << nw << " " << j;
        }
        EXPECT_EQ(out.back(), 99) << "written past the last window, " << nw;
    }
    const double five[] = {1, 2, 3, 4, 5}, bell[] = {1, 2, 1};
    double out[3];
    ASSERT_EQ(fsstar(five, out, bell, 3, 5), 0);
    // (1 * 1 + 2 * 2 + 3 * 1) / 4 = 2; each later window holds values one higher, and so does its
    // average.
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 4);
}

TEST(MovingAverage, Failures) {
    const double series[] = {1, 2, 3}, weights[] = {1, 1, 1, 1};
    double out[4] = {99, 99, 99, 99};
    EXPECT_EQ(fsstar(series, out, weights, 0, 3), -1);
    EXPECT_EQ(fsstar(series, out, weights, 1, 0), -1);
    EXPECT_EQ(fsstar(series, out, weights, -1, -1), -1);
    // A window longer than the series has its own status, apart from the -1 for lengths that are
    // not positive.
    EXPECT_EQ(fsstar(series, out, weights, 4, 3), -2);
    // Weights that cancel leave nothing to divide by: refused, not written.
    const double cancel[] = {1, -1};
    EXPECT_EQ(fsstar(series, out, cancel, 2, 3), -9);
    EXPECT_EQ(out[0], 99);
    // An overflow in the second window keeps the first.
    const double rising[] = {1, 5e49, 5e49, 1.5e50}, ones[] = {1, 1, 1};
    // The first window sums to 1e50 and passes; the second sums to 2.5e50 and is refused.
    EXPECT_EQ(fsstar(rising, out, ones, 3, 4), -9);
    // The 1 is lost in rounding beside 1e50, so the exact comparison holds in whatever order the
    // three values are added.
    EXPECT_EQ(out[0], (1 + 1e50) / 3);
    EXPECT_EQ(out[1], 99);
    const double with_nan[] = {1, nan_, 3};
    EXPECT_EQ(fsstar(with_nan, out, ones, 1, 3), -9);
}

// The statistics stand in the order of fsstr's output pointers. The braced lists of expected
// values rely on this order.
struct Fit {
    int status;
    double alpha, beta, beta_error, correlation, std_error;
};

Fit regress(const std::vector<double> &x, const std::vector<double> &y) {
    // Starts at zero, so a statistic that fsstr leaves unwritten reads as 0 in the tests.
    Fit f{};
    f.status = fsstr(x.data(), y.data(), int(y.size()), &f.alpha, &f.beta, &f.beta_error, &f.correlation,
                     &f.std_error);
    return f;
}

// The same statistics from sums about the means, in long double.
Fit centred(const std::vector<double> &x, const std::vector<double> &y) {
    const size_t n = y.size();
    // The means must be complete before the second pass, which squares only deviations from them.
    // Digits shared by all the values thus drop out before any squaring.
    long double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) mx += x[i], my += y[i];
    mx /= n, my /= n;
    long double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    const long double beta = sxy / sxx, alpha = my - beta * mx;
    long double sse = 0;
    // The residual is taken from the deviations, which equals y - alpha - beta * x without
    // bringing in a large intercept.
    for (size_t i = 0; i < n; ++i) sse += std::pow((y[i] - my) - beta * (x[i] - mx), 2.0L);
    // Two parameters are fitted, so n - 2 degrees of freedom remain and the series needs at least
    // three points.
    const long double se = std::sqrt(sse / (n - 2));
    return {0, double(alpha), double(beta), double(se / std::sqrt(sxx)), double(sxy / std::sqrt(sxx * syy)),
            double(se)};
}

// The tolerance is relative for large statistics and absolute near zero; the correlation, at most
// 1 in size, needs no scaling. A failed ASSERT leaves only this helper, and the calling test goes
// on.
void expect_fit(const Fit &got, const Fit &want, double tolerance) {
    ASSERT_EQ(got.status, 0);
    EXPECT_NEAR(got.alpha, want.alpha, tolerance * (1 + std::fabs(want.alpha)));
    EXPECT_NEAR(got.beta, want.beta, tolerance * (1 + std::fabs(want.beta)));
    EXPECT_NEAR(got.beta_error, want.beta_error, tolerance * (1 + want.beta_error));
    EXPECT_NEAR(got.correlation, want.correlation, tolerance);
    EXPECT_NEAR(got.std_error, want.std_error, tolerance * (1 + want.std_error));
}

TEST(Regression, WorkedValues) {
    const Fit f = regress({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5});
    // The means are 3 and 4, Sxx = 10, Sxy = 6 and Syy = 6, so beta = 0.6 and alpha = 4 - 0.6 * 3
    // = 2.2. The squared residuals sum to 2.4, giving a standard error of sqrt(2.4 / 3) =
    // 0.894427, and 0.894427 / sqrt(10) = 0.282843 for beta.
    expect_fit(f, {0, 2.2, 0.6, 0.282843, 0.774597, 0.894427}, 1e-6);
}

// Values that share most of their digits: the slope is still 0.6, as a
// one-pass n Sxx - Sx^2 could not tell.
TEST(Regression, SharedLeadingDigits) {
    // At 1e10 the squares of x are near 1e20, where neighbouring doubles lie 16384 apart, while
    // the true Sxx is only 10.
    for (double offset : {1e6, 1e8, 1e10}) {
        std::vector<double> x;
        for (int i = 1; i <= 5; ++i) x.push_back(offset + i);
        const Fit f = regress(x, {2, 4, 5, 4, 5});
        expect_fit(f, centred(x, {2, 4, 5, 4, 5}), 1e-9);
        EXPECT_NEAR(f.beta, 0.6, 1e-12) << offset;
    }
}

TEST(Regression, ExactLines) {
    for (double slope : {2.5, -0.75, 1e-6}) {
        std::vector<double> x, y;
        for (int i = 0; i < 50; ++i) x.push_back(i * 0.5 - 3), y.push_back(7 + slope * (i * 0.5 - 3));
        const Fit f = regress(x, y);
        ASSERT_EQ(f.status, 0);
        // The absolute 1e-15 matters for the slope of 1e-6: y is near 7 there, and its own
        // rounding outweighs a purely relative bound of 1e-18.
        EXPECT_NEAR(f.beta, slope, 1e-12 * std::fabs(slope) + 1e-15);
        EXPECT_NEAR(f.alpha, 7, 1e-12);
        EXPECT_NEAR(f.correlation, slope > 0 ? 1 : -1, 1e-12);
        EXPECT_NEAR(f.std_error, 0, 1e-12);
        EXPECT_NEAR(f.beta_error, 0, 1e-12);
    }
}

// Exact lines: their correlations round to either side of +-1, and the
// ones that rounded past it (7 points of 3x + 0.7 at steps of 0.1 or 0.2, 3
// points of 2 - 1.3x at steps of 0.1 or 0.3 gave 1 + 2^-52 in size) are held
// to it.
TEST(Regression, CorrelationStaysWithinOne) {
    const struct {
        int n;
        double slope, intercept;
    } lines[] = {{7, 3, 0.7}, {6, 3, 0.7}, {3, -1.3, 2}, {5, -1.3, 2}};
    for (const auto &l : lines)
        for (double step : {0.1, 0.2, 0.3}) {
            std::vector<double> x, y;
            // y is computed from the x already stored, so the points leave the line only by the
            // rounding of y itself.
            for (int i = 1; i <= l.n; ++i) x.push_back(step * i), y.push_back(l.slope * x.back() + l.intercept);
            const Fit f = regress(x, y);
            ASSERT_EQ(f.status, 0);
            // This bound has no tolerance on purpose: 1 + 2^-52 would pass the 1e-15 check that
            // follows.
            EXPECT_LE(std::fabs(f.correlation), 1) << l.n << " " << l.slope << " " << step;
            EXPECT_NEAR(f.correlation, l.slope > 0 ? 1 : -1, 1e-15) << l.n << " " << l.slope << " " << step;
        }
}

TEST(Regression, NoisyDataAgainstTheCentredComputation) {
    // A fixed seed, but the standard leaves the algorithm of normal_distribution open, so the data
    // may differ between libraries. Both computations get the same data, and no expected number is
    // written down.
    std::mt19937_64 random(11);
    std::normal_distribution<double> noise(0, 3);
    for (int n : {3, 4, 17, 1000, 1000000}) {
        std::vector<double> x, y;
        for (int i = 0; i < n; ++i) {
            x.push_back(1000 + 0.01 * i + noise(random));
            y.push_back(50 + 0.8 * x.back() + noise(random));
        }
        expect_fit(regress(x, y), centred(x, y), 1e-9);
    }
}

TEST(Regression, ZeroSpreadAndShortSeries) {
    Fit f = regress({3, 3, 3, 3}, {1, 2, 3, 4});
    EXPECT_EQ(f.status, -18);
    EXPECT_EQ(f.beta, 0);
    // 0.1 three times: its sum does not come back to 0.1 when divided.
    f = regress({0.1, 0.1, 0.1}, {1, 2, 4});
    EXPECT_EQ(f.status, -18);
    f = regress({1, 2, 3, 4}, {0.1, 0.1, 0.1, 0.1});
    EXPECT_EQ(f.status, -18);
    EXPECT_EQ(f.beta, 0);
    // A constant y still yields its flat line: the intercept is written although the status is a
    // refusal.
    EXPECT_EQ(f.alpha, 0.1);
    EXPECT_EQ(f.correlation, 0);

    double a = 9, b = 9, be = 9, c = 9, se = 9;
    const double two[] = {1, 2};
    // Called directly, since regress starts its fields at zero and the check needs to see the 9s
    // survive.
    EXPECT_EQ(fsstr(two, two, 2, &a, &b, &be, &c, &se), -1);
    EXPECT_TRUE(a == 9 && b == 9 && be == 9 && c == 9 && se == 9);
}

TEST(Regression, Bounds) {
    EXPECT_EQ(regress({1e26, 1, 2}, {1, 2, 3}).status, -9);          // x squares
    EXPECT_EQ(regress({1, 2, 3}, {1, -1e26, 3}).status, -9);         // y squares
    EXPECT_EQ(regress({1, nan_, 3}, {1, 2, 3}).status, -9);
    EXPECT_EQ(regress({1, 2, 3}, {inf, 2, 3}).status, -9);
    const std::vector<double> wide = {1e24, 1e24, 1e24, 1.1e24};
    expect_fit(regress(wide, {1, 2, 3, 4}), centred(wide, {1, 2, 3, 4}), 1e-9);
}

// The rounding as first defined: the first k with k / denominator at least
// the fraction, scanned from 0.
double scanned(int denominator, double decimal, int rounding, int *numerator) {
    const double sign = decimal < 0 ? -1 : 1;
    double whole, f = std::modf(std::fabs(decimal), &whole);
    // A whole number has nothing to round. Infinity ends here too, as modf gives it a zero
    // fraction. Past this point f > 0, so k = 0 never stops the scan and k - 1 below cannot go
    // negative.
    if (f == 0) return *numerator = 0, whole * sign;
    if (rounding == 0) {
        // Half a step is added and the result then cut down, which rounds to nearest with ties up
        // in size. For 0.3 in eighths, 0.3625 stops the scan at 3/8, which is no exact hit, so the
        // numerator is 2.
        f += 1 / (2.0 * denominator);
        // The half step can carry into the next whole: 2.97 in eighths has 0.97 + 0.0625 = 1.0325
        // and gives 3 with numerator 0.
        if (f >= 1) return *numerator = 0, (whole + 1) * sign;
    }
    int k = 0;
    double q = 0;
    for (; k < denominator; ++k)
        if ((q = double(k) / denominator) >= f) break;
    if (k == denominator && rounding == 1) return *numerator = 0, (whole + 1) * sign;
    // An exact hit or rounding up keeps k; otherwise the fraction below is taken. When the scan
    // runs out, that is the last one: 2.97 cut down in eighths gives 7.
    const int n = k < denominator && (q == f || rounding == 1) ? k : k - 1;
    *numerator = n;
    // The sign goes on the value only: -2.3 in eighths gives -2.25 with numerator 2.
    return (whole + double(n) / denominator) * sign;
}

TEST(Fraction, WorkedValues) {
    const struct { int d; double x; int rounding; double value; int numerator; } cases[] = {
        {8, 0.3, 0, 0.25, 2},     {8, 0.3, 1, 0.375, 3},   {8, 0.3, 2, 0.25, 2},    {8, 0.3, 7, 0.25, 2},
        {8, 2.9375, 0, 3.0, 0},   {8, 2.97, 0, 3.0, 0},    {8, 2.97, 1, 3.0, 0},    {8, 2.97, 2, 2.875, 7},
        {4, 0.125, 0, 0.25, 1},   {2, 0.75, 0, 1.0, 0},    {2, 0.25, 0, 0.5, 1},    {8, -2.3, 0, -2.25, 2},
        {8, 3.0, 0, 3.0, 0},      {8, -1.0, 0, -1.0, 0},   {32, 99.40625, 2, 99.40625, 13},
        {1, 0.5, 0, 1.0, 0},      {1, 0.4, 1, 1.0, 0},     {1, 0.4, 2, 0.0, 0}};
    for (const auto &c : cases) {
        int numerator = -7;
        EXPECT_EQ(fsrnf(c.d, c.x, c.rounding, &numerator), c.value) << c.d << " " << c.x << " " << c.rounding;
        EXPECT_EQ(numerator, c.numerator) << c.d << " " << c.x << " " << c.rounding;
    }
    for (int d : {0, -8, INT_MIN}) {
        int numerator = -7;
        // -1.0 is also the proper answer for a decimal of -1, as in the cases above; the untouched
        // numerator tells a refusal apart.
        EXPECT_EQ(fsrnf(d, 2.3, 0, &numerator), -1.0);
        EXPECT_EQ(numerator, -7);
    }
    // A decimal that is not a number is refused the same way.
    int numerator = -7;
    EXPECT_EQ(fsrnf(8, nan_, 0, &numerator), -1.0);
    EXPECT_EQ(numerator, -7);
}

// The same result as the scan for every rounding mode, over small
// denominators exhaustively in steps and a few large ones.
TEST(Fraction, SameAsTheScan) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> decimals(-50, 50);
    std::vector<double> xs = {0.5, 0.999999999, 1e-12, 0.1, 0.7, 1 - 1e-16, 12.5, -0.0625, inf, 1e300};
    for (int i = 0; i < 300; ++i) xs.push_back(decimals(random));
    const size_t base = xs.size();
    for (int d = 1; d <= 130; ++d) {
        // Steps of half a fraction hit every k / d and every midpoint between two, where the modes
        // part. Adding 3 repeats them with a whole part, whose removal leaves differently rounded
        // fractions.
        for (int k = 0; k <= 2 * d; ++k) xs.push_back(k / (2.0 * d)), xs.push_back(k / (2.0 * d) + 3);
        for (double x : xs)
            for (int rounding : {0, 1, 2, 5}) {
                int n1 = -7, n2 = -7;
                const double v1 = fsrnf(d, x, rounding, &n1), v2 = scanned(d, x, rounding, &n2);
                ASSERT_TRUE(v1 == v2 || (std::isnan(v1) && std::isnan(v2))) << d << " " << x << " " << rounding;
                ASSERT_EQ(n1, n2) << d << " " << x << " " << rounding;
            }
        // Drops this denominator's grid, keeping the fixed and random decimals for the next.
        xs.resize(base);
    }
    // Only two large denominators, since the scan takes up to d steps a call. 0.5 + 0.5 / d is a
    // midpoint for the even one, but the fraction 500002 / d for 1000003.
    for (int d : {1000003, 1 << 22}) {
        for (double x : {0.3, 0.1234567, 0.9999999, 1.0 / 3, 0.5 + 0.5 / d, 7 + 3.0 / d})
            for (int rounding : {0, 1, 2}) {
                int n1 = -7, n2 = -7;
                EXPECT_EQ(fsrnf(d, x, rounding, &n1), scanned(d, x, rounding, &n2)) << d << " " << x;
                EXPECT_EQ(n1, n2) << d << " " << x << " " << rounding;
            }
    }
}

// A denominator of two billion answers at once, with the numerator that
// brackets the fraction.
TEST(Fraction, LargeDenominators) {
    // Fits an int, but twice it does not.
    const int d = 2000000000;
    const auto start = std::chrono::steady_clock::now();
    for (double x : {0.3, 0.123456789012, 0.999999999999}) {
        for (int rounding : {1, 2}) {
            int n = -7;
            const double value = fsrnf(d, x, rounding, &n);
            ASSERT_GE(n, 0);
            if (rounding == 1 && n == 0) {
                EXPECT_EQ(value, 1) << x;  // within 1/d of the next whole
            } else if (rounding == 1) {
                // The numerator is the smallest that reaches x: its fraction is at least x and the
                // one before falls short.
                EXPECT_TRUE(double(n) / d >= x && double(n - 1) / d < x) << x;
            } else {
                EXPECT_TRUE(double(n) / d <= x && double(n + 1) / d > x) << x;
            }
        }
    }
    int n = -7;
    // 0.75 * INT_MAX is 1610612735.25, so the numerator cut down is 1610612735.
    EXPECT_EQ(fsrnf(INT_MAX, 0.75, 2, &n), std::floor(0.75 * INT_MAX) / INT_MAX);
    // One time limit covers all the calls above. Counting up to 0.3 of two billion alone would
    // take 600 million steps.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
}

}  // namespace
