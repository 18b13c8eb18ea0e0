// Identity rows of the escalating, grouped and exact-timing cash-flow
// routines and of their solvers (the table's checks are in identity.cpp).
#include <vector>

#include "fincalc.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::error;
using identity::number;
using testpack::nums;

// The four arrays are parallel: groups() and records() index the others up to amounts.size(), so a
// shorter one would be read past its end. The outflow of -1000.5 against inflows of 1201.5 leaves
// 201 over, a change of sign that the rate solvers' rows also rely on. The direct calls write the
// length as a literal 4, to be changed along with it.
const std::vector<double> amounts = {-1000.5, 300.25, 400.75, 500.5};
const std::vector<double> counts = {2.7, 1.7, 3.7, 1.7};  // group lengths, as host numbers
const std::vector<double> perlens = {0.5, 1.25, 0.75, 1.5};
const std::vector<double> rates = {0.07, 0.05, 0.09, 0.04};

// The direct calls must see whole group lengths, so the cast cuts 2.7, 1.7, 3.7, 1.7 down to 2, 1,
// 3, 1, seven periods in all. The vector is returned by value, and in a call such as
// groups().data() the temporary lives until that call has returned.
std::vector<cf_group> groups() {
    std::vector<cf_group> g;
    for (size_t i = 0; i < amounts.size(); ++i) g.push_back({amounts[i], static_cast<int32_t>(counts[i]), rates[i]});
    return g;
}
// Unlike the group counts, the period lengths are true fractions and go in uncut: 1.25 stays 1.25.
// A new vector is built per call, so whatever a routine does to its records cannot reach another
// row.
std::vector<cf_xct> records() {
    std::vector<cf_xct> r;
    for (size_t i = 0; i < amounts.size(); ++i) r.push_back({amounts[i], perlens[i], rates[i]});
    return r;
}

// Puts the three lists between the leading and the trailing cells, in the order amounts, b, rates,
// where b is counts for grouped flows and perlens for exact timing. For cfcmpxpvalue this gives
// six cells: 12.7, the three lists, 0.7, 4.7.
std::vector<Value> with_arrays(std::vector<Value> before, const std::vector<double> &b,
                               std::vector<Value> after) {
    before.push_back(Value::list(amounts));
    before.push_back(Value::list(b));
    before.push_back(Value::list(rates));
    for (Value &v : after) before.push_back(v);
    return before;
}

// The status has to be stored before this is called. With the calculation written as the first
// argument, v could be copied before the calculation had filled it, since C++ does not fix the
// order in which arguments are evaluated.
Value status_zero(int status, double v) { return status == 0 ? number(v) : error(47); }

