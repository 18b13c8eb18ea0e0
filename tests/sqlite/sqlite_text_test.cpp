// The SQL host's arguments and what it makes of them, through real SQLite:
// numbers written as text, dates with a time, the errors of the texts that
// are neither, the table of a routine that gives one value, and an error in
// one row of many. Expected values come from the same call with numbers,
// or from SQLite's own reading of the text: pow(t, 1) for a number, date(t)
// for a date.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

class SqlText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        sqlite3_enable_load_extension(db_, 1);
        char *err = nullptr;
        ASSERT_EQ(sqlite3_load_extension(db_, FINCALC_SQLITE_EXTENSION, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }
    void TearDown() override { sqlite3_close(db_); }

    // The first column of each row of `sql`, its parameters bound to
    // `texts` (each as text of its own length); an error ends the rows with
    // "error: <message>".
    std::vector<std::string> rows(const std::string &sql, const std::vector<std::string> &texts = {}) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return {"error: " + std::string(sqlite3_errmsg(db_))};
        for (size_t i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(stmt, int(i) + 1, texts[i].data(), int(texts[i].size()), SQLITE_TRANSIENT);
        std::vector<std::string> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out.push_back(column_text(stmt));
        if (rc != SQLITE_DONE) out.push_back("error: " + std::string(sqlite3_errmsg(db_)));
        sqlite3_finalize(stmt);
        return out;
    }
    std::string one(const std::string &sql, const std::vector<std::string> &texts = {}) {
        const auto r = rows(sql, texts);
        return r.size() == 1 ? r[0] : std::string("(") + std::to_string(r.size()) + " rows)";
    }

    static std::string column_text(sqlite3_stmt *stmt) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_FLOAT: {
            char buffer[64];
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(stmt, 0));
            return std::string(buffer, end);
        }
        default: return reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        }
    }

    sqlite3 *db_ = nullptr;
};

// A number written as text gives what the number gives, in a number slot,
// an integer slot (truncated alike) and as the elements of a JSON array,
// one- or two-dimensional. Where a date goes, text must be a date: numeric
// text there ('20240115') is refused rather than read as a serial day.
TEST_F(SqlText, NumericTextIsTheNumberItSpells) {
    const struct {
        const char *text, *numbers;
    } cases[] = {
        {"pvpayamount(12, 12, '360', '0.06', '250000', 0, 0)", "pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)"},
        {"pvpayamount('12', '12', ' 360 ', '6e-2', '+250000.', '0', '0')",
         "pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)"},
        {"pvpayamount(12, 12, char(9) || '360' || char(10, 13), '.06', '2.5E5', 0, 0)",
         "pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)"},
        {"pvpayamount(12, 12, '360.7', 0.06, 250000, 0, '0.9')", "pvpayamount(12, 12, 360.7, 0.06, 250000, 0, 0.9)"},
        {"zscoreprob('-1.5')", "zscoreprob(-1.5)"},
        {"dtperiods(45306, '2034-01-15', '2')", "dtperiods(45306, '2034-01-15', 2)"},
        {"cfpvalue(0.12, 12, '[\"100\", \" 200 \", \"3e2\", 400]', 0, 0, 12)",
         "cfpvalue(0.12, 12, '[100, 200, 300, 400]', 0, 0, 12)"},
        {"cfpvalue(0.12, 12, '[[\"1\", 2], [\"3\", \"-4.5\"]]', 0, 0, 12)",
         "cfpvalue(0.12, 12, '[[1, 2], [3, -4.5]]', 0, 0, 12)"},
        {"cfcmpxpvalue(12, '[100, 200]', '[\"2\", \"3\"]', '[\"0.05\", 0.06]', 0, 12)",
         "cfcmpxpvalue(12, '[100, 200]', '[2, 3]', '[0.05, 0.06]', 0, 12)"},
    };
    for (const auto &c : cases) {
        const std::string expected = one(std::string("SELECT ") + c.numbers);
        ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << c.numbers << ": " << expected;
        EXPECT_EQ(one(std::string("SELECT ") + c.text), expected) << c.text;
    }
    EXPECT_EQ(one("SELECT dtperiods('20240115', '2034-01-15', 2)"),
              "error: dtperiods: argument error (12): argument 1 (start_date): 20240115 is not a date");
    EXPECT_EQ(one("SELECT dtperiods('45306', '2034-01-15', 2)"),
              "error: dtperiods: argument error (12): argument 1 (start_date): 45306 is not a date");
}

