// The short-period future value sums neighbouring counts side by side for
// the count solver; every count it gives must be, bit for bit, what the
// count's own walk gives, on either side of the payments stepped one by one
// and of the whole blocks added at once after them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../../fc/source/escalating_short_future_impl.h"
#include "fincalc.h"

namespace {

using fc::FutureShortPeriod;

constexpr int64_t budget = fc::escalating_step_budget;

struct Series {
    int pay_period, comp_period;
    double interest, growth;
};

// The counts where the walks change course: the first lowest count with a
// payment summed side by side (the side by side part stops 2 k payments
// short of it), the budget, the block start after it (the last count
// stepped one by one), that start plus 2 k (from there the side by side part
// ends at the block start), and plus two blocks (the first count whose later
// blocks are added at once); and one count far beyond.
std::vector<int64_t> turning_counts(const Series &s) {
    const int64_t block = s.pay_period, k = s.pay_period / s.comp_period;
    const int64_t block_start = (budget + block - 1) / block * block;
    return {2 * k + 1, budget, block_start, block_start + 2 * k, block_start + 2 * block, 3 * budget + 17};
}

TEST(EscalatingWalks, NeighbouringCountsSummedTogetherEqualEachCountAlone) {
    const Series table[] = {
        {2, 1, 1e-9, 1e-4},     // two payments a compounding period: a power every other one
        {2, 1, 3e-4, -0.03},    // past the bound far beyond the budget
        {12, 4, 1e-4, 1e-3},    // a block that does not divide the budget
        {365, 52, 1e-3, 1e-7},  // weekly compounding of daily payments
        {365, 26, 2e-3, 0.02},  // fortnightly
        {365, 1, 0.1, -0.999},  // payments that all but vanish after the first year
        {4, 2, 1e-9, -1},       // and that vanish
        {12, 1, -0.999, 1e-3},  // a rate near -1: each compounding period keeps a thousandth
        {24, 2, 1.0, 0},        // the largest rate the series take: past the bound
        {52, 4, 5e-4, 1e-5},    //
    };
    int within_bound = 0;
    for (const Series &s : table)
        for (int timing : {0, 1}) {
            const FutureShortPeriod series(s.pay_period, s.interest, 1.25, timing, s.comp_period, s.growth);
            for (int64_t turn : turning_counts(s))
                // The turning count second of the four, then lowest: both
                // groups straddle it, and their lowest counts lie either side.
                for (int64_t top : {turn + 1, turn + 3}) {
                    FutureShortPeriod::Totals totals;
                    FutureShortPeriod::Codes codes;
                    series.values(top, totals, codes);
                    for (int c = 0; c < FutureShortPeriod::together; ++c) {
                        double alone = 0;
                        const int code = series.value(top - c, alone);
                        EXPECT_EQ(codes[c], code);
                        EXPECT_EQ(std::bit_cast<uint64_t>(totals[c]), std::bit_cast<uint64_t>(alone))
                            << "P " << s.pay_period << " comp " << s.comp_period << " rate " << s.interest << " growth "
                            << s.growth << " timing " << timing << " count " << top - c << ": " << totals[c]
                            << " alone " << alone;
                        within_bound += code == 0;
                    }
                }
        }
    // Counts within the bound had their sums shared; the table must hold such counts.
    EXPECT_GT(within_bound, 0);
}

// Payments that have come to 0 (a growth of -1, or a fall that underflows
// long before the budget) add nothing, and neither do the whole blocks
// after the stepped payments: the future value of n payments is that of the
// first ones grown over the periods after them, and a number.
TEST(EscalatingWalks, PaymentsThatFellToZeroLeaveTheFirstOnesGrowing) {
    struct Case {
        int pay_period, comp_period, speriod_opt;
        double growth;
        int counted;  // the payments that are not 0, or more
    };
    const Case cases[] = {
        {4, 4, 0, -1, 4},
        {12, 4, 1, -1, 12},  // a growth of -1
        {1, 1, 0, -0.999, 200},
        {2, 1, 1, -0.999, 400},  // payments that underflow within 108 years
    };
    const double interest = 1e-5;
    for (const Case &c : cases)
        for (int timing : {0, 1}) {
            const int64_t block_start = (budget + c.pay_period - 1) / c.pay_period * c.pay_period;
            const int n = int(block_start + 3 * c.pay_period);
            double first = 0, value = 0;
            ASSERT_EQ(
                fscffae(c.counted, c.pay_period, interest, 1, &first, timing, c.speriod_opt, c.comp_period, c.growth),
                0);
            ASSERT_EQ(fscffae(n, c.pay_period, interest, 1, &value, timing, c.speriod_opt, c.comp_period, c.growth), 0)
                << c.pay_period << " " << c.growth << " timing " << timing;
            // Over whole compounding periods (the short period option) or
            // payment periods (compounded once a payment period here).
            const double per = c.speriod_opt == 1 ? double(c.pay_period / c.comp_period) : 1;
            const double expected = first * std::pow(1 + interest / c.comp_period, double(n - c.counted) / per);
            EXPECT_NEAR(value, expected, 1e-9 * expected) << c.pay_period << " " << c.growth;
        }
}

}  // namespace