// The cells copy the arrays above while this object is being initialised, so those arrays must
// stay defined before it. The lambdas only read them when run.
const identity::Rows rows{{
    // Escalating series
    {"cfescpvalue", nums({24.7, 12.7, 0.07, 250.5, 0.7, 1.7, 4.7, 0.03}),
     [] {
         double v = 0;
         // A positive status still counts as a result here; only a negative one becomes error 47,
         // so status_zero would be too strict.
         return fscfpae(24, 12, 0.07, 250.5, &v, 0, 1, 4, 0.03) >= 0 ? number(v) : error(47);
     }},
    {"cfescfvalue", nums({24.7, 12.7, 0.07, 250.5, 0.7, 1.7, 4.7, 0.03}),
     [] {
         double v = 0;
         return fscffae(24, 12, 0.07, 250.5, &v, 0, 1, 4, 0.03) >= 0 ? number(v) : error(47);
     }},

    // Grouped cash flows
    {"cfcmpxpvalue", with_arrays({Value::num(12.7)}, counts, {Value::num(0.7), Value::num(4.7)}),
     [] {
         double v = 0;
         // The leading 4 matches the four groups and has no cell of its own; the closing 4 is the
         // 4.7 cell cut down.
         const int s = fscfpag(4, 12, groups().data(), &v, 0, 4);
         return status_zero(s, v);
     }},
    {"cfcmpxfvalue", with_arrays({Value::num(12.7)}, counts, {Value::num(0.7), Value::num(4.7)}),
     [] {
         double v = 0;
         const int s = fscffag(4, 12, groups().data(), &v, 0, 4);
         return status_zero(s, v);
     }},

    // Exact-timing cash flows
    {"cfxctpvalue", with_arrays({Value::num(4.7)}, perlens, {Value::num(0.7)}),
     [] {
         double v = 0;
         const int s = fscfpax(4, 4, records().data(), &v, 0);
         return status_zero(s, v);
     }},
    {"cfxctfvalue", with_arrays({}, perlens, {Value::num(0.7), Value::num(4.7), Value::num(2.7)}),
     [] {
         double v = 0;
         // The last cell is not handed on but picks the routine: 2.7 is read as 2 and leads to
         // fscffaxl, while 1.7 in the next row leads to fscffaxs.
         const int s = fscffaxl(4, records().data(), &v, 0, 4);
         return status_zero(s, v);
     },
     "locked"},
    {"cfxctfvalue", with_arrays({}, perlens, {Value::num(0.7), Value::num(4.7), Value::num(1.7)}),
     [] {
         double v = 0;
         const int s = fscffaxs(4, records().data(), &v, 0, 4);
         return status_zero(s, v);
     },
     "rolling"},

    // Rate solvers of even series
    {"cfpinterest",
     {Value::num(4.7), Value::list(amounts), Value::num(0.3), Value::num(0.7), Value::num(1.7), Value::num(2.7),
      Value::num(35.5)},
     [] {
         double rate = 0, pv = 0;
         const int s = fscfpi(4, 4, amounts.data(), 0.3, &rate, &pv, 0, 1, 2, 35.5);
         // Status 1 has its own host error, 24, and other non-zero statuses give 47. The value
         // left in pv is not compared.
         return s == 0 ? number(rate) : error(s == 1 ? 24 : 47);
     }},
    {"cffinterest",
     {Value::num(250.5), Value::num(4.7), Value::list(amounts), Value::num(0.3), Value::num(1.7), Value::num(0.7),
      Value::num(2.7)},
     [] {
         double rate = 0, fv = 0;
         // The two outputs stand in the opposite order to fscfpi, fv before rate. Both are
         // doubles, so the compiler would not notice them exchanged.
         const int s = fscffi(4, 250.5, 4, amounts.data(), 0.3, &fv, &rate, 1, 0, 2);
         return s == 0 ? number(rate) : error(s == 1 ? 24 : 47);
     }},

    // Escalating solvers
    {"cfppayments", nums({5000.5, 12.7, 100.5, 0.09, 4.7, 0.7, 1.7, 0.05}),
     [] {
         int n = 0;
         double rem = 0;
         const int s = fscfpne(5000.5, 12, 100.5, 0.09, 4, 0, &n, &rem, 1, 0.05);
         // The integer count is widened to double for the host value; the remainder in rem is
         // dropped.
         return status_zero(s, n);
     }},
    {"cffpayments", nums({9100.5, 12.7, 100.5, 0.09, 4.7, 0.7, 1.7, 0.05}),
     [] {
         int n = 0;
         double fv = 0;
         const int s = fscffne(9100.5, 12, 100.5, 0.09, 4, 0, &n, &fv, 1, 0.05);
         // Status 1 is refused along with the negative ones, while 0, 2 and above give the count.
         return s >= 0 && s != 1 ? number(n) : error(47);
     }},
    {"cfpinitdeposit", nums({36.7, 12.7, 0.07, 10000.5, 0.7, 1.7, 4.7, 0.03}),
     [] {
         double first = 0;
         const int s = fscfppe(36, 12, 0.07, &first, 10000.5, 0, 1, 4, 0.03);
         return s >= 0 && s != 1 ? number(first) : error(47);
     }},
    {"cffinitdeposit", nums({36.7, 12.7, 0.07, 10000.5, 0.7, 1.7, 4.7, 0.03}),
     [] {
         double first = 0;
         const int s = fscffpe(36, 12, 0.07, &first, 10000.5, 0, 1, 4, 0.03);
         return s >= 0 && s != 1 ? number(first) : error(47);
     }},
    {"cfpescinterest", nums({3300.5, 12.7, 100.5, 36.7, 4.7, 1.7, 0.7, 0.03}),
     [] {
         double rate = 0;
         const int s = fscfpie(3300.5, 12, 100.5, 36, 4, 1, &rate, 0, 0.03);
         return status_zero(s, rate);
     }},
    {"cffescinterest", nums({4200.5, 12.7, 100.5, 36.7, 4.7, 1.7, 0.7, 0.03}),
     [] {
         double rate = 0;
         const int s = fscffie(4200.5, 12, 100.5, 36, 4, 1, &rate, 0, 0.03);
         return status_zero(s, rate);
     }},

    // Exact-timing rate solvers
    {"cfpxctinterest", with_arrays({Value::num(4.7)}, perlens, {Value::num(0.1), Value::num(0.7), Value::num(35.5)}),
     [] {
         double rate = 0, pv = 0;
         auto r = records();
         const int s = fscfpix(4, 4, r.data(), 0.1, &rate, &pv, 0, 35.5);
         return status_zero(s, rate);
     }},
    {"cffxctinterest",
     with_arrays({Value::num(4.7)}, perlens, {Value::num(0.1), Value::num(0.7), Value::num(250.5), Value::num(2.7)}),
     [] {
         double rate = 0, fv = 0;
         auto r = records();
         // Here the mode is an ordinary argument: the 2.7 cell arrives as the final 2, and the
         // rolling row passes 1 to the same routine.
         const int s = fscffix(4, 4, r.data(), 0.1, &rate, &fv, 0, 250.5, 2);
         return status_zero(s, rate);
     },
     "locked"},
    {"cffxctinterest",
     with_arrays({Value::num(4.7)}, perlens, {Value::num(0.1), Value::num(0.7), Value::num(250.5), Value::num(1.7)}),
     [] {
         double rate = 0, fv = 0;
         auto r = records();
         const int s = fscffix(4, 4, r.data(), 0.1, &rate, &fv, 0, 250.5, 1);
         return status_zero(s, rate);
     },
     "rolling"},
}};

}  // namespace
