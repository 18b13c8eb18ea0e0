// Array marshalling between host array cells and plain arrays in memory.
#include <cstring>

#include "fcbind.h"

namespace {

// Elements an argument array cell holds, in 64 bits so that three full
// 16-bit extents cannot overflow. Zero for a cell of more than three
// dimensions; a dimension byte of 0 is read as three dimensions.
uint64_t element_count(const fc_cell *cell) {
    const uint64_t d0 = fc::array_extent(cell, 0), d1 = fc::array_extent(cell, 1),
                   d2 = fc::array_extent(cell, 2);
    switch (fc::array_dims(cell)) {
    case 1: return d0;
    case 2: return d0 * d1;
    case 0:
    case 3: return d0 * d1 * d2;
    default: return 0;
    }
}

// Reads every element of an argument array cell, the first index fastest,
// and stores it with `store(position, element)`, which refuses an element
// by returning why. The array handed to the calculations is indexed by an
// int, hence the bound on its length. On failure `fault` says why, and for
// an element which one.
template <class T, class Store>
T *convert_array(fc_cell *cell, Store store, fc::ArrayFault &fault) {
    using Reason = fc::ArrayFault::Reason;
    const auto fail = [&fault](Reason why, uint64_t element = 0, int16_t tag = -1) -> T * {
        fault.reason = why;
        fault.element = element;
        fault.tag = tag;
        return nullptr;
    };
    if (cell->tag != FC_TAG_ARRAY) return fail(Reason::not_array);
    const uint64_t count = element_count(cell);
    if (count > INT32_MAX || fc::array_dims(cell) > 3) return fail(Reason::shape);
    if (count == 0) return fail(Reason::empty);
    auto get = fc::service<fc_get_element_fn>(FC_SLOT_GET_ELEMENT);
    if (get == nullptr) return fail(Reason::no_service);
    fc::WorkArray<T> out = fc::allocate<T>(count);
    if (out == nullptr) return fail(Reason::no_memory);

    const int dims = fc::array_dims(cell);
    const uint16_t d0 = fc::array_extent(cell, 0);
    if (dims == 1) {
        // The common case, four elements a round, so that the loop's own
        // branch comes once for four calls of the host. The index positions
        // past the first are left unset, as the host reads none of them.
        uint16_t index[3];
        fc_cell element;
        const auto read = [&](uint16_t i0) {
            index[0] = i0;
            element.tag = FC_TAG_ERROR;
            if (get(cell, index, &element) == 0) {
                fail(Reason::refused, i0);
                return false;
            }
            const Reason why = store(out[i0], element);
            if (why == Reason::none) return true;
            fail(why, i0, element.tag);
            return false;
        };
        uint16_t i0 = 0;
        for (; d0 - i0 >= 4; i0 = static_cast<uint16_t>(i0 + 4))
            if (!read(i0) || !read(static_cast<uint16_t>(i0 + 1)) || !read(static_cast<uint16_t>(i0 + 2)) ||
                !read(static_cast<uint16_t>(i0 + 3)))
                return nullptr;
        for (; i0 < d0; ++i0)
            if (!read(i0)) return nullptr;
        return out.release();
    }
    const uint16_t d1 = dims == 1 ? 1 : fc::array_extent(cell, 1);
    const uint16_t d2 = dims == 1 || dims == 2 ? 1 : fc::array_extent(cell, 2);
    size_t position = 0;
    for (uint16_t i2 = 0; i2 < d2; ++i2)
        for (uint16_t i1 = 0; i1 < d1; ++i1)
            for (uint16_t i0 = 0; i0 < d0; ++i0, ++position) {
                const uint16_t index[3] = {i0, i1, i2};
                fc_cell element{};
                if (get(cell, index, &element) == 0) return fail(Reason::refused, position);
                const Reason why = store(out[position], element);
                if (why != Reason::none) return fail(why, position, element.tag);
            }
    return out.release();
}

// Each store is a lambda, and so a type of its own: each converter is its
// own instantiation of convert_array, which calls the store directly rather
// than through a pointer.
using Reason = fc::ArrayFault::Reason;

constexpr auto store_double = [](double &slot, const fc_cell &element) {
    if (element.tag != FC_TAG_NUMBER) return Reason::element;
    slot = element.v.number;
    return Reason::none;
};

// The exported converters (makeintarray, makelongarray) take a NaN element
// as the bound of its sign, through to_int32, and callers of those exports
// may rely on it. The frame's converter refuses a NaN: a missing count must
// not become a plausible one.
constexpr auto store_int = [](int &slot, const fc_cell &element) {
    if (element.tag != FC_TAG_NUMBER) return Reason::element;
    slot = fc::to_int32(element.v.number);
    return Reason::none;
};

constexpr auto store_int_not_nan = [](int &slot, const fc_cell &element) {
    if (element.tag != FC_TAG_NUMBER) return Reason::element;
    if (std::isnan(element.v.number)) return Reason::nan_element;
    slot = fc::to_int32(element.v.number);
    return Reason::none;
};

constexpr auto store_text = [](char *&slot, const fc_cell &element) {
    if (element.tag != FC_TAG_TEXT || element.v.text == nullptr) return Reason::element;
    slot = p2cstr(reinterpret_cast<char *>(element.v.text));
    return Reason::none;
};

// Creates the result array through the host; false (with the array error
// written) when the host refuses it or the extents do not fit its 16 bits.
bool create_result_array(fc_cell *result, int dims, int d0, int d1) {
    auto create = fc::service<fc_create_array_fn>(FC_SLOT_CREATE_ARRAY);
    if (create == nullptr || d0 < 0 || d1 < 0 || d0 > fc::max_extent || d1 > fc::max_extent) {
        fc::write_error(result, FC_ERR_ARRAY);
        return false;
    }
    const uint16_t extents[3] = {static_cast<uint16_t>(d0), static_cast<uint16_t>(d1), 1};
    if (create(result, dims, extents) == 0) {
        fc::write_error(result, FC_ERR_ARRAY);
        return false;
    }
    return true;
}

// Builds a host array of d0 x d1 numbers in the result cell, the first
// index fastest. Unused index positions are passed as 1.
void store_numbers(fc_cell *result, const double *values, int dims, int d0, int d1) {
    if (!create_result_array(result, dims, d0, d1)) return;
    auto set = fc::service<fc_set_number_fn>(FC_SLOT_SET_NUMBER);
    for (int i1 = 0; i1 < d1; ++i1)
        for (int i0 = 0; i0 < d0; ++i0) {
            const uint16_t index[3] = {static_cast<uint16_t>(i0),
                                       static_cast<uint16_t>(dims == 1 ? 1 : i1), 1};
            const double *value = values + static_cast<size_t>(i1) * d0 + i0;
            if (set == nullptr || set(result, index, value) == 0)
                return fc::write_error(result, FC_ERR_ARRAY);
        }
}

}  // namespace

