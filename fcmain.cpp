// The pack's entry point, its routine and catalogue tables, and the
// wrappers through which a host calls the calculations.
#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "fccolumns.h"
#include "fcframe.h"

extern "C" {
// Null until BDMain runs, and overwritten on each later call of it. What is stored is the pointer
// as the host passed it, so the service table behind it stays the host's property.
FC_API fc_service *quorbix_xffuncs = nullptr;
FC_API void *quorbix_callbacks = nullptr;
}

namespace {

// One row of the routine list. The text members point at string literals, which is what lets the
// functions below read a row while compiling and lets the finished tables keep the same pointers.
struct Routine {
    const char *wrapper;
    const char *host_name;
    // Narrowed to one byte by rout_entry, with a cast that gives no diagnostic: a count of 256
    // would end up as 0, so it must lie between 0 and 255.
    int args;
    const char *category;
    const char *signature;
    const char *description;
    uint32_t kind;
};

// The single list of routines, in catalogue order; both tables below are
// derived from it when the library is compiled.
constexpr Routine routines[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {#wrapper, host_name, args, category, signature, description, kind},
#include "fcroutines.inc"
#undef FC_ROUTINE
};
// The count sizes the offset, order and descriptor arrays as well as the routine table. If it
// exceeded the list, the loops below would index past the last row; if it were smaller, the
// routine table would silently drop routines. Adding a row therefore means raising the count with
// it.
static_assert(std::size(routines) == FC_ROUTINE_COUNT);

// The catalogue links an entry to its routine only through the name in the
// signature: lower-cased, it must be the host name.
constexpr bool host_name_matches_signature(const Routine &r) {
    // Views are used because they can be measured and compared in a constant expression. Both
    // refer to the row's literals and copy nothing.
    const std::string_view signature = r.signature, name = r.host_name;
    // The name ends at the first parenthesis: "ABC(x, y)" gives "ABC". Without a parenthesis find
    // returns npos, and substr then takes the whole signature as the name.
    const std::string_view catalogue = signature.substr(0, signature.find('('));
    // Equal lengths are settled first so that the loop can index both views with the same i. It
    // also stops a name that is merely a prefix of the other from matching.
    if (catalogue.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = catalogue[i];
        // Lower-casing is done by hand for A to Z because the library's tolower depends on the
        // locale and is not constexpr. Only the catalogue side is folded: 'F' becomes 'f' and must
        // equal the host's character, so a capital letter in a host name fails the check.
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != name[i]) return false;
    }
    return true;
}
// A mismatch stops the build here, before a catalogue entry that leads to no routine can reach a
// host.
static_assert(std::all_of(std::begin(routines), std::end(routines), host_name_matches_signature),
              "a host name differs from the name in its signature");

// Host names as the host reads them: a length byte, the name, a NUL.
constexpr size_t host_name_pool_size() {
    // Each name costs its length plus 2, for the length byte in front and the NUL behind, so a
    // five-letter name takes 7 bytes. This sum, the offsets and the loop that writes the pool must
    // use the same rule, or the offsets would point into the middle of names.
    size_t size = 0;
    for (const Routine &r : routines) size += std::string_view(r.host_name).size() + 2;
    return size;
}

// Gives the position of each name's length byte, not of its first letter, indexed in catalogue
// order. With names of 3 and 5 letters the first offsets are 0, 5 and 12.
constexpr std::array<size_t, FC_ROUTINE_COUNT> host_name_offsets() {
    std::array<size_t, FC_ROUTINE_COUNT> offsets{};
    size_t at = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        offsets[i] = at;
        at += std::string_view(routines[i].host_name).size() + 2;
    }
    return offsets;
}

// Writes the names back to back into an array of exactly the computed size. As the pool is built
// in a constant expression, writing past its end is a compile error and cannot become memory
// corruption.
constexpr std::array<unsigned char, host_name_pool_size()> host_name_pool() {
    std::array<unsigned char, host_name_pool_size()> pool{};
    size_t at = 0;
    for (const Routine &r : routines) {
        const std::string_view name = r.host_name;
        // The length has one byte, so a host name may have at most 255 characters; 256 would be
        // stored as 0. The NUL written after the letters is not included in it.
        pool[at++] = static_cast<unsigned char>(name.size());
        for (char c : name) pool[at++] = static_cast<unsigned char>(c);
        pool[at++] = '\0';
    }
    return pool;
}

// The pool needs static storage of its own, because the routine table stores addresses of bytes
// inside it. Those addresses are constants and stay valid for as long as the library is loaded.
constexpr auto host_names = host_name_pool();
constexpr auto host_name_at = host_name_offsets();

// The routine table lists the routines sorted by wrapper symbol.
constexpr std::array<size_t, FC_ROUTINE_COUNT> by_wrapper_symbol() {
    // Sorts indexes and leaves the rows where they are, since the descriptors and the name offsets
    // rely on catalogue order. Position i of the result holds the catalogue index of the routine
    // that comes i-th by symbol.
    std::array<size_t, FC_ROUTINE_COUNT> order{};
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [](size_t a, size_t b) {
        // Comparing views compares characters; comparing the raw pointers would compare addresses.
        // The order is by character code with a prefix first, so fcfscfpa precedes fcfscfpae, and
        // fcfseqpr1 precedes fcfseqprx1 because '1' sorts before 'x'.
        return std::string_view(routines[a].wrapper) < std::string_view(routines[b].wrapper);
    });
    return order;
}

constexpr auto rout_order = by_wrapper_symbol();

