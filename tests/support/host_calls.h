// What the host tests share: the list of one call per routine, its
// arguments split out, and the calculator's answer to a call.
#ifndef FINCALC_TESTS_HOST_CALLS_H
#define FINCALC_TESTS_HOST_CALLS_H

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "refhost.h"

namespace hostcalls {

// An argument as a SQL or Python host passes it: a number, or text (an ISO
// date, or an array as JSON).
struct Arg {
    bool is_number = true;
    double number = 0;
    std::string text;
};

struct Call {
    std::string line, name;
    std::vector<Arg> args;
};

inline std::string shortest(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

// Splits "name(a, [b, c], d)" at its top-level commas. Dates inside arrays
// are quoted so that the array reads as JSON.
inline Call parse_call(const std::string &line) {
    Call call;
    call.line = line;
    const size_t open = line.find('('), close = line.rfind(')');
    call.name = line.substr(0, open);
    const std::string inner = line.substr(open + 1, close - open - 1);
    static const std::regex date(R"((\d{4}-\d{2}-\d{2}))");
    int depth = 0;
    std::string token;
    auto finish = [&] {
        const size_t a = token.find_first_not_of(' '), b = token.find_last_not_of(' ');
        if (a == std::string::npos) return;
        const std::string t = token.substr(a, b - a + 1);
        Arg arg;
        if (t[0] == '[') {
            arg.is_number = false;
            arg.text = std::regex_replace(t, date, "\"$1\"");
        } else if (std::regex_match(t, date)) {
            arg.is_number = false;
            arg.text = t;
        } else {
            arg.number = std::stod(t);
        }
        call.args.push_back(arg);
        token.clear();
    };
    for (char c : inner) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ',' && depth == 0) finish();
        else token += c;
    }
    finish();
    return call;
}

inline std::vector<Call> routine_calls() {
    std::ifstream in(FINCALC_ROUTINE_CALLS);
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

// ---- Calls as reference-host values -------------------------------------------

// An argument token of the calculator's syntax as a host value: a number, a
// date as its serial day, or an array (one or two dimensions) of them.
inline double scalar_value(const std::string &t) {
    static const std::regex date(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch m;
    if (std::regex_match(t, m, date))
        return fchost::serial_from_civil(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
    return std::stod(t);
}

inline std::vector<std::string> split_top(const std::string &inner) {
    std::vector<std::string> parts;
    std::string token;
    int depth = 0;
    for (char c : inner) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(token);
            token.clear();
        } else if (c != ' ') {
            token += c;
        }
    }
    if (!token.empty()) parts.push_back(token);
    return parts;
}

inline fchost::Value host_value(const std::string &t) {
    if (t.empty() || t[0] != '[') return fchost::Value::num(scalar_value(t));
    const std::vector<std::string> items = split_top(t.substr(1, t.size() - 2));
    if (!items.empty() && items[0][0] == '[') {
        std::vector<std::vector<double>> rows;
        for (const std::string &row : items) {
            rows.emplace_back();
            for (const std::string &x : split_top(row.substr(1, row.size() - 2))) rows.back().push_back(scalar_value(x));
        }
        return fchost::Value::table(rows);
    }
    std::vector<double> list;
    for (const std::string &x : items) list.push_back(scalar_value(x));
    return fchost::Value::list(list);
}

inline std::vector<fchost::Value> host_arguments(const Call &call) {
    const size_t open = call.line.find('('), close = call.line.rfind(')');
    std::vector<fchost::Value> args;
    for (const std::string &t : split_top(call.line.substr(open + 1, close - open - 1))) args.push_back(host_value(t));
    return args;
}

}  // namespace hostcalls

#endif
