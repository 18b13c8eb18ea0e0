/* fincalc calculation interface. Every function is a plain C function that
 * computes one quantity; failures are reported as negative return values
 * or statuses (see each family below). Compiles as C and as C++.
 *
 * Conventions, unless a function says otherwise:
 * - Rates are decimal fractions a year (0.08 is 8 % a year), nominal: a
 *   monthly-compounded 0.12 is 1 % a month.
 * - Period codes are periods a year: payment, deposit and cash-flow codes 1
 *   to 365, compounding codes 0 to 365 with 0 continuous compounding. 52
 *   (weekly) and 26 (fortnightly) stand for 365/7 and 365/14 a year.
 * - timing: 1 pays at the start of every period, 0 at its close.
 * - speriod_opt: 1 charges simple interest on any fraction of a compounding
 *   period (payments more frequent than compounding, or a fractional number
 *   of periods); 0 compounds everywhere. Allowed only where fsspoe says so.
 * - Money amounts are positive magnitudes: a loan and the payments that
 *   repay it are both given as positive numbers. Only the cash-flow series
 *   take flows of either sign.
 * - Failure: a function returning double returns a negative whole number;
 *   one returning int a negative status. Codes are per function. Each
 *   function tests its arguments in the order its comment lists, and reports
 *   the code of the first test that fails. Every function's codes are listed
 *   in one sentence, "Codes of <function>: <code> <meaning>; ...", or "none",
 *   which a test holds to the library's own table of them (fcstatus.inc); a
 *   positive code there is a status other than success.
 *   Out-parameters are left alone on failure unless a function says otherwise.
 * - Pointers: every pointer parameter must point to valid memory of the
 *   stated size, also on a call that fails before using it. NULL is not
 *   accepted, and nothing checks for it. A pointer to a value or a record
 *   points to one object of its type; an array holds at least as many
 *   elements as the count passed with it, unless its comment gives another
 *   size; a char pointer that is read points to a NUL-terminated string.
 *   An array whose size comes to 0 or less (a count of 0, the pairs of a
 *   single asset) is neither read nor written and may then be NULL. Any
 *   other pointer that may be NULL says so where it is described.
 * - No function keeps state; all may run concurrently on separate data.
 *
 * Worked examples, checked by the test suite, follow the word "example" and
 * a colon: a call, "->" and its result, then "; name = value" for each
 * out-parameter checked. In the call &name is an out-parameter (&name[n] an
 * array of n) and {a, b} an input array; a comment line starting with "..."
 * continues the example above it. A value written with d decimals must match
 * to half a unit of its last decimal. */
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

/* ---- Rates and lump sums ------------------------------------------------ */

/* Rate conversions. Their results may be negative rates, so the error values
 * -1 (rate out of range) and -4 (period code out of range) cannot be told
 * from results: check the arguments first.
 * fsippp: compounding periods in one payment period (1 for continuous
 *   compounding); below 1 when payments are more frequent.
 * fsirtc: the rate the annuity formulas use: rate per compounding period,
 *   or for continuous compounding the effective rate of one payment period,
 *   e^(rate / payments a year) - 1. With k = fsippp(...), (1 + fsirtc)^k - 1
 *   is the effective rate of one payment period.
 * fsirtp: rate per compounding period; continuous: e^rate - 1, the effective
 *   annual rate.
 * fsirt: effective annual rate (1 + rate/m)^m - 1 (continuous: e^rate - 1).
 * fsirs: nominal annual rate of a rate per compounding period, rate * m
 *   (continuous: ln(1 + rate)).
 * Codes of fsippp: -4 comp_period not in 0..365 or pay_period not in 1..365.
 * Codes of fsirtc: -1 rate below -1 or NaN; -4 comp_period not in 0..365 or pay_period not in
 *   1..365.
 * Codes of fsirtp: -1 rate below -1 or NaN; -4 comp_period not in 0..365.
 * Codes of fsirt and fsirs: -1 rate above 1 or below -1, or NaN; -4 comp_period not in 0..365.
 *   example: fsippp(4, 12) -> 0.333333333333
 *   example: fsirtc(0.12, 0, 12) -> 0.010050167084168
 *   example: fsirt(0.12, 12) -> 0.126825030131970
 *   example: fsirs(0.1, 0) -> 0.095310179804325 */
FC_API double fsippp(int comp_period, int pay_period);
FC_API double fsirtc(double rate, int comp_period, int pay_period);
FC_API double fsirtp(double rate, int comp_period);
FC_API double fsirt(double rate, int comp_period);
FC_API double fsirs(double rate, int comp_period);
/* Whether speriod_opt 1 is allowed for this pair of codes: 0 for continuous
 * compounding, for compounding at least as frequent as payments, for
 * payments a whole multiple of compounding, and for daily payments against
 * weekly or fortnightly compounding; -1 for any other pair. The codes are
 * not range-checked.
 * Codes of fsspoe: -1 speriod_opt 1 is not allowed for this pair of codes. */
FC_API int fsspoe(int comp_period, int pay_period);
/* Simple-interest accumulation inside one compounding period, `rate` being
 * the rate per compounding period and q = pay_period / comp_period payments
 * falling in it. fsapcp: value at the period's end of its q unit payments,
 * q + (q -/+ 1) / 2 * rate (minus for timing 0). fsapcpp: the same for the
 * first `count` unit payments only, valued where that partial period ends,
 * q rounded down: count + count * (count -/+ 1) / (2q) * rate. Nothing is checked:
 * they are meant for comp_period from 1 up to pay_period.
 * Codes of fsapcp and fsapcpp: none. */
FC_API double fsapcp(int comp_period, int pay_period, double rate, int timing);
FC_API double fsapcpp(int comp_period, int pay_period, double rate, int timing, int count);
/* Present value of `fut_value` due after `no_periods` compounding periods
 * (years for continuous compounding; fractions allowed). Any non-zero
 * speriod_opt discounts the fraction of a period with simple interest.
 * Rates from -1 to 1 are accepted.
 * Codes of fspvsa: -1 fut_value below 0, interest above 1 or below -1, or no_periods not above 0;
 *   -4 comp_period not in 0..365.
 *   example: fspvsa(1000, 0.12, 12, 0, 12) -> 887.449225265 */
FC_API double fspvsa(double fut_value, double interest, double no_periods, int speriod_opt,
                     int comp_period);
/* Interest that `amount` earns over `period` compounding periods (years for
 * continuous compounding); the future value goes to *fut_value, which is set
 * to 0 first. speriod_opt 1 earns simple interest on the fraction of a
 * period. Every failure is -1, a bad period code or option included; NaNs
 * fail every check.
 * Codes of fsfvsa: -1 amount below 0 or infinite, interest not in 0..1, period not above 0 or
 *   infinite, comp_period not in 0..365, speriod_opt neither 0 nor 1, or a future value beyond the
 *   range of a double (*fut_value then stays 0).
 *   example: fsfvsa(1000, 0.12, 12, &fut_value, 0, 12) -> 126.825030132;
 *     ... fut_value = 1126.825030132 */
FC_API double fsfvsa(double amount, double interest, double period, double *fut_value,
                     int speriod_opt, int comp_period);
/* Nominal annual rate that grows `pres_value` into `fut_value` over
 * `no_periods` compounding periods, written to *rate; returns 0. On -1
 * *rate is not written.
 * Trap: a growth of more than 100 % per period gives status 0 with
 * *rate = -1, so test the rate as well as the status.
 * Codes of fsxvsi: -1 fut_value below 0, no_periods or pres_value not above 0, or no rate to give
 *   (under continuous compounding a fall to nothing, such as fut_value 0); -4 comp_period not in
 *   0..365.
 *   example: fsxvsi(2000, 32, 1000, &rate, 4) -> 0; rate = 0.0875885946165 */
FC_API int fsxvsi(double fut_value, double no_periods, double pres_value, double *rate,
                  int comp_period);
/* Compounding periods (a double) that grow `pres_value` into `fut_value`
 * at `interest`; with speriod_opt 1 the last fraction is bought with simple
 * interest.
 * Codes of fsxvsn: -1 fut_value below pres_value or below 0, pres_value not above 0, or interest
 *   not above 0 or above 1 (or too small to grow), and after the code checks a growth fut_value /
 *   pres_value or a count beyond the range of a double; -3 speriod_opt neither 0 nor 1; -4
 *   comp_period not in 0..365.
 *   example: fsxvsn(2000, 0.12, 1000, 0, 12) -> 69.660716893575 */
FC_API double fsxvsn(double fut_value, double interest, double pres_value, int speriod_opt,
                     int comp_period);

/* ---- Annuities valued now ----------------------------------------------- */