// The index is a catalogue index, so a sorted position has to go through rout_order first. The
// name pointer addresses the length byte in the pool, which the host needs in order to read the
// name.
constexpr fc_rout_entry rout_entry(size_t i) {
    return {routines[i].wrapper, &host_names[host_name_at[i]], 4,
            static_cast<uint8_t>(routines[i].args), 0};
}

// Expands the index pack into one initializer per routine: rout_entry(rout_order[0]),
// rout_entry(rout_order[1]) and so on. The table is thus complete in a single aggregate
// initialization, with no loop filling it at run time.
template <size_t... I>
constexpr fc_rout make_rout(std::index_sequence<I...>) {
    return {FC_ROUTINE_COUNT, 0, "NULL", {rout_entry(rout_order[I])...}};
}

// constinit makes the build fail if this table ever needs code to initialize it. It is therefore
// ready before any dynamic initialization, however early the host asks for it.
constinit const fc_rout rout = make_rout(std::make_index_sequence<FC_ROUTINE_COUNT>{});

// Hands out the address of the one static table, the same on each call. The caller must not free
// it.
const fc_rout *BDMain2(void * /*extra*/) { return &rout; }

}  // namespace

extern "C" {

constinit const fc_descriptor ext_funcs[FC_ROUTINE_COUNT + 1] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {category, signature, description, kind},
#include "fcroutines.inc"
#undef FC_ROUTINE
    {nullptr, nullptr, nullptr, 0}};

// Both pointers are stored before the table is returned, so they are in place by the time the host
// can call a wrapper it found there.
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

namespace {

// Records some routines take from parallel arrays, in their field order; the
// array the count comes from is named.

// Cash flows in groups: amounts, periods, interests (the count).
bool take_groups(Frame &f, fc::Records<cf_group> &groups) {
    // The 2 counts from zero and picks the third array, the interests, as the one that sets the
    // number of groups. The member order here is the order of the host's cells, so it must not be
    // rearranged to suit the structure.
    return f.records(groups, 2, &cf_group::amount, &cf_group::no_periods, &cf_group::interest);
}

// Unevenly spaced cash flows: amounts, perlens, prates (the count).
bool take_xct(Frame &f, fc::Records<cf_xct> &xct) {
    return f.records(xct, 2, &cf_xct::amount, &cf_xct::perlen, &cf_xct::prate);
}

// A reinvestment schedule: rates (the count) and dates.
bool take_schedule(Frame &f, fc::Records<bond_rate> &schedule) {
    // The 1 also counts from zero, so the schedule takes its length from the second array, the
    // dates. as_date has that array converted as dates, while the rates are read as plain numbers.
    return f.records(schedule, 1, &bond_rate::rate, fc::as_date(&bond_rate::date));
}

}  // namespace

// ---- Lump sums -------------------------------------------------------------

