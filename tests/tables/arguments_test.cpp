// The list of the arguments each routine takes (in fcroutines.inc) against the
// routine table and the catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fchost.h"
#include "routine_docs.h"

namespace {

// The parameter names between the parentheses of a catalogue signature.
std::vector<std::string> signature_names(const char *signature) {
    // Walks from just past the opening parenthesis to the closing one and cuts a name at each
    // comma. The signature must contain both parentheses. An empty list such as "f()" starts with
    // p equal to close, so the loop never runs and the result is empty.
    std::vector<std::string> out;
    const char *p = std::strchr(signature, '(') + 1;
    const char *close = std::strchr(p, ')');
    while (p < close) {
        const char *end = p;
        while (end < close && *end != ',') ++end;
        out.emplace_back(p, end);
        // Steps over the comma and the one blank after it: in "(rate, n)" the scan stops at the
        // comma and resumes on "n". The last name ends at close, which ends the loop.
        p = end < close ? end + 2 : close;
    }
    return out;
}

// Cuts the signature before its parenthesis and lowers the case, the form in which the test below
// compares it with host_name. The cast keeps tolower within its defined range for negative chars.
std::string catalogue_name(const fc_descriptor &d) {
    std::string name(d.signature, std::strcspn(d.signature, "("));
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

TEST(ArgumentList, OneRowPerRoutineWithItsArgumentCount) {
    static int callbacks;
    const fc_rout &rout = *BDMain(nullptr, &callbacks, nullptr);
    const std::vector<fcdocs::Routine> &rows = fcdocs::routines();
    ASSERT_EQ(rows.size(), size_t(rout.count));
    for (int i = 0; i < rout.count; ++i) {
        const fc_rout_entry &e = rout.entries[i];
        // host_name is length-prefixed: byte 0 holds the length and the text starts at byte 1, so
        // "pvschedule" has a first byte of 10.
        const std::string name(reinterpret_cast<const char *>(e.host_name) + 1, e.host_name[0]);
        int found = 0;
        for (const fcdocs::Routine &row : rows) {
            if (name != row.host_name) continue;
            // Counting on instead of stopping at the first match makes a duplicated row fail as
            // well as a missing one.
            ++found;
            EXPECT_EQ(row.arguments.size(), size_t(e.args)) << name;
        }
        EXPECT_EQ(found, 1) << name;
    }
}

TEST(ArgumentList, KindsAndNamesAgainstTheCatalogue) {
    const std::set<std::string> kinds = {"number",       "integer",       "date",
                                         "number array", "integer array", "date array"};
    std::set<std::string> differing;
    size_t i = 0;
    for (const fcdocs::Routine &row : fcdocs::routines()) {
        // The rows follow the catalogue, as fcroutines.inc does.
        const fc_descriptor *d = &ext_funcs[i++];
        ASSERT_NE(d->signature, nullptr);
        // Stops at the first mismatch, because once the two lists are out of step later rows would
        // be checked against the wrong signatures.
        ASSERT_EQ(catalogue_name(*d), row.host_name);
        std::vector<std::string> names;
        for (const fcdocs::Argument &a : row.arguments) {
            EXPECT_TRUE(kinds.count(std::string(a.kind))) << row.host_name << ": " << a.name << " '" << a.kind << "'";
            names.emplace_back(a.name);
        }
        // A routine whose arguments differ from its signature says how.
        const bool same = names == signature_names(d->signature);
        // Works both ways: a differing routine needs a note, and a routine that matches its
        // signature must not carry one.
        EXPECT_EQ(same, row.note.empty()) << row.host_name;
        if (!same) differing.insert(std::string(row.host_name));
    }
    EXPECT_EQ(differing, (std::set<std::string>{"bndcmpxprice", "cffpayments", "cffvalue", "cfpinterest",
                                                "pvschedule"}));
}

}  // namespace
