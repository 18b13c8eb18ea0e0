// The worked examples of the public header, read from the header itself and
// replayed against the library, so that the documentation cannot drift from
// what the functions do. The header describes the example format; every
// function an example calls needs a line in callers() below.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fincalc.h"

namespace {

// A number as written, with the decimals that set its tolerance.
struct Number {
    double value = 0;
    // Digits after the point as typed, so 52.87 gives 2 and 10 gives 0. A trailing zero counts:
    // 52.870 is held to a tighter tolerance than 52.87.
    int decimals = 0;
};

// An argument or an expected value.
struct Item {
    // The kind decides which of the other members carry a value: num for number, str for text and
    // character, list for array, str with size for out. The rest keep their defaults, so reading a
    // number from an item of another kind gives 0.
    enum Kind { number, text, character, array, out } kind = number;
    Number num;
    std::string str;           // text; out-parameter name
    std::vector<Number> list;  // array
    int size = 1;              // out-parameter: element count
};

struct Example {
    std::string source;  // the example as written, for messages
    std::string function;
    std::vector<Item> args;
    Item result;
    // Kept in the order written. For a record field the name is the joined form, such as t.tm_mon,
    // and has to equal the key that Call::outcome() builds for it.
    std::vector<std::pair<std::string, Item>> outputs;
};

// ---- Reading the examples ---------------------------------------------------

class Reader {
public:
    // Holds its own copy of the text, so a Reader made from a temporary string stays usable. One
    // Reader parses one example, since the position only moves forward.
    explicit Reader(const std::string &s) : s_(s) {}

    bool failed() const { return !error_.empty(); }
    const std::string &error() const { return error_; }

