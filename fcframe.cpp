/*
 * Turns host array cells into blocks the wrapper owns, sizes and hands over array results, and
 * writes down failures. An array cell goes through take_array into an Array, and results come back
 * through buffer and array. On a failure the frame passes a Site copy to a function in failing,
 * which puts the error code in the result cell, fills the failure record and returns the code for
 * the frame to keep. A shared conversion step has no result cell, so its code travels back as a
 * return value and step then puts it in the calling wrapper's cell.
 */
#include "fcframe.h"

namespace fc {

// An array that cannot be converted is the memory error, except for a NaN
// among integers, which is the argument error a NaN integer argument gives.
template <class T>
bool Frame::take_array(Array<T> &out, T *(*convert)(fc_cell *, ArrayFault &)) {
    fc_cell *c = cell();
    if (c->tag != FC_TAG_ARRAY) return wrong_kind(c, Expect::array);
    ArrayFault fault;
    out.data.reset(convert(c, fault));
    if (out.data == nullptr) return unreadable_array(c, fault);
    // Count and position are set only after the conversion succeeded, so a fresh Array that failed
    // still reads count 0.
    out.count = static_cast<int>(arraydim(c));
    out.position = position_of(c);
    return true;
}

bool Frame::take_one(NumArray &out) { return take_array(out, doubles_of); }
bool Frame::take_one(IntArray &out) { return take_array(out, integers_of); }
bool Frame::take_one(TextArray &out) { return take_array(out, texts_of); }

// Dates in an array are numbers first, then decoded one by one.
bool Frame::take_one(DateArray &out) {
    NumArray serials;
    if (!take_array(serials, doubles_of)) return false;
    out.position = serials.position;
    out.data = allocate<int>(static_cast<uint64_t>(serials.count));
    if (out.data == nullptr) return no_memory_for(out.position);
    out.count = serials.count;
    // Stops at the first serial the host cannot decode and reports its index, counted from 0.
    for (int i = 0; i < out.count; ++i)
        if (!host_date(serials.get()[i], out.get()[i])) return no_date_service(out.position, i);
    return true;
}

bool Frame::buffer(ResultBuffer &out, int rows, int cols) {
    if (rows > max_extent || cols > max_extent) {
        result_refused(Detail::beyond_extent, 0, rows, cols);
        return false;
    }
    // A negative extent becomes 0: a series of 3 with weights of 5 asks for 3 - 5 + 1 = -1 rows
    // and gets 0, with one zeroed element behind it.
    out.rows = rows > 0 ? rows : 0;
    out.cols = cols > 0 ? cols : 0;
    const uint64_t count = uint64_t(out.rows) * uint64_t(out.cols);
    out.data = allocate<double>(count > 0 ? count : 1, true);
    if (out.data == nullptr) return no_memory_for(-1);
    return true;
}

void Frame::array(const ResultBuffer &values) {
    const size_t count = size_t(values.rows) * size_t(values.cols);
    // The whole buffer is checked before the host sees it, so one NaN or infinity refuses the
    // entire array.
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(values.data[i])) return result_refused(Detail::not_finite, values.data[i]);
    if (values.cols == 1) makenumpvalarray(result_, values.data.get(), values.rows);
    else make2dnumpvalarray(result_, values.data.get(), values.rows, values.cols);
    // The builders leave the array error in the cell when the host refuses.
    if (result_->tag == FC_TAG_ERROR) result_refused(Detail::host_refused, 0, values.rows, values.cols);
}

int Frame::step_status(int status, int out_of_memory) {
    // Success returns a literal 0 because code_ still holds the argument error while nothing has
    // failed.
    if (status == 0) return 0;
    // With -19 as the out-of-memory code, status -19 gives the memory error and -3 the calculation
    // error.
    status == out_of_memory ? no_memory(status) : calculation_failed(status);
    return code_;
}

// ---- The failing paths ----------------------------------------------------------

