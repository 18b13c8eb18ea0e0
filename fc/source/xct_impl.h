// Pieces shared by the exact-timing cash-flow units. Internal.
#ifndef FINCALC_XCT_IMPL_H
#define FINCALC_XCT_IMPL_H

#include <cmath>

#include "fincalc.h"
#include "common_impl.h"

namespace fc {

// The checks that open an exact-timing series, in their order.
inline int xct_check(int no_cflows, int comp_period, int timing) {
    if (no_cflows < 1) return -1;
    if (!valid_comp_code(comp_period)) return -4;
    if (timing != 0 && timing != 1) return -2;
    return 0;
}

// Whether some period of the series has a negative (or NaN) length.
inline bool xct_negative_length(int no_cflows, const cf_xct *xct) {
    for (int i = 0; i < no_cflows; ++i)
        if (!(xct[i].perlen >= 0)) return true;
    return false;
}

// (1 + r)^t for consecutive records, worked out again only when a record's
// length or rate differs from the one before: series on a regular grid, and
// every trial of a rate search, pay for one power.
class PeriodPower {
  public:
    double operator()(double base, double t) {
        if (!(base == base_ && t == t_)) {
            base_ = base;
            t_ = t;
            power_ = std::pow(base, t);
        }
        return power_;
    }

  private:
    double base_ = 1;
    double t_ = 0;
    double power_ = 1;
};

}  // namespace fc

#endif