    // Parses name(arguments) -> result, then any number of "; name = value" parts. The caller has
    // to test failed() before using what is returned, because after an error the example holds
    // only partly filled items.
    Example example() {
        Example e;
        e.source = s_;
        e.function = name();
        expect('(');
        // An empty argument list has to be tried first, because the loop below insists on at least
        // one argument and would reject f().
        if (!accept(')')) {
            do e.args.push_back(argument());
            while (accept(','));
            expect(')');
        }
        // The arrow is read as two separate characters, each with blanks skipped before it. A
        // negative result still works: in "-> -9" the second minus is left for strtod.
        expect('-');
        expect('>');
        e.result = value();
        while (!failed() && accept(';')) {
            std::string out = name();
            // Record fields are written as the out-parameter's name, a dot and the field.
            if (accept('.')) out += "." + name();
            expect('=');
            e.outputs.emplace_back(out, value());
        }
        skip_blanks();
        // Without this test an unread tail, such as an output written without its semicolon, would
        // be ignored and its value never compared.
        if (pos_ != s_.size()) fail("text after the example");
        return e;
    }

private:
    // Only the first error is kept, since later ones are mostly consequences of it. Moving to the
    // end of the text makes every following accept() answer false, so the loops over commas and
    // semicolons stop without testing for failure themselves.
    void fail(const std::string &why) {
        if (error_.empty()) error_ = why + " at column " + std::to_string(pos_);
        pos_ = s_.size();
    }
    void skip_blanks() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Blanks are skipped even when the character does not match, but the character itself is
    // consumed only on a match. That lets callers try one alternative after another at the same
    // place.
    bool accept(char c) {
        skip_blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!accept(c)) fail(std::string("expected '") + c + "'");
    }
    std::string name() {
        skip_blanks();
        const std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            ++pos_;
        if (pos_ == start) fail("expected a name");
        return s_.substr(start, pos_ - start);
    }
    // strtod finds where the number ends, and the characters it consumed are then examined as
    // text, because the double alone no longer tells how many decimals were written.
    Number number() {
        skip_blanks();
        const char *begin = s_.c_str() + pos_;
        char *end = nullptr;
        Number n;
        n.value = std::strtod(begin, &end);
        // strtod leaves end at begin when it can convert nothing, which also covers the end of the
        // text, since c_str() is terminated.
        if (end == begin) {
            fail("expected a number");
            return n;
        }
        const std::string written(begin, static_cast<std::size_t>(end - begin));
        const std::size_t point = written.find('.');
        // With an exponent, counting characters after the point would give a wrong tolerance:
        // 1.5e-3 would count as four decimals. Arguments are held to the same rule, because
        // argument() reads its numbers through here too.
        if (written.find_first_of("eE") != std::string::npos) {
            fail("write expected numbers without an exponent");
        } else if (point != std::string::npos) {
            // For "-3.50" the length is 5 and the point is at index 2, so 5 - 2 - 1 leaves 2
            // decimals. A number without a point keeps 0.
            n.decimals = static_cast<int>(written.size() - point - 1);
        }
        pos_ += written.size();
        return n;
    }
    // Called with the opening quote already consumed. Blanks inside the quotes are kept, and there
    // are no escapes, so the text ends at the next quote of the same sort.
    std::string quoted(char quote) {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != quote) ++pos_;
        if (pos_ == s_.size()) fail("unclosed quote");
        std::string text = s_.substr(start, pos_ - start);
        ++pos_;
        return text;
    }
    // Called after the opening brace. {} is an empty list, while a comma before the closing brace
    // is an error because a number has to follow it.
    std::vector<Number> list() {
        std::vector<Number> items;
        if (accept('}')) return items;
        do items.push_back(number());
        while (accept(','));
        expect('}');
        return items;
    }
    // Out-parameters and quoted characters are recognised only here, so they can stand as
    // arguments but not as expected values; everything else is shared with value().
    Item argument() {
        Item item;
        if (accept('&')) {
            item.kind = Item::out;
            item.str = name();
            if (accept('[')) {
                // &v[3] asks for three elements; without brackets the size stays 1. The size
                // matters for double out-parameters, which out_d() allocates from it.
                item.size = static_cast<int>(number().value);
                expect(']');
            }
        } else if (accept('\'')) {
            item.kind = Item::character;
            std::string c = quoted('\'');
            // The example spells the null character as a backslash and a zero, two characters in
            // the text. They are turned into one here, before the length test that would otherwise
            // refuse them.
            if (c == "\\0") c = std::string(1, '\0');
            if (c.size() != 1) fail("a character is one character or \\0");
            item.str = c;
        } else {
            item = value();
        }
        return item;
    }
    // Tries the quote and the brace first, since each is settled by one character; whatever
    // remains has to be a number or number() reports the error.
    Item value() {
        Item item;
        if (accept('"')) {
            item.kind = Item::text;
            item.str = quoted('"');
        } else if (accept('{')) {
            item.kind = Item::array;
            item.list = list();
        } else {
            item.num = number();
        }
        return item;
    }

    std::string s_;
    std::size_t pos_ = 0;
    std::string error_;
};

// The example lines of the header, each with its continuation lines joined.
std::vector<std::string> example_texts(const char *path) {
    // A file that cannot be opened simply yields no lines and an empty result, which the test over
    // the header turns into a failure by asserting that examples were found.
    std::ifstream in(path);
    std::vector<std::string> texts;
    bool open = false;
    for (std::string line; std::getline(in, line);) {
        std::size_t i = line.find_first_not_of(" \t");
        // Steps over the star that leads a comment line, but not over a star that begins the
        // closing mark. A line with nothing after its star leaves i at npos and so gives an empty
        // body, which ends any open example.
        if (i != std::string::npos && line[i] == '*' && line.compare(i, 2, "*/") != 0)
            i = line.find_first_not_of(" \t", i + 1);
        std::string body = i == std::string::npos ? "" : line.substr(i);
        if (const std::size_t close = body.find("*/"); close != std::string::npos) body.erase(close);
        if (body.rfind("example:", 0) == 0) {
            // Drops the eight characters of "example:" and keeps the blank after it, which the
            // reader skips.
            texts.push_back(body.substr(8));
            open = true;
        } else if (open && body.rfind("...", 0) == 0) {
            // The mark is replaced by a single blank, so a number or name cannot run on from one
            // line into the next. A continuation counts only directly after an example or another
            // continuation.
            texts.back() += " " + body.substr(3);
        } else {
            open = false;
        }
    }
    return texts;
}

