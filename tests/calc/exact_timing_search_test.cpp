// The exact-timing present-value solver against the plain way of running
// its search: the trial rate written into every record and the series valued
// with fscfpax. Both must take the same path to the same numbers; each trial
// value is also held against a long double sum over the flows.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "fincalc.h"
#include "../../fc/source/cashflow_search_impl.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using Records = std::vector<cf_xct>;

struct Outcome {
    int status;
    double rate, pv;
};

// The search in its plain form, each trial valued by `value_at` with the
// trial rate written into the records. A seed the solvers refuse starts no
// search.
template <fc::StepSearch rules, class ValueAt>
Outcome written_rate_search(double seed, double target, ValueAt value_at) {
    Outcome o{0, 0, nan_};
    if (!fc::cf_seed_usable(seed)) return {-1, 0, nan_};
    double x = fc::cf_start_rate(seed), value;
    if ((o.status = value_at(x, value)) != 0) return o;
    o.pv = value;
    double h = fc::cf_first_step(x);
    if (x + h <= -1.0) h = -h;
    o.status = fc::cf_examined_search<rules>(target, x, h, value, value_at);
    o.rate = o.status < 0 ? 0 : x;
    return o;
}

// The present-value search: every trial a call of fscfpax.
Outcome plain_search(Records r, int comp, double seed, int timing, double target) {
    const int n = static_cast<int>(r.size());
    return written_rate_search<fc::cf_seeded_rate_search>(seed, target, [&](double rate, double &v) {
        for (cf_xct &c : r) c.prate = rate;
        return fscfpax(n, comp, r.data(), &v, timing);
    });
}

// The same for the future-value solver: every trial a call of fscffaxs
// (`invtmnt` 1) or fscffaxl.
Outcome plain_fv_search(Records r, int comp, double seed, int timing, double target, int invtmnt) {
    const int n = static_cast<int>(r.size());
    return written_rate_search<fc::cf_xct_fv_rate_search>(seed, target, [&](double rate, double &v) {
        for (cf_xct &c : r) c.prate = rate;
        return invtmnt == 1 ? fscffaxs(n, r.data(), &v, timing, comp) : fscffaxl(n, r.data(), &v, timing, comp);
    });
}

Outcome fv_solver(cf_xct *r, int n, int comp, double seed, int timing, double target, int invtmnt) {
    Outcome o{0, nan_, nan_};
    o.status = fscffix(n, comp, r, seed, &o.rate, &o.pv, timing, target, invtmnt);
    return o;
}

// The future value of the records at one rate in every period.
double flat_fv(Records r, int comp, double prate, int timing, int invtmnt) {
    for (cf_xct &c : r) c.prate = prate;
    double v = nan_;
    (invtmnt == 1 ? fscffaxs : fscffaxl)(static_cast<int>(r.size()), r.data(), &v, timing, comp);
    return v;
}

Outcome solver(Records &r, int comp, double seed, int timing, double target) {
    Outcome o{0, nan_, nan_};
    o.status = fscfpix(static_cast<int>(r.size()), comp, r.data(), seed, &o.rate, &o.pv, timing, target);
    return o;
}

// Present value at one rate in every period, in long double.
long double long_pv(const Records &r, int comp, double prate, int timing) {
    const long double p = prate;
    const long double per = comp == 0    ? std::exp(p) - 1
                            : comp == 52 ? p / 365 * 7
                            : comp == 26 ? p / 365 * 14
                                         : p / comp;
    const long double log_base = std::log1p(per);
    long double total = timing == 1 ? r[0].amount : 0, time = 0;
    for (size_t i = 0; i + timing < r.size(); ++i) {
        time += r[i].perlen;
        total += r[i + timing].amount * std::exp(-time * log_base);
    }
    return total;
}

// Where doubles are evaluated as doubles, the two searches agree to the bit;
// with wider intermediates (x87) only to the search's own tolerances.
void expect_same(const Outcome &got, const Outcome &want, const char *what) {
    ASSERT_EQ(got.status, want.status) << what;
    if (FLT_EVAL_METHOD == 0) {
        EXPECT_EQ(got.rate, want.rate) << what;
        if (want.status >= 0 || !std::isnan(want.pv)) {
            EXPECT_EQ(got.pv, want.pv) << what;
        }
    } else {
        EXPECT_NEAR(got.rate, want.rate, 1e-5 * (1 + std::fabs(want.rate))) << what;
    }
}

