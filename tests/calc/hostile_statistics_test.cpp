// Hostile arguments for the normal distribution, the series statistics,
// decimal to fraction, depreciation, inventory control and currency text
// (rules and machinery in hostile.h).
#include "hostile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "fincalc.h"

namespace {

using hostile::Args;
using hostile::count;
using hostile::fixed;
using hostile::integer;
using hostile::real;
using hostile::reals;
using hostile::status;
using hostile::value_or_code;

// Two rows list no NaN codes at all, and the fifth field, true for fsstp, is the one that again()
// copies as checks_nothing. Where a row leaves it out, it keeps its default.
const hostile::Row kStatisticsRows[] = {
    // No error return: the header gives a NaN for a NaN. Only crashes and
    // hangs are looked for.
    {"fsstp", {real("zscore", 1.5)}, [](const Args &a) { return hostile::unchecked(fsstp(a[0].r)); },
     {},
     true},
    {"fsstz", {real("prob", 0.9)},
     [](const Args &a) {
         // The score may be negative, so it comes back through a pointer and the int serves only
         // as the status.
         double z = 0;
         const int s = fsstz(a[0].r, &z);
         return status(s, {{"zscore", z}});
     },
     {{"prob", -1}}},
    {"fssta", {reals("x", {1, 2, 4, 8}), count("n", 4)},
     [](const Args &a) {
         double mean = 0;
         const int s = fssta(a[0].v.data(), &mean, a[1].i);
         return status(s, {{"mean", mean}});
     },
     {{"x", -9}}},
    {"fsstv", {reals("x", {1, 2, 4, 8}), count("n", 4), real("mean", 3.75)},
     [](const Args &a) {
         // The mean is an argument of its own, not worked out from x. The baseline is consistent,
         // (1 + 2 + 4 + 8) / 4 = 3.75, but the sweep can replace either one, and the two then
         // disagree.
         double stddev = 0, variance = 0;
         const int s = fsstv(a[0].v.data(), a[1].i, &stddev, a[2].r, &variance);
         return status(s, {{"stddev", stddev}, {"variance", variance}});
     },
     {{"x", -9}}},
    {"fsstv2",
     {reals("x", {1, 2, 4, 8}), count("n", 4), real("mean", 3.75), integer("sample", 0)},
     [](const Args &a) {
         double stddev = 0, variance = 0;
         const int s = fsstv2(a[0].v.data(), a[1].i, &stddev, a[2].r, &variance, a[3].i);
         return status(s, {{"stddev", stddev}, {"variance", variance}});
     },
     {{"x", -9}}},
    {"fsstwa", {reals("x", {1, 2, 4}), reals("w", {1, 1, 2}), count("n", 3)},
     [](const Args &a) {
         double average = 0;
         // The cap of 3 is the baseline length written out, so it has to change along with the
         // arrays. Zero and negative counts pass through.
         const int s = fsstwa(a[0].v.data(), a[1].v.data(), &average, std::min(a[2].i, 3));
         return status(s, {{"average", average}});
     }},
    {"fsstar",
     {reals("series", {1, 2, 4, 8}), reals("weights", {1, 2}), count("nw", 2), count("ns", 4)},
     [](const Args &a) {
         // Never longer than the arrays: the counts are clamped to them.
         const int nw = std::min(a[2].i, 2), ns = std::min(a[3].i, 4);
         // Four places cover the largest number of outputs, reached when one weight meets a series
         // of four.
         std::vector<double> out(4, 0.0);
         const int s = fsstar(a[0].v.data(), out.data(), a[1].v.data(), nw, ns);
         hostile::Claims claims;
         // Outputs are claimed only on success, and only where the weights fit wholly inside the
         // series: with 2 weights over 4 values j runs 0, 1, 2, giving three outputs and leaving
         // the last place out.
         if (s == 0)
             for (int j = 0; j + nw <= ns; ++j) claims.emplace_back("out", out[std::size_t(j)]);
         return status(s, claims);
     }},
    {"fsstr", {reals("x", {1, 2, 4, 7}), reals("y", {2, 3, 7, 9}), count("n", 4)},
     [](const Args &a) {
         double alpha = 0, beta = 0, beta_error = 0, correlation = 0, std_error = 0;
         // One capped count serves both arrays, so x and y must be equally long. The cap works
         // from above only.
         const int s = fsstr(a[0].v.data(), a[1].v.data(), std::min(a[2].i, 4), &alpha, &beta,
                             &beta_error, &correlation, &std_error);
         return status(s, {{"alpha", alpha},
                           {"beta", beta},
                           {"beta_error", beta_error},
                           {"correlation", correlation},
                           {"std_error", std_error}});
     },
     {{"x", -9}, {"y", -9}}},
    {"fsrnf", {integer("denominator", 8), real("decimal", 2.3), integer("rounding", 0)},
     [](const Args &a) {
         // -1.0 is also a result, so the numerator (preset negative) tells
         // whether the call succeeded.
         int numerator = -1;
         const double r = fsrnf(a[0].i, a[1].r, a[2].i, &numerator);
         // On success the code is set to 0, so a true result of -1.0, with numerator 0, is not
         // read as an error. If the numerator is still -1, the returned value is the code.
         return hostile::Outcome{numerator >= 0, numerator >= 0 ? 0 : r, {{"result", r}}};
     },
     {{"decimal", -1}}},
};

const hostile::Row kDepreciationRows[] = {
    // No error return: the month is not checked.
    {"fsdpfy", {integer("fy_conv", 2), integer("month", 4)},
     [](const Args &a) { return hostile::unchecked(fsdpfy(a[0].i, a[1].i)); },
     {},
     true},
    {"fsdpsl",
     {real("life", 5.5), integer("fy_conv", 2), real("cost", 10000), integer("month", 4)},
     [](const Args &a) {
         // A life of 5.5 years can touch seven fiscal years: a twelfth of the first, five whole
         // ones and the rest in the seventh. The zeros stand for years that receive no
         // depreciation.
         std::vector<double> schedule(7, 0.0);
         const int s = fsdpsl(a[0].r, a[1].i, a[2].r, schedule.data(), a[3].i);
         hostile::Claims claims;
         // All seven years are claimed, not only those the life reaches; the ones left unwritten
         // are still 0 and so pass as numbers.
         for (double d : schedule) claims.emplace_back("schedule", d);
         return status(s, claims);
     },
     {{"life", -1}, {"cost", -1}}},
    {"fsdpsy",
     {real("life", 5.5), integer("fy_conv", 2), real("cost", 10000), integer("month", 4)},
     [](const Args &a) {
         std::vector<double> schedule(7, 0.0);
         const int s = fsdpsy(a[0].r, a[1].i, a[2].r, schedule.data(), a[3].i);
         hostile::Claims claims;
         for (double d : schedule) claims.emplace_back("schedule", d);
         return status(s, claims);
     },
     {{"life", -1}, {"cost", -1}}},
    {"fsdpdb",
     {real("life", 5.5), integer("fy_conv", 2), real("cost", 10000), integer("conversion", 1),
      integer("month", 4), real("decl_rate", 2)},
     [](const Args &a) {
         std::vector<double> schedule(7, 0.0);
         // The parameter order departs from the two functions before it: conversion comes ahead of
         // month, and the declining rate is last.
         const int s = fsdpdb(a[0].r, a[1].i, a[2].r, schedule.data(), a[3].i, a[4].i, a[5].r);
         hostile::Claims claims;
         for (double d : schedule) claims.emplace_back("schedule", d);
         return status(s, claims);
     },
     {{"life", -1}, {"cost", -1}, {"decl_rate", -1}}},
};

const hostile::Row kInventoryRows[] = {
    {"fsineo", {real("cost", 50), integer("demand", 1200), real("carry_cost", 2.5)},
     [](const Args &a) { return hostile::count_or_code(fsineo(a[0].r, a[1].i, a[2].r)); },
     {{"cost", -1}, {"carry_cost", -1}}},
    {"fsinsl",
     {integer("quantity", 200), real("av_demand", 100), real("stndev_demand", 20),
      integer("reorder", 120)},
     [](const Args &a) { return value_or_code(fsinsl(a[0].i, a[1].r, a[2].r, a[3].i)); },
     {{"av_demand", -1}, {"stndev_demand", -1}}},
    {"fsinss", {real("av_demand", 100), real("stndev_demand", 20), real("risk", 0.05)},
     [](const Args &a) {
         // The stock may be negative (a risk above one half), so the
         // reorder point, written only on success, tells success apart.
         int reorder = INT_MIN;
         // The return value is either the stock or an error code, and -1 could be both. INT_MIN in
         // the reorder point cannot be confused with an ordinary result, so finding it unchanged
         // marks a failure. Both outputs are ints, which leaves no claims to check for NaN.
         const int stock = fsinss(a[0].r, a[1].r, a[2].r, &reorder);
         return hostile::Outcome{reorder != INT_MIN, double(stock), {}};
     },
     {{"av_demand", -1}, {"stndev_demand", -1}, {"risk", -1}}},
};

const hostile::Row kCurrencyRows[] = {
    {"fscfmt",
     {real("value", -1234.5), count("size", 40), fixed("radix", 0), integer("mode", 0)},
     [](const Args &a) {
         // Room as the header asks: size + 3, the sign and the symbol (a few
         // characters in the built-in record).
         const std::size_t room = std::size_t(std::max(a[1].i, 0)) + 3 + 16;
         std::vector<char> buf(room, '\0');
         // The null pointer is where a currency record could be given; here the built-in one
         // applies. The radix travels as an integer argument and is narrowed to a char only at the
         // call.
         return hostile::count_or_code(
             fscfmt(a[0].r, buf.data(), nullptr, a[1].i, static_cast<char>(a[2].i), a[3].i));
     },
     {{"value", -2}}},
};

// The same calls on other paths: a life under a year, the half-quarter
// convention without the switch to straight line, a reorder point far above
// the mean, a positive value in the international and the plain forms.
template <std::size_t N>
hostile::Row again(const hostile::Row (&rows)[N], const char *function, Args baseline) {
    // This version also carries over checks_nothing, as some tables in this file set it; without
    // it, a repeated unchecked row would suddenly be checked.
    for (const hostile::Row &r : rows)
        if (std::strcmp(r.function, function) == 0)
            return {r.function, std::move(baseline), r.call, r.nan_codes, r.checks_nothing};
    std::abort();
}
// The depreciation calls keep their seven-place schedules, so a new baseline needs a life that
// fits them, as 0.75, 3 and 4.25 years do.
const hostile::Row kOtherTermRows[] = {
    again(kDepreciationRows, "fsdpsl",
          {real("life", 0.75), integer("fy_conv", 6), real("cost", 900), integer("month", 11)}),
    again(kDepreciationRows, "fsdpsy",
          {real("life", 3), integer("fy_conv", 5), real("cost", 900), integer("month", 1)}),
    again(kDepreciationRows, "fsdpdb",
          {real("life", 4.25), integer("fy_conv", 6), real("cost", 900), integer("conversion", 0),
           integer("month", 12), real("decl_rate", 1.5)}),
    again(kInventoryRows, "fsinsl",
          {integer("quantity", 50), real("av_demand", 100), real("stndev_demand", 5),
           integer("reorder", 400)}),
    again(kInventoryRows, "fsinss",
          {real("av_demand", 100), real("stndev_demand", 20), real("risk", 0.7)}),
};
const hostile::Row kOtherFormRows[] = {
    again(kCurrencyRows, "fscfmt",
          {real("value", 98765.4321), count("size", 40), fixed("radix", 0), integer("mode", 1)}),
};
// The value 0.005 is half a cent, the edge for rounding to two decimals. The radix is given
// explicitly as a point, and the size of 12 makes a buffer of 31 characters.
const hostile::Row kPlainFormRows[] = {
    again(kCurrencyRows, "fscfmt",
          {real("value", 0.005), count("size", 12), fixed("radix", '.'), integer("mode", -1)}),
};

}  // namespace

// No known failures are passed for any table in this file.
INSTANTIATE_TEST_SUITE_P(Statistics, HostileArguments,
                         hostile::cases(kStatisticsRows), hostile::case_name);
INSTANTIATE_TEST_SUITE_P(Depreciation, HostileArguments, hostile::cases(kDepreciationRows),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(Inventory, HostileArguments, hostile::cases(kInventoryRows),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(Currency, HostileArguments, hostile::cases(kCurrencyRows),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(StatisticsOtherTerms, HostileArguments,
                         hostile::cases(kOtherTermRows), hostile::case_name);
// The function fscfmt has one row in each of three tables, and the separate prefixes tell the
// three forms apart in the test names.
INSTANTIATE_TEST_SUITE_P(CurrencyInternational, HostileArguments, hostile::cases(kOtherFormRows),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(CurrencyPlain, HostileArguments, hostile::cases(kPlainFormRows),
                         hostile::case_name);
