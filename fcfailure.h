// The record of the last call that failed on a thread, which
// fc_last_failure (fchost.h) reads and puts into words. The frame and the
// column calls write it when a call fails, and only then: a call that
// succeeds never touches it. Recording keeps the raw facts (which cell, what
// was wrong, the calculation's status and the argument cells' numbers); the
// words are formed only when a host asks for them. Nothing here is exported.
#ifndef FINCALC_FCFAILURE_H
#define FINCALC_FCFAILURE_H

#include "fcbind.h"

namespace fc {

// What went wrong, as FC_FAILURE_* in fchost.h numbers it.
enum class Failure : uint8_t {
    none = FC_FAILURE_NONE,
    kind = FC_FAILURE_KIND,
    nan = FC_FAILURE_NAN,
    date = FC_FAILURE_DATE,
    empty = FC_FAILURE_EMPTY,
    element = FC_FAILURE_ELEMENT,
    array = FC_FAILURE_ARRAY,
    short_array = FC_FAILURE_SHORT,
    memory = FC_FAILURE_MEMORY,
    calculation = FC_FAILURE_CALCULATION,
    result = FC_FAILURE_RESULT
};

// What an argument had to be, as far as the frame knows it (the argument
// list of the routine says more).
enum class Expect : uint8_t { any, number, integer, date, array };

// For a result that could not be given, or an array that could not be read
// as a whole: why.
enum class Detail : uint8_t {
    none,
    not_finite,     // the result is not a finite number
    minus_one,      // the result is -1 or below where the routine cannot give that
    host_refused,   // the host refused the result array or one of its elements
    beyond_extent,  // the result has more rows or columns than a host array holds
    list_too_long,  // a column call's list has more elements than a host array holds
    list_not_rows   // a column call's list is not whole rows of its width
};

// The most argument cells whose numbers the record keeps.
constexpr int recorded_cells = 16;

struct FailureRecord {
    const char *wrapper = nullptr;         // the wrapper's symbol
    const fc_service *services = nullptr;  // in force at the failure: dates are read back with them
    uint16_t code = 0;                     // the host code the call gave
    Failure kind = Failure::none;
    Expect expected = Expect::any;
    Detail detail = Detail::none;
    ArrayFault::Reason array = ArrayFault::Reason::none;
    int16_t given = -1;    // the tag of the cell (kind) or of the element (element) given
    int argument = -1;     // the cell at fault, from 0
    int other = -1;        // for a short array: the cell of the array that gives the count
    int64_t element = -1;  // the element at fault, from 0 in the order read
    int64_t length = 0;    // a short array's elements, a list's numbers, a result's rows
    int64_t needed = 0;    // the elements a short array needs, a list's width
    double status = 0;     // the calculation's status or return, or the result refused
    int cells = 0;         // cells whose numbers follow
    double numbers[recorded_cells] = {};
    int16_t tags[recorded_cells] = {};
};

extern constinit thread_local FailureRecord last_failure;

// A new record for a failure of the call whose wrapper is `wrapper`, with
// the numbers of its first `cells` argument cells.
FailureRecord &begin_failure(const char *wrapper, uint16_t code, Failure kind, const fc_cell *args, int cells);

}  // namespace fc

#endif
