/* fincalc calculation interface. Every function is a plain C function that
 * computes one quantity; failures are reported as negative return values
 * or statuses (see each family below). Compiles as C and as C++. */
#ifndef FINCALC_FINCALC_H
#define FINCALC_FINCALC_H

#include <stdint.h>
#include <time.h>

#if defined(FINCALC_BUILDING)
#define FC_API __attribute__((visibility("default")))
#else
#define FC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A group of equal cash flows: `amount` repeated over `no_periods` periods
 * at the annual rate `interest`. */
typedef struct cf_group {
    double amount;
    int32_t no_periods;
    double interest;
} cf_group;

/* One cash flow with exact timing: `amount`, the length `perlen` of the
 * period that follows it and the annual rate `prate` during that period. */
typedef struct cf_xct {
    double amount;
    double perlen;
    double prate;
} cf_xct;

/* ---- Period codes, rate conversion and lump sums ------------------------ */

FC_API double fsippp(int comp_period, int pay_period);
FC_API double fsirtc(double rate, int comp_period, int pay_period);
FC_API double fsirtp(double rate, int comp_period);
FC_API double fsirt(double rate, int comp_period);
FC_API double fsirs(double rate, int comp_period);
FC_API int fsspoe(int comp_period, int pay_period);
FC_API double fsapcp(int comp_period, int pay_period, double rate, int timing);
FC_API double fsapcpp(int comp_period, int pay_period, double rate, int timing, int count);
FC_API double fspvsa(double fut_value, double interest, double no_periods, int speriod_opt,
                     int comp_period);
FC_API double fsfvsa(double amount, double interest, double period, double *fut_value,
                     int speriod_opt, int comp_period);
FC_API int fsxvsi(double fut_value, double no_periods, double pres_value, double *rate,
                  int comp_period);
FC_API double fsxvsn(double fut_value, double interest, double pres_value, int speriod_opt,
                     int comp_period);

/* ---- Present-value annuities -------------------------------------------- */

/* Equal payments discounted at a nominal annual rate: their present value,
 * the payment, the number of payments and the rate. Failures are negative:
 * -1 a value out of range, -2 a bad timing flag, -3 a refused short period
 * option, -4 a bad period code, -9 (fspvn) a payment that does not cover
 * the interest; fspvi adds -7 and -8 and returns 0 when the rate is found,
 * 1 when the search gives up. */
FC_API double fspva(int comp_period, int pay_period, int no_payments, double interest,
                    double amount, int speriod_opt, int timing);
FC_API double fspvp(int comp_period, int pay_period, int no_pays, double interest,
                    double pres_value, int speriod_opt, int timing);
FC_API int fspvn(double pres_value, int pay_period, double amount, double interest,
                 int comp_period, double *remainder, int speriod_opt, int timing);
FC_API int fspvi(double pres_value, int pay_period, double amount, int no_pays, int comp_period,
                 double *rate, int speriod_opt, int timing);

/* ---- Future-value annuities --------------------------------------------- */

/* Equal deposits accumulated at a nominal annual rate, with the failures of
 * the present-value annuities; fsfvi adds -7 and -8 and returns 0 when the
 * rate is found, 1 when the search gives up. fsfvn always writes `reached`. */
FC_API double fsfva(int dep_period, int no_deposits, int timing, double amount, double interest,
                    int speriod_opt, int comp_period);
FC_API double fsfvp(double fut_value, int dep_period, int deposits, double interest,
                    int comp_period, int speriod_opt, int timing);
FC_API int fsfvn(double fut_value, int dep_period, double amount, double interest, int comp_period,
                 double *reached, int speriod_opt, int timing);
FC_API int fsfvi(double fut_value, int dep_period, double amount, int cash_flows, int comp_period,
                 int speriod_opt, double *rate, int timing);

/* ---- Deferred annuities ------------------------------------------------- */

/* An annuity due that starts after `no_periods` payment periods: its present
 * value and its payment. -6 for a negative deferral; other failures are
 * those of the annuity functions. */
