#include <cmath>

#include "fincalc.h"
#include "depreciation_impl.h"

// Sum-of-the-years'-digits schedule: year j takes the share digit / D of the
// cost, the digits running down from the life by one a year and D being
// their sum. Later years' digits are shifted by the part of the first digit
// that the first (partial) year used.
int fsdpsy(double life, int fy_conv, double cost, double *schedule, int month) {
    const int n = fc::schedule_length(life);
    if (!fc::valid_month(month) || n == 0 || !fc::valid_cost(cost)) return -1;

    const double fy = fsdpfy(fy_conv, month);
    double whole;
    const double frac = std::modf(life, &whole);
    // life + (life - 1) + ... + frac: whole + 1 terms from frac up to life.
    const double digits = (whole + 2 * frac) * (whole + 1) / 2;

    schedule[0] = cost * (life / digits) * fy;
    double remaining = cost - schedule[0];
    for (int j = 1; j < n && remaining > 0; ++j) {
        const double digit = life - j + (1 - fy);
        double entry = cost * (digit / digits);
        if (entry > remaining || entry < 0) entry = remaining;
        schedule[j] = entry;
        remaining -= entry;
    }
    return 0;
}
