// The discounting walk of the exact-timing present value, shared by the
// present value itself and by its rate solver, which values one series at
// many rates. Internal.
#ifndef FINCALC_XCT_PRESENT_IMPL_H
#define FINCALC_XCT_PRESENT_IMPL_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fincalc.h"
#include "cashflow_impl.h"
#include "common_impl.h"
#include "memory_impl.h"
#include "xct_impl.h"

namespace fc {
namespace xct_present {

// Worth and discount factors are kept as they are while they stay inside
// [2^-500, 2^500]; outside it the worth is rescaled.
inline bool plain_scale(double x) { return x >= 0x1p-500 && x <= 0x1p500; }

// What one unit at the end of each period is worth at the start, kept as
// mantissa x 2^exponent. Over a long or steep series the discount factor
// may pass what a double holds in either direction while the flows it
// discounts are still ordinary numbers; kept scaled, it only fails where a
// discounted flow really does.
class Worth {
  public:
    // Discounts by base^t (base > 0, t >= 0) with `inverse` = base^-t,
    // worked out by the caller; an inverse out of range is retaken in
    // binary logarithms.
    void discount(double base, double t, double inverse) {
        if (plain_scale(inverse)) {
            mantissa_ *= inverse;
        } else if (std::isnormal(inverse)) {
            int e;
            mantissa_ *= std::frexp(inverse, &e);
            exponent_ += e;
        } else {
            const double bits = -t * std::log2(base);
            if (std::isinf(bits)) {
                exponent_ += bits;
            } else {
                const double whole = std::floor(bits);
                mantissa_ *= std::exp2(bits - whole);
                exponent_ += whole;
            }
        }
        if (!plain_scale(mantissa_)) {
            int e;
            mantissa_ = std::frexp(mantissa_, &e);
            exponent_ += e;
        }
    }

    // What `amount` at the end of the periods so far is worth at the start.
    double of(double amount) const {
        if (exponent_ == 0) return amount * mantissa_;
        if (amount == 0) return 0;
        // Worth both beyond every bound and below every bound is no number.
        if (std::isnan(exponent_)) return std::numeric_limits<double>::quiet_NaN();
        const int shift = exponent_ > 4000 ? 4000 : exponent_ < -4000 ? -4000 : static_cast<int>(exponent_);
        if (shift < 0) return std::ldexp(amount, shift) * mantissa_;
        return std::ldexp(amount * mantissa_, shift);
    }

    double mantissa_ = 1;
    double exponent_ = 0;  // a whole number; may go beyond any int
};

// The rate per compounding period of an annual rate, as the present value
// reads it; false for one of -100 % or less.
inline bool period_base(double prate, int comp_period, double &base) {
    const double r = comp_period == 0 ? std::exp(prate) - 1 : rate_per_period(prate, comp_period);
    base = 1 + r;
    return r > -1;
}

// The discount over one record's period, worked out again only for a rate
// or a length that differs from the record before: regular series take one
// logarithm and one exponential.
class PeriodDiscount {
  public:
    explicit PeriodDiscount(int comp_period) : comp_period_(comp_period) {}

    // 0 with 1 + r in `base` and (1 + r)^-t in `inverse`, or -7 for a
    // period rate r of -1 or below.
    int operator()(double prate, double t, double &base, double &inverse) {
        if (!(prate == prate_)) {
            prate_ = prate;
            bad_ = !period_base(prate, comp_period_, base_);
            log_base_ = std::log(base_);
            t_ = -1;
        }
        if (bad_) return -7;
        if (!(t == t_)) {
            t_ = t;
            inverse_ = std::exp(-t * log_base_);
        }
        base = base_;
        inverse = inverse_;
        return 0;
    }

