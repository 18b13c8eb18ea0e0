// fincalc: evaluates calls of the pack's routines from the command line or
// from standard input, one call a line, through the reference host.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "refhost.h"

namespace {

using fchost::Value;

// ---- Reading a call ---------------------------------------------------------

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one call by recursive descent, with a method for each form of value. The text is a view,
// so the string behind it must outlive the parser. The position moves forward as characters are
// taken and goes back only to the start of a token that is refused, so that the message gives that
// token's column. A parser serves for one call, as nothing rewinds it afterwards.
class Parser {
  public:
    explicit Parser(std::string_view text) : s_(text) {}

    // name(arg, arg, ...)
    void call(std::string &name, std::vector<Value> &args) {
        skip();
        const size_t start = at_;
        while (at_ < s_.size() && (std::isalnum(uc(s_[at_])) || s_[at_] == '_')) ++at_;
        if (at_ == start) fail("expected a routine name");
        name.assign(s_.substr(start, at_ - start));
        // `describe` lowers its name the same way, so both lookups reach `find` with the same
        // spelling.
        for (char &c : name) c = char(std::tolower(uc(c)));
        expect('(');
        skip();
        // `name()` leaves `args` empty. Without this test `value` would refuse the closing
        // parenthesis. After a comma a value is required, so `name(1,)` fails with "expected a
        // value".
        if (!peek(')')) {
            do args.push_back(value());
            while (accept(','));
        }
        expect(')');
        skip();
        if (at_ != s_.size()) fail("unexpected text after the call");
    }

  private:
    // The <cctype> functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    static unsigned char uc(char c) { return static_cast<unsigned char>(c); }
    // `at_` counts from 0 and the reported column from 1. In a batch the blanks before the call
    // are already cut off, so they are not counted.
    [[noreturn]] void fail(const std::string &what) const {
        throw ParseError(what + " at column " + std::to_string(at_ + 1));
    }
    void skip() {
        while (at_ < s_.size() && std::isspace(uc(s_[at_]))) ++at_;
    }
    // Skips blanks even when the answer is false. After it `at_` stands on a non-blank character
    // or at the end, which `text` and `scalar` rely on.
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
        skip();
        if (peek('[')) return array();
        if (peek('"')) return text();
        return scalar();
    }

    // Starts on the opening quote, which `value` has peeked but not taken. The next quote ends the
    // text, as there is no escape, so a text cannot contain a quote.
    Value text() {
        ++at_;
        const size_t end = s_.find('"', at_);
        if (end == std::string_view::npos) fail("unterminated text");
        std::string t(s_.substr(at_, end - at_));
        at_ = end + 1;
        if (t.size() > 255) fail("a text holds at most 255 characters");
        return Value::str(std::move(t));
    }

