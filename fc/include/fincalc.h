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

/* A coupon bond of face value `value` paying `cpn_period` coupons a year
 * (1 to 12) at the annual coupon rate `cpn_rate` (a fraction of the face
 * value, 0 to 1), bought on `pur_date` and redeemed on `mat_date` (date
 * integers). Rates are fractions a year compounded per `comp_period` (0
 * continuous, else periods a year up to 365). Coupon periods are counted in
 * actual days; with `cal` 1 the accrued interest is counted on 30-day months
 * and 360-day years instead. Only frequencies the period count knows (1, 2,
 * 4, 6 and 12) can be priced; the others give -14.
 *
 * fsbnp: the clean price per 100 of face value at the expected annual return
 * `return_` (above 0, at most 1); the clean price and the accrued interest in
 * currency go to *clean_price and *accrued_interest (0 on failure). When the
 * purchase falls between coupon dates the price is discounted over the broken
 * period (simple interest when it is the last) and the accrued interest is
 * taken off; on a coupon date nothing is taken off. Failures: -1 value not
 * positive or return outside (0, 1], -14 maturity before purchase or the
 * periods cannot be counted (bad date), -15 coupon rate, -16 coupons a year,
 * -4 compounding code.
 *
 * fsbny: the yield to maturity (an annual rate compounded per `comp_period`)
 * at which the price per 100 of face value is `price`, by a stepping search
 * of at most 103 prices. Status 0: found, the price within 1e-06, or the step
 * fell below 5e-07 with the price within a relative 1e-05; 3: the step fell
 * below 5e-07 with the price further off (the last yield is still written);
 * 1: no match after 101 steps (last yield written). Failures, *yield_out not
 * written: -1 price not positive or value negative or 0, -14, -15, -16, -4 as
 * for fsbnp, -17 no positive start (a bond without coupons quoted at 100 or
 * more); -9 a trial yield left (0, 1], *yield_out 0. */
FC_API double fsbnp(double value, double return_, int comp_period, double cpn_rate, int cpn_period,
                    int mat_date, int pur_date, int cal, double *clean_price,
                    double *accrued_interest);
FC_API int fsbny(double value, double cpn_rate, double price, int comp_period, int cpn_period,
                 int mat_date, int pur_date, int cal, double *yield_out);

/* ---- Duration, convexity and price sensitivity -------------------------- */

/* A bond valued on a coupon date with `cpn_payments` coupons still to come
 * (the last paid with the redemption), at the yield or return `yld` /
 * `return_` (above 0, at most 1, compounded per `comp_period`), terms as for
 * fsbnp. Failures of fsbnps, fsbnd and fsbncnv: -1 value or rate, -14 no
 * coupons left, -15 coupon rate, -16 coupons a year, -4 compounding code;
 * fsbnd and fsbncnv -9 when the price cannot be formed.
 *
 * fsbnps: price per 100 of face value from the annuity of the coupons and
 *   the redemption discounted over cpn_payments / cpn_period years (in
 *   `comp_period` periods a year, 52 and 26 taken as plain counts); the price
 *   in currency goes to *est_price (0 on failure).
 * fsbnd: Macaulay duration in years.
 * fsbncnv: convexity, sum of CF_i i (i + 1) / g^(i + 2) over price times
 *   cpn_period^3, g the growth over one coupon period.
 * fsbnpc: estimated relative price change (a fraction) for an absolute
 *   change `yld_change` of the yield: convexity x change^2 minus modified
 *   duration x change. Returns 0 and writes *price_change; *duration and
 *   *convexity get the two measures (0 on failure). -13 when |yld_change| or
 *   |yld - yld_change| is above 1, else the failures of fsbnd and fsbncnv.
 * fsbns: relative change of the dated price per 100 (fsbnp) when the yield
 *   becomes yld x (1 + yld_change); the new price goes to *new_price. -1 when
 *   |yld_change| is above 1 (*new_price not written); the failures of fsbnp
 *   pass through, for the new yield with *new_price 0. */
FC_API double fsbnps(double value, double return_, int comp_period, double cpn_rate,
                     int cpn_period, int cpn_payments, double *est_price);
