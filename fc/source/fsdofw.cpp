#include <cstdint>
#include <cstring>

#include "fincalc.h"
#include "date_impl.h"

namespace {

// Full and three-letter names, Sunday first.
constexpr const char *day_names[7][2] = {
    {"Sunday", "Sun"},   {"Monday", "Mon"}, {"Tuesday", "Tue"},  {"Wednesday", "Wed"},
    {"Thursday", "Thu"}, {"Friday", "Fri"}, {"Saturday", "Sat"},
};

}  // namespace

// Day of the week (0 Sunday to 6 Saturday) of the record's year and day of
// year, with its English name copied into `name` (room for 10 characters).
// The day of year may run one past the end of a common year's 366th day.
int fsdofw(struct tm *t, char *name, int abbreviated) {
    if (abbreviated != 0 && abbreviated != 1) return -3;
    if (t->tm_year < 1800 - 1900 || t->tm_year > 3500 - 1900) return -1;
    if (t->tm_yday < 0 || t->tm_yday > 366) return -2;
    const std::int64_t day = fc::day_number_1800(t->tm_year + 1900, t->tm_yday + 1);
    // Day 1, 1 January 1800, was a Wednesday.
    int weekday = static_cast<int>(day % 7) + 2;
    if (weekday > 6) weekday -= 7;
    t->tm_wday = weekday;
    const char *text = day_names[weekday][abbreviated];
    std::memcpy(name, text, std::strlen(text) + 1);
    return 0;
}
