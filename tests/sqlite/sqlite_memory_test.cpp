// The SQL host when memory runs short or an argument is hostile: every C++
// allocation of a call is failed in turn, and large arguments are run in
// child processes under an address-space limit or with their peak memory
// measured. No failure may end the process; each is a SQL error.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// Every operator new of the process (the extension's too) can be told to
// fail its k-th call from now.
namespace {
long allocations_before_failure = -1;  // -1: none fails
bool allocation_failed = false;
}  // namespace

void *operator new(std::size_t size) {
    if (allocations_before_failure == 0) {
        allocations_before_failure = -1;
        allocation_failed = true;
        throw std::bad_alloc();
    }
    if (allocations_before_failure > 0) --allocations_before_failure;
    if (void *p = std::malloc(size > 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

sqlite3 *open_database() {
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return nullptr;
    sqlite3_enable_load_extension(db, 1);
    return db;
}

// Loads the extension; false with the error in `text`. Like first_value
// below, it makes no allocation of its own that a failure could hit.
bool load(sqlite3 *db, char (&text)[256]) {
    char *err = nullptr;
    const int rc = sqlite3_load_extension(db, FINCALC_SQLITE_EXTENSION, nullptr, &err);
    std::snprintf(text, sizeof text, "%s", rc == SQLITE_OK ? "" : err != nullptr ? err : "(no message)");
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

// The first column of the first row of `sql` as text, or "error: <message>",
// written into `text` so that reading it allocates nothing.
void first_value(sqlite3 *db, const char *sql, char (&text)[256]) {
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) std::snprintf(text, sizeof text, "%s", sqlite3_column_text(stmt, 0));
    else std::snprintf(text, sizeof text, "error: %s", sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
}

// The query on a fresh connection with the k-th allocation failing, for
// k = 0, 1, ... until the query makes fewer than k allocations: each failure
// is SQLite's out-of-memory error, and the run without one gives the answer
// of a run with nothing failing. (That run's connection keeps the extension
// loaded, as a process that uses it does.)
void fail_each_allocation(const char *sql, const char *or_else = nullptr, bool allocates = true) {
    char expected[256];
    sqlite3 *reference = open_database();
    ASSERT_TRUE(load(reference, expected)) << expected;
    first_value(reference, sql, expected);
    ASSERT_NE(std::strncmp(expected, "error", 5), 0) << sql << ": " << expected;
    for (long k = 0;; ++k) {
        sqlite3 *db = open_database();
        char text[256];
        ASSERT_TRUE(load(db, text)) << text;
        allocation_failed = false;
        allocations_before_failure = k;
        first_value(db, sql, text);
        allocations_before_failure = -1;
        sqlite3_close(db);
        if (!allocation_failed) {
            if (allocates) {
                EXPECT_GT(k, 0) << sql << ": no allocation to fail";
            }
            EXPECT_STREQ(text, expected) << sql;
            break;
        }
        if (or_else != nullptr && std::strcmp(text, or_else) == 0) continue;
        EXPECT_STREQ(text, "error: out of memory") << sql << ", allocation " << k;
    }
    sqlite3_close(reference);
}

TEST(SqlMemory, EachFailedAllocationIsAnOutOfMemoryError) {
    fail_each_allocation("SELECT cfpvalue(0.12, 12, '[100, 200, 300]', 0, 0, 12)");
    fail_each_allocation("SELECT cfpvalue(0.12, 12, '[[100, 200], [300, 400]]', 0, 0, 12)");
    // Numbers and dates are read without allocating, from text too.
    fail_each_allocation("SELECT dtperiods('2024-01-15', '2034-01-15', 2)", nullptr, false);
    fail_each_allocation("SELECT dtperiods('2024-01-15 10:30:45.5', '2034-01-15T08:00', '2')", nullptr, false);
    fail_each_allocation("SELECT pvpayamount(12, 12, ' 360 ', '0.06', '2.5e5', 0, 0)", nullptr, false);
    fail_each_allocation("SELECT cfpvalue(0.12, 12, '[\"100\", \"2024-01-15 10:30\"]', 0, 0, 12)");
    fail_each_allocation("SELECT count(*) FROM expsmooth_rows('[1, 2, 3, 4, 5]', '[1, 2, 1]')");
    fail_each_allocation("SELECT count(*) FROM fincalc_routines");
}

// An array result is built through the host's services, which refuse when
// they cannot allocate: the pack then reports the array error.
TEST(SqlMemory, EachFailedAllocationOfAnArrayResultIsAnError) {
    fail_each_allocation("SELECT pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2)",
                         "error: pvschedule: array error (4803)");
    fail_each_allocation("SELECT count(*) FROM pvschedule_rows(12, 12, 3, 0.12, 1000, 0, 340.02, 2)",
                         "error: pvschedule: array error (4803)");
}

TEST(SqlMemory, EachFailedAllocationOfALoadIsAnOutOfMemoryError) {
    sqlite3 *kept = open_database();  // keeps the extension loaded, as a process that uses it does
    char text[256];
    ASSERT_TRUE(load(kept, text)) << text;
    for (long k = 0;; ++k) {
        sqlite3 *db = open_database();
        allocation_failed = false;
        allocations_before_failure = k;
        load(db, text);
        allocations_before_failure = -1;
        if (!allocation_failed) {
            EXPECT_STREQ(text, "");
            first_value(db, "SELECT pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)", text);
            EXPECT_STREQ(text, "1498.87631288188");
            sqlite3_close(db);
            break;
        }
        EXPECT_STREQ(text, "error during initialization: fincalc: out of memory") << "allocation " << k;
        sqlite3_close(db);
    }
    sqlite3_close(kept);
}

// ---- Large arguments in a child process --------------------------------------

// Sanitizers reserve address space far beyond any limit here, and keep
// shadow memory that peak figures would count.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "sanitizers reserve and shadow memory"
#else
#define SKIP_UNDER_SANITIZERS() (void)0
#endif

struct Child {
    int signal = 0;      // the signal that ended it, 0 when it exited
    std::string answer;  // as first_value gives it
    long peak_kb = 0;    // its peak resident memory
};

// The child's part: like any C host, it has no handler for an exception
// that comes out of SQLite.
[[noreturn]] void run_child(const char *sql, rlim_t address_space, int out) noexcept {
    const struct rlimit limit = {address_space, address_space};
    if (address_space > 0) setrlimit(RLIMIT_AS, &limit);
    char text[256] = "cannot open a database";
    if (sqlite3 *db = open_database(); db != nullptr && load(db, text)) first_value(db, sql, text);
    const ssize_t written = write(out, text, std::strlen(text));
    _exit(written >= 0 ? 0 : 1);
}

// Runs `sql` in a child process on a connection of its own with the
// extension loaded, with at most `address_space` bytes of address space (0
// for no limit).
Child in_child(const std::string &sql, rlim_t address_space = 0) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {-1, "no pipe", 0};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        run_child(sql.c_str(), address_space, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    Child child;
    char buffer[256];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) child.answer.append(buffer, size_t(n));
    close(pipe_ends[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    child.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    child.peak_kb = usage.ru_maxrss;
    return child;
}

// Texts that SQLite builds: n ones as a JSON list, and n '[' in a row.
std::string ones(long n) {
    return "'[' || rtrim(replace(hex(zeroblob(" + std::to_string(n) + ")), '00', '1,'), ',') || ']'";
}
std::string brackets(long n) { return "replace(hex(zeroblob(" + std::to_string(n) + ")), '00', '[')"; }

// 15 MB and 50 MB of '[' and a 100 MB list as arguments: under an
// address-space limit of 1 GB each is a SQL error, where reading them into a
// document first took more than that and ended the process.
TEST(SqlMemory, HostileArgumentsUnderAMemoryLimitAreSqlErrors) {
    SKIP_UNDER_SANITIZERS();
    const struct {
        std::string sql, answer;
    } cases[] = {
        {"SELECT cffvalue(12, 0, " + brackets(15000000) + ", 0, 0, 12)",
         "error: cffvalue: argument 3: array elements are numbers or 'YYYY-MM-DD' dates"},
        {"SELECT cfpvalue(0.12, 12, " + brackets(50000000) + ", 0, 0, 12)",
         "error: cfpvalue: argument 3: array elements are numbers or 'YYYY-MM-DD' dates"},
        {"SELECT cfpvalue(0.12, 12, " + ones(50000000) + ", 0, 0, 12)",
         "error: cfpvalue: argument 3: an array extent is beyond 65535"},
    };
    for (const auto &c : cases) {
        const Child child = in_child(c.sql, rlim_t(1) << 30);
        EXPECT_EQ(child.signal, 0) << c.sql;
        EXPECT_EQ(child.answer, c.answer) << c.sql;
    }
}

// What a hostile argument costs beyond building its text (the same text's
// length() in another child): a list refused at its 65536th element and a
// third level of '[' cost next to nothing; an unterminated 50 MB string,
// which the parser buffers whole, at most four times its length.
TEST(SqlMemory, HostileArgumentsCostLittleBeyondTheirText) {
    SKIP_UNDER_SANITIZERS();
    const struct {
        std::string text;
        double megabytes, allowed_ratio;
    } cases[] = {
        {ones(50000000), 100, 0.25},
        {brackets(50000000), 50, 0.25},
        {"'[\"' || replace(hex(zeroblob(25000000)), '00', 'x')", 50, 4},
    };
    for (const auto &c : cases) {
        const Child built = in_child("SELECT length(" + c.text + ")");
        const Child called = in_child("SELECT cfpvalue(0.12, 12, " + c.text + ", 0, 0, 12)");
        ASSERT_EQ(called.signal, 0) << called.answer;
        const double excess_mb = double(called.peak_kb - built.peak_kb) / 1024;
        EXPECT_LT(excess_mb, c.allowed_ratio * c.megabytes)
            << called.answer << ": " << called.peak_kb << " kB at the peak, " << built.peak_kb << " kB for the text";
    }
}

}  // namespace
