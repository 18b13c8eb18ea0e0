// The SQL host, through real SQLite: the extension is loaded into an
// in-memory database and every routine is run as SQL.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
// Without it sqlite3ext.h would redirect names such as sqlite3_open through an API pointer that an
// extension receives at its load. It has to stand before that include.
#define SQLITE_CORE 1  // the layout of the API table, without the extension's macros
#include <sqlite3ext.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_calls.h"

namespace {

using nlohmann::json;

// Each test gets a fresh in-memory database with the extension loaded, so tables made in one test
// are not seen in another.
class Sql : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // SQLite refuses sqlite3_load_extension on a connection until this has been switched on.
        sqlite3_enable_load_extension(db_, 1);
        char *err = nullptr;
        ASSERT_EQ(sqlite3_load_extension(db_, FINCALC_SQLITE_EXTENSION, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
    }
    // Runs even when SetUp stops at a failed assertion. sqlite3_close will not close a connection
    // that still has open statements, so rows() must finalize what it prepares.
    void TearDown() override { sqlite3_close(db_); }

    // The first column of every row of `sql`, as text; an error gives
    // "error: <message>" as its only row.
    std::vector<std::string> rows(const std::string &sql, const std::vector<hostcalls::Arg> &args = {}) {
        sqlite3_stmt *stmt = nullptr;
        // A failed prepare leaves stmt null, so there is nothing to finalize on this path. A wrong
        // number of arguments is reported here, before a row is computed.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return {"error: " + std::string(sqlite3_errmsg(db_))};
        // SQL parameters count from 1, the vector from 0.
        for (size_t i = 0; i < args.size(); ++i) bind(stmt, int(i) + 1, args[i]);
        std::vector<std::string> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out.push_back(column_text(stmt, 0));
        // An error after some rows discards them, so a partial result cannot pass for a complete
        // one. The message is copied at once, before another call on the connection can replace
        // it.
        if (rc != SQLITE_DONE) out = {"error: " + std::string(sqlite3_errmsg(db_))};
        sqlite3_finalize(stmt);
        return out;
    }
    // For queries of a single row. Any other count gives a text such as "(0 rows)", which then
    // shows in the failed comparison.
    std::string one(const std::string &sql, const std::vector<hostcalls::Arg> &args = {}) {
        const auto r = rows(sql, args);
        return r.size() == 1 ? r[0] : std::string("(") + std::to_string(r.size()) + " rows)";
    }

    // Numbers are bound as REAL, so a 12 reaches the routine as 12.0. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the argument need not outlive the call.
    static void bind(sqlite3_stmt *stmt, int at, const hostcalls::Arg &a) {
        if (a.is_number) sqlite3_bind_double(stmt, at, a.number);
        else sqlite3_bind_text(stmt, at, a.text.c_str(), -1, SQLITE_TRANSIENT);
    }

    // Numbers in their shortest round-trip form; texts (JSON arrays) as they are.
    static std::string column_text(sqlite3_stmt *stmt, int column) {
        // The type is asked before the value is read, because reading a column as text may convert
        // it.
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT: return hostcalls::shortest(sqlite3_column_double(stmt, column));
        default: break;
        }
        // SQLite owns this text and may release it at the next step; building the returned string
        // copies it in time.
        return reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    }

    sqlite3 *db_ = nullptr;
};

// The calculator's value for a call, as JSON.
json calculator_value(const std::string &call) {
    // With exceptions off, text that is not JSON gives a discarded value instead of a throw. An
    // answer without "value" is returned whole, so a failed comparison shows what the calculator
    // said.
    const json answer = json::parse(hostcalls::calculator(call), nullptr, false);
    return answer.is_object() && answer.contains("value") ? answer["value"] : answer;
}

TEST_F(Sql, EveryRoutineAnswersAsTheCalculatorDoes) {
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        std::string sql = "SELECT " + call.name + "(";
        // One placeholder per argument: three arguments give "name(?, ?, ?)". Binding them avoids
        // quoting array texts in SQL.
        for (size_t i = 0; i < call.args.size(); ++i) sql += i ? ", ?" : "?";
        sql += ")";
        const std::string answer = one(sql, call.args);
        // An error becomes a JSON string, as its text would not parse; other answers are parsed as
        // a number or an array.
        const json got = answer.rfind("error: ", 0) == 0 ? json(answer) : json::parse(answer);
        // Compared as JSON, so 20 and 20.0 are equal and the spacing of an array does not matter.
        EXPECT_EQ(got, calculator_value(call.line)) << call.line;
    }
}