FC_WRAPPER(fcfspvsa) {
    double fut_value, interest, no_periods;
    int speriod_opt, comp_period;
    Frame f(result, args);
    // The order of names in take is the order of the host's cells, and each variable's type
    // selects the conversion. Swapping two names of the same type still compiles but reads the
    // wrong cells. When a conversion fails the wrapper leaves at once, so the calculation never
    // sees variables that were not filled.
    if (!f.take(fut_value, interest, no_periods, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(fspvsa(fut_value, interest, no_periods, speriod_opt, comp_period));
}

FC_WRAPPER(fcfsfvsa) {
    double amount, interest, period, fut_value;
    int speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(amount, interest, period, speriod_opt, comp_period)) return;
    // The result is what the function returns; the fut_value slot is there because the call
    // requires it and is not read. The limit is -1 instead of 0, so a return of -0.5 still counts
    // as a value.
    f.value_if_above_minus_one(fsfvsa(amount, interest, period, &fut_value, speriod_opt, comp_period));
}

FC_WRAPPER(fcfsxvsi) {
    double fut_value, no_periods, pres_value, rate = 0;
    int comp_period;
    Frame f(result, args);
    if (!f.take(fut_value, no_periods, pres_value, comp_period)) return;
    // A growth of more than 100 % a period leaves status 0 with a rate of -1.
    f.value_if_above_minus_one(fsxvsi(fut_value, no_periods, pres_value, &rate, comp_period), rate);
}

FC_WRAPPER(fcfsxvsn) {
    double fut_value, interest, pres_value;
    int speriod_opt, comp_period;
    Frame f(result, args);
    if (!f.take(fut_value, interest, pres_value, speriod_opt, comp_period)) return;
    f.value_if_nonnegative(fsxvsn(fut_value, interest, pres_value, speriod_opt, comp_period));
}

// ---- Present value of payments ---------------------------------------------

FC_WRAPPER(fcfspva) {
    int comp_period, pay_period, no_payments, speriod_opt, timing;
    double interest, amount;
    Frame f(result, args);
    // This order matches the parameters of fspva. The future-value counterpart orders its cells
    // differently, with timing in third place, so the two argument lists cannot be copied from one
    // another.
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
    // The result is the whole number of payments. The remainder is written by the calculation
    // because its parameter list asks for it, and is then dropped.
    f.integer_if_nonnegative(
        fspvn(pres_value, pay_period, amount, interest, comp_period, &remainder, speriod_opt, timing));
}

FC_WRAPPER(fcfspvi) {
    double pres_value, amount, rate = 0;
    int pay_period, no_pays, comp_period, speriod_opt, timing;
    Frame f(result, args);
    if (!f.take(pres_value, pay_period, amount, no_pays, comp_period, speriod_opt, timing)) return;
    // Called in a statement of its own so that rate is written before it is read as the result.
    // Success is judged by the status, which leaves the rate itself free to have either sign.
    const int status = fspvi(pres_value, pay_period, amount, no_pays, comp_period, &rate, speriod_opt, timing);
    f.value_if_status_zero(status, rate);
}

// ---- Future value of deposits ----------------------------------------------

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
    // As with fspvn, the count alone is the result; the balance stored in reached is discarded.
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

// ---- Deferred payments -----------------------------------------------------

FC_WRAPPER(fcfspvda) {
    double disc_rate, amount;
    int no_pays, pay_period, no_periods, speriod_opt, comp_period;
    Frame f(result, args);
    // The discount rate comes first here and the amount fifth, an order that fspvda and fspvdp
    // share with their cells. The two wrappers differ in whether the fifth cell is an amount or a
    // present value.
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

// ---- Loan schedule ---------------------------------------------------------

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
    f.array_if_status_zero(status, rows);
}

// ---- Cash flows, one a period ----------------------------------------------

FC_WRAPPER(fcfscfpa) {
    double interest, value = 0;
    int cflow_period, timing, speriod_opt, comp_period;
    fc::NumArray cash_flows;
    Frame f(result, args);
    if (!f.take(interest, cflow_period, cash_flows, timing, speriod_opt, comp_period)) return;
    // Count and data come from the same converted array, so the calculation cannot be told of more
    // flows than were read. A positive status is accepted here, unlike in the grouped routines
    // below, which demand 0.
    const int status = fscfpa(interest, cash_flows.count, cflow_period, cash_flows.get(), &value, timing,
                              speriod_opt, comp_period);
    f.value_if_status_nonnegative(status, value);
}

FC_WRAPPER(fcfscffa) {
    double interest, value = 0;
    int cflow_period, timing, speriod_opt, comp_period;
    fc::NumArray cash_flows;
    Frame f(result, args);
    // The period cell precedes the interest cell here, the reverse of fcfscfpa. The types differ,
    // so following the other wrapper's order would convert each cell to the wrong type.
    if (!f.take(cflow_period, interest, cash_flows, timing, speriod_opt, comp_period)) return;
    const int status = fscffa(cash_flows.count, cflow_period, interest, cash_flows.get(), &value, timing,
                              speriod_opt, comp_period);
    f.value_if_status_nonnegative(status, value);
}

// ---- Growing payments ------------------------------------------------------

FC_WRAPPER(fcfscfpae) {
    int no_pays, pay_period, timing, speriod_opt, comp_period;
    double interest, amount, growth, value = 0;
    Frame f(result, args);
    if (!f.take(no_pays, pay_period, interest, amount, timing, speriod_opt, comp_period, growth)) return;
    f.value_if_status_nonnegative(
        fscfpae(no_pays, pay_period, interest, amount, &value, timing, speriod_opt, comp_period, growth), value);
}

FC_WRAPPER(fcfscffae) {
    int no_cflows, cflow_period, timing, speriod_opt, comp_period;
    double interest, amount, growth, value = 0;
    Frame f(result, args);
    if (!f.take(no_cflows, cflow_period, interest, amount, timing, speriod_opt, comp_period, growth)) return;
    f.value_if_status_nonnegative(
        fscffae(no_cflows, cflow_period, interest, amount, &value, timing, speriod_opt, comp_period, growth),
        value);
}

// ---- Cash flows in groups --------------------------------------------------

// The groups come from three parallel arrays; `interests` gives the count.
FC_WRAPPER(fcfscfpag) {
    int cflow_period, timing, comp_period;
    double value = 0;
    fc::Records<cf_group> groups;
    Frame f(result, args);
    // The conditions run left to right and each depends on the one before. Taking cflow_period
    // uses cell 0, arrays names cells 1 to 3 counting from zero, take_groups converts them, and
    // the last take continues with cells 4 and 5. Reordering them would shift the cells that are
    // read.
    if (!f.take(cflow_period) || !f.arrays({1, 2, 3}) ||
        !take_groups(f, groups) ||
        !f.take(timing, comp_period))
        return;
    f.value_if_status_zero(fscfpag(groups.count, cflow_period, groups.get(), &value, timing, comp_period), value);
}

FC_WRAPPER(fcfscffag) {
    int cflow_period, timing, comp_period;
    double value = 0;
    fc::Records<cf_group> groups;
    Frame f(result, args);
    if (!f.take(cflow_period) || !f.arrays({1, 2, 3}) ||
        !take_groups(f, groups) ||
        !f.take(timing, comp_period))
        return;
    f.value_if_status_zero(fscffag(groups.count, cflow_period, groups.get(), &value, timing, comp_period), value);
}

// ---- Unevenly spaced cash flows --------------------------------------------

// The records come from three parallel arrays; `prates` gives the count.
FC_WRAPPER(fcfscfpax) {
    int comp_period, timing;
    double value = 0;
    fc::Records<cf_xct> xct;
    Frame f(result, args);
    // The same sequence as for grouped flows: cell 0, then arrays in cells 1 to 3. One number
    // remains, so timing is cell 4.
    if (!f.take(comp_period) || !f.arrays({1, 2, 3}) ||
        !take_xct(f, xct) || !f.take(timing))
        return;
    f.value_if_status_zero(fscfpax(xct.count, comp_period, xct.get(), &value, timing), value);
}

// Not in the routine table: "cfxctfvalue" hands its cells here for the
// rolling reading, and it does not read the sixth cell.
FC_WRAPPER(fcfscffaxs) {
    int timing, comp_period;
    double value = 0;
    fc::Records<cf_xct> xct;
    Frame f(result, args);
    // The arrays come first in this routine, so they are cells 0 to 2, and timing and comp_period
    // are cells 3 and 4.
    if (!f.arrays({0, 1, 2}) || !take_xct(f, xct) ||
        !f.take(timing, comp_period))
        return;
    f.value_if_status_zero(fscffaxs(xct.count, xct.get(), &value, timing, comp_period), value);
}

// `invtmnt` is read first: 1 chooses the rolling reading.
FC_WRAPPER(fcfscffaxl) {
    int timing, comp_period, invtmnt;
    double value = 0;
    fc::Records<cf_xct> xct;
    Frame f(result, args);
    // Position 5 counts from zero, so this reads the sixth cell out of turn. The later takes still
    // start at the first cell, as the arrays at 0 to 2 show.
    if (!f.take_at(5, invtmnt)) return;
    // The original cells are passed on and the other wrapper builds a Frame of its own, starting
    // again from the first cell. Branching before the arrays are converted avoids converting them
    // twice. Any value other than 1, such as 0 or 2, stays with the reading below.
    if (invtmnt == 1) return fcfscffaxs(result, args);
    if (!f.arrays({0, 1, 2}) || !take_xct(f, xct) ||
        !f.take(timing, comp_period))
        return;
    f.value_if_status_zero(fscffaxl(xct.count, xct.get(), &value, timing, comp_period), value);
}

// ---- Cash-flow rate solvers ------------------------------------------------

FC_WRAPPER(fcfscfpi) {
    int cflow_period, timing, speriod_opt, comp_period;
    double seed, pres_value, rate = 0, pv = 0;
    fc::NumArray cash_flows;
    Frame f(result, args);
    if (!f.take(cflow_period, cash_flows, seed, timing, speriod_opt, comp_period, pres_value)) return;
    f.search_value_if_status_zero(fscfpi(cash_flows.count, cflow_period, cash_flows.get(), seed, &rate, &pv, timing,
                                         speriod_opt, comp_period, pres_value),
                                  rate);
}

FC_WRAPPER(fcfscffi) {
    int cflow_period, timing, speriod_opt, comp_period;
    double target, seed, rate = 0, fv = 0;
    fc::NumArray cash_flows;
    Frame f(result, args);
    if (!f.take(target, cflow_period, cash_flows, seed, timing, speriod_opt, comp_period)) return;
    f.search_value_if_status_zero(fscffi(cash_flows.count, target, cflow_period, cash_flows.get(), seed, &fv, &rate,
                                         timing, speriod_opt, comp_period),
                                  rate);
}

// ---- Solving growing payments ----------------------------------------------

FC_WRAPPER(fcfscfpne) {
    int pay_period, comp_period, timing, speriod_opt, n_out = 0;
    double pres_value, amount, interest, growth, rem_out = 0;
    Frame f(result, args);
    if (!f.take(pres_value, pay_period, amount, interest, comp_period, timing, speriod_opt, growth)) return;
    const int status = fscfpne(pres_value, pay_period, amount, interest, comp_period, timing, &n_out, &rem_out,
                               speriod_opt, growth);
    f.search_value_if_status_zero(status, static_cast<double>(n_out));
}

FC_WRAPPER(fcfscffne) {
    int dep_period, comp_period, timing, speriod_opt, n_out = 0;
    double fut_value, amount, interest, growth, fv_out = 0;
    Frame f(result, args);
    if (!f.take(fut_value, dep_period, amount, interest, comp_period, timing, speriod_opt, growth)) return;
    const int status = fscffne(fut_value, dep_period, amount, interest, comp_period, timing, &n_out, &fv_out,
                               speriod_opt, growth);
    f.search_value_if_status_nonnegative(status, static_cast<double>(n_out));
}

FC_WRAPPER(fcfscfppe) {
    int no_pays, pay_period, timing, speriod_opt, comp_period;
    double interest, pres_value, growth, first = 0;
    Frame f(result, args);
    if (!f.take(no_pays, pay_period, interest, pres_value, timing, speriod_opt, comp_period, growth)) return;
    f.search_value_if_status_nonnegative(
        fscfppe(no_pays, pay_period, interest, &first, pres_value, timing, speriod_opt, comp_period, growth),
        first);
}

FC_WRAPPER(fcfscffpe) {
    int no_pay, pay_period, timing, speriod_opt, comp_period;
    double interest, fut_value, growth, first = 0;
    Frame f(result, args);
    if (!f.take(no_pay, pay_period, interest, fut_value, timing, speriod_opt, comp_period, growth)) return;
    f.search_value_if_status_nonnegative(
        fscffpe(no_pay, pay_period, interest, &first, fut_value, timing, speriod_opt, comp_period, growth), first);
}

FC_WRAPPER(fcfscfpie) {
    int cflow_period, no_cflows, comp_period, speriod_opt, timing;
    double pres_value, amount, growth, rate = 0;
    Frame f(result, args);
    if (!f.take(pres_value, cflow_period, amount, no_cflows, comp_period, speriod_opt, timing, growth)) return;
    f.search_value_if_status_zero(
        fscfpie(pres_value, cflow_period, amount, no_cflows, comp_period, speriod_opt, &rate, timing, growth), rate);
}

FC_WRAPPER(fcfscffie) {
    int dep_period, no_deposits, comp_period, speriod_opt, timing;
    double fut_value, amount, growth, rate = 0;
    Frame f(result, args);
    if (!f.take(fut_value, dep_period, amount, no_deposits, comp_period, speriod_opt, timing, growth)) return;
    f.search_value_if_status_zero(
        fscffie(fut_value, dep_period, amount, no_deposits, comp_period, speriod_opt, &rate, timing, growth), rate);
}

// ---- Rates of unevenly spaced flows ----------------------------------------

// The solvers' code for the copy of the caller's rates they could not allocate.
constexpr int xct_no_memory = -19;

// Both report a search that gave up (status 1) as a calculation error, not
// as no convergence: their rule is value_if_status_zero, not the search rule.
FC_WRAPPER(fcfscfpix) {
    int comp_period, timing;
    double seed, pres_value, rate = 0, pv = 0;
    fc::Records<cf_xct> xct;
    Frame f(result, args);
    if (!f.take(comp_period) || !f.arrays({1, 2, 3}) ||
        !take_xct(f, xct) || !f.take(seed, timing, pres_value))
        return;
    // The third argument singles out -19, so that a failed allocation is reported as lack of
    // memory. Any other nonzero status ends as a calculation error.
    f.value_if_status_zero(fscfpix(xct.count, comp_period, xct.get(), seed, &rate, &pv, timing, pres_value), rate,
                           xct_no_memory);
}

FC_WRAPPER(fcfscffix) {
    int comp_period, timing, invtmnt;
    double seed, fut_value, rate = 0, fv = 0;
    fc::Records<cf_xct> xct;
    Frame f(result, args);
    // After the arrays, the four remaining cells are 4 to 7, with invtmnt last. Here it is passed
    // into the calculation; fcfscffaxl instead uses it to choose between two functions.
    if (!f.take(comp_period) || !f.arrays({1, 2, 3}) ||
        !take_xct(f, xct) ||
        !f.take(seed, timing, fut_value, invtmnt))
        return;
    f.value_if_status_zero(
        fscffix(xct.count, comp_period, xct.get(), seed, &rate, &fv, timing, fut_value, invtmnt), rate,
        xct_no_memory);
}

// ---- Date intervals --------------------------------------------------------

FC_WRAPPER(fcfspfd) {
    // The Date type makes take convert these cells as dates, and the calculation receives the
    // plain value inside. Declaring them as ordinary numbers would select a different conversion.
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

FC_WRAPPER(fcfsbnp) {
    double value, return_, cpn_rate, clean_price = 0, accrued_interest = 0;
    int comp_period, cpn_period, cal;
    fc::Date mat_date, pur_date;
    Frame f(result, args);
    if (!f.take(value, return_, comp_period, cpn_rate, cpn_period, mat_date, pur_date, cal)) return;
    // The function's return value is the result. The clean price and accrued interest are computed
    // in the same call but are not handed to the host.
    f.value_if_nonnegative(fsbnp(value, return_, comp_period, cpn_rate, cpn_period, mat_date.value,
                                 pur_date.value, cal, &clean_price, &accrued_interest));
}

FC_WRAPPER(fcfsbny) {
    double value, cpn_rate, price, yield_out = 0;
    int comp_period, cpn_period, cal;
    fc::Date mat_date, pur_date;
    Frame f(result, args);
    if (!f.take(value, cpn_rate, price, comp_period, cpn_period, mat_date, pur_date, cal)) return;
    f.search_value_if_status_nonnegative(
        fsbny(value, cpn_rate, price, comp_period, cpn_period, mat_date.value, pur_date.value, cal, &yield_out),
        yield_out);
}

FC_WRAPPER(fcfsbnps) {
    double value, return_, cpn_rate, est_price = 0;
    int comp_period, cpn_period, cpn_payments;
    Frame f(result, args);
    if (!f.take(value, return_, comp_period, cpn_rate, cpn_period, cpn_payments)) return;
    f.value_if_nonnegative(fsbnps(value, return_, comp_period, cpn_rate, cpn_period, cpn_payments, &est_price));
}

FC_WRAPPER(fcfsbnd) {
    double yld, cpn_rate;
    int comp_period, cpn_period, cpn_payments;
    Frame f(result, args);
    if (!f.take(yld, comp_period, cpn_rate, cpn_period, cpn_payments)) return;
    f.value_if_nonnegative(fsbnd(yld, comp_period, cpn_rate, cpn_period, cpn_payments));
}

FC_WRAPPER(fcfsbncnv) {
    double yld, cpn_rate;
    int comp_period, cpn_period, cpn_payments;
    Frame f(result, args);
    if (!f.take(yld, comp_period, cpn_rate, cpn_period, cpn_payments)) return;
    f.value_if_nonnegative(fsbncnv(yld, comp_period, cpn_rate, cpn_period, cpn_payments));
}

FC_WRAPPER(fcfsbnpc) {
    double yld, cpn_rate, yld_change, price_change = 0, duration = 0, convexity = 0;
    int comp_period, cpn_period, cpn_payments;
    Frame f(result, args);
    if (!f.take(yld, comp_period, cpn_rate, cpn_period, yld_change, cpn_payments)) return;
    // The result is 0 or a whole negative code.
    const double status = fsbnpc(yld, comp_period, cpn_rate, cpn_period, yld_change, cpn_payments,
                                 &price_change, &duration, &convexity);
    // A price change is negative when yields rise, so its sign cannot signal failure and the
    // separate status has to. The cast would turn a fractional code such as -0.5 into 0 and so
    // into success, which is why the codes must be whole. Duration and convexity are not returned.
    f.value_if_status_zero(static_cast<int>(status), price_change);
}

FC_WRAPPER(fcfsbns) {
    double yld, cpn_rate, yld_change, new_price = 0;
    int comp_period, cpn_period, cal;
    fc::Date mat_date, pur_date;
    Frame f(result, args);
    if (!f.take(yld, comp_period, cpn_rate, yld_change, cpn_period, mat_date, pur_date, cal)) return;
    // Results between -1 and 0 are accepted, where the nonnegative rule used for fsbnp would
    // refuse them.
    f.value_if_above_minus_one(fsbns(yld, comp_period, cpn_rate, yld_change, cpn_period, mat_date.value,
                                     pur_date.value, cal, &new_price));
}

// ---- Bonds reinvested at scheduled rates -----------------------------------

// The rates and their change dates become one schedule, its length that of
// the dates. A work schedule the calculation cannot allocate is a memory
// error; every other failure a calculation error, never a price or yield.
constexpr int schedule_no_memory = -10;

FC_WRAPPER(fcfsbnpt) {
    double value, return_, cpn_rate, sprice, clean_price = 0, accrued_interest = 0, coupon_fv = 0;
    int cpn_period, cal, invtmnt;
    fc::Date mat_date, pur_date;
    fc::Records<bond_rate> schedule;
    Frame f(result, args);
    if (!f.take(value, return_, cpn_rate, cpn_period, mat_date, pur_date, cal) || !f.arrays({7, 8}) ||
        !take_schedule(f, schedule) || !f.take(invtmnt, sprice))
        return;
    const double price = fsbnpt(value, return_, cpn_rate, cpn_period, mat_date.value, pur_date.value, cal,
                                &clean_price, &accrued_interest, schedule.get(), schedule.count, invtmnt,
                                &coupon_fv, sprice);
    f.value_if_nonnegative(price, schedule_no_memory);
}

FC_WRAPPER(fcfsbnyt) {
    double value, price, cpn_rate, sprice, coupon_fv = 0, yield_out = 0;
    int cpn_period, cal, invtmnt;
    fc::Date mat_date, pur_date;
    fc::Records<bond_rate> schedule;
    Frame f(result, args);
    if (!f.take(value, price, cpn_rate, cpn_period, mat_date, pur_date, cal) || !f.arrays({7, 8}) ||
        !take_schedule(f, schedule) || !f.take(invtmnt, sprice))
        return;
    const int status = fsbnyt(value, price, cpn_rate, cpn_period, mat_date.value, pur_date.value, cal,
                              schedule.get(), schedule.count, invtmnt, &coupon_fv, sprice, &yield_out);
    f.value_if_status_zero(status, yield_out, schedule_no_memory);
}

// ---- Short-term debt -------------------------------------------------------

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
    // The two rates and the price per 100 are side results of the calculation and are dropped; its
    // return value is the answer.
    f.value_if_nonnegative(fsshdp(fvalue, mat_days, &rate_365, &rate_360, &price_100, disc_rate, cal));
}

// Calendar 1 picks the figure on a 360-day year, any other the 365-day one.
FC_WRAPPER(fcfsshpd) {
    double cost, fvalue, rate_365, rate_360, disc_360;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(cost, mat_days, fvalue, cal)) return;
    const double disc_365 = fsshpd(cost, mat_days, &rate_365, &rate_360, &disc_360, fvalue);
    // The failure test comes before the calendar test because disc_360 has no initial value and
    // may be unset after a failure. If the call returns -1, the condition is false whatever cal
    // is, disc_365 is chosen, and the rule refuses it.
    f.value_if_above_minus_one(disc_365 > -1 && cal == 1 ? disc_360 : disc_365);
}

