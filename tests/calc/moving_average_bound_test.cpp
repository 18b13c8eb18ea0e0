// The moving weighted average on series and weights long enough that the
// window-by-window loop would take too long: the same answer below the
// work bound, a close one above it, and the host's largest case in time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include <dlfcn.h>

#include "fincalc.h"

namespace {

// The loop as stated: one window after the other, each sum checked as it
// grows, nothing written from the first window that passes 1.7e+50 on.
int stated(const std::vector<double> &series, std::vector<double> &out, const std::vector<double> &weights) {
    const int nw = int(weights.size()), ns = int(series.size());
    double total = 0;
    for (double w : weights) total += w;
    for (int j = 0; j <= ns - nw; ++j) {
        double s = 0;
        for (int k = 0; k < nw; ++k) {
            s += series[size_t(j + k)] * weights[size_t(k)];
            if (!(std::fabs(s) <= 1.7e50)) return -9;
        }
        out[size_t(j)] = s / total;
    }
    return 0;
}

// A reproducible series of mixed signs and sizes.
std::vector<double> wavy(int n, unsigned seed) {
    std::vector<double> v(static_cast<size_t>(n));
    unsigned x = seed;
    for (double &d : v) {
        x = x * 1664525u + 1013904223u;
        d = double(x >> 8) / double(1u << 24) * 200 - 60;
    }
    return v;
}

int call(const std::vector<double> &series, std::vector<double> &out, const std::vector<double> &weights) {
    return fsstar(series.data(), out.data(), weights.data(), int(weights.size()), int(series.size()));
}

bool bitwise_equal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(MovingAverageBound, AtTheBudgetTheStatedLoopGivesEveryBit) {
    // 2^27 window-weight products: 8192 windows of 16384 weights.
    const std::vector<double> weights = wavy(16384, 7), series = wavy(16384 + 8191, 3);
    std::vector<double> got(8192 + 1, 99), want(8192 + 1, 99);
    ASSERT_EQ(call(series, got, weights), 0);
    ASSERT_EQ(stated(series, want, weights), 0);
    for (size_t j = 0; j < got.size(); ++j) ASSERT_TRUE(bitwise_equal(got[j], want[j])) << j;
    EXPECT_EQ(got.back(), 99);
}

// Above the budget, against sums in long double taken directly. The error
// of each window is measured against its terms' magnitudes (a window that
// cancels out is no better in the plain loop either) and, for a series
// whose parts differ in size by 10^9, against the largest window's.
TEST(MovingAverageBound, AboveTheBudgetTheSumsStayClose) {
    const std::vector<double> weights = wavy(20000, 11);
    std::vector<double> mixed = wavy(30000, 5);
    for (size_t i = 0; i < mixed.size(); ++i) mixed[i] *= i < 15000 ? 1e-3 : i > 25000 ? 1e6 : 1;
    const struct {
        std::vector<double> series;
        bool against_largest;
    } cases[] = {{wavy(30000, 5), false}, {mixed, true}};
    long double total = 0;
    for (double w : weights) total += w;
    for (const auto &c : cases) {
        const size_t windows = c.series.size() - weights.size() + 1;
        std::vector<double> got(windows + 1, 99);
        ASSERT_EQ(call(c.series, got, weights), 0);
        EXPECT_EQ(got.back(), 99) << "written past the last window";
        // Every 7th window and the last, which holds the most of the large
        // values.
        std::vector<size_t> checked;
        for (size_t j = 0; j < windows; j += 7) checked.push_back(j);
        checked.push_back(windows - 1);
        std::vector<long double> want(windows), magnitude(windows);
        long double largest = 0;
        for (size_t j : checked) {
            for (size_t k = 0; k < weights.size(); ++k) {
                const long double term = static_cast<long double>(c.series[j + k]) * weights[k];
                want[j] += term;
                magnitude[j] += std::fabs(term);
            }
            largest = std::max(largest, magnitude[j]);
        }
        double worst = 0;
        for (size_t j : checked) {
            const long double error = std::fabs(static_cast<long double>(got[j]) * total - want[j]);
            worst = std::max(worst, double(error / (c.against_largest ? largest : magnitude[j])));
        }
        EXPECT_LT(worst, 1e-15) << c.against_largest;
    }
}

// Overflow and values that are not numbers end the work at the same
// window as the stated loop, whichever path sums the windows.
TEST(MovingAverageBound, AboveTheBudgetAnOverflowStopsAtTheSameWindow) {
    const std::vector<double> weights(20000, 1.0);
    struct Case {
        size_t at;
        double value;
        int status;
    } cases[] = {
        {25000, 1e47, 0},                                       // terms near the bound, sums below it
        {25000, 2e50, -9},                                      // passes it
        {20005, std::numeric_limits<double>::quiet_NaN(), -9},  // a NaN
        {29999, -std::numeric_limits<double>::infinity(), -9},
    };
    for (const Case &c : cases) {
        std::vector<double> series = wavy(30000, 9);
        series[c.at] = c.value;
        const size_t windows = series.size() - weights.size() + 1;
        std::vector<double> got(windows, 99), want(windows, 99);
        ASSERT_EQ(call(series, got, weights), c.status) << c.value;
        ASSERT_EQ(stated(series, want, weights), c.status) << c.value;
        for (size_t j = 0; j < windows; ++j) {
            if (want[j] == 99) {
                ASSERT_EQ(got[j], 99) << c.value << " window " << j;
            } else {
                // Windows that hold the large value are summed term by term.
                ASSERT_NEAR(got[j], want[j], 1e-12 * 100) << c.value << " window " << j;
            }
        }
    }
    // Values whose terms could each reach the bound, in every window: the
    // windows are summed one by one only up to the budget, and the first one
    // beyond it counts as passing the bound, the earlier ones as stated.
    {
        std::vector<double> series(30000);
        for (size_t i = 0; i < series.size(); ++i) series[i] = i % 2 ? -1e47 : 1e47;
        std::vector<double> got(10001, 99), want(10001, 99);
        ASSERT_EQ(stated(series, want, weights), 0);
        ASSERT_EQ(call(series, got, weights), -9);
        const size_t summed = (size_t(1) << 27) / weights.size();
        for (size_t j = 0; j < summed; ++j) ASSERT_EQ(got[j], want[j]) << j;
        EXPECT_EQ(got[summed], 99);
    }
    // A weight that is not a number spoils the first window.
    std::vector<double> series = wavy(30000, 1), bad = weights, out(10001, 99);
    bad[19999] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(call(series, out, bad), -9);
    EXPECT_EQ(out[0], 99);
}

TEST(MovingAverageBound, TheHostsLargestCaseTakesUnderASecond) {
    // 10^6 values under 934,466 weights: 65,535 windows, the most a host
    // array holds.
    const std::vector<double> series = wavy(1000000, 2), weights = wavy(1000000 - 65534, 4);
    std::vector<double> out(65535);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(call(series, out, weights), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
#ifdef NDEBUG
    EXPECT_LT(seconds, 1.0);
#else
    // Unoptimised (and sanitizer) builds run the transform several times
    // slower; they only show that it does not fall back to the plain loop.
    EXPECT_LT(seconds, 10.0);
#endif
    // Spot checks against the direct sum.
    long double total = 0;
    for (double w : weights) total += w;
    for (size_t j : {size_t(0), size_t(40000), size_t(65534)}) {
        long double s = 0, magnitude = 0;
        for (size_t k = 0; k < weights.size(); ++k) {
            s += static_cast<long double>(series[j + k]) * weights[k];
            magnitude += std::fabs(static_cast<long double>(series[j + k]) * weights[k]);
        }
        EXPECT_LT(std::fabs(static_cast<long double>(out[j]) - s / total) * std::fabs(total) / magnitude, 1e-14) << j;
    }
}

// Without memory for the transform (its first block refused through the
// test copy of the library) the windows are summed one by one up to 2^30
// products, to every bit of the plain loop; beyond that the call gives the
// memory code -19 at once and writes nothing. The host's largest case
// (6.1e10 products) ran the plain loop to its end instead, half a minute
// here.
TEST(MovingAverageBound, WithoutMemoryTheFallbackIsBounded) {
    void *const library = dlopen(FINCALC_FAULTY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto smooth = reinterpret_cast<decltype(&fsstar)>(dlsym(library, "fsstar"));
    const auto fail_allocation = reinterpret_cast<void (*)(long)>(dlsym(library, "fincalc_test_fail_allocation"));
    const auto failed_allocations = reinterpret_cast<long (*)()>(dlsym(library, "fincalc_test_failed_allocations"));
    ASSERT_TRUE(smooth && fail_allocation && failed_allocations);
    const auto without_memory = [&](const std::vector<double> &series, std::vector<double> &out,
                                    const std::vector<double> &weights) {
        fail_allocation(0);
        const int status = smooth(series.data(), out.data(), weights.data(), int(weights.size()), int(series.size()));
        EXPECT_EQ(failed_allocations(), 1);
        fail_allocation(-1);
        return status;
    };
    const struct {
        int series, weights, status;
    } cases[] = {
        {8192 + 16384, 8192, 0},         // just past 2^27: summed one by one
        {32768 + 32768, 32768, -19},     // 2^30 + 2^15 products
        {1000000, 1000000 - 65534, -19}  // the host's largest case
    };
    for (const auto &c : cases) {
        const std::vector<double> series = wavy(c.series, 3), weights = wavy(c.weights, 7);
        const size_t windows = series.size() - weights.size() + 1;
        std::vector<double> got(windows, 99), want(windows, 99);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(without_memory(series, got, weights), c.status) << c.series;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (c.status != 0) {
            EXPECT_LT(seconds, 0.5) << c.series;
            EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](double v) { return v == 99; })) << c.series;
            continue;
        }
        ASSERT_EQ(stated(series, want, weights), 0);
        for (size_t j = 0; j < windows; ++j) ASSERT_TRUE(bitwise_equal(got[j], want[j])) << c.series << " " << j;
    }
    dlclose(library);
}

}  // namespace