// ---- Calling the functions ---------------------------------------------------

// What a call produced: its result and every out-parameter, by name.
struct Outcome {
    std::map<std::string, std::vector<double>> numbers;
    std::map<std::string, std::string> texts;
};

// The arguments of one example as the types a function takes, with the
// storage for its out-parameters.
class Call {
public:
    // Copies the items, so the text pointers handed out by s() stay valid as long as this object
    // does, even when the example was a temporary.
    explicit Call(const std::vector<Item> &args) : args_(args) {}

    bool failed() const { return !error_.empty(); }
    const std::string &error() const { return error_; }

    double d(std::size_t k) { return arg(k, Item::number).num.value; }
    // The range test keeps the cast below defined, and a NaN is refused as well because it never
    // equals its own truncation. A refused value becomes 0, so the function still runs, but the
    // noted error stops its result from being compared.
    int i(std::size_t k) {
        const double v = d(k);
        // An integer parameter given a fraction would hide a wrong example.
        if (v != std::trunc(v) || std::fabs(v) > 2147483647.0) {
            note(k, "is not an int");
            return 0;
        }
        return static_cast<int>(v);
    }
    char c(std::size_t i) { return arg(i, Item::character).str[0]; }
    const char *s(std::size_t i) { return arg(i, Item::text).str.c_str(); }
    // Storage is keyed by argument position, and map entries do not move when others are added, so
    // the pointer survives the conversion of the remaining arguments. Values are appended, so an
    // adapter may ask for each position only once.
    const double *array(std::size_t i) {
        std::vector<double> &values = arrays_[i];
        for (const Number &n : arg(i, Item::array).list) values.push_back(n.value);
        return values.data();
    }
    // Out-parameters are stored under the name used in the example, and outcome() later reports
    // them under it. Two out-parameters of one type therefore need different names, or they would
    // share storage. Elements start at 0, which is what an example sees if the function writes
    // nothing.
    double *out_d(std::size_t i) {
        std::vector<double> &v = doubles_[out_name(i)];
        v.assign(static_cast<std::size_t>(arg(i, Item::out).size), 0.0);
        return v.data();
    }
    int *out_i(std::size_t i) { return &ints_[out_name(i)]; }
    struct tm *out_tm(std::size_t i) { return &records_[out_name(i)]; }
    // Gives the function room for 64 characters, all null at the start; an example must not make
    // it write more. outcome() takes the text up to the first null.
    char *out_s(std::size_t i) {
        std::string &buffer = buffers_[out_name(i)];
        buffer.assign(64, '\0');
        return buffer.data();
    }

    // Everything the call wrote, with its result under the empty name.
    Outcome outcome(double result) const {
        Outcome o;
        o.numbers[""] = {result};
        for (const auto &[name, v] : doubles_) o.numbers[name] = v;
        for (const auto &[name, v] : ints_) o.numbers[name] = {static_cast<double>(v)};
        for (const auto &[name, t] : records_) {
            const std::pair<const char *, int> fields[] = {
                {"tm_sec", t.tm_sec},   {"tm_min", t.tm_min},   {"tm_hour", t.tm_hour},
                {"tm_mday", t.tm_mday}, {"tm_mon", t.tm_mon},   {"tm_year", t.tm_year},
                {"tm_wday", t.tm_wday}, {"tm_yday", t.tm_yday},
            };
            for (const auto &[field, value] : fields)
                o.numbers[name + "." + field] = {static_cast<double>(value)};
        }
        for (const auto &[name, buffer] : buffers_) o.texts[name] = buffer.c_str();
        return o;
    }

    // Runs after the adapter has set its count. It is the only check that notices surplus
    // arguments, and it replaces an earlier error: fsirt(0.12) first notes that argument 2 is
    // missing, then reports that the function takes 2 arguments.
    void check_arity(std::size_t used) {
        if (used != args_.size()) error_ = "takes " + std::to_string(used) + " arguments";
    }

private:
    void note(std::size_t i, const std::string &why) {
        if (error_.empty()) error_ = "argument " + std::to_string(i + 1) + " " + why;
    }
    // Notes a problem but still returns an item, so an adapter can finish its call without testing
    // each argument. The fallback is static because callers keep references and pointers to what
    // is returned.
    const Item &arg(std::size_t i, Item::Kind kind) {
        static const Item none;
        if (i >= args_.size()) {
            note(i, "is missing");
            return none;
        }
        if (args_[i].kind != kind) note(i, "has the wrong kind");
        return args_[i];
    }
    std::string out_name(std::size_t i) { return arg(i, Item::out).str; }

