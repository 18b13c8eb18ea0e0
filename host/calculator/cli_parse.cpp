#include "cli_parse.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>

namespace fccli {

namespace {

using fchost::Value;

unsigned char uc(char c) { return static_cast<unsigned char>(c); }

bool is_name_start(char c) { return std::isalpha(uc(c)) || c == '_'; }
bool is_name_char(char c) { return std::isalnum(uc(c)) || c == '_'; }

bool is_name(std::string_view token) {
    if (token.empty() || !is_name_start(token[0])) return false;
    for (char c : token)
        if (!is_name_char(c)) return false;
    return true;
}

class Parser {
  public:
    // With `names`, an argument may name a column (parse_call_over_columns).
    explicit Parser(std::string_view text, bool names = false) : s_(text), names_(names) {}

    Call call() {
        Call c;
        skip();
        const size_t start = at_;
        while (at_ < s_.size() && is_name_char(s_[at_])) ++at_;
        if (at_ == start) fail("expected a routine name");
        c.name.assign(s_.substr(start, at_ - start));
        for (char &ch : c.name) ch = char(std::tolower(uc(ch)));
        expect('(');
        if (!peek(')')) {
            do {
                if (c.args.size() == max_arguments) fail("a call takes at most 255 arguments");
                c.args.push_back(value(names_));
                if (c.args.back().kind == Value::Kind::Empty)
                    c.columns.push_back(
                        {c.args.size() - 1, std::move(c.args.back().text), token_at_ - start, at_ - token_at_});
            } while (accept(','));
        }
        expect(')');
        c.text = s_.substr(start, at_ - start);
        skip();
        if (at_ < s_.size() && s_[at_] == '#') at_ = s_.size();
        if (at_ != s_.size()) fail("unexpected text after the call");
        return c;
    }

    Value lone_value() {
        skip();
        if (at_ == s_.size()) fail("expected a value");
        Value v = value(false);
        skip();
        if (at_ == s_.size()) return v;
        // Text after a value ("1,000", "12 months") makes the whole of it
        // unreadable; the part that did read is no help.
        at_ = s_.find_first_not_of(" \t\r\n");
        fail("cannot read '" + one_line(s_) + "' as one number, date, array or text");
    }

  private:
    // A NUL byte where the reading stops is named: in the call as shown it
    // is invisible, and what was expected in its place would mislead.
    [[noreturn]] void fail(const std::string &what) const {
        const bool nul = at_ < s_.size() && s_[at_] == '\0';
        throw ParseError(nul ? std::string("unexpected NUL byte") : what, at_ + 1);
    }
    void skip() {
        while (at_ < s_.size() && std::isspace(uc(s_[at_]))) ++at_;
    }
    bool peek(char c) {
        skip();
        return at_ < s_.size() && s_[at_] == c;
    }
    bool accept(char c) {
        if (!peek(c)) return false;
        ++at_;
        return true;
    }
    void expect(char c) {
        if (!accept(c)) fail(std::string("expected '") + c + "'");
    }

    // A value, or with `may_name` a column's name: an empty value whose
    // text is the name.
    Value value(bool may_name) {
        if (peek('[')) return array();
        if (peek('"')) return text();
        return scalar(may_name);
    }

    Value text() {
        ++at_;
        const size_t end = s_.find('"', at_);
        if (end == std::string_view::npos) fail("unterminated text");
        std::string t(s_.substr(at_, end - at_));
        if (t.size() > 255) fail("a text holds at most 255 characters");
        at_ = end + 1;
        return Value::str(std::move(t));
    }

