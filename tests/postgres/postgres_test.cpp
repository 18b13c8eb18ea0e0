// The PostgreSQL extension on a real server: run_tests.sh starts a
// throwaway cluster with the extension installed from the build and gives
// its socket directory in FINCALC_PG_SOCKET; the environment below creates
// the extension in the schema fincalc, and every session finds it through
// its search path.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host_calls.h"

namespace {

using Cell = std::optional<std::string>;

struct Reply {
    std::string sqlstate, message;  // empty on success
    std::vector<std::vector<Cell>> rows;
    bool ok() const { return sqlstate.empty(); }
};

class Session {
  public:
    Session() {
        const char *socket = std::getenv("FINCALC_PG_SOCKET");
        const char *keys[] = {"host", "user", "dbname", "options", nullptr};
        const char *values[] = {socket != nullptr ? socket : "", "fincalc", "postgres", "-csearch_path=fincalc,public",
                                nullptr};
        conn_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(conn_) != CONNECTION_OK) ADD_FAILURE() << "cannot connect: " << PQerrorMessage(conn_);
        pid_ = PQbackendPID(conn_);
    }
    ~Session() { PQfinish(conn_); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Runs one statement; parameters are given as text (NULL for none) and
    // take the types the statement gives them.
    Reply run(const std::string &sql, const std::vector<Cell> &params = {}) {
        std::vector<const char *> p;
        for (const Cell &c : params) p.push_back(c ? c->c_str() : nullptr);
        std::unique_ptr<PGresult, void (*)(PGresult *)> res(
            PQexecParams(conn_, sql.c_str(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0), PQclear);
        Reply r;
        const ExecStatusType status = PQresultStatus(res.get());
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const char *state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
            const char *message = PQresultErrorField(res.get(), PG_DIAG_MESSAGE_PRIMARY);
            r.sqlstate = state != nullptr ? state : "?????";
            r.message = message != nullptr ? message : PQerrorMessage(conn_);
            return r;
        }
        for (int i = 0; i < PQntuples(res.get()); ++i) {
            r.rows.emplace_back();
            for (int j = 0; j < PQnfields(res.get()); ++j)
                r.rows.back().push_back(PQgetisnull(res.get(), i, j) ? Cell{} : Cell{PQgetvalue(res.get(), i, j)});
        }
        return r;
    }

    // The one value of a statement; "NULL", or "error <state>: <message>".
    std::string one(const std::string &sql, const std::vector<Cell> &params = {}) {
        const Reply r = run(sql, params);
        if (!r.ok()) return "error " + r.sqlstate + ": " + r.message;
        if (r.rows.size() != 1 || r.rows[0].size() != 1) return "(" + std::to_string(r.rows.size()) + " rows)";
        return r.rows[0][0].value_or("NULL");
    }

    void exec(const std::string &sql) {
        const Reply r = run(sql);
        ASSERT_TRUE(r.ok()) << sql << ": " << r.message;
    }

    // The same backend still answers: a failed call ended only its statement.
    bool alive() { return PQstatus(conn_) == CONNECTION_OK && PQbackendPID(conn_) == pid_ && one("SELECT 1") == "1"; }
    int pid() const { return pid_; }

  private:
    PGconn *conn_ = nullptr;
    int pid_ = 0;
};

class Server : public ::testing::Environment {
  public:
    void SetUp() override {
        Session s;
        s.exec("CREATE SCHEMA fincalc");
        s.exec("CREATE EXTENSION fincalc SCHEMA fincalc");
    }
};

const auto *const server = ::testing::AddGlobalTestEnvironment(new Server);

// ---- Calls in the calculator's syntax ---------------------------------------

// An answer of either side: a host code, or numbers (a number, a list, or
// the rows of a two-dimensional array, row after row).
struct Answer {
    int code = 0;
    std::string reason;  // why a host error happened, as the pack says
    bool table = false;
    std::vector<double> numbers;
    std::string text;
};

bool same(const Answer &a, const Answer &b) {
    if (a.code != b.code || a.reason != b.reason || a.table != b.table || a.numbers.size() != b.numbers.size())
        return false;
    for (size_t i = 0; i < a.numbers.size(); ++i)
        if (!(a.numbers[i] == b.numbers[i] || (std::isnan(a.numbers[i]) && std::isnan(b.numbers[i])))) return false;
    return true;
}

// Numbers out of "[1, [2, 3]]" or "{{1,2},{3,4}}" alike (nan, inf,
// Infinity as strtod reads them).
std::vector<double> numbers_of(const std::string &text) {
    std::vector<double> out;
    std::string token;
    for (const char c : text + ",") {
        if (c == ',' || c == '[' || c == ']' || c == '{' || c == '}' || c == ' ') {
            if (!token.empty()) out.push_back(std::strtod(token.c_str(), nullptr));
            token.clear();
        } else {
            token += c;
        }
    }
    return out;
}

Answer calculator_answer(const std::string &call) {
    const std::string out = hostcalls::calculator(call, "text");
    Answer a;
    a.text = out;
    std::smatch m;
    if (std::regex_match(out, m, std::regex(R"(error (\d+) \([a-z ]+\)(: (.*))?)"))) {
        a.code = std::stoi(m[1]);
        a.reason = m[3];
        return a;
    }
    a.table = out.rfind("[[", 0) == 0;
    a.numbers = numbers_of(out);
    return a;
}

// A calculator argument as SQL text: a JSON array becomes an array literal.
Cell sql_text(const hostcalls::Arg &a) {
    if (a.is_number) return hostcalls::shortest(a.number);
    std::string t;
    for (const char c : a.text) {
        if (c == '[') t += '{';
        else if (c == ']') t += '}';
        else if (c != '"') t += c;
    }
    return t;
}

std::vector<Cell> sql_arguments(const hostcalls::Call &call) {
    std::vector<Cell> out;
    for (const hostcalls::Arg &a : call.args) out.push_back(sql_text(a));
    return out;
}

std::string placeholders(size_t n) {
    std::string out;
    for (size_t i = 1; i <= n; ++i) out += (i > 1 ? ", $" : "$") + std::to_string(i);
    return out;
}

// The routine's SQL function on the call's arguments: a host error as its
// code and reason (the message must name the routine and the code), else the
// value.
Answer sql_answer(Session &s, const hostcalls::Call &call) {
    const Reply r =
        s.run("SELECT " + call.name + "(" + placeholders(call.args.size()) + ")::text", sql_arguments(call));
    Answer a;
    if (!r.ok()) {
        std::smatch m;
        a.text = r.sqlstate + ": " + r.message;
        if (std::regex_match(r.message, m, std::regex(call.name + R"(: [a-z ]+ \((\d+)\)(: (.*))?)"))) {
            a.code = std::stoi(m[1]);
            a.reason = m[3];
        } else {
            a.code = -1;
        }
        return a;
    }
    const std::string value = r.rows.at(0).at(0).value_or("NULL");
    a.text = value;
    a.table = value.rfind("{{", 0) == 0;
    a.numbers = numbers_of(value);
    return a;
}

std::string describe(const Answer &a) { return a.text; }

// ---- The routines -----------------------------------------------------------

TEST(Extension, EveryRoutineIsAnImmutableStrictParallelSafeFunctionOfItsArity) {
    Session s;
    EXPECT_EQ(s.one("SELECT count(*) FROM fincalc_routines"), "71");
    EXPECT_EQ(s.one(R"(SELECT count(*) FROM fincalc_routines r JOIN pg_proc p ON p.proname = r.name
                       AND p.pronargs = r.arity AND p.pronamespace = 'fincalc'::regnamespace
                       WHERE p.provolatile = 'i' AND p.proisstrict AND p.proparallel = 's')"),
              "71");
    EXPECT_EQ(s.one(R"(SELECT count(*) FROM fincalc_routines r JOIN pg_proc p ON p.proname = r.rows_function
                       AND p.pronargs = r.arity AND p.proretset
                       WHERE p.provolatile = 'i' AND p.proisstrict AND p.proparallel = 's')"),
              "8");
    // The module and its script came from the staged install, not the system.
    EXPECT_EQ(s.one("SELECT extversion FROM pg_extension WHERE extname = 'fincalc'"), FINCALC_VERSION);
    EXPECT_EQ(s.one("SELECT fincalc.pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)"), "1498.876312881881");
    EXPECT_EQ(s.one("SELECT pvpayamount(comp_period => 12, pay_period => 12, no_pays => 360, interest => 0.06, "
                    "pres_value => 250000, speriod_opt => 0, timing => 0)"),
              "1498.876312881881");
}

TEST(Extension, TheCatalogueViewExplainsTheArguments) {
    Session s;
    const Reply r = s.run(
        "SELECT catalogue_name, arguments, result, rows_function, note FROM fincalc_routines "
        "WHERE name = 'pvschedule'");
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], "pvSchedule");
    EXPECT_EQ(r.rows[0][1],
              "comp_period int4, pay_period int4, no_pays int4, interest float8, pres_value float8, "
              "timing int4, amount float8, decimals int4");
    EXPECT_EQ(r.rows[0][2], "float8[]");
    EXPECT_EQ(r.rows[0][3], "pvschedule_rows");
    EXPECT_NE(r.rows[0][4].value_or("").find("rounding mode"), std::string::npos);
    EXPECT_EQ(s.one("SELECT arguments FROM fincalc_routines WHERE name = 'bndcmpxprice'"),
              "value float8, return float8, cpn_rate float8, cpn_period int4, mat_date date, pur_date date, "
              "cal int4, rates float8[], chngdates date[], invtmnt int4, sprice float8");
    EXPECT_EQ(s.one("SELECT count(*) FROM fincalc_routines WHERE note IS NOT NULL"), "5");
}