    std::vector<Item> args_;
    std::string error_;
    std::map<std::size_t, std::vector<double>> arrays_;
    std::map<std::string, std::vector<double>> doubles_;
    std::map<std::string, int> ints_;
    std::map<std::string, struct tm> records_;
    std::map<std::string, std::string> buffers_;
};

// One adapter per function that has an example: it takes the arguments in
// the function's own types and says how many it used.
using Caller = std::function<double(Call &, std::size_t &)>;

// The table is built on the first call and the same map is returned ever after, so an iterator
// from one call may be compared with end() from another. Each adapter sets its count to the number
// of parameters it reads, and integer results are widened to double to fit the one signature.
const std::map<std::string, Caller> &callers() {
    static const std::map<std::string, Caller> table = {
        {"fsippp", [](Call &c, std::size_t &n) { n = 2; return fsippp(c.i(0), c.i(1)); }},
        {"fsirtc", [](Call &c, std::size_t &n) { n = 3; return fsirtc(c.d(0), c.i(1), c.i(2)); }},
        {"fsirt", [](Call &c, std::size_t &n) { n = 2; return fsirt(c.d(0), c.i(1)); }},
        {"fsirs", [](Call &c, std::size_t &n) { n = 2; return fsirs(c.d(0), c.i(1)); }},
        {"fspvsa", [](Call &c, std::size_t &n) {
             n = 5;
             return fspvsa(c.d(0), c.d(1), c.d(2), c.i(3), c.i(4));
         }},
        {"fsfvsa", [](Call &c, std::size_t &n) {
             n = 6;
             return fsfvsa(c.d(0), c.d(1), c.d(2), c.out_d(3), c.i(4), c.i(5));
         }},
        {"fsxvsi", [](Call &c, std::size_t &n) {
             n = 5;
             return double(fsxvsi(c.d(0), c.d(1), c.d(2), c.out_d(3), c.i(4)));
         }},
        {"fsxvsn", [](Call &c, std::size_t &n) {
             n = 5;
             return fsxvsn(c.d(0), c.d(1), c.d(2), c.i(3), c.i(4));
         }},
        {"fspva", [](Call &c, std::size_t &n) {
             n = 7;
             return fspva(c.i(0), c.i(1), c.i(2), c.d(3), c.d(4), c.i(5), c.i(6));
         }},
        {"fspvp", [](Call &c, std::size_t &n) {
             n = 7;
             return fspvp(c.i(0), c.i(1), c.i(2), c.d(3), c.d(4), c.i(5), c.i(6));
         }},
        {"fspvn", [](Call &c, std::size_t &n) {
             n = 8;
             return double(fspvn(c.d(0), c.i(1), c.d(2), c.d(3), c.i(4), c.out_d(5), c.i(6), c.i(7)));
         }},
        {"fspvi", [](Call &c, std::size_t &n) {
             n = 8;
             return double(fspvi(c.d(0), c.i(1), c.d(2), c.i(3), c.i(4), c.out_d(5), c.i(6), c.i(7)));
         }},
        {"fsfva", [](Call &c, std::size_t &n) {
             n = 7;
             return fsfva(c.i(0), c.i(1), c.i(2), c.d(3), c.d(4), c.i(5), c.i(6));
         }},
        {"fsfvn", [](Call &c, std::size_t &n) {
             n = 8;
             return double(fsfvn(c.d(0), c.i(1), c.d(2), c.d(3), c.i(4), c.out_d(5), c.i(6), c.i(7)));
         }},
        {"fsfvi", [](Call &c, std::size_t &n) {
             n = 8;
             return double(fsfvi(c.d(0), c.i(1), c.d(2), c.i(3), c.i(4), c.i(5), c.out_d(6), c.i(7)));
         }},
        {"fspvda", [](Call &c, std::size_t &n) {
             n = 7;
             return fspvda(c.d(0), c.i(1), c.i(2), c.i(3), c.d(4), c.i(5), c.i(6));
         }},
        {"fspvdp", [](Call &c, std::size_t &n) {
             n = 7;
             return fspvdp(c.d(0), c.i(1), c.i(2), c.i(3), c.d(4), c.i(5), c.i(6));
         }},
        {"fspvpc", [](Call &c, std::size_t &n) {
             n = 11;
             return double(fspvpc(c.i(0), c.i(1), c.i(2), c.d(3), c.d(4), c.i(5), c.d(6), c.out_d(7),
                                  c.out_d(8), c.out_d(9), c.i(10)));
         }},
        {"fscfpa", [](Call &c, std::size_t &n) {
             n = 8;
             return double(fscfpa(c.d(0), c.i(1), c.i(2), c.array(3), c.out_d(4), c.i(5), c.i(6), c.i(7)));
         }},
        {"fscffa", [](Call &c, std::size_t &n) {
             n = 8;
             return double(fscffa(c.i(0), c.i(1), c.d(2), c.array(3), c.out_d(4), c.i(5), c.i(6), c.i(7)));
         }},
        {"fsdim", [](Call &c, std::size_t &n) {
             n = 4;
             return double(fsdim(c.i(0), c.i(1), c.out_i(2), c.out_i(3)));
         }},
        {"fspfd", [](Call &c, std::size_t &n) { n = 3; return fspfd(c.i(0), c.i(1), c.i(2)); }},
        {"fspf3", [](Call &c, std::size_t &n) { n = 3; return fspf3(c.i(0), c.i(1), c.i(2)); }},
        {"fsyart", [](Call &c, std::size_t &n) {
             n = 4;
             return fsyart(c.d(0), c.i(1), c.i(2), c.out_d(3));
         }},
        {"fsdtpp", [](Call &c, std::size_t &n) {
             n = 4;
             return double(fsdtpp(c.i(0), c.d(1), c.i(2), c.out_i(3)));
         }},
        {"fsdteprs", [](Call &c, std::size_t &n) {
             n = 3;
             return double(fsdteprs(c.out_tm(0), c.s(1), c.s(2)));
         }},
        {"fsgetint", [](Call &c, std::size_t &n) {
             n = 4;
             return double(fsgetint(c.out_i(0), c.i(1), c.s(2), c.c(3)));
         }},
        {"fsgetalp", [](Call &c, std::size_t &n) {
             n = 3;
             return double(fsgetalp(c.out_s(0), c.i(1), c.s(2)));
         }},
    };
    return table;
}

