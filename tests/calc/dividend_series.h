// The quarterly series behind the equity yield, laid out as fseqdp lays it
// out: the purchase, four equal dividends a year stepping up by the growth
// once a year, and the sale at the price grown with the dividend.
#ifndef FINCALC_TESTS_DIVIDEND_SERIES_H
#define FINCALC_TESTS_DIVIDEND_SERIES_H

#include <cmath>
#include <cstddef>
#include <vector>

inline std::vector<double> dividend_series(double yld, double price, int years, double growth) {
    std::vector<double> f(4 * static_cast<std::size_t>(years) + 1);
    f[0] = -price;
    double quarter = price * yld / 4;
    for (int y = 0; y < years; ++y, quarter *= 1 + growth)
        for (int k = 1; k <= 4; ++k) f[4 * y + k] = quarter;
    f.back() += price * yld * std::pow(1 + growth, years - 1) / yld;
    return f;
}

#endif