TEST(Extension, TheCatalogueViewFindsARoutineByItsFamiliarName) {
    Session s;
    EXPECT_EQ(s.one("SELECT name FROM fincalc_routines WHERE 'IRR' = ANY (string_to_array(familiar_names, ', '))"),
              "cfpinterest");
    EXPECT_EQ(s.one("SELECT split_part(familiar, ':', 1) FROM fincalc_routines WHERE name = 'pvpayamount'"),
              "PMT (spreadsheet, numpy-financial)");
    EXPECT_EQ(s.one("SELECT split_part(arguments_explained, E'\\n', 1) LIKE "
                    "'comp_period (integer): compounding periods per year%' FROM fincalc_routines "
                    "WHERE name = 'pvpayamount'"),
              "t");
    EXPECT_EQ(s.one("SELECT count(*) FROM fincalc_routines "
                    "WHERE array_length(string_to_array(arguments_explained, E'\\n'), 1) = arity"),
              "71");
}

TEST(Routines, EveryRoutineAnswersAsTheCalculatorDoes) {
    Session s;
    std::set<std::string> seen;
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        seen.insert(call.name);
        const Answer expected = calculator_answer(call.line), got = sql_answer(s, call);
        EXPECT_TRUE(same(got, expected)) << call.line << "\n  SQL: " << describe(got)
                                         << "\n  calculator: " << describe(expected);
    }
    EXPECT_EQ(seen.size(), 71u);
}

