#include <cmath>

#include "fincalc.h"

// The annual rate that compounds to `total_return` over the span between two
// dates, with the span in years (actual days) written to `years`. A total
// return that is not a number or is infinite is refused like one below -1.
double fsyart(double total_return, int start_date, int end_date, double *years) {
    const double span = fspfd(start_date, end_date, 1);
    if (!(span > 0)) return -1;
    if (!(total_return >= -1) || std::isinf(total_return)) return -2;
    *years = span;
    return std::pow(1 + total_return, 1 / span) - 1;
}
