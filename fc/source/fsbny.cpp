#include <cmath>

#include "fincalc.h"
#include "bond_impl.h"

// Yield to maturity at which the bond's price per 100 of face value is
// `price`, found by stepping the yield: the step starts at one point,
// shrinks by 2.5 whenever the price crosses the quote, and the search stops
// when the price matches within 1e-06, when the step falls below 5e-07, or
// after 101 adjustments (status 1). Status 3: stopped on the step floor with
// the price still off by more than a relative 1e-05. The dates do not change
// between trials, so the periods are counted once.
int fsbny(double value, double cpn_rate, double price, int comp_period, int cpn_period,
          int mat_date, int pur_date, int cal, double *yield_out) {
    if (!fc::positive_amount(price) || !(value >= 0 && std::isfinite(value))) return -1;
    if (const int code = fc::dated_bond_checks(mat_date, pur_date, cpn_rate, cpn_period, comp_period))
        return code;

    // Start from the current yield; a bond without coupons starts from its
    // discount spread over the calendar years it touches.
    double y = cpn_rate / price * 100;
    if (y == 0) {
        const int years = mat_date / 10000 - pur_date / 10000 + 1;
        y = ((100 - price) / 100) / years;
    }
    if (!(y > 0)) return -17;

    // The first pricing also refuses a face value of 0, which passed above.
    fc::BondTerm bond;
    if (const int code = fc::dated_bond_setup(value, y, comp_period, cpn_rate, cpn_period, mat_date,
                                              pur_date, cal, bond))
        return code;
    auto price_at = [&](double rate) { return fc::dated_price_at(bond, rate, comp_period, cpn_period); };

    const double first = price_at(y);
    if (!(first >= 0)) return -9;

    double step = 0.01;
    int adjustments = 0;
    int status = 0;
    double previous = first;
    double current = first;
    while (std::fabs(price - previous) > 1e-06) {
        y += previous > price ? step : -step;  // a higher yield lowers the price
        current = price_at(y);
        if (current < 0) {
            status = -9;
            break;
        }
        if ((previous < price && price < current) || (current < price && price < previous)) step /= 2.5;
        if (step < 5e-07) break;
        if (adjustments > 100) {
            status = 1;
            break;
        }
        ++adjustments;
        previous = current;
    }
    *yield_out = status >= 0 ? y : 0;
    if (status == 0 && std::fabs(price - current) > price * 1e-05) status = 3;
    return status;
}
