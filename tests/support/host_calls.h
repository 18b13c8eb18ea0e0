// What the host tests share: the list of one call per routine, each read
// with the calculator's own parser, its arguments as the SQL and Python
// hosts pass them, and the calculator's answer to a call.
#ifndef FINCALC_TESTS_HOST_CALLS_H
#define FINCALC_TESTS_HOST_CALLS_H

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli_parse.h"
#include "refhost.h"

namespace hostcalls {

// An argument as a SQL or Python host passes it: a number, or text (an ISO
// date, an array as JSON, or a text).
struct Arg {
    bool is_number = true;
    double number = 0;
    std::string text;
};

struct Call {
    std::string line, name;
    std::vector<fchost::Value> values;  // as the calculator reads them, which is what the reference host passes
    std::vector<Arg> args;              // as the SQL and Python hosts pass them
};

inline std::string shortest(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

// A host date (a serial day) as the SQL hosts take it: YYYY-MM-DD.
inline std::string iso_date(double serial) {
    int year, month, day;
    if (!fchost::civil_from_serial(serial, year, month, day))
        throw std::invalid_argument(shortest(serial) + " is no date of the host calendar");
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// An array as JSON, a list of rows for two dimensions (the host value keeps
// its first index fastest); dates are quoted ISO text.
inline std::string json_array(const fchost::Value &array, bool dates) {
    const auto element = [dates](double v) { return dates ? '"' + iso_date(v) + '"' : shortest(v); };
    const auto list = [](int n, const auto &item) {
        std::string out = "[";
        for (int i = 0; i < n; ++i) out += (i ? ", " : "") + item(i);
        return out + "]";
    };
    if (array.extents.size() == 1)
        return list(array.extents[0], [&](int i) { return element(array.number_at(size_t(i))); });
    return list(array.extents[0], [&](int i0) {
        return list(array.extents[1], [&](int i1) { return element(array.at(i0, i1).number); });
    });
}

// A value of the calculator's syntax as the SQL and Python hosts pass it.
// The calculator reads a date as its serial day; the argument's kind in the
// pack's argument list says that it is one, and it goes back to ISO text.
inline Arg host_argument(const fchost::Value &value, const std::string &kind) {
    const bool dates = kind.starts_with("date");
    if (value.kind == fchost::Value::Kind::Array) return {false, 0, json_array(value, dates)};
    if (value.kind == fchost::Value::Kind::Text) return {false, 0, value.text};
    if (dates) return {false, 0, iso_date(value.number)};
    return {true, value.number, {}};
}

// Reads "name(a, [b, c], d)" as the calculator does.
inline Call parse_call(const std::string &line) {
    fccli::Call parsed;
    try {
        parsed = fccli::parse_call(line);
    } catch (const fccli::ParseError &e) {
        throw std::invalid_argument(line + ": " + e.what());
    }
    Call call{line, parsed.name, std::move(parsed.args), {}};
    for (size_t at = 0; at < call.values.size(); ++at)
        call.args.push_back(host_argument(call.values[at], testpack::argument_kind(call.name, at)));
    return call;
}

inline std::vector<Call> routine_calls() {
    std::ifstream in(FINCALC_ROUTINE_CALLS);
    if (!in) throw std::runtime_error(std::string("cannot read ") + FINCALC_ROUTINE_CALLS);
    std::vector<Call> calls;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') calls.push_back(parse_call(line));
    return calls;
}

#ifdef FINCALC_CALCULATOR
// The calculator's answer to one call, as a line of JSON or in another of
// its formats.
inline std::string calculator(const std::string &call, const std::string &format = "json") {
    const std::string command = std::string("'") + FINCALC_CALCULATOR + "' --format " + format + " '" + call + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
#endif

}  // namespace hostcalls

#endif
