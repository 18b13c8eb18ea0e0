#include <cmath>

#include "fincalc.h"

namespace {

// Demand levels are followed up to this many standard deviations above the mean.
constexpr double top = 3.5;
// Below this Z score fsstp is exactly 0.
constexpr double zero_below = -9;
// Up to this many levels the shortage is added level by level.
constexpr double direct_levels = 4096;

// The density behind fsstp: the derivative of its approximation.
double density(double z) {
    constexpr double d1 = 0.049867347, d2 = 0.0211410061, d3 = 0.0032776263, d4 = 3.80036e-05,
                     d5 = 4.88906e-05, d6 = 5.383e-06;
    const double x = std::fabs(z);
    const double s = 1 + x * (d1 + x * (d2 + x * (d3 + x * (d4 + x * (d5 + x * d6)))));
    const double ds = d1 + x * (2 * d2 + x * (3 * d3 + x * (4 * d4 + x * (5 * d5 + x * 6 * d6))));
    const double s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    return 8 * ds / (s8 * s8 * s);
}

// The integral of top_p - fsstp(z) over [a, b], by eight-point Gauss-Legendre
// on panels of at most a quarter; fsstp is smooth on either side of 0.
double tail_integral(double a, double b, double top_p) {
    static constexpr double node[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                       0.9602898564975363};
    static constexpr double weight[4] = {0.3626837833783620, 0.3137066458778873,
                                         0.2223810344533745, 0.1012285362903763};
    if (!(b > a)) return 0;
    if (a < 0 && b > 0) return tail_integral(a, 0, top_p) + tail_integral(0, b, top_p);
    const int panels = static_cast<int>(std::ceil((b - a) / 0.25));
    const double width = (b - a) / panels;
    double total = 0;
    for (int p = 0; p < panels; ++p) {
        const double mid = a + (p + 0.5) * width, half = width / 2;
        for (int k = 0; k < 4; ++k)
            total += weight[k] * ((top_p - fsstp(mid - half * node[k])) + (top_p - fsstp(mid + half * node[k])));
    }
    return total * width / 2;
}

// The expected shortage when there are too many levels to visit one by
// one. Level i lies at z0 + i h; the loop's sum of i (P_i - P_(i-1)) over
// levels 1 .. K is the same as the sum of P_K - P_i over levels 0 .. K - 1.
// Levels where fsstp is 0 add P_K each, as one block; the rest are summed
// directly when few, or else by their integral with the Euler-Maclaurin
// corrections (the next term is of the order h^3). Once the sum passes
// `quantity` the service level is lost whatever follows, as every term is
// positive.
double shortage_by_blocks(double z0, double h, double sd, int quantity) {
    constexpr double exact = 9007199254740992.0;  // 2^53
    if (!std::isfinite(z0) || !std::isfinite(sd)) return HUGE_VAL;
    const double u = (top - z0) * sd;      // levels up to the top
    const double k = std::ceil(u);
    const double z_top = top + (u < exact ? k - u : 0) * h;
    const double p_top = fsstp(z_top);

    const double zeros = z0 < zero_below ? std::fmin(std::ceil((zero_below - z0) * sd), k) : 0;
    double shortage = zeros * p_top;
    if (shortage > quantity) return shortage;

    const double za = z0 + zeros * h;
    const double rest = k - zeros;
    if (rest <= direct_levels) {
        for (int i = 0; i < rest; ++i) shortage += p_top - fsstp(za + i * h);
        return shortage;
    }
    return shortage + sd * tail_integral(za, z_top, p_top) + (p_top - fsstp(za)) / 2 +
           h * (density(za) - density(z_top)) / 12;
}

}  // namespace

// Service level of an order quantity and reorder point under normally
// distributed lead-time demand: 1 less the expected shortage per cycle as a
// share of the quantity. Demand is taken in whole units, each level with its
// half-unit continuity correction, up to 3.5 standard deviations above the
// mean. -1 for arguments that are not positive, -2 when the expected
// shortage exceeds the quantity.
double fsinsl(int quantity, double av_demand, double stndev_demand, int reorder) {
    if (!(av_demand > 0) || quantity <= 0 || !(stndev_demand > 0) || reorder <= 0) return -1;
    const double h = 1 / stndev_demand;  // one unit of demand in standard deviations
    double x = reorder + 1.0;            // the first level that runs short
    double z = (x - av_demand - 0.5) * h;
    if (z > top) return 1;

    double shortage = 0;
    if ((top - z) * stndev_demand <= direct_levels && h >= 1e-12) {
        // Few levels: each adds its probability times the units short. The
        // step is large enough against z for every addition to move it.
        double p = fsstp(z);
        while (z < top) {
            z += h;
            const double next = fsstp(z);
            shortage += (next - p) * (x - reorder);
            x += 1;
            p = next;
        }
    } else {
        shortage = shortage_by_blocks(z, h, stndev_demand, quantity);
    }
    const double share = shortage / quantity;
    if (share > 1) return -2;
    return 1 - share;
}
