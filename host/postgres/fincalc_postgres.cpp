// fincalc as a PostgreSQL extension: every routine of the pack is an SQL
// function under its host name (the script made by sql_script.cpp declares
// them from the same table, pg_routines.h), a routine that gives an array
// also a set-returning `<name>_rows`, and `irr` and `xirr` are aggregates
// over flows. Each call makes one row of columns from its arguments, numbers
// and dates in place and arrays as lists read where the server holds them,
// and computes it through the pack's column interface.
//
// The server raises its errors by longjmp, which runs no C++ destructor,
// and C++ exceptions must not unwind through its frames. So every object
// alive in a frame that calls into the server is trivially destructible; a
// failure of our own is collected in a Failure and raised by the entry
// point after everything else is released; the blocks the pack mallocs are
// copied into the server's memory (asking it not to raise) and freed before
// the next call into the server; and each entry point catches every
// exception (none is expected: nothing here allocates through C++).
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <new>

#include "fccolumns.h"
#include "host_errors.h"
#include "pg_routines.h"

extern "C" {
#include "postgres.h"

#include "catalog/pg_type.h"
#include "fmgr.h"
#include "funcapi.h"
#include "utils/array.h"
#include "utils/date.h"
#include "utils/datetime.h"
#include "utils/tuplestore.h"

PG_MODULE_MAGIC;
}

namespace {

using fcpg::Argument;
using fcpg::Kind;
using fcpg::Routine;
using fcpg::routines;

constexpr int max_args = FC_ROUTINE_MAX_ARGS;

// ---- Failures ---------------------------------------------------------------

struct Failure {
    int sqlstate = 0;
    char message[512];  // the routine, the code and the pack's reason (at most 319 characters)
};

__attribute__((format(printf, 3, 4))) void fail(Failure &f, int sqlstate, const char *format, ...) {
    f.sqlstate = sqlstate;
    va_list args;
    va_start(args, format);
    vsnprintf(f.message, sizeof f.message, format, args);
    va_end(args);
}

// Names as printf takes them: the table's names are views into its lists.
struct Name {
    int length;
    const char *text;
};
Name name(std::string_view s) { return {int(s.size()), s.data()}; }

// What a host code means to SQL. The pack reports an empty list as its
// memory error, and the column path refuses an array result only when its
// block cannot grow; every other code is about the arguments given (a
// calculation error among them: the code does not say whether a result was
// out of range, which would be 22003).
int host_error_state(int code, bool empty_list) {
    switch (code) {
    case FC_ERR_MEMORY: return empty_list ? ERRCODE_INVALID_PARAMETER_VALUE : ERRCODE_OUT_OF_MEMORY;
    case FC_ERR_ARRAY: return ERRCODE_OUT_OF_MEMORY;
    default: return ERRCODE_INVALID_PARAMETER_VALUE;
    }
}

// The failure of a call the pack answered with a host code:
// "<routine>: <host error name> (<code>): <reason>", the reason the pack
// recorded on this thread for the call (which argument, or what the
// calculation's status means), as the other hosts show it.
void host_failure(Failure &f, std::string_view routine, int code, bool empty_list) {
    const Name n = name(routine);
    fc_failure why;
    if (fc_last_failure(&why) != 0 && why.code == code && why.reason[0] != '\0')
        fail(f, host_error_state(code, empty_list), "%.*s: %s (%d): %s", n.length, n.text, fchost::error_name(code),
             code, why.reason);
    else fail(f, host_error_state(code, empty_list), "%.*s: %s (%d)", n.length, n.text, fchost::error_name(code), code);
}

[[noreturn]] void raise(const Failure &f) {
    ereport(ERROR, (errcode(f.sqlstate), errmsg("%s", f.message)));
    pg_unreachable();
}

// ---- Dates ------------------------------------------------------------------

// A server date counts days from 2000-01-01, a host date from 1899-12-30.
constexpr double serial_of_2000 = 36526;

// The dates the text hosts can write, years 1 to 9999; set at load.
DateADT first_date = 0, last_date = 0;

bool read_date(DateADT date, double &serial, std::string_view routine, std::string_view argument, Failure &f) {
    if (!DATE_NOT_FINITE(date) && date >= first_date && date <= last_date) {
        serial = double(date) + serial_of_2000;
        return true;
    }
    const Name r = name(routine), a = name(argument);
    if (DATE_NOT_FINITE(date)) {
        fail(f, ERRCODE_DATETIME_VALUE_OUT_OF_RANGE, "%.*s: %.*s: %sinfinity is not a date fincalc takes", r.length,
             r.text, a.length, a.text, DATE_IS_NOBEGIN(date) ? "-" : "");
        return false;
    }
    int year = 0, month = 0, day = 0;
    j2date(int(date) + POSTGRES_EPOCH_JDATE, &year, &month, &day);
    const bool bc = year <= 0;  // year 0 is 1 BC
    fail(f, ERRCODE_DATETIME_VALUE_OUT_OF_RANGE,
         "%.*s: %.*s: %04d-%02d-%02d%s is outside the dates fincalc takes, 0001-01-01 to 9999-12-31", r.length, r.text,
         a.length, a.text, bc ? 1 - year : year, month, day, bc ? " BC" : "");
    return false;
}

// ---- One row of columns -----------------------------------------------------

// The columns of one call. Lists point into the server's copy of an array
// argument (or into a block made for it); those made for the call are
// released by `release`.
struct Row {
    double numbers[max_args];
    fc_column columns[max_args];
    int64_t offsets[max_args][2];
    void *owned[2 * max_args];
    int owned_count = 0;
    bool empty_list = false;  // some list has no elements

