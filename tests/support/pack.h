// The pack as the reference host loads it, shared by the host tests.
#ifndef FINCALC_TESTS_PACK_H
#define FINCALC_TESTS_PACK_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "fccolumns.h"
#include "refhost.h"

namespace testpack {

// The pack at `path`, loaded and registered. One that does not load throws
// the loader's reason, which names the path, and so fails the test that
// asked for it.
inline std::unique_ptr<fchost::Pack> open(const std::string &path) {
    std::string error;
    std::unique_ptr<fchost::Pack> p = fchost::Pack::open(path, error);
    if (p == nullptr) throw std::runtime_error(error);
    return p;
}

// The build's pack, loaded once for the whole test program.
inline const fchost::Pack &pack() {
    static const std::unique_ptr<fchost::Pack> loaded = open(FINCALC_LIBRARY);
    return *loaded;
}

// The pack's column interface (fccolumns.h), reached the way the hosts
// reach it: through the symbols of the loaded pack.
struct ColumnApi {
    decltype(&fc_routine_index) index;
    decltype(&fc_columns_apply) apply;
    decltype(&fc_array_rows_free) free_rows;
};
inline const ColumnApi &column_api() {
    static const ColumnApi c{reinterpret_cast<decltype(&fc_routine_index)>(pack().symbol("fc_routine_index")),
                             reinterpret_cast<decltype(&fc_columns_apply)>(pack().symbol("fc_columns_apply")),
                             reinterpret_cast<decltype(&fc_array_rows_free)>(pack().symbol("fc_array_rows_free"))};
    return c;
}

// Argument lists of plain numbers.
inline std::vector<fchost::Value> nums(std::initializer_list<double> values) {
    std::vector<fchost::Value> out;
    for (double v : values) out.push_back(fchost::Value::num(v));
    return out;
}

inline fchost::Value call(const char *name, const std::vector<fchost::Value> &args,
                          const fchost::Faults &faults = {}, fchost::Trace *trace = nullptr) {
    return pack().call(name, args, faults, trace);
}

// The pack's record of the last failed call on this thread (kind
// FC_FAILURE_NONE when there is none); reading takes it.
inline fc_failure last_failure() {
    fc_failure f;
    pack().last_failure(f);
    return f;
}

// What a hostile number in argument `at` may give: a NaN where an integer
// goes is refused as an argument (12), anything else is the calculation's.
inline bool nan_integer(std::string_view routine, size_t at, double value) {
    return value != value && argument_kind(routine, at) == "integer";
}

}  // namespace testpack

#endif
