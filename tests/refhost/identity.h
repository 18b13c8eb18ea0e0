// The wrapper identity table: one row per routine, the host call beside the
// direct call of its calculation. Rows live in one file per family,
// tests/refhost/identity_<family>_test.cpp, each a namespace-scope
//
//     const identity::Rows rows{{
//         {"pvvalue", nums({4.7, 12.7, 36.7, 0.07, 250.5, 1.7, 0.7}),
//          [] { return number(fspva(4, 12, 36, 0.07, 250.5, 1, 0)); }},
//     }};
//
// Every argument cell of a row carries a value of its own that the
// calculation notices (integers given as x.7, so that a double passed on
// untruncated shows), and the direct call is written with the values the
// wrapper must hand on. For each row the table checks, in identity.cpp:
//   - the host call gives exactly what the direct call gives;
//   - swapping any two cells of the same kind changes the result (a row
//     that could not see a swap in the wrapper does not pass; a pair the
//     calculation treats alike is named in `alike`);
//   - a wrong tag in the last cell gives the argument error 12;
//   - a refusal of each of the host's services in turn gives 21 or 4803.
// And every wrapper the pack exports has at least one row.
#ifndef FINCALC_TESTS_IDENTITY_H
#define FINCALC_TESTS_IDENTITY_H

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "refhost.h"

namespace identity {

struct Row {
    std::string routine;             // host name
    std::vector<fchost::Value> args; // the host cells, in host order
    std::function<fchost::Value()> direct;
    // Tells rows of one routine apart (several readings of a dispatch
    // argument, say); part of the test's name.
    std::string variant = {};
    // Pairs of cell positions whose swap the calculation cannot notice.
    std::vector<std::pair<int, int>> alike = {};
};

std::vector<Row> &registry();
// Names a row in test output.
void PrintTo(const Row &row, std::ostream *out);

// Adds a family's rows to the table when the test program starts.
struct Rows {
    Rows(std::vector<Row> rows);
};

// The host's view of a direct call's outcome.
inline fchost::Value number(double v) { return fchost::Value::num(v); }
inline fchost::Value error(int code) { return fchost::Value::err(code); }
// A two-dimensional result of `rows` x columns.size(), given column by
// column as the calculation fills it.
fchost::Value columns(int rows, const std::vector<std::vector<double>> &columns);
// A one-dimensional result.
inline fchost::Value list(const std::vector<double> &values) { return fchost::Value::list(values); }

// Two host values alike bit for bit, and a value in test output.
bool same(const fchost::Value &a, const fchost::Value &b);
std::string show(const fchost::Value &v);

// Host dates: serial days of the host calendar.
inline double serial(int year, int month, int day) { return fchost::serial_from_civil(year, month, day); }

}  // namespace identity

#endif