    void number(int i, double v) {
        numbers[i] = v;
        columns[i] = {&numbers[i], nullptr, 1, 0};
    }
    void list(int i, const double *values, int64_t count, int width) {
        offsets[i][0] = 0;
        offsets[i][1] = count;
        columns[i] = {values, offsets[i], 1, width};
        empty_list = empty_list || count == 0;
    }
    void own(void *block) { owned[owned_count++] = block; }
    void release() {
        for (int k = 0; k < owned_count; ++k) pfree(owned[k]);
        owned_count = 0;
    }
};

// A square matrix where the routine takes the upper triangle of one (the
// correlations of a portfolio): its entries above the diagonal, row by row.
bool read_matrix(ArrayType *array, int i, Name rn, Name an, Row &row, Failure &f) {
    const int n = ARR_DIMS(array)[0];
    if (ARR_DIMS(array)[1] != n) {
        fail(f, ERRCODE_INVALID_PARAMETER_VALUE, "%.*s: %.*s: a matrix here is square, not %d by %d", rn.length,
             rn.text, an.length, an.text, n, ARR_DIMS(array)[1]);
        return false;
    }
    const double *entries = reinterpret_cast<const double *>(ARR_DATA_PTR(array));
    const int64_t pairs = int64_t(n) * (n - 1) / 2;
    double *upper = static_cast<double *>(palloc(size_t(pairs > 0 ? pairs : 1) * sizeof(double)));
    row.own(upper);
    int64_t at = 0;
    for (int r = 0; r < n; ++r)
        for (int c = r + 1; c < n; ++c) upper[at++] = entries[int64_t(r) * n + c];
    row.list(i, upper, pairs, 0);
    return true;
}

// A list argument: a one-dimensional array (two-dimensional where the
// routine takes a matrix) without NULLs; dates become host dates.
bool read_list(FunctionCallInfo fcinfo, int i, const Routine &r, const Argument &a, Row &row, Failure &f) {
    const Name rn = name(r.host_name), an = name(a.name);
    const Datum datum = PG_GETARG_DATUM(i);
    ArrayType *array = DatumGetArrayTypeP(datum);
    if (reinterpret_cast<Pointer>(array) != DatumGetPointer(datum)) row.own(array);
    const Oid expected = a.kind == Kind::DateArray ? DATEOID : FLOAT8OID;
    if (ARR_ELEMTYPE(array) != expected) {
        fail(f, ERRCODE_DATATYPE_MISMATCH, "%.*s: %.*s: an array of %s is needed", rn.length, rn.text, an.length,
             an.text, a.kind == Kind::DateArray ? "date" : "float8");
        return false;
    }
    const int ndim = ARR_NDIM(array), most = a.matrix ? 2 : 1;
    if (ndim > most) {
        fail(f, ERRCODE_INVALID_PARAMETER_VALUE, "%.*s: %.*s: takes %s, not an array of %d dimensions", rn.length,
             rn.text, an.length, an.text, a.matrix ? "a one- or two-dimensional array" : "a one-dimensional array",
             ndim);
        return false;
    }
    if (array_contains_nulls(array)) {
        fail(f, ERRCODE_INVALID_PARAMETER_VALUE, "%.*s: %.*s: the array holds a NULL", rn.length, rn.text, an.length,
             an.text);
        return false;
    }
    const int64_t count = ArrayGetNItems(ndim, ARR_DIMS(array));
    if (ndim == 2) return read_matrix(array, i, rn, an, row, f);
    if (a.kind != Kind::DateArray) {
        row.list(i, reinterpret_cast<const double *>(ARR_DATA_PTR(array)), count, 0);
        return true;
    }
    const DateADT *dates = reinterpret_cast<const DateADT *>(ARR_DATA_PTR(array));
    double *serials = static_cast<double *>(palloc(size_t(count > 0 ? count : 1) * sizeof(double)));
    row.own(serials);
    for (int64_t k = 0; k < count; ++k)
        if (!read_date(dates[k], serials[k], r.host_name, a.name, f)) return false;
    row.list(i, serials, count, 0);
    return true;
}

// The SQL arguments of a routine as one row of columns.
bool read_row(FunctionCallInfo fcinfo, const Routine &r, Row &row, Failure &f) {
    if (PG_NARGS() != r.args) {
        const Name rn = name(r.host_name);
        fail(f, ERRCODE_INTERNAL_ERROR, "%.*s: called with %d arguments, not %d", rn.length, rn.text, PG_NARGS(),
             r.args);
        return false;
    }
    for (int i = 0; i < r.args; ++i) {
        const Argument &a = r.arguments[i];
        double serial = 0;
        switch (a.kind) {
        case Kind::Number: row.number(i, PG_GETARG_FLOAT8(i)); break;
        case Kind::Integer: row.number(i, PG_GETARG_INT32(i)); break;
        case Kind::Date:
            if (!read_date(PG_GETARG_DATEADT(i), serial, r.host_name, a.name, f)) return false;
            row.number(i, serial);
            break;
        case Kind::NumberArray:
        case Kind::IntegerArray:
        case Kind::DateArray:
            if (!read_list(fcinfo, i, r, a, row, f)) return false;
            break;
        }
    }
    return true;
}

// ---- Computing a row --------------------------------------------------------

// The pack's index of each routine, checked at load.
int pack_index[FC_ROUTINE_COUNT];

// What the pack gave for a row: a number, a host code, or an array whose
// numbers were copied into the server's memory (row by row; d1 is 0 for a
// one-dimensional array).
struct Outcome {
    double value = 0;
    int32_t code = 0;
    double *numbers = nullptr;
    int64_t count = 0;
    int d0 = 0, d1 = 0;
};

// Copies the row's array result out of the pack's block; false when the
// server has no memory for it.
bool take_array(const fc_array_rows &arrays, Outcome &out, Failure &f) {
    out.count = arrays.offsets[1] - arrays.offsets[0];
    out.d0 = arrays.extents[0];
    out.d1 = arrays.extents[1];
    if (out.count == 0) return true;
    if (uint64_t(out.count) > (MaxAllocSize - ARR_OVERHEAD_NONULLS(2)) / sizeof(double)) {
        fail(f, ERRCODE_PROGRAM_LIMIT_EXCEEDED, "the result is too large for an array");
        return false;
    }
    out.numbers = static_cast<double *>(palloc_extended(size_t(out.count) * sizeof(double), MCXT_ALLOC_NO_OOM));
    if (out.numbers == nullptr) {
        fail(f, ERRCODE_OUT_OF_MEMORY, "out of memory");
        return false;
    }
    std::memcpy(out.numbers, arrays.values + arrays.offsets[0], size_t(out.count) * sizeof(double));
    return true;
}

// Calls the routine at `at` on the row; `as` names it in messages. A host
// code is a failure.
bool compute(size_t at, std::string_view as, const Row &row, Outcome &out, Failure &f) {
    const Routine &r = routines[at];
    fc_array_rows arrays{};
    const int status = fc_columns_apply(pack_index[at], row.columns, r.args, 1, 0, 1, &out.value, &out.code,
                                        r.gives_array ? &arrays : nullptr);
    bool taken = true;
    if (status == FC_COLUMNS_OK && out.code == 0 && r.gives_array) taken = take_array(arrays, out, f);
    fc_array_rows_free(&arrays);
    const Name n = name(as);
    if (status == FC_COLUMNS_MEMORY) {
        fail(f, ERRCODE_OUT_OF_MEMORY, "%.*s: out of memory", n.length, n.text);
        return false;
    }
    if (status != FC_COLUMNS_OK) {
        fail(f, ERRCODE_INTERNAL_ERROR, "%.*s: the pack refused the call's columns (%d)", n.length, n.text, status);
        return false;
    }
    if (!taken) return false;
    if (out.code != 0) {
        host_failure(f, as, out.code, row.empty_list);
        return false;
    }
    return true;
}

// A routine's call from its SQL arguments.
bool call(FunctionCallInfo fcinfo, size_t at, Outcome &out, Failure &f) {
    Row row;
    const bool read = read_row(fcinfo, routines[at], row, f);
    const bool done = read && compute(at, routines[at].host_name, row, out, f);
    row.release();
    return done;
}

// An array result as a float8[] (empty, a list, or rows of d1 numbers).
ArrayType *float8_array(const Outcome &out) {
    const int ndim = out.count == 0 ? 0 : out.d1 > 0 ? 2 : 1;
    const size_t size = ARR_OVERHEAD_NONULLS(ndim) + size_t(out.count) * sizeof(double);
    auto *array = static_cast<ArrayType *>(palloc0(size));
    SET_VARSIZE(array, size);
    array->ndim = ndim;
    array->dataoffset = 0;
    array->elemtype = FLOAT8OID;
    if (ndim > 0) {
        ARR_DIMS(array)[0] = out.d0;
        ARR_LBOUND(array)[0] = 1;
    }
    if (ndim == 2) {
        ARR_DIMS(array)[1] = out.d1;
        ARR_LBOUND(array)[1] = 1;
    }
    if (out.count > 0) std::memcpy(ARR_DATA_PTR(array), out.numbers, size_t(out.count) * sizeof(double));
    return array;
}

// ---- Entry points -----------------------------------------------------------

// Runs `body` and raises its failure, or any exception as the server's
// error, once the body has returned and released what it held.
template <class Body>
Datum guarded(FunctionCallInfo fcinfo, Body body) {
    Failure f;
    Datum result = 0;
    try {
        result = body(fcinfo, f);
    } catch (const std::bad_alloc &) {
        fail(f, ERRCODE_OUT_OF_MEMORY, "out of memory");
    } catch (...) {
        fail(f, ERRCODE_INTERNAL_ERROR, "fincalc: unexpected exception");
    }
    if (f.sqlstate != 0) raise(f);
    return result;
}

// The routine's SQL function: a float8, or a float8[] for an array result.
Datum routine_value(FunctionCallInfo fcinfo, size_t at, Failure &f) {
    Outcome out;
    if (!call(fcinfo, at, out, f)) return 0;
    if (!routines[at].gives_array) return Float8GetDatum(out.value);
    ArrayType *array = float8_array(out);
    if (out.numbers != nullptr) pfree(out.numbers);
    return PointerGetDatum(array);
}

// `<name>_rows`: the array result as rows of the function's row type.
Datum routine_rows(FunctionCallInfo fcinfo, size_t at, Failure &f) {
    InitMaterializedSRF(fcinfo, 0);
    const auto *rsinfo = reinterpret_cast<ReturnSetInfo *>(fcinfo->resultinfo);
    Outcome out;
    if (!call(fcinfo, at, out, f)) return 0;
    const int width = out.d1 > 0 ? out.d1 : 1;
    if (width != rsinfo->setDesc->natts || width > 3) {
        const Name n = name(routines[at].host_name);
        fail(f, ERRCODE_DATATYPE_MISMATCH, "%.*s: rows of %d values do not fit the row type", n.length, n.text, width);
        return 0;
    }
    Datum values[3];
    bool nulls[3] = {false, false, false};
    for (int64_t r = 0; r * width < out.count; ++r) {
        for (int c = 0; c < width; ++c) values[c] = Float8GetDatum(out.numbers[r * width + c]);
        tuplestore_putvalues(rsinfo->setResult, rsinfo->setDesc, values, nulls);
    }
    if (out.numbers != nullptr) pfree(out.numbers);
    return 0;
}

// ---- Aggregates over flows --------------------------------------------------

// The flows of a group, in the order they come, kept in the aggregate's
// memory; a NULL amount or day makes the group's result NULL.
struct Flows {
    double *amounts;
    double *days;  // host dates, for xirr
    int64_t count, capacity;
    bool null_seen;
};

Datum flow_add(FunctionCallInfo fcinfo, bool dated, std::string_view aggregate, Failure &f) {
    MemoryContext context;
    const Name n = name(aggregate);
    if (AggCheckCallContext(fcinfo, &context) == 0) {
        fail(f, ERRCODE_FEATURE_NOT_SUPPORTED, "%.*s: called outside an aggregate", n.length, n.text);
        return 0;
    }
    auto *flows = PG_ARGISNULL(0) ? nullptr : reinterpret_cast<Flows *>(PG_GETARG_POINTER(0));
    if (flows == nullptr) flows = static_cast<Flows *>(MemoryContextAllocZero(context, sizeof(Flows)));
    if (PG_ARGISNULL(1) || (dated && PG_ARGISNULL(2))) {
        flows->null_seen = true;
        PG_RETURN_POINTER(flows);
    }
    double day = 0;
    if (dated && !read_date(PG_GETARG_DATEADT(2), day, aggregate, "day", f)) return 0;
    if (flows->count == flows->capacity) {
        const int64_t capacity = flows->capacity == 0 ? 16 : 2 * flows->capacity;
        const size_t size = size_t(capacity) * sizeof(double);
        flows->amounts = static_cast<double *>(flows->amounts == nullptr ? MemoryContextAlloc(context, size)
                                                                         : repalloc(flows->amounts, size));
        if (dated)
            flows->days = static_cast<double *>(flows->days == nullptr ? MemoryContextAlloc(context, size)
                                                                       : repalloc(flows->days, size));
        flows->capacity = capacity;
    }
    flows->amounts[flows->count] = PG_GETARG_FLOAT8(1);
    if (dated) flows->days[flows->count] = day;
    ++flows->count;
    PG_RETURN_POINTER(flows);
}

// The group's flows, or null (and a NULL result) for no flows or a NULL.
const Flows *final_flows(FunctionCallInfo fcinfo) {
    const auto *flows = PG_ARGISNULL(0) ? nullptr : reinterpret_cast<const Flows *>(PG_GETARG_POINTER(0));
    if (flows == nullptr || flows->null_seen) {
        fcinfo->isnull = true;
        return nullptr;
    }
    return flows;
}

Datum aggregate_result(size_t at, std::string_view aggregate, Row &row, Failure &f) {
    Outcome out;
    const bool done = compute(at, aggregate, row, out, f);
    row.release();
    return done ? Float8GetDatum(out.value) : 0;
}

// irr: cfpinterest(1, flows, 0.1, 0, 0, 1, 0), the rate per period of flows
// one period apart.
Datum irr_final(FunctionCallInfo fcinfo, Failure &f) {
    const Flows *flows = final_flows(fcinfo);
    if (flows == nullptr) return 0;
    constexpr size_t at = fcpg::routine_named("cfpinterest");
    Row row;
    row.number(0, 1);
    row.list(1, flows->amounts, flows->count, 0);
    row.number(2, 0.1);
    row.number(3, 0);
    row.number(4, 0);
    row.number(5, 1);
    row.number(6, 0);
    return aggregate_result(at, "irr", row, f);
}

struct DatedFlow {
    double day;
    int64_t order;
};

int by_day(const void *a, const void *b) {
    const auto &x = *static_cast<const DatedFlow *>(a), &y = *static_cast<const DatedFlow *>(b);
    if (x.day != y.day) return x.day < y.day ? -1 : 1;
    return x.order < y.order ? -1 : x.order > y.order ? 1 : 0;
}

// xirr: the annual rate of dated flows at their exact times on a 365-day
// year, cfpxctinterest(1, amounts, years to the next flow, zeros, 0.1, 1, 0)
// over the flows in date order (the first at time 0).
Datum xirr_final(FunctionCallInfo fcinfo, Failure &f) {
    const Flows *flows = final_flows(fcinfo);
    if (flows == nullptr) return 0;
    constexpr size_t at = fcpg::routine_named("cfpxctinterest");
    const int64_t n = flows->count;
    auto *order = static_cast<DatedFlow *>(palloc(size_t(n) * sizeof(DatedFlow)));
    for (int64_t k = 0; k < n; ++k) order[k] = {flows->days[k], k};
    qsort(order, size_t(n), sizeof(DatedFlow), by_day);
    Row row;
    auto *amounts = static_cast<double *>(palloc(size_t(n) * sizeof(double)));
    auto *years = static_cast<double *>(palloc(size_t(n) * sizeof(double)));
    auto *rates = static_cast<double *>(palloc0(size_t(n) * sizeof(double)));
    row.own(amounts);
    row.own(years);
    row.own(rates);
    for (int64_t k = 0; k < n; ++k) {
        amounts[k] = flows->amounts[order[k].order];
        years[k] = k + 1 < n ? (order[k + 1].day - order[k].day) / 365.0 : 0;
    }
    pfree(order);
    row.number(0, 1);
    row.list(1, amounts, n, 0);
    row.list(2, years, n, 0);
    row.list(3, rates, n, 0);
    row.number(4, 0.1);
    row.number(5, 1);
    row.number(6, 0);
    return aggregate_result(at, "xirr", row, f);
}

template <size_t At>
Datum value_entry(FunctionCallInfo fcinfo) {
    return guarded(fcinfo, [](FunctionCallInfo c, Failure &f) { return routine_value(c, At, f); });
}

template <size_t At>
Datum rows_entry(FunctionCallInfo fcinfo) {
    return guarded(fcinfo, [](FunctionCallInfo c, Failure &f) { return routine_rows(c, At, f); });
}

}  // namespace