FC_API double fspvda(double disc_rate, int no_pays, int pay_period, int no_periods, double amount,
                     int speriod_opt, int comp_period);
FC_API double fspvdp(double disc_rate, int no_pays, int pay_period, int no_periods,
                     double pres_value, int speriod_opt, int comp_period);

/* ---- Amortization schedule ---------------------------------------------- */

/* Fills `no_pays` rows of interest part, principal part and balance left;
 * returns 0, or -1 / -2 / -4. */
FC_API int fspvpc(int comp_period, int pay_period, int no_pays, double interest,
                  double pres_value, int timing, double amount, double *interest_part,
                  double *principal_part, double *balance, int decimals);

/* ---- Even cash-flow series ---------------------------------------------- */

/* Present and future value of `no_cflows` flows at even intervals. Return 0,
 * or a negative status; with -9 the running total past the overflow bound is
 * still written through `result`. */
FC_API int fscfpa(double interest, int no_cflows, int cflow_period, const double *cash_flows,
                  double *result, int timing, int speriod_opt, int comp_period);
FC_API int fscffa(int no_cflows, int cflow_period, double interest, const double *cash_flows,
                  double *result, int timing, int speriod_opt, int comp_period);

/* ---- Escalating series -------------------------------------------------- */

/* ---- Grouped cash flows ------------------------------------------------- */

/* ---- Exact-timing cash flows -------------------------------------------- */

/* ---- Rate solvers for cash flows ---------------------------------------- */

/* ---- Escalating series: payments, first payment and rate ---------------- */

/* ---- Exact-timing rate solvers ------------------------------------------ */

/* ---- Day numbers and the calendar --------------------------------------- */

/* Dates are date integers year * 10000 + month * 100 + day. The record
 * conversions work on the standard struct tm (tm_year from 1900, tm_mon from
 * 0, tm_yday from 0, tm_wday 0 = Sunday). */
FC_API int fspfly(int year);
FC_API int fsdim(int year, int month, int *days_before, int *days_in_year);
FC_API int fsdtjul(struct tm *t);
FC_API int fsdfjul(struct tm *t);
FC_API int fsdofw(struct tm *t, char *name, int abbreviated);
FC_API int fsdtmo(int year, int day_of_year, int *day, int *days_in_year, int *days_in_month);
FC_API int fstdte3(struct tm *t);
FC_API int fstdte4(struct tm *t, int date);

/* ---- Periods between dates ---------------------------------------------- */

/* Periods of `periods` a year between two date integers; negative on error. */
FC_API double fspfd(int start_date, int end_date, int periods);
FC_API double fspf3(int start_date, int end_date, int periods);
FC_API double fspfdm(int start_year, int end_year, int start_month, int end_month, int start_day,
                     int end_day, int start_month_length);
FC_API double fsyart(double total_return, int start_date, int end_date, double *years);

/* ---- Date stepping ------------------------------------------------------ */

/* Dates move by periods of a frequency (periods per year): 0 and 1 years,
 * 2 half-years, 4 quarters, 6 two-month periods, 12 months, 24 half-months,
 * 26 fortnights, 52 weeks, 365 days. Each function returns the date integer
 * reached, or 0 with a negative code in *err. fsdtpd, fsdtpa, fsdtpm, fsdtps
 * and fsdtpsn clear *err first; fsdtpp, fsdtpmn and fsdtpmnd write it only
 * on failure, so set it to 0 before calling them. A month step keeps the
 * day of the month unless the target month is shorter, then takes its last day.
 *
 * fsdtpp: -1 frequency not one of the above, -4 year below 1800, -3 month or
 *   day invalid (a negative *err on entry also stops it), -5 the step failed,
 *   -6 the step failed yet left a date from 1800 on.
 * fsdtpd: -7 month outside 1 to 12, -6 the day reached lies before
 *   31 December 1799 or beyond the reach of a date integer.
 * fsdtpa, fsdtpm: -4 count negative, not a number or too large for a date
 *   integer, -7 month outside 1 to 12; failures of fsdtpd pass through.
 * fsdtpmn: -7 month outside 1 to 12, -4 result beyond a date integer.
 * fsdtps: -4 as fsdtpa, -1 step below one month; fsdtpmnd, fsdtpsn: -4 count
 *   not a number or too large; failures of fsdtpd, fsdtpmn and fspfd pass
 *   through. */
