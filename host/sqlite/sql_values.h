// The SQL side of the fincalc extension's values: SQL arguments to host
// values, and host results to JSON text or rows.
#ifndef FINCALC_SQL_VALUES_H
#define FINCALC_SQL_VALUES_H

#include <string>
#include <string_view>
#include <vector>

#include "refhost.h"

namespace fcsql {

// One SQL argument, as far as the conversion needs to know it.
struct Argument {
    enum class Kind { Number, Text, Blob } kind = Kind::Number;
    double number = 0;
    std::string_view text;

    static Argument number_of(double v) { return {Kind::Number, v, {}}; }
    static Argument text_of(std::string_view t) { return {Kind::Text, 0, t}; }
    static Argument blob() { return {Kind::Blob, 0, {}}; }
};

// Numbers pass as numbers; text that is a number (numeric_text) becomes
// that number, and a date (date_text) the host's serial day of it; a JSON
// array becomes a host array (a list of rows for two dimensions, its
// elements numbers, or strings read as a text argument is); any other text
// stays text, which the routine refuses with its reason. False with `why`
// set for a malformed array, an element that is neither a number nor a
// date, or a blob.
//
// An array is read as it is parsed and refused at its first fault, which
// gives the message: an element past 65535 along an index or a third level
// of nesting is refused where it stands. Beside the text, the reading holds
// the array, 8 bytes an element (each element takes at least two bytes of
// the text, itself and a comma or bracket), and the parser's buffers for the
// one number or string it is at (a few times that token's length): at most
// about four times the length of the text.
bool to_value(const Argument &a, fchost::Value &out, std::string &why);

// Text as SQLite's math functions take it for a number (its numeric
// affinity): white space, a sign, digits with at most one point and one
// digit at least, an exponent, white space, each but the digits optional.
// So ' 0.06 ', '+5', '.5', '5.' and '1e3' are numbers, and '0x10', '1,000',
// '5e' and '' are not. Beyond the range of a double the value is an
// infinity or zero, as there.
bool numeric_text(std::string_view text, double &value);

// The serial day of an ISO date, false unless `text` is a real date.
bool iso_date(std::string_view text, double &serial);

// A date as SQLite's date functions write it: 'YYYY-MM-DD' alone, or
// followed by ' ' or 'T' and the time HH:MM, HH:MM:SS or HH:MM:SS.SSS (a
// fraction of any length). Only the date part is used: `serial` is its day.
// Whether a text is a date ('YYYY-MM-DD', with a time or without).
bool is_date_text(std::string_view text);

enum class DateText {
    Date,
    NotADate,  // no real date at its start
    BadTime,   // a real date, then what is not one of those times
    TimeZone,  // a date and a time, then a time zone
};
DateText date_text(std::string_view text, double &serial);

// What to fix in a text that begins with a date but is not one of the forms
// above; null for any other text.
const char *date_fault(std::string_view text);

// A text as a message shows it: the first 37 characters and "..." when it
// is longer than 40; an empty text, or one with white space at an end, in
// quotes ('', ' 12 x').
std::string shown(std::string_view text);

// An array result as JSON: a list, or a list of rows for two dimensions.
std::string to_json(const fchost::Value &array);

// An array result laid out as rows: one per first index, `width` values each.
struct Rows {
    long count = 0;
    int width = 0;
    std::vector<double> values; // first index fastest, as the host stores them
    double at(long row, int column) const { return values[size_t(column) * size_t(count) + size_t(row)]; }
};
Rows as_rows(const fchost::Value &array);

// The value columns of a routine's `_rows` table.
std::vector<std::string> result_columns(const std::string &host_name);

// "pvvalue: calculation error (47)"
std::string error_message(const std::string &host_name, int code);

}  // namespace fcsql

#endif
