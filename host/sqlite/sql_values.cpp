#include "sql_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host_errors.h"

namespace fcsql {

using fchost::Value;
using json = nlohmann::json;

namespace {

// SQLite's white space: space, tab, line feed, vertical tab, form feed and
// carriage return.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Two digits at `at`, making a number no greater than `most`.
bool two_digits(std::string_view text, size_t at, int most) {
    if (at + 2 > text.size() || !is_digit(text[at]) || !is_digit(text[at + 1])) return false;
    return (text[at] - '0') * 10 + (text[at + 1] - '0') <= most;
}

// The length of the time at the start of `text`, 0 when none is there:
// HH:MM, then :SS, then a point and one digit or more. Hours run to 24, as
// SQLite reads them (its datetime() gives '24:00:00' back).
size_t time_length(std::string_view text) {
    if (!two_digits(text, 0, 24) || text.size() < 5 || text[2] != ':' || !two_digits(text, 3, 59)) return 0;
    if (text.size() == 5 || text[5] != ':') return 5;
    if (!two_digits(text, 6, 59)) return 0;
    size_t at = 8;
    if (at + 1 < text.size() && text[at] == '.' && is_digit(text[at + 1]))
        for (++at; at < text.size() && is_digit(text[at]);) ++at;
    return at;
}

}  // namespace

bool numeric_text(std::string_view text, double &value) {
    size_t at = 0, end = text.size();
    while (at < end && is_space(text[at])) ++at;
    while (end > at && is_space(text[end - 1])) --end;
    const bool negative = at < end && text[at] == '-';
    if (at < end && (text[at] == '-' || text[at] == '+')) ++at;
    const size_t start = at;
    // The power of ten of the first digit that is not 0: beyond a double's
    // range from_chars gives no value, and this tells an overflow from an
    // underflow.
    long magnitude = 0, digits = 0;
    bool leading = true;
    for (; at < end && is_digit(text[at]); ++at, ++digits) {
        if (!leading) ++magnitude;
        else if (text[at] != '0') leading = false;
    }
    if (at < end && text[at] == '.')
        for (++at; at < end && is_digit(text[at]); ++at, ++digits) {
            if (!leading) continue;
            --magnitude;
            leading = text[at] == '0';
        }
    if (digits == 0) return false;
    if (at < end && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < end && text[at] == '-';
        if (at < end && (text[at] == '-' || text[at] == '+')) ++at;
        const size_t first = at;
        long exponent = 0;
        for (; at < end && is_digit(text[at]); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), 100000L);
        if (at == first) return false;
        magnitude += down ? -exponent : exponent;
    }
    if (at != end) return false;
    double v = 0;
    const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, v);
    if (error == std::errc::result_out_of_range) v = magnitude > 0 ? HUGE_VAL : 0;
    else if (error != std::errc() || stop != text.data() + end) return false;
    value = negative ? -v : v;
    return true;
}

// Accepts exactly ten characters, digits with dashes at 4 and 7, so "2024-1-31" or a leading space
// fails. serial is written before the last check and means nothing when the result is false.
bool iso_date(std::string_view text, double &serial) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (size_t i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            parts[k] = parts[k] * 10 + (text[i] - '0');
        }
    // A date that does not exist (2023-02-29) does not survive the round trip.
    serial = fchost::serial_from_civil(parts[0], parts[1], parts[2]);
    int y = 0, m = 0, d = 0;
    return fchost::civil_from_serial(serial, y, m, d) && y == parts[0] && m == parts[1] && d == parts[2];
}

DateText date_text(std::string_view text, double &serial) {
    if (!iso_date(text.substr(0, 10), serial)) return DateText::NotADate;
    if (text.size() == 10) return DateText::Date;
    const std::string_view time = text.substr(11);
    const size_t length = text[10] == ' ' || text[10] == 'T' ? time_length(time) : 0;
    if (length == 0) return DateText::BadTime;
    if (length == time.size()) return DateText::Date;
    const size_t zone = time.find_first_not_of(' ', length);
    if (zone != std::string_view::npos && std::string_view("Zz+-").find(time[zone]) != std::string_view::npos)
        return DateText::TimeZone;
    return DateText::BadTime;
}