    // A number, or an ISO date YYYY-MM-DD that becomes a host date.
    Value scalar() {
        // The token runs to a comma, a closing bracket or parenthesis, or a blank. The opening
        // bracket does not end it: in `[1, [2]]` the second token is `[2`, which is then refused
        // as a number.
        const size_t start = at_;
        while (at_ < s_.size() && !std::strchr(",)]", s_[at_]) && !std::isspace(uc(s_[at_]))) ++at_;
        const std::string token(s_.substr(start, at_ - start));
        if (token.empty()) fail("expected a value");
        int y, m, d;
        char tail;
        // A result of 3 means the three numbers were read and nothing was left for `%c`.
        // `2024-01-15` gives 3, while `2024-1-150` reads day 15, puts the 0 in `tail` and gives 4,
        // so it is not taken as a date.
        if (token.size() == 10 && std::sscanf(token.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3) {
            double serial = fchost::serial_from_civil(y, m, d);
            int y2, m2, d2;
            // The serial must convert back to the same year, month and day. This refuses a day the
            // calendar lacks, such as 2023-02-30, instead of letting it stand for another day.
            if (!fchost::civil_from_serial(serial, y2, m2, d2) || y2 != y || m2 != m || d2 != d) {
                at_ = start;
                fail("no such date " + token);
            }
            return Value::num(serial);
        }
        char *end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        // `strtod` stops at the first character it cannot use, so the whole token must be
        // consumed: `12abc` stops at the `a` and is refused.
        if (end != token.c_str() + token.size()) {
            at_ = start;
            fail("cannot read '" + token + "' as a number, date, array or text");
        }
        return Value::num(v);
    }

    // [1, 2, 3] or [[1, 2], [3, 4]]; the outer list runs over the first index.
    Value array() {
        expect('[');
        // A second bracket settles the shape for the whole array: from here each row must be a
        // bracketed list too. `[[1, 2], 3]` fails because `numbers` expects a bracket before the
        // 3.
        if (peek('[')) {
            std::vector<std::vector<double>> rows;
            do {
                rows.push_back(numbers());
            } while (accept(','));
            expect(']');
            for (const auto &row : rows)
                if (row.size() != rows[0].size()) fail("the rows of an array differ in length");
            return Value::table(rows);
        }
        std::vector<double> items;
        // `[]` is a list without elements; `list_items` needs at least one.
        if (!peek(']')) items = list_items();
        expect(']');
        return Value::list(items);
    }

    // One row of a two-dimensional array, brackets included; `[]` gives an empty row.
    std::vector<double> numbers() {
        expect('[');
        std::vector<double> items;
        if (!peek(']')) items = list_items();
        expect(']');
        return items;
    }

    // Leaves the closing bracket to the caller. Items go through `scalar`, so a date in a list
    // becomes its serial number, and a quoted text is refused.
    std::vector<double> list_items() {
        std::vector<double> items;
        do {
            skip();
            const Value v = scalar();
            items.push_back(v.number);
        } while (accept(','));
        if (items.size() > 65535) fail("an array holds at most 65535 elements");
        return items;
    }

    std::string_view s_;
    // Offset of the next unread character, at most `s_.size()`.
    size_t at_ = 0;
};

// ---- Writing a result -------------------------------------------------------

std::string number_text(double v) {
    char buffer[64];
    // Without a precision `to_chars` writes the shortest text that reads back as the same double,
    // 0.1 as `0.1`. That takes far fewer than 64 characters, so `ec` is not examined.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

const char *error_name(int code) {
    switch (code) {
    case FC_ERR_ARGUMENT: return "argument error";
    case FC_ERR_MEMORY: return "memory error";
    case FC_ERR_NO_CONVERGENCE: return "no convergence";
    case FC_ERR_CALCULATION: return "calculation error";
    case FC_ERR_ARRAY: return "array error";
    default: return "host error";
    }
}

std::string element_text(const Value &v) {
    switch (v.kind) {
    case Value::Kind::Number: return number_text(v.number);
    case Value::Kind::Text: return "\"" + v.text + "\"";
    case Value::Kind::Error: return "error " + std::to_string(v.error);
    default: return "-";
    }
}

// A number on its own line; a one-dimensional array as one row; a
// two-dimensional array as one row per first index.
void print(const Value &v, const std::string &indent) {
    if (v.kind == Value::Kind::Error) {
        std::cout << indent << "error " << v.error << " (" << error_name(v.error) << ")\n";
        return;
    }
    if (v.kind != Value::Kind::Array) {
        std::cout << indent << element_text(v) << "\n";
        return;
    }
    // A one-dimensional array of n elements is laid out as 1 row of n columns and read from
    // `elements` directly; otherwise the first two extents give the rows and columns, and `at`
    // finds the element.
    const int rows = v.extents.size() == 1 ? 1 : v.extents[0];
    const int cols = v.extents.size() == 1 ? v.extents[0] : v.extents[1];
    for (int r = 0; r < rows; ++r) {
        std::cout << indent;
        for (int c = 0; c < cols; ++c)
            std::cout << (c ? "\t" : "") << element_text(v.extents.size() == 1 ? v.elements[c] : v.at(r, c));
        std::cout << "\n";
    }
}

// ---- Finding the pack -------------------------------------------------------

std::string own_directory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    // `readlink` writes no terminating zero, so the length comes from its result.
    std::string p(path, size_t(n));
    return p.substr(0, p.rfind('/'));
}

// Beside the calculator in a build tree, or in the library directory of the
// prefix it was installed into.
std::string default_pack() {
    const std::string dir = own_directory();
    // The library directory is tried first, so an installed pack wins over one beside the
    // calculator.
    for (const std::string &candidate :
         {dir + "/" FINCALC_RELATIVE_LIBDIR "/" FINCALC_LIBRARY_NAME, dir + "/" FINCALC_LIBRARY_NAME})
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    // With neither readable, the installed path is returned anyway and `main` reports the failure
    // to open it.
    return dir + "/" FINCALC_RELATIVE_LIBDIR "/" FINCALC_LIBRARY_NAME;
}

// ---- Commands ---------------------------------------------------------------

void list_catalogue(const fchost::Pack &pack) {
    std::string category;
    // An entry with a null signature ends the table. A heading is printed whenever the category
    // changes, so entries of a category must stand together to share one.
    for (const fc_descriptor *d = pack.catalogue(); d->signature != nullptr; ++d) {
        if (category != d->category) {
            category = d->category;
            std::cout << (d == pack.catalogue() ? "" : "\n") << category << "\n";
        }
        std::cout << "  " << d->signature << "\n";
    }
}

bool describe(const fchost::Pack &pack, std::string name) {
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const fchost::Routine *r = pack.find(name);
    // A routine without a descriptor counts as unknown here, though `evaluate` can still call it.
    // One without an entry is described, with a note that it is not available.
    if (r == nullptr || r->descriptor == nullptr) {
        std::cerr << "fincalc: unknown routine \"" << name << "\"\n";
        return false;
    }
    std::cout << r->descriptor->signature << "\n"
              << r->descriptor->description << "\n"
              << "category: " << r->descriptor->category << "; result: "
              << (r->descriptor->kind == FC_KIND_ARRAY ? "array" : "number") << "; reads " << r->args
              << " argument" << (r->args == 1 ? "" : "s") << (r->entry ? "" : "; not available in this pack")
              << "\n";
    return true;
}

// Evaluates one call; false when it could not be evaluated.
bool evaluate(const fchost::Pack &pack, const std::string &line, const std::string &where, bool echo) {
    std::string name;
    std::vector<Value> args;
    try {
        Parser(line).call(name, args);
    } catch (const ParseError &e) {
        std::cerr << "fincalc: " << where << "cannot read the call: " << e.what() << "\n";
        return false;
    }
    const fchost::Routine *r = pack.find(name);
    if (r == nullptr) {
        std::cerr << "fincalc: " << where << "unknown routine \"" << name << "\"\n";
        return false;
    }
    if (r->entry == nullptr) {
        std::cerr << "fincalc: " << where << "routine \"" << name << "\" is not available in this pack\n";
        return false;
    }
    if (int(args.size()) != r->args) {
        std::cerr << "fincalc: " << where << "\"" << name << "\" takes " << r->args << " argument"
                  << (r->args == 1 ? "" : "s") << ", " << args.size() << " given\n";
        return false;
    }
    // An error value from the routine is a result like another: it is printed and the call counts
    // as evaluated, so it does not change the exit status.
    const Value result = pack.call(*r, args);
    if (echo) {
        const bool scalar = result.kind != Value::Kind::Array;
        std::cout << line << (scalar ? " = " : " =\n");
        print(result, scalar ? "" : "  ");
    } else {
        print(result, "");
    }
    return true;
}

// Goes on after a line that fails. Blank and comment lines are skipped but still counted, so
// messages give the line's number in the input.
bool run_batch(const fchost::Pack &pack, std::istream &in) {
    bool ok = true;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Both ends are trimmed, including the carriage return of a CRLF line. In two blanks,
        // `f(1)` and a blank, the call runs from 2 to 5, hence length 5 - 2 + 1 = 4.
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        ok = evaluate(pack, line, "line " + std::to_string(number) + ": ", true) && ok;
    }
    return ok;
}