FC_WRAPPER(fcfsshpy) {
    double cost, fvalue, rate_360, disc_360, disc_365;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(cost, mat_days, fvalue, cal)) return;
    const double rate_365 = fsshpy(cost, mat_days, &rate_360, &disc_360, &disc_365, fvalue);
    // The same guard as in fcfsshpd, this time choosing between two yields. The output slots
    // follow another order here, beginning with rate_360, so the two calls cannot share an
    // argument list.
    f.value_if_above_minus_one(rate_365 > -1 && cal == 1 ? rate_360 : rate_365);
}

FC_WRAPPER(fcfsshyp) {
    double return_, rate_360, rate_365, disc_360, disc_365;
    int mat_days, cal;
    Frame f(result, args);
    if (!f.take(mat_days, return_, cal)) return;
    // The calendar goes to the calculation, which returns the figure that belongs to it, so no
    // choice between the outputs is needed afterwards.
    f.value_if_nonnegative(fsshyp(mat_days, return_, &rate_360, &rate_365, &disc_360, &disc_365, cal));
}

// ---- Equities and options --------------------------------------------------

// The equity and account functions' code for working memory they could not
// allocate.
constexpr int equity_no_memory = -19;

FC_WRAPPER(fcfseqdp) {
    double yld, price, dividend_growth, yield_out = 0;
    int years;
    Frame f(result, args);
    if (!f.take(yld, price, years, dividend_growth)) return;
    // The no-memory code is passed along so that -19 is kept apart from other failures, in the
    // same way as in the exact-timing solvers.
    f.value_if_status_zero(fseqdp(yld, price, &yield_out, years, dividend_growth), yield_out, equity_no_memory);
}

