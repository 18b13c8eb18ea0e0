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

/* Present and future value of `no_pays` payments a year apart in blocks:
 * `pay_period` payments a year, the first `pay_period` of them `amount`, each
 * following year's block (1 + growth) times the one before. `interest` is
 * the nominal annual rate (above 0, at most 1), `growth` the yearly growth
 * of the payment (-1 to 1), `amount` above 0; timing 0 pays at the end of
 * each period, 1 at the start. Return 0, or -1 a value out of range, -2 a
 * bad timing flag, -3 a refused short period option, -4 a bad period code,
 * -9 a running total past 1.7e+50 (the total so far is written through
 * `result`). fscffae writes 0 through `result` before any check. */
FC_API int fscfpae(int no_pays, int pay_period, double interest, double amount, double *result,
                   int timing, int speriod_opt, int comp_period, double growth);
FC_API int fscffae(int no_cflows, int cflow_period, double interest, double amount,
                   double *result, int timing, int speriod_opt, int comp_period, double growth);

/* ---- Grouped cash flows ------------------------------------------------- */

/* Present and future value of `no_groups` consecutive groups of equal cash
 * flows, `cflow_period` a year, each group at its own nominal annual rate
 * (-1 to 1): flows of later groups are discounted, and balances grown,
 * through every earlier period at that period's rate. No short period
 * option. Return 0, or -1 no groups, -4 a bad period code, -2 a bad timing
 * flag (checked in that order), then while walking -11 a group rate out of
 * range, -12 a group of fewer than one period, -9 a running total past
 * 1.7e+50; with these three the total so far is written through `result`.
 * fscffag writes 0 through `result` before any check. */
FC_API int fscfpag(int no_groups, int cflow_period, const cf_group *groups, double *result,
                   int timing, int comp_period);
FC_API int fscffag(int no_groups, int cflow_period, const cf_group *groups, double *result,
                   int timing, int comp_period);

/* ---- Exact-timing cash flows -------------------------------------------- */

/* Cash flows at uneven times. Each record gives a flow, the length `perlen`
 * of the period that follows it in compounding periods of `comp_period`
 * (years for continuous compounding, code 0) and the nominal annual rate
 * `prate` during that period. With timing 1 flow i opens period i (flow 0
 * falls at time 0); with timing 0 it closes period i.
 *
 * fscfpax: present value, each flow discounted through every period before
 * it at that period's rate. Return 0, -1 no records, -4 a bad code, -2 a bad
 * timing flag, -7 a period rate of -100 % or less, -9 a negative (or NaN)
 * `perlen` or a value past 1.7e+50 (no value a double cannot hold is
 * reported as a success).
 * fscffaxl: future value at the end of the term, each flow grown for the
 * whole rest of the term at its own record's rate.
 * fscffaxs: future value, the balance rolled from period to period at each
 * period's rate.
 * Both write 0 through `result` first and return 0, -1, -4, -2 as above,
 * -9 a negative `perlen` (all records are checked before any arithmetic),
 * -8 a period rate of -100 % or less, -11 a running total past 1.7e+50.
 * On -7, -8, -11 and on a walk stopped by -9 (fscfpax) the total so far is
 * written through `result`. The records are not changed. */
FC_API int fscfpax(int no_cflows, int comp_period, const cf_xct *xct, double *result, int timing);
FC_API int fscffaxl(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period);
FC_API int fscffaxs(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period);

/* ---- Rate solvers for cash flows ---------------------------------------- */

/* The nominal annual rate at which an even series (fscfpa, fscffa) is worth
 * `pres_value` now, or `target` at its end; with a present value of 0 and
 * an outlay among the flows fscfpi is an internal rate of return. The rate
 * is stepped from `seed` (a seed of -1 or below starts at -0.75): the step
 * reverses and shrinks when the value crosses the target and is taken back
 * when a trial brings no improvement; a rate that would reach -1 is pulled
 * back to -0.99999 and the step halved.
 * Status 0: the value is within 1e-06 of the target, or the step has
 * become finer than 5e-07 (the value written through `pv_out`/`fv_out` is
 * that at the seed; revalue at the rate found if closeness matters).
 * Status 1: more than 100 steps, or more than 4 pull-backs; the rate holds
 * the last rate tried. -7 a single flow no rate can move (fscfpi: one flow
 * at the start, also written through `pv_out`; fscffi: one flow at the
 * end), -8 all flows zero, -1 a target that is not a finite number, and
 * the failures of fscfpa / fscffa. fscfpi writes 0 through `rate_out`
 * first and on every failure; fscffi leaves it untouched on -7, -8, -1 and
 * when the value at the seed fails, and writes 0 on later failures. */