// The messages come from three layers. Those with a code in brackets, such as (12), are the
// pack's; those with just an argument position are about reading the SQL value; the last is
// SQLite's own, for a call with three of seven arguments.
TEST_F(Sql, HostErrorsAreSqlErrorsNamingRoutineAndCode) {
    const struct {
        const char *sql, *message;
    } cases[] = {
        {"SELECT pvvalue(12, 12, 12, 'twelve', 100, 0, 0)",
         "error: pvvalue: argument error (12): argument 4 (interest): twelve is not a number"},
        {"SELECT cfpvalue(0.12, 12, '[]', 0, 0, 12)",
         "error: cfpvalue: memory error (21): argument 3 (cash_flows): the array has no elements"},
        {"SELECT pvpresentvalue(1000, 0.12, 12, 0, 400)",
         "error: pvpresentvalue: calculation error (47): fspvsa gave -4: comp_period not in 0..365 (here "
         "comp_period 400)"},
        {"SELECT cfpescinterest(50, 1, 100, 3, 1, 0, 0, 0)",
         "error: cfpescinterest: no convergence (24): fscfpie gave 1: more than 100 steps, or 4 pull-backs at the "
         "ends"},
        {"SELECT pvschedule(12, 12, 70000, 0.12, 1000, 0, 340.02, 2)",
         "error: pvschedule: array error (4803): the result needs 70000 rows and 3 columns, more than the 65535 a "
         "host array holds along an index"},
        {"SELECT cfpvalue(0.12, 12, '[100, 200', 0, 0, 12)",
         "error: cfpvalue: argument 3: malformed JSON array"},
        {"SELECT cfpvalue(0.12, 12, '[[1, 2], [3]]', 0, 0, 12)",
         "error: cfpvalue: argument 3: the rows of a two-dimensional array have one length"},
        {"SELECT cfpvalue(0.12, 12, '[1, \"x\"]', 0, 0, 12)",
         "error: cfpvalue: argument 3: array elements are numbers or 'YYYY-MM-DD' dates"},
        {"SELECT cfpvalue(0.12, 12, '[[[1]]]', 0, 0, 12)",
         "error: cfpvalue: argument 3: array elements are numbers or 'YYYY-MM-DD' dates"},
        // The first fault in the text decides, here before the missing bracket.
        {"SELECT cfpvalue(0.12, 12, '[[1], 2', 0, 0, 12)",
         "error: cfpvalue: argument 3: a two-dimensional array is a list of rows"},
        {"SELECT pvvalue(12, 12, 12, x'00', 100, 0, 0)",
         "error: pvvalue: argument 4: a blob is not a value of this library"},
        {"SELECT dtperiods('2023-02-29', '2024-01-15', 2)",
         "error: dtperiods: argument error (12): argument 1 (start_date): 2023-02-29 is not a date"},
        {"SELECT pvvalue(12, 12, 12)", "error: wrong number of arguments to function pvvalue()"},
    };
    for (const auto &c : cases) EXPECT_EQ(one(c.sql), c.message) << c.sql;
}

