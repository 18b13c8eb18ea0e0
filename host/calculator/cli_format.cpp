// Text is built by appending to one string throughout: gcc 12 at -O2 takes
// "literal" + std::string(...), which grows the right-hand string at its
// front, for a copy between overlapping bytes (a false -Wrestrict).
#include "cli_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#ifdef FINCALC_CALCULATOR_JSON
#include <nlohmann/json.hpp>
#endif

#include "fchost.h"
#include "host_errors.h"

namespace fccli {

namespace {

using fchost::error_name;
using fchost::Value;

std::string number_text(const Style &style, double v) {
    char buffer[400];  // room for the widest fixed rendering of a double
    const auto [end, ec] =
        style.fixed < 0 ? std::to_chars(buffer, buffer + sizeof buffer, v)
                        : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, style.fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// An array as a table: a two-dimensional array has a row per first index,
// a list (`flat`) a row per element.
struct Table {
    const Value &v;
    bool flat;
    int rows, cols;
    Value at(int r, int c) const { return flat ? v.element(size_t(r)) : v.at(r, c); }
};

Table table_of(const Value &v) {
    const bool flat = v.extents.size() == 1;
    return {v, flat, v.extents[0], flat ? 1 : v.extents[1]};
}

// "error 47 (calculation error)", and the pack's reason after a colon when
// it gave one.
void append_host_error(std::string &out, const Value &v, const fc_failure *failure) {
    out += "error ";
    out += std::to_string(v.error);
    out += " (";
    out += error_name(v.error);
    out += ")";
    if (failure == nullptr || failure->reason[0] == '\0') return;
    out += ": ";
    out += failure->reason;
}

// ---- text ---------------------------------------------------------------

void append_text_element(std::string &out, const Style &style, const Value &v) {
    switch (v.kind) {
    case Value::Kind::Number: out += number_text(style, v.number); return;
    case Value::Kind::Text:
        out += '"';
        out += v.text;
        out += '"';
        return;
    case Value::Kind::Error:
        out += "error ";
        out += std::to_string(v.error);
        return;
    default: out += "-"; return;
    }
}

// A list as [1, 2, 3], a two-dimensional array as [[1, 2], [3, 4]].
void append_text_array(std::string &out, const Style &style, const Value &v) {
    const Table t = table_of(v);
    out += '[';
    for (int r = 0; r < t.rows; ++r) {
        if (r > 0) out += ", ";
        if (t.flat) {
            append_text_element(out, style, t.at(r, 0));
            continue;
        }
        out += '[';
        for (int c = 0; c < t.cols; ++c) {
            if (c > 0) out += ", ";
            append_text_element(out, style, t.at(r, c));
        }
        out += ']';
    }
    out += ']';
}

std::string text_start(const Style &style, std::string_view call) {
    std::string out;
    if (style.with_call) {
        out += call;
        out += " = ";
    }
    return out;
}

std::string text_lines(const Style &style, std::string_view call, const Value &v, const fc_failure *failure) {
    std::string out = text_start(style, call);
    if (v.kind == Value::Kind::Error) append_host_error(out, v, failure);
    else if (v.kind == Value::Kind::Array) append_text_array(out, style, v);
    else append_text_element(out, style, v);
    out += '\n';
    return out;
}

// ---- csv ----------------------------------------------------------------

// One line of fields, quoted where they hold a comma, a quote or a line end
// (a quote doubled inside them), led by the call when the style asks.
class CsvLine {
  public:
    CsvLine(const Style &style, std::string_view call) {
        if (style.with_call) add(call);
    }
    CsvLine &add(std::string_view field) {
        if (fields_++ > 0) text_ += ',';
        if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
            text_ += field;
            return *this;
        }
        text_ += '"';
        for (char c : field) {
            if (c == '"') text_ += '"';
            text_ += c;
        }
        text_ += '"';
        return *this;
    }
    // The line with its newline; the line is then spent.
    std::string end() {
        text_ += '\n';
        return std::move(text_);
    }

  private:
    std::string text_;
    int fields_ = 0;
};

std::string csv_element(const Style &style, const Value &v) {
    if (v.kind == Value::Kind::Text) return v.text;
    std::string out;
    append_text_element(out, style, v);
    return out;
}

std::string csv_lines(const Style &style, std::string_view call, const Value &v, const fc_failure *failure) {
    if (v.kind == Value::Kind::Error) {
        CsvLine line(style, call);
        line.add("error").add(std::to_string(v.error)).add(error_name(v.error));
        if (failure != nullptr && failure->reason[0] != '\0') line.add(failure->reason);
        return line.end();
    }
    if (v.kind != Value::Kind::Array) return CsvLine(style, call).add(csv_element(style, v)).end();
    const Table t = table_of(v);
    if (t.rows == 0) return CsvLine(style, call).end();
    std::string out;
    for (int r = 0; r < t.rows; ++r) {
        CsvLine line(style, call);
        for (int c = 0; c < t.cols; ++c) line.add(csv_element(style, t.at(r, c)));
        out += line.end();
    }
    return out;
}

// ---- json ---------------------------------------------------------------

#ifdef FINCALC_CALCULATOR_JSON
using Json = nlohmann::ordered_json;

Json json_error(int code) { return Json{{"code", code}, {"name", error_name(code)}}; }

// A host error with the pack's reason: the message, the argument at fault
// and the calculation's own status, where there are such.
Json json_error(int code, const fc_failure *failure) {
    Json j = json_error(code);
    if (failure == nullptr || failure->reason[0] == '\0') return j;
    j["message"] = failure->reason;
    if (failure->argument > 0) {
        j["argument"] = failure->argument;
        if (failure->argument_name[0] != '\0') j["argument_name"] = failure->argument_name;
    }
    if (failure->kind == FC_FAILURE_CALCULATION) {
        const double s = failure->status;
        const bool whole = s == std::trunc(s) && std::fabs(s) < 1e15;
        j["status"] = whole ? Json(static_cast<int64_t>(s)) : Json(s);
    }
    return j;
}

// With fixed decimals a number is rounded to them: it goes through its
// fixed text and back.
Json json_element(const Style &style, const Value &v) {
    switch (v.kind) {
    case Value::Kind::Number:
        return style.fixed < 0 ? Json(v.number) : Json(std::strtod(number_text(style, v.number).c_str(), nullptr));
    case Value::Kind::Text: return Json(v.text);
    case Value::Kind::Error: return Json{{"error", json_error(v.error)}};
    default: return Json(nullptr);
    }
}

// A list as a list, a two-dimensional array as a list of rows.
Json json_value(const Style &style, const Value &v) {
    if (v.kind != Value::Kind::Array) return json_element(style, v);
    const Table t = table_of(v);
    Json out = Json::array();
    for (int r = 0; r < t.rows; ++r) {
        if (t.flat) {
            out.push_back(json_element(style, t.at(r, 0)));
            continue;
        }
        Json row = Json::array();
        for (int c = 0; c < t.cols; ++c) row.push_back(json_element(style, t.at(r, c)));
        out.push_back(std::move(row));
    }
    return out;
}

// Bytes that are not UTF-8 (in a call's text) are replaced, not refused.
std::string json_line(const Json &j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

std::string json_lines(const Style &style, std::string_view call, const Value &v, const fc_failure *failure) {
    Json j{{"call", std::string(call)}};
    if (v.kind == Value::Kind::Error) j["error"] = json_error(v.error, failure);
    else j["value"] = json_value(style, v);
    return json_line(j);
}

std::string json_failure(std::string_view call, const std::string &reason) {
    return json_line(Json{{"call", std::string(call)},
                          {"error", Json{{"code", nullptr}, {"name", "call error"}, {"message", reason}}}});
}
#endif

}  // namespace

#ifdef FINCALC_CALCULATOR_JSON
bool json_built() { return true; }
#else
bool json_built() { return false; }
#endif

std::string result_lines(const Style &style, std::string_view call, const Value &result, const fc_failure *failure) {
    switch (style.format) {
    case Format::Csv: return csv_lines(style, call, result, failure);
#ifdef FINCALC_CALCULATOR_JSON
    case Format::Json: return json_lines(style, call, result, failure);
#endif
    default: return text_lines(style, call, result, failure);
    }
}

std::string failure_line(const Style &style, std::string_view call, const std::string &reason) {
    switch (style.format) {
    case Format::Csv: return CsvLine(style, call).add("error").add("").add(reason).end();
#ifdef FINCALC_CALCULATOR_JSON
    case Format::Json: return json_failure(call, reason);
#endif
    default: {
        std::string out = text_start(style, call);
        out += "error: ";
        out += reason;
        out += '\n';
        return out;
    }
    }
}

std::vector<std::string> result_columns(std::string_view routine, const Value *result) {
    if (routine == "pvschedule") return {"interest", "principal", "balance"};
    if (result == nullptr || result->kind != Value::Kind::Array || result->extents.size() != 2) return {"value"};
    std::vector<std::string> columns;
    for (int c = 1; c <= result->extents[1]; ++c) {
        std::string name = "col";
        name += std::to_string(c);
        columns.push_back(std::move(name));
    }
    return columns;
}

std::string header_line(const Style &style, const std::vector<std::string> &columns) {
    CsvLine line(style, "call");
    for (const std::string &column : columns) line.add(column);
    return line.end();
}

}  // namespace fccli
