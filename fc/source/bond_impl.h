// Pieces shared by the bond units. Internal: nothing here is exported.
#ifndef FINCALC_BOND_IMPL_H
#define FINCALC_BOND_IMPL_H

#include <cmath>
#include <cstdint>

#include "fincalc.h"
#include "common_impl.h"
#include "memory_impl.h"

namespace fc {

constexpr bool valid_coupon_rate(double cpn_rate) { return cpn_rate >= 0 && cpn_rate <= 1; }
constexpr bool valid_coupon_period(int cpn_period) { return cpn_period >= 1 && cpn_period <= 12; }
// A yield or an expected return: above 0 and at most 100 % a year.
constexpr bool valid_bond_rate(double rate) { return rate > 0 && rate <= 1; }
inline bool positive_amount(double x) { return x > 0 && std::isfinite(x); }

// Growth of money over one coupon period at the annual rate `rate`
// compounded per `comp_period`. The codes are checked by the callers.
inline double coupon_period_growth(double rate, int comp_period, int cpn_period) {
    return std::pow(1 + fsirtc(rate, comp_period, cpn_period), fsippp(comp_period, cpn_period));
}

// What a bond bought between coupon dates is valued on besides a rate: its
// face value and coupon, the time to maturity in coupon periods, split into
// whole periods and the part of the current period still to run, and the
// accrued interest (0 until the term is counted). None of it depends on the
// rate, so a search works it out once.
struct BondTerm {
    double value;
    double coupon;
    double periods;
    double accrued = 0;
    int whole;
    double broken;
};

// Where the purchase may fall: a dated price is also taken on the maturity
// date itself, a bond with a reinvestment schedule only strictly before it.
enum class Purchase { up_to_maturity, before_maturity };

// Counts the coupon periods from purchase to maturity (actual days), and on
// the 30/360 basis as well for the accrual when `cal` is 1. 0, or -14 when a
// count cannot be formed or falls outside what `purchase` allows.
inline int bond_term(double value, double cpn_rate, int cpn_period, int mat_date, int pur_date,
                     int cal, Purchase purchase, BondTerm &bond) {
    bond.value = value;
    bond.coupon = value * cpn_rate / cpn_period;
    bond.periods = fspfd(pur_date, mat_date, cpn_period);
    const double accrual = cal == 1 ? fspf3(pur_date, mat_date, cpn_period) : bond.periods;
    const bool counted = purchase == Purchase::up_to_maturity ? bond.periods >= 0 && accrual >= 0
                                                              : bond.periods > 0 && accrual > 0;
    if (!counted) return -14;
    // The fraction of the accrual count is what remains of the current period.
    const double left = accrual - std::trunc(accrual);
    bond.accrued = left > 0 ? bond.coupon * (1 - left) : 0;
    bond.whole = static_cast<int>(bond.periods);
    bond.broken = bond.periods - bond.whole;
    return 0;
}

// Clean price in currency of the bond at a growth `g` per coupon period:
// the whole periods' coupons and the redemption discounted period by period;
// over a broken first period the coupon then due is added, the whole is
// discounted back to the purchase (simple interest when no whole period
// follows) and the accrued interest is taken off.
inline double dated_clean_price(const BondTerm &bond, double g) {
    double d = 1;
    double sum = 0;
    for (int i = 1; i <= bond.whole; ++i) {
        d *= g;
        sum += bond.coupon / d;
    }
    sum += bond.value / d;
    if (bond.broken > 0) {
        const double divisor = bond.whole == 0 ? (g - 1) * bond.broken + 1 : std::pow(g, bond.broken);
        sum = (sum + bond.coupon) / divisor - bond.accrued;
    }
    return sum;
}

// The checks of a dated bond after its first amount, in their order.
inline int dated_bond_checks(int mat_date, int pur_date, double cpn_rate, int cpn_period,
                             int comp_period) {
    if (mat_date < pur_date) return -14;
    if (!valid_coupon_rate(cpn_rate)) return -15;
    if (!valid_coupon_period(cpn_period)) return -16;
    if (!valid_comp_code(comp_period)) return -4;
    return 0;
}

// Everything the dated price checks and counts before it looks at the rate
// itself, in the order it does: 0, or the price's failure code.
inline int dated_bond_setup(double value, double rate, int comp_period, double cpn_rate,
                            int cpn_period, int mat_date, int pur_date, int cal, BondTerm &bond) {
    if (!positive_amount(value) || !valid_bond_rate(rate)) return -1;
    if (const int code = dated_bond_checks(mat_date, pur_date, cpn_rate, cpn_period, comp_period))
        return code;
    return bond_term(value, cpn_rate, cpn_period, mat_date, pur_date, cal, Purchase::up_to_maturity,
                     bond);
}

// The price per 100 of face value at another rate for a bond already set
// up; -1 for a rate the price refuses.
inline double dated_price_at(const BondTerm &bond, double rate, int comp_period, int cpn_period) {
    if (!valid_bond_rate(rate)) return -1;
    return dated_clean_price(bond, coupon_period_growth(rate, comp_period, cpn_period)) / bond.value *
           100;
}

// The checks of a bond valued on a coupon date with `cpn_payments` coupons
// left, after its rate.
inline int coupon_date_checks(int cpn_payments, double cpn_rate, int cpn_period, int comp_period) {
    if (cpn_payments <= 0) return -14;
    if (!valid_coupon_rate(cpn_rate)) return -15;
    if (!valid_coupon_period(cpn_period)) return -16;
    if (!valid_comp_code(comp_period)) return -4;
    return 0;
}

// What the duration and the convexity open with: the checks of a bond on a
// coupon date, then its price at a face of `face`, which weighs the flows.
// 0, or the code to return: -9 when the price fails or underflows to 0 (a
// bond without coupons redeemed ages away leaves nothing to weigh against).
inline int weighing_price(double yld, int comp_period, double cpn_rate, int cpn_period, int cpn_payments,
                          double face, double &price) {
    if (!valid_bond_rate(yld)) return -1;
    if (const int code = coupon_date_checks(cpn_payments, cpn_rate, cpn_period, comp_period)) return code;
    price = 0;
    if (fsbnps(face, yld, comp_period, cpn_rate, cpn_period, cpn_payments, &price) < 0 || !(price > 0))
        return -9;
    return 0;
}

// ---- Reinvested coupons ----

// The checks of a bond with a reinvestment schedule after its first
// amounts, in their order: 0 when all pass.
inline int schedule_checks(int mat_date, int pur_date, double cpn_rate, int cpn_period,
                           const bond_rate *schedule, int n) {
    if (mat_date < pur_date) return -14;
    if (!valid_coupon_rate(cpn_rate)) return -15;
    if (!valid_coupon_period(cpn_period)) return -16;
    if (n < 1) return -13;
    for (int i = 0; i + 1 < n; ++i) {
        if (schedule[i].date >= schedule[i + 1].date) return -12;
        if (!(std::fabs(schedule[i].rate) <= 1)) return -11;
    }
    // The last rate may be anything, but it has to be a number.
    if (std::isnan(schedule[n - 1].rate)) return -11;
    return 0;
}

// The dated flows from purchase to maturity, one record per event: the
// purchase (paying the accrued interest), each coupon date and each date the
// reinvestment rate changes, with the coupon periods to the next event and
// the rate for that stretch.
class ReinvestmentWalk {
  public:
    ReinvestmentWalk(const BondTerm &bond, int cpn_period, int mat_date, int pur_date,
                     const bond_rate *schedule, int n)
        : bond_(bond), cpn_period_(cpn_period), mat_date_(mat_date), pur_date_(pur_date),
          schedule_(schedule), n_(n) {}

