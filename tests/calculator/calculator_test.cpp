// The fincalc calculator, run as a user runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the calculator with `arguments` (shell words) and `input` on stdin;
// its standard output goes where `out` (a shell redirection) says, or is kept.
Outcome run(const std::string &arguments, const std::string &input = "", const std::string &out = "") {
    const std::string base = testing::TempDir() + "fincalc_cli_" + std::to_string(getpid());
    {
        std::ofstream(base + ".in") << input;
    }
    const std::string command = std::string("'") + FINCALC_CALCULATOR + "' " + arguments + " < '" + base + ".in' " +
                                (out.empty() ? "> '" + base + ".out'" : out) + " 2> '" + base + ".err'";
    const int raw = std::system(command.c_str());
    auto slurp = [](const std::string &path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + ".out"), slurp(base + ".err")};
    for (const char *ext : {".in", ".out", ".err"}) std::remove((base + ext).c_str());
    return r;
}

// The lines of `text`, without their newlines.
std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// A call of cfpvalue whose array has `rows` rows of `cols` ones (a plain
// list when `rows` is 0).
std::string large_call(size_t rows, size_t cols) {
    std::string row = "[";
    for (size_t c = 0; c < cols; ++c) row += c ? ",1" : "1";
    row += "]";
    std::string array = rows == 0 ? row : "[";
    for (size_t r = 0; r < rows; ++r) array += (r ? "," : "") + row;
    if (rows != 0) array += "]";
    return "cfpvalue(0.12, 12, " + array + ", 0, 0, 12)";
}

// Whether this calculator writes JSON: a build without the JSON library
// leaves --format json out and says so.
bool json_built() {
    static const bool built = [] {
        const Outcome r = run("--format json 'fvinterest(1000, 0.12, 12, 0, 12)'");
        if (r.status == 0) return true;
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.rfind("fincalc: --format json is not in this build", 0), 0u) << r.err;
        return false;
    }();
    return built;
}

// What the calculator writes for `call` made alone, without the newline.
std::string result_alone(const std::string &call) {
    std::string out = run("'" + call + "'").out;
    if (!out.empty()) out.pop_back();
    return out;
}

// A file of the test's own, removed when it goes.
struct TempFile {
    std::string path;
    TempFile(const std::string &name, const std::string &content)
        : path(testing::TempDir() + "fincalc_" + std::to_string(getpid()) + "_" + name) {
        std::ofstream(path, std::ios::binary) << content;
    }
    ~TempFile() { std::remove(path.c_str()); }
};