// Each `_rows` function gives the routine's array row by row.
TEST(Routines, RowsFunctionsGiveTheArrayAsRows) {
    Session s;
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        if (s.one("SELECT rows_function FROM fincalc_routines WHERE name = $1", {call.name}) == "NULL") continue;
        const Answer array = sql_answer(s, call);
        const std::string width = call.name == "pvschedule" ? "3" : "1";
        const Reply rows =
            s.run("SELECT * FROM " + call.name + "_rows(" + placeholders(call.args.size()) + ")", sql_arguments(call));
        ASSERT_TRUE(rows.ok()) << call.line << ": " << rows.message;
        std::vector<double> numbers;
        for (const auto &row : rows.rows) {
            EXPECT_EQ(std::to_string(row.size()), width) << call.line;
            for (const Cell &c : row) numbers.push_back(std::strtod(c.value_or("nan").c_str(), nullptr));
        }
        EXPECT_EQ(numbers, array.numbers) << call.line;
    }
    EXPECT_EQ(s.one("SELECT string_agg(interest || '/' || principal || '/' || balance || '@' || n, ' ') FROM "
                    "pvschedule_rows(12, 12, 3, 0.12, 1000, 0, 340.02, 2) WITH ORDINALITY AS s(interest, principal, "
                    "balance, n)"),
              "10/330.02/669.98@1 6.7/333.32/336.66@2 3.37/336.66/0@3");
}

