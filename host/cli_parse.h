// Reading one call of the calculator: name(arg, arg, ...), optionally
// followed by a # comment.
#ifndef FINCALC_CLI_PARSE_H
#define FINCALC_CLI_PARSE_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "refhost.h"

namespace fccli {

// A host array has at most this many elements along each index.
inline constexpr size_t max_extent = 65535;

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Call {
    std::string name;                // lower-cased
    std::vector<fchost::Value> args; // in call order
    std::string_view text;           // the call itself, without blanks or a comment around it
};

// Throws ParseError with the column of the fault.
Call parse_call(std::string_view line);

} // namespace fccli

#endif