TEST(Calculator, EvaluatesACall) {
    Outcome r = run("'fvinterest(1000, 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "126.8250301319697\n");  // 1000 (1.01^12 - 1), shortest text that reads back
    r = run("--fixed 2 'fvinterest(1000, 0.12, 12, 0, 12)  # a year at 1 % a month'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "126.83\n");
}

// Every build rounds doubles alike: the last digit of a payment, and the cents of
// a schedule whose payment 340.015 rounds to 340.02, are those of the 64-bit build.
TEST(Calculator, SameDigitsOnEveryBuild) {
    const Outcome r = run("'pvpayamount(12, 12, 12, 0.12, 1000, 0, 0)'"
                          " 'pvschedule(12, 12, 3, 0.12, 999.991, 0, 340.015, 2)'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "88.84878867834172\n[[10, 330.02, 669.98], [6.7, 333.32, 336.66], [3.37, 336.66, 0]]\n");
}

TEST(Calculator, ExitStatus) {
    const struct {
        const char *arguments;
        int status;
    } cases[] = {
        {"'fvinterest(1000, 0.12, 12, 0, 12)' 'pvpresentvalue(1000, 0.12, 12, 0, 12)'", 0},
        {"'fvinterest(1000, 0.12, 12, 0, 12)' 'pvpresentvalue(-1, 0.12, 12, 0, 12)'", 1},  // host error
        {"'fvinterest(1000, 0.12, 12, 0'", 1},
        {"'nosuch(1)'", 1},
        {"--help nosuch", 1},
        {"--format xml 'fvinterest(1000, 0.12, 12, 0, 12)'", 2},
        {"--fixed 21 'fvinterest(1000, 0.12, 12, 0, 12)'", 2},
        {"--fixed", 2},
        {"--frobnicate", 2},
        {"--pack /nonexistent/libfincalc.so 'fvinterest(1000, 0.12, 12, 0, 12)'", 2},
        {"--header 'fvinterest(1000, 0.12, 12, 0, 12)'", 2},  // a header is for csv
        {"--with-call=yes 'fvinterest(1000, 0.12, 12, 0, 12)'", 2},
        {"--map /nonexistent.csv 'fvinterest(amount, 0.12, 12, 0, 12)'", 2},
        {"--map - 'fvinterest(amount, 0.12, 12, 0, 12)'", 2},  // an empty table: no header
        {"--map -", 2},                                        // no call
        {"--map - 'fvinterest(1000, 0.12, 12, 0, 12)' 'fvinterest(1, 0.12, 12, 0, 12)'", 2},
        {"--map - 'fvinterest(amount, 0.12, 12, 0'", 2},
        {"--map - 'fvinterest(amount)'", 2},
        {"--map - 'nosuch(amount)'", 2},
    };
    for (const auto &c : cases) EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
    EXPECT_NE(run("--pack /nonexistent/libfincalc.so --list").err.find("cannot load the pack"), std::string::npos);
}

// Whatever happens to a call, it has its line, in order, on standard output.
TEST(Calculator, OneResultLinePerCall) {
    Outcome r = run("'pvpresentvalue(-1, 0.12, 12, 0, 12)' 'nosuch(1)' 'fvinterest(1000, 0.12'"
                    " 'pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2)' 'fvinterest(1)'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "error 47 (calculation error): fspvsa gave -1: fut_value below 0, interest above 1 or "
                                "below -1, or no_periods not above 0 (here fut_value -1, interest 0.12, no_periods 12)",
                                "error: unknown routine \"nosuch\"",
                                "error: cannot read the call: expected ')' at column 22",
                                "[[10, 330.02, 669.98], [6.7, 333.32, 336.66], [3.37, 336.66, 0]]",
                                "error: \"fvinterest\" takes 5 arguments, 1 given",
                            }));
    r = run("-",
            "# lump sums\n"
            "pvpresentvalue(1000, 0.12, 12, 0, 12)\n"
            "fvinterest(1000, 0.12\n"
            "nosuch(1)   # no such routine\n"
            "\n"
            "fvgrowthrate(2000, 12, 1000, 0)  # doubling in a year\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "pvpresentvalue(1000, 0.12, 12, 0, 12) = 887.4492252651537",
                                "fvinterest(1000, 0.12 = error: cannot read the call: expected ')' at column 22",
                                "nosuch(1) = error: unknown routine \"nosuch\"",
                                "fvgrowthrate(2000, 12, 1000, 0) = 0.05776226504666215",
                            }));
    EXPECT_NE(r.err.find("line 3: cannot read the call"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: unknown routine \"nosuch\""), std::string::npos) << r.err;
}

// Input a host array cannot hold is that line's error; the batch goes on.
TEST(Calculator, OversizedArraysAreALinesError) {
    const Outcome r = run("-", large_call(65536, 1) + "\n" + large_call(1, 65536) + "\n" + large_call(0, 65536) +
                                   "\n" + "fvinterest(1e400, 0.12, 12, 0, 12)\n" + large_call(65535, 1) + "\n" +
                                   "fvinterest(1000, 0.12, 12, 0, 12)\n");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 6u) << r.err;
    EXPECT_NE(out[0].find("= error: cannot read the call: an array holds at most 65535 rows"), std::string::npos);
    EXPECT_NE(out[1].find("= error: cannot read the call: an array holds at most 65535 elements in a row"),
              std::string::npos);
    EXPECT_NE(out[2].find("= error: cannot read the call: an array holds at most 65535 elements in a row"),
              std::string::npos);
    EXPECT_EQ(out[3], "fvinterest(1e400, 0.12, 12, 0, 12) = error: cannot read the call: the number 1e400 is "
                      "beyond the range of a double at column 12");
    // 65535 months of 1 at 1 % a month: all but nothing of the perpetuity's 100.
    const size_t equals = out[4].rfind(" = ");
    ASSERT_NE(equals, std::string::npos) << out[4].substr(out[4].size() - 40);
    EXPECT_NEAR(std::stod(out[4].substr(equals + 3)), 100, 1e-11) << out[4].substr(out[4].size() - 40);
    EXPECT_EQ(out[5], "fvinterest(1000, 0.12, 12, 0, 12) = 126.8250301319697");
}