// Half a unit of the last decimal written.
bool matches(double got, const Number &want) {
    // Two decimals allow 0.005 and none allow 0.5, which still pins an integer result exactly, as
    // its nearest neighbours are 1 away. A NaN result never matches, because the comparison is
    // false.
    return std::fabs(got - want.value) <= 0.5 * std::pow(10.0, -want.decimals);
}

// Compares one expected value with what the call gave; empty when they agree.
std::string compare(const std::string &name, const Item &want, const Outcome &got) {
    // The result is stored under the empty name, which would read badly in a message.
    const std::string what = name.empty() ? "the result" : name;
    if (want.kind == Item::text) {
        const auto it = got.texts.find(name);
        if (it == got.texts.end()) return what + " is not a text out-parameter";
        return it->second == want.str ? "" : what + " is \"" + it->second + "\"";
    }
    const auto it = got.numbers.find(name);
    if (it == got.numbers.end()) return what + " is not an out-parameter of the call";
    const std::vector<double> &values = it->second;
    // A single number is treated as a list of one and is compared with the first element; only a
    // list written in braces also has to match in length.
    std::vector<Number> expected = want.kind == Item::array ? want.list : std::vector<Number>{want.num};
    if (want.kind == Item::array && values.size() != expected.size())
        return what + " has " + std::to_string(values.size()) + " elements";
    for (std::size_t k = 0; k < expected.size(); ++k)
        if (!matches(values[k], expected[k])) {
            char buffer[64];
            // Seventeen significant digits identify a double exactly, so the message shows a
            // difference even when the value misses the tolerance by very little.
            std::snprintf(buffer, sizeof buffer, "%.17g", values[k]);
            return what + (want.kind == Item::array ? "[" + std::to_string(k) + "]" : "") + " is " +
                   buffer;
        }
    return "";
}

