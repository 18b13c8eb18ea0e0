#include <cmath>

#include "fincalc.h"
#include "memory_impl.h"
#include "statistics_impl.h"

namespace {

// Window-weight products summed one by one; beyond this the sums come from
// a transform, whose work grows as ns log ns instead.
constexpr long long direct_budget = 1LL << 27;
// Without memory for the transform the windows are still summed one by one
// up to eight times that many products; beyond it the call reports the
// missing memory rather than run on (the host's largest case takes 6.1e10
// products, 450 times the plain budget).
constexpr long long fallback_budget = 1LL << 30;
constexpr int no_memory = -19;

// The plain weighted sum of one window, checked after each addition;
// false when the running sum leaves the bound.
bool window_sum(const double *values, const double *weights, int nw, double &s) {
    s = 0;
    for (int k = 0; k < nw; ++k) {
        s += values[k] * weights[k];
        if (!fc::within_bound(s)) return false;
    }
    return true;
}

// Complex values are stored as re, im pairs of long doubles. `twiddle`
// holds, for every size m = 2, 4, .. n, the factors exp(-2 pi i k / m),
// k < m / 2, at pairs m / 2 + k: each level reads its own run in order.
void fill_twiddles(long double *twiddle, size_t n) {
    const long double pi = 3.141592653589793238462643383279502884L;
    const size_t half = n / 2;
    const auto angle = [&](size_t k) { return -2 * pi * static_cast<long double>(k) / static_cast<long double>(n); };
    // The largest level from two short runs, exp(a + b) = exp(a) exp(b):
    // a few thousand sines in place of n / 2, each factor within a few
    // units of the last place of a long double.
    size_t step = 1;
    while (step * step < half) step <<= 1;
    for (size_t lo = 0; lo < step && lo < half; ++lo) {
        twiddle[2 * (half + lo)] = std::cos(angle(lo));
        twiddle[2 * (half + lo) + 1] = std::sin(angle(lo));
    }
    for (size_t hi = step; hi < half; hi += step) {
        const long double hr = std::cos(angle(hi)), hs = std::sin(angle(hi));
        for (size_t lo = 0; lo < step && hi + lo < half; ++lo) {
            const long double *l = twiddle + 2 * (half + lo);
            long double *t = twiddle + 2 * (half + hi + lo);
            t[0] = hr * l[0] - hs * l[1];
            t[1] = hr * l[1] + hs * l[0];
        }
    }
    // Each smaller level takes every other factor of the one above.
    for (size_t m = half; m >= 2; m >>= 1)
        for (size_t k = 0; k < m / 2; ++k) {
            twiddle[2 * (m / 2 + k)] = twiddle[2 * (m + 2 * k)];
            twiddle[2 * (m / 2 + k) + 1] = twiddle[2 * (m + 2 * k) + 1];
        }
}

// Forward transform of m values, natural order in, bit-reversed order out;
// depth first, so that the small levels work in the cache.
void forward(long double *z, size_t m, const long double *twiddle) {
    if (m < 2) return;
    const size_t h = m / 2;
    const long double *w = twiddle + 2 * h;
    for (size_t k = 0; k < h; ++k) {
        long double *a = z + 2 * k, *b = z + 2 * (k + h);
        const long double dr = a[0] - b[0], di = a[1] - b[1];
        a[0] += b[0];
        a[1] += b[1];
        b[0] = dr * w[2 * k] - di * w[2 * k + 1];
        b[1] = dr * w[2 * k + 1] + di * w[2 * k];
    }
    forward(z, h, twiddle);
    forward(z + 2 * h, h, twiddle);
}

// The inverse, without the division by m: bit-reversed order in, natural
// order out.
void inverse(long double *z, size_t m, const long double *twiddle) {
    if (m < 2) return;
    const size_t h = m / 2;
    inverse(z, h, twiddle);
    inverse(z + 2 * h, h, twiddle);
    const long double *w = twiddle + 2 * h;
    for (size_t k = 0; k < h; ++k) {
        long double *a = z + 2 * k, *b = z + 2 * (k + h);
        const long double br = b[0] * w[2 * k] + b[1] * w[2 * k + 1], bi = b[1] * w[2 * k] - b[0] * w[2 * k + 1];
        b[0] = a[0] - br;
        b[1] = a[1] - bi;
        a[0] += br;
        a[1] += bi;
    }
}

// The plain loop over every window.
int direct(const double *series, double *out, const double *weights, int nw, int windows, double total) {
    for (int j = 0; j < windows; ++j) {
        double s;
        if (!window_sum(series + j, weights, nw, s)) return -9;
        out[j] = s / total;
    }
    return 0;
}

}  // namespace

