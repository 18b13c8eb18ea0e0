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

FC_API double fspva(int comp_period, int pay_period, int no_payments, double interest,
                    double amount, int speriod_opt, int timing);
FC_API double fspvp(int comp_period, int pay_period, int no_pays, double interest,
                    double pres_value, int speriod_opt, int timing);
FC_API int fspvn(double pres_value, int pay_period, double amount, double interest,
                 int comp_period, double *remainder, int speriod_opt, int timing);
FC_API int fspvi(double pres_value, int pay_period, double amount, int no_pays, int comp_period,
                 double *rate, int speriod_opt, int timing);


/* ---- Future-value annuities --------------------------------------------- */


/* ---- Deferred annuities ------------------------------------------------- */

FC_API double fspvda(double disc_rate, int no_pays, int pay_period, int no_periods, double amount,
                     int speriod_opt, int comp_period);
FC_API double fspvdp(double disc_rate, int no_pays, int pay_period, int no_periods,
                     double pres_value, int speriod_opt, int comp_period);


/* ---- Amortization schedule ---------------------------------------------- */


/* ---- Even cash-flow series ---------------------------------------------- */


/* ---- Day numbers and the calendar --------------------------------------- */


/* ---- Periods between dates ---------------------------------------------- */


/* ---- Date stepping ------------------------------------------------------ */


/* ---- Date text parsing -------------------------------------------------- */


#ifdef __cplusplus
}
#endif

#endif
