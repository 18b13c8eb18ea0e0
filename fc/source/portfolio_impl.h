// Pieces shared by the equity and account return calculations. Internal.
#ifndef FINCALC_PORTFOLIO_IMPL_H
#define FINCALC_PORTFOLIO_IMPL_H

#include "memory_impl.h"

namespace fc {

// The return of one period of an account: what the balance at its end gained
// over the previous balance plus the contribution made at its start. A
// period that starts from nothing counts as earning nothing.
inline double period_return(double previous_balance, double contribution, double end_balance) {
    const double base = previous_balance + contribution;
    return base == 0 ? 0 : (end_balance - base) / base;
}

}  // namespace fc

#endif