FC_API int fsdtpp(int date, double n, int frequency, int *err);
FC_API int fsdtpd(int year, int month, int day, double days, int *err);
FC_API int fsdtpa(int year, int month, int day, double years, int *err);
FC_API int fsdtpm(int year, int month, int day, double months, int *err);
FC_API int fsdtpmn(int date, int months, int *err);
FC_API int fsdtpmnd(int date, double months, int *err);
FC_API int fsdtps(int year, int month, int day, double n, int step, int *err);
FC_API int fsdtpsn(int date, double n, int step, int *err);

/* ---- Date text parsing -------------------------------------------------- */

/* Reads a date and time of day from `text` under `format` into `record`;
 * returns the number of text characters used, or a negative code. */
FC_API int fsdteprs(struct tm *record, const char *format, const char *text);
/* The next run of at most `max_digits` digits in `str`, negated when `sign`
 * comes first; returns the position after the digits. -5 when the digits do
 * not fit in an int. */
FC_API int fsgetint(int *value, int max_digits, const char *str, char sign);
/* The next run of at most `max_letters` ASCII letters in `str`, copied to
 * `out` with a NUL; returns the position after the letters. */
FC_API int fsgetalp(char *out, int max_letters, const char *str);

/* ---- Bond price and yield ----------------------------------------------- */

/* ---- Duration, convexity and price sensitivity -------------------------- */

/* ---- Bonds with reinvestment schedules ---------------------------------- */

/* ---- Notes and short-term deposits -------------------------------------- */

/* ---- Equity yield and call option value --------------------------------- */

/* ---- Portfolio return and risk ------------------------------------------ */

/* ---- Portfolio performance from contributions --------------------------- */

/* ---- Normal distribution ------------------------------------------------ */

/* fsstp: the probability that a standard normal variable does not exceed
 *   `zscore`, from a rational approximation with an absolute error below
 *   1.5e-7. Any finite input gives a value in [0, 1] (0.5 at 0; exactly 1
 *   from about 9 up); a NaN gives a NaN. There is no error return.
 * fsstz: the Z score whose lower-tail probability is `prob`, written to
 *   *zscore; found by stepping z from -3 and halving the step on each
 *   crossing, until the probability is within 1e-6 of `prob` or the step
 *   falls to 5e-7 (both end with status 0). So within 1e-6 of 0 or 1 the
 *   answer is only the first z that close (about -5 or 5). Returns 0 found;
 *   1 no convergence within about a hundred steps, the last z written; 3 z
 *   left -10 to 10, the z that left written; -1 `prob` not strictly between
 *   0 and 1, or a NaN, nothing written. */
FC_API double fsstp(double zscore);
FC_API int fsstz(double prob, double *zscore);

/* ---- Series statistics, smoothing and regression ------------------------ */

/* Statistics over caller-owned arrays of `n` doubles, which are only read.
 * Each returns 0 or a negative status; -9 means a running sum passed
 * +-1.7e+50 (a NaN among the inputs counts as passing it).
 *
 * fssta: the mean of x[0..n-1]. *mean is cleared first and stays 0 on
 *   failure. -1 n below 1, -9.
 * fsstv: the sample variance (divided by n - 1) and standard deviation of
 *   x about the given `mean`, which is not recomputed (take it from
 *   fssta). Both outputs are cleared first. -1 n below 2, -9.
 * fsstv2: as fsstv, divided by n - `sample`: `sample` 1 for a sample, 0 for
 *   a whole population. -1 n below 2, -2 `sample` not 0 or 1, -9. */
FC_API int fssta(const double *x, double *mean, int n);
FC_API int fsstv(const double *x, int n, double *stddev, double mean, double *variance);
FC_API int fsstv2(const double *x, int n, double *stddev, double mean, double *variance, int sample);