TEST(Calculator, CsvAndJson) {
    const std::string calls = "'pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2)' 'cfpvalue(0.12, 12, [100, 200], 0, 0, "
                              "12)' 'pvpresentvalue(-1, 0.12, 12, 0, 12)' 'fvinterest(1, 2'";
    Outcome r = run("--format csv " + calls);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "10,330.02,669.98\n6.7,333.32,336.66\n3.37,336.66,0\n"
              "295.0691108714832\n"
              "error,47,calculation error,\"fspvsa gave -1: fut_value below 0, interest above 1 or below -1, or "
              "no_periods not above 0 (here fut_value -1, interest 0.12, no_periods 12)\"\n"
              "error,,cannot read the call: expected ')' at column 16\n");
    if (!json_built()) GTEST_SKIP() << "this calculator is built without --format json";
    r = run("--format json --fixed 1 " + calls);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "{\"call\":\"pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2)\","
              "\"value\":[[10.0,330.0,670.0],[6.7,333.3,336.7],[3.4,336.7,0.0]]}\n"
              "{\"call\":\"cfpvalue(0.12, 12, [100, 200], 0, 0, 12)\",\"value\":295.1}\n"
              "{\"call\":\"pvpresentvalue(-1, 0.12, 12, 0, 12)\","
              "\"error\":{\"code\":47,\"name\":\"calculation error\",\"message\":\"fspvsa gave -1: fut_value below 0, "
              "interest above 1 or below -1, or no_periods not above 0 (here fut_value -1, interest 0.12, no_periods "
              "12)\",\"status\":-1}}\n"
              "{\"call\":\"fvinterest(1, 2\",\"error\":{\"code\":null,\"name\":\"call error\","
              "\"message\":\"cannot read the call: expected ')' at column 16\"}}\n");
}

// A host error's line says why, after the code and its name, in each format.
TEST(Calculator, SaysWhyACallFailed) {
    const struct {
        const char *call, *error, *reason;
    } cases[] = {
        {"pvpayamount(12, 12, 360, 0, 250000, 0, 0)", "47,calculation error",
         "fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or pres_value not above 0 (here no_pays "
         "360, interest 0, pres_value 250000)"},
        {"pvpayamount(12, 12, 360, 0.06, 250000, 0, 2)", "47,calculation error",
         "fspvp gave -2: timing neither 0 nor 1 (here timing 2)"},
        {"dtperiods(2024-07-15, 2024-01-15, 2)", "47,calculation error",
         "fspfd gave -2: start_date after end_date (here start_date 2024-07-15, end_date 2024-01-15)"},
        {"pvpayamount(12, 12, 360, 0.06, -250000, 0, 0)", "47,calculation error",
         "fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or pres_value not above 0 (here no_pays "
         "360, interest 0.06, pres_value -250000)"},
        {"dtfperiods(2024-01-15, 2024-07-15, 360)", "47,calculation error",
         "fspf3 gave -1: periods not one of 0, 1, 2, 4, 6, 12, 24 and 365 (here periods 360)"},
        {"pvvalue(12, 12, 360, \"x\", 100, 0, 0)", "12,argument error",
         "argument 4 (interest): a number is needed, not a text"},
        {"cfpvalue(0.1, 1, [], 0, 0, 1)", "21,memory error", "argument 3 (cash_flows): the array has no elements"},
        {"pvpayamount(12, 12, nan, 0.06, 250000, 0, 0)", "12,argument error",
         "argument 3 (no_pays): NaN where an integer goes"},
    };
    for (const auto &c : cases) {
        const std::string error = c.error, code = error.substr(0, error.find(',')),
                          name = error.substr(error.find(',') + 1), reason = c.reason;
        const std::string quoted = std::string("'") + c.call + "'";
        Outcome r = run(quoted);
        EXPECT_EQ(r.status, 1) << c.call;
        EXPECT_EQ(r.out, "error " + code + " (" + name + "): " + reason + "\n") << c.call;
        r = run("--format csv " + quoted);
        const std::string field = reason.find(',') == std::string::npos ? reason : "\"" + reason + "\"";
        EXPECT_EQ(r.out, "error," + error + "," + field + "\n") << c.call;
        if (!json_built()) continue;
        r = run("--format json " + quoted);
        EXPECT_NE(
            r.out.find("\"error\":{\"code\":" + code + ",\"name\":\"" + name + "\",\"message\":\"" + reason + "\""),
            std::string::npos)
            << r.out;
    }
    // A date that does not exist is refused as the call is read.
    Outcome r = run("'dtperiods(2023-02-30, 2024-01-15, 2)'");
    EXPECT_EQ(r.out, "error: cannot read the call: no such date 2023-02-30 at column 11\n");
    // The argument at fault and the calculation's status are fields of their own.
    if (!json_built()) return;
    r = run("--format json 'pvpayamount(12, 12, 360, 0.06, 250000, 0, 2)'");
    EXPECT_NE(r.out.find("\"argument\":7,\"argument_name\":\"timing\",\"status\":-2}"), std::string::npos) << r.out;
}