    // Builds the records; 0, or the code that stopped the walk.
    int build() {
        // The rate in force at purchase: the last entry on or before it, or
        // the first when they all come later.
        int in_force = 0;
        while (in_force + 1 < n_ && schedule_[in_force + 1].date <= pur_date_) ++in_force;

        // Only the changes after that entry and before maturity make records;
        // with a coupon for every period begun and the purchase, that is all
        // the walk can write. Sized in 64 bits so that no count overflows.
        std::int64_t changes = 0;
        for (int i = in_force + 1; i < n_ && schedule_[i].date < mat_date_; ++i) ++changes;
        const std::int64_t capacity = std::int64_t{bond_.whole} + 2 + changes;
        if (static_cast<std::uint64_t>(capacity) > SIZE_MAX / sizeof(cf_xct)) return -10;
        capacity_ = static_cast<size_t>(capacity);
        records_ = zeroed_array<cf_xct>(capacity_);
        if (!records_) return -10;

        cf_xct &purchase = records_[0];
        purchase.prate = schedule_[in_force].rate;
        int err = 0;
        if (bond_.broken > 0) {
            date_ = fsdtpp(pur_date_, bond_.broken, cpn_period_, &err);
            purchase.amount = -bond_.accrued;
        } else {
            date_ = fsdtpp(pur_date_, 1, cpn_period_, &err);
        }
        if (err < 0) return -9;
        previous_ = pur_date_;

        int next = in_force + 1;  // n_ when no change is left
        while (date_ <= mat_date_ && next < n_) {
            const bond_rate &change = schedule_[next];
            if (change.date < date_) {
                if (!open(change.date, 0, change.rate)) return -8;
                ++next;
            }
            if (next < n_ && date_ == schedule_[next].date) {
                // A change on a coupon date: one record, the coupon at the new rate.
                if (!open(date_, bond_.coupon, schedule_[next].rate)) return -8;
                ++next;
                if (const int code = step()) return code;
            }
            // The guard on maturity keeps a coupon date past it out of the
            // schedule when a change fell on the maturity date itself.
            if (next < n_ && date_ < schedule_[next].date && date_ <= mat_date_) {
                if (!open(date_, bond_.coupon, schedule_[next - 1].rate)) return -8;
                if (const int code = step()) return code;
            }
        }
        // The remaining coupons, at the last rate, one period apart.
        records_[last_].perlen = fspfd(previous_, date_, cpn_period_);
        while (date_ <= mat_date_) {
            if (last_ + 1 >= capacity_) return -8;
            records_[++last_] = {bond_.coupon, 1, schedule_[n_ - 1].rate};
            if (const int code = step()) return code;
        }
        return 0;
    }

