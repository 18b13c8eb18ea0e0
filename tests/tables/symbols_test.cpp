// The library exports its documented interface and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "fchost.h"

namespace {

// Reads the dynamic symbol table through nm, which prints an address, a type letter and a name per
// defined symbol. When the command cannot be started or prints nothing the set is empty, so a
// caller should check that before drawing conclusions from a missing name.
std::set<std::string> exported_symbols() {
    std::set<std::string> names;
    // The single quotes keep a library path with blanks in one piece for the shell.
    const std::string command = "nm -D --defined-only '" FINCALC_LIBRARY "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A line without all three fields is passed over, and so are absolute symbols, type A.
        if (fields >> address >> type >> name && type != "A") names.insert(name);
    }
    pclose(pipe);
    return names;
}

// Every calculation function the public header declares.
std::set<std::string> declared_calculations() {
    std::ifstream header(FINCALC_PUBLIC_HEADER);
    std::stringstream text;
    text << header.rdbuf();
    const std::string s = text.str();
    std::set<std::string> names;
    // The match may not cross a ';' or '(', so it stays within one declaration and takes the name
    // right before its parenthesis.
    const std::regex declaration(R"(FC_API[^;(]*\b(fs[a-z0-9]+)\s*\()");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), declaration); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// Names that must be exported, not merely may be: the test below checks this list in both
// directions.
const std::set<std::string> binding = {"BDMain",          "ext_funcs",        "quorbix_xffuncs",    "quorbix_callbacks",
                                       "makedoublearray", "makeintarray",     "makelongarray",      "makechararray",
                                       "arraydim",        "makenumpvalarray", "make2dnumpvalarray", "makestrpvalarray",
                                       "c2pstr",          "p2cstr",           "fc_last_failure"};

// The column interface (fccolumns.h).
const std::set<std::string> columns = {"fc_routine_index", "fc_routine_arguments", "fc_columns_apply",
                                       "fc_array_rows_free"};

// Wrappers that are exported without a routine-table entry of their own.
const std::set<std::string> unregistered_wrappers = {"fcfscffaxs", "fcfseqpr", "fcfseqprx"};

TEST(Exports, ExactlyTheDocumentedInterface) {
    const std::set<std::string> exported = exported_symbols();
    ASSERT_FALSE(exported.empty()) << "could not read the dynamic symbols of " FINCALC_LIBRARY;
    const std::set<std::string> calculations = declared_calculations();
    // An unreadable header would give an empty set and blame each calculation export as
    // undocumented; this stops the test first.
    ASSERT_GT(calculations.size(), 10u);

    std::set<std::string> registered;
    int callbacks;
    const fc_rout *rout = BDMain(nullptr, &callbacks, nullptr);
    // Wrapper names come from the routine table itself, so a newly registered routine needs no
    // change here.
    for (const fc_rout_entry &e : rout->entries) registered.insert(e.wrapper);

    // First direction: each export must belong to one of the five groups.
    for (const std::string &name : exported)
        EXPECT_TRUE(binding.count(name) || calculations.count(name) || registered.count(name) ||
                    unregistered_wrappers.count(name) || columns.count(name))
            << name << " is exported but not part of the interface";
    // Second direction: these three groups must be there in full. The unregistered wrappers are
    // only permitted, and the registered ones are checked in the next test.
    for (const std::string &name : binding) EXPECT_TRUE(exported.count(name)) << name;
    for (const std::string &name : calculations) EXPECT_TRUE(exported.count(name)) << name;
    for (const std::string &name : columns) EXPECT_TRUE(exported.count(name)) << name;
    // Named outright, so these two stay internal even if one of the lists above came to include
    // them.
    EXPECT_FALSE(exported.count("BDMain2"));
    EXPECT_FALSE(exported.count("rout"));
}

// Every routine of the table answers: its wrapper is exported.
TEST(Exports, EveryWrapperNamedInTheTableResolves) {
    const std::set<std::string> exported = exported_symbols();
    int callbacks;
    const fc_rout *rout = BDMain(nullptr, &callbacks, nullptr);
    // Here a missing name means that a host looking up the wrapper by the table's text would find
    // no symbol.
    for (const fc_rout_entry &e : rout->entries)
        EXPECT_EQ(exported.count(e.wrapper), 1u) << e.wrapper << " is named in the table but not exported";
}

}  // namespace