// The csv records with their header and their calls. The schedule's rows
// are those of the text format (SameDigitsOnEveryBuild); the straight-line
// depreciation of 1000 over 5 years from July is 200 a year, half of it in
// the first and the last.
TEST(Calculator, CsvRecordsHeaderAndCall) {
    const std::string schedule = "'pvschedule(12, 12, 3, 0.12, 999.991, 0, 340.015, 2)'";
    const std::string call = "\"pvschedule(12, 12, 3, 0.12, 999.991, 0, 340.015, 2)\",";
    const struct {
        std::string arguments, out;
    } cases[] = {
        {"--format csv --header " + schedule,
         "interest,principal,balance\n10,330.02,669.98\n6.7,333.32,336.66\n3.37,336.66,0\n"},
        {"--format csv --header --with-call --fixed 2 " + schedule,
         "call,interest,principal,balance\n" + call + "10.00,330.02,669.98\n" + call + "6.70,333.32,336.66\n" + call +
             "3.37,336.66,0.00\n"},
        {"--format csv --header 'dpsldepreciation(5, 1, 1000, 7)'", "value\n100\n200\n200\n200\n200\n100\n"},
        {"--format csv --header --with-call 'fvinterest(1000, 0.12, 12, 0, 12)'",
         "call,value\n\"fvinterest(1000, 0.12, 12, 0, 12)\",126.8250301319697\n"},
        // Quotes inside a field are doubled; a field without a comma, quote
        // or line end stands bare.
        {"--format csv --with-call 'nosuch(1)'", "nosuch(1),error,,\"unknown routine \"\"nosuch\"\"\"\n"},
        {"--format csv --with-call 'pvpayamount(12, 12, 360, 0.06, 250000, 0, 2)'",
         "\"pvpayamount(12, 12, 360, 0.06, 250000, 0, 2)\",error,47,calculation error,fspvp gave -2: timing neither "
         "0 nor 1 (here timing 2)\n"},
        // The header comes first even when there is no record.
        {"--format csv --header --with-call -", "call,value\n"},
        {"--with-call 'fvinterest(1000, 0.12, 12, 0, 12)'", "fvinterest(1000, 0.12, 12, 0, 12) = 126.8250301319697\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.out, c.out) << c.arguments;
        EXPECT_EQ(r.status, c.out.find("error") == std::string::npos ? 0 : 1) << c.arguments;
    }
}

// A calls file saved with a byte-order mark and CR LF line ends reads as
// any other.
TEST(Calculator, CallsFileWithAByteOrderMark) {
    const Outcome r = run("-",
                          "\xEF\xBB\xBF"
                          "fvinterest(1000, 0.12, 12, 0, 12)\r\npvpresentvalue(1000, 0.12, 12, 0, 12)\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"fvinterest(1000, 0.12, 12, 0, 12) = 126.8250301319697",
                                                      "pvpresentvalue(1000, 0.12, 12, 0, 12) = 887.4492252651537"}));
}

// A table of loans as a spreadsheet saves it: a byte-order mark, CR LF line
// ends, quoted fields, an empty line; among its rows a field that is no
// number, a loan at no interest (a host error), a number written with a
// thousands comma, a day that does not exist and a row short of a field.
const std::string loans =
    "\xEF\xBB\xBF"
    "term,rate,principal,start\r\n"
    "360,0.06,250000,2024-01-15\r\n"
    "\r\n"
    "\"120\",\"0.05\",\" 10000 \",\"2024-02-29\"\r\n"
    "360,abc,1000,2024-01-15\r\n"
    "360,0,250000,2024-01-15\r\n"
    "12,0.12,\"1,000\",2023-02-30\r\n"
    "240,0.04\r\n"
    "240,0.04,100000,2024-12-31\r\n";