// The SQL script names these symbols: fincalc_<wrapper> and
// fincalc_rows_<wrapper> for each routine, and the aggregates' functions.
extern "C" {

#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note)     \
    PG_FUNCTION_INFO_V1(fincalc_##wrapper);                                                               \
    Datum fincalc_##wrapper(PG_FUNCTION_ARGS) { return value_entry<fcpg::routine_at(#wrapper)>(fcinfo); } \
    PG_FUNCTION_INFO_V1(fincalc_rows_##wrapper);                                                          \
    Datum fincalc_rows_##wrapper(PG_FUNCTION_ARGS) { return rows_entry<fcpg::routine_at(#wrapper)>(fcinfo); }
#include "fcroutines.inc"
#undef FC_ROUTINE

PG_FUNCTION_INFO_V1(fincalc_flow_add);
Datum fincalc_flow_add(PG_FUNCTION_ARGS) {
    return guarded(fcinfo, [](FunctionCallInfo c, Failure &f) { return flow_add(c, false, "irr", f); });
}

PG_FUNCTION_INFO_V1(fincalc_dated_flow_add);
Datum fincalc_dated_flow_add(PG_FUNCTION_ARGS) {
    return guarded(fcinfo, [](FunctionCallInfo c, Failure &f) { return flow_add(c, true, "xirr", f); });
}

PG_FUNCTION_INFO_V1(fincalc_irr_final);
Datum fincalc_irr_final(PG_FUNCTION_ARGS) { return guarded(fcinfo, irr_final); }

PG_FUNCTION_INFO_V1(fincalc_xirr_final);
Datum fincalc_xirr_final(PG_FUNCTION_ARGS) { return guarded(fcinfo, xirr_final); }

// Finds every routine in the library loaded beside the module; a library of
// another build, without one of them or with another arity, is refused.
PGDLLEXPORT void _PG_init(void);
void _PG_init(void) {
    first_date = date2j(1, 1, 1) - POSTGRES_EPOCH_JDATE;
    last_date = date2j(9999, 12, 31) - POSTGRES_EPOCH_JDATE;
    for (size_t i = 0; i < routines.size(); ++i) {
        const Routine &r = routines[i];
        char host_name[64];
        snprintf(host_name, sizeof host_name, "%.*s", int(r.host_name.size()), r.host_name.data());
        pack_index[i] = fc_routine_index(host_name);
        if (pack_index[i] < 0 || fc_routine_arguments(pack_index[i]) != r.args)
            ereport(ERROR, (errcode(ERRCODE_OBJECT_NOT_IN_PREREQUISITE_STATE),
                            errmsg("fincalc: the library has no routine %s of %d arguments: the extension and "
                                   "libfincalc come from different builds",
                                   host_name, r.args)));
    }
}

}  // extern "C"
