/*
 * Converts between SQL arguments, host values and the JSON or row form of results. On the way in,
 * to_value picks a reading by the argument's kind and, for text, tries a JSON array, then a date,
 * then plain text. On the way out, as_rows flattens an array, and to_json builds on it so that
 * both result forms read the same elements. Failures come back as false with a reason in why,
 * which the caller puts into its own message.
 */
#include "sql_values.h"

#include <nlohmann/json.hpp>

#include "host_errors.h"

namespace fcsql {

using fchost::Value;
using json = nlohmann::json;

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

namespace {

// Dates inside arrays become serial numbers, so an array holds numbers only; true, null and other
// strings are refused.
bool element(const json &j, double &out, std::string &why) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string() && iso_date(j.get_ref<const std::string &>(), out)) return true;
    why = "array elements are numbers or 'YYYY-MM-DD' dates";
    return false;
}

bool row_of(const json &j, std::vector<double> &row, std::string &why) {
    row.clear();
    for (const json &e : j) {
        double v = 0;
        if (!element(e, v, why)) return false;
        row.push_back(v);
    }
    return true;
}

bool array_value(std::string_view text, Value &out, std::string &why) {
    // The last argument turns exceptions off, so bad JSON gives a discarded value; call_routine
    // converts arguments outside its try block.
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        why = "malformed JSON array";
        return false;
    }
    // The first element decides the shape: [] and [1,2] are lists, [[1,2],[3,4]] is a table. A mix
    // such as [1,[2]] fails in element.
    if (j.empty() || !j.front().is_array()) {
        std::vector<double> list;
        if (!row_of(j, list, why)) return false;
        out = Value::list(list);
        return true;
    }
    std::vector<std::vector<double>> rows(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_array() || !row_of(j[i], rows[i], why)) {
            // row_of may have given a closer reason already, so this one fills in only when a row
            // is not an array, as in [[1,2],3]. It relies on why being empty on entry.
            if (why.empty()) why = "a two-dimensional array is a list of rows";
            return false;
        }
        // The first row sets the length: [[1,2],[3]] fails at i = 1, with 1 against 2.
        if (rows[i].size() != rows[0].size()) {
            why = "the rows of a two-dimensional array have one length";
            return false;
        }
    }
    out = Value::table(rows);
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
    // A leading bracket, after blanks, commits the text to being an array: malformed JSON is an
    // error and does not fall back to plain text.
    if (first != std::string_view::npos && a.text[first] == '[') return array_value(a.text, out, why);
    double serial = 0;
    if (iso_date(a.text, serial)) {
        out = Value::num(serial);
        return true;
    }
    // Text such as '12' stays text; it is not read as a number.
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

std::string to_json(const Value &array) {
    const Rows rows = as_rows(array);
    json out = json::array();
    for (long r = 0; r < rows.count; ++r) {
        // The number of dimensions decides the nesting, not the width: a two-dimensional array of
        // width 1 still gives [[1.0],[2.0]].
        if (array.extents.size() == 1) {
            out.push_back(rows.at(r, 0));
            continue;
        }
        json row = json::array();
        for (int c = 0; c < rows.width; ++c) row.push_back(rows.at(r, c));
        out.push_back(std::move(row));
    }
    return out.dump();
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
