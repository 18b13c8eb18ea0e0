#include <climits>
#include <cmath>

#include "fincalc.h"

// Economic order quantity: sqrt(2 cost demand / carry_cost), rounded half
// up to whole units. -1 for a cost, demand or carrying cost that is not
// positive, or a quantity beyond an int.
int fsineo(double cost, int demand, double carry_cost) {
    if (!(cost > 0) || demand <= 0 || !(carry_cost > 0)) return -1;
    const double lot = std::sqrt(2 * cost * demand / carry_cost) + 0.5;
    if (!(lot < INT_MAX)) return -1;
    return static_cast<int>(lot);
}
