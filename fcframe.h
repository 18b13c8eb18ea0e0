// The frame every wrapper is written in. A wrapper declares its converted
// arguments as locals, takes them from the argument cells with Frame::take,
// calls its calculation and hands the outcome to one of the result rules
// below. Every block a conversion allocates is owned by the wrapper's
// locals, so a return on any path releases it.
//
// The shapes a wrapper can take, each with the lines it is written in:
//
// Plain arguments, in host order (num, int, date, dbl[], int[], char[],
// date[] become double, int, fc::Date, fc::NumArray, fc::IntArray,
// fc::TextArray, fc::DateArray):
//     int comp_period; double interest; fc::NumArray cash_flows;
//     Frame f(result, args);
//     if (!f.take(interest, comp_period, cash_flows)) return;
//     f.value_if_status_nonnegative(fsxxx(..., cash_flows.count, cash_flows.get(), ...), value);
//
// Several array tags tested before any array is converted (positions of
// the cells, counted from 0):
//     if (!f.take(comp_period) || !f.arrays({1, 2, 3})) return;
//
// Records built from parallel host arrays (the next cells, one column per
// field; the count is the length of the column named by its index, and a
// shorter column gives the argument error 12 before anything is read past
// its end). The converted columns are released as soon as the records are
// filled, so they are gone before the call. Records start zeroed, so a
// field no column names reads 0. A date column is named with fc::as_date
// (each host date decoded through the host's date-parts service):
//     fc::Records<cf_xct> records;
//     if (!f.take(comp_period) || !f.arrays({1, 2, 3}) ||
//         !f.records(records, 2, &cf_xct::amount, &cf_xct::perlen, &cf_xct::prate) || !f.take(timing))
//         return;
//     fscfpax(records.count, comp_period, records.get(), &value, timing);
//     f.records(rates, 1, &rate_record::rate, fc::as_date(&rate_record::date))  // rates dbl[], dates date[]
//
// Parallel arrays handed to the calculation as they are: the array that
// gives the count must not be longer than its companions:
//     if (!f.take(indexes, stocks) || !f.at_least(stocks.count, indexes)) return;
//
// Arrays released before the call (fc::release or Array::release):
//     fc::release(series, weights);
//
// One argument read before the others (a cell at a position, the cursor of
// take stays where it is), for instance a dispatch on it:
//     int invtmnt;
//     Frame f(result, args);
//     if (!f.take_at(5, invtmnt)) return;
//     if (invtmnt == 1) return fcfsother(result, args);
//     if (!f.take(...)) return;  // still from cell 0
//
// A conversion step shared by several wrappers: it runs in a frame
// without a result cell (take, take_at, arrays, records and at_least work
// as in a wrapper; the result rules are not for it) and returns 0, or the
// code a failed step left (12, 21), or the code of the calculation's status
// (47, or 21 for its own lack of memory):
//     extern "C" FC_API int fcfsstep(fc_cell *args, double *a_out, double *b_out) noexcept {
//         Frame s(args);
//         fc::Records<rec> records;
//         if (!s.records(records, 1, &rec::x, &rec::y)) return s.failed_with();
//         return s.step_status(fsxxx(records.get(), records.count, a_out, b_out), no_memory_code);
//     }
//     FC_WRAPPER(fcfsone) {
//         double a = 0, b = 0;
//         Frame f(result, args);
//         if (!f.arrays({0, 1}) || !f.numbers({2})) return;
//         f.value_if_step_succeeded(fcfsstep(args, &a, &b), a);
//     }
//
// An array result: a zeroed buffer sized from the arguments, filled by the
// calculation and handed to the host on success:
//     fc::ResultBuffer rows;
//     if (!f.buffer(rows, no_pays, 3)) return;
//     f.array_if_status_zero(fsxxx(..., rows.column(0), rows.column(1), rows.column(2)), rows);
//
// Every failure leaves its record for fc_last_failure (fcfailure.h): the
// frame knows the wrapper by the name of the function that builds it, and
// writes the record on the failing path alone.
#ifndef FINCALC_FCFRAME_H
#define FINCALC_FCFRAME_H