// STRICT: a NULL in any position gives NULL (no rows from a `_rows`).
TEST(Routines, ANullArgumentGivesNull) {
    Session s;
    for (const hostcalls::Call &call : hostcalls::routine_calls()) {
        for (size_t k = 0; k < call.args.size(); ++k) {
            std::vector<Cell> args = sql_arguments(call);
            args[k] = std::nullopt;
            EXPECT_EQ(s.one("SELECT " + call.name + "(" + placeholders(args.size()) + ")", args), "NULL")
                << call.line << " with argument " << k + 1 << " NULL";
        }
    }
    EXPECT_EQ(s.one("SELECT count(*) FROM pvschedule_rows(12, 12, 3, 0.12, NULL, 0, 340.02, 2)"), "0");
}

// Non-finite numbers reach the pack as they are, as from the calculator.
TEST(Routines, NaNAndInfinityAnswerAsTheCalculatorDoes) {
    Session s;
    const char *const calls[] = {
        "zscoreprob(nan)",
        "zscoreprob(-inf)",
        "zscoreprob(inf)",
        "probzscore(nan)",
        "pvpresentvalue(1000, nan, 12, 0, 12)",
        "pvpresentvalue(inf, 0.12, 12, 0, 12)",
        "fvinterest(1000, 0.12, inf, 0, 12)",
        "pvpayamount(12, 12, 360, -inf, 250000, 0, 0)",
        "cfpvalue(0.12, 12, [100, nan, 300], 0, 0, 12)",
        "cfpvalue(0.12, 12, [inf, -inf], 0, 0, 12)",
        "cfpinterest(1, [-1000, 300, nan], 0.1, 0, 0, 1, 0)",
        "expsmooth([1, inf, 3], [1, 1])",
        "pfreturn([0.1, nan], [0.5, 0.5], [0.2, 0.1], [0.3])",
        "dbtdvalue(1000, 90, nan, 1)",
    };
    for (const char *line : calls) {
        const hostcalls::Call call = hostcalls::parse_call(line);
        const Answer expected = calculator_answer(line), got = sql_answer(s, call);
        EXPECT_TRUE(same(got, expected)) << line << "\n  SQL: " << describe(got)
                                         << "\n  calculator: " << describe(expected);
        EXPECT_TRUE(s.alive()) << line;
    }
}

// ---- Failures ---------------------------------------------------------------

struct FailureCase {
    const char *sql;
    const char *sqlstate;
    const char *message;
};