FC_API int fscfpi(int no_cflows, int cflow_period, const double *cash_flows, double seed,
                  double *rate_out, double *pv_out, int timing, int speriod_opt, int comp_period,
                  double pres_value);
FC_API int fscffi(int no_cflows, double target, int cflow_period, const double *cash_flows,
                  double seed, double *fv_out, double *rate_out, int timing, int speriod_opt,
                  int comp_period);

/* ---- Escalating series: payments, first payment and rate ---------------- */

/* Inverses of the escalating series (fscfpae, fscffae); arguments as there.
 *
 * fscfpne: the largest number of payments whose present value does not
 * exceed `pres_value`, and `pres_value` less that present value through
 * `rem_out`. Return 0, -1 a present value of 0 or less (or NaN) or one no
 * number of payments a 32-bit count can hold exceeds (also a value at or
 * above that of the never-ending series), or a failure of fscfpae.
 * fscffne: the fewest deposits whose future value reaches `fut_value`
 * (within 1e-06), walked from the level-deposit count of fsfvn, and their
 * future value through `fv_out`. Return 0, 1 when 100 steps did not settle
 * it (outputs untouched), or a failure of fsfvn / fscffae.
 * fscfppe, fscffpe: the first payment that gives the target value. Return
 * 0, 3 when the step became finer than 5e-07 with the value still more than
 * 1e-05 of the target away (the payment is written), 1 after more than 100
 * steps, -1 a growth outside -1 to 1, or a failure of fspvp / fsfvp /
 * fscfpae / fscffae; 0 is written through `result` on a negative status.
 * fscfpie, fscffie: the rate, kept inside (0, 1), at which the series has
 * the target value; the step starts at 0.04 from 0.1. Return 0 (within
 * 1e-06, or the step finer than 5e-07), 1 after more than 100 steps or 4
 * pull-backs at the ends, -7 a single payment no rate can move (fscfpie:
 * one at the start; fscffie: one at the end), -10 (fscffie) a future value
 * of 0, -1 a target that is not a finite number, or a failure of the
 * series; `rate_out` is untouched when the search did not start and 0 on a
 * later failure. */
FC_API int fscfpne(double pres_value, int pay_period, double amount, double interest,
                   int comp_period, int timing, int *n_out, double *rem_out, int speriod_opt,
                   double growth);
FC_API int fscffne(double fut_value, int dep_period, double amount, double interest,
                   int comp_period, int timing, int *n_out, double *fv_out, int speriod_opt,
                   double growth);
FC_API int fscfppe(int no_pays, int pay_period, double interest, double *result, double pres_value,
                   int timing, int speriod_opt, int comp_period, double growth);
FC_API int fscffpe(int no_pay, int pay_period, double interest, double *result, double fut_value,
                   int timing, int speriod_opt, int comp_period, double growth);
FC_API int fscfpie(double pres_value, int cflow_period, double amount, int no_cflows,
                   int comp_period, int speriod_opt, double *rate_out, int timing, double growth);
FC_API int fscffie(double fut_value, int dep_period, double amount, int no_deposits,
                   int comp_period, int speriod_opt, double *rate_out, int timing, double growth);

/* ---- Exact-timing rate solvers ------------------------------------------ */

/* The single nominal annual rate which, applied to every period of an
 * exact-timing series, gives it the present value `pres_value` (fscfpix,
 * through fscfpax) or the future value `fut_value` (fscffix, through
 * fscffaxs when `invtmnt` is 1, else fscffaxl). The search is that of
 * fscfpi; a first step that would reach -1 is turned round. The trial rates
 * are written into every record's `prate` during the call and the caller's
 * rates are put back before it returns, so the records must be writable and
 * must not be shared with another call meanwhile. Status 0 and 1 as for
 * fscfpi (fscffix gives up after more than 3 pull-backs); -7 a single flow
 * no rate can move (fscfpix: at the start; fscffix: at the end; its amount
 * is written through `pv_out`/`fv_out`), -6 all amounts zero, -19 no memory
 * for the caller's rates, -1 no records or a target that is not a finite
 * number, or a failure of the series. `rate_out` is 0 on every failure. */
