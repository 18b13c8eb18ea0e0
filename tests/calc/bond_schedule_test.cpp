// Bonds whose coupons are reinvested under a schedule of rates: the price
// for a desired return and the yield at a purchase price.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fincalc.h"

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A semi-annual 5 % bond of 1000 bought on 1 June 2025, maturing on
// 15 March 2027: coupons on 15 September 2025, 15 March and 15 September 2026
// and at maturity. The purchase lies 106 days before the first coupon in a
// half-year of 184 days.
constexpr int pur = 20250601, mat = 20270315;
constexpr double value = 1000, coupon = 25;
constexpr double first = 106.0 / 184;
constexpr double accrued = coupon * (1 - first);

// One event of the hand-built schedule: its amount, the coupon periods to
// the next event and the annual rate over them.
struct Event {
    double amount, length, rate;
};

// Every event except the last (the coupon at maturity) grows at its own rate
// over all the periods left.
double locked(const std::vector<Event> &events) {
    double total = 0;
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        double left = 0;
        for (size_t k = i; k + 1 < events.size(); ++k) left += events[k].length;
        total += events[i].amount * std::pow(1 + events[i].rate / 2, left);
    }
    return total + events.back().amount;
}

// One balance, carried from event to event at each stretch's rate.
double rolled(const std::vector<Event> &events) {
    double balance = events[0].amount;
    for (size_t i = 0; i + 1 < events.size(); ++i)
        balance = balance * std::pow(1 + events[i].rate / 2, events[i].length) + events[i + 1].amount;
    return balance;
}

struct Outcome {
    double percent, clean, accrued, coupon_fv;
};

Outcome priced(const std::vector<bond_rate> &schedule, int invtmnt, double ret = 0.06,
               double sprice = 0, int p = pur, int m = mat, int cpn = 2) {
    Outcome o{};
    o.percent = fsbnpt(value, ret, 0.05, cpn, m, p, 0, &o.clean, &o.accrued, schedule.data(),
                       static_cast<int>(schedule.size()), invtmnt, &o.coupon_fv, sprice);
    return o;
}

// The outcome at maturity discounted at 6 % a year compounded half-yearly
// over the 3 + 106/184 periods.
double price_for(double coupon_fv, double principal = value) {
    return (principal + coupon_fv) / std::pow(1.03, 3 + first) / value * 100;
}

TEST(ScheduledBond, OneRateThroughout) {
    const std::vector<Event> events = {{-accrued, first, 0.04}, {coupon, 1, 0.04}, {coupon, 1, 0.04},
                                       {coupon, 1, 0.04}, {coupon, 0, 0.04}};
    // An entry dated before the purchase and one dated after it both rule
    // from the purchase on; locked and rolled come to the same.
    for (int date : {20200101, 20260101}) {
        for (int invtmnt : {0, 1}) {
            SCOPED_TRACE(testing::Message() << date << " " << invtmnt);
            const Outcome o = priced({{0.04, date}}, invtmnt);
            EXPECT_NEAR(o.coupon_fv, locked(events), 1e-10);
            EXPECT_NEAR(o.coupon_fv, rolled(events), 1e-10);
            EXPECT_NEAR(o.accrued, accrued, 1e-12);
            EXPECT_NEAR(o.percent, price_for(o.coupon_fv), 1e-11);
            EXPECT_NEAR(o.clean, o.percent * 10, 1e-10);
        }
    }
}

TEST(ScheduledBond, ChangesBetweenAndOnCouponDates) {
    // A change on 1 January 2026 splits the second coupon period at its day
    // count; one on 15 March 2026 coincides with a coupon, which carries the
    // new rate, and makes no record of its own.
    const double to_january = fspfd(20250915, 20260101, 2), from_january = fspfd(20260101, 20260315, 2);
    const std::vector<Event> between = {{-accrued, first, 0.04}, {coupon, to_january, 0.04},
                                        {0, from_january, 0.08},  {coupon, 1, 0.08},
                                        {coupon, 1, 0.08},        {coupon, 0, 0.08}};
    const std::vector<Event> on_coupon = {{-accrued, first, 0.04}, {coupon, 1, 0.04}, {coupon, 1, 0.08},
                                          {coupon, 1, 0.08}, {coupon, 0, 0.08}};
    const struct {
        std::vector<bond_rate> schedule;
        const std::vector<Event> &events;
    } cases[] = {
        {{{0.04, 20250101}, {0.08, 20260101}}, between},
        {{{0.04, 20250101}, {0.08, 20260315}}, on_coupon},
        // A change on the maturity date, and one after it, touch nothing.
        {{{0.04, 20250101}, {0.08, 20260315}, {0.5, 20270315}, {0.9, 20280101}}, on_coupon},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.schedule.size() << " entries");
        const Outcome l = priced(c.schedule, 0);
        EXPECT_NEAR(l.coupon_fv, locked(c.events), 1e-10);
        EXPECT_NEAR(l.percent, price_for(l.coupon_fv), 1e-11);
        const Outcome r = priced(c.schedule, 1);
        EXPECT_NEAR(r.coupon_fv, rolled(c.events), 1e-10);
        EXPECT_NE(l.coupon_fv, r.coupon_fv);
    }
}

