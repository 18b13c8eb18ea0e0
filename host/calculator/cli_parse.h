// Reading the calculator's input: one call, name(arg, arg, ...), optionally
// followed by a # comment; one argument on its own (a field of a table);
// and the records of a CSV table of arguments.
#ifndef FINCALC_CLI_PARSE_H
#define FINCALC_CLI_PARSE_H

#include <istream>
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
// The UTF-8 byte-order mark some editors put at the start of a file.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

struct ParseError : std::runtime_error {
    ParseError(const std::string &what, size_t at)
        : std::runtime_error(what + " at column " + std::to_string(at)), reason(what), column(at) {}
    std::string reason;  // what is wrong, without the column
    size_t column;       // where, from 1
};

// An argument of a call that names a column of a table instead of giving a
// value.
struct ColumnName {
    size_t argument;  // its place among the call's arguments, from 0
    std::string name;
    size_t at, size;  // where the name stands in the call's text
};

struct Call {
    std::string name;                 // lower-cased
    std::vector<fchost::Value> args;  // in call order; an empty value where a column is named
    std::string_view text;            // the call itself, without blanks or a comment around it
    std::vector<ColumnName> columns;  // in call order; only from parse_call_over_columns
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
// The same, where an argument may also be a name (a letter or _, then
// letters, digits and _) that stands for a column of a table. A name that
// reads as a number (nan, inf) is the number.
Call parse_call_over_columns(std::string_view line);
// One argument that fills `text` but for blanks around it: a number, a date,
// an array or a text, as in a call.
fchost::Value parse_value(std::string_view text);

// `text` without blanks and line ends around it, and with those inside it
// (and tabs) as blanks: a field or a value as a line of a message shows it.
std::string one_line(std::string_view text);

// One record of a CSV table.
struct CsvRecord {
    std::vector<std::string> fields;
    long line = 0;      // the line it starts on, from 1
    std::string fault;  // why it cannot be read as a record, or empty
};

// The records of a CSV table (RFC 4180): fields separated by commas, records
// by line ends (LF or CR LF); a field in double quotes may hold commas, line
// ends and quotes (doubled). A UTF-8 byte-order mark at the start is
// skipped, and blank lines (nothing or only blanks) are no records. A
// malformed record (text after a closing quote, a quote left open) is
// returned with its fault, and reading goes on at the next line end.
class CsvReader {
  public:
    explicit CsvReader(std::istream &in);
    // The next record; false at the end of the input.
    bool next(CsvRecord &record);

  private:
    int get();
    int peek();
    bool line_end(int c);
    bool read_quoted(std::string &field, std::string &fault);
    void skip_line();

    std::streambuf *buffer_;
    std::string pending_;  // bytes read ahead at the start, returned first
    long line_ = 1;
};

}  // namespace fccli

#endif
