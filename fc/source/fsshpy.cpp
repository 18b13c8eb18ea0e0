#include <cmath>

#include "fincalc.h"

namespace {

// The yearly rates of a note over a term of `t` years. `growth_log` is the
// log of what the note returns per unit of cost, formed once for both year
// lengths; an interest rate over a term beyond a year compounds.
struct NoteRates {
    double interest;
    double discount;

    bool finite() const { return std::isfinite(interest) && std::isfinite(discount); }
};

NoteRates note_rates(double cost, double fvalue, double gain, double growth_log, double t) {
    const double interest = t > 1 ? std::exp(growth_log / t) - 1 : gain / (cost * t);
    return {interest, gain / (fvalue * t)};
}

}  // namespace

// The four yearly rates of a discounted note, on 365- and 360-day years.
double fsshpy(double cost, int mat_days, double *rate_360, double *disc_360, double *disc_365,
              double fvalue) {
    *rate_360 = 0;
    *disc_360 = 0;
    *disc_365 = 0;
    if (!(cost > 0) || mat_days <= 0 || !(cost <= fvalue) || std::isinf(fvalue)) return -1;

    const double gain = fvalue - cost;
    // A note bought at its face value earns nothing, however small the two
    // are (below about 1e-323 the products with the term underflow to 0,
    // and the rates would come out as 0 / 0).
    if (gain == 0) return 0;
    // Only a term beyond 360 days needs the log of the growth.
    const double growth_log = mat_days > 360 ? std::log(1 + gain / cost) : 0;
    const NoteRates year_360 = note_rates(cost, fvalue, gain, growth_log, mat_days / 360.0);
    const NoteRates year_365 = note_rates(cost, fvalue, gain, growth_log, mat_days / 365.0);
    // A cost so small against the face value that a rate passes the range
    // of a double is out of range, like a cost of 0.
    if (!year_360.finite() || !year_365.finite()) return -1;
    *rate_360 = year_360.interest;
    *disc_360 = year_360.discount;
    *disc_365 = year_365.discount;
    return year_365.interest;
}
