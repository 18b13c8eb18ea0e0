// Pieces shared by the depreciation schedules. Internal: nothing here is
// exported.
#ifndef FINCALC_DEPRECIATION_IMPL_H
#define FINCALC_DEPRECIATION_IMPL_H

#include <climits>
#include <cmath>

#include "date_impl.h"

namespace fc {

// Entries of a schedule over `life` years: one for the year placed in
// service and one for each year after it that the life reaches into. 0 for
// a life that is not positive or whose schedule would not be counted by an
// int (a NaN or infinite life among them).
inline int schedule_length(double life) {
    if (!(life > 0 && life < INT_MAX - 1)) return 0;
    return static_cast<int>(std::ceil(life + 1));
}

// A cost to depreciate: positive and finite.
inline bool valid_cost(double cost) { return cost > 0 && std::isfinite(cost); }

}  // namespace fc

#endif
