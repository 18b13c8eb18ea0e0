#include "fcframe.h"

namespace fc {

// Without a date service there is no way to read the date: the argument
// error stays in place.
bool Frame::take_one(Date &out) {
    fc_cell *c = cell();
    return c->tag == FC_TAG_NUMBER && host_date(c->v.number, out.value);
}

// An array that cannot be converted is the memory error, except for a NaN
// among integers, which is the argument error a NaN integer argument gives.
template <class T>
bool Frame::take_array(Array<T> &out, T *(*convert)(fc_cell *, ArrayFault &)) {
    fc_cell *c = cell();
    if (c->tag != FC_TAG_ARRAY) return false;
    ArrayFault fault;
    out.data.reset(convert(c, fault));
    if (out.data == nullptr) {
        code(fault.reason == ArrayFault::Reason::nan_element ? FC_ERR_ARGUMENT : FC_ERR_MEMORY);
        return false;
    }
    out.count = static_cast<int>(arraydim(c));
    return true;
}

bool Frame::take_one(NumArray &out) { return take_array(out, doubles_of); }
bool Frame::take_one(IntArray &out) { return take_array(out, integers_of); }
bool Frame::take_one(TextArray &out) { return take_array(out, texts_of); }

// Dates in an array are numbers first, then decoded one by one.
bool Frame::take_one(DateArray &out) {
    NumArray serials;
    if (!take_array(serials, doubles_of)) return false;
    out.data = allocate<int>(static_cast<uint64_t>(serials.count));
    if (out.data == nullptr) {
        code(FC_ERR_MEMORY);
        return false;
    }
    out.count = serials.count;
    for (int i = 0; i < out.count; ++i)
        if (!host_date(serials.get()[i], out.get()[i])) {
            code(FC_ERR_ARGUMENT);
            return false;
        }
    return true;
}

bool Frame::buffer(ResultBuffer &out, int rows, int cols) {
    if (rows > max_extent || cols > max_extent) {
        code(FC_ERR_ARRAY);
        return false;
    }
    out.rows = rows > 0 ? rows : 0;
    out.cols = cols > 0 ? cols : 0;
    const uint64_t count = uint64_t(out.rows) * uint64_t(out.cols);
    out.data = allocate<double>(count > 0 ? count : 1, true);
    if (out.data == nullptr) {
        code(FC_ERR_MEMORY);
        return false;
    }
    return true;
}

void Frame::array_if(bool succeeded, const ResultBuffer &values) {
    const size_t count = size_t(values.rows) * size_t(values.cols);
    for (size_t i = 0; succeeded && i < count; ++i) succeeded = std::isfinite(values.data[i]);
    if (!succeeded) return code(FC_ERR_CALCULATION);
    if (values.cols == 1) return makenumpvalarray(result_, values.data.get(), values.rows);
    make2dnumpvalarray(result_, values.data.get(), values.rows, values.cols);
}

}  // namespace fc
