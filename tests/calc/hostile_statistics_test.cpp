// Hostile arguments for the normal distribution and the series statistics
// (rules and machinery in hostile.h).
#include "hostile.h"

#include "fincalc.h"

namespace {

using hostile::Args;
using hostile::count;
using hostile::integer;
using hostile::real;
using hostile::reals;
using hostile::status;

const hostile::Row kStatisticsRows[] = {
    // No error return: the header gives a NaN for a NaN. Only crashes and
    // hangs are looked for.
    {"fsstp", {real("zscore", 1.5)}, [](const Args &a) { return hostile::unchecked(fsstp(a[0].r)); },
     {},
     true},
    {"fsstz", {real("prob", 0.9)},
     [](const Args &a) {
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
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Statistics, HostileArguments, hostile::cases(kStatisticsRows),
                         hostile::case_name);
