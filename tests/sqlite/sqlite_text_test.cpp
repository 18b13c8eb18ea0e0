// The SQL host's arguments and what it makes of them, through real SQLite.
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
        return r.size() == 1 ? r[0] : "(" + std::to_string(r.size()) + " rows)";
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

}  // namespace
