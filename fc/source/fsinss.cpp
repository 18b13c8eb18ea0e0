#include <climits>
#include <cmath>

#include "fincalc.h"

// Safety stock for a risk of running out, from the Z score of 1 - risk,
// rounded half up to whole units (toward zero below 0); the reorder point is
// the average demand plus that stock, rounded up. -1 for arguments out of
// range or results beyond an int, -2 when no Z score was found.
int fsinss(double av_demand, double stndev_demand, double risk, int *reorder_point) {
    if (!(stndev_demand > 0) || !(risk > 0 && risk < 1) || !(av_demand > 0)) return -1;
    double z;
    if (fsstz(1 - risk, &z) != 0) return -2;

    const double tenths = std::trunc((stndev_demand * z + 0.5) * 10);
    if (!(std::fabs(tenths) < INT_MAX)) return -1;
    const int stock = static_cast<int>(tenths) / 10;
    const double point = std::ceil(av_demand + stock);
    if (!(point < INT_MAX)) return -1;
    *reorder_point = static_cast<int>(point);
    return stock;
}