bool is_date_text(std::string_view text) {
    double serial = 0;
    return date_text(text, serial) == DateText::Date;
}

const char *date_fault(std::string_view text) {
    double serial = 0;
    switch (date_text(text, serial)) {
    case DateText::BadTime:
        return "after the date comes a space or T and a time HH:MM, HH:MM:SS or HH:MM:SS.SSS, and nothing else";
    case DateText::TimeZone: return "a time zone is not read: pass datetime() of it, the time in UTC without one";
    default: return nullptr;
    }
}

std::string shown(std::string_view text) {
    const std::string_view part = text.size() > 40 ? text.substr(0, 37) : text;
    const char *const more = text.size() > 40 ? "..." : "";
    if (!text.empty() && !is_space(text.front()) && !is_space(text.back())) return std::string(part) + more;
    // Quoted as SQL writes a text, so that the message shows what is there.
    std::string quoted = "'";
    for (const char c : part) quoted += c == '\'' ? "''" : std::string(1, c);
    return quoted + "'" + more;
}

namespace {

// A host array has at most this many elements along an index: its index
// triple is 16 bits.
constexpr size_t max_extent = 65535;

const char *const malformed = "malformed JSON array";
const char *const not_an_element = "array elements are numbers or 'YYYY-MM-DD' dates";
const char *const not_a_row = "a two-dimensional array is a list of rows";
const char *const uneven_rows = "the rows of a two-dimensional array have one length";
const char *const beyond_extent = "an array extent is beyond 65535";

// Reads a JSON array from the parser's events (nlohmann::json's SAX
// interface) as they come, without a document: the first element decides
// the shape (an array makes a list of rows, anything else a list), and the
// first fault in the text ends the reading with its message. An element past
// 65535 along an index, or an array inside a row, is refused where it is
// read, so nothing grows with a text that cannot be a host array.
//
// A list goes straight into `numbers` (at most 65535 of them). A table is
// read twice, since its first index is the fastest: the first reading
// (`rows` 0) checks and counts, the second puts each number in its place in
// `numbers` sized for the `rows` rows counted.
class ArrayReader {
  public:
    ArrayReader(std::vector<double> &numbers, size_t rows) : numbers_(numbers), rows_(rows) {}

