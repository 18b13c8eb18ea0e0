// The pack as the reference host loads it, shared by the host tests.
#ifndef FINCALC_TESTS_PACK_H
#define FINCALC_TESTS_PACK_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "refhost.h"

namespace testpack {

inline const fchost::Pack &pack() {
    static const auto loaded = [] {
        std::string error;
        auto p = fchost::Pack::open(FINCALC_LIBRARY, error);
        if (p == nullptr) ADD_FAILURE() << error;
        return p;
    }();
    return *loaded;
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

// The name and the kind of argument `at` (from 0) of a routine in the
// argument list (fcroutines.inc); the kind is "number", "integer",
// "date", "number array", ...
inline std::pair<std::string, std::string> argument_entry(std::string_view routine, size_t at) {
    struct Row {
        const char *host_name, *arguments;
    };
    static const Row rows[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) {host_name, arguments},
#include "fcroutines.inc"
#undef FC_ROUTINE
    };
    for (const Row &row : rows) {
        if (routine != row.host_name) continue;
        std::string_view list = row.arguments;
        for (size_t k = 0; k < at && list.find(", ") != std::string_view::npos; ++k)
            list.remove_prefix(list.find(", ") + 2);
        const std::string_view item = list.substr(0, list.find(", "));
        return {std::string(item.substr(0, item.find(' '))), std::string(item.substr(item.find(' ') + 1))};
    }
    return {};
}
inline std::string argument_kind(std::string_view routine, size_t at) { return argument_entry(routine, at).second; }
inline std::string argument_name(std::string_view routine, size_t at) { return argument_entry(routine, at).first; }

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