// Host errors, arguments the extension refuses and dates outside the
// range; after each the same backend answers the next statement.
TEST(Failures, EachIsAnSqlErrorWithItsStateAndMessage) {
    const FailureCase cases[] = {
        // Host errors, named as the other hosts name them, with the pack's reason.
        {"SELECT pvpresentvalue(1000, 0.12, 12, 0, 400)", "22023",
         "pvpresentvalue: calculation error (47): fspvsa gave -4: comp_period not in 0..365 (here comp_period 400)"},
        {"SELECT cfpinterest(1, '{-1000, 1, 1}', 0.1, 0, 0, 1, 0)", "22023",
         "cfpinterest: no convergence (24): fscfpi gave 1: no rate within 100 steps, or a fifth pull-back"},
        {"SELECT pfreturn('{0.1, 0.06, 0.08}', '{0.3, 0.3, 0.4}', '{0.2, 0.1, 0.15}', '{0.3}')", "22023",
         "pfreturn: argument error (12): argument 4 (correlations): 1 element, fewer than the 3 the call needs"},
        // The pack reports an empty list as its memory error.
        {"SELECT cfpvalue(0.12, 12, '{}', 0, 0, 12)", "22023",
         "cfpvalue: memory error (21): argument 3 (cash_flows): the array has no elements"},
        {"SELECT * FROM expsmooth_rows('{}', '{1, 1}')", "22023",
         "expsmooth: memory error (21): argument 1 (series): the array has no elements"},
        // More elements than a host array holds along an index.
        {"SELECT cfpvalue(0.12, 12, array_fill(100::float8, '{65536}'), 0, 0, 12)", "22023",
         "cfpvalue: argument error (12): argument 3 (cash_flows): its list of 65536 numbers is longer than the 65535 a "
         "host array holds along an index"},
        {"SELECT pfreturn('{0.1}', '{1}', '{0.2}', array_fill(0::float8, '{1, 65536}'))", "22023",
         "pfreturn: correlations: a matrix here is square, not 1 by 65536"},
        // Arrays the extension refuses before the pack sees them.
        {"SELECT cfpvalue(0.12, 12, '{{100, 200}, {300, 400}}', 0, 0, 12)", "22023",
         "cfpvalue: cash_flows: takes a one-dimensional array, not an array of 2 dimensions"},
        {"SELECT pfreturn('{0.1, 0.06}', '{0.5, 0.5}', '{0.2, 0.1}', '{{{0.3}}}')", "22023",
         "pfreturn: correlations: takes a one- or two-dimensional array, not an array of 3 dimensions"},
        {"SELECT cfpvalue(0.12, 12, '{100, NULL, 300}', 0, 0, 12)", "22023",
         "cfpvalue: cash_flows: the array holds a NULL"},
        // Dates outside years 1 to 9999, alone and in arrays.
        {"SELECT dtperiods('2024-01-15', '10000-01-01', 2)", "22008",
         "dtperiods: end_date: 10000-01-01 is outside the dates fincalc takes, 0001-01-01 to 9999-12-31"},
        {"SELECT dtperiods('0001-12-31 BC', '2024-01-15', 2)", "22008",
         "dtperiods: start_date: 0001-12-31 BC is outside the dates fincalc takes, 0001-01-01 to 9999-12-31"},
        {"SELECT dtperiods('infinity', '2024-01-15', 2)", "22008",
         "dtperiods: start_date: infinity is not a date fincalc takes"},
        {"SELECT bndcmpxprice(1000, 0.06, 0.05, 2, '2035-03-15', '2025-06-01', 0, '{0.04, 0.05}', "
         "'{2025-01-01, -infinity}', 0, 102)",
         "22008", "bndcmpxprice: chngdates: -infinity is not a date fincalc takes"},
        {"SELECT xirr(a, d) FROM (VALUES (-1000, '2024-01-01'::date), (1100, 'infinity')) v(a, d)", "22008",
         "xirr: day: infinity is not a date fincalc takes"},
        // The aggregates name themselves.
        {"SELECT irr(a) FROM (VALUES (-1000), (1), (1)) v(a)", "22023",
         "irr: no convergence (24): fscfpi gave 1: no rate within 100 steps, or a fifth pull-back"},
        {"SELECT xirr(a, d) FROM (VALUES (-1000, '2024-01-01'::date)) v(a, d)", "22023",
         "xirr: calculation error (47): fscfpix gave -7: one flow only, at the start (no rate moves its value), or a trial "
         "rate of -100 % or less"},
    };
    Session s;
    for (const FailureCase &c : cases) {
        const Reply r = s.run(c.sql);
        EXPECT_EQ(r.sqlstate, c.sqlstate) << c.sql << ": " << r.message;
        EXPECT_EQ(r.message, c.message) << c.sql;
        EXPECT_TRUE(s.alive()) << "after " << c.sql;
    }
}

// ---- Arrays -------------------------------------------------------------------

TEST(Arrays, TheLongestListAHostArrayHoldsIsComputed) {
    Session s;
    // 65535 equal flows are a level annuity: the present value of the flows
    // is the annuity's.
    const std::string flows = s.one("SELECT cfpvalue(0.12, 12, array_fill(100::float8, '{65535}'), 0, 0, 12)");
    const std::string annuity = s.one("SELECT pvvalue(12, 12, 65535, 0.12, 100, 0, 0)");
    ASSERT_EQ(flows.find("error"), std::string::npos) << flows;
    EXPECT_NEAR(std::stod(flows), std::stod(annuity), 1e-9 * std::stod(annuity));
    EXPECT_EQ(s.one("SELECT count(*) FROM expsmooth_rows(array_fill(1::float8, '{65535}'), '{1, 1}')"), "65534");
}

