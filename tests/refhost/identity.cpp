// The checks of the wrapper identity table (identity.h).
#include "identity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <sstream>

#include "pack.h"

namespace identity {

// Holds the table of wrapper calls and runs the same set of checks on each row. Rows objects
// append to registry(), and the parameterised suite below turns every row into tests that compare
// the call through the host with the row's direct() result. The vector is created on the first
// call of registry(), so static Rows objects in other files may fill it in any order. They must do
// so before GoogleTest expands the suite, or their rows get no tests. Results are compared with
// same() and printed with show().
std::vector<Row> &registry() {
    static std::vector<Row> rows;
    return rows;
}

// Constructing the object is what adds the rows. The vector is taken by value so that each row can
// be moved out of it, and nothing here looks for duplicates.
Rows::Rows(std::vector<Row> rows) {
    for (Row &r : rows) registry().push_back(std::move(r));
}

// GoogleTest finds this function by its name and argument type and uses it to print a row in its
// messages.
void PrintTo(const Row &row, std::ostream *out) {
    *out << row.routine << (row.variant.empty() ? "" : " ") << row.variant;
}

// Builds a two-dimensional array column by column, so the row index runs fastest: the columns {1,
// 2} and {3, 4} are stored as 1, 2, 3, 4 with extents 2 and 2. A column shorter than rows throws
// from at(), and values beyond rows are left out.
fchost::Value columns(int rows, const std::vector<std::vector<double>> &cols) {
    fchost::Value v;
    v.kind = fchost::Value::Kind::Array;
    v.extents = {rows, int(cols.size())};
    for (const auto &c : cols)
        for (int r = 0; r < rows; ++r) v.append(fchost::Value::num(c.at(size_t(r))));
    return v;
}

using fchost::Value;

bool same(const Value &a, const Value &b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    // Compares bits, with no tolerance: 0.0 and -0.0 differ, while two NaNs with the same bits
    // match, which == would deny.
    case Value::Kind::Number: return std::memcmp(&a.number, &b.number, sizeof a.number) == 0;
    case Value::Kind::Text: return a.text == b.text;
    case Value::Kind::Error: return a.error == b.error;
    case Value::Kind::Empty: return true;
    case Value::Kind::Array:
        // The shape counts too: 2 by 3 and 3 by 2 differ even with the same six numbers.
        if (a.extents != b.extents || a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a.element(i), b.element(i))) return false;
        return true;
    }
    return false;
}

std::string show(const Value &v) {
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so a mismatch in the last bit
    // can be seen in the message.
    out.precision(17);
    switch (v.kind) {
    case Value::Kind::Number: out << v.number; break;
    case Value::Kind::Text: out << '"' << v.text << '"'; break;
    case Value::Kind::Error: out << "error " << v.error; break;
    case Value::Kind::Empty: out << "empty"; break;
    case Value::Kind::Array:
        out << "array";
        for (int e : v.extents) out << ' ' << e;
        out << " {";
        // Long arrays stop after 12 elements to keep messages readable; same() still compares all
        // of them.
        for (size_t i = 0; i < v.size() && i < 12; ++i) out << (i ? ", " : "") << show(v.element(i));
        out << (v.size() > 12 ? ", ...}" : "}");
        break;
    }
    return out.str();
}

}  // namespace identity