#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

#include "fcfailure.h"

namespace fc {

// Argument kinds beyond plain numbers (double) and integers (int).
struct Date {
    int value = 0;
};

template <class T>
struct Array {
    WorkArray<T> data;
    int count = 0;
    int position = -1;  // the argument cell it came from
    T *get() const { return data.get(); }
    void release() {
        data.reset();
        count = 0;
    }
};
using NumArray = Array<double>;
using IntArray = Array<int>;
using TextArray = Array<char *>;
struct DateArray : Array<int> {};

template <class... A>
void release(A &...arrays) {
    (arrays.release(), ...);
}

// An array of records built from parallel host arrays.
template <class R>
struct Records {
    WorkArray<R> data;
    int count = 0;
    R *get() const { return data.get(); }
};

// A record field filled from a date array: the host dates decoded into
// date integers.
template <class R>
struct DateField {
    int R::*member;
};
template <class R>
constexpr DateField<R> as_date(int R::*member) {
    return {member};
}

// A zeroed output buffer of rows x cols numbers, laid out column after
// column, as the host's two-dimensional arrays are.
struct ResultBuffer {
    WorkArray<double> data;
    int rows = 0;
    int cols = 1;
    double *column(int c) const { return data.get() + static_cast<size_t>(c) * rows; }
};

// Where a call failed, for the record of its failure: a copy of the
// frame's state, made on the failing path alone. The failing functions get
// this copy, never the frame's address, so a wrapper whose arguments are
// all numbers hands its frame to no call and the optimiser is free to keep
// it out of memory (bench_host's wrapper-only runs measure what a wrapper
// adds to its calculation).
struct Site {
    fc_cell *result;       // null in a shared conversion step
    const fc_cell *cells;  // the argument cells
    int taken;             // cells taken so far
    const char *wrapper;
};

// The failing paths of the frame: each writes the code into the result
// cell, begins the failure's record and returns the code.
namespace failing {
[[gnu::cold]] uint16_t wrong_kind(const Site &site, const fc_cell *c, Expect expected);
[[gnu::cold]] uint16_t not_an_integer(const Site &site, const fc_cell *c);
[[gnu::cold]] uint16_t no_date_service(const Site &site, int position, int64_t element);
[[gnu::cold]] uint16_t unreadable_array(const Site &site, const fc_cell *c, const ArrayFault &fault);
[[gnu::cold]] uint16_t too_short(const Site &site, int position, int64_t length, int64_t needed, int count_from);
[[gnu::cold]] uint16_t no_memory(const Site &site, int position, double status);
[[gnu::cold]] uint16_t calculation(const Site &site, double status);
[[gnu::cold]] uint16_t no_convergence(const Site &site, int status);
[[gnu::cold]] uint16_t result_refused(const Site &site, Detail why, double value, int64_t rows, int64_t cols);
[[gnu::cold]] uint16_t step(const Site &site, int step);
}  // namespace failing

class Frame {
  public:
    // A wrapper's frame: the result cell says 12 until a rule replaces it.
    // `wrapper` names the call in a failure's record; the default is the
    // name of the function that builds the frame, the wrapper itself.
    Frame(fc_cell *result, fc_cell *args, const char *wrapper = __builtin_FUNCTION())
        : result_(result), cells_(args), next_(args), wrapper_(wrapper) {
        write_error(result_, FC_ERR_ARGUMENT);
    }
    // The frame of a shared conversion step, which has no result cell; the
    // code a failed step leaves is read with failed_with().
    explicit Frame(fc_cell *args, const char *wrapper = __builtin_FUNCTION())
        : result_(nullptr), cells_(args), next_(args), wrapper_(wrapper) {}

    // Converts the next argument cells in order into `out...`; stops at the
    // first cell that cannot be converted, with the result saying why.
    template <class... T>
    [[gnu::always_inline]] bool take(T &...out) {
        return (take_one(out) && ...);
    }

    // Converts the cell at `position` (from 0) without moving on.
    template <class T>
    bool take_at(int position, T &out) {
        fc_cell *const resume = next_;
        next_ = cells_ + position;
        const bool taken = take_one(out);
        next_ = resume;
        return taken;
    }

