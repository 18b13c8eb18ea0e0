// The list of what each argument means (host/arguments.inc) against the
// arguments the routines take (fcroutines.inc): every argument finds exactly
// one row, every row names real routines and arguments and is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "routine_docs.h"

namespace {

struct Meaning {
    const char *name;
    const char *routines;
    const char *meaning;
    const char *allowed;
    const char *unit;
};

const Meaning meanings[] = {
#define FC_ARGUMENT(name, routines, meaning, allowed, unit) {name, routines, meaning, allowed, unit},
#include "host/arguments.inc"
#undef FC_ARGUMENT
};

// The host names of a row's routine list, as written (single blanks between
// them); an empty list is the row for every routine.
std::vector<std::string> routines_of(const Meaning &m) {
    std::vector<std::string> out;
    const std::string list = m.routines;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        out.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool names(const Meaning &m, const std::string &host_name) {
    for (const std::string &r : routines_of(m))
        if (r == host_name) return true;
    return false;
}

// The rows an argument of a routine takes: those that name the routine, or
// else the rows for every routine. Exactly one is expected.
std::vector<size_t> rows_for(const std::string &host_name, const std::string &argument) {
    std::vector<size_t> specific, general;
    for (size_t i = 0; i < std::size(meanings); ++i) {
        if (argument != meanings[i].name) continue;
        if (*meanings[i].routines == '\0') general.push_back(i);
        else if (names(meanings[i], host_name)) specific.push_back(i);
    }
    return specific.empty() ? general : specific;
}

std::string row_text(size_t i) { return std::string(meanings[i].name) + " [" + meanings[i].routines + "]"; }

TEST(ArgumentMeanings, EveryArgumentOfEveryRoutineFindsExactlyOneRow) {
    for (const fcdocs::Routine &r : fcdocs::routines())
        for (const fcdocs::Argument &a : r.arguments) {
            const std::vector<size_t> found = rows_for(std::string(r.host_name), std::string(a.name));
            EXPECT_EQ(found.size(), 1u) << r.host_name << ": " << a.name;
        }
}

TEST(ArgumentMeanings, NoTwoRowsClaimOneArgumentOfOneRoutine) {
    std::map<std::pair<std::string, std::string>, size_t> claimed;  // (name, routine or "") -> row
    for (size_t i = 0; i < std::size(meanings); ++i) {
        std::vector<std::string> claims = routines_of(meanings[i]);
        if (claims.empty()) claims.push_back("");
        for (const std::string &routine : claims) {
            const auto [at, fresh] = claimed.emplace(std::make_pair(meanings[i].name, routine), i);
            EXPECT_TRUE(fresh) << row_text(i) << " claims " << (routine.empty() ? "every routine" : routine) << ", as "
                               << row_text(at->second) << " does";
        }
    }
}

TEST(ArgumentMeanings, RowsNameRoutinesThatTakeTheArgument) {
    for (size_t i = 0; i < std::size(meanings); ++i) {
        const std::string list = meanings[i].routines;
        EXPECT_TRUE(list.empty() || (list.front() != ' ' && list.back() != ' ' && list.find("  ") == std::string::npos))
            << row_text(i) << ": host names go one blank apart";
        for (const std::string &routine : routines_of(meanings[i])) {
            const fcdocs::Routine *r = fcdocs::find(routine);
            if (r == nullptr) {
                ADD_FAILURE() << row_text(i) << ": no routine " << routine;
                continue;
            }
            EXPECT_TRUE(std::any_of(r->arguments.begin(), r->arguments.end(),
                                    [&](const fcdocs::Argument &a) { return a.name == meanings[i].name; }))
                << row_text(i) << ": " << routine << " takes no " << meanings[i].name;
        }
    }
}

// A row is used when some argument resolves to it; one that serves
// arguments of two kinds (a count and an array of the same name) says one
// thing about two different values.
TEST(ArgumentMeanings, EveryRowIsUsedByArgumentsOfOneKind) {
    std::map<size_t, std::set<std::string>> kinds;
    for (const fcdocs::Routine &r : fcdocs::routines())
        for (const fcdocs::Argument &a : r.arguments) {
            const std::vector<size_t> found = rows_for(std::string(r.host_name), std::string(a.name));
            if (found.size() == 1) kinds[found[0]].insert(std::string(a.kind));
        }
    for (size_t i = 0; i < std::size(meanings); ++i) {
        const auto used = kinds.find(i);
        if (used == kinds.end()) {
            ADD_FAILURE() << row_text(i) << " is used by no argument";
            continue;
        }
        EXPECT_EQ(used->second.size(), 1u) << row_text(i) << " serves arguments of more than one kind";
    }
}

TEST(ArgumentMeanings, OnlyTheUnitMayBeEmpty) {
    for (size_t i = 0; i < std::size(meanings); ++i) {
        EXPECT_NE(*meanings[i].name, '\0') << "row " << i;
        EXPECT_NE(*meanings[i].meaning, '\0') << row_text(i);
        EXPECT_NE(*meanings[i].allowed, '\0') << row_text(i);
    }
}

}  // namespace