FC_API int fscfpix(int no_cflows, int comp_period, cf_xct *xct, double seed, double *rate_out,
                   double *pv_out, int timing, double pres_value);
FC_API int fscffix(int no_cflows, int comp_period, cf_xct *xct, double seed, double *rate_out,
                   double *fv_out, int timing, double fut_value, int invtmnt);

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

/* A deposit of `start_bal` from `start_date` to `end_date` (date integers) at
 * the yearly rate `interest`, compounded `comp_period` times a year: 0
 * continuous, 365 daily, or 1, 2, 4, 6, 12, 24. Periods are counted on the
 * 30/360 basis, daily deposits in actual days over a 360-day year, and a
 * continuous deposit grows by e^(interest * 365 / 360) a 30/360 year. With
 * `speriod_opt` 1 the broken last period earns simple interest.
 * Returns the ending balance, or -1 interest not in (0, 1] or a balance that
 * is not a positive number, -4 a code outside 0 to 365 or 52 or 26, -3 an
 * option other than 0 and 1, -14 dates that cannot be counted (start after
 * end, an invalid date) or a code with no 30/360 count (such as 3). */
FC_API double fssha(double start_bal, int start_date, int end_date, int comp_period,
                    int speriod_opt, double interest);

/* Discounted notes of face value `fvalue` maturing in `mat_days` days. Every
 * rate is a yearly fraction, on a 365-day year (`_365`) or a 360-day year
 * (`_360`). The interest rate is simple for a term up to a year and
 * compounded beyond; the discount rate is always simple. Each function sets
 * all its out-parameters to 0 before it checks anything.
 *
 * fsshpy: bought at `cost`; returns rate_365 and writes the other three.
 * fsshpd: bought at `cost`; returns disc_365 and writes the other three.
 *   Both return -1 for a cost that is not positive or exceeds the face value,
 *   or mat_days not positive.
 * fsshdp: the cost of the note at `disc_rate` on the year `cal` chooses
 *   (0: 365 days, 1: 360 days); writes its price per 100 and its two
 *   interest rates. -1 fvalue not positive, disc_rate not in (0, 1] or
 *   mat_days not positive, -6 cal neither 0 nor 1, -9 a discount beyond the
 *   face value. A note discounted to exactly nothing is worth 0 and its
 *   rates are left at 0.
 * fsshyp: the price per 100 of a note that earns `return_` a year on the
 *   year `cal` chooses (0: 365 days, any other value 360 days); writes its
 *   four rates. -1 return_ not in (0, 1] or mat_days not positive.
 * An infinite face value or balance counts as out of range. */
FC_API double fsshpy(double cost, int mat_days, double *rate_360, double *disc_360,
                     double *disc_365, double fvalue);
FC_API double fsshpd(double cost, int mat_days, double *rate_365, double *rate_360,
                     double *disc_360, double fvalue);
FC_API double fsshdp(double fvalue, int mat_days, double *rate_365, double *rate_360,
                     double *price_100, double disc_rate, int cal);
FC_API double fsshyp(int mat_days, double return_, double *rate_360, double *rate_365,
                     double *disc_360, double *disc_365, int cal);

/* ---- Equity yield and call option value --------------------------------- */

/* fseqop: the value of a European call (Black-Scholes) on a stock at `price`
 * with exercise price `call_price`, `exp_time` years to expiry, the
 * continuously compounded risk-free `discount_rate` a year and the yearly
 * `variance` of the stock's return (volatility squared). The normal
 * probabilities come from fsstp, within 1.5e-7 of the exact ones. Returns
 * the value, or -1 a price or exercise price that is not a positive number,
 * -2 a rate not in (0, 1], -3 a time not positive, -7 a negative variance,
 * -17 a zero variance or a value below 0. A value below 0 only by the
 * rounding of its two terms (far out of the money) is returned as 0.
 * Infinite arguments are refused with the code of their check. */
FC_API double fseqop(double price, double call_price, double exp_time, double discount_rate,
                     double variance);

/* fseqdp: the yearly yield, compounded quarterly, of buying a stock at
 * `price`, holding it `years` years and selling it. The dividend starts at
 * `yld` times the price a year, is paid in quarters and grows by
 * `dividend_growth` once a year; the sale price is the last year's dividend
 * capitalised at `yld` (the price grown by the dividend growth). The yield
 * is the internal rate of that quarterly series, found by fscfpi from a seed
 * of 0.1 and written to *yield_out. Returns 0, or -1 yld not in (0, 1],
 * dividend_growth beyond +-1 or a price that is not a positive number, -14
 * years not positive or too many quarters to count, -19 no memory for the
 * series, or the status of fscfpi (1 when its search gave up, negative when
 * it failed). */
