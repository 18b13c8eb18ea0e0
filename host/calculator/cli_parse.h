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
// A routine reads at most this many arguments: the routine table gives the
// count in one byte.
inline constexpr size_t max_arguments = 255;

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Call {
    std::string name;                // lower-cased
    std::vector<fchost::Value> args; // in call order
    std::string_view text;           // the call itself, without blanks or a comment around it
};

// Throws ParseError with the column of the fault. Sizes are checked as the
// line is read, before anything is built from it: an array stops at the
// first element past max_extent along an index, a call at the first
// argument past max_arguments. Reading then takes at most 12 bytes for each
// byte of the line, besides max_arguments values of fixed size: a number
// needs at least two characters (a digit and a comma or bracket) and holds
// at most 24 bytes at once, those of the old and the new block while the
// block gathering an array's numbers doubles, or for a two-dimensional array
// those of the gathering block (up to twice its numbers) and of their copy
// in host order.
Call parse_call(std::string_view line);

} // namespace fccli

#endif
