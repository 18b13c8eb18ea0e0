// The SQL host loaded into six connections from six threads at once, each
// then calling a routine: every load succeeds and every call gives the
// answer one connection gives alone. Under ThreadSanitizer the loads must
// not race.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// The routine's answer on a connection of its own, or "error: <message>".
// `ready` holds every thread back until all have opened their connection.
std::string load_and_call(std::latch *ready) {
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_enable_load_extension(db, 1);
    if (ready != nullptr) ready->arrive_and_wait();
    char *err = nullptr;
    std::string answer;
    if (sqlite3_load_extension(db, FINCALC_SQLITE_EXTENSION, nullptr, &err) != SQLITE_OK) {
        answer = "error: " + std::string(err != nullptr ? err : "");
    } else {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)", -1, &stmt, nullptr);
        answer = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))
                                                  : "error: " + std::string(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    }
    sqlite3_free(err);
    sqlite3_close(db);
    return answer;
}

TEST(Threads, SqliteExtensionLoadsFromSixThreadsAtOnce) {
    constexpr int threads = 6;
    std::latch ready(threads);
    std::vector<std::string> answers(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) running.emplace_back([&, t] { answers[size_t(t)] = load_and_call(&ready); });
    for (std::thread &t : running) t.join();
    const std::string alone = load_and_call(nullptr);
    EXPECT_EQ(alone, "1498.87631288188");
    for (const std::string &a : answers) EXPECT_EQ(a, alone);
}

}  // namespace