// Which texts are numbers, and which number, is what SQLite's math
// functions read (pow(t, 1) is t's number, or NULL): each text gives what
// that number gives, or where pow gives NULL the argument error with the
// text quoted.
TEST_F(SqlText, TextIsANumberWhereSqliteMathFunctionsTakeItForOne) {
    // White space at the ends, signs, points, exponents, beyond a double's range.
    const std::vector<std::string> numbers = {
        "12",    " 12 ",   "\t12\n", "\v12\f\r", "+12",    "-12",    "0012",     "12.",  ".5",
        "1.5e3", "1.5E+3", "15e-1",  "1e400",    "-1e400", "1e-400", "4.9e-324", "0.06", "12345678901234567890123"};
    const std::vector<std::string> others = {
        "1e",    "1e+",   ".",      "+",   "-",   "",     " ",    "e3",    "0x10", "1,000",
        "1 000", "12abc", "12 abc", "inf", "nan", "- 12", "++12", "1e3.5", "1..2", "\xd9\xa1\xd9\xa2"};
    for (const auto &[texts, sqlite_number] : {std::pair{numbers, true}, std::pair{others, false}})
        for (const std::string &t : texts) {
            const std::string number = one("SELECT pow(?1, 1)", {t});
            ASSERT_EQ(number != "NULL", sqlite_number) << "'" << t << "'";
            const std::string got = one("SELECT pvpresentvalue(?1, 0.05, 2, 0, 1)", {t});
            if (sqlite_number) {
                EXPECT_EQ(got, one("SELECT pvpresentvalue(pow(?1, 1), 0.05, 2, 0, 1)", {t})) << "'" << t << "'";
                continue;
            }
            const std::string quoted = t.empty() || t.front() == ' ' || t.back() == ' ' ? "'" + t + "'" : t;
            EXPECT_EQ(got, "error: pvpresentvalue: argument error (12): argument 1 (fut_value): " + quoted +
                               " is not a number")
                << "'" << t << "'";
        }
}

// Text that is not a number keeps its argument error, which quotes it (in
// quotes where it is empty or has white space at an end) and says what the
// slot takes; it is never taken for NULL.
TEST_F(SqlText, TextThatIsNoNumberIsAnErrorSayingWhat) {
    const struct {
        const char *sql, *message;
    } cases[] = {
        {"SELECT pvpayamount(12, 12, 360, '6%', 250000, 0, 0)",
         "pvpayamount: argument error (12): argument 4 (interest): 6% is not a number"},
        {"SELECT pvpayamount(12, 12, 360, '', 250000, 0, 0)",
         "pvpayamount: argument error (12): argument 4 (interest): '' is not a number"},
        {"SELECT pvpayamount(12, 12, 360, ' 0.06 x ', 250000, 0, 0)",
         "pvpayamount: argument error (12): argument 4 (interest): ' 0.06 x ' is not a number"},
        {"SELECT pvpayamount(12, 12, '360 months', 0.06, 250000, 0, 0)",
         "pvpayamount: argument error (12): argument 3 (no_pays): 360 months is not an integer"},
        {"SELECT dtperiods('2024/01/15', '2034-01-15', 2)",
         "dtperiods: argument error (12): argument 1 (start_date): 2024/01/15 is not a date"},
        {"SELECT cfpvalue(0.12, 12, '[100, \"1,000\"]', 0, 0, 12)",
         "cfpvalue: argument 3: array elements are numbers or 'YYYY-MM-DD' dates"},
    };
    for (const auto &c : cases) EXPECT_EQ(one(c.sql), std::string("error: ") + c.message) << c.sql;
}

// A date with a time, as SQLite writes and reads one, is its date: the
// date SQLite's date() gives for it, as an argument and in an array.
TEST_F(SqlText, DateWithATimeIsItsDate) {
    const std::string texts[] = {
        "2024-01-15 10:30",           "2024-01-15 10:30:45", "2024-01-15 10:30:45.123",
        "2024-01-15 23:59:59.999999", "2024-01-15T00:00",    "2024-01-15T10:30:45",
        "2024-01-15T10:30:45.5",      "2024-02-29 12:00",    "2024-01-15 24:00:00",
    };
    for (const std::string &t : texts) {
        const std::string date = one("SELECT date(?1)", {t});
        ASSERT_EQ(date.size(), 10u) << t << ": " << date;
        EXPECT_EQ(one("SELECT dtperiods(?1, '2034-01-15', 12)", {t}),
                  one("SELECT dtperiods(?1, '2034-01-15', 12)", {date}))
            << t;
        EXPECT_EQ(one("SELECT cfpvalue(0.12, 12, json_array(?1, 100), 0, 0, 12)", {t}),
                  one("SELECT cfpvalue(0.12, 12, json_array(?1, 100), 0, 0, 12)", {date}))
            << t;
    }
    // 2024-01-15 10:30 to 2034-01-15: ten years of twelve months.
    EXPECT_EQ(one("SELECT dtperiods('2024-01-15 10:30', '2034-01-15 08:00:00', 12)"), "120");
}

