// The pack's entry point, its routine and catalogue tables, and the
// wrappers through which a host calls the calculations.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "fcframe.h"

extern "C" {
FC_API fc_service *quorbix_xffuncs = nullptr;
FC_API void *quorbix_callbacks = nullptr;
}

namespace {

struct Routine {
    const char *wrapper;
    const char *host_name;
    int args;
    const char *category;
    const char *signature;
    const char *description;
    uint32_t kind;
};

// The single list of routines, in catalogue order; both tables below are
// derived from it when the library is compiled.
constexpr Routine routines[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind) \
    {#wrapper, host_name, args, category, signature, description, kind},
#include "fcroutines.inc"
#undef FC_ROUTINE
};
static_assert(std::size(routines) == FC_ROUTINE_COUNT);

// The catalogue links an entry to its routine only through the name in the
// signature: lower-cased, it must be the host name.
constexpr bool host_name_matches_signature(const Routine &r) {
    const std::string_view signature = r.signature, name = r.host_name;
    const std::string_view catalogue = signature.substr(0, signature.find('('));
    if (catalogue.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = catalogue[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != name[i]) return false;
    }
    return true;
}
static_assert(std::all_of(std::begin(routines), std::end(routines), host_name_matches_signature),
              "a host name differs from the name in its signature");

// Host names as the host reads them: a length byte, the name, a NUL.
constexpr size_t host_name_pool_size() {
    size_t size = 0;
    for (const Routine &r : routines) size += std::string_view(r.host_name).size() + 2;
    return size;
}

constexpr std::array<size_t, FC_ROUTINE_COUNT> host_name_offsets() {
    std::array<size_t, FC_ROUTINE_COUNT> offsets{};
    size_t at = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        offsets[i] = at;
        at += std::string_view(routines[i].host_name).size() + 2;
    }
    return offsets;
}

constexpr std::array<unsigned char, host_name_pool_size()> host_name_pool() {
    std::array<unsigned char, host_name_pool_size()> pool{};
    size_t at = 0;
    for (const Routine &r : routines) {
        const std::string_view name = r.host_name;
        pool[at++] = static_cast<unsigned char>(name.size());
        for (char c : name) pool[at++] = static_cast<unsigned char>(c);
        pool[at++] = '\0';
    }
    return pool;
}

constexpr auto host_names = host_name_pool();
constexpr auto host_name_at = host_name_offsets();

// The routine table lists the routines sorted by wrapper symbol.
constexpr std::array<size_t, FC_ROUTINE_COUNT> by_wrapper_symbol() {
    std::array<size_t, FC_ROUTINE_COUNT> order{};
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [](size_t a, size_t b) {
        return std::string_view(routines[a].wrapper) < std::string_view(routines[b].wrapper);
    });
    return order;
}

constexpr auto rout_order = by_wrapper_symbol();

constexpr fc_rout_entry rout_entry(size_t i) {
    return {routines[i].wrapper, &host_names[host_name_at[i]], 4,
            static_cast<uint8_t>(routines[i].args), 0};
}

template <size_t... I>
constexpr fc_rout make_rout(std::index_sequence<I...>) {
    return {FC_ROUTINE_COUNT, 0, "NULL", {rout_entry(rout_order[I])...}};
}

constinit const fc_rout rout = make_rout(std::make_index_sequence<FC_ROUTINE_COUNT>{});

const fc_rout *BDMain2(void * /*extra*/) { return &rout; }

}  // namespace

extern "C" {

constinit const fc_descriptor ext_funcs[FC_ROUTINE_COUNT + 1] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind) \
    {category, signature, description, kind},
#include "fcroutines.inc"
#undef FC_ROUTINE
    {nullptr, nullptr, nullptr, 0}};

FC_API const fc_rout *BDMain(fc_service *services, void *callbacks, void *extra) {
    quorbix_xffuncs = services;
    quorbix_callbacks = callbacks;
    return BDMain2(extra);
}

}  // extern "C"

