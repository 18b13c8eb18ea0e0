// The routines as the PostgreSQL extension offers them: for each routine of
// the pack, in catalogue order (fcroutines.inc), its catalogue entry and the
// arguments it reads, each with its name, its kind and the
// SQL type that carries it. The extension and the generator of its SQL
// script read this one table, built at compile time.
#ifndef FINCALC_PG_ROUTINES_H
#define FINCALC_PG_ROUTINES_H

#include <array>
#include <cstddef>
#include <string_view>

#include "fccolumns.h"

namespace fcpg {

enum class Kind : unsigned char { Number, Integer, Date, NumberArray, IntegerArray, DateArray };

constexpr bool is_array(Kind k) { return k == Kind::NumberArray || k == Kind::IntegerArray || k == Kind::DateArray; }
constexpr bool is_date(Kind k) { return k == Kind::Date || k == Kind::DateArray; }

// Numbers are float8 and integers int4 (each takes the other through the
// usual casts); a list of numbers or integers is float8[], of dates date[].
constexpr const char *sql_type(Kind k) {
    switch (k) {
    case Kind::Number: return "float8";
    case Kind::Integer: return "int4";
    case Kind::Date: return "date";
    case Kind::NumberArray:
    case Kind::IntegerArray: return "float8[]";
    case Kind::DateArray: return "date[]";
    }
    return "";
}

struct Argument {
    std::string_view name;
    Kind kind = Kind::Number;
    bool matrix = false;  // takes a two-dimensional array
};

struct Routine {
    std::string_view host_name;
    std::string_view wrapper;  // the symbol of the pack's wrapper, which names the SQL entry points
    int args = 0;
    const char *category = "";
    const char *signature = "";
    const char *description = "";
    bool gives_array = false;
    const char *note = "";  // where the arguments differ from the catalogue signature
    Argument arguments[FC_ROUTINE_MAX_ARGS] = {};
};

namespace detail {

struct RoutineRow {
    const char *wrapper, *host_name;
    int args;
    const char *category, *signature, *description;
    int kind;
    const char *arguments, *note;
};

constexpr RoutineRow routine_rows[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {#wrapper, host_name, args, category, signature, description, kind, arguments, note},
#include "fcroutines.inc"
#undef FC_ROUTINE
};

static_assert(std::size(routine_rows) == FC_ROUTINE_COUNT);

// A kind that is not one of the six stops the compilation here.
constexpr Kind kind_of(std::string_view text) {
    if (text == "number") return Kind::Number;
    if (text == "integer") return Kind::Integer;
    if (text == "date") return Kind::Date;
    if (text == "number array") return Kind::NumberArray;
    if (text == "integer array") return Kind::IntegerArray;
    if (text == "date array") return Kind::DateArray;
    throw "unknown argument kind in fcroutines.inc";
}

// The one argument that takes a matrix: the correlations of a portfolio.
constexpr bool takes_matrix(std::string_view routine, std::string_view argument) {
    return routine == "pfreturn" && argument == "correlations";
}

// "name kind, name kind, ...": the kind is everything after the first blank.
constexpr Routine make_routine(const RoutineRow &r) {
    Routine out;
    out.host_name = r.host_name;
    out.wrapper = r.wrapper;
    out.args = r.args;
    out.category = r.category;
    out.signature = r.signature;
    out.description = r.description;
    out.gives_array = r.kind == FC_KIND_ARRAY;
    out.note = r.note;
    const std::string_view list = r.arguments;
    int count = 0;
    for (size_t at = 0; at < list.size(); ++count) {
        if (count == FC_ROUTINE_MAX_ARGS) throw "too many arguments in fcroutines.inc";
        size_t end = list.find(", ", at);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view item = list.substr(at, end - at);
        const size_t blank = item.find(' ');
        if (blank == std::string_view::npos) throw "an argument without a kind in fcroutines.inc";
        Argument &arg = out.arguments[count];
        arg.name = item.substr(0, blank);
        arg.kind = kind_of(item.substr(blank + 1));
        arg.matrix = takes_matrix(out.host_name, arg.name);
        at = end + 2;
    }
    if (count != out.args) throw "fcroutines.inc does not list as many arguments as the routine reads";
    return out;
}

}  // namespace detail

constexpr std::array<Routine, FC_ROUTINE_COUNT> routines = [] {
    std::array<Routine, FC_ROUTINE_COUNT> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = detail::make_routine(detail::routine_rows[i]);
    return out;
}();

// The position of the routine whose wrapper is `wrapper`.
constexpr size_t routine_at(std::string_view wrapper) {
    for (size_t i = 0; i < routines.size(); ++i)
        if (routines[i].wrapper == wrapper) return i;
    throw "no routine has that wrapper";
}

constexpr size_t routine_named(std::string_view host_name) {
    for (size_t i = 0; i < routines.size(); ++i)
        if (routines[i].host_name == host_name) return i;
    throw "no routine has that name";
}

// The value columns of a routine's rows: the schedule's three, else one.
constexpr int row_width(const Routine &r) { return r.host_name == "pvschedule" ? 3 : 1; }

}  // namespace fcpg

#endif
