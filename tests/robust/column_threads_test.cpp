// Column calls from many threads at once, each on its own range of the same
// columns: every thread's rows equal those of one call over all of them.
// Run under ThreadSanitizer in CI, with the threads of the host calls.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "pack.h"

namespace {

using testpack::column_api;

// Schedules of loans of 1 to 24 months (an array result per row, and a
// list argument where the routine takes none would be refused), and the
// present value of each loan's own list of flows.
TEST(Threads, ColumnCallsOnRangesOfTheSameColumns) {
    constexpr int64_t rows = 4096;
    std::vector<double> terms(rows), payments(rows), flows;
    std::vector<int64_t> offsets{0};
    for (int64_t r = 0; r < rows; ++r) {
        terms[size_t(r)] = double(1 + r % 24);
        payments[size_t(r)] = 1000.0 / terms[size_t(r)] + 5;
        for (int64_t k = 0; k <= r % 17; ++k) flows.push_back(double(100 + k + r % 5));
        offsets.push_back(int64_t(flows.size()));
    }
    const double twelve = 12, rate = 0.12, principal = 1000, zero = 0, two = 2;
    const fc_column schedule[8] = {{&twelve, nullptr, 1, 0},
                                   {&twelve, nullptr, 1, 0},
                                   {terms.data(), nullptr, rows, 0},
                                   {&rate, nullptr, 1, 0},
                                   {&principal, nullptr, 1, 0},
                                   {&zero, nullptr, 1, 0},
                                   {payments.data(), nullptr, rows, 0},
                                   {&two, nullptr, 1, 0}};
    const fc_column present[6] = {
        {&rate, nullptr, 1, 0}, {&twelve, nullptr, 1, 0}, {flows.data(), offsets.data(), rows, 0},
        {&zero, nullptr, 1, 0}, {&zero, nullptr, 1, 0},   {&twelve, nullptr, 1, 0}};
    const int pvschedule = column_api().index("pvschedule"), cfpvalue = column_api().index("cfpvalue");

    fc_array_rows whole{};
    std::vector<double> values(rows);
    ASSERT_EQ(column_api().apply(pvschedule, schedule, 8, rows, 0, rows, nullptr, nullptr, &whole), FC_COLUMNS_OK);
    ASSERT_EQ(column_api().apply(cfpvalue, present, 6, rows, 0, rows, values.data(), nullptr, nullptr), FC_COLUMNS_OK);
    ASSERT_GT(whole.offsets[rows], 3 * rows);  // schedules of several rows each

    constexpr int threads = 8;
    constexpr int64_t share = rows / threads;
    std::vector<fc_array_rows> parts(threads);
    std::vector<double> part_values(rows);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                column_api().free_rows(&parts[size_t(t)]);
                column_api().apply(pvschedule, schedule, 8, rows, t * share, (t + 1) * share, nullptr, nullptr,
                                   &parts[size_t(t)]);
                column_api().apply(cfpvalue, present, 6, rows, t * share, (t + 1) * share,
                                   part_values.data() + t * share, nullptr, nullptr);
            }
        });
    for (std::thread &t : running) t.join();

    EXPECT_EQ(std::memcmp(values.data(), part_values.data(), sizeof(double) * rows), 0);
    for (int t = 0; t < threads; ++t) {
        const fc_array_rows &p = parts[size_t(t)];
        ASSERT_EQ(p.rows, share);
        const int64_t base = whole.offsets[t * share];
        ASSERT_EQ(whole.offsets[(t + 1) * share] - base, p.offsets[share]);
        EXPECT_EQ(std::memcmp(whole.values + base, p.values, sizeof(double) * size_t(p.offsets[share])), 0) << t;
        EXPECT_EQ(std::memcmp(whole.extents + 2 * t * share, p.extents, sizeof(int32_t) * 2 * share), 0) << t;
        column_api().free_rows(&parts[size_t(t)]);
    }
    column_api().free_rows(&whole);
}

}  // namespace