// Integer and numeric arrays take the usual casts to float8[], and an
// array of any lower bound is a list in its order.
TEST(Arrays, OtherNumberArraysAndBoundsAreLists) {
    Session s;
    const std::string expected = s.one("SELECT cfpvalue(0.12, 12, '{100, 200, 300}', 0, 0, 12)");
    EXPECT_EQ(s.one("SELECT cfpvalue(0.12, 12, ARRAY[100, 200, 300], 0, 0, 12)"), expected);
    EXPECT_EQ(s.one("SELECT cfpvalue(0.12, 12, ARRAY[100.0, 200, 300]::numeric[], 0, 0, 12)"), expected);
    EXPECT_EQ(s.one("SELECT cfpvalue(0.12, 12, '[0:2]={100, 200, 300}', 0, 0, 12)"), expected);
}

// The correlations of a portfolio also take their whole matrix: its upper
// triangle, row by row, is the list the routine reads.
TEST(Arrays, AMatrixGivesItsUpperTriangle) {
    Session s;
    const Answer expected = calculator_answer(
        "pfreturn([0.1, 0.06, 0.08], [0.3, 0.3, 0.4], [0.2, 0.1, 0.15], "
        "[0.3, -0.2, 0.4])");
    const Answer got = sql_answer(s, hostcalls::parse_call("pfreturn([0.1, 0.06, 0.08], [0.3, 0.3, 0.4], "
                                                           "[0.2, 0.1, 0.15], [[1, 0.3, -0.2], [0.3, 1, 0.4], "
                                                           "[-0.2, 0.4, 1]])"));
    EXPECT_TRUE(same(got, expected)) << describe(got) << " against " << describe(expected);
}

// ---- Aggregates ---------------------------------------------------------------

TEST(Aggregates, IrrAndXirrOverGroups) {
    Session s;
    s.exec("CREATE TEMP TABLE flows (account int, day date, amount float8)");
    s.exec(R"(INSERT INTO flows VALUES
        (1, '2020-01-01', -1000), (1, '2021-01-01', 300), (1, '2022-01-01', 400), (1, '2023-01-01', 350),
        (1, '2024-01-01', 200),
        (2, '2025-05-15', 300), (2, '2021-03-01', -1000), (2, '2023-07-31', 300), (2, '2021-09-17', 300),
        (2, '2024-02-16', 300),
        (3, '2024-01-01', -1000), (3, '2024-06-01', NULL))");
    // irr is cfpinterest over the flows in the aggregate's order.
    EXPECT_EQ(s.one("SELECT irr(amount ORDER BY day) FROM flows WHERE account = 1"),
              s.one("SELECT cfpinterest(1, '{-1000, 300, 400, 350, 200}', 0.1, 0, 0, 1, 0)"));
    // xirr takes the flows in date order whatever order they come in: it is
    // cfpxctinterest over the years from each flow to the next.
    EXPECT_EQ(s.one("SELECT xirr(amount, day) FROM flows WHERE account = 2"),
              s.one(R"(SELECT cfpxctinterest(1, array_agg(amount ORDER BY day),
                         array_agg(coalesce((next - day) / 365.0, 0) ORDER BY day),
                         array_fill(0::float8, ARRAY[count(*)::int]), 0.1, 1, 0)
                       FROM (SELECT *, lead(day) OVER (ORDER BY day) AS next FROM flows WHERE account = 2) f)"));
    // A flow grown at 8 % a year over 700 days gives back 8 %.
    EXPECT_NEAR(std::stod(s.one(R"(SELECT xirr(amount, day) FROM (VALUES (-1000, '2023-01-15'::date),
                                     (1000 * power(1.08, 700 / 365.0), '2024-12-15')) v(amount, day))")),
                0.08, 1e-6);
    // A NULL amount makes its group NULL; no rows give NULL.
    EXPECT_EQ(s.one("SELECT irr(amount ORDER BY day) FROM flows WHERE account = 3"), "NULL");
    EXPECT_EQ(s.one("SELECT xirr(amount, day) FROM flows WHERE account = 3"), "NULL");
    EXPECT_EQ(s.one("SELECT irr(amount) FROM flows WHERE false"), "NULL");
    EXPECT_EQ(s.one("SELECT count(*) FROM (SELECT account, xirr(amount, day) FROM flows GROUP BY account) g "
                    "WHERE xirr IS NOT NULL"),
              "2");
}

// ---- Parallel workers ---------------------------------------------------------

