#include "cli_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fchost.h"
#include "host_errors.h"

namespace fccli {

namespace {

using fchost::error_name;
using fchost::Value;
using Json = nlohmann::ordered_json;

std::string number_text(const Style &style, double v) {
    char buffer[400]; // room for the widest fixed rendering of a double
    const auto [end, ec] = style.fixed < 0
                               ? std::to_chars(buffer, buffer + sizeof buffer, v)
                               : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed,
                                               style.fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// An array value as rows: one-dimensional arrays are one row, two-dimensional
// ones one row per first index.
template <typename Row> void for_each_row(const Value &v, Row row) {
    const bool flat = v.extents.size() == 1;
    const int rows = flat ? 1 : v.extents[0];
    const int cols = flat ? v.extents[0] : v.extents[1];
    for (int r = 0; r < rows; ++r) row([&v, r, flat](int c) {
            return flat ? v.element(size_t(c)) : v.at(r, c);
        }, cols);
}

// ---- text ---------------------------------------------------------------

std::string text_element(const Style &style, const Value &v) {
    switch (v.kind) {
    case Value::Kind::Number: return number_text(style, v.number);
    case Value::Kind::Text: return "\"" + v.text + "\"";
    case Value::Kind::Error: return "error " + std::to_string(v.error);
    default: return "-";
    }
}

// The pack's reason for a host error, when it gave one.
bool has_reason(const Value &v, const fc_failure *failure) {
    return v.kind == Value::Kind::Error && failure != nullptr && failure->reason[0] != '\0';
}

std::string text_value(const Style &style, const Value &v, const fc_failure *failure) {
    if (v.kind == Value::Kind::Error)
        return "error " + std::to_string(v.error) + " (" + error_name(v.error) + ")" +
               (has_reason(v, failure) ? std::string(": ") + failure->reason : std::string());
    if (v.kind != Value::Kind::Array) return text_element(style, v);
    const bool flat = v.extents.size() == 1;
    std::string out = flat ? "" : "[";
    bool first_row = true;
    for_each_row(v, [&](auto element, int cols) {
        out += first_row ? "[" : ", [";
        first_row = false;
        for (int c = 0; c < cols; ++c) out += (c ? ", " : "") + text_element(style, element(c));
        out += "]";
    });
    return flat ? out : out + "]";
}

// ---- csv ----------------------------------------------------------------

std::string csv_field(const std::string &s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string csv_element(const Style &style, const Value &v) {
    return v.kind == Value::Kind::Text ? csv_field(v.text) : csv_field(text_element(style, v));
}

std::string csv_value(const Style &style, const Value &v, const fc_failure *failure) {
    if (v.kind == Value::Kind::Error)
        return "error," + std::to_string(v.error) + "," + error_name(v.error) +
               (has_reason(v, failure) ? "," + csv_field(failure->reason) : std::string());
    if (v.kind != Value::Kind::Array) return csv_element(style, v);
    std::string out;
    for_each_row(v, [&](auto element, int cols) {
        for (int c = 0; c < cols; ++c) out += (out.empty() ? "" : ",") + csv_element(style, element(c));
    });
    return out;
}

// ---- json ---------------------------------------------------------------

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

Json json_value(const Style &style, const Value &v) {
    if (v.kind != Value::Kind::Array) return json_element(style, v);
    const bool flat = v.extents.size() == 1;
    Json out = Json::array();
    for_each_row(v, [&](auto element, int cols) {
        Json row = Json::array();
        for (int c = 0; c < cols; ++c) row.push_back(json_element(style, element(c)));
        if (flat) out = std::move(row);
        else out.push_back(std::move(row));
    });
    return out;
}

// Bytes that are not UTF-8 (in a call's text) are replaced, not refused.
std::string json_line(const Json &j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

} // namespace

std::string result_line(const Style &style, std::string_view call, const Value &result, const fc_failure *failure) {
    switch (style.format) {
    case Format::Csv: return csv_value(style, result, failure) + "\n";
    case Format::Json: {
        Json j{{"call", std::string(call)}};
        if (result.kind == Value::Kind::Error) j["error"] = json_error(result.error, failure);
        else j["value"] = json_value(style, result);
        return json_line(j);
    }
    case Format::Text: break;
    }
    return (style.echo ? std::string(call) + " = " : std::string()) + text_value(style, result, failure) + "\n";
}

std::string failure_line(const Style &style, std::string_view call, const std::string &reason) {
    switch (style.format) {
    case Format::Csv: return "error,," + csv_field(reason) + "\n";
    case Format::Json:
        return json_line(Json{{"call", std::string(call)},
                              {"error", Json{{"code", nullptr}, {"name", "call error"}, {"message", reason}}}});
    case Format::Text: break;
    }
    return (style.echo ? std::string(call) + " = " : std::string()) + "error: " + reason + "\n";
}

} // namespace fccli