    // True when every cell at `positions` carries the array tag (or the
    // number tag); nothing is converted.
    bool arrays(std::initializer_list<int> positions) { return tagged(positions, FC_TAG_ARRAY); }
    bool numbers(std::initializer_list<int> positions) { return tagged(positions, FC_TAG_NUMBER); }

    // Builds `out` from the next cells, one array per field; see the top of
    // this file.
    template <class R, class... F>
    bool records(Records<R> &out, int count_from, F... fields);

    // False, with the argument error, when an array is shorter than `count`.
    template <class... A>
    bool at_least(int64_t count, const A &...arrays) {
        if (((arrays.count >= count) && ...)) return true;
        int position = -1;
        int64_t length = 0;
        ((position < 0 && arrays.count < count ? (position = arrays.position, length = arrays.count) : 0), ...);
        too_short(position, length, count, -1);
        return false;
    }

    // A zeroed buffer for an array result. A result that could not be
    // handed to the host (an extent beyond 16 bits) is refused up front
    // with the array error; a count of zero or less still gets a valid
    // block so that the calculation can reject it.
    bool buffer(ResultBuffer &out, int rows, int cols = 1);

    // The code the last failure left (12 while nothing has failed).
    int failed_with() const { return code_; }

    // Result rules, one per way a calculation reports its outcome. Every
    // rule but unchecked stores a value only when it is finite: a NaN or an
    // infinity is refused with the calculation error (47), so none reaches
    // the host through them. unchecked stores the double as it is (below).
    // The rules and take are always_inline, failing branches included, so
    // that each wrapper holds them whole (see Site).
    // The rules with a status take the out-value by reference, so it is read
    // after the call that writes it, e.g.
    //     f.value_if_status_zero(fspvi(..., &rate, ...), rate);
    [[gnu::always_inline]] void value_if_nonnegative(double r) { r >= 0 ? number(r) : calculation_failed(r); }
    [[gnu::always_inline]] void value_if_above_minus_one(double r) { r > -1 ? number(r) : calculation_failed(r); }
    // A status and a value that may itself be -1 or below: either fails.
    [[gnu::always_inline]] void value_if_above_minus_one(int status, const double &v) {
        if (status < 0) return calculation_failed(status);
        v > -1 ? number(v) : result_refused(Detail::minus_one, v);
    }
    [[gnu::always_inline]] void value_if_status_zero(int status, const double &v) {
        status == 0 ? number(v) : calculation_failed(status);
    }
    // As above, except that the calculation's own code for working memory
    // it could not allocate is reported as the memory error.
    [[gnu::always_inline]] void value_if_status_zero(int status, const double &v, int out_of_memory) {
        status == out_of_memory ? no_memory(status) : value_if_status_zero(status, v);
    }
    [[gnu::always_inline]] void value_if_nonnegative(double r, int out_of_memory) {
        r == out_of_memory ? no_memory(r) : value_if_nonnegative(r);
    }
    [[gnu::always_inline]] void value_if_status_nonnegative(int status, const double &v) {
        status >= 0 ? number(v) : calculation_failed(status);
    }
    [[gnu::always_inline]] void integer_if_nonnegative(int r) { r >= 0 ? number(r) : calculation_failed(r); }
    // A search's outcome: its status 1, the search gave up before it
    // settled, is the no-convergence error (FC_ERR_NO_CONVERGENCE); every
    // other status is read as by value_if_status_zero or
    // value_if_status_nonnegative.
    [[gnu::always_inline]] void search_value_if_status_zero(int status, const double &v) {
        if (status == 1) return no_convergence(status);
        status == 0 ? number(v) : calculation_failed(status);
    }
    [[gnu::always_inline]] void search_value_if_status_nonnegative(int status, const double &v) {
        if (status == 1) return no_convergence(status);
        status >= 0 ? number(v) : calculation_failed(status);
    }
    // The outcome of a shared conversion step: 0 stores the value, any
    // other code is stored as it is, with the step's record.
    [[gnu::always_inline]] void value_if_step_succeeded(int step, const double &v) {
        step == 0 ? number(v) : step_failed(step);
    }
    // What a shared conversion step returns for its calculation's status:
    // 0, the memory error for the calculation's own lack of memory, else the
    // calculation error.
    int step_status(int status, int out_of_memory);
    // The returned double is stored as it is, NaN and infinities included.
    // It serves the calculations that have no failure code, whose every
    // return is the answer: fsdpfy, always finite, and fsstp, whose only
    // return that is not finite is the NaN it gives for a NaN z-score.
    void unchecked(double r) {
        result_->v.number = r;
        result_->tag = FC_TAG_NUMBER;
    }
    // An array result goes to the host when the calculation succeeded and
    // all of its numbers are finite.
    [[gnu::always_inline]] void array_if_status_zero(int status, const ResultBuffer &values) {
        status == 0 ? array(values) : calculation_failed(status);
    }
    [[gnu::always_inline]] void array_if_status_nonnegative(int status, const ResultBuffer &values) {
        status >= 0 ? array(values) : calculation_failed(status);
    }
    // As above, with the calculation's own code for memory it could not
    // have reported as the memory error.
    [[gnu::always_inline]] void array_if_status_nonnegative(int status, const ResultBuffer &values, int out_of_memory) {
        status == out_of_memory ? no_memory(status) : array_if_status_nonnegative(status, values);
    }