// Each wrapper converts its argument cells in host order, calls one
// calculation and states the rule that turns its outcome into the result.
#define FC_WRAPPER(name) extern "C" FC_API void name(fc_cell *result, fc_cell *args) noexcept

using fc::Frame;

// ---- Lump sums -------------------------------------------------------------

FC_WRAPPER(fcfspvsa) {
    double fut_value, interest, no_periods;
    int speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(fut_value, interest, no_periods, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(fspvsa(fut_value, interest, no_periods, speriod_opt, comp_period));
}

FC_WRAPPER(fcfsfvsa) {
    double amount, interest, period, fut_value;
    int speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(amount, interest, period, speriod_opt, comp_period)) return;
    f.value_if_above_minus_one(fsfvsa(amount, interest, period, &fut_value, speriod_opt, comp_period));
}

FC_WRAPPER(fcfsxvsi) {
    double fut_value, no_periods, pres_value, rate = 0;
    int comp_period;
    Frame f(result, args);
    if (!f.take(fut_value, no_periods, pres_value, comp_period)) return;
    const int status = fsxvsi(fut_value, no_periods, pres_value, &rate, comp_period);
    f.value_if_above_minus_one(status > -1 ? rate : -1);
}

FC_WRAPPER(fcfsxvsn) {
    double fut_value, interest, pres_value;
    int speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(fut_value, interest, pres_value, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(fsxvsn(fut_value, interest, pres_value, speriod_opt, comp_period));
}

// ---- Present-value annuities -----------------------------------------------

FC_WRAPPER(fcfspva) {
    int comp_period, pay_period, no_payments, speriod_opt, timing;
    double interest, amount;
    Frame f(result, args);
    if (!f.take(comp_period, pay_period, no_payments, interest, amount, speriod_opt, timing)) return;
    f.value_if_nonnegative(fspva(comp_period, pay_period, no_payments, interest, amount, speriod_opt, timing));
}

FC_WRAPPER(fcfspvp) {
    int comp_period, pay_period, no_pays, speriod_opt, timing;
    double interest, pres_value;
    Frame f(result, args);
    if (!f.take(comp_period, pay_period, no_pays, interest, pres_value, speriod_opt, timing)) return;
    f.value_if_nonnegative(fspvp(comp_period, pay_period, no_pays, interest, pres_value, speriod_opt, timing));
}

FC_WRAPPER(fcfspvn) {
    double pres_value, amount, interest, remainder;
    int pay_period, comp_period, speriod_opt, timing;
    Frame f(result, args);
    if (!f.take(pres_value, pay_period, amount, interest, comp_period, speriod_opt, timing)) return;
    f.integer_if_nonnegative(
        fspvn(pres_value, pay_period, amount, interest, comp_period, &remainder, speriod_opt, timing));
}

FC_WRAPPER(fcfspvi) {
    double pres_value, amount, rate = 0;
    int pay_period, no_pays, comp_period, speriod_opt, timing;
    Frame f(result, args);
    if (!f.take(pres_value, pay_period, amount, no_pays, comp_period, speriod_opt, timing)) return;
    const int status = fspvi(pres_value, pay_period, amount, no_pays, comp_period, &rate, speriod_opt, timing);
    f.value_if_status_zero(status, rate);
}

// ---- Future-value annuities ------------------------------------------------

FC_WRAPPER(fcfsfva) {
    int dep_period, no_deposits, timing, speriod_opt, comp_period;
    double amount, interest;
    Frame f(result, args);
    if (!f.take(dep_period, no_deposits, timing, amount, interest, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(fsfva(dep_period, no_deposits, timing, amount, interest, speriod_opt, comp_period));
}

FC_WRAPPER(fcfsfvp) {
    double fut_value, interest;
    int dep_period, deposits, comp_period, speriod_opt, timing;
    Frame f(result, args);
    if (!f.take(fut_value, dep_period, deposits, interest, comp_period, speriod_opt, timing)) return;
    f.value_if_nonnegative(fsfvp(fut_value, dep_period, deposits, interest, comp_period, speriod_opt, timing));
}

FC_WRAPPER(fcfsfvn) {
    double fut_value, amount, interest, reached;
    int dep_period, comp_period, speriod_opt, timing;
    Frame f(result, args);
    if (!f.take(fut_value, dep_period, amount, interest, comp_period, speriod_opt, timing)) return;
    f.integer_if_nonnegative(
        fsfvn(fut_value, dep_period, amount, interest, comp_period, &reached, speriod_opt, timing));
}

FC_WRAPPER(fcfsfvi) {
    double fut_value, amount, rate = 0;
    int dep_period, cash_flows, comp_period, speriod_opt, timing;
    Frame f(result, args);
    if (!f.take(fut_value, dep_period, amount, cash_flows, comp_period, speriod_opt, timing)) return;
    const int status = fsfvi(fut_value, dep_period, amount, cash_flows, comp_period, speriod_opt, &rate, timing);
    f.value_if_status_zero(status, rate);
}

// ---- Deferred annuities ----------------------------------------------------

FC_WRAPPER(fcfspvda) {
    double disc_rate, amount;
    int no_pays, pay_period, no_periods, speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(disc_rate, no_pays, pay_period, no_periods, amount, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(fspvda(disc_rate, no_pays, pay_period, no_periods, amount, speriod_opt, comp_period));
}

FC_WRAPPER(fcfspvdp) {
    double disc_rate, pres_value;
    int no_pays, pay_period, no_periods, speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(disc_rate, no_pays, pay_period, no_periods, pres_value, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(
        fspvdp(disc_rate, no_pays, pay_period, no_periods, pres_value, speriod_opt, comp_period));
}

// ---- Amortization schedule -------------------------------------------------

// One row per payment: interest part, principal part and balance left.
FC_WRAPPER(fcfspvpc) {
    int comp_period, pay_period, no_pays, timing, decimals;
    double interest, pres_value, amount;
    Frame f(result, args);
    if (!f.take(comp_period, pay_period, no_pays, interest, pres_value, timing, amount, decimals)) return;
    fc::ResultBuffer rows;
    if (!f.buffer(rows, no_pays, 3)) return;
    const int status = fspvpc(comp_period, pay_period, no_pays, interest, pres_value, timing, amount,
                              rows.column(0), rows.column(1), rows.column(2), decimals);
    f.array_if(status == 0, rows);
}

// ---- Even cash-flow series -------------------------------------------------

FC_WRAPPER(fcfscfpa) {
    double interest, value = 0;
    int cflow_period, timing, speriod_opt, comp_period;
    fc::NumArray cash_flows;
    Frame f(result, args);
    if (!f.take(interest, cflow_period, cash_flows, timing, speriod_opt, comp_period)) return;
    const int status = fscfpa(interest, cash_flows.count, cflow_period, cash_flows.get(), &value, timing,
                              speriod_opt, comp_period);
    f.value_if_status_nonnegative(status, value);
}

FC_WRAPPER(fcfscffa) {
    double interest, value = 0;
    int cflow_period, timing, speriod_opt, comp_period;
    fc::NumArray cash_flows;
    Frame f(result, args);
    if (!f.take(cflow_period, interest, cash_flows, timing, speriod_opt, comp_period)) return;
    const int status = fscffa(cash_flows.count, cflow_period, interest, cash_flows.get(), &value, timing,
                              speriod_opt, comp_period);
    f.value_if_status_nonnegative(status, value);
}

// ---- Escalating series -----------------------------------------------------

// ---- Grouped cash flows ----------------------------------------------------

// ---- Exact-timing cash flows -----------------------------------------------

// ---- Cash-flow rate solvers ------------------------------------------------

// ---- Escalating solvers ----------------------------------------------------

// ---- Exact-timing rate solvers ---------------------------------------------

// ---- Periods between dates -------------------------------------------------

FC_WRAPPER(fcfspfd) {
    fc::Date start_date, end_date;
    int periods;
    Frame f(result, args);
    if (!f.take(start_date, end_date, periods)) return;
    f.value_if_nonnegative(fspfd(start_date.value, end_date.value, periods));
}

FC_WRAPPER(fcfspf3) {
    fc::Date start_date, end_date;
    int periods;
    Frame f(result, args);
    if (!f.take(start_date, end_date, periods)) return;
    f.value_if_nonnegative(fspf3(start_date.value, end_date.value, periods));
}

// ---- Bonds -----------------------------------------------------------------

// ---- Bonds with reinvestment schedules -------------------------------------

// ---- Notes and short-term deposits -----------------------------------------

FC_WRAPPER(fcfssha) {
    double start_bal, interest;
    fc::Date start_date, end_date;
    int comp_period, speriod_opt;
    Frame f(result, args);
    if (!f.take(start_bal, start_date, end_date, comp_period, speriod_opt, interest)) return;
    f.value_if_nonnegative(fssha(start_bal, start_date.value, end_date.value, comp_period, speriod_opt, interest));
}

FC_WRAPPER(fcfsshdp) {
    double fvalue, disc_rate, rate_365, rate_360, price_100;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(fvalue, mat_days, disc_rate, cal)) return;
    f.value_if_nonnegative(fsshdp(fvalue, mat_days, &rate_365, &rate_360, &price_100, disc_rate, cal));
}

// Calendar 1 picks the figure on a 360-day year, any other the 365-day one.
FC_WRAPPER(fcfsshpd) {
    double cost, fvalue, rate_365, rate_360, disc_360;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(cost, mat_days, fvalue, cal)) return;
    const double disc_365 = fsshpd(cost, mat_days, &rate_365, &rate_360, &disc_360, fvalue);
    f.value_if_above_minus_one(disc_365 > -1 && cal == 1 ? disc_360 : disc_365);
}

FC_WRAPPER(fcfsshpy) {
    double cost, fvalue, rate_360, disc_360, disc_365;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(cost, mat_days, fvalue, cal)) return;
    const double rate_365 = fsshpy(cost, mat_days, &rate_360, &disc_360, &disc_365, fvalue);
    f.value_if_above_minus_one(rate_365 > -1 && cal == 1 ? rate_360 : rate_365);
}

FC_WRAPPER(fcfsshyp) {
    double return_, rate_360, rate_365, disc_360, disc_365;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(mat_days, return_, cal)) return;
    f.value_if_nonnegative(fsshyp(mat_days, return_, &rate_360, &rate_365, &disc_360, &disc_365, cal));
}

// ---- Equities and options --------------------------------------------------

FC_WRAPPER(fcfseqdp) {
    double yld, price, dividend_growth, yield_out = 0;
    int years;
    Frame f(result, args);
    if (!f.take(yld, price, years, dividend_growth)) return;
    f.value_if_status_zero(fseqdp(yld, price, &yield_out, years, dividend_growth), yield_out);
}

FC_WRAPPER(fcfseqop) {
    double price, call_price, exp_time, discount_rate, variance;
    Frame f(result, args);
    if (!f.take(price, call_price, exp_time, discount_rate, variance)) return;
    f.value_if_nonnegative(fseqop(price, call_price, exp_time, discount_rate, variance));
}

// ---- Portfolio return and risk ---------------------------------------------

// The assets come as three parallel arrays, their count from the standard
// deviations; the correlations must hold one for every pair. The result is
// the array [expected return, standard deviation].
FC_WRAPPER(fcfseqpe) {
    fc::Records<eq_asset> assets;
    fc::NumArray correlations;
    Frame f(result, args);
    if (!f.arrays({0, 1, 2}) ||
        !f.records(assets, 2, &eq_asset::expected_return, &eq_asset::proportion, &eq_asset::std_dev) ||
        !f.take(correlations))
        return;
    const int64_t pairs = static_cast<int64_t>(assets.count) * (assets.count - 1) / 2;
    if (pairs > correlations.count) return f.code(FC_ERR_ARGUMENT);
    fc::ResultBuffer out;
    if (!f.buffer(out, 2)) return;
    const int status = fseqpe(assets.count, assets.get(), &out.data[1], &out.data[0], correlations.get());
    f.array_if(status == 0, out);
}

// ---- Portfolio performance -------------------------------------------------

// The account routines share one conversion step per form: the periods come
// as parallel arrays of contributions and end balances (and begin dates),
// their count from the end balances (the dates); each routine stores the one
// result that is its own, or the code the step returned.
extern "C" FC_API int fcfseqpr(fc_cell *args, double *irr_out, double *twr_out, double *avg_out,
                               double *stdev_out) noexcept {
    fc::Records<eq_period> periods;
    int eval_period;
    Frame s(args);
    if (!s.records(periods, 1, &eq_period::contribution, &eq_period::end_balance) || !s.take(eval_period))
        return s.failed_with();
    const int status = fseqpr(periods.get(), periods.count, eval_period, irr_out, twr_out, avg_out, stdev_out);
    return status == 0 ? 0 : FC_ERR_CALCULATION;
}

extern "C" FC_API int fcfseqprx(fc_cell *args, double *irr_out, double *twr_out) noexcept {
    fc::Records<eq_dated_period> periods;
    Frame s(args);
    if (!s.records(periods, 2, &eq_dated_period::contribution, &eq_dated_period::end_balance,
                   fc::as_date(&eq_dated_period::date)))
        return s.failed_with();
    return fseqprx(periods.get(), periods.count, irr_out, twr_out) == 0 ? 0 : FC_ERR_CALCULATION;
}

FC_WRAPPER(fcfseqpr1) {
    double irr = 0, twr = 0, avg = 0, stdev = 0;
    Frame f(result, args);
    if (!f.arrays({0, 1}) || !f.numbers({2})) return;
    f.value_if_step_succeeded(fcfseqpr(args, &irr, &twr, &avg, &stdev), irr);
}

FC_WRAPPER(fcfseqpr2) {
    double irr = 0, twr = 0, avg = 0, stdev = 0;
    Frame f(result, args);
    if (!f.arrays({0, 1}) || !f.numbers({2})) return;
    f.value_if_step_succeeded(fcfseqpr(args, &irr, &twr, &avg, &stdev), twr);
}

FC_WRAPPER(fcfseqpr3) {
    double irr = 0, twr = 0, avg = 0, stdev = 0;
    Frame f(result, args);
    if (!f.arrays({0, 1}) || !f.numbers({2})) return;
    f.value_if_step_succeeded(fcfseqpr(args, &irr, &twr, &avg, &stdev), avg);
}

FC_WRAPPER(fcfseqpr4) {
    double irr = 0, twr = 0, avg = 0, stdev = 0;
    Frame f(result, args);
    if (!f.arrays({0, 1}) || !f.numbers({2})) return;
    f.value_if_step_succeeded(fcfseqpr(args, &irr, &twr, &avg, &stdev), stdev);
}

FC_WRAPPER(fcfseqprx1) {
    double irr = 0, twr = 0;
    Frame f(result, args);
    if (!f.arrays({0, 1, 2})) return;
    f.value_if_step_succeeded(fcfseqprx(args, &irr, &twr), irr);
}

FC_WRAPPER(fcfseqprx2) {
    double irr = 0, twr = 0;
    Frame f(result, args);
    if (!f.arrays({0, 1, 2})) return;
    f.value_if_step_succeeded(fcfseqprx(args, &irr, &twr), twr);
}

// ---- Normal distribution ---------------------------------------------------

// ---- Series statistics -----------------------------------------------------

// ---- Decimal to fraction ---------------------------------------------------

// ---- Depreciation ----------------------------------------------------------

// ---- Inventory control -----------------------------------------------------
