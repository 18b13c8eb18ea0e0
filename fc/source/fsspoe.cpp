#include <cstdint>

#include "fincalc.h"

// Whether simple interest for part of a compounding period can be applied:
// payments must split each compounding period into whole parts. Weekly and
// fortnightly compounding with daily payments are accepted as they are.
int fsspoe(int comp_period, int pay_period) {
    if (comp_period == 0) return 0;
    if (comp_period > pay_period) return 0;
    if (pay_period == 365 && (comp_period == 52 || comp_period == 26)) return 0;
    // In 64 bits, so that no pair of codes can overflow the remainder.
    return int64_t{pay_period} % comp_period > 0 ? -1 : 0;
}