/* Equal payments of `amount`, `pay_period` a year, discounted at the nominal
 * annual rate `interest` (above 0, at most 1) compounded `comp_period` times
 * a year. The present value stands one period before the first payment
 * (timing 0) or at the first payment (timing 1). The checks run in the
 * order -1 a count, rate or amount out of range (a rate too small to
 * register among them), -2 the timing flag, -3 the short period option, -4
 * a period code.
 *
 * fspva: present value. fspvp: the payment that amortizes `pres_value`.
 *   Their work grows only with the payments in one compounding period under
 *   the short period option (at most 365: daily payments, yearly
 *   compounding), not with the count.
 *   example: fspva(12, 12, 360, 0.06, 599.55, 0, 0) -> 99999.9124
 *   example: fspva(12, 12, 24, 0.12, 100, 0, 1) -> 2145.582113020
 *   example: fspvp(12, 12, 360, 0.06, 100000, 0, 0) -> 599.550525153
 *   Codes of fspva: -1 no_payments below 1, interest not above 0 or above 1, or amount not above 0;
 *     -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes fsspoe
 *     refuses; -4 comp_period not in 0..365 or pay_period not in 1..365.
 *   Codes of fspvp: -1 no_pays below 1, interest not above 0 or above 1, or pres_value not above 0;
 *     -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes fsspoe
 *     refuses; -4 comp_period not in 0..365 or pay_period not in 1..365.
 * fspvn: the number of whole payments `pres_value` pays for: the largest
 *   count whose present value is not above pres_value (with 1e-06 to
 *   spare; a count within 1e-06 of the next whole number is rounded up to
 *   it). *remainder gets pres_value less the value of that many payments
 *   (pres_value itself for 0).
 *   Codes of fspvn: -1 pres_value or amount not above 0, interest not above 0 or above 1, or a
 *     count beyond an int; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a
 *     pair of codes fsspoe refuses; -4 comp_period not in 0..365 or pay_period not in 1..365; -9
 *     amount does not cover one period's interest.
 *   Fixed work whatever the count; the short period option adds a walk of
 *   a few fspva calls, each bounded as for fspva.
 *   example: fspvn(1000, 12, 100, 0.12, 12, &remainder, 0, 0) -> 10; remainder = 52.8695469298
 * fspvi: the nominal annual rate at which `no_pays` payments are worth
 *   `pres_value`, by a stepping search over (0, 1] on fspva. Status 0: found,
 *   meaning fspva at *rate is within 1e-06 of pres_value, or the search
 *   stopped on its step floor (a step below 5e-07), in which case the rate is
 *   within about that step of the answer but the value need not be within
 *   1e-06 (the example below stops so, its value about 2e-04 off). Status 1:
 *   given up; *rate holds the last rate tried. The starting estimate is
 *   simple yearly interest on the payments' surplus. *rate is not written
 *   when a check fails or the first evaluation does.
 *   Codes of fspvi: 1 given up: the rate clamped at the edges of (0, 1] five times, or more than
 *     101 steps; -1 pres_value, no_pays or amount not above 0, or a starting estimate of 0 or above
 *     1; -7 a single payment at the beginning (no rate can matter); -8 pres_value above amount *
 *     no_pays (only a negative rate would do); -2 timing neither 0 nor 1; -3 speriod_opt neither 0
 *     nor 1, or 1 for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or pay_period
 *     not in 1..365.
 *   At most 103 fspva calls, each bounded as for fspva (the most work with
 *   daily payments under yearly compounding and the short period option).
 *   example: fspvi(2000, 12, 100, 24, 12, &rate, 0, 0) -> 0; rate = 0.1816 */
FC_API double fspva(int comp_period, int pay_period, int no_payments, double interest,
                    double amount, int speriod_opt, int timing);
FC_API double fspvp(int comp_period, int pay_period, int no_pays, double interest,
                    double pres_value, int speriod_opt, int timing);
FC_API int fspvn(double pres_value, int pay_period, double amount, double interest,
                 int comp_period, double *remainder, int speriod_opt, int timing);
FC_API int fspvi(double pres_value, int pay_period, double amount, int no_pays, int comp_period,
                 double *rate, int speriod_opt, int timing);

/* ---- Annuities valued at their end -------------------------------------- */

/* Equal deposits of `amount`, `dep_period` a year, accumulated at the
 * nominal annual rate `interest` (above 0, at most 1) compounded
 * `comp_period` times a year. The future value stands at the last deposit
 * (timing 0) or one period after it (timing 1). The checks are those of the
 * present-value annuities (an infinite amount or target is out of range).
 * Note the argument orders: they differ from function to function.
 *
 * fsfva: future value. fsfvp: the deposit that accumulates `fut_value`.
 *   example: fsfva(12, 12, 0, 100, 0.12, 0, 12) -> 1268.250301320
 *   Codes of fsfva: -1 no_deposits below 1, interest not above 0 or above 1, or amount not above 0
 *     or infinite; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of
 *     codes fsspoe refuses; -4 comp_period not in 0..365 or dep_period not in 1..365.
 *   Codes of fsfvp: -1 fut_value not above 0 or infinite, interest not above 0 or above 1, or
 *     deposits below 1; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair
 *     of codes fsspoe refuses; -4 comp_period not in 0..365 or dep_period not in 1..365.
 * fsfvn: the smallest number of deposits whose future value reaches
 *   fut_value (less 1e-06), that future value in *reached. *reached is
 *   always written, 0 when a check fails.
 *   Codes of fsfvn: -1 fut_value or amount not above 0 or infinite, interest not above 0 or above
 *     1, or a count beyond an int; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1
 *     for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or dep_period not in 1..365.
 *   Fixed work whatever the count (a closed form, and under the short
 *   period option a walk of a few fsfva calls).
 *   example: fsfvn(1300, 12, 100, 0.12, 12, &reached, 0, 0) -> 13; reached = 1380.932804333
 * fsfvi: the nominal annual rate at which `cash_flows` deposits accumulate
 *   `fut_value`, by the stepping search of fspvi on fsfva, started from the
 *   simple yearly rate (at most 0.5). Status 0: found, fsfva at *rate within
 *   1e-06 of fut_value, or stopped on the step floor (step below 5e-07) with
 *   the value possibly further off; status 1: given up, *rate the last rate
 *   tried. -7 and -8 are tested before any other argument, whose faults
 *   come back as fsfva's codes. *rate is not written when a check or the
 *   first evaluation fails.
 *   Codes of fsfvi: 1 given up: the rate clamped at the edges of (0, 1] five times, or more than
 *     101 steps; -7 a single deposit at the end (it earns nothing); -8 fut_value below amount *
 *     cash_flows; -1 cash_flows below 1, amount not above 0 or infinite, or a starting rate fsfva
 *     refuses; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes
 *     fsspoe refuses; -4 comp_period not in 0..365 or dep_period not in 1..365.
 *   At most 103 fsfva calls, each of fixed cost.
 *   example: fsfvi(1300, 12, 100, 12, 12, 0, &rate, 0) -> 0; rate = 0.17321 */
FC_API double fsfva(int dep_period, int no_deposits, int timing, double amount, double interest,
                    int speriod_opt, int comp_period);
FC_API double fsfvp(double fut_value, int dep_period, int deposits, double interest,
                    int comp_period, int speriod_opt, int timing);
FC_API int fsfvn(double fut_value, int dep_period, double amount, double interest, int comp_period,
                 double *reached, int speriod_opt, int timing);
FC_API int fsfvi(double fut_value, int dep_period, double amount, int cash_flows, int comp_period,
                 int speriod_opt, double *rate, int timing);

/* ---- Annuities after a deferral ----------------------------------------- */

/* Payments that start after a deferral of `no_periods` payment periods, the
 * first falling when the deferral ends (an annuity due from then on);
 * `disc_rate` is the nominal annual rate. fspvda: their present value now.
 * fspvdp: the payment that `pres_value` now buys. Both value the payments
 * as an annuity due (fspva, fspvp); fspvdp first grows pres_value over the
 * deferral with fsfvsa, whose faults are all -1.
 * Codes of fspvda: -6 no_periods negative; -1 no_pays below 1, disc_rate not above 0 or above 1,
 *   amount not above 0, or payments whose value passes the range of a double; -3 speriod_opt
 *   neither 0 nor 1, or 1 for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or
 *   pay_period not in 1..365.
 * Codes of fspvdp: -6 no_periods negative; -4 pay_period not above 0, or comp_period not in 0..365
 *   or pay_period not in 1..365; -1 no_pays below 1, disc_rate not above 0 or above 1, pres_value
 *   not above 0 or infinite, with a deferral speriod_opt neither 0 nor 1, or a value grown past the
 *   range of a double over the deferral; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes
 *   fsspoe refuses.
 * Their work is that of fspva and fspvp, bounded as there.
 *   example: fspvda(0.12, 12, 12, 12, 100, 0, 12) -> 1008.819288198
 *   example: fspvdp(0.12, 12, 12, 12, 1000, 0, 12) -> 99.125781168 */
FC_API double fspvda(double disc_rate, int no_pays, int pay_period, int no_periods, double amount,
                     int speriod_opt, int comp_period);
FC_API double fspvdp(double disc_rate, int no_pays, int pay_period, int no_periods,
                     double pres_value, int speriod_opt, int comp_period);

/* ---- Loan schedules ----------------------------------------------------- */

