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
// code a failed step left (12, 21), or 47 from the calculation:
//     extern "C" FC_API int fcfsstep(fc_cell *args, double *a_out, double *b_out) noexcept {
//         Frame s(args);
//         fc::Records<rec> records;
//         if (!s.records(records, 1, &rec::x, &rec::y)) return s.failed_with();
//         return fsxxx(records.get(), records.count, a_out, b_out) == 0 ? 0 : FC_ERR_CALCULATION;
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
//     f.array_if(fsxxx(..., rows.column(0), rows.column(1), rows.column(2)) == 0, rows);
#ifndef FINCALC_FCFRAME_H
#define FINCALC_FCFRAME_H

#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

#include "fcbind.h"

namespace fc {

// Argument kinds beyond plain numbers (double) and integers (int).
struct Date {
    int value = 0;
};

template <class T>
struct Array {
    Block<T> data;
    int count = 0;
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
    Block<R> data;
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
    Block<double> data;
    int rows = 0;
    int cols = 1;
    double *column(int c) const { return data.get() + static_cast<size_t>(c) * rows; }
};

class Frame {
  public:
    // A wrapper's frame: the result cell says 12 until a rule replaces it.
    Frame(fc_cell *result, fc_cell *args) : result_(result), cells_(args), next_(args) {
        write_error(result_, FC_ERR_ARGUMENT);
    }
    // The frame of a shared conversion step, which has no result cell; the
    // code a failed step leaves is read with failed_with().
    explicit Frame(fc_cell *args) : result_(nullptr), cells_(args), next_(args) {}

    // Converts the next argument cells in order into `out...`; stops at the
    // first cell that cannot be converted, with the result saying why.
    template <class... T>
    bool take(T &...out) {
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
    bool arrays(std::initializer_list<int> positions) const { return tagged(positions, FC_TAG_ARRAY); }
    bool numbers(std::initializer_list<int> positions) const { return tagged(positions, FC_TAG_NUMBER); }

    // Builds `out` from the next cells, one array per field; see the top of
    // this file.
    template <class R, class... F>
    bool records(Records<R> &out, int count_from, F... fields);

    // False, with the argument error, when an array is shorter than `count`.
    template <class... A>
    bool at_least(int count, const A &...arrays) {
        if (((arrays.count >= count) && ...)) return true;
        code(FC_ERR_ARGUMENT);
        return false;
    }

    // A zeroed buffer for an array result. A result that could not be
    // handed to the host (an extent beyond 16 bits) is refused up front
    // with the array error; a count of zero or less still gets a valid
    // block so that the calculation can reject it.
    bool buffer(ResultBuffer &out, int rows, int cols = 1);

    void code(uint16_t error) {
        code_ = error;
        if (result_ != nullptr) write_error(result_, error);
    }
    // The code the last failure left (12 while nothing has failed).
    int failed_with() const { return code_; }

    // Result rules, one per way a calculation reports its outcome. A value
    // that is not finite never reaches the host: it is a calculation error.
    // The rules with a status take the out-value by reference, so it is read
    // after the call that writes it, e.g.
    //     f.value_if_status_zero(fspvi(..., &rate, ...), rate);
    void value_if_nonnegative(double r) { r >= 0 ? number(r) : code(FC_ERR_CALCULATION); }
    void value_if_above_minus_one(double r) { r > -1 ? number(r) : code(FC_ERR_CALCULATION); }
    void value_if_status_zero(int status, const double &v) {
        status == 0 ? number(v) : code(FC_ERR_CALCULATION);
    }
    // As above, except that the calculation's own code for working memory
    // it could not allocate is reported as the memory error.
    void value_if_status_zero(int status, const double &v, int out_of_memory) {
        status == out_of_memory ? code(FC_ERR_MEMORY) : value_if_status_zero(status, v);
    }
    void value_if_status_nonnegative(int status, const double &v) {
        status >= 0 ? number(v) : code(FC_ERR_CALCULATION);
    }
    void integer_if_nonnegative(int r) { r >= 0 ? number(r) : code(FC_ERR_CALCULATION); }
    void value_if_status_zero_else_24(int status, const double &v) {
        status == 0 ? number(v) : code(status == 1 ? FC_ERR_NO_CONVERGENCE : FC_ERR_CALCULATION);
    }
    void value_if_status_nonnegative_else_24(int status, const double &v) {
        if (status == 1) return code(FC_ERR_NO_CONVERGENCE);
        status >= 0 ? number(v) : code(FC_ERR_CALCULATION);
    }
    // The outcome of a shared conversion step: 0 stores the value, any
    // other code is stored as it is.
    void value_if_step_succeeded(int step, const double &v) {
        step == 0 ? number(v) : code(static_cast<uint16_t>(step));
    }
    // The returned double is stored whatever it is.
    void unchecked(double r) {
        result_->v.number = r;
        result_->tag = FC_TAG_NUMBER;
    }
    // An array result goes to the host when the calculation succeeded and
    // all of its numbers are finite.
    void array_if(bool succeeded, const ResultBuffer &values);

  private:
    void number(double v) {
        if (!std::isfinite(v)) return code(FC_ERR_CALCULATION);
        result_->v.number = v;
        result_->tag = FC_TAG_NUMBER;
    }
    fc_cell *cell() { return next_++; }
    bool tagged(std::initializer_list<int> positions, int16_t tag) const {
        for (int p : positions)
            if (cells_[p].tag != tag) return false;
        return true;
    }

    bool take_one(double &out) {
        const fc_cell *c = cell();
        if (c->tag != FC_TAG_NUMBER) return false;
        out = c->v.number;
        return true;
    }
    // A NaN is no integer: a missing count must not become the largest one.
    bool take_one(int &out) {
        const fc_cell *c = cell();
        if (c->tag != FC_TAG_NUMBER || std::isnan(c->v.number)) return false;
        out = to_int32(c->v.number);
        return true;
    }
    bool take_one(Date &out);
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
    uint16_t code_ = FC_ERR_ARGUMENT;
};

template <class R, class... F>
bool Frame::records(Records<R> &out, int count_from, F... fields) {
    static_assert(sizeof...(F) > 0, "records need at least one field");
    // The columns live until the records are filled and go with this call.
    std::tuple<decltype(column_for<R>(fields))...> columns;
    const bool converted = std::apply([&](auto &...c) { return take(c...); }, columns);
    if (!converted) return false;

    int count = 0, at = 0;
    std::apply([&](const auto &...c) { ((count = at++ == count_from ? c.count : count), ...); }, columns);
    const bool long_enough = std::apply([&](const auto &...c) { return ((c.count >= count) && ...); }, columns);
    if (count <= 0 || !long_enough) {
        code(FC_ERR_ARGUMENT);
        return false;
    }

    out.data = allocate<R>(static_cast<uint64_t>(count), true);
    if (out.data == nullptr) {
        code(FC_ERR_MEMORY);
        return false;
    }
    out.count = count;
    bool filled = true;
    std::apply(
        [&](const auto &...c) {
            for (int i = 0; i < count && filled; ++i) filled = (fill(out.data[i], fields, c, i) && ...);
        },
        columns);
    if (!filled) {
        out.data.reset();
        out.count = 0;
        code(FC_ERR_ARGUMENT);
        return false;
    }
    return true;
}

}  // namespace fc

#endif
