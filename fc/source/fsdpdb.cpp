#include "fincalc.h"
#include "depreciation_impl.h"

// Declining-balance schedule at `decl_rate` times the straight-line rate on
// what is left, switching to straight line over the remaining life when
// `conversion` is set and that gives more. Without the switch a balance is
// left undepreciated after the last year.
int fsdpdb(double life, int fy_conv, double cost, double *schedule, int conversion, int month,
           double decl_rate) {
    const int n = fc::schedule_length(life);
    if (!fc::valid_month(month) || n == 0) return -1;
    if (!fc::valid_cost(cost) || !(decl_rate >= 1 && decl_rate <= 3) || !(decl_rate < life)) return -1;

    const double fy = fsdpfy(fy_conv, month);
    const double rate = decl_rate / life;  // below 1, so no product overflows
    schedule[0] = cost * rate * fy;
    double remaining = cost - schedule[0];
    for (int j = 1; j < n && j <= life && remaining > 0; ++j) {
        const double left = life - j + (1 - fy);  // years still to go, this one included
        double entry = remaining * rate;
        if (conversion != 0 && left > 0 && remaining / left > entry) entry = remaining / left;
        // The last year of a whole life only completes the first year's share.
        if (j == life) entry *= 1 - fy;
        if (entry > remaining) entry = remaining;
        schedule[j] = entry;
        remaining -= entry;
    }
    return 0;
}
