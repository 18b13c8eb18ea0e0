// Identity rows of the note, deposit, equity and portfolio routines (the
// table's checks are in identity.cpp).
#include <chrono>

#include "fincalc.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::number;
using testpack::nums;

// An account of five periods; with begin dates, of four dated periods.
const std::vector<double> contributions = {1000.5, 500.25, -300.75, 0, 200.125};
// Paired by position with contributions. Both helpers below loop to a fixed 5, so the two lists
// and the dates must keep five entries.
const std::vector<double> balances = {1100.5, 1500.25, 1300.75, 1250.5, 1600.25};
// Host serials counted here: the rows are built while the program starts,
// when the host's own calendar may not be set up yet.
constexpr double host_serial(std::chrono::year_month_day d) {
    // Counts days from 30 December 1899, so 17 March 2021 becomes 44272.
    return double((std::chrono::sys_days{d} - std::chrono::sys_days{std::chrono::year{1899} / 12 / 30}).count());
}
// The 0.7 is a part of a day that the wrapper has to drop: 44272.7 must still be read as 17 March
// 2021.
const std::vector<double> host_dates = {
    host_serial(std::chrono::year{2021} / 3 / 17) + 0.7, host_serial(std::chrono::year{2021} / 5 / 2) + 0.7,
    host_serial(std::chrono::year{2022} / 1 / 9) + 0.7, host_serial(std::chrono::year{2022} / 11 / 30) + 0.7,
    host_serial(std::chrono::year{2023} / 6 / 1) + 0.7};
// The same five days as host_dates, in the same order, written as year, month and day digits. A
// change to one list needs the same change in the other, or the host call and the direct call work
// on different dates.
constexpr int dates[] = {20210317, 20210502, 20220109, 20221130, 20230601};

// One calculation fills all four results, and which (0 to 3) picks the one that the row's routine
// returns. The 5 is the number of periods and the 4 is the 4.7 cell cut down. On a non-zero status
// out is not read, as it may not have been filled.
Value even_returns(int which) {
    eq_period periods[5];
    for (int i = 0; i < 5; ++i) periods[i] = {contributions[i], balances[i]};
    double out[4];
    return fseqpr(periods, 5, 4, &out[0], &out[1], &out[2], &out[3]) == 0 ? number(out[which]) : identity::error(47);
}

Value dated_returns(int which) {
    eq_dated_period periods[5];
    for (int i = 0; i < 5; ++i) periods[i] = {contributions[i], balances[i], dates[i]};
    double out[2];
    return fseqprx(periods, 5, &out[0], &out[1]) == 0 ? number(out[which]) : identity::error(47);
}

// The list cells are copied from the vectors above during initialisation, so those definitions
// must come first.
const identity::Rows rows{{
    // Notes and short-term deposits
    {"dbtendbal",
     nums({1000.5, host_serial(std::chrono::year{2021} / 3 / 17) + 0.7,
           host_serial(std::chrono::year{2024} / 8 / 9) + 0.7, 12.7, 1.7, 0.07}),
     [] { return number(fssha(1000.5, 20210317, 20240809, 12, 1, 0.07)); }},
    {"dbtdvalue", nums({1000.5, 90.7, 0.07, 1.7}),
     [] {
         // Only the return value is compared; the three outputs are needed just to make the call.
         double rate_365, rate_360, price_100;
         return number(fsshdp(1000.5, 90, &rate_365, &rate_360, &price_100, 0.07, 1));
     }},
    {"dbtdiscount", nums({970.5, 90.7, 1000.25, 1.7}),
     [] {
         double rate_365, rate_360, disc_360;
         // The result is taken from the third output, not from the return value. The 1.7 cell has
         // no argument in this call; it shows only in the choice of disc_360.
         fsshpd(970.5, 90, &rate_365, &rate_360, &disc_360, 1000.25);
         return number(disc_360);
     }},
    {"dbtinterest", nums({970.5, 90.7, 1000.25, 1.7}),
     [] {
         double rate_360, disc_360, disc_365;
         // Here the wanted figure is the first output, rate_360, and again the 1.7 cell is not
         // passed on.
         fsshpy(970.5, 90, &rate_360, &disc_360, &disc_365, 1000.25);
         return number(rate_360);
     }},
    {"dbtvalue", nums({90.7, 0.07, 1.7}),
     [] {
         double rate_360, rate_365, disc_360, disc_365;
         return number(fsshyp(90, 0.07, &rate_360, &rate_365, &disc_360, &disc_365, 1));
     }},

    // Equities and options
    {"pfyield", nums({0.04, 50.5, 10.7, 0.03}),
     [] {
         double yield_out = 0;
         return fseqdp(0.04, 50.5, &yield_out, 10, 0.03) == 0 ? number(yield_out) : identity::error(47);
     }},
    {"pfcallvalue", nums({100.5, 95.25, 0.75, 0.05, 0.09}), [] { return number(fseqop(100.5, 95.25, 0.75, 0.05, 0.09)); }},

    // Portfolio return and risk
    {"pfreturn",
     {Value::list({0.1, 0.05, -0.02}), Value::list({0.3, 0.5, 0.2}), Value::list({0.2, 0.1, 0.05}),
      Value::list({0.3, -0.2, 0.4})},
     [] {
         // The host gives three lists, the calculation one record per asset, so the lists are
         // turned on their side: the second entries 0.05, 0.5 and 0.1 form the second asset. Three
         // assets make three pairs, hence three correlations.
         const eq_asset assets[] = {{0.1, 0.3, 0.2}, {0.05, 0.5, 0.1}, {-0.02, 0.2, 0.05}};
         const double correlations[] = {0.3, -0.2, 0.4};
         double stdev, ret;
         fseqpe(3, assets, &stdev, &ret, correlations);
         // The calculation hands back stdev before ret, while the host list has ret first.
         return identity::list({ret, stdev});
     }},

    // Portfolio performance
    {"pfintreturn", {Value::list(contributions), Value::list(balances), Value::num(4.7)},
     [] { return even_returns(0); }},
    {"pfwghtreturn", {Value::list(contributions), Value::list(balances), Value::num(4.7)},
     [] { return even_returns(1); }},
    {"pfavgreturn", {Value::list(contributions), Value::list(balances), Value::num(4.7)},
     [] { return even_returns(2); }},
    {"pfstndevreturn", {Value::list(contributions), Value::list(balances), Value::num(4.7)},
     [] { return even_returns(3); }},
    {"pfcmpxintreturn", {Value::list(contributions), Value::list(balances), Value::list(host_dates)},
     [] { return dated_returns(0); }},
    {"pfcmpxwghtreturn", {Value::list(contributions), Value::list(balances), Value::list(host_dates)},
     [] { return dated_returns(1); }},
}};

}  // namespace
