// Internal pieces of the host binding shared by the wrappers and the array
// marshalling: access to the host's services, the numeric conversions of
// argument cells and the writing of result cells. Nothing here is exported.
#ifndef FINCALC_FCBIND_H
#define FINCALC_FCBIND_H

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fchost.h"
#include "memory_impl.h"

namespace fc {

// The host dates a column call decoded last, with the date integers they
// gave. A book's dates are mostly the same in every row (a maturity or a
// settlement date given once), and finding one here costs a fraction of
// decoding it again. The column call's date service reads the serial alone,
// so a date found here is the one the service would give.
struct RecentDates {
    double serials[2] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    int32_t dates[2] = {};
    int older = 0;  // the entry used less recently, the next to be replaced

    bool find(double serial, int32_t &date) {
        for (int k = 0; k < 2; ++k)
            if (serials[k] == serial) {
                date = dates[k];
                older = k ^ 1;
                return true;
            }
        return false;
    }
    void remember(double serial, int32_t date) {
        serials[older] = serial;
        dates[older] = date;
        older ^= 1;
    }
};

// The services of a column call running on this thread, which stand in for
// the host's while it runs, and the call's recent dates; both null otherwise
// (fccolumns.cpp sets them).
extern constinit thread_local const fc_service *call_services;
extern constinit thread_local RecentDates *recent_dates;

// The service in `slot`: the column call's, else the host's, or null before
// BDMain has stored a table.
template <class Fn>
Fn service(int slot) {
    const fc_service *table = call_services != nullptr ? call_services : quorbix_xffuncs;
    if (table == nullptr) return nullptr;
    return reinterpret_cast<Fn>(table[slot]);
}

// Truncation toward zero into 32 bits; out-of-range values stop at the
// nearer bound and a NaN goes to the bound of its sign (the exported array
// converters rely on that; the frame refuses a NaN).
[[gnu::cold]] inline int32_t saturated_int32(double x) {
    constexpr double top = 2147483647.0, bottom = -2147483648.0;
    if (std::isnan(x)) return std::signbit(x) ? INT32_MIN : INT32_MAX;
    if (x >= top) return INT32_MAX;
    if (x <= bottom) return INT32_MIN;
    return static_cast<int32_t>(x);
}

// The truncation of `x` when it is a 32-bit integer's other than INT32_MIN:
// the processor's truncating conversion alone, which gives INT32_MIN for
// every value it cannot hold, NaN among them. False leaves `out` alone.
// Every count and code of every call comes through here.
[[gnu::always_inline]] inline bool truncates_to_int32(double x, int32_t &out) {
#if defined(__SSE2__)
    const int32_t truncated = _mm_cvttsd_si32(_mm_set_sd(x));
    if (truncated == INT32_MIN) return false;
    out = truncated;
    return true;
#else
    if (!(x > -2147483648.0 && x < 2147483648.0)) return false;
    out = static_cast<int32_t>(x);
    return true;
#endif
}

// The same as saturated_int32, the usual case done by truncates_to_int32.
inline int32_t to_int32(double x) {
    int32_t out;
    return truncates_to_int32(x, out) ? out : saturated_int32(x);
}

// The date integer of a host date, through the host's date-parts service.
// The parts are combined in 64 bits and saturated so that no value a host
// reports can overflow; out-of-range dates are rejected by the calculations.
inline bool host_date(double value, int32_t &date) {
    RecentDates *const recent = recent_dates;
    if (recent != nullptr && recent->find(value, date)) return true;
    auto parts = service<fc_date_parts_fn>(FC_SLOT_DATE_PARTS);
    if (parts == nullptr) return false;
    double copy = value;
    int day = 0, month = 0, year = 0;
    parts(&copy, &day, &month, &year);
    const int64_t combined = int64_t{year} * 10000 + int64_t{month} * 100 + day;
    if (combined > INT32_MAX) date = INT32_MAX;
    else if (combined < INT32_MIN) date = INT32_MIN;
    else date = static_cast<int32_t>(combined);
    if (recent != nullptr) recent->remember(value, date);
    return true;
}

inline void write_error(fc_cell *cell, uint16_t code) {
    cell->tag = FC_TAG_ERROR;
    cell->v.error = code;
}

// Array cells keep the number of dimensions in byte 5 and the extents as
// 16-bit numbers at bytes 6, 8 and 10.
inline int array_dims(const fc_cell *cell) { return cell->v.bytes[5]; }
inline uint16_t array_extent(const fc_cell *cell, int which) {
    uint16_t extent;
    std::memcpy(&extent, cell->v.bytes + 6 + 2 * which, sizeof extent);
    return extent;
}

// The largest extent a host array can have along one index.
constexpr int max_extent = UINT16_MAX;

// Why an argument array could not be converted, and at which element (in
// the order read, the first index fastest) when one was at fault.
struct ArrayFault {
    enum class Reason : uint8_t {
        none,
        not_array,   // the cell is not an array
        shape,       // more than three dimensions, or more elements than an int counts
        empty,       // no elements
        no_service,  // the host has no get-element service
        no_memory,
        refused,     // the host refused to deliver the element
        element,     // an element of another kind
        nan_element  // a NaN where an integer goes
    };
    Reason reason = Reason::none;
    uint64_t element = 0;
    int16_t tag = -1;  // the tag of an element of another kind
};

// The frame's converters: makedoublearray, makeintarray and makechararray
// that also say why they give no array. integers_of refuses a NaN element.
double *doubles_of(fc_cell *cell, ArrayFault &fault);
int *integers_of(fc_cell *cell, ArrayFault &fault);
char **texts_of(fc_cell *cell, ArrayFault &fault);

// malloc/calloc of `count` elements of T, refusing sizes that overflow.
template <class T>
WorkArray<T> allocate(uint64_t count, bool zeroed = false) {
    if (count == 0 || count > std::numeric_limits<size_t>::max() / sizeof(T)) return nullptr;
    const auto n = static_cast<size_t>(count);
    void *block = zeroed ? std::calloc(n, sizeof(T)) : std::malloc(n * sizeof(T));
    return WorkArray<T>(static_cast<T *>(block));
}

// The rows of a column call of routine i when every cell is a number and
// the result is one, its wrapper written into the loop (fcmain.cpp); null
// for a routine that takes a list or gives an array.
using NumberRows = void (*)(const fc_cell *cells, int args, const int *numbers, int number_count,
                            const double *const *columns, int64_t first, int64_t last, double *values);
extern const NumberRows number_rows[FC_ROUTINE_COUNT];

}  // namespace fc

#endif