// The failures users meet, each a SQL error with the routine, the code and
// the pack's reason; a text the routine refused is quoted as given. (SQLite
// has no NaN: 0.0 / 0 is NULL, and a NULL argument gives NULL.)
TEST_F(Sql, ErrorsSayWhy) {
    // These messages leave out the "error: " that rows() puts in front; the loop below adds it.
    const struct {
        const char *sql, *message;
    } cases[] = {
        {"SELECT pvpayamount(12, 12, 360, 0, 250000, 0, 0)",
         "pvpayamount: calculation error (47): fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or "
         "pres_value not above 0 (here no_pays 360, interest 0, pres_value 250000)"},
        {"SELECT pvpayamount(12, 12, 360, 0.06, 250000, 0, 2)",
         "pvpayamount: calculation error (47): fspvp gave -2: timing neither 0 nor 1 (here timing 2)"},
        {"SELECT dtperiods('2024-07-15', '2024-01-15', 2)",
         "dtperiods: calculation error (47): fspfd gave -2: start_date after end_date (here start_date 2024-07-15, "
         "end_date 2024-01-15)"},
        {"SELECT pvpayamount(12, 12, 360, 0.06, -250000, 0, 0)",
         "pvpayamount: calculation error (47): fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or "
         "pres_value not above 0 (here no_pays 360, interest 0.06, pres_value -250000)"},
        {"SELECT dtfperiods('2024-01-15', '2024-07-15', 360)",
         "dtfperiods: calculation error (47): fspf3 gave -1: periods not one of 0, 1, 2, 4, 6, 12, 24 and 365 (here "
         "periods 360)"},
        {"SELECT pvvalue(12, 12, 360, 'x', 100, 0, 0)",
         "pvvalue: argument error (12): argument 4 (interest): x is not a number"},
        {"SELECT cfpvalue(0.1, 1, '[]', 0, 0, 1)",
         "cfpvalue: memory error (21): argument 3 (cash_flows): the array has no elements"},
        {"SELECT dtperiods('2023-02-30', '2024-01-15', 2)",
         "dtperiods: argument error (12): argument 1 (start_date): 2023-02-30 is not a date"},
        {"SELECT cfcmpxpvalue(12, '[100, 200]', 'twice', '[0.05, 0.05]', 0, 12)",
         "cfcmpxpvalue: argument error (12): argument 3 (no_periods): twice is not an array"},
        {"SELECT * FROM pvschedule_rows(12, 12, 3, 0, 1000, 0, 340.02, 2)",
         "pvschedule: calculation error (47): fspvpc gave -1: no_pays below 2, interest not above 0 or above 1, or "
         "pres_value or amount not above 0 (here no_pays 3, interest 0, pres_value 1000, amount 340.02)"},
    };
    for (const auto &c : cases) EXPECT_EQ(one(c.sql), std::string("error: ") + c.message) << c.sql;
    EXPECT_EQ(one("SELECT pvpayamount(12, 12, 0.0 / 0, 0.06, 250000, 0, 0)"), "NULL");
}

// An array argument gives the pack the numbers of the list it stands for:
// a list of rows by its first index fastest, numbers as JSON writes them,
// dates as serial days (2024-01-15 is day 45306).
TEST_F(Sql, ArrayArgumentsAsTheListsTheyStandFor) {
    const struct {
        const char *array, *list;
    } cases[] = {
        {"[[1, 2], [3, 4]]", "[1, 3, 2, 4]"},
        {"[[1, 2, 3], [4, 5, 6]]", "[1, 4, 2, 5, 3, 6]"},
        {"[[1], [2], [3]]", "[1, 2, 3]"},
        {"[[1, 2, 3]]", "[1, 2, 3]"},
        {" \n[ 1 ,2 ]\t", "[1, 2]"},
        {"[1e2, 1.5E+3, 25e-1, 18446744073709551615]", "[100, 1500, 2.5, 1.8446744073709552e19]"},
        {"[\"2024-01-15\", \"\\u0032024-01-16\", 3]", "[45306, 45307, 3]"},
        {"[[\"2024-01-15\", 1], [2, 3]]", "[45306, 2, 1, 3]"},
    };
    for (const auto &c : cases) {
        // Both texts go through the same call. Flows are discounted by their position, so elements
        // read in another order would change the value.
        const std::string call = "SELECT cfpvalue(0.12, 12, ?, 0, 0, 12)";
        EXPECT_EQ(one(call, {{false, 0, c.array}}), one(call, {{false, 0, c.list}})) << c.array;
    }
}

// Along each index an array holds 65535 elements; the 65536th is refused.
TEST_F(Sql, ArrayArgumentsHoldAtMost65535AlongEachIndex) {
    // n elements as a JSON list, built by SQLite.
    const auto repeated = [](const char *element, long n) {
        // zeroblob(3) in hex is 000000; each 00 becomes "1,", giving "1,1,1,", then rtrim drops
        // the last comma and the brackets make [1,1,1]. The element must not contain a single
        // quote, as it is placed inside an SQL literal.
        return "'[' || rtrim(replace(hex(zeroblob(" + std::to_string(n) + ")), '00', '" + element + ",'), ',') || ']'";
    };
    // The array is an SQL expression and not a value, so it is spliced into the query instead of
    // bound.
    const auto value = [&](const std::string &array) {
        return one("SELECT cfpvalue(0.12, 12, " + array + ", 0, 0, 12)");
    };
    // 65535 flows of 1 at 1 % a period: (1 - 1.01^-65535) / 0.01, all but 100.
    EXPECT_NEAR(std::stod(value(repeated("1", 65535))), 100, 1e-9);
    // The limit is tried along both indexes: here 65535 rows of one element, below one row of
    // 65535. Each must give the value of the plain list.
    EXPECT_EQ(value(repeated("[1]", 65535)), value(repeated("1", 65535)));
    EXPECT_EQ(value("'[' || " + repeated("1", 65535) + " || ']'"), value(repeated("1", 65535)));
    const std::string refused = "error: cfpvalue: argument 3: an array extent is beyond 65535";
    // One element more is refused in all three shapes: the plain list, the column and the single
    // row.
    EXPECT_EQ(value(repeated("1", 65536)), refused);
    EXPECT_EQ(value(repeated("[1]", 65536)), refused);
    EXPECT_EQ(value("'[' || " + repeated("1", 65536) + " || ']'"), refused);
}

