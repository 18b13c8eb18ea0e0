// The frame every wrapper is written in. A wrapper declares its converted
// arguments as locals, takes them from the argument cells with one call of
// Frame::take, calls its calculation and hands the outcome to one of the
// result rules below. The frame owns every block it allocates, so a return
// on any path releases them.
#ifndef FINCALC_FCFRAME_H
#define FINCALC_FCFRAME_H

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
};
using NumArray = Array<double>;
using IntArray = Array<int>;
using TextArray = Array<char *>;
struct DateArray : Array<int> {};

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
    Frame(fc_cell *result, fc_cell *args) : result_(result), next_(args) {
        write_error(result_, FC_ERR_ARGUMENT);
    }

    // Converts the argument cells in order into `out...`; stops at the first
    // cell that cannot be converted, with the result cell saying why.
    template <class... T>
    bool take(T &...out) {
        return (take_one(out) && ...);
    }

    // A zeroed buffer for an array result. A result that could not be
    // handed to the host (an extent beyond 16 bits) is refused up front
    // with the array error; a count of zero or less still gets a valid
    // block so that the calculation can reject it.
    bool buffer(ResultBuffer &out, int rows, int cols = 1);

    void code(uint16_t error) { write_error(result_, error); }

    // Result rules, one per way a calculation reports its outcome.
    void value_if_nonnegative(double r) { r >= 0 ? write_number(result_, r) : code(FC_ERR_CALCULATION); }
    void value_if_above_minus_one(double r) { r > -1 ? write_number(result_, r) : code(FC_ERR_CALCULATION); }
    void value_if_status_zero(int status, double v) { status == 0 ? number(v) : code(FC_ERR_CALCULATION); }
    void value_if_status_nonnegative(int status, double v) { status >= 0 ? number(v) : code(FC_ERR_CALCULATION); }
    void integer_if_nonnegative(int r) { r >= 0 ? number(r) : code(FC_ERR_CALCULATION); }
    void value_if_status_zero_else_24(int status, double v) {
        status == 0 ? number(v) : code(status == 1 ? FC_ERR_NO_CONVERGENCE : FC_ERR_CALCULATION);
    }
    void value_if_status_nonnegative_else_24(int status, double v) {
        if (status == 1) return code(FC_ERR_NO_CONVERGENCE);
        status >= 0 ? number(v) : code(FC_ERR_CALCULATION);
    }
    void unchecked(double r) {
        result_->v.number = r;
        result_->tag = FC_TAG_NUMBER;
    }
    // An array result goes to the host when the calculation succeeded and
    // none of its numbers is a NaN.
    void array_if(bool succeeded, const ResultBuffer &values);

  private:
    void number(double v) { write_number(result_, v); }
    fc_cell *cell() { return next_++; }

    bool take_one(double &out);
    bool take_one(int &out);
    bool take_one(Date &out);
    bool take_one(NumArray &out);
    bool take_one(IntArray &out);
    bool take_one(TextArray &out);
    bool take_one(DateArray &out);
    template <class T>
    bool take_array(Array<T> &out, T *(*convert)(fc_cell *));

    fc_cell *result_;
    fc_cell *next_;
};

}  // namespace fc

#endif