extern "C" {

FC_API double *makedoublearray(fc_cell *cell) {
    fc::ArrayFault unused;
    return convert_array<double>(cell, store_double, unused);
}

FC_API int *makeintarray(fc_cell *cell) {
    fc::ArrayFault unused;
    return convert_array<int>(cell, store_int, unused);
}

// A long is 32 bits wide in the pack's layout, so it is read as an int.
FC_API int *makelongarray(fc_cell *cell) {
    fc::ArrayFault unused;
    return convert_array<int>(cell, store_int, unused);
}

FC_API char **makechararray(fc_cell *cell) {
    fc::ArrayFault unused;
    return convert_array<char *>(cell, store_text, unused);
}

FC_API unsigned arraydim(const fc_cell *cell) {
    const uint64_t count = element_count(cell);
    return count > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(count);
}

FC_API void makenumpvalarray(fc_cell *result, const double *values, int n) {
    store_numbers(result, values, 1, n, 1);
}

FC_API void make2dnumpvalarray(fc_cell *result, const double *values, int d0, int d1) {
    store_numbers(result, values, 2, d0, d1);
}

FC_API void makestrpvalarray(fc_cell *result, char **strings, int n) {
    if (!create_result_array(result, 1, n, 1)) return;
    auto set = fc::service<fc_set_text_fn>(FC_SLOT_SET_TEXT);
    for (int i = 0; i < n; ++i) {
        const uint16_t index[3] = {static_cast<uint16_t>(i), 1, 1};
        const auto *text = reinterpret_cast<const unsigned char *>(c2pstr(strings[i]));
        if (set == nullptr || set(result, index, text) == 0)
            return fc::write_error(result, FC_ERR_ARRAY);
    }
}

FC_API char *c2pstr(char *s) {
    const size_t n = std::strlen(s);
    if (n > 0) {
        std::memmove(s + 1, s, n);
        s[0] = static_cast<char>(n % 256);
    }
    return s;
}

FC_API char *p2cstr(char *s) {
    const size_t n = static_cast<unsigned char>(s[0]);
    if (n > 0) {
        std::memmove(s, s + 1, n);
        s[n] = '\0';
    }
    return s;
}

}  // extern "C"

namespace fc {

double *doubles_of(fc_cell *cell, ArrayFault &fault) { return convert_array<double>(cell, store_double, fault); }
int *integers_of(fc_cell *cell, ArrayFault &fault) { return convert_array<int>(cell, store_int_not_nan, fault); }
char **texts_of(fc_cell *cell, ArrayFault &fault) { return convert_array<char *>(cell, store_text, fault); }

}  // namespace fc