FC_WRAPPER(fcfseqop) {
    double price, call_price, exp_time, discount_rate, variance;
    Frame f(result, args);
    if (!f.take(price, call_price, exp_time, discount_rate, variance)) return;
    f.value_if_nonnegative(fseqop(price, call_price, exp_time, discount_rate, variance));
}

// ---- Asset mix -------------------------------------------------------------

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
    if (!f.at_least(pairs, correlations)) return;
    fc::ResultBuffer out;
    if (!f.buffer(out, 2)) return;
    const int status = fseqpe(assets.count, assets.get(), &out.data[1], &out.data[0], correlations.get());
    f.array_if_status_zero(status, out);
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
    return s.step_status(fseqpr(periods.get(), periods.count, eval_period, irr_out, twr_out, avg_out, stdev_out),
                         equity_no_memory);
}

extern "C" FC_API int fcfseqprx(fc_cell *args, double *irr_out, double *twr_out) noexcept {
    fc::Records<eq_dated_period> periods;
    Frame s(args);
    if (!s.records(periods, 2, &eq_dated_period::contribution, &eq_dated_period::end_balance,
                   fc::as_date(&eq_dated_period::date)))
        return s.failed_with();
    return s.step_status(fseqprx(periods.get(), periods.count, irr_out, twr_out), equity_no_memory);
}

