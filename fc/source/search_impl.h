// The stepping rate search shared by the annuity rate solvers. Internal.
#ifndef FINCALC_SEARCH_IMPL_H
#define FINCALC_SEARCH_IMPL_H

#include <cmath>

namespace fc {

// Steps the rate `r` by `h` until `value_at(r)` is within 1e-06 of
// `target`. The step reverses and shrinks by 2.5 whenever the value crosses
// the target; a rate that would leave (0, 1] is pulled back just inside and
// the step halved. `value` is the value at the starting rate. Returns 0 when
// found (or when the step has become too fine to matter), 1 after more than
// four clamps or 101 passes, or the error a failed evaluation returned; `r`
// holds the last rate tried.
template <class ValueAt>
int rate_step_search(double target, double &r, double h, double value, ValueAt value_at) {
    int passes = 0, clamps = 0;
    while (std::fabs(value - target) > 1e-06) {
        const double previous = value;
        if (std::fabs(h) < 5e-07) return 0;
        if (r + h < 0) {
            r = 1e-05;
            h /= 2;
            ++clamps;
        } else {
            r += h;
        }
        if (r > 1) {
            r = 1 - 1e-05;
            h /= 2;
            ++clamps;
        }
        if (clamps > 4) return 1;
        value = value_at(r);
        if (value < 0) return static_cast<int>(value);
        if ((previous > target && value < target) || (previous < target && value > target)) h /= -2.5;
        if (passes > 100) return 1;
        ++passes;
    }
    return 0;
}

}  // namespace fc

#endif
