// Turns a <chrono> civil date into the library's date integer, for tests that
// hold the calendar functions against <chrono>.
#ifndef FINCALC_TESTS_CIVIL_DATES_H
#define FINCALC_TESTS_CIVIL_DATES_H

#include <chrono>

inline int date_of(const std::chrono::year_month_day &ymd) {
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

#endif