namespace {

// What the two account steps write, and the routine that hands on one of it.
struct EvenAccount {
    // Gathered in a structure so that a member pointer can name one of the measures. All four are
    // computed on each call, whichever of them is wanted.
    double irr = 0, twr = 0, avg = 0, stdev = 0;
};
struct DatedAccount {
    double irr = 0, twr = 0;
};

// `wrapper` names the registered wrapper that calls them.
template <double EvenAccount::*measure>
void even_account(fc_cell *result, fc_cell *args, const char *wrapper = __builtin_FUNCTION()) {
    EvenAccount a;
    Frame f(result, args, wrapper);
    if (!f.arrays({0, 1}) || !f.numbers({2})) return;
    f.value_if_step_succeeded(fcfseqpr(args, &a.irr, &a.twr, &a.avg, &a.stdev), a.*measure);
}

template <double DatedAccount::*measure>
void dated_account(fc_cell *result, fc_cell *args, const char *wrapper = __builtin_FUNCTION()) {
    DatedAccount a;
    Frame f(result, args, wrapper);
    if (!f.arrays({0, 1, 2})) return;
    f.value_if_step_succeeded(fcfseqprx(args, &a.irr, &a.twr), a.*measure);
}

}  // namespace

// The routine table needs a separate exported symbol for each result, so these one-line wrappers
// give the template instances plain C names.
FC_WRAPPER(fcfseqpr1) { even_account<&EvenAccount::irr>(result, args); }
FC_WRAPPER(fcfseqpr2) { even_account<&EvenAccount::twr>(result, args); }
FC_WRAPPER(fcfseqpr3) { even_account<&EvenAccount::avg>(result, args); }
FC_WRAPPER(fcfseqpr4) { even_account<&EvenAccount::stdev>(result, args); }
FC_WRAPPER(fcfseqprx1) { dated_account<&DatedAccount::irr>(result, args); }
FC_WRAPPER(fcfseqprx2) { dated_account<&DatedAccount::twr>(result, args); }