FC_API double fsbnd(double yld, int comp_period, double cpn_rate, int cpn_period, int cpn_payments);
FC_API double fsbncnv(double yld, int comp_period, double cpn_rate, int cpn_period,
                      int cpn_payments);
FC_API double fsbnpc(double yld, int comp_period, double cpn_rate, int cpn_period,
                     double yld_change, int cpn_payments, double *price_change, double *duration,
                     double *convexity);
FC_API double fsbns(double yld, int comp_period, double cpn_rate, double yld_change, int cpn_period,
                    int mat_date, int pur_date, int cal, double *new_price);

/* ---- Bonds with reinvestment schedules ---------------------------------- */

/* One entry of a reinvestment schedule: the annual rate `rate` (a fraction)
 * at which coupons are reinvested from the date integer `date` on. */
typedef struct bond_rate {
    double rate;
    int32_t date;
} bond_rate;

/* A bond held to maturity whose coupons are reinvested at the rates of
 * `schedule` (n entries, dates strictly increasing; an entry's rate holds
 * until the next entry's date, the last one's to maturity, and the rate in
 * force at purchase is that of the last entry dated on or before it, else the
 * first). Terms as for fsbnp. With `invtmnt` 0 each coupon stays at the rate
 * in force when it was paid; otherwise the whole balance moves on to each new
 * rate. *coupon_fv receives the value at maturity of the coupons received,
 * reinvested, less the accrued interest paid at purchase grown the same way.
 * The principal at maturity is `sprice` per 100 of face value, or the face
 * value when `sprice` is 0 or less.
 *
 * fsbnpt: the price per 100 of face value (in currency in *clean_price) that
 *   earns the annual return `return_` (compounded per coupon period) on that
 *   outcome; *accrued_interest the accrued interest in currency.
 * fsbnyt: status 0 and in *yield_out the annual yield, compounded per coupon
 *   period, that grows the purchase price `price` (per 100) to the outcome.
 *
 * Failures (fsbnpt returns them, fsbnyt as its status; the out-values are
 * set to 0 first, and only *accrued_interest and *coupon_fv may have been
 * written when a failure comes after the checks): -1 value, return or price
 * out of range, or `sprice` infinite, -14 maturity on or before the purchase
 * or periods that cannot be counted (frequencies other than 1, 2, 4, 6 and
 * 12 among them), -15 coupon rate, -16 coupons a year, -13 no schedule, -12
 * dates not increasing, -11 a rate other than the last beyond 100 % either
 * way, or the last one not a number, -10 no memory, -9 the first coupon date
 * cannot be formed, -8 more events than the schedule can hold, a
 * date-stepping code when a later coupon date cannot be formed, the codes of
 * fscffaxl and fscffaxs. fsbnyt also gives -1 (with -1 in *yield_out) when
 * the growth per coupon period is beyond 100 % either way, which no rate
 * expresses, and the codes of fsxvsi. */
FC_API double fsbnpt(double value, double return_, double cpn_rate, int cpn_period, int mat_date,
                     int pur_date, int cal, double *clean_price, double *accrued_interest,
                     const bond_rate *schedule, int n, int invtmnt, double *coupon_fv,
                     double sprice);
FC_API int fsbnyt(double value, double price, double cpn_rate, int cpn_period, int mat_date,
                  int pur_date, int cal, const bond_rate *schedule, int n, int invtmnt,
                  double *coupon_fv, double sprice, double *yield_out);

/* ---- Notes and short-term deposits -------------------------------------- */

/* ---- Equity yield and call option value --------------------------------- */

/* ---- Portfolio return and risk ------------------------------------------ */

/* ---- Portfolio performance from contributions --------------------------- */

/* ---- Normal distribution ------------------------------------------------ */

/* ---- Series statistics, smoothing and regression ------------------------ */

/* ---- Decimal to fraction ------------------------------------------------ */

/* ---- Depreciation ------------------------------------------------------- */

/* ---- Inventory control -------------------------------------------------- */

/* ---- Currency text formatting ------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif
