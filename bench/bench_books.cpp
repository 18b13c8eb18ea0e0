// Whole books in plain C++ loops over the direct calls, the yardsticks of
// the column calls over the same rows (python/bench/books.py): the payment
// of 1,000,000 loans (three columns: term, rate, principal), the price of 1,000,000 bonds and the IRR of 1,000,000
// rows of 12 flows. The rows are those books.py builds.
#include <benchmark/benchmark.h>

#include <vector>

#include "fccolumns.h"
#include "fincalc.h"

namespace {

// Row count shared by the direct loops and the column calls, so their times compare directly. The
// flow books hold 12 doubles a row, 96 MB in all.
constexpr size_t book = 1000000;

// Loan i: a term of 12 + i % 349 months, a rate of 0.01 + (i % 100) / 1000
// and a principal of 1000 + i % 100000.
struct Loans {
    // Terms are kept as doubles because the column calls read doubles; the direct loop casts them
    // back to int, which is exact for 12 to 360.
    std::vector<double> terms, rates, principals;
    Loans() : terms(book), rates(book), principals(book) {
        // The three cycles have different lengths (349, 100 and 100000), and their common
        // multiple, 34,900,000, exceeds the book, so no two loans are alike. Row 349, for example,
        // is back at 12 months but has the rate 0.059 and the principal 1349.
        for (size_t i = 0; i < book; ++i) {
            terms[i] = double(12 + i % 349);
            rates[i] = 0.01 + double(i % 100) / 1000;
            principals[i] = 1000 + double(i % 100000);
        }
    }
};

void BM_book_fspvp(benchmark::State &state) {
    // The loans and the result vector are built before the timed loop, so neither filling nor
    // allocation is counted.
    const Loans loans;
    std::vector<double> payments(book);
    for (auto _ : state) {
        for (size_t i = 0; i < book; ++i)
            payments[i] = fspvp(12, 12, int(loans.terms[i]), loans.rates[i], loans.principals[i], 0, 0);
        // One barrier a pass, after the inner loop, keeps the stored payments alive without adding
        // a cost to every row.
        benchmark::DoNotOptimize(payments.data());
    }
}
// An iteration is the whole book, so a reading in milliseconds is also the time per row in
// nanoseconds.
BENCHMARK(BM_book_fspvp)->Unit(benchmark::kMillisecond);

void BM_book_fsbnp(benchmark::State &state) {
    std::vector<double> yields(book), prices(book);
    // Yields run from 0.02 to just under 0.08 and repeat every 1000 rows; row 500 gets 0.05, equal
    // to the coupon rate.
    for (size_t i = 0; i < book; ++i) yields[i] = 0.02 + 0.06 * double(i % 1000) / 1000;
    for (auto _ : state) {
        for (size_t i = 0; i < book; ++i) {
            // The call needs somewhere to write these two; the book keeps only the returned price.
            double clean = 0, accrued = 0;
            prices[i] = fsbnp(1000, yields[i], 2, 0.05, 2, 20350315, 20250601, 0, &clean, &accrued);
        }
        benchmark::DoNotOptimize(prices.data());
    }
}
BENCHMARK(BM_book_fsbnp)->Unit(benchmark::kMillisecond);

void BM_book_fscfpi_12_flows(benchmark::State &state) {
    // Flat layout: row i owns elements i * 12 to i * 12 + 11, so a pointer to its first flow is
    // all the solver needs.
    std::vector<double> flows(book * 12), rates(book);
    for (size_t i = 0; i < book; ++i) {
        flows[i * 12] = -1000;
        // The eleven inflows are 100 to 149 each, so a row brings back 1100 to 1639 for its 1000
        // and its rate of return is positive.
        for (size_t k = 1; k < 12; ++k) flows[i * 12 + k] = 100 + double(i % 50);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < book; ++i) {
            double pv = 0;
            // The answer comes back through &rates[i]; 0.1 is the starting guess, the seed of the
            // column version.
            fscfpi(12, 1, flows.data() + i * 12, 0.1, &rates[i], &pv, 0, 0, 1, 0);
        }
        benchmark::DoNotOptimize(rates.data());
    }
}
BENCHMARK(BM_book_fscfpi_12_flows)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same books through the column interface on one thread.
void BM_book_columns_pvpayamount(benchmark::State &state) {
    const Loans loans;
    std::vector<double> payments(book);
    const double comp = 12, zero = 0;
    const auto n = int64_t(book);
    // The columns follow the argument order of fspvp. A column of length 1 serves every row, so
    // only term, rate and principal have n entries. The columns hold pointers, so comp, zero and
    // loans must outlive the calls.
    const fc_column columns[7] = {{&comp, nullptr, 1, 0},
                                  {&comp, nullptr, 1, 0},
                                  {loans.terms.data(), nullptr, n, 0},
                                  {loans.rates.data(), nullptr, n, 0},
                                  {loans.principals.data(), nullptr, n, 0},
                                  {&zero, nullptr, 1, 0},
                                  {&zero, nullptr, 1, 0}};
    // The name is looked up once, outside the timing.
    const int routine = fc_routine_index("pvpayamount");
    for (auto _ : state) {
        fc_columns_apply(routine, columns, 7, int64_t(book), 0, int64_t(book), payments.data(), nullptr, nullptr);
        benchmark::DoNotOptimize(payments.data());
    }
}
BENCHMARK(BM_book_columns_pvpayamount)->Unit(benchmark::kMillisecond);