// The extension takes SQLite's API table at its first load; a load through
// another copy of SQLite in the process is refused, and the connections
// loaded before go on working.
TEST_F(Sql, LoadThroughAnotherSqliteIsRefused) {
    // The answer is taken before the refused load, to be compared with the one after it.
    const std::string payment = "SELECT pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)", before = one(payment);
    // SetUp has loaded this library already, so dlopen gives another reference to the same image,
    // with the state the first load left in it.
    void *extension = dlopen(FINCALC_SQLITE_EXTENSION, RTLD_NOW);
    ASSERT_NE(extension, nullptr) << dlerror();
    using Init = int (*)(sqlite3 *, char **, const sqlite3_api_routines *);
    // The entry point is called directly, because sqlite3_load_extension would pass the API table
    // of the SQLite that this test links.
    const auto init = reinterpret_cast<Init>(dlsym(extension, "sqlite3_fincalcsqlite_init"));
    ASSERT_NE(init, nullptr);
    // A second table at another address stands for the other SQLite. Of its entries mprintf alone
    // is filled in, for the message; the rest are null, so the refusal has to come before one of
    // them is called.
    sqlite3_api_routines other{};
    other.mprintf = sqlite3_mprintf;
    char *err = nullptr;
    EXPECT_EQ(init(db_, &err, &other), SQLITE_ERROR);
    EXPECT_STREQ(err, "fincalc: loaded already through another SQLite library in this process");
    sqlite3_free(err);
    EXPECT_EQ(one(payment), before);
    // Gives back this test's reference; the one taken by the load in SetUp keeps the library
    // mapped for the connection.
    dlclose(extension);
}

TEST_F(Sql, NullGivesNull) {
    EXPECT_EQ(one("SELECT pvvalue(12, 12, 12, NULL, 100, 0, 0)"), "NULL");
    // The table form gives no rows for a NULL argument, where the scalar form gives one NULL.
    EXPECT_EQ(rows("SELECT * FROM pvschedule_rows(12, 12, 3, 0.12, NULL, 0, 340.02, 2)").size(), 0u);
}

TEST_F(Sql, DatesAsTextOrSerialDays) {
    // 2024-01-15 is serial day 45306 of the host calendar.
    EXPECT_EQ(one("SELECT dtperiods('2024-01-15', '2034-01-15', 2)"), "20");
    // Ten years of two periods each are 20. The two forms of date can be mixed in one call.
    EXPECT_EQ(one("SELECT dtperiods(45306, '2034-01-15', 2)"), "20");
}

TEST_F(Sql, ScheduleAsRows) {
    // At 1 % a month the first interest is 10.00, so 340.02 repays 330.02 and leaves 669.98. The
    // second interest is 6.6998, rounded to 6.70. The last row repays the whole remaining 336.66,
    // which with 3.37 of interest makes 340.03, a cent above the given payment, and the balance
    // ends at zero.
    EXPECT_EQ(rows("SELECT printf('%d %.2f %.2f %.2f', i, interest, principal, balance) "
                   "FROM pvschedule_rows(12, 12, 3, 0.12, 1000, 0, 340.02, 2)"),
              (std::vector<std::string>{"0 10.00 330.02 669.98", "1 6.70 333.32 336.66",
                                        "2 3.37 336.66 0.00"}));
    // The principal parts repay the loan.
    EXPECT_EQ(one("SELECT round(sum(principal), 2) FROM pvschedule_rows(12, 12, 3, 0.12, 1000, 0, 340.02, 2)"),
              "1000");
    // The table form takes its arguments as constraints on hidden columns, so a missing one is
    // found while the query is planned. The message is therefore not the one about the number of
    // arguments that the scalar form gives.
    EXPECT_EQ(one("SELECT count(*) FROM pvschedule_rows(12, 12, 3, 0.12, 1000, 0, 340.02)"),
              "error: no query solution");
}

