// The kind and the name of each routine's arguments, from the routine rows
// (fcroutines.inc).
#ifndef FINCALC_TESTS_ARGUMENTS_H
#define FINCALC_TESTS_ARGUMENTS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "routine_docs.h"

namespace testpack {

// The name and the kind of argument `at` (from 0) of a routine; the kind is
// "number", "integer", "date", "number array", ...; both are empty for a
// routine or a position the rows do not hold.
inline std::pair<std::string, std::string> argument_entry(std::string_view routine, size_t at) {
    const fcdocs::Routine *r = fcdocs::find(routine);
    if (r == nullptr || at >= r->arguments.size()) return {};
    return {std::string(r->arguments[at].name), std::string(r->arguments[at].kind)};
}
inline std::string argument_kind(std::string_view routine, size_t at) { return argument_entry(routine, at).second; }
inline std::string argument_name(std::string_view routine, size_t at) { return argument_entry(routine, at).first; }

}  // namespace testpack

#endif
