// The list of one call of every routine (support/routine_calls.txt), which
// the host tests run, against the routine table: a routine left out of it,
// a call of a routine that is gone, or a call with an argument too many or
// too few would have each host test skip or refuse the routine.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "arguments.h"
#include "fchost.h"
#include "host_calls.h"

namespace {

// Argument cells by host name, as the routine table gives them.
std::map<std::string, int> routine_cells() {
    static int callbacks;
    const fc_rout &rout = *BDMain(nullptr, &callbacks, nullptr);
    std::map<std::string, int> cells;
    for (int i = 0; i < rout.count; ++i) {
        const fc_rout_entry &e = rout.entries[i];
        cells[std::string(reinterpret_cast<const char *>(e.host_name) + 1, e.host_name[0])] = e.args;
    }
    return cells;
}

// Each call names a routine and passes one argument per cell it reads (an
// array is one), an array where the argument list has an array and a
// single value elsewhere.
TEST(RoutineCalls, EachCallFitsItsRoutine) {
    const std::map<std::string, int> cells = routine_cells();
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        const auto routine = cells.find(call.name);
        if (routine == cells.end()) {
            ADD_FAILURE() << call.line << ": the pack has no routine " << call.name;
            continue;
        }
        EXPECT_EQ(call.values.size(), size_t(routine->second)) << call.line;
        if (call.values.size() != size_t(routine->second)) continue;
        for (size_t at = 0; at < call.values.size(); ++at)
            EXPECT_EQ(call.values[at].kind == fchost::Value::Kind::Array,
                      testpack::argument_kind(call.name, at).ends_with(" array"))
                << call.line << ": argument " << at + 1 << " (" << testpack::argument_name(call.name, at) << ")";
    }
}

TEST(RoutineCalls, EveryRoutineHasACall) {
    std::set<std::string> called;
    for (const hostcalls::Call &call : hostcalls::routine_calls()) called.insert(call.name);
    for (const auto &[name, cells] : routine_cells()) EXPECT_TRUE(called.count(name)) << name << " has no call";
}

}  // namespace
