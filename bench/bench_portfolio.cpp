// An account's returns over 120 periods: even months, and dated periods
// directly and through the reference host.
#include <benchmark/benchmark.h>

#include <vector>

#include "fincalc.h"
#include "refhost.h"

namespace {

// Ten years of monthly contributions into an account that earns about 6 % a
// year with some noise; dated periods begin on the 1st or 15th of a month.
struct Account {
    // Holds 120 records; the dated vector and the three host columns hold 121, index for index.
    std::vector<eq_period> even;
    std::vector<eq_dated_period> dated;
    std::vector<double> contributions, balances, host_dates;
};

const Account &account() {
    // Built once, on first use, and shared read-only by the benchmarks below.
    static const Account a = [] {
        Account r;
        double balance = 0;
        // Runs to 120 inclusive, because 120 dated periods need 121 dates.
        for (int i = 0; i <= 120; ++i) {
            // An opening 10000, then 250 a month, except for a withdrawal of 400 whenever i % 7 is
            // 3.
            const double contribution = i == 0 ? 10000 : (i % 7 == 3 ? -400.0 : 250.0);
            // The flow is added first, so it earns that month's return. The noise steps through
            // all eleven values from -0.01 to 0.01 and averages zero over 11 months, around 0.005
            // a month. Month 0 gives 10000 * 0.995 = 9950, month 1 gives (9950 + 250) * 1.003 =
            // 10230.60.
            balance = (balance + contribution) * (1 + 0.005 + 0.01 * ((i * 37 % 11) - 5) / 5);
            // Dates always rise, one a month, but unevenly: 15 January, 1 February, 1 March, 15
            // April 2015.
            const int year = 2015 + i / 12, month = i % 12 + 1, day = i % 3 == 0 ? 15 : 1;
            if (i < 120) r.even.push_back({contribution, balance});
            r.dated.push_back({contribution, balance, year * 10000 + month * 100 + day});
            r.contributions.push_back(contribution);
            r.balances.push_back(balance);
            // The host takes dates as serial numbers, the direct call as year, month and day
            // digits; both come from the same date.
            r.host_dates.push_back(fchost::serial_from_civil(year, month, day));
        }
        return r;
    }();
    return a;
}

const fchost::Pack &pack() {
    // Loaded once and kept until exit, so the routine references taken from it stay valid.
    static const auto loaded = [] {
        std::string error;
        return fchost::Pack::open(FINCALC_LIBRARY, error);
    }();
    return *loaded;
}

void BM_fseqpr_120_months(benchmark::State &state) {
    const Account &a = account();
    double irr, twr, avg, stdev;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fseqpr(a.even.data(), 120, 12, &irr, &twr, &avg, &stdev));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fseqpr_120_months);

void BM_fseqprx_120_periods(benchmark::State &state) {
    const Account &a = account();
    double irr, twr;
    for (auto _ : state) {
        // Passes 121 records, the closing one included, for 120 periods.
        benchmark::DoNotOptimize(fseqprx(a.dated.data(), 121, &irr, &twr));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fseqprx_120_periods);

void BM_pfcmpxintreturn_120_periods_through_host(benchmark::State &state) {
    const Account &a = account();
    const fchost::Routine &r = *pack().find("pfcmpxintreturn");
    // Converted to host values before the loop; what is timed is the call, from host values to
    // result.
    const std::vector<fchost::Value> args = {fchost::Value::list(a.contributions), fchost::Value::list(a.balances),
                                             fchost::Value::list(a.host_dates)};
    for (auto _ : state) benchmark::DoNotOptimize(pack().call(r, args));
}
BENCHMARK(BM_pfcmpxintreturn_120_periods_through_host);

void BM_pfcmpxintreturn_120_periods_wrapper_only(benchmark::State &state) {
    const Account &a = account();
    const fchost::Routine &r = *pack().find("pfcmpxintreturn");
    // The cells are built once and reused by every run, so the difference from the through-host
    // time is the cost of moving values in and out.
    fchost::CallFrame frame({fchost::Value::list(a.contributions), fchost::Value::list(a.balances),
                             fchost::Value::list(a.host_dates)});
    for (auto _ : state) {
        frame.run(r.entry);
        benchmark::DoNotOptimize(frame.result()->v.number);
    }
}
BENCHMARK(BM_pfcmpxintreturn_120_periods_wrapper_only);

}  // namespace
