// Identity rows of the statistics, fraction, depreciation and inventory
// routines (the table's checks are in identity.cpp).
#include <cmath>

#include "fincalc.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::list;
using identity::number;
using testpack::nums;

const std::vector<double> series = {10.5, 12.25, 9.75, 14.5, 13.125, 15.5};
const std::vector<double> weights = {1.5, 2.25, 3.5};
// indexes and stocks are read as pairs, and regression() takes the count from stocks alone, so
// indexes must be at least as long.
const std::vector<double> indexes = {101.5, 99.25, 104.75, 108.5, 103.125};
const std::vector<double> stocks = {20.5, 19.75, 22.25, 24.5, 21.375};

Value smoothed() {
    // Six values and three weights leave 6 - 3 + 1 = 4 places. The sizes are unsigned, so more
    // weights than values plus one would wrap round to a huge length.
    std::vector<double> out(series.size() - weights.size() + 1);
    const int status = fsstar(series.data(), out.data(), weights.data(), int(weights.size()), int(series.size()));
    return status >= 0 ? list(out) : identity::error(47);
}

// Alpha and beta, or correlation and standard error.
Value regression(bool fit) {
    // The outputs start unset and are read only after the status has proved to be zero. One call
    // serves two routines: fit false gives alpha and beta for pfalphabeta, true gives correlation
    // and standard error for pfregression. beta_error goes into neither.
    double alpha, beta, beta_error, correlation, std_error;
    const int status = fsstr(indexes.data(), stocks.data(), int(stocks.size()), &alpha, &beta, &beta_error,
                             &correlation, &std_error);
    if (status != 0) return identity::error(47);
    return fit ? list({correlation, std_error}) : list({alpha, beta});
}

// A schedule of ceil(life) + 1 entries from one of the three methods.
template <class Method>
Value schedule(double life, Method method) {
    // A life of 5.5 gives ceil(6.5) = 7 entries, all starting at zero. The method receives a bare
    // pointer without a length, so the life given here must agree with the one inside the lambda.
    // The condition runs the method before list() copies the entries.
    std::vector<double> entries(size_t(std::ceil(life + 1)));
    return method(entries.data()) >= 0 ? list(entries) : identity::error(47);
}

// smoothed takes no arguments and so stands in a row as it is, while regression and schedule need
// a lambda to supply theirs.
const identity::Rows rows{{
    // Normal distribution
    {"zscoreprob", nums({1.3}), [] { return number(fsstp(1.3)); }},
    {"probzscore", nums({0.7}),
     [] {
         double z = 0;
         return fsstz(0.7, &z) == 0 ? number(z) : identity::error(47);
     }},

    // Series statistics
    {"expsmooth", {Value::list(series), Value::list(weights)}, smoothed},
    {"pfalphabeta", {Value::list(indexes), Value::list(stocks)}, [] { return regression(false); }},
    {"pfregression", {Value::list(indexes), Value::list(stocks)}, [] { return regression(true); }},

    // Decimal to fraction: sixteenths, rounded up
    {"dectofrac", nums({16.7, 2.3, 1.7}),
     [] {
         int numerator = -1;
         // The fraction comes back through numerator and the return value is ignored. Were
         // numerator left untouched, the row would expect -1.
         fsrnf(16, 2.3, 1, &numerator);
         return number(numerator);
     }},

    // Depreciation
    {"dpfydepreciation", nums({6.7, 4.7}), [] { return number(fsdpfy(6, 4)); }},
    {"dpsldepreciation", nums({5.5, 2.7, 1000.5, 4.7}),
     [] { return schedule(5.5, [](double *s) { return fsdpsl(5.5, 2, 1000.5, s, 4); }); }},
    {"dpsmdepreciation", nums({5.5, 2.7, 1000.5, 4.7}),
     [] { return schedule(5.5, [](double *s) { return fsdpsy(5.5, 2, 1000.5, s, 4); }); }},
    {"dpdbdepreciation", nums({5.5, 2.7, 1000.5, 1.7, 4.7, 2.5}),
     [] { return schedule(5.5, [](double *s) { return fsdpdb(5.5, 2, 1000.5, s, 1, 4, 2.5); }); }},

    // Inventory control
    {"invorder", nums({50.5, 1000.7, 2.5}), [] { return number(fsineo(50.5, 1000, 2.5)); }},
    {"invservicelevel", nums({100.7, 50.5, 10.5, 60.7}), [] { return number(fsinsl(100, 50.5, 10.5, 60)); }},
    {"invsafetystock", nums({50.5, 10.5, 0.05}),
     [] {
         int reorder_point;
         // The return value is what the host shows; reorder_point is filled but not compared.
         return number(fsinss(50.5, 10.5, 0.05, &reorder_point));
     }},
}};

}  // namespace
