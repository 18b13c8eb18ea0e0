// The fincalc calculator, run as a user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Drives the calculator binary through the shell and checks its exit status and both output
// streams. Each test hands shell words, and sometimes standard input, to run, which goes through
// temporary files and returns an Outcome to compare. The tests pin the exit codes: 0 even when a
// routine answers with an error value, 1 when a call or name cannot be understood, 2 when the pack
// does not load.
struct Outcome {
    // Exit code of the command, or -1 when it did not exit normally.
    int status;
    std::string out, err;
};

// Runs the calculator with `arguments` (shell words) and `input` on stdin.
Outcome run(const std::string &arguments, const std::string &input = "") {
    // The process id keeps parallel test processes apart. Calls within one process reuse the same
    // three names, so they must run one after another.
    const std::string base = testing::TempDir() + "fincalc_cli_" + std::to_string(getpid());
    {
        // The temporary stream closes at the end of the statement, so the input is on disk before
        // the shell opens it.
        std::ofstream(base + ".in") << input;
    }
    // The paths are quoted here but the arguments are not, so the shell splits them; callers must
    // quote each call, whose parentheses and spaces the shell would otherwise interpret.
    const std::string command = std::string("'") + FINCALC_CALCULATOR + "' " + arguments + " < '" + base +
                                ".in' > '" + base + ".out' 2> '" + base + ".err'";
    // This is a wait status, not an exit code, hence the macros below.
    const int raw = std::system(command.c_str());
    auto slurp = [](const std::string &path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + ".out"), slurp(base + ".err")};
    for (const char *ext : {".in", ".out", ".err"}) std::remove((base + ext).c_str());
    return r;
}

TEST(Calculator, EvaluatesACall) {
    const Outcome r = run("'fvinterest(1000, 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "126.8250301319697\n");  // 1000 (1.01^12 - 1), shortest text that reads back
}

TEST(Calculator, ReportsHostErrorsByName) {
    // A routine's error is a result like any other: it goes to standard output, one line per call,
    // in argument order.
    const Outcome r = run("'pvpresentvalue(-1, 0.12, 12, 0, 12)' 'fvgrowthtime(1, \"x\", 1, 0, 12)'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "error 47 (calculation error)\nerror 12 (argument error)\n");
}

TEST(Calculator, BatchKeepsGoingAndFailsAtTheEnd) {
    const Outcome r = run("-",
                      "# lump sums\n"
                      "pvpresentvalue(1000, 0.12, 12, 0, 12)\n"
                      "fvinterest(1000, 0.12\n"
                      "nosuch(1)\n"
                      "fvinterest(1)\n"
                      "\n"
                      "fvgrowthrate(2000, 12, 1000, 0)\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("pvpresentvalue(1000, 0.12, 12, 0, 12) = 887.4492252651537\n"), std::string::npos);
    // This call comes after all three bad lines, so its result shows that the batch went on.
    EXPECT_NE(r.out.find("fvgrowthrate(2000, 12, 1000, 0) = "), std::string::npos);
    EXPECT_NE(r.err.find("line 3: cannot read the call"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: unknown routine \"nosuch\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 5: \"fvinterest\" takes 5 arguments, 1 given"), std::string::npos) << r.err;
}

TEST(Calculator, CatalogueCommands) {
    Outcome r = run("--list");
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.out.rfind("Future Value\n  fvValue(", 0), 0u);
    EXPECT_NE(r.out.find("\nStatistics\n"), std::string::npos);
    r = run("--help pvpresentvalue");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("pvPresentValue(fut_value, interest, no_periods, speriod_opt, comp_period)\n", 0), 0u);
    r = run("--help nosuch");
    EXPECT_EQ(r.status, 1);
}

TEST(Calculator, ReadsDatesArraysAndTexts) {
    // The parser accepts every argument form; the routine decides what it takes.
    // At no interest the present value is the sum itself: here the host date's serial.
    Outcome r = run("'pvpresentvalue(2024-01-15, 0, 1, 0, 1)'");
    EXPECT_EQ(r.status, 0);
    // 2024-01-15 is day 45306 of the host's calendar.
    EXPECT_EQ(r.out, "45306\n");
    // The arrays and the text are parsed, so the refusal comes from the routine and the status
    // stays 0.
    r = run("'fvinterest([1, 2], 0.12, [[1, 2], [3, 4]], 0, \"12\")'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "error 12 (argument error)\n");
    r = run("'fvinterest(2024-02-30, 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no such date 2024-02-30"), std::string::npos);
    // Rows of unequal length do not make a table.
    r = run("'fvinterest([[1, 2], [3]], 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 1);
}

TEST(Calculator, AnotherPackOrNone) {
    const Outcome r = run("--pack /nonexistent/libfincalc.so 'fvinterest(1000, 0.12, 12, 0, 12)'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot load the pack"), std::string::npos);
}

}  // namespace
