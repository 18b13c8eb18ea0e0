// Pieces shared by the equity and account return calculations. Internal.
#ifndef FINCALC_PORTFOLIO_IMPL_H
#define FINCALC_PORTFOLIO_IMPL_H

#include <cstdlib>
#include <memory>

namespace fc {

struct FreeBlock {
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using WorkArray = std::unique_ptr<T[], FreeBlock>;

// A zero-filled array of `n` elements, or null when it cannot be had.
template <class T>
WorkArray<T> zeroed_array(std::size_t n) {
    return WorkArray<T>(static_cast<T *>(std::calloc(n, sizeof(T))));
}

// The return of one period of an account: what the balance at its end gained
// over the previous balance plus the contribution made at its start. A
// period that starts from nothing counts as earning nothing.
inline double period_return(double previous_balance, double contribution, double end_balance) {
    const double base = previous_balance + contribution;
    return base == 0 ? 0 : (end_balance - base) / base;
}

}  // namespace fc

#endif