TEST(ScheduledBond, PurchaseOnACouponDate) {
    // Nothing is paid at purchase; the first coupon comes a period later.
    const std::vector<Event> events = {{0, 1, 0.04}, {coupon, 1, 0.04}, {coupon, 1, 0.04}, {coupon, 0, 0.04}};
    const Outcome o = priced({{0.04, 20200101}}, 0, 0.06, 0, 20250915);
    EXPECT_EQ(o.accrued, 0);
    EXPECT_NEAR(o.coupon_fv, locked(events), 1e-10);
    EXPECT_NEAR(o.percent, (value + o.coupon_fv) / std::pow(1.03, 3) / value * 100, 1e-11);
}

TEST(ScheduledBond, SalePriceAndShortTerm) {
    const std::vector<bond_rate> schedule = {{0.04, 20200101}};
    const Outcome redeemed = priced(schedule, 0, 0.06, -5);
    const Outcome sold = priced(schedule, 0, 0.06, 102);
    EXPECT_NEAR(sold.percent, price_for(sold.coupon_fv, 1020), 1e-11);
    EXPECT_NEAR(redeemed.percent, price_for(redeemed.coupon_fv), 1e-11);

    // Less than a period to run: simple interest both ways, each the other's
    // inverse.
    const int late = 20270101;
    const double p = fspfd(late, mat, 2);
    ASSERT_LT(p, 1);
    const Outcome o = priced(schedule, 0, 0.06, 0, late);
    // Only the coupon at maturity, less the accrued interest grown at 4 %.
    const double total = value + coupon - o.accrued * std::pow(1.02, p);
    EXPECT_NEAR(o.clean, total / (1 + 0.03 * p), 1e-10);
    double fv = 0, yield = 0;
    ASSERT_EQ(fsbnyt(value, o.percent, 0.05, 2, mat, late, 0, schedule.data(), 1, 0, &fv, 0, &yield), 0);
    EXPECT_NEAR(yield, 0.06, 1e-12);
}

TEST(ScheduledBond, YieldIsThePriceInverted) {
    const std::vector<bond_rate> schedule = {{0.04, 20250101}, {0.08, 20260101}};
    for (int invtmnt : {0, 1}) {
        for (double ret : {0.02, 0.06, 0.3}) {
            const Outcome o = priced(schedule, invtmnt, ret, 101);
            double fv = 0, yield = 0;
            ASSERT_EQ(fsbnyt(value, o.percent, 0.05, 2, mat, pur, 0, schedule.data(), 2, invtmnt, &fv,
                             101, &yield),
                      0);
            EXPECT_NEAR(yield, ret, 1e-12);
            EXPECT_EQ(fv, o.coupon_fv);
        }
    }
}

TEST(ScheduledBond, YieldBeyondWhatARateExpresses) {
    // 100 bought at 40 returns 110 after one year: a growth of 175 % a
    // period, for which no rate exists. An error, not a yield of -1.
    const bond_rate schedule[] = {{0.05, 20190101}};
    double fv = 0, yield = 0;
    EXPECT_EQ(fsbnyt(100, 40, 0.1, 1, 20210115, 20200115, 0, schedule, 1, 0, &fv, 0, &yield), -1);
}