// Every row's record, in the order of the rows. A row that gives a value or
// a host error gives what its call, made alone, gives; a row whose fields do
// not make a call says why.
TEST(Calculator, MapsACallOverTheRowsOfATable) {
    const TempFile table("loans.csv", loans);
    const struct {
        std::string call;
        std::vector<std::string> records;  // "call = result"; a result left empty is the call's own
        std::vector<int> lines;            // the line of each refused row, as standard error names it
    } cases[] = {
        {"pvpayamount(12, 12, term, rate, principal, 0, 0)",
         {"pvpayamount(12, 12, 360, 0.06, 250000, 0, 0) = ", "pvpayamount(12, 12, 120, 0.05, 10000, 0, 0) = ",
          "pvpayamount(12, 12, 360, abc, 1000, 0, 0) = error: column \"rate\": cannot read 'abc' as a number, date, "
          "array or text",
          "pvpayamount(12, 12, 360, 0, 250000, 0, 0) = ",
          "pvpayamount(12, 12, 12, 0.12, 1,000, 0, 0) = error: column \"principal\": cannot read '1,000' as one "
          "number, date, array or text",
          "pvpayamount(12, 12, term, rate, principal, 0, 0) = error: the row has 2 fields where the header has 4",
          "pvpayamount(12, 12, 240, 0.04, 100000, 0, 0) = "},
         {5, 7, 8}},
        // Dates go where dates go; a literal date stays as it is.
        {"dtperiods(start, 2025-01-15, 12)",
         {"dtperiods(2024-01-15, 2025-01-15, 12) = ", "dtperiods(2024-02-29, 2025-01-15, 12) = ",
          "dtperiods(2024-01-15, 2025-01-15, 12) = ", "dtperiods(2024-01-15, 2025-01-15, 12) = ",
          "dtperiods(2023-02-30, 2025-01-15, 12) = error: column \"start\": no such date 2023-02-30",
          "dtperiods(start, 2025-01-15, 12) = error: the row has 2 fields where the header has 4",
          "dtperiods(2024-12-31, 2025-01-15, 12) = "},
         {7, 8}},
    };
    for (const auto &c : cases) {
        const Outcome r = run("--with-call --map '" + table.path + "' '" + c.call + "'");
        EXPECT_EQ(r.status, 1) << c.call;
        const std::vector<std::string> out = lines(r.out);
        ASSERT_EQ(out.size(), c.records.size()) << r.out << r.err;
        for (size_t k = 0; k < out.size(); ++k) {
            const std::string &record = c.records[k];
            const bool alone = record.ends_with(" = ");
            EXPECT_EQ(out[k], alone ? record + result_alone(record.substr(0, record.size() - 3)) : record)
                << "row " << k;
        }
        for (int line : c.lines)
            EXPECT_NE(r.err.find(table.path + " line " + std::to_string(line) + ": "), std::string::npos)
                << line << ": " << r.err;
    }
    // The same table from standard input, as csv under a header: the rows'
    // values without their calls.
    const Outcome r = run("--format csv --header --map - 'pvpayamount(12, 12, term, rate, principal, 0, 0)'", loans);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 8u) << r.out;
    EXPECT_EQ(out[0], "value");
    EXPECT_EQ(out[1], result_alone("pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)"));
    EXPECT_EQ(out[3].rfind("error,,\"column \"\"rate\"\": cannot read 'abc'", 0), 0u) << out[3];
    EXPECT_EQ(out[4].rfind("error,47,calculation error,", 0), 0u) << out[4];
    EXPECT_EQ(out[7], result_alone("pvpayamount(12, 12, 240, 0.04, 100000, 0, 0)"));
}

// A call that names a column the table does not have is refused before any
// row, naming the columns there are.
TEST(Calculator, MapNamesAMissingColumn) {
    const TempFile table("loans.csv", loans);
    const Outcome r = run("--map '" + table.path + "' 'pvpayamount(12, 12, months, rate, principal, 0, 0)'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "fincalc: " + table.path +
                         " has no column \"months\"; its columns: \"term\", \"rate\", \"principal\", \"start\"\n");
}