// A small generator, so that every run sees the same records.
struct Draw {
    std::uint32_t state;
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
    int below(int k) { return static_cast<int>(next() >> 8) % k; }
};

// Dated periods as an account builds them: lengths in years of whole days
// over a 365- or 366-day year, an opening outlay, contributions and
// withdrawals, the final balance coming out at the end. `spread` sets how
// many different day counts occur.
Records dated_series(int periods, int spread, std::uint32_t seed) {
    Draw d{seed};
    Records r;
    double balance = 0;
    for (int i = 0; i < periods; ++i) {
        const int days = 28 + d.below(spread);
        const double year = d.below(4) == 0 ? 366 : 365;
        const double amount = i == 0 ? -10000.0 : (d.below(5) == 0 ? 400.0 : -250.0 - d.below(100));
        balance = (balance - amount) * (1 + 0.004 * (d.below(7) - 1));
        r.push_back({amount, days / year, 0.01 * d.below(30)});
    }
    r.push_back({balance, 0, 0.5});
    return r;
}

TEST(ExactTimingSearch, AgreesWithThePlainSearchOverDatedSeries) {
    for (int spread : {1, 4, 30, 400})
        for (int periods : {1, 2, 13, 120, 700})
            for (int comp : {1, 0, 2, 4, 12, 26, 52, 365})
                for (int timing : {0, 1}) {
                    Records r = dated_series(periods, spread, static_cast<std::uint32_t>(spread * 7919 + periods));
                    const Records before = r;
                    const double seed = periods % 3 == 0 ? 0.0 : 0.07;
                    const Outcome want = plain_search(r, comp, seed, timing, 0);
                    const Outcome got = solver(r, comp, seed, timing, 0);
                    const std::string what = "spread " + std::to_string(spread) + " periods " +
                                             std::to_string(periods) + " comp " + std::to_string(comp) +
                                             " timing " + std::to_string(timing);
                    expect_same(got, want, what.c_str());
                    for (size_t i = 0; i < r.size(); ++i) ASSERT_EQ(r[i].prate, before[i].prate) << what;
                    if (want.status != 0) continue;
                    // The value at the seed against the long double sum.
                    const double at_seed = static_cast<double>(long_pv(r, comp, fc::cf_start_rate(seed), timing));
                    EXPECT_NEAR(got.pv, at_seed, 1e-12 * (1 + std::fabs(at_seed))) << what;
                    // A root of the series lies next to the rate found.
                    const long double below = long_pv(r, comp, got.rate - 1e-5, timing),
                                      above = long_pv(r, comp, got.rate + 1e-5, timing);
                    EXPECT_LE(below * above, 0) << what;
                }
}