namespace {

using fchost::Value;
using identity::Row;
using identity::same;
using identity::show;

// Becomes part of a test name, so it may hold only letters, digits and underscores. It must also
// be unique: two rows of one routine need different variants.
std::string name_of(const Row &r) { return r.variant.empty() ? r.routine : r.routine + "_" + r.variant; }

// Turns an exception into a recorded test failure and an error value, so that the loops in the
// tests can go on to their next call.
Value host_call(const Row &r, const std::vector<Value> &args) {
    try {
        return testpack::call(r.routine.c_str(), args);
    } catch (const std::exception &e) {
        ADD_FAILURE() << name_of(r) << ": " << e.what();
        return Value::err(-1);
    }
}

class WrapperIdentity : public ::testing::TestWithParam<Row> {};

// A call that succeeds leaves no failure on record.
TEST_P(WrapperIdentity, HostCallIsTheDirectCall) {
    const Row &r = GetParam();
    const Value expected = r.direct();
    ASSERT_NE(expected.kind, Value::Kind::Error) << "a row shows a call that succeeds";
    // Clears any older record, so that the check at the end speaks of this call alone.
    testpack::last_failure();
    const Value got = host_call(r, r.args);
    EXPECT_TRUE(same(got, expected)) << "host " << show(got) << ", direct " << show(expected);
    EXPECT_EQ(testpack::last_failure().kind, FC_FAILURE_NONE);
}

TEST_P(WrapperIdentity, EverySwapOfTwoCellsShows) {
    const Row &r = GetParam();
    const Value expected = r.direct();
    const std::set<std::pair<int, int>> alike(r.alike.begin(), r.alike.end());
    for (size_t i = 0; i < r.args.size(); ++i)
        for (size_t j = i + 1; j < r.args.size(); ++j) {
            // The lookup has the lower index first, so a pair in alike must be written that way:
            // (2, 5) is found, (5, 2) is not. Cells of different kinds are skipped.
            if (r.args[i].kind != r.args[j].kind || alike.count({int(i), int(j)})) continue;
            auto swapped = r.args;
            std::swap(swapped[i], swapped[j]);
            // An error also counts as showing the swap, since it differs from the expected value.
            EXPECT_FALSE(same(host_call(r, swapped), expected))
                << "cells " << i << " and " << j << " can be swapped unseen";
        }
}

// The record names the routine, the argument and what it needs.
TEST_P(WrapperIdentity, WrongTagInTheLastCell) {
    const Row &r = GetParam();
    auto args = r.args;
    ASSERT_FALSE(args.empty());
    args.back() = args.back().kind == Value::Kind::Text ? Value::num(1) : Value::str("x");
    EXPECT_TRUE(host_call(r, args).is_error(12)) << show(host_call(r, args));
    const fc_failure why = testpack::last_failure();
    EXPECT_EQ(why.kind, FC_FAILURE_KIND) << why.reason;
    EXPECT_EQ(why.code, 12);
    EXPECT_STREQ(why.routine, r.routine.c_str());
    // Arguments count from 1, so the last one's number equals the size of the list.
    EXPECT_EQ(why.argument, int(args.size()));
    EXPECT_EQ(why.expected, testpack::argument_kind(r.routine, args.size() - 1));
    EXPECT_EQ(why.given, FC_TAG_TEXT);
}

// A NaN in an integer cell, or as the first element of an integer array, is
// the argument error naming that argument; the calculation is not reached.
TEST_P(WrapperIdentity, NaNWhereAnIntegerGoes) {
    const Row &r = GetParam();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (size_t at = 0; at < r.args.size(); ++at) {
        const std::string kind = testpack::argument_kind(r.routine, at);
        // Only these two kinds are held to the rule; other arguments are left alone.
        if (kind != "integer" && kind != "integer array") continue;
        auto args = r.args;
        if (kind == "integer") args[at] = Value::num(nan);
        else args[at].set(0, Value::num(nan));
        EXPECT_TRUE(host_call(r, args).is_error(12)) << "argument " << at;
        const fc_failure why = testpack::last_failure();
        EXPECT_EQ(why.kind, FC_FAILURE_NAN) << why.reason;
        EXPECT_EQ(why.argument, int(at) + 1) << why.reason;
        // Element 0 means the argument as a whole, and 1 is the first element of an array, the one
        // replaced above.
        EXPECT_EQ(why.element, kind == "integer" ? 0 : 1) << why.reason;
        EXPECT_STREQ(why.routine, r.routine.c_str());
    }
}

// The host refuses its first service call, then its second, and so on: each
// refusal ends the call with the memory error (an argument array) or the
// array error (the result), never with a value. (Under the sanitizers a
// block left behind on any of these paths is reported as a leak.)
TEST_P(WrapperIdentity, EachHostServiceFailureInTurn) {
    const Row &r = GetParam();
    fchost::Trace trace;
    // A run without faults counts the service calls. If there are 3, the loop refuses numbers 0, 1
    // and 2, one in each run.
    testpack::call(r.routine.c_str(), r.args, {}, &trace);
    for (long n = 0; n < trace.service_calls; ++n) {
        fchost::Faults refuse;
        refuse.refuse_call_at = n;
        const Value got = testpack::call(r.routine.c_str(), r.args, refuse);
        EXPECT_TRUE(got.is_error(21) || got.is_error(4803)) << "service call " << n << ": " << show(got);
        // Every failure leaves its own record, with the code the cell holds.
        const fc_failure why = testpack::last_failure();
        EXPECT_EQ(why.code, got.error) << "service call " << n << ": " << why.reason;
        EXPECT_STREQ(why.routine, r.routine.c_str()) << "service call " << n;
        EXPECT_NE(why.reason[0], '\0') << "service call " << n;
    }
}

// The name function replaces GoogleTest's running index with the routine and variant, so a failing
// row can be picked out by name.
INSTANTIATE_TEST_SUITE_P(Rows, WrapperIdentity, ::testing::ValuesIn(identity::registry()),
                         [](const ::testing::TestParamInfo<Row> &row) { return name_of(row.param); });

TEST(WrapperIdentityTable, EveryExportedWrapperHasARow) {
    // A set, because several rows may cover the same routine.
    std::set<std::string> covered;
    for (const Row &r : identity::registry()) covered.insert(r.routine);
    for (const fchost::Routine &routine : testpack::pack().routines()) {
        // A routine without an entry point cannot be called, so it needs no row.
        if (routine.entry == nullptr) continue;
        EXPECT_TRUE(covered.count(routine.host_name)) << routine.host_name << " (" << routine.wrapper
                                                      << ") has no row in the identity table";
    }
}

}  // namespace
