// Identity rows of the bond routines (the table's checks are in identity.cpp).
#include <chrono>

#include "fincalc.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::error;
using identity::number;

// Host dates worked out when the program is compiled: the rows are built
// before main, when the host's own date arithmetic may not be set up yet.
constexpr double serial(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return static_cast<double>(
        (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1899} / December / 30}).count());
}
using testpack::nums;

// A bond maturing on 15 March 2035 bought on 1 June 2025, as date integers
// and as host dates.
constexpr int mat = 20350315, pur = 20250601;
static_assert(serial(1900, 1, 1) == 2);
constexpr double mat_cell = serial(2035, 3, 15) + 0.7, pur_cell = serial(2025, 6, 1) + 0.7;

// A reinvestment schedule with a change inside the term, so that the locked
// and the rolled readings differ.
const bond_rate schedule[] = {{0.04, 20200101}, {0.08, 20300101}};
Value rates() { return Value::list({0.04, 0.08}); }
Value change_dates() { return Value::list({serial(2020, 1, 1) + 0.7, serial(2030, 1, 1) + 0.7}); }

const identity::Rows rows{{
    {"bndprice", nums({1000.5, 0.06, 12.7, 0.05, 2.7, mat_cell, pur_cell, 1.7}),
     [] {
         double clean, accrued;
         return number(fsbnp(1000.5, 0.06, 12, 0.05, 2, mat, pur, 1, &clean, &accrued));
     }},
    {"bndyield", nums({1000.5, 0.05, 95.5, 12.7, 2.7, mat_cell, pur_cell, 1.7}),
     [] {
         double yield = 0;
         const int status = fsbny(1000.5, 0.05, 95.5, 12, 2, mat, pur, 1, &yield);
         return status >= 0 && status != 1 ? number(yield) : error(status == 1 ? 24 : 47);
     }},
    {"bndestprice", nums({1000.5, 0.06, 12.7, 0.05, 2.7, 20.7}),
     [] {
         double est;
         return number(fsbnps(1000.5, 0.06, 12, 0.05, 2, 20, &est));
     }},
    {"bndduration", nums({0.06, 12.7, 0.05, 2.7, 20.7}), [] { return number(fsbnd(0.06, 12, 0.05, 2, 20)); }},
    {"bndconvexity", nums({0.06, 12.7, 0.05, 2.7, 20.7}), [] { return number(fsbncnv(0.06, 12, 0.05, 2, 20)); }},
    {"bndpricechange", nums({0.06, 12.7, 0.05, 2.7, 0.01, 20.7}),
     [] {
         double change = 0, duration, convexity;
         return fsbnpc(0.06, 12, 0.05, 2, 0.01, 20, &change, &duration, &convexity) == 0 ? number(change)
                                                                                         : error(47);
     }},
    {"bndsensitivity", nums({0.06, 12.7, 0.05, 0.1, 2.7, mat_cell, pur_cell, 1.7}),
     [] {
         double new_price;
         return number(fsbns(0.06, 12, 0.05, 0.1, 2, mat, pur, 1, &new_price));
     }},
    {"bndcmpxprice",
     {Value::num(1000.5), Value::num(0.06), Value::num(0.05), Value::num(2.7), Value::num(mat_cell),
      Value::num(pur_cell), Value::num(1.7), rates(), change_dates(), Value::num(0.7), Value::num(101.5)},
     [] {
         double clean, accrued, fv;
         return number(fsbnpt(1000.5, 0.06, 0.05, 2, mat, pur, 1, &clean, &accrued, schedule, 2, 0, &fv, 101.5));
     }},
    {"bndcmpxyield",
     {Value::num(1000.5), Value::num(95.5), Value::num(0.05), Value::num(2.7), Value::num(mat_cell),
      Value::num(pur_cell), Value::num(1.7), rates(), change_dates(), Value::num(0.7), Value::num(101.5)},
     [] {
         double fv, yield = 0;
         return fsbnyt(1000.5, 95.5, 0.05, 2, mat, pur, 1, schedule, 2, 0, &fv, 101.5, &yield) == 0
                    ? number(yield)
                    : error(47);
     }},
}};

}  // namespace
