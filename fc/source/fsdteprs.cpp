#include <climits>
#include <cstring>

#include "fincalc.h"
#include "parse_impl.h"

namespace {

constexpr const char *kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char *kWeekdays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Everything one call learns while it walks the format.
struct Parse {
    tm *t;
    const char *text;
    std::size_t len;
    char *copy;  // the next `width` characters of the text, when a width is in force
    char *word;  // the letters of the last word read
    std::size_t pos = 0;
    int width = 0;
    int century = 0, year = 0, mday = 0, month = 0, yday = 0;
    bool day_given = false, meridiem = false, pm = false, hour24 = false, century_read = false;
    bool out_of_memory = false;  // a digit reader could not get its scratch copy

    // The string the current field is scanned in.
    const char *field() {
        if (width == 0) return text + pos;
        std::memcpy(copy, text + pos, static_cast<std::size_t>(width));
        copy[width] = '\0';
        return copy;
    }
    // With a width the field always takes exactly that many characters.
    void advance(int used) { pos += static_cast<std::size_t>(width > 0 ? width : used); }
    int chars_left() const { return len - pos > INT_MAX ? INT_MAX : static_cast<int>(len - pos); }
};

// A number of at most `max_digits` digits; returns the characters it took
// (separators included), or a negative value when there is none.
int read_number(Parse &p, int max_digits, int *value) {
    const int used = fsgetint(value, max_digits, p.field(), '\0');
    if (used == -4) p.out_of_memory = true;  // the parse ends with -20, not a field's code
    return used > 0 ? used : -1;
}

// A field of up to two digits that can hold no value above `limit`. Without
// a width an oversized pair keeps its first digit and hands the second back
// to the text; with a width the field is refused.
int read_pair(Parse &p, int limit, int missing, int *value) {
    int v = 0;
    int used = read_number(p, 2, &v);
    if (used < 0) return missing;
    if (v > limit) {
        if (p.width > 0) return -6;
        v /= 10;
        --used;
    }
    p.advance(used);
    *value = v;
    return 0;
}

// A word of letters; returns the characters it took, or a negative value.
int read_word(Parse &p, int max_with_width) {
    const int max = p.width > 0 ? max_with_width : p.chars_left();
    const int used = fsgetalp(p.word, max, p.field());
    if (used > 0) p.advance(used);
    return used;
}

// Index of the first name that occurs in `word`, or -1.
template <std::size_t N>
int find_name(const char *word, const char *const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::strstr(word, names[i]) != nullptr) return static_cast<int>(i);
    return -1;
}

// ---- One reader per conversion letter. Each takes its field from the text,
// stores it and returns 0, or returns the code that ends the call.

int read_hour24(Parse &p) {
    int v = 0;
    int used = read_number(p, p.width > 0 ? p.width : 2, &v);
    if (used < 0) return -5;
    if (v == 24) v = 0;
    if (v > 29) {
        v /= 10;
        --used;
    }
    if (v > 24) return -5;
    p.advance(used);
    p.t->tm_hour = v;
    p.hour24 = true;
    return 0;
}

int read_hour12(Parse &p) {
    int v = 0;
    if (const int code = read_pair(p, 19, -5, &v)) return code;
    if (v < 1 || v > 12) return -5;
    p.t->tm_hour = v;
    return 0;
}

// Minutes and seconds both allow 60, for a leap second.
int read_minute(Parse &p) {
    int v = 0;
    if (const int code = read_pair(p, 69, -4, &v)) return code;
    if (v > 60) return -4;
    p.t->tm_min = v;
    return 0;
}

int read_second(Parse &p) {
    int v = 0;
    if (const int code = read_pair(p, 69, -3, &v)) return code;
    if (v > 60) return -3;
    p.t->tm_sec = v;
    return 0;
}

int read_meridiem(Parse &p) {
    if (read_word(p, 2) < 2) return -17;
    fc::parse::upper_prefix(p.word, 2);
    if (std::strstr(p.word, "AM") != nullptr) p.pm = false;
    else if (std::strstr(p.word, "PM") != nullptr) p.pm = true;
    else return -17;
    p.meridiem = true;
    return 0;
}

// The day of the month is only kept here; it is held to its month once the
// whole format has been read.
int read_day(Parse &p) {
    int v = 0;
    if (const int code = read_pair(p, 39, -6, &v)) return code;
    p.mday = v;
    p.day_given = true;
    return 0;
}

int read_day_of_year(Parse &p) {
    int v = 0;
    const int used = read_number(p, 3, &v);
    if (used < 0 || v < 1) return -9;
    p.advance(used);
    p.t->tm_yday = v - 1;
    p.yday = v;
    p.day_given = true;
    return 0;
}

int read_month(Parse &p) {
    int v = 0;
    if (const int code = read_pair(p, 19, -7, &v)) return code;
    if (v < 1 || v > 12) return -7;
    p.t->tm_mon = v - 1;
    p.month = v;
    return 0;
}

// A name of 3 to 11 letters whose first three, upper-cased, hold one of
// `names`; its index, or -1.
template <std::size_t N>
int read_name(Parse &p, const char *const (&names)[N]) {
    const int used = read_word(p, 12);
    if (used < 3 || used > 11) return -1;
    fc::parse::upper_prefix(p.word, 3);
    return find_name(p.word, names);
}

// A month name does not replace a month already read as a number.
int read_month_name(Parse &p) {
    const int m = read_name(p, kMonths);
    if (m < 0) return -7;
    if (p.month == 0) {
        p.t->tm_mon = m;
        p.month = m + 1;
    }
    return 0;
}