    // The value at maturity of every record before the last, which is the
    // coupon paid at maturity, added as it is.
    int coupon_value(int invtmnt, double *coupon_fv) const {
        const int before_last = static_cast<int>(last_);
        const int status = invtmnt == 0
                               ? fscffaxl(before_last, records_.get(), coupon_fv, 1, cpn_period_)
                               : fscffaxs(before_last, records_.get(), coupon_fv, 1, cpn_period_);
        if (status == 0) *coupon_fv += bond_.coupon;
        return status;
    }

  private:
    // Ends the current record at `at` and starts the next one there.
    bool open(int at, double amount, double rate) {
        if (last_ + 1 >= capacity_) return false;
        records_[last_].perlen = fspfd(previous_, at, cpn_period_);
        records_[++last_] = {amount, 0, rate};
        previous_ = at;
        return true;
    }

    int step() {
        int err = 0;
        date_ = fsdtpp(date_, 1, cpn_period_, &err);
        return err;
    }

    const BondTerm &bond_;
    int cpn_period_, mat_date_, pur_date_;
    const bond_rate *schedule_;
    int n_;
    WorkArray<cf_xct> records_;
    size_t capacity_ = 0;
    size_t last_ = 0;
    int date_ = 0;
    int previous_ = 0;
};

// The principal at maturity: a sale price per 100 of face value, or the
// face value itself.
inline double principal_at_maturity(double value, double sprice) {
    return sprice > 0 ? value * sprice / 100 : value;
}

// What the price and the yield under a reinvestment schedule open with,
// after their first checks: the schedule's checks, the bond's term (bought
// before maturity), the walk of its dated flows and the outcome at
// maturity, the principal plus the coupons' value at maturity (also written
// through `coupon_fv`). 0, or the code to return.
inline int scheduled_outcome(double value, double cpn_rate, int cpn_period, int mat_date,
                             int pur_date, int cal, const bond_rate *schedule, int n, int invtmnt,
                             double sprice, double *coupon_fv, BondTerm &bond, double &total) {
    if (const int code = schedule_checks(mat_date, pur_date, cpn_rate, cpn_period, schedule, n))
        return code;
    if (const int code = bond_term(value, cpn_rate, cpn_period, mat_date, pur_date, cal,
                                   Purchase::before_maturity, bond))
        return code;
    ReinvestmentWalk walk(bond, cpn_period, mat_date, pur_date, schedule, n);
    if (const int code = walk.build()) return code;
    if (const int code = walk.coupon_value(invtmnt, coupon_fv)) return code;
    total = principal_at_maturity(value, sprice) + *coupon_fv;
    return 0;
}

// A bond may have up to 2^31 - 1 coupons left. The duration and the
// convexity sum them one by one for the first `coupon_step_budget`; the
// coupons after those are added a block at a time, so the work of any
// count stays within about that many steps.
constexpr int64_t coupon_step_budget = int64_t{1} << 22;

// The sum over coupons i = s + 1 .. n of w(i) q^i, with the weight w(i) = i
// (duration) or i (i + 1) (convexity), given q^s in `q_s`; `q_n` gets q^n.
// In a block of coupons s + 1 .. s + B the sum is q^s (s m0 + m1), or
// q^s (s (s + 1) m0 + (2 s + 1) m1 + m2), with the moments m_k = sum of
// j^k q^j over j = 1 .. B, which are the same for every block.
inline double later_coupons(double q, double q_s, int64_t s, int64_t n, bool convexity, double &q_n) {
    constexpr int64_t block = int64_t{1} << 16;
    double m0 = 0, m1 = 0, m2 = 0, q_j = 1;
    for (int64_t j = 1; j <= block; ++j) {
        q_j *= q;
        const double jd = static_cast<double>(j);
        m0 += q_j;
        m1 += jd * q_j;
        m2 += jd * jd * q_j;
    }
    double sum = 0;
    for (; n - s >= block && q_s > 0; s += block, q_s *= q_j) {
        const double sd = static_cast<double>(s);
        sum += q_s * (convexity ? sd * (sd + 1) * m0 + (2 * sd + 1) * m1 + m2 : sd * m0 + m1);
    }
    while (s < n && q_s > 0) {
        ++s;
        q_s *= q;
        const double sd = static_cast<double>(s);
        sum += (convexity ? sd * (sd + 1) : sd) * q_s;
    }
    q_n = s == n ? q_s : 0;  // stopped early: q^s is already 0
    return sum;
}

}  // namespace fc

#endif