/* Amortization of a loan `pres_value` repaid by the payment `amount`: row j
 * of the caller's three arrays of no_pays doubles gets payment j's interest
 * part, principal part and the balance left. The payment is rounded half up
 * to cents and the loan up to the next cent. The payment is not worked out
 * here (fspvp gives it): one that does not fit the loan shows in the last
 * row, which always clears the balance (its principal part is the balance
 * before it, its balance 0).
 * `decimals` is the rounding mode of the interest parts: 2 to cents as the
 * rows are built; any other value builds them at four decimals (4) or
 * unrounded, then rounds the interest parts to cents and rebuilds the other
 * columns. With timing 1 the two differ: under 2 a balance includes the
 * interest accruing until the next payment, otherwise it is what is left
 * right after the payment.
 * Trap: the host routine "pvschedule" passes its eighth argument, named
 * speriod_opt in its catalogue signature, here as `decimals`; the schedule
 * has no short period option.
 * Returns 0. The arrays are not written on failure.
 * Codes of fspvpc: -1 no_pays below 2, interest not above 0 or above 1, or pres_value or amount not
 *   above 0; -2 timing neither 0 nor 1; -4 comp_period not in 0..365 or pay_period not in 1..365.
 * Work is linear in no_pays: one pass over the rows, and a second one
 * when decimals is not 2.
 *   example: fspvpc(12, 12, 3, 0.12, 1000, 0, 340.02, &interest_part[3], &principal_part[3],
 *     ... &balance[3], 2) -> 0; interest_part = {10.00, 6.70, 3.37};
 *     ... principal_part = {330.02, 333.32, 336.66}; balance = {669.98, 336.66, 0.00}
 *   example: fspvpc(12, 12, 3, 0.12, 1000, 1, 336.65, &interest_part[3], &principal_part[3],
 *     ... &balance[3], 2) -> 0; balance = {669.98, 336.66, 0.00}
 *   example: fspvpc(12, 12, 3, 0.12, 1000, 1, 336.65, &interest_part[3], &principal_part[3],
 *     ... &balance[3], 0) -> 0; interest_part = {0.00, 6.63, 3.33};
 *     ... principal_part = {336.65, 330.02, 333.33}; balance = {663.35, 333.33, 0.00} */
FC_API int fspvpc(int comp_period, int pay_period, int no_pays, double interest,
                  double pres_value, int timing, double amount, double *interest_part,
                  double *principal_part, double *balance, int decimals);

/* ---- Series of cash flows ----------------------------------------------- */

/* Value of `no_cflows` cash flows of any sign, `cflow_period` a year, at the
 * nominal annual rate `interest` (-1 or above) compounded `comp_period`
 * times a year; note the two argument orders. fscfpa: present value at the
 * start of the first period (timing 0: the first flow one period later;
 * timing 1: the first flow at once). fscffa: future value at the end of the
 * last period. speriod_opt 1 with flows more frequent than compounding:
 * simple interest inside each compounding period. The value goes to
 * *result. Returns 0. The short period option is tested before the codes'
 * range; on -9 the total reached is still written to *result. A flow of 0
 * is worth 0 at any rate, also where a rate near -1 discounts others past
 * the range of a double.
 * Codes of fscfpa and fscffa: -1 no_cflows below 1, or interest below -1 or not a number; -2 timing
 *   neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes fsspoe refuses; -4
 *   comp_period not in 0..365 or cflow_period not in 1..365; -9 a running total beyond +/-1.7e+50.
 * One pass over the flows, on the short-period path as well: work linear in
 * no_cflows.
 *   example: fscfpa(0.12, 3, 12, {100, 100, 100}, &result, 0, 0, 12) -> 0;
 *     ... result = 294.098520724
 *   example: fscffa(3, 12, 0.12, {100, 100, 100}, &result, 0, 0, 12) -> 0;
 *     ... result = 303.010000000 */
FC_API int fscfpa(double interest, int no_cflows, int cflow_period, const double *cash_flows,
                  double *result, int timing, int speriod_opt, int comp_period);
FC_API int fscffa(int no_cflows, int cflow_period, double interest, const double *cash_flows,
                  double *result, int timing, int speriod_opt, int comp_period);

/* ---- Payments growing once a year --------------------------------------- */

/* Present and future value of `no_pays` payments a year apart in blocks:
 * `pay_period` payments a year, the first `pay_period` of them `amount`, each
 * following year's block (1 + growth) times the one before. `interest` is
 * the nominal annual rate (above 0, at most 1), `growth` the yearly growth
 * of the payment (-1 to 1), `amount` above 0; timing 0 pays at the end of
 * each period, 1 at the start. Return 0; on -9 the total so far is written
 * through `result`. fscffae writes 0 through `result` before any check.
 * Codes of fscfpae: -1 no_pays below 1, interest not above 0 or above 1, amount not above 0, or
 *   growth not in -1..1; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair
 *   of codes fsspoe refuses; -4 comp_period not in 0..365 or pay_period not in 1..365; -9 a running
 *   total past 1.7e+50.
 * Codes of fscffae: -1 no_cflows below 1, interest not above 0 or above 1, amount not above 0, or
 *   growth not in -1..1; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair
 *   of codes fsspoe refuses; -4 comp_period not in 0..365 or cflow_period not in 1..365; -9 a
 *   running total past 1.7e+50.
 * Work grows with the count, one step a payment, for the first 2^18
 * payments; the whole years after those are added as a geometric series,
 * so no count takes more than 2^18 steps and a few years' payments. Past
 * 2^18 payments the result may differ in its last digits from the payment-
 * by-payment sum. */
FC_API int fscfpae(int no_pays, int pay_period, double interest, double amount, double *result,
                   int timing, int speriod_opt, int comp_period, double growth);
FC_API int fscffae(int no_cflows, int cflow_period, double interest, double amount,
                   double *result, int timing, int speriod_opt, int comp_period, double growth);

/* ---- Groups of equal flows ---------------------------------------------- */

/* Present and future value of `no_groups` consecutive groups of equal cash
 * flows, `cflow_period` a year, each group at its own nominal annual rate
 * (-1 to 1): flows of later groups are discounted, and balances grown,
 * through every earlier period at that period's rate. No short period
 * option. Return 0. -1, -4 and -2 are checked in that order, the others
 * while walking; with those three the total so far is written through
 * `result`. fscffag writes 0 through `result` before any check.
 * Codes of fscfpag and fscffag: -1 no_groups below 1; -4 comp_period not in 0..365 or cflow_period
 *   not in 1..365; -2 timing neither 0 nor 1; -11 a group's interest not in -1..1; -12 a group of
 *   fewer than one period (no_periods below 1); -9 a running total past 1.7e+50.
 * Work grows with the periods of all groups together, one step a period,
 * for the first 2^22 periods of a call; the periods after those are summed
 * in closed form, so a call takes at most 2^22 steps and one sum a group
 * whatever the groups hold (the result may then differ in its last digits
 * from the period-by-period sum). */
FC_API int fscfpag(int no_groups, int cflow_period, const cf_group *groups, double *result,
                   int timing, int comp_period);
FC_API int fscffag(int no_groups, int cflow_period, const cf_group *groups, double *result,
                   int timing, int comp_period);

/* ---- Flows at uneven times ---------------------------------------------- */

/* Cash flows at uneven times. Each record gives a flow, the length `perlen`
 * of the period that follows it in compounding periods of `comp_period`
 * (years for continuous compounding, code 0) and the nominal annual rate
 * `prate` during that period. With timing 1 flow i opens period i (flow 0
 * falls at time 0); with timing 0 it closes period i.
 *
 * fscfpax: present value, each flow discounted through every period before
 * it at that period's rate. No value a double cannot hold is reported as a
 * success.
 * fscffaxl: future value at the end of the term, each flow grown for the
 * whole rest of the term at its own record's rate.
 * fscffaxs: future value, the balance rolled from period to period at each
 * period's rate.
 * Both write 0 through `result` first and return 0; all their records are
 * checked for a negative `perlen` before any arithmetic.
 * On -7, -8, -11 and on a walk stopped by -9 (fscfpax) the total so far is
 * written through `result`. The records are not changed.
 * Codes of fscfpax: -1 no_cflows below 1; -4 comp_period not in 0..365; -2 timing neither 0 nor 1;
 *   -7 a prate of -100 % or less; -9 a perlen negative or NaN, or a value past 1.7e+50.
 * Codes of fscffaxl and fscffaxs: -1 no_cflows below 1; -4 comp_period not in 0..365; -2 timing
 *   neither 0 nor 1; -9 a perlen negative or NaN; -8 a prate of -100 % or less; -11 a running total
 *   past 1.7e+50.
 * Work is linear in no_cflows: one pass over the records, after the pass of
 * fscffaxl and fscffaxs that checks every perlen. */
FC_API int fscfpax(int no_cflows, int comp_period, const cf_xct *xct, double *result, int timing);
FC_API int fscffaxl(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period);
FC_API int fscffaxs(int no_cflows, const cf_xct *xct, double *result, int timing, int comp_period);

/* ---- The rate of a series ----------------------------------------------- */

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
 * Status 1: given up; the rate holds the last rate tried. The failures of
 * the series at the seed come back as they are. A seed where the value does
 * not move with the rate is -1: where the seed would be the answer without a
 * step taken from it (its value within the tolerance, or every step from it
 * taken back until the step floor), it is valued once more at the first
 * step's point, and a value that moved by no more than 1e-06 there says
 * nothing of a root (a seed such as 1e300, at which every flow is discounted
 * to almost nothing, or flows too small for the tolerance). The tolerance is
 * absolute: a search that walks to rates at which every flow is worth less
 * than 1e-06 (above about 1e9 for flows of 1000) may still settle there.
 * fscfpi writes 0 through `rate_out` first and on every failure (on -7 the
 * single flow goes to `pv_out`); fscffi leaves it untouched on -7, -8, -1
 * from its arguments and when the value at the seed fails, and writes 0 on
 * later failures.
 * Codes of fscfpi: 1 no rate within 100 steps, or a fifth pull-back; -7 one flow only, at the start
 *   (no rate moves its value); -8 all cash_flows zero; -1 pres_value not a finite number, no_cflows
 *   below 1, a seed that is not a number or is +inf, or a seed where the value does not move with
 *   the rate; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes
 *   fsspoe refuses; -4 comp_period not in 0..365 or cflow_period not in 1..365; -9 a running total
 *   past 1.7e+50.
 * Codes of fscffi: 1 no rate within 100 steps, or a fifth pull-back; -7 one flow only, at the end
 *   (no rate moves its value); -8 all cash_flows zero; -1 target not a finite number, no_cflows
 *   below 1, a seed that is not a number or is +inf, or a seed where the value does not move with
 *   the rate; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes
 *   fsspoe refuses; -4 comp_period not in 0..365 or cflow_period not in 1..365; -9 a running total
 *   past 1.7e+50.
 * Up to about a hundred valuations of the series, each linear in
 * no_cflows. */
