// Hostile-argument sweep: every function is called from a valid baseline with
// one argument at a time replaced by a value no caller should pass (NaN and
// the infinities in a floating-point argument, the extremes of an int, a few
// odd texts), and the outcome is held to three rules:
//  - a NaN argument makes the call fail with a negative code (the one the
//    row names for that argument, when the header documents one);
//  - a call that says it succeeded never hands back a NaN, neither as its
//    result nor in an out-parameter it claims to have written;
//  - nothing crashes, no call takes more than a second, and what a call may
//    write into only while it runs is as it was when it returns.
//
// A family of functions adds its rows in a file of its own:
//
//   const hostile::Row kRows[] = {
//       {"fsfoo", {real("rate", 0.1), integer("period", 12)},
//        [](const hostile::Args &a) { return hostile::value_or_code(fsfoo(a[0].r, a[1].i)); },
//        {{"rate", -1}}},   // the documented code of a NaN rate
//   };
//   const hostile::Known kKnownFailures[] = {
//       {"fsfoo", "period=INT_MIN"},          // a rule broken: still called
//       {"fsfoo", "period=INT_MAX", true},    // over a second: not called
//   };
//   INSTANTIATE_TEST_SUITE_P(Foo, HostileArguments,
//                            hostile::cases(kRows, kKnownFailures), hostile::case_name);
//
// (The test itself, one for all families, is in hostile_arguments_test.cpp.)
//
// A known failure names a function and one substituted argument; the sweep
// tolerates violations of exactly that call and fails once it passes, so the
// list always shows what is left to mend. One marked slow (it runs for more
// than a second) is not called at all.
#ifndef FINCALC_TESTS_HOSTILE_H
#define FINCALC_TESTS_HOSTILE_H

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hostile {

enum class Kind {
    Real,   // a double
    Int,    // an int swept with INT_MIN, INT_MAX, 0 and -1
    Count,  // an int that sizes a caller's array: never swept with INT_MAX
    Fixed,  // an int that is not swept (a precondition the header states)
    Text,   // a NUL-terminated string
    Reals,  // an array of doubles, swept element by element
    Ints,   // an array of ints, swept element by element as Int
};

struct Arg {
    const char *name;
    Kind kind;
    double r = 0;
    int i = 0;
    std::string s;
    std::vector<double> v;
    std::vector<int> n;
};

inline Arg real(const char *name, double value) { return {name, Kind::Real, value, 0, {}, {}, {}}; }
inline Arg integer(const char *name, int value) { return {name, Kind::Int, 0, value, {}, {}, {}}; }
inline Arg count(const char *name, int value) { return {name, Kind::Count, 0, value, {}, {}, {}}; }
inline Arg fixed(const char *name, int value) { return {name, Kind::Fixed, 0, value, {}, {}, {}}; }
inline Arg text(const char *name, std::string value) {
    return {name, Kind::Text, 0, 0, std::move(value), {}, {}};
}
inline Arg reals(const char *name, std::vector<double> values) {
    return {name, Kind::Reals, 0, 0, {}, std::move(values), {}};
}
inline Arg ints(const char *name, std::vector<int> values) {
    return {name, Kind::Ints, 0, 0, {}, {}, std::move(values)};
}

using Args = std::vector<Arg>;

// What one call reported. `success` is the call's own claim; `code` its
// return value, status or error code; `claimed` the doubles it says it
// computed (result first, then out-parameters), which must not be NaN when
// it claims success.
struct Outcome {
    bool success = false;
    double code = 0;
    std::vector<std::pair<std::string, double>> claimed;
    // Set by a caller that finds an input it lent the call changed after it.
    std::string damage = {};
};

using Claims = std::vector<std::pair<std::string, double>>;

// A double result that is a value when not negative, else a code.
inline Outcome value_or_code(double v, Claims outs = {}) {
    Outcome o{v >= 0, v, {{"result", v}}};
    o.claimed.insert(o.claimed.end(), outs.begin(), outs.end());
    return o;
}
// A rate conversion: any number is a result except its codes -1 and -4 (the
// header says they cannot be told from results; NaN is neither).
inline Outcome conversion(double v) { return {v != -1 && v != -4, v, {{"result", v}}}; }
// An int status, 0 for success.
inline Outcome status(int s, Claims outs = {}) { return {s == 0, double(s), std::move(outs)}; }
// An int result that is a count, position or date when not negative.
inline Outcome count_or_code(int n, Claims outs = {}) { return {n >= 0, double(n), std::move(outs)}; }
// A date step: the date is a result when *err stays 0.
inline Outcome date_or_err(int date, int err) {
    return {err == 0, double(err != 0 ? err : date), {}};
}
// A function the header says checks nothing: only the absence of crashes and
// hangs is asked of it.
inline Outcome unchecked(double v) { return {false, v, {}}; }

struct Row {
    const char *function;
    Args baseline;
    std::function<Outcome(const Args &)> call;
    // Documented code of a NaN in the named argument; arguments not named
    // must still fail with some negative code.
    std::map<std::string, double> nan_codes = {};
    // The header states no checks at all: a NaN may come back as a NaN.
    bool checks_nothing = false;
};

struct Known {
    const char *function;
    const char *argument;  // e.g. "interest=nan", "cash_flows[1]=inf"
    // A call that runs for more than a second is not made at all (it would
    // only slow the suite down); it stays on the list until it is bounded.
    bool slow = false;
};

struct Case {
    const Row *row;
    std::vector<std::string> known;  // arguments of this row known to fail
    std::vector<std::string> slow;   // arguments of this row not called
};

template <std::size_t N, std::size_t K>
std::vector<Case> make_cases(const Row (&rows)[N], const Known (&known)[K]) {
    std::vector<Case> out;
    for (const Row &row : rows) {
        Case c{&row, {}, {}};
        for (const Known &k : known)
            if (std::strcmp(k.function, row.function) == 0)
                (k.slow ? c.slow : c.known).emplace_back(k.argument);
        out.push_back(std::move(c));
    }
    return out;
}
template <std::size_t N, std::size_t K>
auto cases(const Row (&rows)[N], const Known (&known)[K]) {
    return ::testing::ValuesIn(make_cases(rows, known));
}
template <std::size_t N>
auto cases(const Row (&rows)[N]) {
    static const Known none[1] = {{"", ""}};
    return ::testing::ValuesIn(make_cases(rows, none));
}

inline void PrintTo(const Case &c, std::ostream *os) { *os << c.row->function; }

inline std::string case_name(const ::testing::TestParamInfo<Case> &info) {
    return info.param.row->function;
}

// One substituted argument: its label and the argument list to call with.
struct Variant {
    std::string label;
    Args args;
    bool nan = false;          // a NaN went into the argument
    std::string argument;      // its name
};

inline std::string number_label(double x) {
    if (std::isnan(x)) return "nan";
    return x > 0 ? "inf" : "-inf";
}
inline std::string int_label(int x) {
    if (x == INT_MIN) return "INT_MIN";
    if (x == INT_MAX) return "INT_MAX";
    return std::to_string(x);
}
// A variant's label from its pieces, each appended in turn. gcc 12 at -O2
// takes "=" + std::string(...), which grows the right-hand string at its
// front, for a copy between overlapping bytes (a false -Wrestrict).
template <typename... Pieces>
std::string label_of(const Pieces &...pieces) {
    std::string label;
    (label += ... += pieces);
    return label;
}

// Texts that hold something a parser may trip on: nothing, a number too long
// for any field, bytes above 127, a width too large for an int.
inline const std::vector<std::string> &hostile_texts() {
    static const std::vector<std::string> texts = {
        "", "99999999999999999999999999", "\xff\xfe\x80 12", "99999999999d", std::string(4096, '9'),
    };
    return texts;
}

inline std::vector<Variant> variants(const Args &baseline) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double numbers[] = {nan, inf, -inf};
    std::vector<Variant> out;
    for (std::size_t a = 0; a < baseline.size(); ++a) {
        const Arg &arg = baseline[a];
        auto with = [&](std::string label, bool is_nan, auto change) {
            Variant v{std::string(arg.name) + label, baseline, is_nan, arg.name};
            change(v.args[a]);
            out.push_back(std::move(v));
        };
        switch (arg.kind) {
        case Kind::Real:
            for (double x : numbers) with(label_of("=", number_label(x)), std::isnan(x), [x](Arg &t) { t.r = x; });
            break;
        case Kind::Int:
        case Kind::Count:
            for (int x : {INT_MIN, INT_MAX, 0, -1}) {
                if (arg.kind == Kind::Count && x == INT_MAX) continue;
                with(label_of("=", int_label(x)), false, [x](Arg &t) { t.i = x; });
            }
            break;
        case Kind::Text: {
            int n = 0;
            for (const std::string &s : hostile_texts())
                with(label_of("=text", std::to_string(n++)), false, [&s](Arg &t) { t.s = s; });
            break;
        }
        case Kind::Reals:
            for (std::size_t e = 0; e < arg.v.size(); ++e)
                for (double x : numbers)
                    with(label_of("[", std::to_string(e), "]=", number_label(x)), std::isnan(x),
                         [e, x](Arg &t) { t.v[e] = x; });
            break;
        case Kind::Ints:
            for (std::size_t e = 0; e < arg.n.size(); ++e)
                for (int x : {INT_MIN, INT_MAX, 0, -1})
                    with(label_of("[", std::to_string(e), "]=", int_label(x)), false, [e, x](Arg &t) { t.n[e] = x; });
            break;
        case Kind::Fixed:
            break;
        }
    }
    return out;
}

