// Writes the SQL script of the PostgreSQL extension from the routine table:
// every routine as a function under its host name, a `<name>_rows` function
// for each routine that gives an array, the flow aggregates and the
// catalogue view. Run by the build; the argument is the script's path.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "pg_routines.h"
#include "routine_docs.h"

namespace {

using fcpg::Routine;

// A text as an SQL literal: quotes doubled.
std::string literal(std::string_view text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The named parameters; quoted in a declaration, as some names ("return")
// are SQL words.
std::string parameters(const Routine &r, bool quoted = true) {
    const std::string quote = quoted ? "\"" : "";
    std::string out;
    for (int i = 0; i < r.args; ++i) {
        const fcpg::Argument &a = r.arguments[i];
        out += (i ? ", " : "") + quote + std::string(a.name) + quote + " " + fcpg::sql_type(a.kind);
    }
    return out;
}

// The argument types alone, as COMMENT ON FUNCTION names a function.
std::string types(const Routine &r) {
    std::string out;
    for (int i = 0; i < r.args; ++i) out += std::string(i ? ", " : "") + fcpg::sql_type(r.arguments[i].kind);
    return out;
}

std::string rows_type(const Routine &r) { return fcpg::row_width(r) == 3 ? "pvschedule_row" : "fincalc_value_row"; }

const char *const properties = "LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE";

void routine_functions(std::ostream &out, const Routine &r) {
    const std::string name(r.host_name), wrapper(r.wrapper);
    out << "CREATE FUNCTION " << name << "(" << parameters(r) << ")\n  RETURNS "
        << (r.gives_array ? "float8[]" : "float8") << " AS 'MODULE_PATHNAME', 'fincalc_" << wrapper << "' "
        << properties << ";\n";
    out << "COMMENT ON FUNCTION " << name << "(" << types(r) << ") IS " << literal(r.description) << ";\n";
    if (!r.gives_array) return;
    out << "CREATE FUNCTION " << name << "_rows(" << parameters(r) << ")\n  RETURNS SETOF " << rows_type(r)
        << " AS 'MODULE_PATHNAME', 'fincalc_rows_" << wrapper << "' " << properties << ";\n";
    out << "COMMENT ON FUNCTION " << name << "_rows(" << types(r) << ") IS "
        << literal("The result of " + name + " as rows, in order") << ";\n";
}

// The catalogue name is the signature's name before "(", in mixed case.
std::string_view catalogue_name(const Routine &r) {
    const std::string_view s = r.signature;
    return s.substr(0, s.find('('));
}

// The view's columns arguments_explained (one line per argument),
// familiar_names ("PMT, PV") and familiar (one line per familiar name, with
// its mapping), the last two NULL where a routine has no familiar name.
std::string explanations(const Routine &r) {
    const fcdocs::Routine *docs = fcdocs::find(r.host_name);
    if (docs == nullptr) throw std::logic_error("no documentation for " + std::string(r.host_name));
    const auto text_or_null = [](const std::string &text) {
        return text.empty() ? std::string("NULL") : literal(text);
    };
    return literal(fcdocs::arguments_explained(*docs)) + ", " + text_or_null(fcdocs::familiar_list(*docs)) + ", " +
           text_or_null(fcdocs::familiar_explained(*docs));
}

void catalogue_view(std::ostream &out) {
    out << "CREATE VIEW fincalc_routines AS SELECT * FROM (VALUES\n";
    for (size_t i = 0; i < fcpg::routines.size(); ++i) {
        const Routine &r = fcpg::routines[i];
        const std::string rows = r.gives_array ? std::string(r.host_name) + "_rows" : std::string();
        out << "  (" << literal(r.host_name) << ", " << literal(catalogue_name(r)) << ", " << literal(r.category)
            << ", " << literal(r.description) << ", " << literal(r.signature) << ", " << r.args << ", "
            << literal(parameters(r, false)) << ", " << literal(r.gives_array ? "float8[]" : "float8") << ", "
            << (rows.empty() ? "NULL" : literal(rows)) << ", "
            << (*r.note != '\0' ? literal(r.note) : std::string("NULL")) << ", " << explanations(r) << ")"
            << (i + 1 < fcpg::routines.size() ? ",\n" : "\n");
    }
    out << ") AS r(name, catalogue_name, category, description, signature, arity, arguments, result, "
           "rows_function, note, arguments_explained, familiar_names, familiar);\n";
    out << "COMMENT ON VIEW fincalc_routines IS 'The routines of fincalc: the SQL function (name), the "
           "catalogue entry, the arguments the function takes, where they differ from the catalogue "
           "signature (note), what each argument means, and the spreadsheet and numpy-financial names "
           "each routine answers to with how their arguments map (familiar)';\n\n";
}

// IRR over the flows of a group, in the order the aggregate is given
// (ORDER BY), one period apart; and over dated flows at their exact times.
void aggregates(std::ostream &out) {
    out << R"(CREATE FUNCTION fincalc_flow_add(internal, float8) RETURNS internal
  AS 'MODULE_PATHNAME', 'fincalc_flow_add' LANGUAGE C IMMUTABLE PARALLEL SAFE;
CREATE FUNCTION fincalc_dated_flow_add(internal, float8, date) RETURNS internal
  AS 'MODULE_PATHNAME', 'fincalc_dated_flow_add' LANGUAGE C IMMUTABLE PARALLEL SAFE;
CREATE FUNCTION fincalc_irr_final(internal) RETURNS float8
  AS 'MODULE_PATHNAME', 'fincalc_irr_final' LANGUAGE C IMMUTABLE PARALLEL SAFE;
CREATE FUNCTION fincalc_xirr_final(internal) RETURNS float8
  AS 'MODULE_PATHNAME', 'fincalc_xirr_final' LANGUAGE C IMMUTABLE PARALLEL SAFE;
CREATE AGGREGATE irr(amount float8) (
  SFUNC = fincalc_flow_add, STYPE = internal, FINALFUNC = fincalc_irr_final, PARALLEL = SAFE);
COMMENT ON AGGREGATE irr(float8) IS 'The rate per period of flows one period apart, in the order of the aggregate''s ORDER BY: cfpinterest(1, flows, 0.1, 0, 0, 1, 0)';
CREATE AGGREGATE xirr(amount float8, day date) (
  SFUNC = fincalc_dated_flow_add, STYPE = internal, FINALFUNC = fincalc_xirr_final, PARALLEL = SAFE);
COMMENT ON AGGREGATE xirr(float8, date) IS 'The annual rate of dated flows on a 365-day year: cfpxctinterest(1, amounts, years to the next flow, zeros, 0.1, 1, 0) over the flows in date order';

)";
}

void script(std::ostream &out) {
    out << "-- The routines of fincalc as SQL functions. Made by the build from the routine list.\n"
           "\\echo Use \"CREATE EXTENSION fincalc\" to load this file. \\quit\n\n";
    out << "CREATE TYPE pvschedule_row AS (interest float8, principal float8, balance float8);\n"
           "CREATE TYPE fincalc_value_row AS (value float8);\n\n";
    for (const Routine &r : fcpg::routines) routine_functions(out, r);
    out << "\n";
    aggregates(out);
    catalogue_view(out);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: fincalc_pg_script SCRIPT\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    script(out);
    out.close();
    if (!out) {
        std::cerr << "fincalc_pg_script: cannot write " << argv[1] << "\n";
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