FC_API int fscfpi(int no_cflows, int cflow_period, const double *cash_flows, double seed,
                  double *rate_out, double *pv_out, int timing, int speriod_opt, int comp_period,
                  double pres_value);
FC_API int fscffi(int no_cflows, double target, int cflow_period, const double *cash_flows,
                  double seed, double *fv_out, double *rate_out, int timing, int speriod_opt,
                  int comp_period);

/* ---- Growing payments: count, first payment, rate ----------------------- */

/* Inverses of the escalating series (fscfpae, fscffae); arguments as there.
 *
 * fscfpne: the largest number of payments whose present value does not
 * exceed `pres_value`, and `pres_value` less that present value through
 * `rem_out`. Returns 0, or a failure of its own or of fscfpae.
 *   Codes of fscfpne: -1 pres_value not above 0 or NaN, or beyond the value of any count an int
 *     holds (at or above the never-ending series), or interest, amount or growth out of range as
 *     for fscfpae; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1 for a pair of
 *     codes fsspoe refuses; -4 comp_period not in 0..365 or pay_period not in 1..365; -9 a running
 *     total past 1.7e+50.
 * fscffne: the fewest deposits whose future value reaches `fut_value`
 * (within 1e-06), walked from the level-deposit count of fsfvn, and their
 * future value through `fv_out` (one deposit that already passes the
 * target is the answer). Returns 0, or a failure of its own (outputs
 * untouched) or of fsfvn / fscffae.
 *   Codes of fscffne: 1 100 steps did not settle the count; -1 fut_value or amount not above 0 or
 *     infinite, interest not above 0 or above 1, growth not in -1..1, or the walk up reaching the
 *     largest count an int holds; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor 1, or 1
 *     for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or dep_period not in 1..365;
 *     -9 a running total past 1.7e+50.
 * fscfppe, fscffpe: the first payment that gives the target value. Returns
 * 0, a status (3 writes the payment), or a failure of its own or of fspvp /
 * fsfvp / fscfpae / fscffae; 0 is written through `result` on a negative
 * status.
 *   Codes of fscfppe: 3 the step became finer than 5e-07 with the value still more than 1e-05 from
 *     the target; 1 more than 100 steps; -1 growth not in -1..1, no_pays below 1, interest not
 *     above 0 or above 1, or pres_value not above 0; -2 timing neither 0 nor 1; -3 speriod_opt
 *     neither 0 nor 1, or 1 for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or
 *     pay_period not in 1..365; -9 a running total past 1.7e+50.
 *   Codes of fscffpe: 3 the step became finer than 5e-07 with the value still more than 1e-05 from
 *     the target; 1 more than 100 steps; -1 growth not in -1..1, no_pay below 1, interest not above
 *     0 or above 1, or fut_value not above 0 or infinite; -2 timing neither 0 nor 1; -3 speriod_opt
 *     neither 0 nor 1, or 1 for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or
 *     pay_period not in 1..365; -9 a running total past 1.7e+50.
 * fscfpie, fscffie: the rate, kept inside (0, 1), at which the series has
 * the target value; the step starts at 0.04 from 0.1. Return 0 (within
 * 1e-06, or the step finer than 5e-07), a status, or a failure of their own
 * or of the series; `rate_out` is untouched when the search did not start
 * and 0 on a later failure.
 *   Codes of fscfpie: 1 more than 100 steps, or 4 pull-backs at the ends; -7 a single payment at
 *     the start (no rate can move it); -1 pres_value not a finite number, no_cflows below 1, amount
 *     not above 0, or growth not in -1..1; -2 timing neither 0 nor 1; -3 speriod_opt neither 0 nor
 *     1, or 1 for a pair of codes fsspoe refuses; -4 comp_period not in 0..365 or cflow_period not
 *     in 1..365; -9 a running total past 1.7e+50.
 *   Codes of fscffie: -10 fut_value 0; 1 more than 100 steps, or 4 pull-backs at the ends; -7 a
 *     single deposit at the end (no rate can move it); -1 fut_value not a finite number,
 *     no_deposits below 1, amount not above 0, or growth not in -1..1; -2 timing neither 0 nor 1;
 *     -3 speriod_opt neither 0 nor 1, or 1 for a pair of codes fsspoe refuses; -4 comp_period not
 *     in 0..365 or dep_period not in 1..365; -9 a running total past 1.7e+50.
 * Each valuation is a series of fscfpae or fscffae (bounded whatever the
 * count, see there), and fscffne and the searches make up to about a
 * hundred of them. fscfpne and fscffne value one series at many counts and
 * share the walk between them, so that their work is about that of one
 * series at any count; with the short period option fscffne walks each
 * count anew (four at a time), up to about a hundred walks. */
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

/* ---- The rate of flows at uneven times ---------------------------------- */

/* The one nominal annual rate that, put in every period of an
 * exact-timing series, gives it the present value `pres_value` (fscfpix,
 * through fscfpax) or the future value `fut_value` (fscffix, through
 * fscffaxs when `invtmnt` is 1, else fscffaxl). The search is that of
 * fscfpi; a first step that would reach -1 is turned round. Both only read
 * the records: each trial is valued as fscfpax, fscffaxs or fscffaxl does
 * with the trial rate in every record, without writing it there. Status 0
 * and 1 as for fscfpi. On -7 the single flow's amount is written through
 * `pv_out`/`fv_out`; the working storage of fscfpix's -19 is the lengths
 * of the series. `rate_out` is 0 on every failure.
 * Codes of fscfpix: 1 no rate within 100 steps, or a fifth pull-back; -7 one flow only, at the
 *   start (no rate moves its value), or a trial rate of -100 % or less; -6 all amounts zero; -19 no
 *   memory for the working storage; -1 no_cflows below 1, pres_value not a finite number, or a seed
 *   refused as by fscfpi; -4 comp_period not in 0..365; -2 timing neither 0 nor 1; -9 a perlen
 *   negative or NaN, or a value past 1.7e+50.
 * Codes of fscffix: 1 no rate within 100 steps, or a fourth pull-back; -7 one flow only, at the end
 *   (no rate moves its value); -6 all amounts zero; -1 no_cflows below 1, fut_value not a finite
 *   number, or a seed refused as by fscfpi; -4 comp_period not in 0..365; -2 timing neither 0 nor
 *   1; -9 a perlen negative or NaN; -8 a trial rate of -100 % or less; -11 a running total past
 *   1.7e+50.
 * Up to about a hundred valuations of the records, each linear in
 * no_cflows. */
FC_API int fscfpix(int no_cflows, int comp_period, cf_xct *xct, double seed, double *rate_out,
                   double *pv_out, int timing, double pres_value);
FC_API int fscffix(int no_cflows, int comp_period, cf_xct *xct, double seed, double *rate_out,
                   double *fv_out, int timing, double fut_value, int invtmnt);

/* ---- Calendar ----------------------------------------------------------- */

/* Dates are date integers year * 10000 + month * 100 + day (20240229), split
 * by quotients truncated toward zero. The Gregorian leap rule holds for
 * every year, before 1582 and year 0 included. The record conversions work
 * on the standard struct tm (tm_year from 1900, tm_mon from 0, tm_yday from
 * 0, tm_wday 0 = Sunday) and read and write only the fields named.
 *
 * fspfly: 1 for a leap year, else 0.
 *   Codes of fspfly: none.
 * fsdim: days in the month (28 to 31), with the days of the year before its
 *   first day in *days_before and the year's length in *days_in_year;
 *   nothing written on failure.
 *   Codes of fsdim: -1 month not in 1..12.
 *   example: fsdim(2024, 2, &days_before, &days_in_year) -> 29; days_before = 31;
 *     ... days_in_year = 366
 * fsdtjul: day of year (from 1) of tm_mday, tm_mon and tm_year, also stored
 *   less one in tm_yday. The day is not held to its month (31 February is
 *   day 62).
 *   Codes of fsdtjul: -2 year before 1800; -1 tm_mon not in 0..11; -3 a day of year beyond an int.
 * fsdfjul: tm_mon and tm_mday from tm_yday and tm_year; 0.
 *   Codes of fsdfjul: -2 year before 1800; -3 tm_yday outside the year.
 * fsdofw: tm_wday from tm_year and tm_yday (not from the month and day),
 *   and the English name, full or three letters (abbreviated 0 or 1), into
 *   `name`, which needs room for 10 characters; 0. A tm_yday of 366 is let
 *   through in every year.
 *   Codes of fsdofw: -3 abbreviated neither 0 nor 1; -1 year not in 1800..3500; -2 tm_yday not in
 *     0..366.
 * fsdtmo: the month (1 to 12) holding day `day_of_year` (from 1), with the
 *   day of the month, the year's length and the month's length. For a day
 *   past the year's end only *days_in_year is written.
 *   Codes of fsdtmo: -1 day_of_year past the year's end or below 1.
 * fstdte3: the date integer of a record. tm_mon and tm_mday are used when
 *   tm_mon is 0 or more and tm_mday 1 or more; otherwise month and day come
 *   from tm_yday and are written back.
 *   Codes of fstdte3: -1 year not in 1800..3500; -5 tm_mon above 11; -4 tm_mday past the month's
 *     end; -2 tm_yday negative; -3 tm_yday past the year's end.
 * fstdte4: fills tm_year, tm_mon, tm_mday, tm_yday and tm_wday from a date
 *   integer and returns the month's length; the day is not held to it. The
 *   record is untouched on failure. Outside 1800 to 3500 (or with a day of
 *   year out of range) tm_wday receives fsdofw's code.
 *   Codes of fstdte4: -1 month not in 1..12. */
