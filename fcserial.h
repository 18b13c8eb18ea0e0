// Serial day numbers, the host dates of the reference host and of the
// column interface: days counted from 1899-12-30 on the proleptic Gregorian
// calendar. Shared by the pack's column calls and the reference host, so
// that both read a host date alike.
#ifndef FINCALC_FCSERIAL_H
#define FINCALC_FCSERIAL_H

#include <cmath>
#include <cstdint>

namespace fcserial {

// Days from 1970-01-01 to a date.
constexpr int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// A constant, so that host dates formed during static initialisation (test
// tables at namespace scope) already count from the right day.
constexpr int64_t epoch = days_from_civil(1899, 12, 30);

// The date of a serial day (its fraction, a time of day, dropped); false for
// a non-finite serial or one beyond about 270 000 years either way, far past
// any calendar the calculations accept.
inline bool civil_from_serial(double serial, int &year, int &month, int &day) {
    if (serial >= 0 && serial < 2958466) {
        // 1899-12-30 to 9999-12-31, every date a calculation takes, in
        // 32-bit products and shifts, which a book of a million dates notices.
        // Years start on 1 March, so that a leap day ends its year.
        const uint32_t n = static_cast<uint32_t>(serial) + 693899u;  // days from 0000-03-01
        const uint32_t n1 = 4 * n + 3;
        const uint32_t century = n1 / 146097, day_of_century = n1 % 146097 / 4;
        const uint64_t p2 = uint64_t{2939745} * (4 * day_of_century + 3);
        const uint32_t year_of_century = static_cast<uint32_t>(p2 >> 32);
        const uint32_t day_of_year = static_cast<uint32_t>(p2) / 2939745 / 4;
        const uint32_t n3 = 2141 * day_of_year + 197913;  // month in the top half, day in the bottom
        const uint32_t m = n3 >> 16, d = (n3 & 0xffff) / 2141;
        const bool jan_feb = day_of_year >= 306;
        year = static_cast<int>(100 * century + year_of_century + jan_feb);
        month = static_cast<int>(jan_feb ? m - 12 : m);
        day = static_cast<int>(d + 1);
        return true;
    }
    if (!std::isfinite(serial) || std::fabs(serial) > 1e8) return false;
    const int64_t z = static_cast<int64_t>(std::floor(serial)) + epoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
    return true;
}

}  // namespace fcserial

#endif