// Records that do not read as CSV are their rows' errors; the rows after
// them are read as usual.
TEST(Calculator, MapRefusesMalformedRecords) {
    const Outcome r = run("--map - 'fvinterest(amount, 0.12, 12, 0, 12)'",
                          "amount\n"
                          "\"1000\"x\n"  // text after the closing quote
                          "1000\n"
                          "\"10\n00\"\n"    // a line end inside quotes: one field over two lines
                          "\"1000\"\"\"\n"  // a doubled quote inside quotes
                          "1000,\n"         // a field more than the header
                          "  \n"            // blanks alone: no record
                          "\"1000\n");      // a quote left open to the end
    EXPECT_EQ(r.status, 1);
    const std::string value = result_alone("fvinterest(1000, 0.12, 12, 0, 12)");
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "error: text after the closing quote of a field",
                                value,
                                "error: column \"amount\": cannot read '10 00' as one number, date, array or text",
                                "error: column \"amount\": cannot read '1000\"' as a number, date, array or text",
                                "error: the row has 2 fields where the header has 1",
                                "error: a quoted field is not closed",
                            }));
    EXPECT_NE(r.err.find("standard input line 4: column \"amount\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("standard input line 9: a quoted field is not closed"), std::string::npos) << r.err;
}

// A routine found by the name a user knows, by words of its description, or
// from a misspelt or familiar name in a call.
TEST(Calculator, FindsARoutine) {
    Outcome r = run("--search irr");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("cfpinterest     IRR (spreadsheet, numpy-financial): IRR(values, guess) is cfpinterest(", 0), 0u)
        << r.out;
    r = run("--search 'amortization schedule'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("pvschedule  Returns an array", 0), 0u) << r.out;
    r = run("--search qqqq");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no routine matches \"qqqq\""), std::string::npos) << r.err;
    r = run("--help pvpayamount");
    EXPECT_NE(r.out.find("\nas PMT (spreadsheet, numpy-financial): "), std::string::npos) << r.out;
    r = run("--help PMT");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("unknown routine \"pmt\"; did you mean pvpayamount or fvdepamount?"), std::string::npos)
        << r.err;
    r = run("'pvpayamout(12, 12, 360, 0.06, 250000, 0, 0)'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "error: unknown routine \"pvpayamout\"; did you mean pvpayamount?\n");
}

