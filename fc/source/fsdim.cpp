#include "fincalc.h"
#include "date_impl.h"

// Length of a month, with the days of the year before it and the length of
// the year. An unknown month leaves both out-parameters alone.
int fsdim(int year, int month, int *days_before, int *days_in_year) {
    if (!fc::valid_month(month)) return -1;
    *days_before = fc::days_before(year, month);
    *days_in_year = fc::days_in_year(year);
    return fc::days_in_month(year, month);
}