FC_API int fspfly(int year);
FC_API int fsdim(int year, int month, int *days_before, int *days_in_year);
FC_API int fsdtjul(struct tm *t);
FC_API int fsdfjul(struct tm *t);
FC_API int fsdofw(struct tm *t, char *name, int abbreviated);
FC_API int fsdtmo(int year, int day_of_year, int *day, int *days_in_year, int *days_in_month);
FC_API int fstdte3(struct tm *t);
FC_API int fstdte4(struct tm *t, int date);

/* ---- Periods from one date to another ----------------------------------- */

/* Periods of `periods` a year from start_date to end_date, with a fraction.
 * fspfd counts actual days: 0 and 1 years, 2 half-years, 4 quarters, 6
 * two-month periods (whole periods counted back from the end date, the
 * broken part at the start measured in days against the period that holds
 * it), 12 months and 24 half-months (fspfdm), 26, 52 and 365 actual days
 * / 14, / 7 and / 1. fspf3 counts on 30-day months and 360-day years: a 31st
 * counts as the 30th (at the end date only when the start is on the 30th or
 * 31st; no rule for the end of February); periods 0, 1, 2, 4, 6, 12, 24 and
 * 365. A day 0 passes the checks; years are not range-checked.
 * Codes of fspfd: -1 periods not one of 0, 1, 2, 4, 6, 12, 24, 26, 52 and 365; -2 start_date after
 *   end_date; -5 a month not in 1..12 or a day past its month's end.
 * Codes of fspf3: -1 periods not one of 0, 1, 2, 4, 6, 12, 24 and 365; -2 start_date after
 *   end_date; -5 a month not in 1..12 or a day past its month's end.
 *   example: fspfd(20000101, 20000701, 1) -> 0.497267759563
 *   example: fspfd(20240101, 20240301, 365) -> 60
 *   example: fspf3(20240131, 20240331, 365) -> 60
 * fspfdm: months between two dates given as parts, whole months counted back
 *   from the end day; no other validation.
 *   Codes of fspfdm: -1 the end in an earlier year, or in an earlier month of the same year.
 * fsyart: the annual rate that compounds to `total_return` (0.21 is 21 %)
 *   over the span between the dates, counted in years by fspfd and written
 *   to *years. A total return of exactly -1 also gives -1: test the
 *   argument, not the sign.
 *   Codes of fsyart: -1 a span not above 0 (equal dates, or any fault of fspfd); -2 total_return
 *     below -1 or not finite.
 * The work of all four is fixed whatever the span, the widest (year 1 to
 * 214748) included.
 *   example: fsyart(0.21, 20000101, 20020101, &years) -> 0.100000000000; years = 2.000000000000 */
FC_API double fspfd(int start_date, int end_date, int periods);
FC_API double fspf3(int start_date, int end_date, int periods);
FC_API double fspfdm(int start_year, int end_year, int start_month, int end_month, int start_day,
                     int end_day, int start_month_length);
FC_API double fsyart(double total_return, int start_date, int end_date, double *years);

/* ---- Moving a date ------------------------------------------------------ */

/* Dates move by periods of a frequency (periods per year): 0 and 1 years,
 * 2 half-years, 4 quarters, 6 two-month periods, 12 months, 24 half-months,
 * 26 fortnights, 52 weeks, 365 days. Each function returns the date integer
 * reached, or 0 with a negative code in *err. fsdtpd, fsdtpa, fsdtpm, fsdtps
 * and fsdtpsn clear *err first; fsdtpp, fsdtpmn and fsdtpmnd write it only
 * on failure, so set it to 0 before calling them. A month step keeps the
 * day of the month unless the target month is shorter, then takes its last day.
 *
 * fsdtpp (the one to call) checks the date and hands the step to the others:
 * fsdtpd: `days` days on, back when negative; a fraction drops toward the
 *   earlier day (-1.5 is two days back), and a count between -1 and 1 gives
 *   the date back unchecked. fsdtpa, fsdtpm: `years` or `months` (0 or more)
 *   on. fsdtps: n (0 or more) periods of `step` months (6, 3 or 2) on.
 *   fsdtpmn: |months| whole months back. fsdtpmnd, fsdtpsn: |months| months
 *   or |n| periods of `step` months back, meant for counts of 0 or less.
 * A fraction of a year, half-year, quarter or two-month period is walked off
 * in days first, against the length of the period concerned (366 days where
 * a 29 February lies in the way); a fraction of a month against the start
 * month or the month before it.
 * The work is fixed whatever the count or the span, for any step between
 * 1800 and the year 214000.
 *   example: fsdtpp(20240131, 1, 12, &err) -> 20240229; err = 0
 *   example: fsdtpp(20240115, 1.5, 1, &err) -> 20250716; err = 0
 *   example: fsdtpp(20240115, 10, 365, &err) -> 20240125; err = 0
 *
 * The failures of the steppers a function hands on to pass through; a
 * negative *err on entry also stops fsdtpp.
 * Codes of fsdtpp: -1 frequency not one of those above; -4 a year below 1800; -3 a month or day
 *   that is not valid, or a negative *err on entry; -5 the step failed; -6 the step failed yet left
 *   a date from 1800 on.
 * Codes of fsdtpd: -7 month not in 1..12; -6 the day reached before 31 December 1799 or beyond the
 *   reach of a date integer.
 * Codes of fsdtpa and fsdtpm: -4 a count negative, not a number or too large for a date integer; -7
 *   month not in 1..12; -6 the day reached before 31 December 1799 or beyond the reach of a date
 *   integer.
 * Codes of fsdtpmn: -7 month not in 1..12; -4 the result beyond a date integer.
 * Codes of fsdtps: -4 a count negative, not a number or too large, or a result beyond a date
 *   integer; -1 step below one month; -7 month not in 1..12; -6 the day reached before 31 December
 *   1799 or beyond the reach of a date integer; -2 a part period fspfd cannot measure; -5 a date
 *   fspfd refuses.
 * Codes of fsdtpmnd and fsdtpsn: -4 a count not a number or too large, or a result beyond a date
 *   integer; -7 month not in 1..12; -6 the day reached before 31 December 1799 or beyond the reach
 *   of a date integer; -2 a part period fspfd cannot measure; -5 a date fspfd refuses. */
FC_API int fsdtpp(int date, double n, int frequency, int *err);
FC_API int fsdtpd(int year, int month, int day, double days, int *err);
FC_API int fsdtpa(int year, int month, int day, double years, int *err);
FC_API int fsdtpm(int year, int month, int day, double months, int *err);
FC_API int fsdtpmn(int date, int months, int *err);
FC_API int fsdtpmnd(int date, double months, int *err);
FC_API int fsdtps(int year, int month, int day, double n, int step, int *err);
FC_API int fsdtpsn(int date, double n, int step, int *err);

/* ---- Dates read from text ----------------------------------------------- */

/* Reads a date and time of day from `text` under `format` into `record` and
 * returns the number of text characters used (text after the last field is
 * ignored), or a negative code. Only the fields the format supplies or the
 * date implies are written, so initialise the record; with no year in the
 * format the day of year and weekday are worked from its tm_year. Two work
 * buffers as long as the text are allocated and released within the call.
 * Work is linear in the text's length.
 *
 * The format is a string of conversion letters, each optionally preceded by
 * a width in digits; every other character is passed over. A conversion
 * skips the text up to its first digit (numbers) or letter (names), so
 * separators need not be named. With a width the field is read from exactly
 * that many characters. Letters, each usable once:
 *   d day of month, m month (1-12), b or B month name (3 to 11 letters, e.g.
 *   "Sept"), j day of year, Y year (four characters or more a full year,
 *   fewer years since 1900; two digits after C), y two-digit years since
 *   1900, C century, a or A weekday name (replaced by the date's own),
 *   H hour 0-24 (24 is 0), I hour 1-12, M minute, S second (0-60 each),
 *   p AM or PM (PM adds 12 to 1-11, 12 AM is 0 h; ignored with H), x or X
 *   skip one character (or the width). Two-digit fields take only their
 *   first digit when the pair is too large (so "HMS" reads "93005" as
 *   9:30:05).
 * The day is held to its month's length in any year (to 31 when no month is
 * read); a day of year gives the month and day; from 1800 to 3500 tm_yday
 * and tm_wday are worked out (for a year of 0 or less only the day is stored).
 * Codes of fsdteprs: -1 empty format, or a year after 3500 (before 1800 with a day of year) for the
 *   weekday; -2 empty text, or a day of year past 366; -3 second missing or out of range; -4 minute
 *   missing or out of range; -5 hour missing or out of range; -6 day missing or past its month's
 *   end, or a pair too large under a width; -7 month missing, out of range or not a month name; -8
 *   year under two characters; -9 day of year missing or 0; -10 a letter used twice; -12 a year
 *   from 1 to 1799 with month and day; -14 a width beyond an int; -15 the century cannot be read;
 *   -16 the weekday name cannot be read; -17 the meridiem cannot be read; -19 a day of year not in
 *   its year (or before 1800); -20 no memory; -21 a skip past the end of the text.
 *   example: fsdteprs(&t, "m/d/Y", "12/25/1999") -> 10; t.tm_year = 99; t.tm_mon = 11;
 *     ... t.tm_mday = 25; t.tm_yday = 358; t.tm_wday = 6
 *   example: fsdteprs(&t, "b d, Y I:M p", "Sept 5, 2024 12:30 AM") -> 21; t.tm_mon = 8;
 *     ... t.tm_mday = 5; t.tm_hour = 0; t.tm_min = 30; t.tm_wday = 4 */
