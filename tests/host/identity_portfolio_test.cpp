// Identity rows of the note, deposit, equity and portfolio routines (the
// table's checks are in identity.cpp).
#include "fincalc.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::number;
using identity::serial;
using testpack::nums;

// Pairs each host routine, called with host arguments, with a lambda that gets the same figure by
// calling the library function directly. Whole-number arguments carry a fraction on the host side
// only, such as 90.7 days against 90, so a row agrees only if the fraction is dropped.
const identity::Rows rows{{
    // Notes and short-term deposits
    {"dbtendbal", nums({1000.5, serial(2021, 3, 17) + 0.7, serial(2024, 8, 9) + 0.7, 12.7, 1.7, 0.07}),
     [] { return number(fssha(1000.5, 20210317, 20240809, 12, 1, 0.07)); }},
    {"dbtdvalue", nums({1000.5, 90.7, 0.07, 1.7}),
     [] {
         double rate_365, rate_360, price_100;
         return number(fsshdp(1000.5, 90, &rate_365, &rate_360, &price_100, 0.07, 1));
     }},
    {"dbtdiscount", nums({970.5, 90.7, 1000.25, 1.7}),
     [] {
         // The figure comes back through a pointer; calendar 1.7 counts as 1, which selects the
         // 360-day discount.
         double rate_365, rate_360, disc_360;
         fsshpd(970.5, 90, &rate_365, &rate_360, &disc_360, 1000.25);
         return number(disc_360);
     }},
    {"dbtinterest", nums({970.5, 90.7, 1000.25, 1.7}),
     [] {
         double rate_360, disc_360, disc_365;
         fsshpy(970.5, 90, &rate_360, &disc_360, &disc_365, 1000.25);
         return number(rate_360);
     }},
    {"dbtvalue", nums({90.7, 0.07, 1.7}),
     [] {
         double rate_360, rate_365, disc_360, disc_365;
         return number(fsshyp(90, 0.07, &rate_360, &rate_365, &disc_360, &disc_365, 1));
     }},

    // Equities and options
    {"pfcallvalue", nums({100.5, 95.25, 0.75, 0.05, 0.09}), [] { return number(fseqop(100.5, 95.25, 0.75, 0.05, 0.09)); }},

    // Portfolio return and risk
    {"pfreturn",
     {Value::list({0.1, 0.05, -0.02}), Value::list({0.3, 0.5, 0.2}), Value::list({0.2, 0.1, 0.05}),
      Value::list({0.3, -0.2, 0.4})},
     [] {
         // The host's parallel lists become one record per asset: return, share, deviation. Three
         // assets have three pairs, hence three correlations.
         const eq_asset assets[] = {{0.1, 0.3, 0.2}, {0.05, 0.5, 0.1}, {-0.02, 0.2, 0.05}};
         const double correlations[] = {0.3, -0.2, 0.4};
         double stdev, ret;
         fseqpe(3, assets, &stdev, &ret, correlations);
         return identity::list({ret, stdev});
     }},
}};

}  // namespace
