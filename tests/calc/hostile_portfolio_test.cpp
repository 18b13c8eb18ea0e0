// Hostile arguments for short-term deposits and discounted notes, equity
// yield and option value, and portfolio return, risk and performance (rules
// and machinery in hostile.h).
#include "hostile.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "fincalc.h"

namespace {

using hostile::Args;
using hostile::count;
using hostile::integer;
using hostile::ints;
using hostile::real;
using hostile::reals;
using hostile::status;
using hostile::value_or_code;

// Records are swept field by field: each field is an argument of its own,
// and the records are built from them per call.
std::vector<eq_asset> assets(const Args &a) {
    // The indexes are fixed, so a row that uses this builder must keep its count at 0 and the
    // return, proportion and deviation arrays at 1, 2 and 3. The returns set the length, and the
    // other two arrays must reach it.
    std::vector<eq_asset> out(a[1].v.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {a[1].v[i], a[2].v[i], a[3].v[i]};
    return out;
}
std::vector<eq_period> periods(const Args &a) {
    // Expects the contributions at 0 and the end balances at 1, paired by position; the
    // contributions decide how many periods there are.
    std::vector<eq_period> out(a[0].v.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {a[0].v[i], a[1].v[i]};
    return out;
}
std::vector<eq_dated_period> dated_periods(const Args &a) {
    std::vector<eq_dated_period> out(a[0].v.size());
    // The dates come from the integer array of argument 2, the other two fields from arrays of
    // doubles. Each date belongs to the contribution and balance at the same position.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {a[0].v[i], a[1].v[i], a[2].n[i]};
    return out;
}

// A count never above the records built: the sweep lends no array shorter
// than the count it passes.
int within(int n, std::size_t size) {
    // Converted before comparing, because a negative count set against an unsigned size would
    // become huge and be cut to the array length. With three records, 7 becomes 3 and -1 stays -1.
    const int have = static_cast<int>(size);
    return n > have ? have : n;
}

// Notes: every out-parameter is a claim when the call succeeds.
struct Rates {
    // Plain slots whose meaning is given by each call: the first is labelled rate_360 for fsshpy
    // and rate_365 for fsshpd. They start at zero, so a slot that a failing call leaves alone is
    // still defined.
    double a = 0, b = 0, c = 0, d = 0;
};

// Codes in the last list of a row are those expected when the named argument is NaN. Integer
// arguments have no entry, as an int cannot be NaN.
const hostile::Row kNoteRows[] = {
    {"fssha",
     {real("start_bal", 1000), integer("start_date", 20240101), integer("end_date", 20250315),
      integer("comp_period", 12), integer("speriod_opt", 1), real("interest", 0.06)},
     [](const Args &a) {
         // There are no out-parameters, so the returned balance is the only thing to check.
         return value_or_code(fssha(a[0].r, a[1].i, a[2].i, a[3].i, a[4].i, a[5].r));
     },
     {{"start_bal", -1}, {"interest", -1}}},
    {"fsshpy", {real("cost", 980), integer("mat_days", 90), real("fvalue", 1000)},
     [](const Args &a) {
         Rates r;
         // The call gives one figure as its return value and three through pointers, so the labels
         // below must follow the pointer order. The face value is listed third but passed last.
         const double v = fsshpy(a[0].r, a[1].i, &r.a, &r.b, &r.c, a[2].r);
         return value_or_code(v, {{"rate_360", r.a}, {"disc_360", r.b}, {"disc_365", r.c}});
     },
     {{"cost", -1}, {"fvalue", -1}}},
    {"fsshpd", {real("cost", 980), integer("mat_days", 90), real("fvalue", 1000)},
     [](const Args &a) {
         Rates r;
         // Takes the same arguments as fsshpy, but its three outputs carry other labels; copying
         // the label list from one row to the other would misname a faulty output.
         const double v = fsshpd(a[0].r, a[1].i, &r.a, &r.b, &r.c, a[2].r);
         return value_or_code(v, {{"rate_365", r.a}, {"rate_360", r.b}, {"disc_360", r.c}});
     },
     {{"cost", -1}, {"fvalue", -1}}},
    {"fsshdp",
     {real("fvalue", 1000), integer("mat_days", 90), real("disc_rate", 0.05), integer("cal", 1)},
     [](const Args &a) {
         Rates r;
         // The third slot is a price here, not a rate.
         const double v = fsshdp(a[0].r, a[1].i, &r.a, &r.b, &r.c, a[2].r, a[3].i);
         return value_or_code(v, {{"rate_365", r.a}, {"rate_360", r.b}, {"price_100", r.c}});
     },
     {{"fvalue", -1}, {"disc_rate", -1}}},
    {"fsshyp", {integer("mat_days", 400), real("return_", 0.05), integer("cal", 0)},
     [](const Args &a) {
         Rates r;
         // The one call in this table that fills all four slots. Its baseline of 400 days is
         // longer than a year; the second table repeats it with 90.
         const double v = fsshyp(a[0].i, a[1].r, &r.a, &r.b, &r.c, &r.d, a[2].i);
         return value_or_code(v, {{"rate_360", r.a},
                                  {"rate_365", r.b},
                                  {"disc_360", r.c},
                                  {"disc_365", r.d}});
     },
     {{"return_", -1}}},
};

const hostile::Row kEquityRows[] = {
    {"fseqop",
     {real("price", 50), real("call_price", 45), real("exp_time", 0.5), real("discount_rate", 0.05),
      real("variance", 0.09)},
     [](const Args &a) { return value_or_code(fseqop(a[0].r, a[1].r, a[2].r, a[3].r, a[4].r)); },
     {{"price", -1}, {"call_price", -1}, {"exp_time", -3}, {"discount_rate", -2}}},
    {"fseqdp",
     {real("yld", 0.04), real("price", 50), integer("years", 5), real("dividend_growth", 0.03)},
     [](const Args &a) {
         double yield = 0;
         // The yield pointer sits in the middle of the parameters, so the listed arguments
         // continue behind it with a[2] and a[3].
         const int s = fseqdp(a[0].r, a[1].r, &yield, a[2].i, a[3].r);
         return status(s, {{"yield_out", yield}});
     },
     {{"yld", -1}, {"price", -1}, {"dividend_growth", -1}}},
};

const hostile::Row kPortfolioRows[] = {
    {"fseqpe",
     {count("n", 2), reals("expected_return", {0.1, 0.05}), reals("proportion", {0.6, 0.4}),
      reals("std_dev", {0.2, 0.1}), reals("correlations", {0.3})},
     [](const Args &a) {
         // The correlations stay outside the records, as they belong to pairs of assets: two
         // assets have one pair, hence the single 0.3. The proportions 0.6 and 0.4 add up to 1.
         const std::vector<eq_asset> in = assets(a);
         double stdev = 0, ret = 0;
         const int n = within(a[0].i, in.size());
         const int s = fseqpe(n, in.data(), &stdev, &ret, a[4].v.data());
         return status(s, {{"stdev_out", stdev}, {"return_out", ret}});
     },
     {{"expected_return", -3}, {"proportion", -2}, {"std_dev", -8}, {"correlations", -5}}},
    {"fseqpr",
     {reals("contribution", {1000, 100, 0}), reals("end_balance", {1050, 1200, 1260}),
      count("n", 3), integer("eval_period", 4)},
     [](const Args &a) {
         const std::vector<eq_period> in = periods(a);
         double irr = 0, twr = 0, avg = 0, stdev = 0;
         const int n = within(a[2].i, in.size());
         // The records come before the count here, the reverse of fseqpe. All four results are
         // checked together when the status reports success.
         const int s = fseqpr(in.data(), n, a[3].i, &irr, &twr, &avg, &stdev);
         return status(
             s, {{"irr_out", irr}, {"twr_out", twr}, {"avg_out", avg}, {"stdev_out", stdev}});
     },
     {{"contribution", -2}, {"end_balance", -2}}},
    {"fseqprx",
     {reals("contribution", {1000, 100, 0}), reals("end_balance", {1050, 1200, 1260}),
      ints("date", {20240101, 20240401, 20240701}), count("n", 3)},
     [](const Args &a) {
         // The dates are part of the records, so this call has no eval_period, and its count is at
         // 3 instead of 2.
         const std::vector<eq_dated_period> in = dated_periods(a);
         double irr = 0, twr = 0;
         const int n = within(a[3].i, in.size());
         const int s = fseqprx(in.data(), n, &irr, &twr);
         return status(s, {{"irr_out", irr}, {"twr_out", twr}});
     },
     {{"contribution", -2}, {"end_balance", -2}}},
};

// The same calls on other paths: continuous and daily deposits with
// compound broken periods, the 365-day discount year, a term under a year,
// a shrinking dividend, three assets with a negative correlation, and
// periods with withdrawals.
template <std::size_t N>
hostile::Row again(const hostile::Row (&rows)[N], const char *function, Args baseline) {
    // The table is taken by reference to an array, which lets N be deduced and the loop cover the
    // whole table; as a plain pointer its length would be lost.
    for (const hostile::Row &r : rows)
        if (std::strcmp(r.function, function) == 0)
            return {r.function, std::move(baseline), r.call, r.nan_codes};
    // Reached when the name is not in the table passed, for instance an equity function looked up
    // in kNoteRows. It stops the run during initialisation instead of losing the case.
    std::abort();
}
// Since the original call is reused, each list here must match its row argument for argument; only
// the values differ.
const hostile::Row kOtherTermRows[] = {
    again(kNoteRows, "fssha",
          {real("start_bal", 250), integer("start_date", 20240215), integer("end_date", 20260101),
           integer("comp_period", 0), integer("speriod_opt", 0), real("interest", 0.03)}),
    again(kNoteRows, "fsshdp",
          {real("fvalue", 1000), integer("mat_days", 200), real("disc_rate", 0.08),
           integer("cal", 0)}),
    again(kNoteRows, "fsshyp", {integer("mat_days", 90), real("return_", 0.05), integer("cal", 1)}),
    again(kEquityRows, "fseqdp",
          {real("yld", 0.06), real("price", 20), integer("years", 2),
           real("dividend_growth", -0.2)}),
};
// Three assets make three pairs, so three correlations are needed, and the proportions again add
// up to 1 (0.5, 0.3 and 0.2). The dated periods are unevenly spaced and end on 29 February 2024, a
// valid leap day.
const hostile::Row kMorePortfolioRows[] = {
    {"fseqpe",
     {count("n", 3), reals("expected_return", {0.1, 0.05, -0.02}),
      reals("proportion", {0.5, 0.3, 0.2}), reals("std_dev", {0.2, 0.1, 0.3}),
      reals("correlations", {0.3, -0.4, 0.1})},
     [](const Args &a) {
         const std::vector<eq_asset> in = assets(a);
         double stdev = 0, ret = 0;
         const int n = within(a[0].i, in.size());
         const int s = fseqpe(n, in.data(), &stdev, &ret, a[4].v.data());
         return status(s, {{"stdev_out", stdev}, {"return_out", ret}});
     },
     {{"expected_return", -3}, {"proportion", -2}, {"std_dev", -8}, {"correlations", -5}}},
    again(kPortfolioRows, "fseqpr",
          {reals("contribution", {5000, -1000, 200, 0}),
           reals("end_balance", {5200, 4300, 4400, 4600}), count("n", 4),
           integer("eval_period", 12)}),
    again(kPortfolioRows, "fseqprx",
          {reals("contribution", {5000, -1000, 200, 0}),
           reals("end_balance", {5200, 4300, 4400, 4600}),
           ints("date", {20230105, 20230301, 20231130, 20240229}), count("n", 4)}),
};

// Calls the sweep finds at fault, by function and substituted argument.
const hostile::Known kKnownFailures[] = {
    {"", ""},
};

}  // namespace

// One instantiation per table, each with its own prefix, because functions such as fssha and
// fseqpe appear in more than one table.
INSTANTIATE_TEST_SUITE_P(Notes, HostileArguments, hostile::cases(kNoteRows, kKnownFailures),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(Equities, HostileArguments, hostile::cases(kEquityRows, kKnownFailures),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(Portfolios, HostileArguments,
                         hostile::cases(kPortfolioRows, kKnownFailures), hostile::case_name);
// Notes and equities share one table here, so a failure under this prefix may come from either
// group.
INSTANTIATE_TEST_SUITE_P(NotesAndEquitiesOtherTerms, HostileArguments,
                         hostile::cases(kOtherTermRows, kKnownFailures), hostile::case_name);
INSTANTIATE_TEST_SUITE_P(PortfoliosOtherTerms, HostileArguments,
                         hostile::cases(kMorePortfolioRows, kKnownFailures), hostile::case_name);