TEST(ScheduledBond, Validation) {
    const std::vector<bond_rate> one = {{0.04, 20200101}};
    const struct {
        double value, rate, cpn_rate;
        int cpn, m, p;
        std::vector<bond_rate> schedule;
        double sprice;
        int code;
    } cases[] = {
        {0, 2, 2, 0, 0, 1, {}, 0, -1},
        {nan_, 0.06, 0.05, 2, mat, pur, one, 0, -1},
        {inf, 0.06, 0.05, 2, mat, pur, one, 0, -1},
        {1000, 0, 0.05, 2, mat, pur, one, 0, -1},  // the return or the price
        {1000, -0.5, 0.05, 2, mat, pur, one, 0, -1},
        {1000, 0.06, 0.05, 2, mat, pur, one, inf, -1},
        {1000, 0.06, 2, 0, pur, mat, {}, 0, -14},
        {1000, 0.06, -1, 0, mat, pur, {}, 0, -15},
        {1000, 0.06, 0.05, 13, mat, pur, {}, 0, -16},
        {1000, 0.06, 0.05, 2, mat, pur, {}, 0, -13},
        {1000, 0.06, 0.05, 2, mat, pur, {{0.04, 20200101}, {2, 20200101}}, 0, -12},
        {1000, 0.06, 0.05, 2, mat, pur, {{1.5, 20200101}, {0.04, 20210101}}, 0, -11},
        {1000, 0.06, 0.05, 2, mat, pur, {{-1.5, 20200101}, {0.04, 20210101}}, 0, -11},
        {1000, 0.06, 0.05, 2, mat, pur, {{nan_, 20200101}, {0.04, 20210101}}, 0, -11},
        {1000, 0.06, 0.05, 2, mat, pur, {{0.04, 20200101}, {nan_, 20210101}}, 0, -11},
        // Purchase on the maturity date, a bad date, and frequencies the
        // period count does not know.
        {1000, 0.06, 0.05, 2, mat, mat, one, 0, -14},
        {1000, 0.06, 0.05, 2, 20271315, pur, one, 0, -14},
        {1000, 0.06, 0.05, 3, mat, pur, one, 0, -14},
        {1000, 0.06, 0.05, 5, mat, pur, one, 0, -14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "expected " << c.code << " for " << c.value << " " << c.rate << " "
                                        << c.cpn_rate << " " << c.cpn << " " << c.schedule.size());
        double clean = 9, acc = 9, fv = 9, yield = 9;
        const int n = static_cast<int>(c.schedule.size());
        EXPECT_EQ(fsbnpt(c.value, c.rate, c.cpn_rate, c.cpn, c.m, c.p, 0, &clean, &acc, c.schedule.data(), n,
                         0, &fv, c.sprice),
                  c.code);
        EXPECT_EQ(clean, 0);
        EXPECT_EQ(acc, 0);
        EXPECT_EQ(fv, 0);
        // The yield takes the price in place of the return.
        EXPECT_EQ(fsbnyt(c.value, c.rate, c.cpn_rate, c.cpn, c.m, c.p, 0, c.schedule.data(), n, 0, &fv,
                         c.sprice, &yield),
                  c.code);
        EXPECT_EQ(yield, 0);
    }
    // The last rate is not held to the range.
    EXPECT_GT(priced({{0.04, 20200101}, {1.5, 20210101}}, 0).percent, 0);
}

// Failures met while the coupon dates are laid out come back as errors from
// both functions, never as a price of 0.
TEST(ScheduledBond, LaterFailuresAreErrors) {
    const std::vector<bond_rate> schedule = {{0.04, 20200101}};
    // The coupon date after a maturity in December 214748 is beyond the
    // reach of a date integer.
    constexpr int far_pur = 2147470615, far_mat = 2147481215;
    const Outcome far = priced(schedule, 0, 0.06, 0, far_pur, far_mat);
    EXPECT_LT(far.percent, 0);
    EXPECT_EQ(far.clean, 0);
    double fv = 0, yield = 9;
    EXPECT_EQ(fsbnyt(value, 90, 0.05, 2, far_mat, far_pur, 0, schedule.data(), 1, 0, &fv, 0, &yield),
              static_cast<int>(far.percent));
    EXPECT_EQ(yield, 0);
    // A change date that is no date cannot be measured.
    const Outcome bad = priced({{0.04, 20200101}, {0.05, 20251345}}, 0);
    EXPECT_LT(bad.percent, 0);
}

TEST(ScheduledBond, LongSchedules) {
    // A million entries before the purchase: the last rules alone.
    std::vector<bond_rate> many(1000000);
    for (size_t i = 0; i < many.size(); ++i) many[i] = {0.01, static_cast<int32_t>(10000000 + i)};
    many.back().rate = 0.04;
    EXPECT_EQ(priced(many, 1).percent, priced({{0.04, 20200101}}, 1).percent);
    // A million increasing entries inside the term: the walk meets dates that
    // are no dates and stops with an error.
    for (size_t i = 0; i < many.size(); ++i) many[i] = {0.01, static_cast<int32_t>(20250602 + i)};
    EXPECT_LT(priced(many, 0).percent, 0);
}

}  // namespace
