// Hostile arguments for bond price and yield, duration and sensitivity, and
// bonds under reinvestment schedules (rules and machinery in hostile.h).
#include "hostile.h"

#include <cmath>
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

// A reinvestment schedule is swept field by field: its rates and its dates
// are arguments of their own, and the entries are built from them per call.
std::vector<bond_rate> schedule(const Args &a, std::size_t rate, std::size_t date) {
    // The schedule takes its length from the rate array, and a date is read for each rate without
    // a check, so the date array must be at least as long. An empty rate array gives an empty
    // schedule and reads no date.
    std::vector<bond_rate> s(a[rate].v.size());
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = {a[rate].v[i], a[date].n[i]};
    return s;
}
// The count handed over is the one in the row; an array shorter than it is
// never passed: a count above the entries is clamped to them.
int entries(const Args &a, std::size_t n, std::size_t rate) {
    // Brought to int so that the comparison below is signed. Against an unsigned size, a count of
    // -1 would convert to a huge number and be clamped to the array length instead of reaching the
    // library.
    const int have = static_cast<int>(a[rate].v.size());
    // Only the upper side is clamped: with two rates a count of 5 becomes 2, while 0 and negative
    // counts go through unchanged.
    return a[n].i > have ? have : a[n].i;
}

// Ten-year coupon bond bought between coupon dates.
Args dated_terms() {
    // These four land right behind a row's own arguments, at a[4] to a[7] after four of them and
    // a[3] to a[6] after three, so their order is fixed by the calls below. With two coupons a
    // year and maturity on 15 May, the purchase on 1 March 2026 falls between 15 November and 15
    // May.
    return {integer("cpn_period", 2), integer("mat_date", 20300515), integer("pur_date", 20260301),
            integer("cal", 0)};
}
Args concat(Args a, const Args &b) {
    // The left list is a copy, so it can grow and be returned without touching the caller's. Left
    // before right is the order the argument indexes count on.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A row holds the function name, the baseline arguments, the call that unpacks them by position,
// and the codes expected when a named argument is NaN. Inserting or moving an argument means
// renumbering the a[...] indexes in that row's call. The table must stand before kOtherTermRows,
// which copies from it while it is being initialised.
const hostile::Row kBondRows[] = {
    {"fsbnp",
     concat({real("value", 1000), real("return_", 0.08), integer("comp_period", 2),
             real("cpn_rate", 0.07)},
            dated_terms()),
     [](const Args &a) {
         // Zeroed first, so an output that the library leaves unwritten on an error is still a
         // defined number when it is put into the outcome.
         double clean = 0, accrued = 0;
         const double r = fsbnp(a[0].r, a[1].r, a[2].i, a[3].r, a[4].i, a[5].i, a[6].i, a[7].i,
                                &clean, &accrued);
         return value_or_code(r, {{"clean_price", clean}, {"accrued_interest", accrued}});
     },
     {{"value", -1}, {"return_", -1}, {"cpn_rate", -15}}},
    {"fsbny",
     concat({real("value", 1000), real("cpn_rate", 0.07), real("price", 97),
             integer("comp_period", 2)},
            dated_terms()),
     [](const Args &a) {
         double yield = 0;
         // Any status from 0 up is taken as success, so the outcome is built by hand: 1 and 3
         // succeed with a yield to check, -1 fails.
         const int s =
             fsbny(a[0].r, a[1].r, a[2].r, a[3].i, a[4].i, a[5].i, a[6].i, a[7].i, &yield);
         // Statuses 1 and 3 still write a yield: it must be a number too.
         return hostile::Outcome{s >= 0, double(s), {{"yield_out", yield}}};
     },
     {{"value", -1}, {"price", -1}, {"cpn_rate", -15}}},
    {"fsbnps",
     {real("value", 1000), real("return_", 0.06), integer("comp_period", 2), real("cpn_rate", 0.05),
      integer("cpn_period", 2), integer("cpn_payments", 20)},
     [](const Args &a) {
         double est = 0;
         const double r = fsbnps(a[0].r, a[1].r, a[2].i, a[3].r, a[4].i, a[5].i, &est);
         return value_or_code(r, {{"est_price", est}});
     },
     {{"value", -1}, {"return_", -1}, {"cpn_rate", -15}}},
    {"fsbnd",
     {real("yld", 0.06), integer("comp_period", 2), real("cpn_rate", 0.05),
      integer("cpn_period", 2), integer("cpn_payments", 20)},
     [](const Args &a) { return value_or_code(fsbnd(a[0].r, a[1].i, a[2].r, a[3].i, a[4].i)); },
     {{"yld", -1}, {"cpn_rate", -15}}},
    {"fsbncnv",
     {real("yld", 0.06), integer("comp_period", 2), real("cpn_rate", 0.05),
      integer("cpn_period", 2), integer("cpn_payments", 20)},
     [](const Args &a) { return value_or_code(fsbncnv(a[0].r, a[1].i, a[2].r, a[3].i, a[4].i)); },
     {{"yld", -1}, {"cpn_rate", -15}}},
    {"fsbnpc",
     {real("yld", 0.06), integer("comp_period", 2), real("cpn_rate", 0.05),
      integer("cpn_period", 2), real("yld_change", 0.01), integer("cpn_payments", 20)},
     [](const Args &a) {
         double change = 0, duration = 0, convexity = 0;
         const double r = fsbnpc(a[0].r, a[1].i, a[2].r, a[3].i, a[4].r, a[5].i, &change,
                                 &duration, &convexity);
         // Success here is exactly 0; a return on either side of it is a failure. The three
         // results come back through pointers only, so they alone are the claims.
         return hostile::Outcome{r == 0, r,
                                 {{"price_change", change}, {"duration", duration},
                                  {"convexity", convexity}}};
     },
     {{"yld", -1}, {"yld_change", -13}, {"cpn_rate", -15}}},
    {"fsbns",
     concat({real("yld", 0.06), integer("comp_period", 2), real("cpn_rate", 0.05),
             real("yld_change", 0.1)},
            dated_terms()),
     [](const Args &a) {
         double new_price = 0;
         // One double carries both the relative change and the error codes: -0.05 passes the test
         // below as a fall in price, -1 does not. A NaN fails it too, since comparisons with NaN
         // are false.
         const double r = fsbns(a[0].r, a[1].i, a[2].r, a[3].r, a[4].i, a[5].i, a[6].i, a[7].i,
                                &new_price);
         // A relative change may be negative but stays above -1 (the new
         // price is positive); the codes are -1 and below.
         return hostile::Outcome{r > -1, r, {{"result", r}, {"new_price", new_price}}};
     },
     {{"yld", -1}, {"yld_change", -1}, {"cpn_rate", -15}}},
    {"fsbnpt",
     concat(concat({real("value", 1000), real("return_", 0.06), real("cpn_rate", 0.05)},
                   dated_terms()),
            {reals("rate", {0.04, 0.05}), ints("date", {20250101, 20280101}), count("n", 2),
             integer("invtmnt", 0), real("sprice", 0)}),
     [](const Args &a) {
         double clean = 0, accrued = 0, coupon_fv = 0;
         // Three own arguments and the four dated terms fill a[0] to a[6], which puts the rates at
         // 7, the dates at 8 and the count at 9. The vector is named so that it outlives the call
         // that borrows its data.
         const std::vector<bond_rate> s = schedule(a, 7, 8);
         const double r = fsbnpt(a[0].r, a[1].r, a[2].r, a[3].i, a[4].i, a[5].i, a[6].i, &clean,
                                 &accrued, s.data(), entries(a, 9, 7), a[10].i, &coupon_fv,
                                 a[11].r);
         return value_or_code(r, {{"clean_price", clean},
                                  {"accrued_interest", accrued},
                                  {"coupon_fv", coupon_fv}});
     },
     {{"value", -1}, {"return_", -1}, {"cpn_rate", -15}, {"rate", -11}, {"sprice", -1}}},
    {"fsbnyt",
     concat(concat({real("value", 1000), real("price", 97), real("cpn_rate", 0.05)}, dated_terms()),
            {reals("rate", {0.04, 0.05}), ints("date", {20250101, 20280101}), count("n", 2),
             integer("invtmnt", 0), real("sprice", 0)}),
     [](const Args &a) {
         double coupon_fv = 0, yield = 0;
         const std::vector<bond_rate> s = schedule(a, 7, 8);
         // The arguments sit at the same indexes as in fsbnpt, with the price in place of the
         // return. The int result is a pure status, so the yield comes back through the last
         // pointer.
         const int st = fsbnyt(a[0].r, a[1].r, a[2].r, a[3].i, a[4].i, a[5].i, a[6].i, s.data(),
                               entries(a, 9, 7), a[10].i, &coupon_fv, a[11].r, &yield);
         return status(st, {{"coupon_fv", coupon_fv}, {"yield_out", yield}});
     },
     {{"value", -1}, {"price", -1}, {"cpn_rate", -15}, {"rate", -11}, {"sprice", -1}}},
};

// The same calls on other paths: continuous compounding, 30/360 accrual on a
// coupon date, a whole balance moving to each new rate, a sale price above
// par, and a schedule whose first rate starts after the purchase.
const hostile::Row &row(const char *function) {
    // The first match wins, so a function should have one row in the table. The returned reference
    // points into a static table and stays valid for the whole run.
    for (const hostile::Row &r : kBondRows)
        if (std::strcmp(r.function, function) == 0) return r;
    // A misspelt name stops the program while the tables are being built, rather than quietly
    // dropping a case.
    std::abort();
}
hostile::Row again(const char *function, Args baseline) {
    const hostile::Row &r = row(function);
    // The call and the NaN codes are reused, so the new baseline must list the same arguments in
    // the same order. Values and array lengths may differ: fsbnpt goes from two rates to three,
    // and the schedule follows the array size.
    return {r.function, std::move(baseline), r.call, r.nan_codes};
}
Args on_coupon_date() {
    // Quarterly steps back from 15 May 2030 pass through 15 November 2025, so the purchase falls
    // exactly on a coupon date.
    return {integer("cpn_period", 4), integer("mat_date", 20300515), integer("pur_date", 20251115),
            integer("cal", 1)};
}
// Besides the paths named above, fsbnps and fsbnpc run without a coupon (cpn_rate 0) while
// compounding 52 and 365 times a year against one coupon period, and the yield changes are
// negative.
const hostile::Row kOtherTermRows[] = {
    again("fsbnp", concat({real("value", 500), real("return_", 0.05), integer("comp_period", 0),
                           real("cpn_rate", 0.06)},
                          on_coupon_date())),
    again("fsbny", concat({real("value", 500), real("cpn_rate", 0.06), real("price", 104),
                           integer("comp_period", 0)},
                          on_coupon_date())),
    again("fsbnps", {real("value", 1000), real("return_", 0.06), integer("comp_period", 52),
                     real("cpn_rate", 0), integer("cpn_period", 1), integer("cpn_payments", 7)}),
    again("fsbnd", {real("yld", 0.06), integer("comp_period", 0), real("cpn_rate", 0.05),
                    integer("cpn_period", 12), integer("cpn_payments", 3)}),
    again("fsbncnv", {real("yld", 0.06), integer("comp_period", 0), real("cpn_rate", 0.05),
                      integer("cpn_period", 12), integer("cpn_payments", 3)}),
    again("fsbnpc", {real("yld", 0.06), integer("comp_period", 365), real("cpn_rate", 0),
                     integer("cpn_period", 1), real("yld_change", -0.02),
                     integer("cpn_payments", 5)}),
    again("fsbns", concat({real("yld", 0.06), integer("comp_period", 0), real("cpn_rate", 0.05),
                           real("yld_change", -0.3)},
                          on_coupon_date())),
    again("fsbnpt",
          concat(concat({real("value", 1000), real("return_", 0.06), real("cpn_rate", 0.05)},
                        on_coupon_date()),
                 {reals("rate", {0.04, 0.07, 0.03}), ints("date", {20260101, 20270601, 20290101}),
                  count("n", 3), integer("invtmnt", 1), real("sprice", 102)})),
    again("fsbnyt",
          concat(concat({real("value", 1000), real("price", 101), real("cpn_rate", 0.05)},
                        on_coupon_date()),
                 {reals("rate", {0.04, 0.07, 0.03}), ints("date", {20260101, 20270601, 20290101}),
                  count("n", 3), integer("invtmnt", 1), real("sprice", 102)})),
};

// Calls the sweep finds at fault, by function and substituted argument.
const hostile::Known kKnownFailures[] = {
    {"", ""},
};

}  // namespace

// The function names occur in both tables, so the two instantiations of the same suite need
// different prefixes.
INSTANTIATE_TEST_SUITE_P(Bonds, HostileArguments, hostile::cases(kBondRows, kKnownFailures),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(BondsOtherTerms, HostileArguments,
                         hostile::cases(kOtherTermRows, kKnownFailures), hostile::case_name);
