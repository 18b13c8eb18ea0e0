#include "fincalc.h"
#include "depreciation_impl.h"

// Straight-line schedule: the first year takes its share of a full year's
// cost / life, later years a full year each until the cost is used up.
int fsdpsl(double life, int fy_conv, double cost, double *schedule, int month) {
    const int n = fc::schedule_length(life);
    if (!fc::valid_month(month) || n == 0 || !fc::valid_cost(cost)) return -1;

    const double year = cost / life;
    // A life under a year could claim more than the cost in its first year.
    double entry = year * fsdpfy(fy_conv, month);
    schedule[0] = entry < cost ? entry : cost;
    double remaining = cost - schedule[0];
    for (int j = 1; j < n && remaining > 0; ++j) {
        entry = year < remaining ? year : remaining;
        schedule[j] = entry;
        remaining -= entry;
    }
    return 0;
}
