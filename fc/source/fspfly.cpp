#include "fincalc.h"
#include "date_impl.h"

// 1 for a leap year of the Gregorian calendar, else 0. The rule is applied
// to every year, also those before the calendar was introduced.
int fspfly(int year) { return fc::is_leap_year(year) ? 1 : 0; }