FC_API int fsdteprs(struct tm *record, const char *format, const char *text);
/* The next run of at most `max_digits` digits in `str` (whatever comes
 * before it is skipped) into *value, negated when the character `sign`
 * comes before the digits ('\0' for no sign); returns the position after
 * the digits.
 * Codes of fsgetint: -1 empty str; -2 max_digits below 1; -3 no digit (or none after the sign); -4
 *   no memory; -5 digits that do not fit in an int.
 * Work is linear in the length of str.
 *   example: fsgetint(&value, 5, "ab-12x", '-') -> 5; value = -12 */
FC_API int fsgetint(int *value, int max_digits, const char *str, char sign);
/* The next run of at most `max_letters` ASCII letters in `str`, copied to
 * `out` with a NUL (room for max_letters + 1, or strlen(str) + 1 if less);
 * returns the position after the letters.
 * Codes of fsgetalp: -1 empty str; -2 max_letters below 1; -3 no letter.
 * Work is linear in the length of str.
 *   example: fsgetalp(&out, 3, "  January") -> 5; out = "Jan" */
FC_API int fsgetalp(char *out, int max_letters, const char *str);

/* ---- Bond pricing ------------------------------------------------------- */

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
 * taken off; on a coupon date nothing is taken off.
 * Codes of fsbnp: -1 value not above 0, or return outside (0, 1]; -14 mat_date before pur_date, or
 *   periods that cannot be counted (a date that is not valid, or cpn_period not 1, 2, 4, 6 or 12);
 *   -15 cpn_rate not in 0..1; -16 cpn_period not in 1..12; -4 comp_period not in 0..365.
 *
 * fsbny: the yield to maturity (an annual rate compounded per `comp_period`)
 * at which the price per 100 of face value is `price`, by a stepping search
 * of at most 103 prices. Status 0: found, the price within 1e-06, or the step
 * fell below 5e-07 with the price within a relative 1e-05. On 3 and 1 the
 * last yield is still written; on -9 *yield_out is 0, on the other failures
 * it is not written.
 * Codes of fsbny: 3 the step fell below 5e-07 with the price further off; 1 no match after 101
 *   steps; -1 price or value not above 0; -14 mat_date before pur_date, or periods that cannot be
 *   counted (a date that is not valid, or cpn_period not 1, 2, 4, 6 or 12); -15 cpn_rate not in
 *   0..1; -16 cpn_period not in 1..12; -4 comp_period not in 0..365; -17 no positive start (a bond
 *   without coupons quoted at 100 or more); -9 a trial yield left (0, 1]. */
FC_API double fsbnp(double value, double return_, int comp_period, double cpn_rate, int cpn_period,
                    int mat_date, int pur_date, int cal, double *clean_price,
                    double *accrued_interest);
FC_API int fsbny(double value, double cpn_rate, double price, int comp_period, int cpn_period,
                 int mat_date, int pur_date, int cal, double *yield_out);

/* ---- Bond risk measures ------------------------------------------------- */

/* A bond valued on a coupon date with `cpn_payments` coupons still to come
 * (the last paid with the redemption), at the yield or return `yld` /
 * `return_` (above 0, at most 1, compounded per `comp_period`), terms as for
 * fsbnp. The price of fsbnd and fsbncnv comes to 0 for a bond without
 * coupons so far off that its price underflows.
 * Codes of fsbnps: -1 value not above 0, or return outside (0, 1]; -14 cpn_payments below 1; -15
 *   cpn_rate not in 0..1; -16 cpn_period not in 1..12; -4 comp_period not in 0..365.
 * Codes of fsbnd and fsbncnv: -1 yld outside (0, 1]; -14 cpn_payments below 1; -15 cpn_rate not in
 *   0..1; -16 cpn_period not in 1..12; -4 comp_period not in 0..365; -9 a price that cannot be
 *   formed or comes to 0.
 *
 * fsbnps: price per 100 of face value from the annuity of the coupons and
 *   the redemption discounted over cpn_payments / cpn_period years (in
 *   `comp_period` periods a year, 52 and 26 taken as plain counts); the price
 *   in currency goes to *est_price (0 on failure).
 * fsbnd: Macaulay duration in years.
 * fsbncnv: convexity, sum of CF_i i (i + 1) / g^(i + 2) over price times
 *   cpn_period^3, g the growth over one coupon period.
 *   fsbnd and fsbncnv sum the first 2^22 coupons one by one and add later
 *   ones a block of 2^16 at a time, so any count takes at most about 2^22 +
 *   2^17 steps (their last digits may then differ from the coupon-by-coupon
 *   sum, which loses more to rounding over so many terms).
 * fsbnpc: estimated relative price change (a fraction) for an absolute
 *   change `yld_change` of the yield: convexity x change^2 minus modified
 *   duration x change. Returns 0 and writes *price_change; *duration and
 *   *convexity get the two measures (0 on failure). The failures of fsbnd
 *   and fsbncnv pass through.
 *   Codes of fsbnpc: -13 yld_change above 1 or below -1, or yld - yld_change beyond +-1; -1 yld
 *     outside (0, 1]; -14 cpn_payments below 1; -15 cpn_rate not in 0..1; -16 cpn_period not in
 *     1..12; -4 comp_period not in 0..365; -9 a price that cannot be formed or comes to 0.
 * fsbns: relative change of the dated price per 100 (fsbnp) when the yield
 *   becomes yld x (1 + yld_change); the new price goes to *new_price. The
 *   failures of fsbnp pass through, for the new yield with *new_price 0; on
 *   a yld_change out of range *new_price is not written.
 *   Codes of fsbns: -1 yld_change above 1 or below -1, or yld (or the new yield) outside (0, 1];
 *     -14 mat_date before pur_date, or periods that cannot be counted (a date that is not valid, or
 *     cpn_period not 1, 2, 4, 6 or 12); -15 cpn_rate not in 0..1; -16 cpn_period not in 1..12; -4
 *     comp_period not in 0..365. */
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

/* ---- Bonds with reinvested coupons -------------------------------------- */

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
 * written when a failure comes after the checks) are those below, a
 * date-stepping code when a later coupon date cannot be formed, and the
 * codes of fscffaxl and fscffaxs; fsbnyt also passes on those of fsxvsi,
 * and writes -1 in *yield_out when the growth per coupon period is beyond
 * 100 % either way, which no rate expresses.
 * Codes of fsbnpt: -1 value or return out of range, or sprice infinite or not a number; -14
 *   mat_date on or before pur_date, or periods that cannot be counted (a cpn_period other than 1,
 *   2, 4, 6 and 12 among them); -15 cpn_rate not in 0..1; -16 cpn_period not in 1..12; -13 no
 *   schedule; -12 schedule dates not increasing; -11 a schedule rate other than the last beyond 100
 *   % either way, the last one not a number, or a running total past 1.7e+50; -10 no memory; -9 the
 *   first coupon date cannot be formed, or a period length below 0; -8 more events than the
 *   schedule can hold, or a rate of -100 % or less; -6 a later coupon date that cannot be formed;
 *   -5 a later coupon date that cannot be formed; -4 a later coupon date that cannot be formed; -3
 *   a later coupon date that cannot be formed; -2 a later coupon date that cannot be formed.
 * Codes of fsbnyt: -1 value or price out of range, sprice infinite or not a number, or a growth per
 *   coupon period beyond 100 % either way; -14 mat_date on or before pur_date, or periods that
 *   cannot be counted (a cpn_period other than 1, 2, 4, 6 and 12 among them); -15 cpn_rate not in
 *   0..1; -16 cpn_period not in 1..12; -13 no schedule; -12 schedule dates not increasing; -11 a
 *   schedule rate other than the last beyond 100 % either way, the last one not a number, or a
 *   running total past 1.7e+50; -10 no memory; -9 the first coupon date cannot be formed, or a
 *   period length below 0; -8 more events than the schedule can hold, or a rate of -100 % or less;
 *   -6 a later coupon date that cannot be formed; -5 a later coupon date that cannot be formed; -4
 *   a later coupon date that cannot be formed; -3 a later coupon date that cannot be formed; -2 a
 *   later coupon date that cannot be formed. */
FC_API double fsbnpt(double value, double return_, double cpn_rate, int cpn_period, int mat_date,
                     int pur_date, int cal, double *clean_price, double *accrued_interest,
                     const bond_rate *schedule, int n, int invtmnt, double *coupon_fv,
                     double sprice);