// Series on which the trials leave the plain walk: factors and worths that
// must be rescaled, totals past the bound, lengths that are no lengths,
// rates that are no rates, and the openings the series refuses.
TEST(ExactTimingSearch, AgreesWhereTheWalkMustRescaleOrFail) {
    Records steep(3000, {1, 1, 0});
    steep[0].amount = -1500;
    // From a rate near -100 % the worth passes what a double holds while
    // the flows it meets are 0.
    Records rising(2000, {0, 1, 0});
    rising[0].amount = -100;
    rising[1].amount = 110;
    Records huge_length = {{-100, 1, 0}, {10, 400, 0}, {100, 1, 0}, {120, 0, 0}};
    Records tiny_length = {{-100, 1e-300, 0}, {50, 1, 0}, {60, 1, 0}};
    Records bad_length = {{-100, 1, 0}, {60, 1, 0}, {60, -1, 0}, {5, 1, 0}};
    Records nan_length = {{-100, nan_, 0}, {60, 1, 0}, {60, 1, 0}};
    Records past_bound = {{-1e49, 1, 0}, {1e50, 1, 0}, {1e50, 1, 0}};
    Records zero_lengths = {{-100, 0, 0}, {50, -0.0, 0}, {0, 0, 0}, {60, 1, 0}, {1, -0.0, 0}};
    Records inf_amount = {{-100, 1, 0}, {inf, 1, 0}};
    Records nan_amount = {{-100, 1, 0}, {nan_, 1, 0}};
    Records inf_length = {{-100, 1, 0}, {110, inf, 0}, {20, 1, 0}};
    struct Case {
        const char *what;
        Records *r;
        int comp;
        double seed, target;
    };
    const Case cases[] = {
        {"steep, from a high seed", &steep, 12, 9.0, 0},
        {"steep, from a low seed", &steep, 1, -0.999, 0},
        {"steep, near the clamp", &steep, 1, -2.0, 1e6},
        {"a worth past every double", &rising, 1, -0.9, 0},
        {"a huge length", &huge_length, 1, 0.9, 0},
        {"a tiny length", &tiny_length, 1, 0.1, 0},
        {"a negative length", &bad_length, 1, 0.1, 0},
        {"an undefined first length", &nan_length, 1, 0.1, 0},
        {"past the bound", &past_bound, 1, 0.1, 0},
        {"lengths of 0 and -0", &zero_lengths, 1, 0.1, 5},
        {"an infinite amount", &inf_amount, 1, 0.1, 0},
        {"an undefined amount", &nan_amount, 1, 0.1, 0},
        {"an infinite length", &inf_length, 1, 0.1, 0},
        {"an undefined seed", &huge_length, 1, nan_, 0},
        {"an infinite seed", &tiny_length, 1, inf, 0},
        {"a bad compounding code", &tiny_length, 366, 0.1, 0},
        {"continuous compounding", &steep, 0, 0.5, 0},
    };
    for (const Case &c : cases)
        for (int timing : {0, 1, 2}) {
            const Outcome want = plain_search(*c.r, c.comp, c.seed, timing, c.target);
            const Outcome got = solver(*c.r, c.comp, c.seed, timing, c.target);
            expect_same(got, want, (std::string(c.what) + " timing " + std::to_string(timing)).c_str());
        }
}

// The future-value solver reads the records and writes nothing into them:
// each trial is valued as with the trial rate in every record, to the same
// numbers as the plain search that writes it there. The records lie on a
// page that cannot be written, so that a single write during the call
// would end it (it ran as a separate process).
TEST(ExactTimingSearch, FutureValueSolverOnlyReadsTheRecords) {
    // Deposits over dated periods, so that the future value rises with the
    // rate and has one answer.
    Records series = dated_series(120, 30, 17);
    for (size_t i = 0; i < series.size(); ++i) series[i].amount = 100 + static_cast<double>(i % 7);
    const size_t bytes = series.size() * sizeof(cf_xct);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t length = (bytes + page - 1) / page * page;
    void *block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memcpy(block, series.data(), bytes);
    ASSERT_EQ(mprotect(block, length, PROT_READ), 0);
    cf_xct *const records = static_cast<cf_xct *>(block);
    const int n = static_cast<int>(series.size());
    for (int invtmnt : {0, 1})
        for (int timing : {0, 1})
            for (int comp : {1, 12, 0}) {
                // The value at 6 % a year, solved from 7 %.
                const double target = flat_fv(series, comp, 0.06, timing, invtmnt);
                const Outcome want = plain_fv_search(series, comp, 0.07, timing, target, invtmnt);
                const std::string what = "invtmnt " + std::to_string(invtmnt) + " timing " + std::to_string(timing) +
                                         " comp " + std::to_string(comp);
                ASSERT_EQ(want.status, 0) << what;
                EXPECT_NEAR(want.rate, 0.06, 1e-4) << what;
                EXPECT_EXIT(
                    {
                        const Outcome got = fv_solver(records, n, comp, 0.07, timing, target, invtmnt);
                        const bool same = got.status == want.status &&
                                          (FLT_EVAL_METHOD != 0 || (got.rate == want.rate && got.pv == want.pv));
                        std::_Exit(same ? 0 : 1);
                    },
                    ::testing::ExitedWithCode(0), "")
                    << what;
                // Over a writable copy in this process, to say what differs.
                Records copy = series;
                const Outcome got = fv_solver(copy.data(), n, comp, 0.07, timing, target, invtmnt);
                expect_same(got, want, what.c_str());
            }
    EXPECT_EQ(std::memcmp(block, series.data(), bytes), 0);
    munmap(block, length);
}

}  // namespace