void usage(std::ostream &out) {
    out << "usage: fincalc [--pack PATH] 'routine(arg, ...)' ...\n"
           "       fincalc [--pack PATH] [-]          read one call a line from standard input\n"
           "       fincalc [--pack PATH] --list       the catalogue, by category\n"
           "       fincalc [--pack PATH] --help NAME  one routine's signature and description\n"
           "arguments: numbers, dates 2024-01-15, arrays [1, 2, 3] and [[1, 2], [3, 4]], \"text\"\n";
}

} // namespace

// Options are all read before the pack is opened, so `--pack` may follow the calls. The status is
// 0 when everything succeeded, 1 when a call or a `--help` name failed, and 2 for bad usage or a
// pack that cannot be loaded.
int main(int argc, char **argv) {
    std::string pack_path;
    std::vector<std::string> calls;
    bool list = false, from_stdin = false;
    std::vector<std::string> help;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pack" || a == "--help") {
            // The value is the next word whatever it looks like. A repeated `--pack` replaces the
            // path, while each `--help` adds a name.
            if (i + 1 == argc) {
                std::cerr << "fincalc: " << a << " needs a value\n";
                return 2;
            }
            (a == "--pack" ? pack_path : help.emplace_back()) = argv[++i];
        } else if (a == "--list") {
            list = true;
        } else if (a == "-h" || a == "--usage") {
            usage(std::cout);
            return 0;
        } else if (a == "-") {
            from_stdin = true;
        } else if (a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1]))) {
            std::cerr << "fincalc: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        } else {
            // A dash before a digit is not taken as an option, so `-5` arrives here and is refused
            // by the parser instead.
            calls.push_back(a);
        }
    }
    if (pack_path.empty()) pack_path = default_pack();
    std::string error;
    auto pack = fchost::Pack::open(pack_path, error);
    if (pack == nullptr) {
        std::cerr << "fincalc: cannot load the pack: " << error << "\n";
        return 2;
    }
    bool ok = true;
    if (list) list_catalogue(*pack);
    // The work stands left of `&&`, so later names and calls still run after a failure. The
    // catalogue comes first, then help, calls and standard input, whatever their order on the
    // command line.
    for (const std::string &name : help) ok = describe(*pack, name) && ok;
    for (const std::string &call : calls) ok = evaluate(*pack, call, "", false) && ok;
    // Standard input is read when asked for with `-`, or when there is nothing else to do.
    if (from_stdin || (calls.empty() && !list && help.empty())) ok = run_batch(*pack, std::cin) && ok;
    return ok ? 0 : 1;
}