FC_API int fsbnyt(double value, double price, double cpn_rate, int cpn_period, int mat_date,
                  int pur_date, int cal, const bond_rate *schedule, int n, int invtmnt,
                  double *coupon_fv, double sprice, double *yield_out);

/* ---- Short-term debt ---------------------------------------------------- */

/* A deposit of `start_bal` from `start_date` to `end_date` (date integers) at
 * the yearly rate `interest`, compounded `comp_period` times a year: 0
 * continuous, 365 daily, or 1, 2, 4, 6, 12, 24. Periods are counted on the
 * 30/360 basis, daily deposits in actual days over a 360-day year, and a
 * continuous deposit grows by e^(interest * 365 / 360) a 30/360 year. With
 * `speriod_opt` 1 the broken last period earns simple interest.
 * Returns the ending balance, or a negative code.
 * Codes of fssha: -1 interest not in (0, 1], start_bal not a positive number, or (tested last) an
 *   ending balance beyond the range of a double; -4 comp_period not in 0..365, or 52 or 26; -3
 *   speriod_opt neither 0 nor 1; -14 dates that cannot be counted (start_date after end_date, a
 *   date that is not valid), or a comp_period with no 30/360 count (such as 3). */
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
 *   A cost equal to the face value gives all four rates 0.
 *   Codes of fsshpy and fsshpd: -1 cost not above 0 or above fvalue, mat_days not above 0, or a
 *     cost so small against fvalue that a rate passes the range of a double (the rates then left
 *     at 0).
 * fsshdp: the cost of the note at `disc_rate` on the year `cal` chooses
 *   (0: 365 days, 1: 360 days); writes its price per 100 and its two
 *   interest rates. A note discounted to exactly nothing is worth 0 and its
 *   rates are left at 0.
 *   Codes of fsshdp: -1 fvalue not above 0, disc_rate not in (0, 1], or mat_days not above 0; -6
 *     cal neither 0 nor 1; -9 a discount beyond the face value.
 * fsshyp: the price per 100 of a note that earns `return_` a year on the
 *   year `cal` chooses (0: 365 days, any other value 360 days); writes its
 *   four rates.
 *   Codes of fsshyp: -1 return not in (0, 1], or mat_days not above 0.
 * An infinite face value or balance counts as out of range. */
FC_API double fsshpy(double cost, int mat_days, double *rate_360, double *disc_360,
                     double *disc_365, double fvalue);
FC_API double fsshpd(double cost, int mat_days, double *rate_365, double *rate_360,
                     double *disc_360, double fvalue);
FC_API double fsshdp(double fvalue, int mat_days, double *rate_365, double *rate_360,
                     double *price_100, double disc_rate, int cal);
FC_API double fsshyp(int mat_days, double return_, double *rate_360, double *rate_365,
                     double *disc_360, double *disc_365, int cal);

/* ---- Stocks and options ------------------------------------------------- */

/* fseqop: the value of a European call (Black-Scholes) on a stock at `price`
 * with exercise price `call_price`, `exp_time` years to expiry, the
 * continuously compounded risk-free `discount_rate` a year and the yearly
 * `variance` of the stock's return (volatility squared). The normal
 * probabilities come from fsstp, within 1.5e-7 of the exact ones. Returns
 * the value, or a negative code. A value below 0 only by the rounding of
 * its two terms (far out of the money) is returned as 0. Infinite arguments
 * are refused with the code of their check.
 * Codes of fseqop: -1 price or call_price zero, negative or not a number; -2 discount_rate not in
 *   (0, 1]; -3 exp_time not above 0; -7 variance negative; -17 variance zero, or a value below 0. */
FC_API double fseqop(double price, double call_price, double exp_time, double discount_rate,
                     double variance);

/* fseqdp: the yearly yield, compounded quarterly, of buying a stock at
 * `price`, holding it `years` years and selling it. The dividend starts at
 * `yld` times the price a year, is paid in quarters and grows by
 * `dividend_growth` once a year; the sale price is the last year's dividend
 * capitalised at `yld` (the price grown by the dividend growth). The yield
 * is the internal rate of that quarterly series, found by fscfpi's search
 * from a seed of 0.1 and written to *yield_out. Up to 512 years the series
 * is laid out (4 years + 1 doubles) and handed to fscfpi; a longer one is
 * summed in closed form under the same search and takes no memory (its last
 * digits may differ from those of a laid-out sum). Returns 0, a code of its
 * own, or the status of the search.
 * Codes of fseqdp: -1 yld not in (0, 1], dividend_growth beyond +-1, price not a positive number,
 *   or a price so small that the value of the series does not move with the rate (see fscfpi); -14
 *   years not above 0, or too many quarters to count; -19 no memory for the series (512 years or
 *   fewer); 1 the search gave up (no rate within 100 steps, or a fifth pull-back); -9 the sale
 *   price past the largest double, or a running total past 1.7e+50.
 * At most 103 valuations of at most 2049 flows; a longer holding, whatever
 * its length, as many valuations of fixed cost. */
FC_API int fseqdp(double yld, double price, double *yield_out, int years, double dividend_growth);

/* ---- Portfolio of assets ------------------------------------------------ */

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
 * (1,2), ... A single asset has none: `correlations` may be NULL for n 1.
 * Shares may add up to less than 1. Returns 0, or a negative code; -4 comes
 * before any other code, for the shares as far as read. Checks run asset
 * by asset, each asset's correlations with the later ones after its own
 * fields.
 * Codes of fseqpe: -1 n below 1; -4 shares adding up to more than 1 + 1e-05; -2 a proportion not in
 *   0..1; -3 an expected return beyond +-1; -8 a standard deviation negative or infinite; -9 the
 *   product of two shares beyond 1.7e+50; -5 a correlation beyond +-1; -6 correlations no portfolio
 *   can have (they make the variance negative). For n >= 1 both outputs are written also on
 *   failure, with what was added up before the checks stopped (the deviation 0 rather than the root
 *   of a negative sum). */
FC_API int fseqpe(int n, const eq_asset *assets, double *stdev_out, double *return_out,
                  const double *correlations);

/* ---- Account returns ---------------------------------------------------- */

/* One period of an account: the net amount put in at its start (negative
 * for a withdrawal) and the balance at its end. */
typedef struct eq_period {
    double contribution;
    double end_balance;
} eq_period;

/* The same with the date integer on which the period begins; the next
 * record's date ends it. */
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
 *   return. Returns 0, a code of its own, or the status of fscfpi (on 1 the
 *   time-weighted return is kept). Both *irr_out and *twr_out start at 0;
 *   the mean and the deviation are written once the period returns are
 *   formed.
 *   Codes of fseqpr: -1 n below 1 (or INT_MAX), or a time-weighted return so high that the value of
 *     the flows does not move with the rate there; -4 eval_period not in 1..365; -2 an end balance
 *     negative, or an amount not a finite number; -19 no memory; -9 a product of (1 + return) below
 *     0 or beyond the range of a double, a time-weighted return beyond it (the mean and deviation
 *     then written), or a running total past 1.7e+50; 1 the search for the internal rate gave up;
 *     -7 a single flow no rate can move; -8 all flows zero.
 * fseqprx: an account over the n - 1 periods between the dates of `n`
 *   records (the last record's amounts enter no period; they are only
 *   checked). Writes the internal
 *   rate over the exact dates (actual days, yearly) and the time-weighted
 *   return made yearly over the whole span; the rate is found by fscfpix from
 *   the time-weighted return. Returns 0, a code of its own, or the status of
 *   fscfpix (a single record closes no period and gets -7). Both outputs are
 *   set to 0 first; the time-weighted return stays written when only the
 *   search fails.
 *   Codes of fseqprx: -1 n below 1, or a time-weighted return where the value does not move with
 *     the rate (as for fseqpr); -2 an end balance negative, or an amount not a finite number (in
 *     any of the n records); -19 no memory; -5 a date that is not valid or does not come after the
 *     one before; -9 a product of (1 + return) of -1 or less, a time-weighted return not above -1
 *     or infinite, or a running total past 1.7e+50; -7 a single record (it closes no period); 1
 *     the search for the internal rate gave up; -6 all amounts zero. */
FC_API int fseqpr(const eq_period *records, int n, int eval_period, double *irr_out,
                  double *twr_out, double *avg_out, double *stdev_out);
FC_API int fseqprx(const eq_dated_period *records, int n, double *irr_out, double *twr_out);

/* ---- Normal probabilities ----------------------------------------------- */

/* fsstp: the probability that a standard normal variable does not exceed
 *   `zscore`, from a rational approximation with an absolute error below
 *   1.5e-7. Any finite input gives a value in [0, 1] (0.5 at 0; exactly 1
 *   from about 9 up); a NaN gives a NaN.
 *   Codes of fsstp: none.
 * fsstz: the Z score whose lower-tail probability is `prob`, written to
 *   *zscore; found by stepping z from -3 and halving the step on each
 *   crossing, until the probability is within 1e-6 of `prob` or the step
 *   falls to 5e-7 (both end with status 0). So within 1e-6 of 0 or 1 the
 *   answer is only the first z that close (about -5 or 5). Returns 0 found;
 *   on 1 the last z is written, on 3 the z that left, on -1 nothing.
 *   Codes of fsstz: 1 no convergence within about a hundred steps; 3 z left -10 to 10; -1 prob not
 *     strictly between 0 and 1, or NaN.
 *   At most about a hundred steps, one fsstp evaluation each. */
