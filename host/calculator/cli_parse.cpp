#include "cli_parse.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fccli {

namespace {

using fchost::Value;

unsigned char uc(char c) { return static_cast<unsigned char>(c); }

class Parser {
  public:
    explicit Parser(std::string_view text) : s_(text) {}

    Call call() {
        Call c;
        skip();
        const size_t start = at_;
        while (at_ < s_.size() && (std::isalnum(uc(s_[at_])) || s_[at_] == '_')) ++at_;
        if (at_ == start) fail("expected a routine name");
        c.name.assign(s_.substr(start, at_ - start));
        for (char &ch : c.name) ch = char(std::tolower(uc(ch)));
        expect('(');
        if (!peek(')')) {
            do {
                if (c.args.size() == max_arguments) fail("a call takes at most 255 arguments");
                c.args.push_back(value());
            } while (accept(','));
        }
        expect(')');
        c.text = s_.substr(start, at_ - start);
        skip();
        if (at_ < s_.size() && s_[at_] == '#') at_ = s_.size();
        if (at_ != s_.size()) fail("unexpected text after the call");
        return c;
    }

  private:
    // A NUL byte where the reading stops is named: in the call as shown it
    // is invisible, and what was expected in its place would mislead.
    [[noreturn]] void fail(const std::string &what) const {
        const bool nul = at_ < s_.size() && s_[at_] == '\0';
        throw ParseError((nul ? std::string("unexpected NUL byte") : what) + " at column " + std::to_string(at_ + 1));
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

    Value value() {
        if (peek('[')) return array();
        if (peek('"')) return text();
        return scalar();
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
    Value scalar() {
        skip();
        const size_t start = at_;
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
    size_t at_ = 0;
};

} // namespace

Call parse_call(std::string_view line) { return Parser(line).call(); }

} // namespace fccli
