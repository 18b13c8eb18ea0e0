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


/* ---- Future-value annuities --------------------------------------------- */


/* ---- Deferred annuities ------------------------------------------------- */


/* ---- Amortization schedule ---------------------------------------------- */


/* ---- Even cash-flow series ---------------------------------------------- */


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


/* ---- Date text parsing -------------------------------------------------- */


#ifdef __cplusplus
}
#endif

#endif