void BM_book_columns_bndprice(benchmark::State &state) {
    std::vector<double> yields(book), prices(book);
    for (size_t i = 0; i < book; ++i) yields[i] = 0.02 + 0.06 * double(i % 1000) / 1000;
    // 2035-03-15 and 2025-06-01 as serial days from 1899-12-30.
    const double value = 1000, two = 2, coupon = 0.05, maturity = 49383, purchase = 45809, zero = 0;
    const fc_column columns[8] = {{&value, nullptr, 1, 0},    {yields.data(), nullptr, int64_t(book), 0},
                                  {&two, nullptr, 1, 0},      {&coupon, nullptr, 1, 0},
                                  {&two, nullptr, 1, 0},      {&maturity, nullptr, 1, 0},
                                  {&purchase, nullptr, 1, 0}, {&zero, nullptr, 1, 0}};
    const int routine = fc_routine_index("bndprice");
    for (auto _ : state) {
        fc_columns_apply(routine, columns, 8, int64_t(book), 0, int64_t(book), prices.data(), nullptr, nullptr);
        benchmark::DoNotOptimize(prices.data());
    }
}
BENCHMARK(BM_book_columns_bndprice)->Unit(benchmark::kMillisecond);

void BM_book_columns_cfpinterest_12_flows(benchmark::State &state) {
    std::vector<double> flows(book * 12), rates(book);
    // One more offset than rows: row i runs from offsets[i] up to offsets[i + 1], so the last row
    // needs an end too.
    std::vector<int64_t> offsets(book + 1);
    for (size_t i = 0; i < book; ++i) {
        flows[i * 12] = -1000;
        for (size_t k = 1; k < 12; ++k) flows[i * 12 + k] = 100 + double(i % 50);
    }
    // The bound is inclusive to write that closing offset, 12,000,000, the size of flows.
    for (size_t i = 0; i <= book; ++i) offsets[i] = int64_t(i * 12);
    const double one = 1, seed = 0.1, zero = 0;
    // The length of the flows column is its number of rows, not of flows. The 12 flows a row have
    // no column of their own, as the offsets imply them.
    const fc_column columns[7] = {{&one, nullptr, 1, 0},  {flows.data(), offsets.data(), int64_t(book), 0},
                                  {&seed, nullptr, 1, 0}, {&zero, nullptr, 1, 0},
                                  {&zero, nullptr, 1, 0}, {&one, nullptr, 1, 0},
                                  {&zero, nullptr, 1, 0}};
    const int routine = fc_routine_index("cfpinterest");
    for (auto _ : state) {
        fc_columns_apply(routine, columns, 7, int64_t(book), 0, int64_t(book), rates.data(), nullptr, nullptr);
        benchmark::DoNotOptimize(rates.data());
    }
}
BENCHMARK(BM_book_columns_cfpinterest_12_flows)->Unit(benchmark::kMillisecond);

}  // namespace
