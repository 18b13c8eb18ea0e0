// Identity rows of the lump-sum, annuity, schedule, even cash-flow and
// period-count routines (the table's checks are in identity.cpp).
#include "fincalc.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::number;
using identity::serial;
using testpack::nums;

// The dates of the period-count rows, as date integers and as host dates.
constexpr int start_date = 20210317, end_date = 20240809;

// Gives the direct result for pvschedule. Its cells 4.7, 12.7 and 5.7 arrive as 4, 12 and 5 rows,
// 0.7 as 0, and the 2.7 of the eighth cell as the closing 2, which stands after the three column
// pointers.
Value schedule() {
    const int rows = 5;
    // The three columns get their full length of five before the call, because the calculation
    // writes through bare pointers.
    std::vector<std::vector<double>> parts(3, std::vector<double>(rows));
    const int status = fspvpc(4, 12, rows, 0.07, 1000.5, 0, 205.3, parts[0].data(), parts[1].data(),
                              parts[2].data(), 2);
    // The columns are handed over in the order they were filled, giving a result of 5 rows by 3
    // columns. A non-zero status gives the error instead, and the columns are dropped.
    return status == 0 ? identity::columns(rows, parts) : identity::error(47);
}

// The direct calls write the number of flows as a literal 5, which no cell of the row carries.
// Adding or removing a flow means changing that 5 in both cfpvalue and cffvalue.
const std::vector<double> flows = {100.5, -20.25, 300.75, 40.5, 60.125};

// flows is copied into the cells while this object is initialised, so it has to be defined above.
const identity::Rows rows{{
    // Lump sums
    {"pvpresentvalue", nums({1000.5, 0.07, 12.3, 1.7, 4.7}), [] { return number(fspvsa(1000.5, 0.07, 12.3, 1, 4)); }},
    {"fvinterest", nums({1000.5, 0.07, 2.3, 1.7, 4.7}),
     [] {
         double fut_value;
         // The comparison rests on the return value; fut_value only receives the routine's extra
         // output.
         return number(fsfvsa(1000.5, 0.07, 2.3, &fut_value, 1, 4));
     }},
    {"fvgrowthrate", nums({1500.5, 20.3, 1000.25, 4.7}),
     [] {
         double rate = 0;
         // For a whole-number status, above -1 means zero or more, so positive statuses still give
         // the rate.
         return fsxvsi(1500.5, 20.3, 1000.25, &rate, 4) > -1 ? number(rate) : identity::error(47);
     }},
    {"fvgrowthtime", nums({1500.5, 0.07, 1000.25, 1.7, 4.7}), [] { return number(fsxvsn(1500.5, 0.07, 1000.25, 1, 4)); }},

    // Present-value annuities
    {"pvvalue", nums({4.7, 12.7, 36.7, 0.07, 250.5, 1.7, 0.7}), [] { return number(fspva(4, 12, 36, 0.07, 250.5, 1, 0)); }},
    {"pvpayamount", nums({4.7, 12.7, 36.7, 0.07, 8000.5, 1.7, 0.7}),
     [] { return number(fspvp(4, 12, 36, 0.07, 8000.5, 1, 0)); }},
    {"pvpayments", nums({8120.5, 12.7, 250.5, 0.07, 4.7, 1.7, 0.7}),
     [] {
         double remainder;
         // The number of payments is the return value, and remainder does not enter the
         // comparison.
         return number(fspvn(8120.5, 12, 250.5, 0.07, 4, &remainder, 1, 0));
     }},
    {"pvdiscountrate", nums({8000.5, 12.7, 250.5, 36.7, 4.7, 1.7, 0.7}),
     [] {
         double rate = 0;
         // Only status 0 counts as solved. The rate pointer stands before the last two arguments,
         // 1 and 0.
         return fspvi(8000.5, 12, 250.5, 36, 4, &rate, 1, 0) == 0 ? number(rate) : identity::error(47);
     }},

    // Future-value annuities
    {"fvvalue", nums({12.7, 36.7, 0.7, 250.5, 0.07, 1.7, 4.7}), [] { return number(fsfva(12, 36, 0, 250.5, 0.07, 1, 4)); }},
    {"fvdepamount", nums({10000.5, 12.7, 36.7, 0.07, 4.7, 1.7, 0.7}),
     [] { return number(fsfvp(10000.5, 12, 36, 0.07, 4, 1, 0)); }},
    {"fvdeposits", nums({10000.5, 12.7, 250.5, 0.07, 4.7, 1.7, 0.7}),
     [] {
         double reached;
         return number(fsfvn(10000.5, 12, 250.5, 0.07, 4, &reached, 1, 0));
     }},
    {"fvdrate", nums({10000.5, 12.7, 250.5, 36.7, 4.7, 1.7, 0.7}),
     [] {
         double rate = 0;
         // Unlike in fspvi, the rate pointer sits between the 1 and the 0, which come from the 1.7
         // and 0.7 cells.
         return fsfvi(10000.5, 12, 250.5, 36, 4, 1, &rate, 0) == 0 ? number(rate) : identity::error(47);
     }},

    // Deferred annuities
    {"pvdefvalue", nums({0.07, 36.7, 12.7, 6.7, 250.5, 1.7, 4.7}),
     [] { return number(fspvda(0.07, 36, 12, 6, 250.5, 1, 4)); }},
    {"pvdefpayvalue", nums({0.07, 36.7, 12.7, 6.7, 8000.5, 1.7, 4.7}),
     [] { return number(fspvdp(0.07, 36, 12, 6, 8000.5, 1, 4)); }},

    // Amortization schedule: the eighth cell is the rounding mode.
    {"pvschedule", nums({4.7, 12.7, 5.7, 0.07, 1000.5, 0.7, 205.3, 2.7}), schedule},

    // Even cash-flow series
    {"cfpvalue", {Value::num(0.07), Value::num(12.7), Value::list(flows), Value::num(0.7), Value::num(1.7), Value::num(4.7)},
     [] {
         double value = 0;
         // The 5 is the length of flows and stands between the rate and the 12. The status test
         // accepts positive values too.
         return fscfpa(0.07, 5, 12, flows.data(), &value, 0, 1, 4) >= 0 ? number(value) : identity::error(47);
     }},
    {"cffvalue", {Value::num(12.7), Value::num(0.07), Value::list(flows), Value::num(0.7), Value::num(1.7), Value::num(4.7)},
     [] {
         double value = 0;
         // The order follows the host cells of cffvalue, with 12 before the rate, where fscfpa
         // takes the rate first.
         return fscffa(5, 12, 0.07, flows.data(), &value, 0, 1, 4) >= 0 ? number(value) : identity::error(47);
     }},

    // Periods between dates
    {"dtperiods", nums({serial(2021, 3, 17) + 0.7, serial(2024, 8, 9) + 0.7, 12.7}),
     [] { return number(fspfd(start_date, end_date, 12)); }},
    {"dtfperiods", nums({serial(2021, 3, 17) + 0.7, serial(2024, 8, 9) + 0.7, 12.7}),
     [] { return number(fspf3(start_date, end_date, 12)); }},
}};

}  // namespace