// The call under way, for the watchdog: a call that runs for 20 s is
// taken for a hang and ends the run with its name rather than stalling it.
inline char g_current[256];
inline void on_alarm(int) {
    const char msg[] = "hostile sweep: call did not return within 20 s: ";
    (void)!write(2, msg, sizeof msg - 1);
    (void)!write(2, g_current, std::strlen(g_current));
    (void)!write(2, "\n", 1);
    _exit(3);
}

// Runs one variant and returns what is wrong with its outcome ("" if fine).
inline std::string check(const Row &row, const Variant &v) {
    std::snprintf(g_current, sizeof g_current, "%s %s", row.function, v.label.c_str());
    std::signal(SIGALRM, on_alarm);
    alarm(20);
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = row.call(v.args);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    alarm(0);

    std::string problems;
    auto add = [&problems](const std::string &p) {
        problems += (problems.empty() ? "" : "; ") + p;
    };
    if (seconds > 1) add("took " + std::to_string(seconds) + " s");
    if (!o.damage.empty()) add(o.damage);
    if (row.checks_nothing) return problems;
    if (v.nan) {
        const auto documented = row.nan_codes.find(v.argument);
        const bool is_code = !o.success && o.code < 0 && o.code == std::floor(o.code);
        if (!is_code) {
            add("a NaN gave " + std::string(o.success ? "success" : "no code") + " (" +
                std::to_string(o.code) + ")");
        } else if (documented != row.nan_codes.end() && o.code != documented->second) {
            add("a NaN gave " + std::to_string(int(o.code)) + ", documented " +
                std::to_string(int(documented->second)));
        }
    }
    if (o.success) {
        for (const auto &[name, value] : o.claimed)
            if (std::isnan(value)) add("success with " + name + " NaN");
    } else if (!o.claimed.empty() && std::isnan(o.code)) {
        add("returned NaN instead of a code");
    }
    return problems;
}

