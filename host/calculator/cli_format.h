// Writing the calculator's results: one line per call in each format.
#ifndef FINCALC_CLI_FORMAT_H
#define FINCALC_CLI_FORMAT_H

#include <string>
#include <string_view>

#include "refhost.h"

namespace fccli {

enum class Format { Text, Csv, Json };

struct Style {
    Format format = Format::Text;
    int fixed = -1;    // decimals of every number; -1 for the shortest text that reads back
    bool echo = false; // text: put the call before its result
};

// The line (with its newline) for a call that gave `result`; for a host
// error, `failure` is the pack's record of why (null when it keeps none).
std::string result_line(const Style &style, std::string_view call, const fchost::Value &result,
                        const fc_failure *failure = nullptr);
// The line for a call that could not be made, with the reason.
std::string failure_line(const Style &style, std::string_view call, const std::string &reason);

} // namespace fccli

#endif