    // A number, or an ISO date YYYY-MM-DD that becomes a host date.
    Value scalar(bool may_name = false) {
        skip();
        const size_t start = token_at_ = at_;
        while (at_ < s_.size() && std::string_view(",)]").find(s_[at_]) == std::string_view::npos &&
               !std::isspace(uc(s_[at_])))
            ++at_;
        const std::string token(s_.substr(start, at_ - start));
        if (token.empty()) fail("expected a value");
        if (const size_t nul = token.find('\0'); nul != std::string::npos) {
            at_ = start + nul;
            fail("unexpected NUL byte");
        }
        int y, m, d;
        char tail;
        if (token.size() == 10 && std::sscanf(token.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3) {
            const double serial = fchost::serial_from_civil(y, m, d);
            int y2, m2, d2;
            if (!fchost::civil_from_serial(serial, y2, m2, d2) || y2 != y || m2 != m || d2 != d) {
                at_ = start;
                fail("no such date " + token);
            }
            return Value::num(serial);
        }
        char *end = nullptr;
        errno = 0;
        const double v = std::strtod(token.c_str(), &end);
        if (end != token.c_str() + token.size()) {
            if (may_name && is_name(token)) {
                Value name;
                name.text = token;
                return name;
            }
            at_ = start;
            fail("cannot read '" + token + "' as a number, date, array or text");
        }
        // "inf" stays allowed; a literal too large for a double does not.
        if (errno == ERANGE && std::isinf(v)) {
            at_ = start;
            fail("the number " + token + " is beyond the range of a double");
        }
        return Value::num(v);
    }

    // Numbers up to the closing bracket, appended to `out`; at most
    // max_extent of them.
    void numbers_into(std::vector<double> &out) {
        const size_t before = out.size();
        if (peek(']')) return;
        do {
            if (out.size() - before == max_extent) fail("an array holds at most 65535 elements in a row");
            out.push_back(scalar().number);
        } while (accept(','));
    }

    // [1, 2, 3] or [[1, 2], [3, 4]]; the outer list runs over the first
    // index. The numbers are read into one flat block and go into the host
    // value only once the shape is known.
    Value array() {
        expect('[');
        std::vector<double> flat;
        Value r;
        r.kind = Value::Kind::Array;
        if (!peek('[')) {
            numbers_into(flat);
            expect(']');
            r.extents = {int(flat.size())};
            r.numbers = std::move(flat);
            return r;
        }
        size_t rows = 0, cols = 0;
        do {
            if (rows == max_extent) fail("an array holds at most 65535 rows");
            expect('[');
            const size_t before = flat.size();
            numbers_into(flat);
            expect(']');
            const size_t n = flat.size() - before;
            if (rows == 0) cols = n;
            else if (n != cols) fail("the rows of an array differ in length");
            ++rows;
        } while (accept(','));
        expect(']');
        // Host order: the first index varies fastest.
        r.extents = {int(rows), int(cols)};
        r.numbers.resize(rows * cols);
        for (size_t i0 = 0; i0 < rows; ++i0)
            for (size_t i1 = 0; i1 < cols; ++i1) r.numbers[i1 * rows + i0] = flat[i0 * cols + i1];
        return r;
    }

    std::string_view s_;
    const bool names_;
    size_t at_ = 0;
    size_t token_at_ = 0;  // where the last number, date or name began
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string one_line(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    std::string out(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    for (char &c : out)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return out;
}

Call parse_call(std::string_view line) { return Parser(line).call(); }

Call parse_call_over_columns(std::string_view line) { return Parser(line, true).call(); }

Value parse_value(std::string_view text) { return Parser(text).lone_value(); }

// ---- CSV ------------------------------------------------------------------

CsvReader::CsvReader(std::istream &in) : buffer_(in.rdbuf()) {
    // The bytes of a mark begun but not finished are data.
    for (char b : byte_order_mark) {
        if (buffer_->sgetc() != uc(b)) return;
        pending_ += char(buffer_->sbumpc());
    }
    pending_.clear();
}

int CsvReader::get() {
    if (pending_.empty()) return buffer_->sbumpc();
    const int c = uc(pending_[0]);
    pending_.erase(0, 1);
    return c;
}

int CsvReader::peek() { return pending_.empty() ? buffer_->sgetc() : uc(pending_[0]); }

// Consumes the rest of a line end that begins with `c`; a CR alone is data.
bool CsvReader::line_end(int c) {
    if (c == '\r' && peek() == '\n') c = get();
    if (c != '\n') return false;
    ++line_;
    return true;
}

void CsvReader::skip_line() {
    for (int c = get(); c != EOF && !line_end(c); c = get()) {
    }
}

// The rest of a field that began with a quote; false with `fault` set when
// it is not closed, or the closing quote is followed by anything but a
// comma or a line end.
bool CsvReader::read_quoted(std::string &field, std::string &fault) {
    for (int c = get();; c = get()) {
        if (c == EOF) {
            fault = "a quoted field is not closed";
            return false;
        }
        if (c == '"' && peek() != '"') break;
        if (c == '"') get();
        if (c == '\n') ++line_;
        field += char(c);
    }
    const int next = peek();
    if (next == ',' || next == '\n' || next == '\r' || next == EOF) return true;
    fault = "text after the closing quote of a field";
    return false;
}

bool CsvReader::next(CsvRecord &record) {
    for (;;) {
        record = CsvRecord{};
        record.line = line_;
        if (peek() == EOF) return false;
        std::string field;
        bool blank = true;  // nothing but blanks so far
        for (int c = get();; c = get()) {
            if (c == EOF || line_end(c)) break;
            if (c == ',') {
                record.fields.push_back(std::move(field));
                field.clear();
                blank = false;
            } else if (c == '"' && field.empty()) {
                blank = false;
                if (!read_quoted(field, record.fault)) {
                    skip_line();
                    break;
                }
            } else {
                blank = blank && is_blank(char(c));
                field += char(c);
            }
        }
        record.fields.push_back(std::move(field));
        if (!blank || !record.fault.empty()) return true;
    }
}

}  // namespace fccli