// A million rows through parallel workers (the leader computes none) give
// the serial query's values: the sums of the values' hashes are exact.
TEST(Parallel, AMillionRowsInWorkersEqualTheSerialQuery) {
    Session s;
    s.exec(R"(CREATE TABLE loans AS SELECT i AS id, 12 + i % 349 AS term, (0.01 + (i % 97) / 1000.0)::float8 AS rate,
              (1000 + (i % 1000) * 250)::float8 AS principal, '2000-01-01'::date + i % 9000 AS start,
              ARRAY[-1000 - i % 100, 300, 400, 350, 200]::float8[] AS flows FROM generate_series(1, 1000000) i)");
    s.exec("ANALYZE loans");
    const std::string query = R"(SELECT count(*),
        sum(hashfloat8(pvpayamount(12, 12, term, rate, principal, 0, 0))),
        sum(hashfloat8(dtperiods(start, start + term * 30, 12))),
        sum(hashfloat8(cfpinterest(1, flows, 0.1, 0, 0, 1, 0))),
        sum(hashfloat8((pvschedule(12, 12, 3, rate, principal, 0, pvpayamount(12, 12, 3, rate, principal, 0, 0), 2))[2][3]))
        FROM loans)";
    s.exec("SET max_parallel_workers_per_gather = 0");
    const Reply serial = s.run(query);
    ASSERT_TRUE(serial.ok()) << serial.message;
    for (const char *setting :
         {"SET max_parallel_workers_per_gather = 4", "SET parallel_setup_cost = 0", "SET parallel_tuple_cost = 0",
          "SET min_parallel_table_scan_size = 0", "SET parallel_leader_participation = off"})
        s.exec(setting);
    const Reply plan = s.run("EXPLAIN (ANALYZE, COSTS OFF, FORMAT JSON) " + query);
    ASSERT_TRUE(plan.ok()) << plan.message;
    EXPECT_TRUE(std::regex_search(plan.rows.at(0).at(0).value_or(""), std::regex(R"("Workers Launched": [1-9])")))
        << plan.rows[0][0].value_or("");
    const Reply parallel = s.run(query);
    ASSERT_TRUE(parallel.ok()) << parallel.message;
    EXPECT_EQ(parallel.rows, serial.rows);
    EXPECT_EQ(serial.rows.at(0).at(0), "1000000");
    s.exec("DROP TABLE loans");
}

// ---- Memory -------------------------------------------------------------------

// The backend's private memory, in kB.
long private_kb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return -1;
}

// Array results, rows and aggregates over long queries: the backend keeps
// no memory from one run to the next (a block of 8.6 kB a row left behind
// would add hundreds of MB).
TEST(Memory, LongQueriesLeaveNothingBehind) {
    Session s;
    const std::string queries[] = {
        "SELECT sum(x[360][3]) FROM (SELECT pvschedule(12, 12, 360, 0.06, 1e5 + i, 0, "
        "pvpayamount(12, 12, 360, 0.06, 1e5 + i, 0, 0), 2) x FROM generate_series(1, 30000) i) s",
        "SELECT count(*) FROM generate_series(1, 3000) i, pvschedule_rows(12, 12, 360, 0.06, 1e5 + i, 0, "
        "pvpayamount(12, 12, 360, 0.06, 1e5 + i, 0, 0), 2)",
        "SELECT count(bndcmpxprice(1000, 0.06, 0.05, 2, '2035-03-15', '2025-06-01', 0, '{0.04, 0.05}', "
        "ARRAY['2025-01-01'::date, '2030-01-01'::date + i % 100], 0, 102)) FROM generate_series(1, 30000) i",
        "SELECT count(r) FROM (SELECT xirr(f, '2020-01-01'::date + g / 10) + irr(f ORDER BY g) r FROM "
        "(SELECT g, CASE WHEN g <= 3000 THEN -1000 ELSE 100 END f FROM generate_series(1, 60000) g) s "
        "GROUP BY g % 3000) a",
    };
    for (const std::string &q : queries) EXPECT_EQ(s.one(q).find("error"), std::string::npos) << q;
    const long before = private_kb(s.pid());
    ASSERT_GT(before, 0) << "cannot read the backend's memory";
    for (int run = 0; run < 3; ++run)
        for (const std::string &q : queries) s.one(q);
    EXPECT_LT(private_kb(s.pid()) - before, 16 * 1024) << "kB before: " << before;
}

}  // namespace