  private:
    [[gnu::always_inline]] void number(double v) {
        if (!std::isfinite(v)) return result_refused(Detail::not_finite, v);
        result_->v.number = v;
        result_->tag = FC_TAG_NUMBER;
    }
    void array(const ResultBuffer &values);
    fc_cell *cell() { return next_++; }
    bool tagged(std::initializer_list<int> positions, int16_t tag) {
        for (int p : positions)
            if (cells_[p].tag != tag) {
                wrong_kind(cells_ + p, tag == FC_TAG_ARRAY ? Expect::array : Expect::number);
                return false;
            }
        return true;
    }
    int position_of(const fc_cell *c) const { return static_cast<int>(c - cells_); }

    // The failing paths (see failing above); those of a take return false.
    // Each is always_inline, although it runs only on failure: it passes
    // failing:: a Site copied from the frame rather than the frame itself.
    // The cells taken are those up to `last`, or all that take has read.
    [[gnu::always_inline]] Site site(const fc_cell *last = nullptr) const {
        return {result_, cells_, static_cast<int>(last != nullptr ? last + 1 - cells_ : next_ - cells_), wrapper_};
    }
    [[gnu::always_inline]] bool wrong_kind(const fc_cell *c, Expect expected) {
        code_ = failing::wrong_kind(site(c), c, expected);
        return false;
    }
    [[gnu::always_inline]] bool not_an_integer(const fc_cell *c) {
        code_ = failing::not_an_integer(site(c), c);
        return false;
    }
    [[gnu::always_inline]] bool no_date_service(int position, int64_t element) {
        code_ = failing::no_date_service(site(), position, element);
        return false;
    }
    [[gnu::always_inline]] bool unreadable_array(const fc_cell *c, const ArrayFault &fault) {
        code_ = failing::unreadable_array(site(), c, fault);
        return false;
    }
    [[gnu::always_inline]] bool too_short(int position, int64_t length, int64_t needed, int count_from) {
        code_ = failing::too_short(site(), position, length, needed, count_from);
        return false;
    }
    [[gnu::always_inline]] bool no_memory_for(int position) {
        code_ = failing::no_memory(site(), position, 0);
        return false;
    }
    [[gnu::always_inline]] void no_memory(double status) { code_ = failing::no_memory(site(), -1, status); }
    [[gnu::always_inline]] void calculation_failed(double status) { code_ = failing::calculation(site(), status); }
    [[gnu::always_inline]] void no_convergence(int status) { code_ = failing::no_convergence(site(), status); }
    [[gnu::always_inline]] void result_refused(Detail why, double value, int64_t rows = 0, int64_t cols = 0) {
        code_ = failing::result_refused(site(), why, value, rows, cols);
    }
    [[gnu::always_inline]] void step_failed(int step) { code_ = failing::step(site(), step); }