/* fsstwa: the average of x weighted by w, both of n values. -1 n below 1,
 *   *average untouched; -9 the weights sum to 0, *average untouched; -9
 *   the weighted sum passed the bound, *average then holds the ratio of
 *   the sums reached so far.
 * fsstar: the moving weighted average of the `ns` values of `series` under
 *   the `nw` `weights` (weights[0] on the oldest value of each window):
 *   out[j], j = 0 .. ns - nw, is the weighted sum of series[j .. j + nw - 1]
 *   over the sum of the weights; `out` needs ns - nw + 1 places. -1 nw or
 *   ns below 1, -2 nw above ns, -9 the weights sum to 0 (nothing written)
 *   or a window's sum passed the bound (that window and the later ones
 *   are not written).
 * fsstr: the least-squares regression of y on x over n pairs: y = alpha +
 *   beta x, the correlation of x and y, the standard error of the estimate
 *   (on n - 2 degrees of freedom) and the standard error of beta. -1 n
 *   below 3, outputs untouched; otherwise all five are cleared first. -9
 *   the sum of the squares of x or of y passed +1.7e+50 or the sum of x or
 *   of y fell below -1.7e+50 (or a value is a NaN); -18 all x equal
 *   (nothing but the cleared outputs), or all y equal (alpha and beta
 *   written, beta 0). */
FC_API int fsstwa(const double *x, const double *w, double *average, int n);
FC_API int fsstar(const double *series, double *out, const double *weights, int nw, int ns);
FC_API int fsstr(const double *x, const double *y, int n, double *alpha, double *beta,
                 double *beta_error, double *correlation, double *std_error);

/* ---- Decimal to fraction ------------------------------------------------ */

/* Rounds |decimal| to a multiple of 1/denominator and returns it with the
 * sign of `decimal`: `rounding` 0 to the nearest (halves away from zero), 1
 * up (away from zero), any other value down (toward zero). *numerator gets
 * the numerator of the fractional part, 0 to denominator - 1 (not reduced;
 * a fraction that rounds to a whole gives 0 and the next whole). Returns
 * -1.0 with *numerator untouched when denominator is not positive; as -1.0
 * is also a genuine result (decimal -1), test the denominator, or preset
 * *numerator to a negative value. */
FC_API double fsrnf(int denominator, double decimal, int rounding, int *numerator);

/* ---- Depreciation ------------------------------------------------------- */

/* First-year conventions `fy_conv`, for an asset placed in service in
 * `month` (1 to 12), and the share of a full year's depreciation that falls
 * in that first year: 0 month start (13 - month) / 12 (also any code not
 * listed), 1 half year 0.5, 2 half month (12.5 - month) / 12, 3 month end
 * (12 - month) / 12, 4 year start 1, 5 year end 0, 6 half quarter (10.5 - 3q)
 * / 12 for the quarter q = (month - 1) / 3 counted from 0.
 *
 * fsdpfy: that share. The month is not checked; one outside 1 to 12 gives a
 *   share outside 0 to 1. No error return.
 * fsdpsl, fsdpsy, fsdpdb: yearly schedules of the depreciation of `cost`
 *   over `life` years (which may be fractional) by straight line, sum of the
 *   years' digits and declining balance at `decl_rate` times the straight-
 *   line rate (2 for double declining balance; `conversion` non-zero
 *   switches to straight line over the remaining life when that gives
 *   more). schedule[0] is the year placed in service; the caller provides
 *   ceil(life) + 1 entries (the integer part of ceil(life + 1)), all set
 *   to 0: entries after the cost is used up are not written. The straight
 *   line uses up the whole cost (a life under a year takes it all in the
 *   first year); the others may leave some of it. Return 0, or -1 with
 *   nothing written for: month outside 1 to 12; life not positive or so
 *   large that the entry count is not an int; cost not positive or not
 *   finite; for fsdpdb also decl_rate outside 1 to 3 or not below life. */
