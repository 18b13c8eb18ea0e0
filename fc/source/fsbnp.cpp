#include "fincalc.h"
#include "bond_impl.h"

// Clean price of a coupon bond bought on `pur_date`, per 100 of face value,
// discounting at the annual rate `return_` compounded per `comp_period`.
// The clean price and the accrued interest in currency go to the two
// out-values, which stay 0 on failure.
double fsbnp(double value, double return_, int comp_period, double cpn_rate, int cpn_period,
             int mat_date, int pur_date, int cal, double *clean_price, double *accrued_interest) {
    *clean_price = 0;
    *accrued_interest = 0;
    fc::BondTerm bond;
    if (const int code = fc::dated_bond_setup(value, return_, comp_period, cpn_rate, cpn_period,
                                              mat_date, pur_date, cal, bond))
        return code;
    *accrued_interest = bond.accrued;

    const double price =
        fc::dated_clean_price(bond, fc::coupon_period_growth(return_, comp_period, cpn_period));
    *clean_price = price;
    return price / value * 100;
}
