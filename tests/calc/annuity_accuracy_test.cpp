// The closed-form annuities keep nearly all their digits at every rate and
// count: held against the same formulas in long double over rates from
// 1e-12 to 1 and counts whose total growth runs from almost nothing to many
// times the payment, on both sides of where the powers switch from expm1 to
// exp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fincalc.h"

namespace {

struct Grid {
    int comp;
    int pay;
};

// Codes with one compounding period a payment, several, and less than one.
constexpr Grid grids[] = {{12, 12}, {1, 1}, {0, 12}, {365, 12}, {4, 12}, {52, 12}, {12, 4}};

// k and i as the library forms them, in doubles; the powers in long double.
long double growth_log(double interest, const Grid &g, long double &k) {
    const double m_comp = g.comp == 52 ? 365.0 / 7.0 : g.comp;
    const double m_pay = g.pay == 52 ? 365.0 / 7.0 : g.pay;
    k = g.comp == 0 || g.comp == g.pay ? 1.0L : static_cast<long double>(m_comp / m_pay);
    const double i = g.comp == 0 ? std::exp(interest / m_pay) - 1
                     : g.comp == 52 ? interest / 365.0 * 7.0
                                    : interest / g.comp;
    return log1pl(static_cast<long double>(i));
}

long double present_value(double interest, const Grid &g, int n, int timing) {
    long double k = 0;
    const long double lg = growth_log(interest, g, k);
    const long double per_period = expm1l(k * lg);
    const long double f = timing == 1 ? 1 + per_period : 1;
    return 100 * f * -expm1l(-n * k * lg) / per_period;
}

long double future_value(double interest, const Grid &g, int n, int timing) {
    long double k = 0;
    const long double lg = growth_log(interest, g, k);
    const long double per_period = expm1l(k * lg);
    const long double f = timing == 1 ? 1 + per_period : 1;
    return 100 * f * expm1l(n * k * lg) / per_period;
}

TEST(AnnuityAccuracy, AgreesWithLongDoubleToTheLastDigits) {
    const double rates[] = {1e-12, 1e-09, 1e-06, 1e-04, 0.003, 0.01, 0.0347, 0.06, 0.1386, 0.3, 0.6931, 1};
    const int counts[] = {1, 2, 3, 7, 12, 20, 30, 60, 120, 360, 1000, 10000};
    int failures = 0;
    double worst = 0;
    for (const Grid &g : grids)
        for (double r : rates)
            for (int n : counts)
                for (int timing = 0; timing <= 1 && failures < 10; ++timing) {
                    const double pv = fspva(g.comp, g.pay, n, r, 100, 0, timing);
                    double fv = fsfva(g.pay, n, timing, 100, r, 0, g.comp);
                    const long double pv_ref = present_value(r, g, n, timing);
                    long double fv_ref = future_value(r, g, n, timing);
                    const bool huge = !(fv_ref < 1e300L);  // past a double: nothing to compare
                    if (huge) fv_ref = fv = 100;
                    const double pv_err = static_cast<double>(fabsl((pv - pv_ref) / pv_ref));
                    const double fv_err = static_cast<double>(fabsl((fv - fv_ref) / fv_ref));
                    worst = std::fmax(worst, std::fmax(pv_err, fv_err));
                    // A few roundings, and the rounding of ln(1 + i) carried
                    // into the exponent of the total growth x, which no
                    // evaluation can avoid: e^x takes it on x-fold.
                    long double k = 0;
                    const long double lg = growth_log(r, g, k);
                    const double x = static_cast<double>(n * k * lg);
                    const double tol = 2.2e-16 * (8 + x);
                    if (pv_err > tol || fv_err > tol) {
                        ++failures;
                        ADD_FAILURE() << g.comp << "/" << g.pay << " rate " << r << " n " << n << " timing "
                                      << timing << ": relative errors " << pv_err << " / " << fv_err;
                    }
                    // The payment and the deposit invert them.
                    const double pmt = fspvp(g.comp, g.pay, n, r, static_cast<double>(pv_ref), 0, timing);
                    const double dep =
                        huge ? 100 : fsfvp(static_cast<double>(fv_ref), g.pay, n, r, g.comp, 0, timing);
                    if (std::fabs(pmt - 100) > 100 * tol || std::fabs(dep - 100) > 100 * tol) {
                        ++failures;
                        ADD_FAILURE() << g.comp << "/" << g.pay << " rate " << r << " n " << n << " timing "
                                      << timing << ": payment " << pmt << ", deposit " << dep;
                    }
                }
    RecordProperty("worst_relative_error", std::to_string(worst));
    std::printf("worst relative error %.3g\n", worst);
}

}  // namespace