// Sweeps one row: the baseline must succeed untouched, then every variant is
// held to the rules; known failures are tolerated but must still fail.
inline void sweep(const Case &c) {
    const Row &row = *c.row;
    const Outcome base = row.call(row.baseline);
    if (!row.checks_nothing) {
        ASSERT_TRUE(base.success) << row.function << ": baseline fails";
    }
    auto listed = [](const std::vector<std::string> &list, const std::string &label) {
        for (const std::string &k : list)
            if (k == label) return true;
        return false;
    };
    for (const std::string &k : c.slow) {
        bool found = false;
        for (const Variant &v : variants(row.baseline)) found = found || v.label == k;
        EXPECT_TRUE(found) << row.function << ": slow call " << k << " names no call";
    }
    for (const std::string &k : c.known) {
        bool found = false;
        for (const Variant &v : variants(row.baseline)) found = found || v.label == k;
        EXPECT_TRUE(found) << row.function << ": known failure " << k << " names no call";
    }
    for (const Variant &v : variants(row.baseline)) {
        if (listed(c.slow, v.label)) continue;
        const std::string problems = check(row, v);
        if (listed(c.known, v.label)) {
            EXPECT_FALSE(problems.empty())
                << row.function << "(" << v.label << ") now passes: take it off the known list";
        } else {
            EXPECT_TRUE(problems.empty()) << row.function << "(" << v.label << "): " << problems;
        }
    }
}

}  // namespace hostile

class HostileArguments : public ::testing::TestWithParam<hostile::Case> {};

#endif
