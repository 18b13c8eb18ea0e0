// Writing the calculator's results: one record per call in each format.
#ifndef FINCALC_CLI_FORMAT_H
#define FINCALC_CLI_FORMAT_H

#include <string>
#include <string_view>
#include <vector>

#include "refhost.h"

namespace fccli {

enum class Format { Text, Csv, Json };

struct Style {
    Format format = Format::Text;
    int fixed = -1;          // decimals of every number; -1 for the shortest text that reads back
    bool with_call = false;  // lead each record with its call: text "call = result", csv a first field (json has
                             // it always)
    bool header = false;     // csv: a line of column names before the first record
};

// Whether this build writes JSON (it needs the JSON library when built).
bool json_built();

// The record (with its newline) for a call that gave `result`; for a host
// error, `failure` is the pack's record of why (null when it keeps none).
// One line, but in csv an array has a line per row: a two-dimensional one
// a row per first index, a list a row per element, as the other hosts turn
// arrays into rows; an array with no elements has one empty record.
std::string result_lines(const Style &style, std::string_view call, const fchost::Value &result,
                         const fc_failure *failure = nullptr);
// The line for a call that could not be made, with the reason.
std::string failure_line(const Style &style, std::string_view call, const std::string &reason);

// The names of the columns of a csv record of `routine`: those of a
// schedule's rows, as the SQL and Python hosts name them; col1, col2, ...
// for another two-dimensional `result`; otherwise value.
std::vector<std::string> result_columns(std::string_view routine, const fchost::Value *result);
// The csv header line naming `columns`, after "call" when the records lead
// with it.
std::string header_line(const Style &style, const std::vector<std::string> &columns);

}  // namespace fccli

#endif
