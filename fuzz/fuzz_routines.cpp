// Every routine of the pack through the reference host: the input picks a
// routine, argument cells of any kind and shape (numbers at the edges of
// their ranges, texts, arrays of any length and extent, error and empty
// cells), and services that refuse or a calendar that reports wild dates.
// Every failure must leave the pack's record of it.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "refhost.h"

namespace {

const fchost::Pack &pack() {
    static const auto loaded = [] {
        std::string error;
        auto p = fchost::Pack::open(FINCALC_LIBRARY, error);
        if (p == nullptr) __builtin_trap();
        return p;
    }();
    return *loaded;
}

std::vector<const fchost::Routine *> callable() {
    std::vector<const fchost::Routine *> out;
    for (const fchost::Routine &r : pack().routines())
        if (r.entry != nullptr) out.push_back(&r);
    return out;
}

fchost::Value argument(FuzzInput &in) {
    switch (in.byte() % 12) {
    case 0: return fchost::Value::str(in.text(40));
    case 1: return fchost::Value::err(in.byte());
    case 2: return fchost::Value{};
    case 3:
    case 4: {
        // A one-dimensional array; now and then a long one of one value.
        const size_t n = in.byte() % 4 == 0 ? in.u16() % 5000 : in.byte() % 24;
        std::vector<double> values;
        const double fill = in.number();
        for (size_t i = 0; i < n; ++i) values.push_back(in.empty() ? fill : in.number());
        return fchost::Value::list(values);
    }
    case 5: {
        const size_t rows = in.byte() % 8, cols = 1 + in.byte() % 4;
        std::vector<std::vector<double>> table(rows, std::vector<double>(cols));
        for (auto &row : table)
            for (double &v : row) v = in.number();
        return fchost::Value::table(table);
    }
    default: return fchost::Value::num(in.number());
    }
}

fchost::Faults faults(FuzzInput &in) {
    fchost::Faults f;
    const uint8_t k = in.byte();
    if (k % 16 == 1) f.refuse_create = true;
    if (k % 16 == 2) f.refuse_set_at = in.byte();
    if (k % 16 == 3) f.refuse_get_at = in.byte();
    if (k % 16 == 4) {
        // Parts a host calendar could report, up to the ends of an int.
        auto part = [&in] {
            const double v = in.number();
            return std::isnan(v) ? 0 : v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN : int(v);
        };
        const int day = part(), month = part(), year = part();
        f.date_parts = [=](double, int &d, int &m, int &y) {
            d = day;
            m = month;
            y = year;
        };
    }
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::vector<const fchost::Routine *> routines = callable();
    if (routines.empty()) return 0;
    FuzzInput in(data, size);
    const fchost::Routine &r = *routines[in.byte() % routines.size()];
    const fchost::Faults f = faults(in);
    std::vector<fchost::Value> args;
    for (int i = 0; i < r.args; ++i) args.push_back(argument(in));
    try {
        // A call that fails leaves its own record, with the code its result
        // cell holds; one that succeeds leaves none.
        fc_failure why;
        pack().last_failure(why);
        const fchost::Value result = pack().call(r, args, f);
        const bool recorded = pack().last_failure(why);
        if (result.kind == fchost::Value::Kind::Error
                ? !recorded || why.code != result.error || r.host_name != why.routine || why.reason[0] == '\0'
                : recorded)
            __builtin_trap();
    } catch (const std::invalid_argument &) {
        // Arguments the reference host itself cannot build (texts over 255
        // characters, extents over 65535) never reach the pack.
    }
    return 0;
}
