// The pack as the reference host loads it, shared by the host tests.
#ifndef FINCALC_TESTS_PACK_H
#define FINCALC_TESTS_PACK_H

#include <gtest/gtest.h>

#include <initializer_list>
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

}  // namespace testpack

#endif
