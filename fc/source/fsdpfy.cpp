#include "fincalc.h"

// Share of a full year's depreciation that falls in the year an asset is
// placed in service in `month`, under the first-year convention `fy_conv`.
// The month is not checked: one outside 1 to 12 gives a share outside 0 to 1.
double fsdpfy(int fy_conv, int month) {
    const double m = month;
    switch (fy_conv) {
        case 1: return 0.5;                          // half year
        case 2: return (12 - m + 0.5) / 12;          // half month
        case 3: return (12 - m) / 12;                // month end
        case 4: return 1;                            // year start
        case 5: return 0;                            // year end
        case 6: {                                    // half quarter
            const long long quarter = (static_cast<long long>(month) - 1) / 3;
            return (12 - (3 * static_cast<double>(quarter) + 1.5)) / 12;
        }
        default: return (12 - m + 1) / 12;           // month start
    }
}
