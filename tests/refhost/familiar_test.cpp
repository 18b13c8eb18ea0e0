// The familiar names (host/familiar.inc): each row's example, read as the
// calculator reads it and called through the reference host, gives the
// familiar function's own value for the familiar call, as the row says.
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "cli_parse.h"
#include "pack.h"
#include "routine_docs.h"

namespace {

using fchost::Value;

using fcdocs::Familiar;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The example's result, or its element `element`; NaN (with a failure
// recorded) when the call gives something else.
double result_of(const Familiar &row, const Value &result) {
    if (row.element < 0) {
        EXPECT_TRUE(result.is_number()) << "gives no number";
        return result.is_number() ? result.number : NAN;
    }
    const bool has = result.kind == Value::Kind::Array && size_t(row.element) < result.size();
    EXPECT_TRUE(has) << "gives no element " << row.element;
    return has ? result.number_at(size_t(row.element)) : NAN;
}

TEST(FamiliarNames, EachExampleGivesTheFamiliarValue) {
    for (const Familiar &row : fcdocs::familiar_names()) {
        SCOPED_TRACE(std::string(row.name) + " = " + std::string(row.example));
        fccli::Call example;
        try {
            example = fccli::parse_call(std::string(row.example));
        } catch (const fccli::ParseError &e) {
            ADD_FAILURE() << "the calculator cannot read the example: " << e.what();
            continue;
        }
        EXPECT_EQ(example.name, row.routine);
        const fchost::Routine *routine = testpack::pack().find(std::string(row.routine));
        ASSERT_NE(routine, nullptr) << "no routine " << row.routine;
        ASSERT_EQ(example.args.size(), size_t(routine->args));
        const double calculated = row.sign * result_of(row, testpack::pack().call(*routine, example.args));
        EXPECT_LE(std::fabs(calculated - row.familiar_value), row.tolerance * std::fabs(row.familiar_value))
            << "calculated " << calculated << " expected " << row.familiar_value << " (" << row.familiar_example << ")";
    }
}

// What the search shows and what the example test relies on: the origin is
// one of three, the familiar example calls the familiar function, and the
// mapping names the routine of its row.
TEST(FamiliarNames, RowsAreConsistent) {
    for (const Familiar &row : fcdocs::familiar_names()) {
        SCOPED_TRACE(std::string(row.name));
        const std::string_view origin = row.origin, name = row.name;
        EXPECT_TRUE(origin == "spreadsheet" || origin == "numpy-financial" || origin == "spreadsheet, numpy-financial");
        for (char c : name) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << "not upper case";
        const std::string call =
            origin == "numpy-financial" ? "numpy_financial." + lower(name) + "(" : std::string(name) + "(";
        EXPECT_EQ(row.familiar_example.substr(0, call.size()), call);
        EXPECT_NE(row.mapping.find(std::string(row.routine) + "("), std::string_view::npos);
        EXPECT_TRUE(row.sign == 1 || row.sign == -1);
        EXPECT_GT(row.tolerance, 0);
    }
}

}  // namespace