  private:
    int comp_period_;
    double prate_ = std::numeric_limits<double>::quiet_NaN();
    bool bad_ = false;
    double base_ = 1;
    double log_base_ = 0;
    double t_ = -1;
    double inverse_ = 1;
};

// Takes the records from `i` on that repeat the rate and length of the
// record before, while the worth needs no rescaling and the total stays in
// bounds, with nothing but a multiplication and an addition each: the
// operations the full step makes for such a record, in the same order, so
// the total is the same to the last bit. Returns the first record not
// taken, which the full step then takes (and redoes the same way). Kept out
// of line: folded into the walk it makes BM_worst_fscfpax, in
// bench/bench_worst_cases.cpp, more than twice as slow.
template <class RateOf>
[[gnu::noinline]] int repeated_run(const cf_xct *xct, RateOf rate_of, int i, int end, int offset,
                                   double inverse, double &mantissa, double &total) {
    const double prate = rate_of(i - 1), t = xct[i - 1].perlen;
    double m = mantissa, sum = total;
    for (; i < end; ++i) {
        if (!(rate_of(i) == prate && xct[i].perlen == t)) break;
        const double next = m * inverse;
        if (!plain_scale(next)) break;
        const double next_sum = sum + xct[i + offset].amount * next;
        if (!within_bound(next_sum)) break;
        m = next;
        sum = next_sum;
    }
    mantissa = m;
    total = sum;
    return i;
}

// The walk from period `i` to `end`, with `worth` and `total` as they stand
// after the periods before `i`; the rate of record k is `rate_of(k)`.
// Returns 0, -9 (a length that is no length, or a total past the bound)
// or -7 (a period rate of -100 % or less).
template <class RateOf>
int walk(const cf_xct *xct, RateOf rate_of, int comp_period, int i, int end, int offset, Worth &worth,
         double &total) {
    PeriodDiscount period(comp_period);
    int code = 0;
    while (code == 0 && i < end) {
        const double t = xct[i].perlen;
        if (!(t >= 0)) return -9;
        double base, inverse;
        if ((code = period(rate_of(i), t, base, inverse)) != 0) break;
        worth.discount(base, t, inverse);
        total += worth.of(xct[i + offset].amount);
        if (!within_bound(total)) code = -9;
        ++i;
        if (code == 0 && worth.exponent_ == 0 && i < end)
            i = repeated_run(xct, rate_of, i, end, offset, inverse, worth.mantissa_, total);
    }
    return code;
}

}  // namespace xct_present

// One series valued at many rates, each rate applying to every period, as
// the rate search does. What no trial changes is settled once: the checks,
// the opening total, how far the lengths are sound, and which lengths
// repeat. A trial then takes one logarithm, one exponential per distinct
// length and one multiplication and addition per period.
//
// A trial gives the very numbers of fscfpax with its rate in every record:
// the same operations in the same order. Where that walk would do more (a
// factor or a worth to rescale, a total past the bound, a length that is
// no length), the trial hands the period over to that walk, with the worth
// and the total as they stand.
class FlatRateSeries {
  public:
    // false when the working memory cannot be had.
    bool prepare(int no_cflows, int comp_period, const cf_xct *xct, int timing) {
        xct_ = xct;
        comp_period_ = comp_period;
        const auto n = static_cast<std::size_t>(no_cflows);
        // Lengths and their factors, one entry index a period, and a hash
        // table of the lengths: at least as many slots as periods, of which
        // at most half are filled (later new lengths get entries of their
        // own), so that a look-up ends after a probe or two.
        if (n > std::numeric_limits<std::size_t>::max() / 32) return false;
        std::size_t slots = 2;
        int slot_bits = 1;
        while (slots < n) {
            slots *= 2;
            ++slot_bits;
        }
        block_ = zeroed_array<std::byte>(20 * n + 4 * slots);
        if (!block_) return false;
        length_ = reinterpret_cast<double *>(block_.get());
        factor_ = length_ + n;
        step_ = reinterpret_cast<std::uint32_t *>(factor_ + n);
        std::uint32_t *const hash = step_ + n;

        if ((opening_ = xct_check(no_cflows, comp_period, timing)) != 0) return true;
        offset_ = timing;
        end_ = no_cflows - timing;
        total0_ = timing == 1 ? xct[0].amount : 0;
        if (!within_bound(total0_)) opening_ = -9;
        sound_ = 0;
        while (sound_ < end_ && xct[sound_].perlen >= 0) ++sound_;

        // A length like the one before is the same entry without a look in
        // the table; hash slots hold entry + 1, 0 when free.
        distinct_ = 0;
        for (int i = 0; i < sound_; ++i) {
            const double t = xct[i].perlen;
            if (i > 0 && t == xct[i - 1].perlen) {
                step_[i] = step_[i - 1];
                continue;
            }
            std::uint64_t bits;
            std::memcpy(&bits, &t, sizeof bits);
            std::size_t s = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> (64 - slot_bits));
            while (hash[s] != 0 && !(length_[hash[s] - 1] == t)) s = (s + 1) & (slots - 1);
            if (hash[s] != 0) {
                step_[i] = hash[s] - 1;
                continue;
            }
            length_[distinct_] = t;
            step_[i] = static_cast<std::uint32_t>(distinct_++);
            if (static_cast<std::size_t>(distinct_) <= slots / 2) hash[s] = static_cast<std::uint32_t>(distinct_);
        }
        return true;
    }

    // The present value at annual rate `prate` in every period, into
    // `result`; 0, or the code fscfpax gives.
    int value(double prate, double &result) {
        if (opening_ != 0) return opening_;
        double base, m = 1, total = total0_;
        int i = 0;
        if (xct_present::period_base(prate, comp_period_, base)) {
            const double log_base = std::log(base);
            // A factor that the walk would rescale stops the plain loop
            // where it is first used.
            for (int k = 0; k < distinct_; ++k) {
                const double f = std::exp(-length_[k] * log_base);
                factor_[k] = xct_present::plain_scale(f) ? f : std::numeric_limits<double>::quiet_NaN();
            }
            const cf_xct *flow = xct_ + offset_;
            for (; i < sound_; ++i) {
                const double next = m * factor_[step_[i]];
                if (!xct_present::plain_scale(next)) break;
                const double sum = total + flow[i].amount * next;
                if (!within_bound(sum)) break;
                m = next;
                total = sum;
            }
        }
        int code = 0;
        if (i < end_) {
            xct_present::Worth worth;
            worth.mantissa_ = m;
            code = xct_present::walk(
                xct_, [prate](int) { return prate; }, comp_period_, i, end_, offset_, worth, total);
        }
        result = total;
        return code;
    }

  private:
    WorkArray<std::byte> block_;
    const cf_xct *xct_ = nullptr;
    double *length_ = nullptr;  // the distinct lengths
    double *factor_ = nullptr;  // their discount factors at the current trial
    std::uint32_t *step_ = nullptr;  // the entry of each period's length
    int comp_period_ = 0;
    int opening_ = 0;
    int offset_ = 0;
    int end_ = 0;
    int sound_ = 0;  // periods before the first length that is no length
    int distinct_ = 0;
    double total0_ = 0;
};

}  // namespace fc

#endif