FC_API double fsstp(double zscore);
FC_API int fsstz(double prob, double *zscore);

/* ---- Statistics of a series --------------------------------------------- */

/* Statistics over caller-owned arrays of `n` doubles, which are only read.
 * Each returns 0 or a negative status; -9 means a running sum passed
 * +-1.7e+50 (a NaN among the inputs counts as passing it).
 *
 * fssta: the mean of x[0..n-1]. *mean is cleared first and stays 0 on
 *   failure.
 *   Codes of fssta: -1 n below 1; -9 a running sum past +-1.7e+50.
 * fsstv: the sample variance (divided by n - 1) and standard deviation of
 *   x about the given `mean`, which is not recomputed (take it from
 *   fssta). Both outputs are cleared first.
 *   Codes of fsstv: -1 n below 2; -9 a running sum past +-1.7e+50.
 * fsstv2: as fsstv, divided by n - `sample`: `sample` 1 for a sample, 0 for
 *   a whole population.
 *   Codes of fsstv2: -1 n below 2; -2 sample neither 0 nor 1; -9 a running sum past +-1.7e+50.
 * One pass over x each: work linear in n. */
FC_API int fssta(const double *x, double *mean, int n);
FC_API int fsstv(const double *x, int n, double *stddev, double mean, double *variance);
FC_API int fsstv2(const double *x, int n, double *stddev, double mean, double *variance, int sample);

/* fsstwa: the average of x weighted by w, both of n values. *average is
 *   untouched on -1 and when the weights sum to 0; when the weighted sum
 *   passed the bound it holds the two sums' ratio at that point.
 *   Codes of fsstwa: -1 n below 1; -9 the weights sum to 0, or the weighted sum passed the bound.
 * fsstar: the moving weighted average of the `ns` values of `series` under
 *   the `nw` `weights` (weights[0] on the oldest value of each window):
 *   out[j], j = 0 .. ns - nw, is the weighted sum of series[j .. j + nw - 1]
 *   over the sum of the weights; `out` needs ns - nw + 1 places. When the
 *   weights sum to 0 nothing is written; when a window's sum passed the
 *   bound that window and the later ones are not written.
 *   Codes of fsstar: -1 nw or ns below 1; -2 nw above ns; -9 the weights sum to 0 or are not
 *     finite, or a window's sum passed the bound; -19 no memory for the transform, and more than
 *     2^30 products to sum without it.
 *   Work: while windows x weights, (ns - nw + 1) nw, is at most 2^27 the
 *   windows are summed one by one in order, as above. Beyond it all windows
 *   come from one correlation by a fast transform in long double: O(ns log ns)
 *   time and 64 bytes of working memory for each place of the power of 2 at or
 *   above ns (64 MiB for 10^6 values, the size of the host's largest case:
 *   10^6 values, 934,466 weights, 65,535 windows). Those sums are rounded
 *   differently: each differs from the one-by-one sum by about 1e-16 of the
 *   largest weighted sum of magnitudes in the series. Windows holding a value
 *   whose product with the sum of |weights| reaches the bound are still summed
 *   one by one, at most 2^27 products in all; a window left over when that
 *   runs out counts as passing the bound (-9). A weight that is not finite
 *   gives -9 with nothing written. Without memory for the transform the
 *   windows are summed one by one as long as that takes at most 2^30 products
 *   (8 times the plain loop's limit); beyond it the call returns -19 (no
 *   memory) with nothing written rather than run on (the host's largest case
 *   takes 6.1e10 products).
 * fsstr: the least-squares regression of y on x over n pairs: y = alpha +
 *   beta x, the correlation of x and y (held to [-1, 1], which an exactly
 *   linear pair may pass by a rounding), the standard error of the estimate
 *   (on n - 2 degrees of freedom) and the standard error of beta. On -1 the
 *   outputs are untouched; otherwise all five are cleared first. On -18 for
 *   all y equal alpha and beta are written, beta 0.
 *   Codes of fsstr: -1 n below 3; -9 the sum of the squares of x or of y past +1.7e+50, the sum of
 *     x or of y below -1.7e+50, or a value that is NaN; -18 all x equal, or all y equal. */
FC_API int fsstwa(const double *x, const double *w, double *average, int n);
FC_API int fsstar(const double *series, double *out, const double *weights, int nw, int ns);
FC_API int fsstr(const double *x, const double *y, int n, double *alpha, double *beta,
                 double *beta_error, double *correlation, double *std_error);

/* ---- Rounding to fractions ---------------------------------------------- */

/* Rounds |decimal| to a multiple of 1/denominator and returns it with the
 * sign of `decimal`: `rounding` 0 to the nearest (halves away from zero), 1
 * up (away from zero), any other value down (toward zero). *numerator gets
 * the numerator of the fractional part, 0 to denominator - 1 (not reduced;
 * a fraction that rounds to a whole gives 0 and the next whole). On failure
 * *numerator is untouched; as -1.0 is also a genuine result (decimal -1),
 * test the denominator, or preset *numerator to a negative value.
 * Codes of fsrnf: -1 denominator not above 0, or decimal not a number. */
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
 *   share outside 0 to 1.
 *   Codes of fsdpfy: none.
 * fsdpsl, fsdpsy, fsdpdb: yearly schedules of the depreciation of `cost`
 *   over `life` years (which may be fractional) by straight line, sum of the
 *   years' digits and declining balance at `decl_rate` times the straight-
 *   line rate (2 for double declining balance; `conversion` non-zero
 *   switches to straight line over the remaining life when that gives
 *   more). schedule[0] is the year placed in service; the caller provides
 *   ceil(life) + 1 entries (the integer part of ceil(life + 1)), all set
 *   to 0: entries after the cost is used up are not written. The straight
 *   line uses up the whole cost (a life under a year takes it all in the
 *   first year); the others may leave some of it. Return 0; on failure
 *   nothing is written.
 *   Codes of fsdpsl and fsdpsy: -1 month not in 1..12, life not above 0 or so large that the entry
 *     count is not an int, or cost not above 0 or not finite.
 *   Codes of fsdpdb: -1 month not in 1..12, life not above 0 or so large that the entry count is
 *     not an int, cost not above 0 or not finite, or decl_rate not in 1..3 or not below life. */
FC_API double fsdpfy(int fy_conv, int month);
FC_API int fsdpsl(double life, int fy_conv, double cost, double *schedule, int month);
FC_API int fsdpsy(double life, int fy_conv, double cost, double *schedule, int month);
FC_API int fsdpdb(double life, int fy_conv, double cost, double *schedule, int conversion, int month,
                  double decl_rate);

/* ---- Inventory ---------------------------------------------------------- */

/* fsineo: the economic order quantity sqrt(2 cost demand / carry_cost) for
 *   an order `cost`, a yearly `demand` in units and a yearly `carry_cost`
 *   per unit, rounded half up to whole units.
 *   Codes of fsineo: -1 cost, demand or carry_cost not above 0, or a quantity beyond an int.
 * fsinsl: the service level, 0 to 1, of ordering `quantity` units when the
 *   stock falls to `reorder` units, for a lead-time demand that is normal
 *   with mean `av_demand` and standard deviation `stndev_demand`: 1 less
 *   the expected units short per cycle (demand counted in whole units, up
 *   to 3.5 standard deviations above the mean) over the quantity. Exactly 1
 *   when the reorder point lies that far above the mean. It takes at most
 *   some thousands of probability evaluations, for any input.
 *   Codes of fsinsl: -1 quantity, av_demand, stndev_demand or reorder not above 0; -2 the expected
 *     shortage more than quantity.
 * fsinss: the safety stock for a `risk` of running out (strictly between 0
 *   and 1): stndev_demand times the Z score of 1 - risk, rounded half up to
 *   whole units (toward zero when negative, as for a risk above 0.5);
 *   *reorder_point gets av_demand plus that stock, rounded up.
 *   *reorder_point is written only on success.
 *   Codes of fsinss: -1 av_demand, stndev_demand or risk out of range, or a stock or reorder point
 *     beyond an int; -2 the Z score search (fsstz) did not succeed. */
FC_API int fsineo(double cost, int demand, double carry_cost);
FC_API double fsinsl(int quantity, double av_demand, double stndev_demand, int reorder);
FC_API int fsinss(double av_demand, double stndev_demand, double risk, int *reorder_point);

/* ---- Money as text ------------------------------------------------------ */

struct lconv;

/* fsuslocs: the built-in locale record: "." and "," with groups of three,
 *   "USD" and "$", two fraction digits, an empty positive sign and "-" as
 *   the negative one, placed before the symbol, which comes first with no
 *   blank (-$1,234.50). The record is shared: do not change it. The
 *   pointer returned is never NULL.
 *   Codes of fsuslocs: none.
 * fscfmt: `value` as text under `locale` (`locale` may be NULL, for the
 *   built-in record), written to `buf`; returns its length without the NUL, or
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
 *   is ever written. Size 40 holds any value below 1e27 with two decimals.
 *   Codes of fscfmt: -5 the fraction digits exceed size, or are negative; -6 the number part needs
 *     more than size - 1 characters; -3 the fixed-point output failed; -4 the fixed-point output
 *     does not read back as the value; -2 the fixed-point output holds no radix character (so also
 *     for NaNs and infinities). */
FC_API const struct lconv *fsuslocs(void);
FC_API int fscfmt(double value, char *buf, const struct lconv *locale, int size, char radix, int mode);

#ifdef __cplusplus
}
#endif

#endif