// ---- Normal probabilities --------------------------------------------------

FC_WRAPPER(fcfsstp) {
    double zscore;
    Frame f(result, args);
    if (!f.take(zscore)) return;
    // The probability is passed on without a success rule, because the calculation reports no
    // status.
    f.unchecked(fsstp(zscore));
}

FC_WRAPPER(fcfsstz) {
    double prob, zscore = 0;
    Frame f(result, args);
    if (!f.take(prob)) return;
    f.search_value_if_status_zero(fsstz(prob, &zscore), zscore);
}

// ---- Series statistics -----------------------------------------------------

// One smoothed value for each window of the weights' length in the series.
FC_WRAPPER(fcfsstar) {
    fc::NumArray series, weights;
    Frame f(result, args);
    if (!f.take(series, weights)) return;
    fc::ResultBuffer smoothed;
    if (!f.buffer(smoothed, series.count - weights.count + 1)) return;
    const int status = fsstar(series.get(), smoothed.column(0), weights.get(), weights.count, series.count);
    // -19: no memory for the transform, and too much work without it.
    f.array_if_status_nonnegative(status, smoothed, -19);
}

// The regressions read as many indexes as there are stocks.
FC_WRAPPER(fcfsstr1) {
    fc::NumArray indexes, stocks;
    double beta_error, correlation, std_error;
    Frame f(result, args);
    if (!f.take(indexes, stocks) || !f.at_least(stocks.count, indexes)) return;
    fc::ResultBuffer alpha_beta;
    if (!f.buffer(alpha_beta, 2)) return;
    double *const out = alpha_beta.column(0);
    const int status = fsstr(indexes.get(), stocks.get(), stocks.count, &out[0], &out[1], &beta_error,
                             &correlation, &std_error);
    f.array_if_status_zero(status, alpha_beta);
}

FC_WRAPPER(fcfsstr2) {
    fc::NumArray indexes, stocks;
    double alpha, beta, beta_error;
    Frame f(result, args);
    if (!f.take(indexes, stocks) || !f.at_least(stocks.count, indexes)) return;
    fc::ResultBuffer fit;
    if (!f.buffer(fit, 2)) return;
    double *const out = fit.column(0);
    const int status = fsstr(indexes.get(), stocks.get(), stocks.count, &alpha, &beta, &beta_error, &out[0],
                             &out[1]);
    f.array_if_status_zero(status, fit);
}

// ---- Fractions -------------------------------------------------------------

// The numerator is the result; it stays negative when the denominator is
// refused (the returned value cannot tell: -1.0 is also a rounding of -1).
FC_WRAPPER(fcfsrnf) {
    int denominator, rounding, numerator = -1;
    double decimal;
    Frame f(result, args);
    if (!f.take(denominator, decimal, rounding)) return;
    fsrnf(denominator, decimal, rounding, &numerator);
    f.integer_if_nonnegative(numerator);
}

// ---- Depreciation ----------------------------------------------------------