TEST(HeaderExamples, EveryExampleHolds) {
    const std::vector<std::string> texts = example_texts(FINCALC_PUBLIC_HEADER);
    ASSERT_FALSE(texts.empty()) << "no examples read from " FINCALC_PUBLIC_HEADER;
    for (const std::string &text : texts) {
        // Adds the example to every failure message below, including those from compare(), which
        // name only the value that differs.
        SCOPED_TRACE("example:" + text);
        Reader reader(text);
        const Example e = reader.example();
        ASSERT_FALSE(reader.failed()) << reader.error();
        const auto caller = callers().find(e.function);
        ASSERT_NE(caller, callers().end()) << "no caller for " << e.function << " in this test";
        Call call(e.args);
        std::size_t used = 0;
        const double result = caller->second(call, used);
        call.check_arity(used);
        // Has to come before the comparison: after a missing or mistyped argument the function ran
        // with substitute values, and its result could match by chance. A failed assertion ends
        // the whole test, whereas the mismatches below are all reported.
        ASSERT_FALSE(call.failed()) << e.function << ": " << call.error();
        const Outcome got = call.outcome(result);
        EXPECT_EQ(compare("", e.result, got), "");
        for (const auto &[name, want] : e.outputs) EXPECT_EQ(compare(name, want, got), "");
    }
}

// The reader itself: a wrong example must fail, not pass unread.
TEST(HeaderExamples, ReaderRefusesMalformedExamples) {
    // In order: no arrow, an unclosed argument list, an exponent, text after the result, and a
    // quote that is never closed.
    for (const char *text : {" fsirt(0.12, 12) 0.5", " fsirt(0.12, 12 -> 1", " fsirt(0.12, 12) -> 1e-3",
                             " fsirt(0.12, 12) -> 1 trailing", " fsgetint(&v, 5, \"ab) -> 1"}) {
        Reader reader(text);
        reader.example();
        EXPECT_TRUE(reader.failed()) << text;
    }
    Reader reader(" fspvn(1000, 12, 100, 0.12, 12, &rest, 0, 0) -> 10; rest = 52.87");
    const Example e = reader.example();
    ASSERT_FALSE(reader.failed()) << reader.error();
    EXPECT_EQ(e.args.size(), 8u);
    EXPECT_EQ(e.args[5].kind, Item::out);
    ASSERT_EQ(e.outputs.size(), 1u);
    EXPECT_EQ(e.outputs[0].second.num.decimals, 2);
    // Half a unit of the last decimal: 52.87 takes 52.865 to 52.875.
    EXPECT_TRUE(matches(52.8695, e.outputs[0].second.num));
    // 52.8760 lies 0.006 from 52.87, just outside the 0.005 allowed.
    EXPECT_FALSE(matches(52.8760, e.outputs[0].second.num));
}

// A caller that takes the wrong number of arguments, or a fraction for an
// int, is refused before anything is compared.
TEST(HeaderExamples, CallsCheckTheirArguments) {
    Reader short_call(" fsirt(0.12) -> 0");
    Call c1(short_call.example().args);
    std::size_t used = 0;
    // The adapter asks for a second argument that is not there and gets 0 in its place, so the
    // library is still called; only the recorded error is of interest here.
    callers().at("fsirt")(c1, used);
    c1.check_arity(used);
    EXPECT_TRUE(c1.failed());
    Reader fraction(" fsippp(4.5, 12) -> 0");
    Call c2(fraction.example().args);
    callers().at("fsippp")(c2, used);
    // No arity check is made here, so the error can come only from 4.5 being refused as an int.
    EXPECT_TRUE(c2.failed());
}

}  // namespace