// A date followed by what is not a time is an error that names the argument
// and says what may follow a date; a zone, which could move the date, is
// not read. (SQLite's date() reads some of these: a second space, a space
// at the end, a zone.)
TEST_F(SqlText, DateWithABadTimeSaysWhatMayFollow) {
    const std::string after =
        " is not a date: after the date comes a space or T and a time HH:MM, HH:MM:SS or HH:MM:SS.SSS, and nothing "
        "else";
    const std::string zone =
        " is not a date: a time zone is not read: pass datetime() of it, the time in UTC without one";
    const struct {
        std::string text, why;
    } cases[] = {
        {"2024-01-15 25:00", after},     {"2024-01-15 10:60", after},      {"2024-01-15 10:30:60", after},
        {"2024-01-15 1:30", after},      {"2024-01-15 10:3", after},       {"2024-01-15 10:30:", after},
        {"2024-01-15 10:30:45.", after}, {"2024-01-15 10:30:45,5", after}, {"2024-01-15x", after},
        {"2024-01-15t10:30", after},     {"2024-01-15  10:30", after},     {"2024-01-15T", after},
        {"2024-01-15 10:30Z", zone},     {"2024-01-15 23:30-05:00", zone}, {"2024-01-15T10:30:45 +01:00", zone},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(one("SELECT dtperiods('2020-01-15', ?1, 12)", {c.text}),
                  "error: dtperiods: argument error (12): argument 2 (end_date): " + c.text + c.why)
            << c.text;
    }
    EXPECT_EQ(one("SELECT dtperiods('2024-01-15 ', '2034-01-15', 12)"),
              "error: dtperiods: argument error (12): argument 1 (start_date): '2024-01-15 '" + after);
    // A date that does not exist is no date, whatever follows it.
    EXPECT_EQ(one("SELECT dtperiods('2023-02-29 10:00', '2034-01-15', 12)"),
              "error: dtperiods: argument error (12): argument 1 (start_date): 2023-02-29 10:00 is not a date");
    // Where a number goes, the slot says so.
    EXPECT_EQ(one("SELECT pvpayamount(12, 12, 360, '2024-01-15 25:00', 250000, 0, 0)"),
              "error: pvpayamount: argument error (12): argument 4 (interest): 2024-01-15 25:00 is not a number");
    // In an array, the element is named.
    EXPECT_EQ(one("SELECT cfpvalue(0.12, 12, '[100, \"2024-01-15 25:00\"]', 0, 0, 12)"),
              "error: cfpvalue: argument 3: element 2 (2024-01-15 25:00)" + after);
    EXPECT_EQ(one("SELECT cfpvalue(0.12, 12, '[[1, 2], [3, \"2024-01-15T10:30Z\"]]', 0, 0, 12)"),
              "error: cfpvalue: argument 3: row 2, element 2 (2024-01-15T10:30Z)" + zone);
}

// The table of a routine that gives one value refuses to be used, rather
// than give no rows; the tables of array results give their rows.
TEST_F(SqlText, RowsOfASingleValueAreAnError) {
    EXPECT_EQ(one("SELECT * FROM dtperiods_rows('2024-01-15', '2034-01-15', 2)"),
              "error: dtperiods_rows: dtperiods gives a single value, not rows: call dtperiods(...) instead");
    EXPECT_EQ(one("SELECT count(*) FROM cfpvalue_rows(0.12, 12, '[100, 200]', 0, 0, 12)"),
              "error: cfpvalue_rows: cfpvalue gives a single value, not rows: call cfpvalue(...) instead");
    EXPECT_EQ(one("SELECT count(*) FROM expsmooth_rows('[1, 2, 3, 4, 5]', '[1, 2, 1]')"),
              one("SELECT json_array_length(expsmooth('[1, 2, 3, 4, 5]', '[1, 2, 1]'))"));
}

// An error in one row ends the statement there, as any SQL function error
// does: the rows before it have their values, and the message says what to
// fix in the row that failed.
TEST_F(SqlText, AnErrorInOneRowEndsTheStatementWithItsReason) {
    rows("CREATE TABLE loans(id INTEGER PRIMARY KEY, rate)");
    rows("INSERT INTO loans VALUES (1, 0.06), (2, '0.05'), (3, 'six'), (4, 0.07)");
    const std::string payment = "SELECT pvpayamount(12, 12, 360, rate, 250000, 0, 0) FROM loans";
    EXPECT_EQ(rows(payment + " ORDER BY id"),
              (std::vector<std::string>{one("SELECT pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)"),
                                        one("SELECT pvpayamount(12, 12, 360, 0.05, 250000, 0, 0)"),
                                        "error: pvpayamount: argument error (12): argument 4 (interest): six is not "
                                        "a number"}));
    // SQLite's own reading of a number leaves out the rows that have none.
    const auto kept = rows(payment + " WHERE pow(rate, 1) IS NOT NULL ORDER BY id");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2], one("SELECT pvpayamount(12, 12, 360, 0.07, 250000, 0, 0)"));
}

}  // namespace
