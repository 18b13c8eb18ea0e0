// Finding a routine: the search over names, descriptions, arguments and
// familiar names, and the names suggested for one that is no routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routine_docs.h"

namespace {

// Keeps the order in which search ranks its matches, so that a test can take element 0 as the best
// one.
std::vector<std::string> found(std::string_view text) {
    std::vector<std::string> out;
    for (const fcdocs::Match &match : fcdocs::search(text)) out.emplace_back(match.routine->host_name);
    return out;
}

TEST(RoutineSearch, AFamiliarNameComesFirstWhateverItsCase) {
    for (const char *text : {"PMT", "pmt", "Pmt"}) {
        const std::vector<fcdocs::Match> matches = fcdocs::search(text);
        ASSERT_FALSE(matches.empty()) << text;
        EXPECT_EQ(matches[0].routine->host_name, "pvpayamount") << text;
        // rfind with position 0 is a starts-with test: the reason must begin with the name in
        // capitals, even when "pmt" was typed.
        EXPECT_EQ(matches[0].by.rfind("PMT (", 0), 0u) << matches[0].by;
    }
}

TEST(RoutineSearch, EveryWordMustBeFoundSomewhereInTheRoutine) {
    const std::vector<std::string> schedule = found("amortization schedule");
    EXPECT_NE(std::find(schedule.begin(), schedule.end(), "pvschedule"), schedule.end());
    // This loop says nothing when the search finds no routine; the next test asserts that the same
    // words do find some.
    for (const std::string &name : found("bond yield")) {
        const fcdocs::Routine *routine = fcdocs::find(name);
        ASSERT_NE(routine, nullptr);
        EXPECT_EQ(routine->category, "Bond") << name;
    }
    // A text with no words must give no match at all, rather than count as found in every routine.
    EXPECT_TRUE(found("no such words anywhere").empty());
    EXPECT_TRUE(found("").empty());
    EXPECT_TRUE(found("   ").empty());
}

TEST(RoutineSearch, TheRoutineWithMoreOfTheWordsInItsNamesComesFirst) {
    const std::vector<fcdocs::Match> matches = fcdocs::search("bond yield");
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches[0].routine->host_name, "bndyield");
    // "xirr" contains "irr", yet each has to lead to its own routine.
    EXPECT_EQ(found("irr")[0], "cfpinterest");
    EXPECT_EQ(found("xirr")[0], "cfpxctinterest");
}

TEST(RoutineSearch, ARoutineFoundByItsOwnNameComesBeforeOneFoundByItsText) {
    const std::vector<fcdocs::Match> matches = fcdocs::search("dtperiods");
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches[0].routine->host_name, "dtperiods");
    // A match on the host name itself gives "name" as its reason, where a familiar name gives its
    // own text, as for PMT above.
    EXPECT_EQ(matches[0].by, "name");
}

TEST(RoutineSuggestions, AFamiliarNameOrANearMisspellingFindsTheRoutine) {
    // Whole lists are compared, so order counts and an extra suggestion fails. PMT belongs to two
    // routines and gives both; "bndpric", one letter short, gives bndprice and the longer
    // bndpricechange; an unknown or empty name gives none.
    const struct {
        const char *typed;
        std::vector<std::string_view> expected;
    } cases[] = {
        {"PMT", {"pvpayamount", "fvdepamount"}},
        {"pmt", {"pvpayamount", "fvdepamount"}},
        {"Irr", {"cfpinterest"}},
        {"pvpayamout", {"pvpayamount"}},
        {"bndpric", {"bndprice", "bndpricechange"}},
        {"xyzzy", {}},
        {"", {}},
    };
    for (const auto &c : cases) EXPECT_EQ(fcdocs::suggestions(c.typed), c.expected) << c.typed;
    // The text brings its own leading "; ", so it can be put straight after an error message, and
    // it is empty when there is nothing to suggest.
    EXPECT_EQ(fcdocs::did_you_mean("pvpayamout"), "; did you mean pvpayamount?");
    EXPECT_EQ(fcdocs::did_you_mean("xyzzy"), "");
}

TEST(RoutineDocs, EveryArgumentCarriesTheKindOfItsRoutineRow) {
    const fcdocs::Routine *schedule = fcdocs::find("pvschedule");
    ASSERT_NE(schedule, nullptr);
    EXPECT_TRUE(schedule->gives_array);
    // Asserted before the elements are read, since indexing past the end of a vector is undefined.
    ASSERT_EQ(schedule->arguments.size(), 8u);
    EXPECT_EQ(schedule->arguments[0].name, "comp_period");
    EXPECT_EQ(schedule->arguments[0].kind, "integer");
    EXPECT_EQ(fcdocs::find("cfpvalue")->arguments[2].kind, "number array");
    EXPECT_EQ(fcdocs::find("nosuchroutine"), nullptr);
}

}  // namespace