    bool number_integer(json::number_integer_t v) { return element(double(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return element(double(v)); }
    bool number_float(json::number_float_t v, const json::string_t &) { return element(v); }
    // A string is read as a text argument is: a number or a date.
    bool string(json::string_t &text) {
        double v = 0;
        if (numeric_text(text, v) || date_text(text, v) == DateText::Date) return element(v);
        const char *why = date_fault(text);
        if (why == nullptr || (depth_ == 1 && table_)) return not_a_number();
        return fault(place() + " (" + shown(text) + ") is not a date: " + why);
    }
    bool null() { return not_a_number(); }
    bool boolean(bool) { return not_a_number(); }
    bool binary(json::binary_t &) { return not_a_number(); }
    bool start_object(size_t) { return not_a_number(); }
    bool key(json::string_t &) { return not_a_number(); }
    bool end_object() { return not_a_number(); }

    bool start_array(size_t) {
        if (depth_ == 0) return enter();
        if (depth_ == 2) return fault(not_an_element);
        if (count_ == 0) table_ = true;
        if (!table_) return fault(not_an_element);
        if (count_ == max_extent) return fault(beyond_extent);
        row_count_ = 0;
        return enter();
    }
    bool end_array() {
        if (--depth_ != 1) return true;
        if (count_ == 0) width_ = row_count_;
        else if (row_count_ != width_) return fault(uneven_rows);
        ++count_;
        return true;
    }
    bool parse_error(size_t, const std::string &, const nlohmann::detail::exception &) { return fault(malformed); }

    const std::string &why() const { return why_; }
    bool table() const { return table_; }
    size_t count() const { return count_; }  // the elements of a list, the rows of a table
    size_t width() const { return width_; }

  private:
    bool enter() {
        ++depth_;
        return true;
    }
    bool fault(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return false;
    }
    // Where the element being read stands, counted from 1.
    std::string place() const {
        if (depth_ == 1) return "element " + std::to_string(count_ + 1);
        return "row " + std::to_string(count_ + 1) + ", element " + std::to_string(row_count_ + 1);
    }
    bool not_a_number() { return fault(depth_ == 1 && table_ ? not_a_row : not_an_element); }

    bool element(double v) {
        if (depth_ == 1) {
            if (table_) return fault(not_a_row);
            if (count_ == max_extent) return fault(beyond_extent);
            numbers_.push_back(v);
            ++count_;
            return true;
        }
        if (row_count_ == max_extent) return fault(beyond_extent);
        if (count_ > 0 && row_count_ == width_) return fault(uneven_rows);
        if (rows_ != 0) numbers_[row_count_ * rows_ + count_] = v;
        ++row_count_;
        return true;
    }

    std::vector<double> &numbers_;
    size_t rows_;
    int depth_ = 0;
    bool table_ = false;
    size_t count_ = 0, row_count_ = 0, width_ = 0;
    std::string why_;
};

bool parse(std::string_view text, ArrayReader &reader, std::string &why) {
    if (json::sax_parse(text.begin(), text.end(), &reader)) return true;
    why = !reader.why().empty() ? reader.why() : malformed;
    return false;
}

bool array_value(std::string_view text, Value &out, std::string &why) {
    Value array;
    array.kind = Value::Kind::Array;
    ArrayReader first(array.numbers, 0);
    if (!parse(text, first, why)) return false;
    if (first.table()) {
        array.extents = {int(first.count()), int(first.width())};
        array.numbers.resize(first.count() * first.width());
        ArrayReader second(array.numbers, first.count());
        if (!parse(text, second, why)) return false;
    } else {
        array.extents = {int(first.count())};
    }
    out = std::move(array);
    return true;
}

}  // namespace

bool to_value(const Argument &a, Value &out, std::string &why) {
    switch (a.kind) {
    case Argument::Kind::Number: out = Value::num(a.number); return true;
    case Argument::Kind::Blob: why = "a blob is not a value of this library"; return false;
    case Argument::Kind::Text: break;
    }
    const size_t first = a.text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && a.text[first] == '[') return array_value(a.text, out, why);
    double number = 0;
    if (numeric_text(a.text, number) || date_text(a.text, number) == DateText::Date) {
        out = Value::num(number);
        return true;
    }
    out = Value::str(std::string(a.text));
    return true;
}

// Copies the elements in storage order, first index fastest: with extents 3 and 2, element (2, 1)
// is at 1 * 3 + 2 = 5. A one-dimensional array has width 1, and a value that is not an array gives
// a default Rows.
Rows as_rows(const Value &array) {
    Rows rows;
    if (array.kind != Value::Kind::Array || array.extents.empty()) return rows;
    rows.count = array.extents[0];
    rows.width = array.extents.size() > 1 ? array.extents[1] : 1;
    rows.values.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) rows.values.push_back(array.number_at(i));
    return rows;
}

// Written number by number: a JSON array value of the library would allocate
// in its destructor, where running out of memory cannot be reported.
std::string to_json(const Value &array) {
    const Rows rows = as_rows(array);
    const auto number = [](double v) { return json(v).dump(); };
    std::string out = "[";
    for (long r = 0; r < rows.count; ++r) {
        if (r > 0) out += ',';
        if (array.extents.size() == 1) {
            out += number(rows.at(r, 0));
            continue;
        }
        out += '[';
        for (int c = 0; c < rows.width; ++c) {
            if (c > 0) out += ',';
            out += number(rows.at(r, c));
        }
        out += ']';
    }
    return out + "]";
}

// The number of names also fixes where the hidden argument columns start in the rows table, and
// their order must follow the second index of the result.
std::vector<std::string> result_columns(const std::string &host_name) {
    if (host_name == "pvschedule") return {"interest", "principal", "balance"};
    return {"value"};
}

std::string error_message(const std::string &host_name, int code) {
    return host_name + ": " + fchost::error_name(code) + " (" + std::to_string(code) + ")";
}

}  // namespace fcsql
