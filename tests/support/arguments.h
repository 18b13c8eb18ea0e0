// The kind and the name of each routine's arguments, from the pack's
// argument list (fcarguments.inc).
#ifndef FINCALC_TESTS_ARGUMENTS_H
#define FINCALC_TESTS_ARGUMENTS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace testpack {

// The name and the kind of argument `at` (from 0) of a routine in the
// argument list; the kind is "number", "integer", "date", "number array",
// ...; both are empty for a routine the list does not hold.
inline std::pair<std::string, std::string> argument_entry(std::string_view routine, size_t at) {
    struct Row {
        const char *host_name, *arguments;
    };
    static const Row rows[] = {
#define FC_ARGUMENTS(host_name, arguments, note) {host_name, arguments},
#include "fcarguments.inc"
#undef FC_ARGUMENTS
    };
    for (const Row &row : rows) {
        if (routine != row.host_name) continue;
        std::string_view list = row.arguments;
        for (size_t k = 0; k < at && list.find(", ") != std::string_view::npos; ++k)
            list.remove_prefix(list.find(", ") + 2);
        const std::string_view item = list.substr(0, list.find(", "));
        return {std::string(item.substr(0, item.find(' '))), std::string(item.substr(item.find(' ') + 1))};
    }
    return {};
}
inline std::string argument_kind(std::string_view routine, size_t at) { return argument_entry(routine, at).second; }
inline std::string argument_name(std::string_view routine, size_t at) { return argument_entry(routine, at).first; }

}  // namespace testpack

#endif