TEST_F(Sql, CatalogueAsTable) {
    // Adding or removing a routine changes this count, and with it the 71 expected in the next
    // test.
    EXPECT_EQ(one("SELECT count(*) FROM fincalc_routines"), "71");
    // The signature keeps mixed case while name is lower case, so lookups by name use pvvalue. The
    // arity of 7 is the number of names in the brackets.
    EXPECT_EQ(one("SELECT signature || ' | ' || category || ' | ' || arity FROM fincalc_routines "
                  "WHERE name = 'pvvalue'"),
              "pvValue(comp_period, pay_period, no_payments, interest, amount, speriod_opt, timing) | "
              "Present Value | 7");
}

TEST_F(Sql, TheCatalogueFindsARoutineByItsFamiliarNameAndExplainsItsArguments) {
    // Putting ", " around the list makes its first and last names match like the others, and makes
    // the match a whole name: IRR does not find an entry XIRR. group_concat would show a second
    // routine that claims the name.
    EXPECT_EQ(one("SELECT group_concat(name, ' ') FROM fincalc_routines "
                  "WHERE ', ' || familiar_names || ', ' LIKE '%, IRR, %'"),
              "cfpinterest");
    // Takes the part of the text before its first colon.
    EXPECT_EQ(one("SELECT substr(familiar, 1, instr(familiar, ':') - 1) FROM fincalc_routines "
                  "WHERE name = 'pvpayamount'"),
              "PMT (spreadsheet, numpy-financial)");
    EXPECT_EQ(one("SELECT arguments FROM fincalc_routines WHERE name = 'dtperiods'"),
              "start_date date, end_date date, periods integer");
    // The note is NULL for a routine that has none, so this count changes when a note is added or
    // dropped.
    EXPECT_EQ(one("SELECT count(*) FROM fincalc_routines WHERE note IS NOT NULL"), "5");
    // One line of explanation for every argument of every routine.
    EXPECT_EQ(one("SELECT count(*) FROM fincalc_routines WHERE arity = "
                  "length(arguments_explained) - length(replace(arguments_explained, char(10), '')) + 1"),
              "71");
    EXPECT_EQ(one("SELECT arguments_explained LIKE 'comp_period (integer): compounding periods per year%' "
                  "FROM fincalc_routines WHERE name = 'pvpayamount'"),
              "1");
}

TEST_F(Sql, ArraysFromRowsWithJsonGroupArray) {
    // The columns have no declared type, so the amounts stay integers and reach the JSON array as
    // 100 and not 100.0.
    rows("CREATE TABLE flows(account, day, amount)");
    rows("INSERT INTO flows VALUES (1, 3, 300), (1, 1, 100), (1, 2, 200), (2, 1, 50)");
    // The rows were inserted out of order and with a second account. The inner query picks account
    // 1 and sorts by day before the array is built, which gives [100, 200, 300].
    EXPECT_EQ(one("SELECT cfpvalue(0.12, 12, (SELECT json_group_array(amount) FROM "
                  "(SELECT amount FROM flows WHERE account = 1 ORDER BY day)), 0, 0, 12)"),
              calculator_value("cfpvalue(0.12, 12, [100, 200, 300], 0, 0, 12)").dump());
}

// A payment per row over a table of 100000 loans.
TEST_F(Sql, ManyRows) {
    rows("CREATE TABLE loans(id INTEGER PRIMARY KEY, principal REAL)");
    // The recursive query counts from 1 to 100000, so the principals run from 1001 to 101000.
    rows("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO loans SELECT i, 1000 + i FROM n");
    // count() skips NULL, and an error in one row would replace the answer, so 100000 means that
    // each loan got a payment.
    EXPECT_EQ(one("SELECT count(pvpayamount(12, 12, 360, 0.06, principal, 0, 0)) FROM loans"), "100000");
    // The payment is proportional to the principal.
    const double payment = std::stod(one("SELECT pvpayamount(12, 12, 360, 0.06, principal, 0, 0) "
                                         "FROM loans WHERE id = 99000"));
    // The loan with id 99000 has a principal of 1000 + 99000 = 100000, which is why its payment is
    // compared with 100000 times that of a principal of 1.
    const double unit = std::stod(one("SELECT pvpayamount(12, 12, 360, 0.06, 1, 0, 0)"));
    // The tolerance is relative to the payment, leaving room for rounding in the multiplication.
    EXPECT_NEAR(payment, unit * 100000, 1e-9 * payment);
}

}  // namespace
