// Every routine, and direct functions, from sixteen threads at once on the
// same inputs: each thread's results equal the single-threaded ones. Run
// under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "fincalc.h"
#include "host_calls.h"
#include "pack.h"

namespace {

using testpack::pack;

// Numbers are compared by their bytes, so a NaN equals a NaN of the same bits and 0.0 differs from
// -0.0, where == would say the opposite. Extents are compared before the elements, so arrays of
// other shapes differ even when they hold the same numbers.
bool same(const fchost::Value &a, const fchost::Value &b) {
    if (a.kind != b.kind || a.error != b.error || a.extents != b.extents) return false;
    if (a.kind == fchost::Value::Kind::Number) return std::memcmp(&a.number, &b.number, sizeof a.number) == 0;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a.element(i), b.element(i))) return false;
    return true;
}

// Direct functions reached through the pack's own exports, each giving one
// number to compare.
std::vector<std::function<double()>> direct_calls() {
    // The types come from the header through decltype, which is not evaluated; the addresses come
    // from the pack by name.
    auto fn = [](const char *name) { return pack().symbol(name); };
    auto pva = reinterpret_cast<decltype(&fspva)>(fn("fspva"));
    auto cfpa = reinterpret_cast<decltype(&fscfpa)>(fn("fscfpa"));
    auto pfd = reinterpret_cast<decltype(&fspfd)>(fn("fspfd"));
    auto dtpp = reinterpret_cast<decltype(&fsdtpp)>(fn("fsdtpp"));
    auto parse = reinterpret_cast<decltype(&fsdteprs)>(fn("fsdteprs"));
    return {
        [=] { return pva(12, 12, 360, 0.06, 599.55, 0, 0); },
        [=] {
            // The flows and the output slot live inside the lambda, so threads running the same
            // function object share no buffer.
            const double flows[] = {-1000, 300, 400, 500};
            double value = 0;
            return cfpa(0.1, 4, 1, flows, &value, 0, 0, 1) + value;
        },
        [=] { return pfd(20240115, 20340115, 2); },
        [=] {
            int err = 0;
            return double(dtpp(20240131, 13, 12, &err) + err);
        },
        [=] {
            struct tm t;
            // Cleared first, so that a field the parse leaves alone is zero and not whatever the
            // thread's stack held.
            std::memset(&t, 0, sizeof t);
            return double(parse(&t, "Y-m-d H:M", "2024-03-05 10:30") + t.tm_mday + t.tm_hour);
        },
    };
}

TEST(Threads, SixteenThreadsGiveTheSingleThreadedResults) {
    const auto calls = hostcalls::routine_calls();
    ASSERT_FALSE(calls.empty());
    // args, expected and calls run in parallel by index. They are filled before a thread starts
    // and are just read afterwards, so they need no lock.
    std::vector<std::vector<fchost::Value>> args;
    std::vector<fchost::Value> expected;
    for (const auto &c : calls) {
        args.push_back(c.values);
        expected.push_back(pack().call(c.name, args.back()));
    }
    const auto direct = direct_calls();
    std::vector<double> direct_expected;
    for (const auto &f : direct) direct_expected.push_back(f());

    constexpr int threads = 16, rounds = 200;
    // Each thread writes its own element, and the main thread reads them after the joins, so plain
    // ints are enough.
    std::vector<int> mismatches(threads, 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            // With 16 threads and 200 rounds each call is made 3200 times against one expected
            // value.
            for (int r = 0; r < rounds; ++r) {
                for (size_t i = 0; i < calls.size(); ++i)
                    if (!same(pack().call(calls[i].name, args[i]), expected[i])) ++mismatches[size_t(t)];
                // Direct results are compared with !=, so unlike in same() a NaN would count as a
                // mismatch.
                for (size_t i = 0; i < direct.size(); ++i)
                    if (direct[i]() != direct_expected[i]) ++mismatches[size_t(t)];
            }
        });
    for (auto &th : pool) th.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(mismatches[size_t(t)], 0) << "thread " << t;
}

}  // namespace
