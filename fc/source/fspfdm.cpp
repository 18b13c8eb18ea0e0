#include <cstdint>

#include "fincalc.h"
#include "date_impl.h"

namespace {

// A neighbouring month's length (-1 for no such month). The month arrives as
// start month +/- 1, widened so that it cannot overflow.
double neighbour_length(int year, std::int64_t month) { return fc::month_length(year, month); }

}  // namespace

// Months from a start date to an end date. Whole months are counted back from
// the end date, whose day serves as the monthly anniversary; the broken month
// lies at the start. The dates are taken as given: the callers check them.
// Everything is worked in doubles, so no argument can overflow or trap.
double fspfdm(int start_year, int end_year, int start_month, int end_month, int start_day,
              int end_day, int start_month_length) {
    if (end_year < start_year) return -1;
    const double next_length =
        start_month == 12 ? 31 : neighbour_length(start_year, std::int64_t{start_month} + 1);
    const double prev_length =
        start_month == 1 ? 31 : neighbour_length(start_year, std::int64_t{start_month} - 1);

    const double d0 = start_day;
    const double d1 = end_day;
    const double l0 = start_month_length;
    double whole_years = static_cast<double>(end_year) - start_year;
    double months = static_cast<double>(end_month) - start_month;
    if (end_month < start_month) {
        whole_years -= 1;
        months += 12;
    }
    if (whole_years < 0) return -1;

    double fraction = 0;
    if (end_day > start_day) {
        // The anniversary before the end falls in the start month.
        if (d1 > prev_length)
            fraction = (prev_length - d0) / prev_length;
        else if (d1 > l0)
            fraction = (l0 - d0) / (prev_length - d1 + l0);
        else
            fraction = (d1 - d0) / prev_length;
    } else if (end_day < start_day) {
        // It falls in the month after the start month.
        if (d1 > next_length)
            fraction = (next_length + l0 - d0) / (l0 - d1 + next_length);
        else
            fraction = (l0 - d0 + d1) / l0;
        months -= 1;
    }
    return fraction + (12 * whole_years + months);
}
