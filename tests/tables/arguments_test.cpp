// The list of the arguments each routine takes (in fcroutines.inc) against the
// routine table and the catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fchost.h"

namespace {

struct Row {
    const char *host_name;
    const char *arguments;
    const char *note;
};

const Row rows[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {host_name, arguments, note},
#include "fcroutines.inc"
#undef FC_ROUTINE
};

struct Argument {
    std::string name, kind;
};

// "name kind, name kind, ..."; the kind is everything after the first blank.
std::vector<Argument> arguments_of(const std::string &list) {
    std::vector<Argument> out;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(", ", at);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(at, end - at);
        const size_t blank = item.find(' ');
        out.push_back({item.substr(0, blank), blank == std::string::npos ? "" : item.substr(blank + 1)});
        at = end + 2;
    }
    return out;
}

// The parameter names between the parentheses of a catalogue signature.
std::vector<std::string> signature_names(const char *signature) {
    std::vector<std::string> out;
    const char *p = std::strchr(signature, '(') + 1;
    const char *close = std::strchr(p, ')');
    while (p < close) {
        const char *end = p;
        while (end < close && *end != ',') ++end;
        out.emplace_back(p, end);
        p = end < close ? end + 2 : close;
    }
    return out;
}

std::string catalogue_name(const fc_descriptor &d) {
    std::string name(d.signature, std::strcspn(d.signature, "("));
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

TEST(ArgumentList, OneRowPerRoutineWithItsArgumentCount) {
    static int callbacks;
    const fc_rout &rout = *BDMain(nullptr, &callbacks, nullptr);
    ASSERT_EQ(std::size(rows), size_t(rout.count));
    for (int i = 0; i < rout.count; ++i) {
        const fc_rout_entry &e = rout.entries[i];
        const std::string name(reinterpret_cast<const char *>(e.host_name) + 1, e.host_name[0]);
        int found = 0;
        for (const Row &row : rows) {
            if (name != row.host_name) continue;
            ++found;
            EXPECT_EQ(arguments_of(row.arguments).size(), size_t(e.args)) << name;
        }
        EXPECT_EQ(found, 1) << name;
    }
}

TEST(ArgumentList, KindsAndNamesAgainstTheCatalogue) {
    const std::set<std::string> kinds = {"number",       "integer",       "date",
                                         "number array", "integer array", "date array"};
    std::set<std::string> differing;
    size_t i = 0;
    for (const Row &row : rows) {
        // The rows follow the catalogue, as fcroutines.inc does.
        const fc_descriptor *d = &ext_funcs[i++];
        ASSERT_NE(d->signature, nullptr);
        ASSERT_EQ(catalogue_name(*d), row.host_name);
        const std::vector<Argument> args = arguments_of(row.arguments);
        std::vector<std::string> names;
        for (const Argument &a : args) {
            EXPECT_TRUE(kinds.count(a.kind)) << row.host_name << ": " << a.name << " '" << a.kind << "'";
            names.push_back(a.name);
        }
        // A routine whose arguments differ from its signature says how.
        const bool same = names == signature_names(d->signature);
        EXPECT_EQ(same, *row.note == '\0') << row.host_name;
        if (!same) differing.insert(row.host_name);
    }
    EXPECT_EQ(differing, (std::set<std::string>{"bndcmpxprice", "cffpayments", "cffvalue", "cfpinterest",
                                                "pvschedule"}));
}

}  // namespace