// Moving weighted average: out[j] is the average of series[j .. j + nw - 1]
// under weights[0 .. nw - 1], the first weight on the oldest value, for the
// ns - nw + 1 windows that fit. An overflow in a window ends the work there;
// that window and the later ones are left as they were.
int fsstar(const double *series, double *out, const double *weights, int nw, int ns) {
    if (nw < 1 || ns < 1) return -1;
    if (nw > ns) return -2;
    double total = 0;
    for (int k = 0; k < nw; ++k) total += weights[k];
    // Weights that cancel out leave no average to take.
    if (total == 0) return -9;

    const int windows = ns - nw + 1;
    if (static_cast<long long>(windows) * nw <= direct_budget) return direct(series, out, weights, nw, windows, total);

    // Long series under long weights: all windows at once as a correlation
    // through the transform, in extended precision. A weight that is not a
    // finite number spoils the first window already.
    long double magnitude = 0;
    for (int k = 0; k < nw; ++k) {
        if (!std::isfinite(weights[k])) return -9;
        magnitude += std::fabs(static_cast<long double>(weights[k]));
    }
    // A value v can only take a running sum to the bound when |v| times the
    // weights' magnitudes comes near it (the margin covers the rounding of
    // the running sums). Such values stay out of the transform, and the
    // windows that hold one are summed term by term as above.
    const long double reach = static_cast<long double>(fc::total_bound) * (1 - 1e-8L);
    const auto is_big = [&](double v) { return !(std::fabs(static_cast<long double>(v)) * magnitude < reach); };

    size_t n = 1;
    while (n < static_cast<size_t>(ns)) n <<= 1;
    const fc::WorkArray<long double> z = fc::zeroed_array<long double>(2 * n);
    const fc::WorkArray<long double> twiddle = fc::zeroed_array<long double>(2 * n);
    // No room for the transform: the plain loop still gives the answer, as
    // long as it is not too long.
    if (!z || !twiddle) {
        if (static_cast<long long>(windows) * nw > fallback_budget) return no_memory;
        return direct(series, out, weights, nw, windows, total);
    }
    fill_twiddles(twiddle.get(), n);

    // The series in the real parts, the weights in the imaginary ones,
    // scaled by a power of 2 to the size of the series: the two spectra are
    // told apart by sums and differences, which would lose the smaller one
    // in the rounding of the larger.
    long double series_squares = 0, weight_squares = 0;
    for (int i = 0; i < ns; ++i) {
        const long double v = is_big(series[i]) ? 0.0L : series[i];
        z[2 * size_t(i)] = v;
        series_squares += v * v;
    }
    for (int k = 0; k < nw; ++k) weight_squares += static_cast<long double>(weights[k]) * weights[k];
    long double scale = 1;
    if (series_squares > 0 && weight_squares > 0) {
        int e = 0;
        std::frexp(std::sqrt(series_squares / weight_squares), &e);
        scale = std::ldexp(1.0L, e);
    }
    for (int k = 0; k < nw; ++k) z[2 * size_t(k) + 1] = weights[k] * scale;
    forward(z.get(), n, twiddle.get());
    // Split the two spectra, S = (Z[f] + conj Z[-f]) / 2 and
    // W = (Z[f] - conj Z[-f]) / 2i, and take S conj(W): the spectrum of the
    // correlation, whose value at j is the weighted sum of window j (no
    // window reaches past ns, so nothing wraps round). In bit-reversed
    // order the frequency -f of the one at place p, 2^b <= p < 2^(b+1),
    // sits at p xor (2^b - 1); places 0 and 1 are their own partners.
    const auto combine = [&](size_t p, size_t q) {
        const long double zr = z[2 * p], zi = z[2 * p + 1], yr = z[2 * q], yi = z[2 * q + 1];
        const long double sr = (zr + yr) / 2, si = (zi - yi) / 2;
        const long double wr = (zi + yi) / 2, wi = (yr - zr) / 2;
        const long double cr = sr * wr + si * wi, ci = si * wr - sr * wi;
        z[2 * p] = cr;
        z[2 * p + 1] = ci;
        z[2 * q] = cr;
        z[2 * q + 1] = -ci;
    };
    combine(0, 0);
    combine(1, 1);
    for (size_t block = 2; block < n; block <<= 1)
        for (size_t p = block; p < block + block / 2; ++p) combine(p, p ^ (block - 1));
    inverse(z.get(), n, twiddle.get());

    // Windows in order, so that an overflow leaves the later ones unwritten
    // as the plain loop does. `next_big` is the first big value at or after
    // the window's start.
    long long walked = 0;
    int next_big = 0;
    for (int j = 0; j < windows; ++j) {
        if (next_big < j) next_big = j;
        while (next_big < ns && !is_big(series[next_big])) ++next_big;
        if (next_big < j + nw) {
            // Term by term, within the same budget; a window left unsummed
            // for want of it counts as past the bound.
            walked += nw;
            if (walked > direct_budget) return -9;
            double s;
            if (!window_sum(series + j, weights, nw, s)) return -9;
            out[j] = s / total;
        } else {
            out[j] = static_cast<double>(z[2 * size_t(j)] / (static_cast<long double>(n) * scale)) / total;
        }
    }
    return 0;
}