TEST(Calculator, CatalogueCommands) {
    Outcome r = run("--list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Future Value\n  fvValue(", 0), 0u);
    EXPECT_NE(r.out.find("\nStatistics\n"), std::string::npos);
    r = run("--help pvpresentvalue");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("pvPresentValue(fut_value, interest, no_periods, speriod_opt, comp_period)\n", 0), 0u);
    EXPECT_NE(r.out.find("arguments:\n  fut_value    number   the sum due at the end; 0 or more [currency]\n"
                         "  interest     number   nominal yearly discount rate"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("differs"), std::string::npos);
    // Where the arguments are not the signature's, --help says so.
    r = run("--help cfpinterest --help pvschedule");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n  cash_flows    number array  the cash flows, one per period"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("differs from the signature: takes no count"), std::string::npos);
    EXPECT_NE(r.out.find("\n  decimals     integer  how the interest parts are rounded;"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cents\ndiffers from the signature: the eighth argument"), std::string::npos) << r.out;
    for (const char *usage : {"--help", "-h"}) {
        r = run(usage);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: fincalc", 0), 0u);
        EXPECT_NE(r.out.find("exit status: 0"), std::string::npos);
    }
    r = run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("fincalc ", 0), 0u);
}

TEST(Calculator, ReadsDatesArraysAndTexts) {
    // The parser accepts every argument form; the routine decides what it takes.
    // At no interest the present value is the sum itself: here the host date's serial.
    Outcome r = run("'pvpresentvalue(2024-01-15, 0, 1, 0, 1)'");
    EXPECT_EQ(r.out, "45306\n");
    // inf, written so, is a number the routine gets (whatever it makes of it).
    r = run("'pvpresentvalue(inf, 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
    r = run("'fvinterest([1, 2], 0.12, [[1, 2], [3, 4]], 0, \"12\")'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "error 12 (argument error): argument 1 (amount): a number is needed, not an array\n");
    r = run("'fvinterest(2024-02-30, 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no such date 2024-02-30"), std::string::npos);
    r = run("'fvinterest([[1, 2], [3]], 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("the rows of an array differ in length"), std::string::npos);
}

// A pack whose tables cannot be read is refused by name, before anything
// is looked up in them.
TEST(Calculator, RefusesAPackWithBrokenTables) {
    const struct {
        const char *pack;
        const char *fault;
    } cases[] = {
        {FINCALC_FAKE_PACK_NULL_TABLE, "BDMain returned no routine table"},
        {FINCALC_FAKE_PACK_COUNT_TOO_LARGE, "its routine table counts 72 routines, more than the 71 it holds"},
        {FINCALC_FAKE_PACK_NULL_WRAPPER, "routine 0 of its table names no wrapper"},
        {FINCALC_FAKE_PACK_NULL_HOST_NAME, "routine 0 of its table has no host name"},
        {FINCALC_FAKE_PACK_NULL_CATEGORY, "entry 0 of its catalogue has no category"},
    };
    for (const auto &c : cases)
        for (const char *command : {"'fvinterest(1000, 0.12, 12, 0, 12)'", "--list"}) {
            const Outcome r = run(std::string("--pack '") + c.pack + "' " + command);
            EXPECT_EQ(r.status, 2) << c.fault << ": " << r.err;
            EXPECT_NE(r.err.find(std::string("cannot load the pack: ") + c.pack + ": " + c.fault), std::string::npos)
                << r.err;
            EXPECT_EQ(r.out, "");
        }
}

TEST(Calculator, AnEmptyPackPathIsAUsageError) {
    for (const char *arguments : {"--pack '' 'fvinterest(1000, 0.12, 12, 0, 12)'", "--pack= --list"}) {
        const Outcome r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.err.rfind("fincalc: the pack path is empty\n", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A line from standard input can carry a NUL byte; the refusal names it
// and its column, wherever it stands.
TEST(Calculator, NamesANulByte) {
    using namespace std::string_literals;
    const Outcome r = run("-",
                          "fvinterest(1000\0, 0.12, 12, 0, 12)\n"
                          "fvint\0erest(1000, 0.12, 12, 0, 12)\n"
                          "fvinterest(1000, 0.12, 12, 0, 12)\0\n"
                          "fvinterest(1000, 0.12, 12, 0, 12)  # \0 in a comment\n"s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        lines(r.out),
        (std::vector<std::string>{
            "fvinterest(1000\0, 0.12, 12, 0, 12) = error: cannot read the call: unexpected NUL byte at column 16"s,
            "fvint\0erest(1000, 0.12, 12, 0, 12) = error: cannot read the call: unexpected NUL byte at column 6"s,
            "fvinterest(1000, 0.12, 12, 0, 12)\0 = error: cannot read the call: unexpected NUL byte at column 34"s,
            "fvinterest(1000, 0.12, 12, 0, 12) = 126.8250301319697",
        }));
    EXPECT_NE(r.err.find("line 1: cannot read the call: unexpected NUL byte at column 16"), std::string::npos) << r.err;
}

// Output that does not reach standard output is a failure, whatever wrote it.
TEST(Calculator, LostOutputIsAFailure) {
    const struct {
        const char *arguments;
        const char *out;
        const char *reason;
    } cases[] = {
        {"'fvinterest(1000, 0.12, 12, 0, 12)'", "> /dev/full", "No space left on device"},
        {"'fvinterest(1000, 0.12, 12, 0, 12)'", ">&-", "Bad file descriptor"},
        {"'pvpresentvalue(-1, 0.12, 12, 0, 12)' 'nosuch(1)'", "> /dev/full", "No space left on device"},
        {"-", "> /dev/full", "No space left on device"},
        {"-", ">&-", "Bad file descriptor"},
        {"--list", "> /dev/full", "No space left on device"},
        {"--help cffvalue", ">&-", "Bad file descriptor"},
        {"--help", "> /dev/full", "No space left on device"},
        {"--version", ">&-", "Bad file descriptor"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.arguments, "fvinterest(1000, 0.12, 12, 0, 12)\n", c.out);
        EXPECT_EQ(r.status, 1) << c.arguments << " " << c.out;
        EXPECT_NE(r.err.find(std::string("cannot write to standard output (") + c.reason + ")"), std::string::npos)
            << c.arguments << " " << c.out << ": " << r.err;
    }
}

// The calculator started with standard input from `in` and output to
// `out`, its errors kept in a file; `prepare` runs in the child first.
struct Child {
    pid_t pid;
    std::string errors;
};

Child start(int in, int out, void (*prepare)()) {
    Child child{-1, testing::TempDir() + "fincalc_child_" + std::to_string(getpid()) + ".err"};
    const int err = open(child.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    child.pid = fork();
    if (child.pid == 0) {
        prepare();
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execl(FINCALC_CALCULATOR, FINCALC_CALCULATOR, "-", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(err);
    return child;
}

// Its exit status (-1 when a signal ended it) and what it wrote on standard error.
Outcome wait_for(const Child &child) {
    int raw = 0;
    waitpid(child.pid, &raw, 0);
    std::ifstream in(child.errors);
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", std::string(std::istreambuf_iterator<char>(in), {})};
    std::remove(child.errors.c_str());
    return r;
}

// A batch whose output is lost stops there: into a full disk, and into a
// pipe whose reader leaves after one line while SIGPIPE is ignored. How
// far the shared offset of standard input moved shows how much of the
// batch it read: a few buffers, not the 200,000 lines.
TEST(Calculator, ABatchStopsAtItsFirstLostLine) {
    const std::string input = testing::TempDir() + "fincalc_batch_" + std::to_string(getpid()) + ".in";
    const std::string call = "fvinterest(1000, 0.12, 12, 0, 12)\n";
    const off_t size = off_t(call.size()) * 200000;
    {
        std::ofstream batch(input);
        for (int i = 0; i < 200000; ++i) batch << call;
    }
    for (const bool pipe_out : {false, true}) {
        const int in = open(input.c_str(), O_RDONLY | O_CLOEXEC);
        int ends[2] = {-1, -1};
        if (pipe_out) ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        else ends[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
        const Child child = start(in, ends[1], [] { signal(SIGPIPE, SIG_IGN); });
        close(ends[1]);
        if (pipe_out) {
            char c = 0;
            while (read(ends[0], &c, 1) == 1 && c != '\n') {
            }
            close(ends[0]);
        }
        const Outcome r = wait_for(child);
        const off_t read_so_far = lseek(in, 0, SEEK_CUR);
        close(in);
        const std::string reason = pipe_out ? "(Broken pipe)" : "(No space left on device)";
        EXPECT_EQ(r.status, 1) << reason;
        EXPECT_NE(r.err.find("cannot write to standard output " + reason + "; the batch stops here"), std::string::npos)
            << r.err;
        EXPECT_LT(read_so_far, size / 20) << reason;
    }
    std::remove(input.c_str());
}

// A call of ten million arguments, 20 MB, is refused at the 256th, as it is
// read: under a limit of 8 times the line on the calculator's address
// space it gets its line and its reason, not an out-of-memory failure.
TEST(Calculator, ArgumentListsAreRefusedAsRead) {
    const std::string base = testing::TempDir() + "fincalc_arguments_" + std::to_string(getpid());
    std::string line = "fvinterest(";
    for (int i = 1; i < 10000000; ++i) line += "1,";
    line += "1)\n";
    std::ofstream(base + ".in") << line;
    const int in = open((base + ".in").c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    static rlim_t limit;
    limit = rlim_t(8 * line.size());
#ifdef __SANITIZE_ADDRESS__
    // A sanitized calculator reserves terabytes of address space for its
    // shadow: it is held to the refusal alone.
    limit = RLIM_INFINITY;
#endif
    const Child child = start(in, out, [] {
        const rlimit address_space{limit, limit};
        setrlimit(RLIMIT_AS, &address_space);
    });
    close(in);
    close(out);
    const Outcome r = wait_for(child);
    std::ifstream written(base + ".out");
    const std::string result(std::istreambuf_iterator<char>(written), {});
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    const std::string refusal = " = error: cannot read the call: a call takes at most 255 arguments at column 522\n";
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_GE(result.size(), refusal.size()) << r.err;
    EXPECT_EQ(result.substr(result.size() - refusal.size()), refusal) << result.substr(result.size() - 100);
    EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 1);
}

}  // namespace

namespace {

// A line of 100 rows of 65535 numbers (13 MB) costs memory in proportion to
// it: a few dozen bytes a number over the whole call, not the hundreds a
// value a number would take.
TEST(Calculator, LargeLineMemoryIsInProportion) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a sanitized calculator keeps shadow memory beside every block";
#endif
    const std::string line = large_call(100, 65535);
    std::ofstream(testing::TempDir() + "fincalc_large.in") << line << "\n";
    const std::string command = std::string("'") + FINCALC_CALCULATOR + "' - < '" + testing::TempDir() +
                                "fincalc_large.in' > /dev/null";
    struct rusage before {};
    getrusage(RUSAGE_CHILDREN, &before);
    ASSERT_EQ(std::system(command.c_str()), 0);
    struct rusage after {};
    getrusage(RUSAGE_CHILDREN, &after);
    std::remove((testing::TempDir() + "fincalc_large.in").c_str());
    const double peak_bytes = double(after.ru_maxrss) * 1024;
    const double numbers = 100.0 * 65535;
    RecordProperty("peak_kb", int(after.ru_maxrss));
    EXPECT_LT(peak_bytes / numbers, 80) << after.ru_maxrss << " kB at the peak for " << line.size() << " bytes";
}

}  // namespace