    [[gnu::always_inline]] bool take_one(double &out) {
        const fc_cell *c = cell();
        if (c->tag != FC_TAG_NUMBER) {
            wrong_kind(c, Expect::number);
            return false;
        }
        out = c->v.number;
        return true;
    }
    // A NaN is no integer: a missing count must not become the largest one.
    [[gnu::always_inline]] bool take_one(int &out) {
        const fc_cell *c = cell();
        if (c->tag != FC_TAG_NUMBER) return wrong_kind(c, Expect::integer);
        if (truncates_to_int32(c->v.number, out)) [[likely]]
            return true;
        if (std::isnan(c->v.number)) return not_an_integer(c);
        out = saturated_int32(c->v.number);
        return true;
    }
    // Without a date service there is no way to read the date: the argument
    // error stays in place.
    [[gnu::always_inline]] bool take_one(Date &out) {
        const fc_cell *c = cell();
        if (c->tag != FC_TAG_NUMBER) return wrong_kind(c, Expect::date);
        return host_date(c->v.number, out.value) || no_date_service(position_of(c), -1);
    }
    bool take_one(NumArray &out);
    bool take_one(IntArray &out);
    bool take_one(TextArray &out);
    bool take_one(DateArray &out);
    template <class T>
    bool take_array(Array<T> &out, T *(*convert)(fc_cell *, ArrayFault &));

    // The converted column of one record field, and how a record takes
    // element i of it.
    template <class R>
    static NumArray column_for(double R::*);
    template <class R>
    static IntArray column_for(int R::*);
    template <class R>
    static NumArray column_for(DateField<R>);
    template <class R>
    static bool fill(R &record, double R::*member, const NumArray &column, int i) {
        record.*member = column.get()[i];
        return true;
    }
    template <class R>
    static bool fill(R &record, int R::*member, const IntArray &column, int i) {
        record.*member = column.get()[i];
        return true;
    }
    template <class R>
    static bool fill(R &record, DateField<R> field, const NumArray &column, int i) {
        return host_date(column.get()[i], record.*field.member);
    }

    fc_cell *result_;
    fc_cell *cells_;
    fc_cell *next_;
    const char *wrapper_;
    uint16_t code_ = FC_ERR_ARGUMENT;
};

template <class R, class... F>
bool Frame::records(Records<R> &out, int count_from, F... fields) {
    static_assert(sizeof...(F) > 0, "records need at least one field");
    // The columns live until the records are filled and go with this call.
    std::tuple<decltype(column_for<R>(fields))...> columns;
    const bool converted = std::apply([&](auto &...c) { return take(c...); }, columns);
    if (!converted) return false;

    int count = 0, at = 0, counted = -1;
    std::apply([&](const auto &...c) { ((at++ == count_from ? (count = c.count, counted = c.position) : 0), ...); },
               columns);
    const bool long_enough = std::apply([&](const auto &...c) { return ((c.count >= count) && ...); }, columns);
    if (count <= 0 || !long_enough) {
        int position = counted;
        int64_t length = count;
        std::apply(
            [&](const auto &...c) {
                ((position == counted && c.count < count ? (position = c.position, length = c.count) : 0), ...);
            },
            columns);
        return too_short(position, length, count > 0 ? count : 1, counted);
    }

    out.data = allocate<R>(static_cast<uint64_t>(count), true);
    if (out.data == nullptr) return no_memory_for(-1);
    out.count = count;
    // A field that fails is a date the host cannot read: its column and row.
    int failed_column = -1, failed_row = -1;
    std::apply(
        [&](const auto &...c) {
            for (int i = 0; i < count && failed_column < 0; ++i)
                ((failed_column < 0 && !fill(out.data[i], fields, c, i) ? (failed_column = c.position, failed_row = i)
                                                                        : 0),
                 ...);
        },
        columns);
    if (failed_column >= 0) {
        out.data.reset();
        out.count = 0;
        return no_date_service(failed_column, failed_row);
    }
    return true;
}

}  // namespace fc

#endif
