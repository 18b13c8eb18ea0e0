// Hostile arguments for the escalating, grouped and exact-timing cash-flow
// series and their solvers (rules and machinery in hostile.h).
#include "hostile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fincalc.h"

namespace {

using hostile::Args;
using hostile::count;
using hostile::integer;
using hostile::ints;
using hostile::real;
using hostile::reals;
using hostile::status;

// Groups and exact-timing records are swept field by field: each field is an
// argument of its own, and the records are built from them per call.
std::vector<cf_group> groups(const Args &a, std::size_t amount, std::size_t periods,
                             std::size_t interest) {
    // The amounts set the number of groups; the period and interest arrays are read at the same
    // indexes and must be at least as long.
    std::vector<cf_group> g(a[amount].v.size());
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = {a[amount].v[i], a[periods].n[i], a[interest].v[i]};
    return g;
}
// The three index parameters let one builder serve rows that place these fields differently. Here
// too the amounts fix the length, and the other two arrays must match it.
std::vector<cf_xct> records(const Args &a, std::size_t amount, std::size_t perlen,
                            std::size_t prate) {
    std::vector<cf_xct> x(a[amount].v.size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = {a[amount].v[i], a[perlen].v[i], a[prate].v[i]};
    return x;
}

// A loan paid back unevenly: the outlay, then two returns.
hostile::Args xct_fields() {
    // Three parallel arrays, one entry per record: the first record is -1000 over length 1 at
    // 0.12. They are appended as a block, so amount, perlen and prate take three consecutive
    // indexes in that order.
    return {reals("amount", {-1000, 500, 700}), reals("perlen", {1, 2, 1}),
            reals("prate", {0.12, 0.1, 0.1})};
}
// The rate solvers value every trial with the trial rate in every record,
// so the caller's rates take no part in the answer: their records are swept
// in the amounts and lengths only.
hostile::Args xct_fields_unrated() {
    return {reals("amount", {-1000, 500, 700}), reals("perlen", {1, 2, 1})};
}
// The fixed rate of 0.1 is only a marker: changed() rebuilds the records through this same
// function, so both sides agree on what the rate was before the call.
std::vector<cf_xct> unrated_records(const Args &a, std::size_t amount, std::size_t perlen) {
    std::vector<cf_xct> x(a[amount].v.size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = {a[amount].v[i], a[perlen].v[i], 0.1};
    return x;
}
// The solvers must hand the records back as they lent them.
std::string changed(const std::vector<cf_xct> &after, const Args &a, std::size_t amount,
                    std::size_t perlen) {
    // Rebuilt from the arguments, which the solver never touches because it works on a vector of
    // its own. The vector handed in must have come from the same indexes, or the lengths and
    // values would not correspond.
    const std::vector<cf_xct> before = unrated_records(a, amount, perlen);
    for (std::size_t i = 0; i < before.size(); ++i) {
        // NaN is unequal to itself, so a plain comparison would report an untouched NaN amount as
        // damage. Two NaNs therefore count as the same here.
        const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
        // The rate needs no such care, as the expected one is always 0.1: a trial rate left
        // behind, even a NaN, compares unequal and is reported.
        if (!same(after[i].amount, before[i].amount) || !same(after[i].perlen, before[i].perlen) ||
            after[i].prate != before[i].prate)
            return "record " + std::to_string(i) + " changed";
    }
    // An empty text means that the records came back intact; otherwise the text names only the
    // first record that differs.
    return "";
}
// Works on its own copy of the first list and appends the second, so a row's own arguments keep
// the low indexes and the record fields follow them.
Args concat(Args a, const Args &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The argument lists follow an order of their own, not always that of the library's parameters, so
// each call maps them by index. When an argument is added to a list, the indexes after it shift in
// that row's call as well.
const hostile::Row kCashFlowRows[] = {
    {"fscfpae",
     {integer("no_pays", 24), integer("pay_period", 12), real("interest", 0.12),
      real("amount", 100), integer("timing", 0), integer("speriod_opt", 1),
      integer("comp_period", 4), real("growth", 0.05)},
     [](const Args &a) {
         // The amount comes back through the pointer and the int is purely a status, so a negative
         // result cannot be mistaken for an error code.
         double result = 0;
         const int s = fscfpae(a[0].i, a[1].i, a[2].r, a[3].r, &result, a[4].i, a[5].i, a[6].i,
                               a[7].r);
         return status(s, {{"result", result}});
     },
     {{"interest", -1}, {"amount", -1}, {"growth", -1}}},
    {"fscffae",
     {integer("no_cflows", 24), integer("cflow_period", 12), real("interest", 0.12),
      real("amount", 100), integer("timing", 1), integer("speriod_opt", 1),
      integer("comp_period", 4), real("growth", 0.05)},
     [](const Args &a) {
         double result = 0;
         const int s = fscffae(a[0].i, a[1].i, a[2].r, a[3].r, &result, a[4].i, a[5].i, a[6].i,
                               a[7].r);
         return status(s, {{"result", result}});
     },
     {{"interest", -1}, {"amount", -1}, {"growth", -1}}},
    {"fscfpag",
     {count("no_groups", 2), integer("cflow_period", 12), reals("amount", {100, 200}),
      ints("no_periods", {3, 2}), reals("interest", {0.12, 0.06}), integer("timing", 0),
      integer("comp_period", 12)},
     [](const Args &a) {
         // Built anew for each call from arguments 2, 3 and 4, and kept in a named vector because
         // the library borrows the array while it runs.
         const std::vector<cf_group> g = groups(a, 2, 3, 4);
         double result = 0;
         return status(fscfpag(a[0].i, a[1].i, g.data(), &result, a[5].i, a[6].i),
                       {{"result", result}});
     },
     {{"interest", -11}}},
    {"fscffag",
     {count("no_groups", 2), integer("cflow_period", 12), reals("amount", {100, 200}),
      ints("no_periods", {3, 2}), reals("interest", {0.12, 0.06}), integer("timing", 1),
      integer("comp_period", 12)},
     [](const Args &a) {
         const std::vector<cf_group> g = groups(a, 2, 3, 4);
         double result = 0;
         return status(fscffag(a[0].i, a[1].i, g.data(), &result, a[5].i, a[6].i),
                       {{"result", result}});
     },
     {{"interest", -11}}},
    {"fscfpax",
     concat({count("no_cflows", 3), integer("comp_period", 12), integer("timing", 0)},
            xct_fields()),
     [](const Args &a) {
         // A const vector is enough, since this function and the two after it take the records
         // read-only; fscfpix and fscffix need a writable array. The three arguments ahead of the
         // fields put amount, perlen and prate at 3, 4 and 5.
         const std::vector<cf_xct> x = records(a, 3, 4, 5);
         double result = 0;
         return status(fscfpax(a[0].i, a[1].i, x.data(), &result, a[2].i), {{"result", result}});
     },
     {{"perlen", -9}, {"prate", -7}}},
    {"fscffaxl",
     concat({count("no_cflows", 3), integer("comp_period", 12), integer("timing", 1)},
            xct_fields()),
     [](const Args &a) {
         const std::vector<cf_xct> x = records(a, 3, 4, 5);
         double result = 0;
         // The order differs from fscfpax: timing comes before the compounding period here, hence
         // a[2] ahead of a[1]. Both are ints, so the compiler would not catch a swap.
         return status(fscffaxl(a[0].i, x.data(), &result, a[2].i, a[1].i), {{"result", result}});
     },
     {{"perlen", -9}, {"prate", -8}}},
    {"fscffaxs",
     concat({count("no_cflows", 3), integer("comp_period", 12), integer("timing", 0)},
            xct_fields()),
     [](const Args &a) {
         const std::vector<cf_xct> x = records(a, 3, 4, 5);
         double result = 0;
         return status(fscffaxs(a[0].i, x.data(), &result, a[2].i, a[1].i), {{"result", result}});
     },
     {{"perlen", -9}, {"prate", -8}}},
    {"fscfpi",
     {count("no_cflows", 4), integer("cflow_period", 1), reals("cash_flows", {-1000, 400, 400, 400}),
      real("seed", 0.1), integer("timing", 0), integer("speriod_opt", 0),
      integer("comp_period", 1), real("pres_value", 0)},
     [](const Args &a) {
         // The baseline pays 1000 and gets back 400 three times, which has a present value of 0 at
         // about 9.7 percent a period, close to the seed of 0.1. The solver also reports the
         // present value it reached, so both outputs are claims.
         double rate = 0, pv = 0;
         const int s = fscfpi(a[0].i, a[1].i, a[2].v.data(), a[3].r, &rate, &pv, a[4].i, a[5].i,
                              a[6].i, a[7].r);
         return status(s, {{"rate_out", rate}, {"pv_out", pv}});
     },
     {{"pres_value", -1}}},
    {"fscffi",
     {count("no_cflows", 4), real("target", 1100), integer("cflow_period", 1),
      reals("cash_flows", {100, 200, 300, 400}), real("seed", 0.1), integer("timing", 0),
      integer("speriod_opt", 0), integer("comp_period", 1)},
     [](const Args &a) {
         // The four flows add up to 1000, so the target of 1100 calls for a positive rate. The
         // pointers are the other way round than in fscfpi: the value comes first, then the rate.
         double rate = 0, fv = 0;
         const int s = fscffi(a[0].i, a[1].r, a[2].i, a[3].v.data(), a[4].r, &fv, &rate, a[5].i,
                              a[6].i, a[7].i);
         return status(s, {{"rate_out", rate}, {"fv_out", fv}});
     },
     {{"target", -1}}},
    {"fscfpne",
     {real("pres_value", 1000), integer("pay_period", 12), real("amount", 100),
      real("interest", 0.12), integer("comp_period", 12), integer("timing", 0),
      integer("speriod_opt", 0), real("growth", 0.05)},
     [](const Args &a) {
         // The number of payments is an int and cannot hold a NaN or an infinity, so only the
         // remainder is passed on as a claim.
         int n = 0;
         double rem = 0;
         const int s = fscfpne(a[0].r, a[1].i, a[2].r, a[3].r, a[4].i, a[5].i, &n, &rem, a[6].i,
                               a[7].r);
         return status(s, {{"rem_out", rem}});
     },
     {{"pres_value", -1}, {"amount", -1}, {"interest", -1}, {"growth", -1}}},
    {"fscffne",
     {real("fut_value", 1300), integer("dep_period", 12), real("amount", 100),
      real("interest", 0.12), integer("comp_period", 12), integer("timing", 0),
      integer("speriod_opt", 0), real("growth", 0.05)},
     [](const Args &a) {
         // As in fscfpne, the count is received but not claimed; the future value is the one
         // floating-point output.
         int n = 0;
         double fv = 0;
         const int s = fscffne(a[0].r, a[1].i, a[2].r, a[3].r, a[4].i, a[5].i, &n, &fv, a[6].i,
                               a[7].r);
         return status(s, {{"fv_out", fv}});
     },
     {{"fut_value", -1}, {"amount", -1}, {"interest", -1}}},
    {"fscfppe",
     {integer("no_pays", 12), integer("pay_period", 12), real("interest", 0.12),
      real("pres_value", 1000), integer("timing", 0), integer("speriod_opt", 0),
      integer("comp_period", 12), real("growth", 0.05)},
     [](const Args &a) {
         // The result pointer goes ahead of the present value here, whereas fscfpae takes the
         // amount first and the pointer after it.
         double result = 0;
         const int s = fscfppe(a[0].i, a[1].i, a[2].r, &result, a[3].r, a[4].i, a[5].i, a[6].i,
                               a[7].r);
         return status(s, {{"result", result}});
     },
     {{"growth", -1}}},
    {"fscffpe",
     {integer("no_pay", 12), integer("pay_period", 12), real("interest", 0.12),
      real("fut_value", 1300), integer("timing", 0), integer("speriod_opt", 0),
      integer("comp_period", 12), real("growth", 0.05)},
     [](const Args &a) {
         double result = 0;
         const int s = fscffpe(a[0].i, a[1].i, a[2].r, &result, a[3].r, a[4].i, a[5].i, a[6].i,
                               a[7].r);
         return status(s, {{"result", result}});
     },
     {{"growth", -1}}},
    {"fscfpie",
     {real("pres_value", 1000), integer("cflow_period", 12), real("amount", 100),
      integer("no_cflows", 12), integer("comp_period", 12), integer("speriod_opt", 0),
      integer("timing", 0), real("growth", 0.05)},
     [](const Args &a) {
         // This solver takes no seed and gives back no value reached, unlike fscfpi, so the rate
         // is its only claim.
         double rate = 0;
         const int s = fscfpie(a[0].r, a[1].i, a[2].r, a[3].i, a[4].i, a[5].i, &rate, a[6].i,
                               a[7].r);
         return status(s, {{"rate_out", rate}});
     },
     {{"pres_value", -1}}},
    {"fscffie",
     {real("fut_value", 1300), integer("dep_period", 12), real("amount", 100),
      integer("no_deposits", 12), integer("comp_period", 12), integer("speriod_opt", 0),
      integer("timing", 0), real("growth", 0.05)},
     [](const Args &a) {
         double rate = 0;
         const int s = fscffie(a[0].r, a[1].i, a[2].r, a[3].i, a[4].i, a[5].i, &rate, a[6].i,
                               a[7].r);
         return status(s, {{"rate_out", rate}});
     },
     {{"fut_value", -1}}},
    {"fscfpix",
     concat({count("no_cflows", 3), integer("comp_period", 12), real("seed", 0.1),
             integer("timing", 0), real("pres_value", 0)},
            xct_fields_unrated()),
     [](const Args &a) {
         // Not const, because the solver writes its trial rates into the records. Five arguments
         // come before the fields, so the amounts are at 5 and the lengths at 6.
         std::vector<cf_xct> x = unrated_records(a, 5, 6);
         double rate = 0, pv = 0;
         const int s = fscfpix(a[0].i, a[1].i, x.data(), a[2].r, &rate, &pv, a[3].i, a[4].r);
         hostile::Outcome o = status(s, {{"rate_out", rate}, {"pv_out", pv}});
         // Set whatever the status was: a solver that fails must restore the records just as one
         // that succeeds.
         o.damage = changed(x, a, 5, 6);
         return o;
     },
     {{"pres_value", -1}}},
    {"fscffix",
     concat({count("no_cflows", 3), integer("comp_period", 12), real("seed", 0.1),
             integer("timing", 0), real("fut_value", 300), integer("invtmnt", 1)},
            xct_fields_unrated()),
     [](const Args &a) {
         // One argument more than in fscfpix, invtmnt at 5, moves the amounts to 6 and the lengths
         // to 7; the comparison below has to use the same pair.
         std::vector<cf_xct> x = unrated_records(a, 6, 7);
         double rate = 0, fv = 0;
         const int s =
             fscffix(a[0].i, a[1].i, x.data(), a[2].r, &rate, &fv, a[3].i, a[4].r, a[5].i);
         hostile::Outcome o = status(s, {{"rate_out", rate}, {"fv_out", fv}});
         o.damage = changed(x, a, 6, 7);
         return o;
     },
     {{"fut_value", -1}}},
};

// Calls the sweep finds at fault, by function and substituted argument.
}  // namespace

// Only the rows are handed over, so no list of known failures applies to the cash flows.
INSTANTIATE_TEST_SUITE_P(CashFlows, HostileArguments,
                         hostile::cases(kCashFlowRows), hostile::case_name);