namespace failing {

namespace {

// Writes the code and begins the record, with the numbers of the cells taken.
FailureRecord &record(const Site &site, uint16_t code, Failure kind) {
    if (site.result != nullptr) write_error(site.result, code);
    // Capped at recorded_cells, however many cells were taken.
    const int cells = site.taken < recorded_cells ? site.taken : recorded_cells;
    return begin_failure(site.wrapper, code, kind, site.cells, cells);
}

int position(const Site &site, const fc_cell *c) { return static_cast<int>(c - site.cells); }

}  // namespace

uint16_t wrong_kind(const Site &site, const fc_cell *c, Expect expected) {
    FailureRecord &r = record(site, FC_ERR_ARGUMENT, Failure::kind);
    r.argument = position(site, c);
    r.expected = expected;
    r.given = c->tag;
    return r.code;
}

uint16_t not_an_integer(const Site &site, const fc_cell *c) {
    FailureRecord &r = record(site, FC_ERR_ARGUMENT, Failure::nan);
    r.argument = position(site, c);
    r.expected = Expect::integer;
    return r.code;
}

// An element of -1 means the argument is a single date, not an entry of an array.
uint16_t no_date_service(const Site &site, int position, int64_t element) {
    FailureRecord &r = record(site, FC_ERR_ARGUMENT, Failure::date);
    r.argument = position;
    r.element = element;
    r.expected = Expect::date;
    return r.code;
}

uint16_t unreadable_array(const Site &site, const fc_cell *c, const ArrayFault &fault) {
    using Reason = ArrayFault::Reason;
    const Failure kind = fault.reason == Reason::nan_element ? Failure::nan
                         : fault.reason == Reason::element   ? Failure::element
                         : fault.reason == Reason::empty     ? Failure::empty
                         : fault.reason == Reason::no_memory ? Failure::memory
                                                             : Failure::array;
    // Only a NaN among integers is an argument error; every other reason maps to the memory error.
    FailureRecord &r = record(site, kind == Failure::nan ? FC_ERR_ARGUMENT : FC_ERR_MEMORY, kind);
    r.argument = position(site, c);
    r.expected = Expect::array;
    r.array = fault.reason;
    r.given = fault.tag;
    if (fault.reason == Reason::nan_element || fault.reason == Reason::element || fault.reason == Reason::refused)
        r.element = static_cast<int64_t>(fault.element);
    return r.code;
}

uint16_t too_short(const Site &site, int position, int64_t length, int64_t needed, int count_from) {
    FailureRecord &r = record(site, FC_ERR_ARGUMENT, Failure::short_array);
    r.argument = position;
    // The other argument is named only when a different array set the count. If column 2 sets 5
    // and column 0 holds 3, length is 3 and needed is 5; an empty count column gives length 0,
    // needed 1 and other -1.
    r.other = count_from == position ? -1 : count_from;
    r.length = length;
    r.needed = needed;
    return r.code;
}

// Position is -1 when the memory was not for one argument; status is 0 when the frame's own
// allocation failed.
uint16_t no_memory(const Site &site, int position, double status) {
    FailureRecord &r = record(site, FC_ERR_MEMORY, Failure::memory);
    r.argument = position;
    r.status = status;
    return r.code;
}

// A return that is no number at all is a result refused, not a status.
uint16_t calculation(const Site &site, double status) {
    // A NaN return fails tests such as r >= 0 and so arrives here as a failed status.
    if (!std::isfinite(status)) return result_refused(site, Detail::not_finite, status, 0, 0);
    FailureRecord &r = record(site, FC_ERR_CALCULATION, Failure::calculation);
    r.status = status;
    return r.code;
}

uint16_t no_convergence(const Site &site, int status) {
    FailureRecord &r = record(site, FC_ERR_NO_CONVERGENCE, Failure::calculation);
    r.status = status;
    return r.code;
}

uint16_t result_refused(const Site &site, Detail why, double value, int64_t rows, int64_t cols) {
    const uint16_t code =
        why == Detail::beyond_extent || why == Detail::host_refused ? FC_ERR_ARRAY : FC_ERR_CALCULATION;
    FailureRecord &r = record(site, code, Failure::result);
    r.detail = why;
    r.status = value;
    // For a refused array these two fields carry its rows and columns; for a single value both are
    // 0.
    r.length = rows;
    r.needed = cols;
    return r.code;
}

// The step recorded its failure under its own name; the call is this
// wrapper's.
uint16_t step(const Site &site, int step) {
    const auto code = static_cast<uint16_t>(step);
    if (site.result != nullptr) write_error(site.result, code);
    // Bypasses record so that the kind, argument and other details the step left stay in place.
    last_failure.wrapper = site.wrapper;
    last_failure.code = code;
    return code;
}

}  // namespace failing

}  // namespace fc