FC_API double fsdpfy(int fy_conv, int month);
FC_API int fsdpsl(double life, int fy_conv, double cost, double *schedule, int month);
FC_API int fsdpsy(double life, int fy_conv, double cost, double *schedule, int month);
FC_API int fsdpdb(double life, int fy_conv, double cost, double *schedule, int conversion, int month,
                  double decl_rate);

/* ---- Inventory control -------------------------------------------------- */

/* fsineo: the economic order quantity sqrt(2 cost demand / carry_cost) for
 *   an order `cost`, a yearly `demand` in units and a yearly `carry_cost`
 *   per unit, rounded half up to whole units. -1 an argument not positive,
 *   or a quantity beyond an int.
 * fsinsl: the service level, 0 to 1, of ordering `quantity` units when the
 *   stock falls to `reorder` units, for a lead-time demand that is normal
 *   with mean `av_demand` and standard deviation `stndev_demand`: 1 less
 *   the expected units short per cycle (demand counted in whole units, up
 *   to 3.5 standard deviations above the mean) over the quantity. Exactly 1
 *   when the reorder point lies that far above the mean. -1 an argument not
 *   positive, -2 the expected shortage is more than the quantity. It takes
 *   at most some thousands of probability evaluations, for any input.
 * fsinss: the safety stock for a `risk` of running out (strictly between 0
 *   and 1): stndev_demand times the Z score of 1 - risk, rounded half up to
 *   whole units (toward zero when negative, as for a risk above 0.5);
 *   *reorder_point gets av_demand plus that stock, rounded up. -1 an
 *   argument out of range, or a stock or reorder point beyond an int; -2
 *   the Z score search (fsstz) did not succeed. *reorder_point is written
 *   only on success. */
FC_API int fsineo(double cost, int demand, double carry_cost);
FC_API double fsinsl(int quantity, double av_demand, double stndev_demand, int reorder);
FC_API int fsinss(double av_demand, double stndev_demand, double risk, int *reorder_point);

/* ---- Currency text formatting ------------------------------------------- */

struct lconv;

/* fsuslocs: the built-in locale record: "." and "," with groups of three,
 *   "USD" and "$", two fraction digits, an empty positive sign and "-" as
 *   the negative one, placed before the symbol, which comes first with no
 *   blank (-$1,234.50). The record is shared: do not change it.
 * fscfmt: `value` as text under `locale` (the built-in record when null),
 *   written to `buf`; returns its length without the terminating NUL, or
 *   a negative code. `mode` below 0 gives a plain number (decimal_point,
 *   thousands_sep, grouping, frac_digits, no symbol), 0 an amount in the
 *   local currency (the mon_ fields, frac_digits, currency_symbol), above 0
 *   in the international currency (the mon_ fields, int_frac_digits,
 *   int_curr_symbol). The value is rounded to the fraction digits; digits
 *   after the 16th significant place are written as 0. The sign string,
 *   symbol and number are arranged by the sign position (0 parentheses, 1
 *   sign before all, 2 after all, 3 just before the symbol, 4 just after
 *   it), whether the symbol comes first and whether a blank separates it
 *   from the number, taken from the n_ fields for a negative value and the
 *   p_ fields otherwise; a field out of range is replaced by the built-in
 *   record's. `radix` is the character the C library's fixed-point output
 *   puts before the fraction (0: the first character of decimal_point).
 *   Every text field of the record must be a valid string.
 *   `size` is the room for the number part (digits, separators, decimal
 *   point and its NUL). `buf` must have room for size + 3 characters plus
 *   the lengths of the sign string and of the currency symbol used; no more
 *   is ever written. Codes: -5 the fraction digits exceed size (or are
 *   negative); -6 the number part needs more than size - 1 characters
 *   (size 40 holds any value below 1e27 with two decimals); -3 the
 *   fixed-point output failed; -4 it does not read back as the value; -2 it
 *   holds no radix character (so also for NaNs and infinities). */
FC_API const struct lconv *fsuslocs(void);
FC_API int fscfmt(double value, char *buf, const struct lconv *locale, int size, char radix, int mode);

#ifdef __cplusplus
}
#endif

#endif