int read_weekday_name(Parse &p) {
    const int d = read_name(p, kWeekdays);
    if (d < 0) return -16;
    p.t->tm_wday = d;
    return 0;
}

int read_short_year(Parse &p) {
    int v = 0;
    const int used = read_number(p, 2, &v);
    if (used < 2) return -8;
    p.advance(used);
    p.t->tm_year = p.year = v;
    return 0;
}

int read_year(Parse &p) {
    int v = 0;
    const int used = read_number(p, p.century_read ? 2 : 4, &v);
    if (used < 2) return -8;
    p.advance(used);
    // Four characters or more are taken for a full year, fewer for years since 1900.
    if (used > 3) v -= 1900;
    p.t->tm_year = p.year = v;
    return 0;
}

int read_century(Parse &p) {
    int v = 0;
    const int used = read_number(p, 2, &v);
    if (used < 2 || v < 0) return -15;
    p.advance(used);
    p.century = v;
    p.century_read = true;
    return 0;
}

int skip(Parse &p) {
    if (p.pos >= p.len) return -21;
    p.advance(1);
    return 0;
}

// A width in the format, at most ten digits, lowered to the text that is
// left. Returns the format characters it took, or -14. Read here rather than
// with fsgetint, which would measure the whole rest of the format again for
// every width.
int read_width(Parse &p, const char *f) {
    const std::size_t n = fc::parse::digit_run(f, 10);
    int w = 0;
    if (!fc::parse::digits_to_int(f, n, false, &w)) return -14;
    const std::size_t left = p.len - p.pos;
    p.width = static_cast<std::size_t>(w) < left ? w : static_cast<int>(left);
    return static_cast<int>(n);
}

using Reader = int (*)(Parse &);

// The conversion letters; every other character of a format is passed over.
constexpr Reader reader_for(char letter) {
    switch (letter) {
    case 'H': return read_hour24;
    case 'I': return read_hour12;
    case 'M': return read_minute;
    case 'S': return read_second;
    case 'p': return read_meridiem;
    case 'd': return read_day;
    case 'j': return read_day_of_year;
    case 'm': return read_month;
    case 'b': case 'B': return read_month_name;
    case 'a': case 'A': return read_weekday_name;
    case 'y': return read_short_year;
    case 'Y': return read_year;
    case 'C': return read_century;
    case 'x': case 'X': return skip;
    default: return nullptr;
    }
}

// Fills in the day of month, day of year and weekday that the fields imply,
// and checks the day against its month. Returns the code that ends the call,
// or 0 with the weekday's verdict in `status`.
int complete_date(Parse &p, int full_year, int *status) {
    tm *t = p.t;
    if (full_year > 0 && p.yday > 0 && p.mday == 0) {
        if (fsdfjul(t) < 0) return -19;
        p.month = t->tm_mon + 1;
        p.mday = t->tm_mday;
    }
    // A day is held to its month in every year, year 0 and earlier included
    // (the leap rule runs on backwards); only a day with no month is held to 31.
    int limit = 31;
    if (p.month > 0) {
        int days_before = 0, days_in_year = 0;
        limit = fsdim(full_year, p.month, &days_before, &days_in_year);
        if (limit < 0) return -7;
    }
    if (p.mday <= 0) return 0;
    if (p.mday > limit) return -6;
    t->tm_mday = p.mday;
    if (full_year <= 0 || p.month == 0) return 0;
    if (p.yday == 0 && fsdtjul(t) < 0) return -12;
    // A weekday read from the text gives way to the one the date has.
    char name[10];
    *status = fsdofw(t, name, 1);
    return 0;
}

}  // namespace

// Reads a date and time of day from `text` under `format` into `record`.
// Returns the number of text characters used, or a negative code.
int fsdteprs(tm *record, const char *format, const char *text) {
    using namespace fc::parse;
    if (text[0] == '\0') return -2;
    if (format[0] == '\0') return -1;
    const std::size_t len = std::strlen(text);
    fc::WorkArray<char> copy = fc::zeroed_array<char>(len + 1);
    if (!copy) return -20;
    fc::WorkArray<char> word = fc::zeroed_array<char>(len + 1);
    if (!word) return -20;

    Parse p{.t = record, .text = text, .len = len, .copy = copy.get(), .word = word.get()};
    bool used[UCHAR_MAX + 1] = {};
    const char *f = format;
    while (*f != '\0') {
        if (is_digit(*f)) {
            const int taken = read_width(p, f);
            if (taken < 0) return taken;
            f += taken;
            continue;
        }
        if (const Reader read = reader_for(*f)) {
            const auto slot = static_cast<unsigned char>(*f);
            if (used[slot]) return -10;
            used[slot] = true;
            const int code = read(p);
            if (p.out_of_memory) return -20;
            if (code != 0) return code;
        }
        ++f;
        p.width = 0;
    }
    copy.reset();
    word.reset();

    int full_year = 1900 + p.year;
    if (p.century > 0) {
        full_year = p.century * 100 + p.year;
        record->tm_year = full_year - 1900;
    }

    int status = 0;
    if (p.day_given) {
        if (const int code = complete_date(p, full_year, &status); code != 0) return code;
    }

    // 12 AM is midnight and 12 PM noon; any other hour moves on by 12 after noon.
    if (p.meridiem && !p.hour24) {
        if (record->tm_hour == 12) {
            if (!p.pm) record->tm_hour = 0;
        } else if (p.pm && record->tm_hour <= INT_MAX - 12) {
            record->tm_hour += 12;
        }
    }
    return status < 0 ? status : static_cast<int>(p.pos);
}