FC_WRAPPER(fcfsdpfy) {
    int fy_conv, month;
    Frame f(result, args);
    if (!f.take(fy_conv, month)) return;
    f.unchecked(fsdpfy(fy_conv, month));
}

namespace {

// Entries of a schedule over `life` years, ceil(life) + 1. A life the
// calculation refuses gets none, one too long for an int more than the host
// can hold.
int schedule_entries(double life) {
    // Adding 1 before rounding up gives the same as ceil(life) + 1: a life of 5 needs 6 entries,
    // and so does one of 4.5.
    const double entries = std::ceil(life + 1);
    // Written as a negated comparison so that a NaN, for which every ordering comparison is false,
    // also yields 0. A life of -1 gives 0 entries and ends here too.
    if (!(entries >= 1)) return 0;
    // The limit is compared as a double before the cast, since converting a number too large for
    // an int is undefined. A life of 3,000,000,000 thus yields the largest int.
    return entries < std::numeric_limits<int>::max() ? static_cast<int>(entries)
                                                     : std::numeric_limits<int>::max();
}

}  // namespace

FC_WRAPPER(fcfsdpsl) {
    double life, cost;
    int fy_conv, month;
    Frame f(result, args);
    if (!f.take(life, fy_conv, cost, month)) return;
    fc::ResultBuffer schedule;
    if (!f.buffer(schedule, schedule_entries(life))) return;
    f.array_if_status_zero(fsdpsl(life, fy_conv, cost, schedule.column(0), month), schedule);
}

FC_WRAPPER(fcfsdpsy) {
    double life, cost;
    int fy_conv, month;
    Frame f(result, args);
    if (!f.take(life, fy_conv, cost, month)) return;
    fc::ResultBuffer schedule;
    if (!f.buffer(schedule, schedule_entries(life))) return;
    f.array_if_status_nonnegative(fsdpsy(life, fy_conv, cost, schedule.column(0), month), schedule);
}

FC_WRAPPER(fcfsdpdb) {
    double life, cost, decl_rate;
    int fy_conv, conversion, month;
    Frame f(result, args);
    if (!f.take(life, fy_conv, cost, conversion, month, decl_rate)) return;
    fc::ResultBuffer schedule;
    if (!f.buffer(schedule, schedule_entries(life))) return;
    f.array_if_status_zero(fsdpdb(life, fy_conv, cost, schedule.column(0), conversion, month, decl_rate), schedule);
}

// ---- Inventory -------------------------------------------------------------

FC_WRAPPER(fcfsineo) {
    double cost, carry_cost;
    int demand;
    Frame f(result, args);
    if (!f.take(cost, demand, carry_cost)) return;
    // The order quantity is returned as a whole number, and a negative one is taken as a failure.
    f.integer_if_nonnegative(fsineo(cost, demand, carry_cost));
}

FC_WRAPPER(fcfsinsl) {
    int quantity, reorder;
    double av_demand, stndev_demand;
    Frame f(result, args);
    if (!f.take(quantity, av_demand, stndev_demand, reorder)) return;
    // Unlike the order quantity, this result is a double and keeps its fraction.
    f.value_if_nonnegative(fsinsl(quantity, av_demand, stndev_demand, reorder));
}

// The reorder point the calculation also finds is not part of the result.
FC_WRAPPER(fcfsinss) {
    double av_demand, stndev_demand, risk;
    int reorder_point;
    Frame f(result, args);
    if (!f.take(av_demand, stndev_demand, risk)) return;
    f.integer_if_nonnegative(fsinss(av_demand, stndev_demand, risk, &reorder_point));
}

// ---- Rows of a column call -------------------------------------------------

namespace fc {
namespace {

// The rows of a column call of a routine that takes no list and gives a
// number, its wrapper written into the loop: the row's cells are `cells`,
// those at `numbers` taking each row's value from `columns`. The wrapper is
// the host call's own, so each row gives what the host call gives; written
// into the loop, it is not called through a pointer and its frame's setup
// and checks become part of the loop.
template <fc_wrapper Wrapper>
[[gnu::flatten]] void wrapper_number_rows(const fc_cell *cells, int args, const int *numbers, int number_count,
                                          const double *const *columns, int64_t first, int64_t last, double *values) {
    fc_cell row[FC_ROUTINE_MAX_ARGS];
    std::copy(cells, cells + args, row);
    // Where each row's numbers go, found once: indexing the cells anew in
    // every row cost a tenth of a loan payment's time.
    double *slots[FC_ROUTINE_MAX_ARGS];
    for (int k = 0; k < number_count; ++k) slots[k] = &row[numbers[k]].v.number;
    for (int64_t r = first; r < last; ++r) {
        for (int k = 0; k < number_count; ++k) *slots[k] = columns[k][r];
        fc_cell result;
        Wrapper(&result, row);
        values[r - first] = result.tag == FC_TAG_NUMBER ? result.v.number : std::numeric_limits<double>::quiet_NaN();
    }
}

// The loop for a routine, or null for one that takes a list or gives an
// array (the column call's general loop serves those).
template <fc_wrapper Wrapper>
constexpr NumberRows number_rows_of(int kind, std::string_view arguments) {
    return kind == FC_KIND_NUMBER && arguments.find("array") == std::string_view::npos ? &wrapper_number_rows<Wrapper>
                                                                                       : nullptr;
}

}  // namespace

extern const NumberRows number_rows[FC_ROUTINE_COUNT] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    number_rows_of<wrapper>(kind, arguments),
#include "fcroutines.inc"
#undef FC_ROUTINE
};

}  // namespace fc
