// Notes, deposits, equities and portfolios through the reference host;
// dates are host serial days.
#include <cmath>
#include <limits>
#include <vector>

#include "fincalc.h"
#include "pack.h"

namespace {

using fchost::Value;
using testpack::call;
using testpack::nums;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Turns a calendar date into a cell with the host's serial day, the form in which the dated
// routines take their dates.
Value date(int y, int m, int d) { return Value::num(fchost::serial_from_civil(y, m, d)); }

TEST(NoteRoutines, DepositBalance) {
    // Six whole months at 0.5 % and then 15 days at simple interest: 1000 x 1.005^6 x 1.0025 =
    // 1032.95345. Compounding the half month as well would give about 1032.950, outside the
    // tolerance.
    const Value v = call("dbtendbal", {Value::num(1000), date(2024, 1, 1), date(2024, 7, 16), Value::num(12),
                                       Value::num(1), Value::num(0.06)});
    ASSERT_TRUE(v.is_number());
    EXPECT_NEAR(v.number, 1032.9535, 5e-5);
    // Dates in the wrong order are numbers the calculation refuses, hence 47; the text date in the
    // next check is refused by its kind, hence 12.
    EXPECT_TRUE(call("dbtendbal", {Value::num(1000), date(2024, 7, 16), date(2024, 1, 1), Value::num(12),
                                   Value::num(1), Value::num(0.06)})
                    .is_error(47));
    EXPECT_TRUE(call("dbtendbal", {Value::num(1000), Value::str("2024-01-01"), date(2024, 1, 1), Value::num(12),
                                   Value::num(1), Value::num(0.06)})
                    .is_error(12));
}

// The last argument picks the length of the year. The gain of 3 on 97 paid is scaled by 360/90 to
// 0.123711 for calendar 1, and by 365/90 to 0.125430 for 0 and 2.
TEST(NoteRoutines, CalendarChoosesTheFigure) {
    // 97 paid for 100 in 90 days.
    EXPECT_NEAR(call("dbtinterest", nums({97, 90, 100, 1})).number, 0.123711, 5e-7);
    EXPECT_NEAR(call("dbtinterest", nums({97, 90, 100, 0})).number, 0.125430, 5e-7);
    EXPECT_NEAR(call("dbtinterest", nums({97, 90, 100, 2})).number, 0.125430, 5e-7);
    // The discount is measured on the 100 repaid, not on the 97 paid: 3/100 x 360/90 = 0.12, or
    // 0.121667 with 365 days.
    EXPECT_NEAR(call("dbtdiscount", nums({97, 90, 100, 1})).number, 0.12, 1e-15);
    EXPECT_NEAR(call("dbtdiscount", nums({97, 90, 100, 0})).number, 0.121667, 5e-7);
    // Paying the full 100 earns exactly 0 and is accepted; the loop below shows that 101, a price
    // above the repayment, is refused.
    EXPECT_EQ(call("dbtinterest", nums({100, 90, 100, 1})).number, 0);
    for (const char *name : {"dbtinterest", "dbtdiscount"}) {
        EXPECT_TRUE(call(name, nums({101, 90, 100, 1})).is_error(47)) << name;
        EXPECT_TRUE(call(name, nums({97, 90, nan_, 0})).is_error(47)) << name;
        EXPECT_TRUE(call(name, {Value::num(97), Value::num(90), Value::num(100), Value::err(7)}).is_error(12));
    }
    // 1000 less a discount of 1000 x 0.12 x 90/360 = 30 leaves 970.
    EXPECT_DOUBLE_EQ(call("dbtdvalue", nums({1000, 90, 0.12, 1})).number, 970);
    // Calendar 2 is accepted by dbtinterest above but refused here, so the routines do not share
    // one range for this argument.
    EXPECT_TRUE(call("dbtdvalue", nums({1000, 90, 0.12, 2})).is_error(47));
    // 4000 days would take off about 1333 from 1000 and leave a negative value, which is refused.
    // The next check takes off exactly 1000, and the resulting 0 is still a value.
    EXPECT_TRUE(call("dbtdvalue", nums({1000, 4000, 0.12, 1})).is_error(47));
    EXPECT_EQ(call("dbtdvalue", nums({1000, 360, 1, 1})).number, 0);
    EXPECT_NEAR(call("dbtvalue", nums({90, 0.12, 1})).number, 100 / 1.03, 1e-12);
    // Calendar 7 gives the same figure as 1 in this routine, 100 / (1 + 0.12 x 90/360).
    EXPECT_NEAR(call("dbtvalue", nums({90.9, 0.12, 7})).number, 100 / 1.03, 1e-12);  // days truncated
    EXPECT_TRUE(call("dbtvalue", nums({90, 0, 1})).is_error(47));
}

TEST(EquityRoutines, CallValue) {
    // The last argument is a variance: 0.04 stands for a volatility of 0.2, which with a rate of
    // 0.05 over one year gives the known Black-Scholes value 10.4506. The tolerance leaves room
    // for an approximated normal distribution.
    EXPECT_NEAR(call("pfcallvalue", nums({100, 100, 1, 0.05, 0.04})).number, 10.450583572185565, 3e-5);
    // Far out of the money: worth nothing, not an error.
    const Value far = call("pfcallvalue", nums({100, 154.7, 1, 0.01, 0.0025}));
    ASSERT_TRUE(far.is_number());
    // The result must be exactly 0 and not merely small: the call lies more than eight standard
    // deviations out of the money.
    EXPECT_EQ(far.number, 0);
    // A variance of 0 is refused, as is the endless term in the next check; the text "5%" after
    // them is not read as a number and gives 12.
    EXPECT_TRUE(call("pfcallvalue", nums({100, 100, 1, 0.05, 0})).is_error(47));
    EXPECT_TRUE(call("pfcallvalue", nums({100, 100, inf, 0.05, 0.04})).is_error(47));
    EXPECT_TRUE(call("pfcallvalue", {Value::num(100), Value::num(100), Value::num(1), Value::str("5%"),
                                     Value::num(0.04)})
                    .is_error(12));
}

// A host array of n numbers, as a two-dimensional array once n passes the
// 16-bit extent of one dimension.
Value many(size_t n, double v) {
    // The switch at 60000 stays below the 65535 elements one dimension can hold.
    if (n <= 60000) return Value::list(std::vector<double>(n, v));
    // A table has 1000 rows of n / 1000 elements, so n must be a multiple of 1000 for the array to
    // hold exactly n numbers; 60500 would give 60000.
    return Value::table(std::vector<std::vector<double>>(1000, std::vector<double>(n / 1000, v)));
}

TEST(PortfolioRoutines, ReturnAndRisk) {
    // The arguments are returns, shares, deviations and correlations. The return is 0.5 x 0.1 +
    // 0.5 x 0.06 = 0.08; with a correlation of 1 the risks simply add, 0.5 x 0.2 + 0.5 x 0.1 =
    // 0.15.
    const Value r = call("pfreturn", {Value::list({0.1, 0.06}), Value::list({0.5, 0.5}), Value::list({0.2, 0.1}),
                                      Value::list({1})});
    ASSERT_EQ(r.kind, Value::Kind::Array);
    ASSERT_EQ(r.extents, std::vector<int>{2});
    EXPECT_DOUBLE_EQ(r.number_at(0), 0.08);
    EXPECT_DOUBLE_EQ(r.number_at(1), 0.15);
    // One asset reads no correlation, but the cell must still be an array.
    const Value one = call("pfreturn", {Value::list({0.1}), Value::list({0.5}), Value::list({0.2}), Value::list({9})});
    // The correlation of 9 would be impossible if it were read. The risk of the single asset is
    // its share times its deviation, 0.5 x 0.2 = 0.1.
    ASSERT_EQ(one.kind, Value::Kind::Array);
    EXPECT_DOUBLE_EQ(one.number_at(1), 0.1);
    // Longer companions are read only as far as the deviations go.
    const Value longer = call("pfreturn", {Value::list({0.1, 0.06, 7}), Value::list({0.5, 0.5, 7}),
                                           Value::list({0.2, 0.1}), Value::list({1, 7, 7})});
    // Two deviations mean two assets and one correlation, so the 7s are left alone and the risk is
    // the same 0.15 as before.
    EXPECT_DOUBLE_EQ(longer.number_at(1), 0.15);
}

TEST(PortfolioRoutines, ReturnAndRiskRefusals) {
    // Three assets need 3 x 2 / 2 = 3 correlations, one for each pair. The shares add up to 0.9,
    // which is accepted; a total of 1.1 is refused further down.
    const Value ret = Value::list({0.1, 0.06, 0.04}), share = Value::list({0.3, 0.3, 0.3}),
                sd = Value::list({0.2, 0.1, 0.05}), corr = Value::list({0.2, 0.1, 0.3});
    const Value two = Value::list({0.1, 0.06});
    // The unchanged arguments must succeed first, so that each refusal that swaps one of them can
    // be put down to that one.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, corr}).kind == Value::Kind::Array);
    // Shorter companions: the argument error, nothing read past their ends.
    EXPECT_TRUE(call("pfreturn", {two, share, sd, corr}).is_error(12));
    EXPECT_TRUE(call("pfreturn", {ret, two, sd, corr}).is_error(12));
    // Two correlations for three assets are too few, although an array of two would do for two
    // assets.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, two}).is_error(12));
    // A plain number is not taken as an array of one, here or for the returns in the next check.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, Value::num(0.2)}).is_error(12));
    EXPECT_TRUE(call("pfreturn", {Value::num(0.1), share, sd, corr}).is_error(12));
    // Empty arrays cannot be converted.
    EXPECT_TRUE(call("pfreturn", {ret, share, sd, Value::list({})}).is_error(21));
    // The count of assets comes from this array, yet an empty one is reported as 21 and not as a
    // portfolio of no assets.
    EXPECT_TRUE(call("pfreturn", {ret, share, Value::list({}), corr}).is_error(21));
    // The calculation's refusals.
    EXPECT_TRUE(call("pfreturn", {two, Value::list({0.6, 0.5}), Value::list({0.2, 0.1}), Value::list({0})}).is_error(47));
    // Three assets cannot all move against each other. Each weighs 1/30, so the variance would be
    // 3/900 - 6/900 = -3/900, which has no square root.
    EXPECT_TRUE(call("pfreturn", {ret, Value::list({1 / 3.0, 1 / 3.0, 1 / 3.0}), Value::list({0.1, 0.1, 0.1}),
                                  Value::list({-1, -1, -1})})
                    .is_error(47));
    EXPECT_TRUE(call("pfreturn", {ret, share, Value::list({0.2, std::nan(""), 0.05}), corr}).is_error(47));
    // A million assets would need half a trillion correlations.
    EXPECT_TRUE(call("pfreturn", {many(1000000, 0.1), many(1000000, 1e-6), many(1000000, 0.2), corr}).is_error(12));
}

TEST(EquityRoutines, Yield) {
    const Value flat = call("pfyield", nums({0.04, 50, 10.9, 0}));
    ASSERT_TRUE(flat.is_number());
    // With no growth in the last argument the yield is just the first one, 0.04; the tolerance
    // allows for a result found by search.
    EXPECT_NEAR(flat.number, 0.04, 1e-6);
    EXPECT_TRUE(call("pfyield", nums({0.04, 50, 0, 0})).is_error(47));
    EXPECT_TRUE(call("pfyield", nums({0, 50, 10, 0})).is_error(47));
    // A loss no yearly rate above -1 can express: the search gives up.
    EXPECT_TRUE(call("pfyield", nums({0.04, 100, 3, -1})).is_error(47));
    EXPECT_TRUE(call("pfyield", {Value::num(0.04), Value::num(50), Value::str("ten"), Value::num(0)}).is_error(12));
}

// The order must match the expected array in the test below, which pairs each name with an output
// of fseqpr by position: irr, twr, avg, stdev.
const char *const even_routines[] = {"pfintreturn", "pfwghtreturn", "pfavgreturn", "pfstndevreturn"};
const char *const dated_routines[] = {"pfcmpxintreturn", "pfcmpxwghtreturn"};

TEST(PortfolioRoutines, AccountOverEvenPeriods) {
    const Value contributions = Value::list({1000, 500, -300, 0, 200});
    const Value balances = Value::list({1100, 1500, 1300, 1250, 1600});
    // The same account as the two lists above, as pairs of contribution and end balance for the
    // direct call; an edit to one must be made to the other.
    const eq_period periods[] = {{1000, 1100}, {500, 1500}, {-300, 1300}, {0, 1250}, {200, 1600}};
    double irr, twr, avg, stdev;
    ASSERT_EQ(fseqpr(periods, 5, 4, &irr, &twr, &avg, &stdev), 0);
    const double expected[] = {irr, twr, avg, stdev};
    for (int k = 0; k < 4; ++k) {
        // The direct call above was given 4 periods a year. The cell holds 4.9 and must give the
        // identical result, so the integer argument is cut, not rounded.
        const Value v = call(even_routines[k], {contributions, balances, Value::num(4.9)});
        ASSERT_TRUE(v.is_number()) << even_routines[k];
        EXPECT_EQ(v.number, expected[k]) << even_routines[k];
    }
    // The count comes from the end balances; longer contributions are fine.
    EXPECT_EQ(call("pfintreturn", {Value::list({1000, 500, -300, 0, 200, 99}), balances, Value::num(4)}).number, irr);

    for (const char *name : even_routines) {
        EXPECT_TRUE(call(name, {Value::list({1000, 500}), balances, Value::num(4)}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {contributions, balances, Value::str("4")}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {Value::num(1000), balances, Value::num(4)}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {contributions, Value::list({}), Value::num(4)}).is_error(21)) << name;
        EXPECT_TRUE(call(name, {contributions, balances, Value::num(0)}).is_error(47)) << name;
        EXPECT_TRUE(call(name, {contributions, Value::list({1100, -1, 1300, 1250, 1600}), Value::num(4)}).is_error(47));
        // A rate search that cannot run fails all four, mean and deviation included.
        EXPECT_TRUE(call(name, {Value::list({0, 0}), Value::list({0, 0}), Value::num(12)}).is_error(47)) << name;
    }
    // A million periods with one negative balance: refused, without a hang;
    // and a million balances against five contributions.
    std::vector<std::vector<double>> rows(1000, std::vector<double>(1000, 10));
    // The negative balance is the very last element, so it is found only if the check runs through
    // the whole array.
    rows[999][999] = -1;
    const Value million = many(1000000, 1);
    EXPECT_TRUE(call("pfintreturn", {million, Value::table(rows), Value::num(12)}).is_error(47));
    // The lengths disagree, five against a million, so this is the argument error and not a
    // calculation error.
    EXPECT_TRUE(call("pfwghtreturn", {contributions, million, Value::num(12)}).is_error(12));
    // Amounts that are not finite numbers.
    EXPECT_TRUE(call("pfintreturn", {Value::list({1000, nan_, 0}), Value::list({1100, 1500, 1300}), Value::num(4)})
                    .is_error(47));
    EXPECT_TRUE(call("pfavgreturn", {Value::list({1000, 500, 0}), Value::list({1100, inf, 1300}), Value::num(4)})
                    .is_error(47));
    // A NaN in the integer argument gives 12, while a NaN or infinity inside the arrays above
    // gives 47.
    EXPECT_TRUE(call("pfwghtreturn", {contributions, balances, Value::num(nan_)}).is_error(12));
    // One period: no deviation to form, both are 0.
    EXPECT_EQ(call("pfavgreturn", {Value::list({100}), Value::list({110}), Value::num(1)}).number, 0);
    EXPECT_EQ(call("pfstndevreturn", {Value::list({100}), Value::list({110}), Value::num(1)}).number, 0);
    EXPECT_NEAR(call("pfintreturn", {Value::list({100}), Value::list({110}), Value::num(1)}).number, 0.1, 1e-6);
}

TEST(PortfolioRoutines, AccountOverDatedPeriods) {
    const Value contributions = Value::list({10000, 2500, -1000, 0});
    const Value balances = Value::list({10400, 13200, 12100, 0});
    // The host cells carry serial days while the direct function takes dates as yyyymmdd integers.
    // Both lists name the same four days, leap day included, so the test also covers the
    // conversion between them.
    const Value dates = Value::list({fchost::serial_from_civil(2023, 1, 15), fchost::serial_from_civil(2023, 3, 1),
                                     fchost::serial_from_civil(2023, 9, 20), fchost::serial_from_civil(2024, 2, 29)});
    const eq_dated_period periods[] = {
        {10000, 10400, 20230115}, {2500, 13200, 20230301}, {-1000, 12100, 20230920}, {0, 0, 20240229}};
    double irr, twr;
    ASSERT_EQ(fseqprx(periods, 4, &irr, &twr), 0);
    // Exact equality is meant here: the routine must hand back the direct function's own result,
    // not one merely close to it.
    EXPECT_EQ(call("pfcmpxintreturn", {contributions, balances, dates}).number, irr);
    EXPECT_EQ(call("pfcmpxwghtreturn", {contributions, balances, dates}).number, twr);

    // The third date, 20 February, falls before the second, 1 March; the other three are those of
    // the valid account.
    const Value back = Value::list({fchost::serial_from_civil(2023, 1, 15), fchost::serial_from_civil(2023, 3, 1),
                                    fchost::serial_from_civil(2023, 2, 20), fchost::serial_from_civil(2024, 2, 29)});
    for (const char *name : dated_routines) {
        // Contributions, balances and dates must agree in length: three against four is refused
        // whichever of the first two lists is short.
        EXPECT_TRUE(call(name, {contributions, Value::list({1, 2, 3}), dates}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {Value::list({1, 2, 3}), balances, dates}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {contributions, balances, Value::num(45000)}).is_error(12)) << name;
        EXPECT_TRUE(call(name, {contributions, balances, Value::list({})}).is_error(21)) << name;
        // Dates that go back, and a single record, which closes no period.
        EXPECT_TRUE(call(name, {contributions, balances, back}).is_error(47)) << name;
        // A serial the host calendar cannot place is no date.
        const Value lost = Value::list({fchost::serial_from_civil(2023, 1, 15), nan_, fchost::serial_from_civil(2023, 9, 20),
                                        fchost::serial_from_civil(2024, 2, 29)});
        EXPECT_TRUE(call(name, {contributions, balances, lost}).is_error(47)) << name;
        EXPECT_TRUE(call(name, {Value::list({10000, inf, -1000, 0}), balances, dates}).is_error(47)) << name;
        EXPECT_TRUE(call(name, {Value::list({100}), Value::list({110}), Value::list({45000})}).is_error(47)) << name;
    }
    // A million records on one date: no period to measure.
    const Value million = many(1000000, 1);
    // Each array is well formed and of equal length, so the refusal must come from the
    // calculation, as 47, and not from the argument checks.
    EXPECT_TRUE(call("pfcmpxintreturn", {million, million, many(1000000, 45000)}).is_error(47));
}

}  // namespace