FC_API int fseqdp(double yld, double price, double *yield_out, int years, double dividend_growth);

/* ---- Portfolio return and risk ------------------------------------------ */

/* One asset of a portfolio: its expected yearly return, its share of the
 * portfolio's value and the standard deviation of its return (fractions). */
typedef struct eq_asset {
    double expected_return;
    double proportion;
    double std_dev;
} eq_asset;

/* fseqpe: expected return and standard deviation of a portfolio of `n`
 * assets. `correlations` holds the n * (n - 1) / 2 correlations of the pairs,
 * the upper triangle of their matrix row by row: (0,1), (0,2), ..., (0,n-1),
 * (1,2), ... Shares may add up to less than 1. Returns 0, or -1 n not
 * positive, -2 a share outside 0 to 1, -3 a return beyond +-1, -8 a standard
 * deviation negative or infinite, -9 the product of two shares beyond
 * 1.7e+50, -5 a correlation beyond +-1, -6 correlations that no portfolio
 * can have (they make the variance negative), and -4, before any other code,
 * shares (as far as read) adding up to more than 1 + 1e-05. Checks run asset
 * by asset, each asset's correlations with the later ones after its own
 * fields. For n >= 1 both outputs are written also on failure, with what was
 * added up before the checks stopped (the deviation 0 rather than the root
 * of a negative sum). */
FC_API int fseqpe(int n, const eq_asset *assets, double *stdev_out, double *return_out,
                  const double *correlations);

/* ---- Portfolio performance from contributions --------------------------- */

/* One period of an account: the net amount put in at its start (negative
 * for a withdrawal) and the balance at its end. */
typedef struct eq_period {
    double contribution;
    double end_balance;
} eq_period;

/* The same with the date integer on which the period begins. Period i runs
 * from the date of record i to that of record i + 1. */
typedef struct eq_dated_period {
    double contribution;
    double end_balance;
    int32_t date;
} eq_dated_period;

/* The return of a period is what its end balance gained over the previous
 * end balance plus its contribution; a period that starts from nothing
 * returns 0.
 *
 * fseqpr: an account over `n` even periods, `eval_period` of them a year (1
 *   to 365). Writes the internal rate of return (yearly, compounded once a
 *   year; contributions count at the start of their periods, the last
 *   balance at the end), the time-weighted return made yearly, and the mean
 *   and sample standard deviation of the period returns (both 0 for a single
 *   period). The internal rate is found by fscfpi from the time-weighted
 *   return. Returns 0, or -1 n not positive (or INT_MAX), -4 eval_period
 *   outside 1 to 365, -2 an end balance that is negative or an amount that
 *   is not a finite number, -19 no memory, -9 a product of (1 + return)
 *   below 0 or beyond the range of a double, or the status of fscfpi (1 when
 *   its search gave up, with the time-weighted return written; negative when
 *   it failed). *irr_out and *twr_out are set to 0 first; the mean and the
 *   deviation are written once the period returns are formed.
 * fseqprx: an account over the n - 1 periods between the dates of `n`
 *   records (the last record's amounts enter no period; they are only
 *   checked). Writes the internal
 *   rate over the exact dates (actual days, yearly) and the time-weighted
 *   return made yearly over the whole span; the rate is found by fscfpix from
 *   the time-weighted return. Returns 0, or -1 n not positive, -2 as fseqpr
 *   (any of the n records), -19 no memory, -5 a date that is not a valid
 *   date or does not come after the one before, -9 a product of (1 + return)
 *   of -1 or less, or a time-weighted return that is not above -1 (a
 *   negative product) or is infinite, or the status of fscfpix (a single
 *   record closes no period and gets -7). Both outputs are set to 0 first;
 *   the time-weighted return stays written when only the search fails. */
FC_API int fseqpr(const eq_period *records, int n, int eval_period, double *irr_out,
                  double *twr_out, double *avg_out, double *stdev_out);
FC_API int fseqprx(const eq_dated_period *records, int n, double *irr_out, double *twr_out);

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

/* ---- Decimal to fraction ------------------------------------------------ */

/* ---- Depreciation ------------------------------------------------------- */

/* ---- Inventory control -------------------------------------------------- */

/* ---- Currency text formatting ------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif
