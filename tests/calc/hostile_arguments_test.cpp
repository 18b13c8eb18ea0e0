// Hostile arguments for the rate conversions, lump sums, annuities, the
// schedule, the even cash-flow series and the calendar functions. The
// machinery and the rules are in hostile.h; other families add their rows in
// files of their own.
#include "hostile.h"

#include <algorithm>
#include <ctime>

#include "fincalc.h"

// Checks how the library's calculation functions take bad arguments, one generated test per
// function. Each table row pairs a valid argument list with a lambda that makes the call and turns
// the function's own return convention into an Outcome. The instantiations at the end wrap the
// rows as cases, and this body hands each case to the sweep, which runs the baseline first and
// then the variants with one argument replaced. Cases keep pointers to their rows, so the tables
// must live as long as the tests. Lambdas read arguments by position; the names serve for labels
// and NaN codes.
TEST_P(HostileArguments, FailCleanlyOrSucceedWithNumbers) { hostile::sweep(GetParam()); }

namespace {

using hostile::Args;
using hostile::count;
using hostile::count_or_code;
using hostile::date_or_err;
using hostile::integer;
using hostile::real;
using hostile::reals;
using hostile::status;
using hostile::text;
using hostile::value_or_code;

// ---- Rate conversions and lump sums ------------------------------------------

const hostile::Row kLumpSumRows[] = {
    {"fsippp", {integer("comp_period", 4), integer("pay_period", 12)},
     [](const Args &a) { return value_or_code(fsippp(a[0].i, a[1].i)); }},
    {"fsirtc", {real("rate", 0.12), integer("comp_period", 12), integer("pay_period", 12)},
     [](const Args &a) { return hostile::conversion(fsirtc(a[0].r, a[1].i, a[2].i)); },
     {{"rate", -1}}},
    {"fsirtp", {real("rate", 0.12), integer("comp_period", 12)},
     [](const Args &a) { return hostile::conversion(fsirtp(a[0].r, a[1].i)); },
     {{"rate", -1}}},
    {"fsirt", {real("rate", 0.12), integer("comp_period", 12)},
     [](const Args &a) { return hostile::conversion(fsirt(a[0].r, a[1].i)); },
     {{"rate", -1}}},
    {"fsirs", {real("rate", 0.01), integer("comp_period", 12)},
     [](const Args &a) { return hostile::conversion(fsirs(a[0].r, a[1].i)); },
     {{"rate", -1}}},
    {"fsspoe", {integer("comp_period", 4), integer("pay_period", 12)},
     [](const Args &a) { return status(fsspoe(a[0].i, a[1].i)); }},
    // The two accumulation factors check nothing (their codes are meant to
    // lie from 1 up to the payment code): only crashes and hangs are looked
    // for.
    {"fsapcp",
     {integer("comp_period", 4), integer("pay_period", 12), real("rate", 0.03), integer("timing", 0)},
     [](const Args &a) { return hostile::unchecked(fsapcp(a[0].i, a[1].i, a[2].r, a[3].i)); },
     {},
     true},
    {"fsapcpp",
     {integer("comp_period", 4), integer("pay_period", 12), real("rate", 0.03), integer("timing", 0),
      integer("count", 2)},
     [](const Args &a) {
         // The last argument is an integer rather than a count, so it is swept with INT_MAX too:
         // no array depends on it. Although nothing is checked about the value, a call longer than
         // a second is still reported.
         return hostile::unchecked(fsapcpp(a[0].i, a[1].i, a[2].r, a[3].i, a[4].i));
     },
     {},
     true},
    {"fspvsa",
     {real("fut_value", 1000), real("interest", 0.12), real("no_periods", 12.5),
      integer("speriod_opt", 1), integer("comp_period", 12)},
     [](const Args &a) { return value_or_code(fspvsa(a[0].r, a[1].r, a[2].r, a[3].i, a[4].i)); },
     {{"fut_value", -1}, {"interest", -1}, {"no_periods", -1}}},
    {"fsfvsa",
     {real("amount", 1000), real("interest", 0.12), real("period", 12.5),
      integer("speriod_opt", 1), integer("comp_period", 12)},
     [](const Args &a) {
         // Starts at zero so that the claim holds a defined number even if the call returns
         // without writing it.
         double fut_value = 0;
         const double v = fsfvsa(a[0].r, a[1].r, a[2].r, &fut_value, a[3].i, a[4].i);
         // A NaN in v is not >= 0, so it counts as a failure whose code is NaN, and the sweep
         // reports it as no code. The claim on fut_value is looked at only when v is zero or more.
         return value_or_code(v, {{"fut_value", fut_value}});
     },
     {{"amount", -1}, {"interest", -1}, {"period", -1}}},
    {"fsxvsi",
     {real("fut_value", 2000), real("no_periods", 32), real("pres_value", 1000),
      integer("comp_period", 4)},
     [](const Args &a) {
         // The rate comes back through the pointer and the return value is only a status, so a NaN
         // rate can be noticed solely through the claim made below.
         double rate = 0;
         const int s = fsxvsi(a[0].r, a[1].r, a[2].r, &rate, a[3].i);
         // Only 0 is success. For a NaN argument a positive status would not do either, since the
         // sweep wants a negative code, here -1.
         return status(s, {{"rate", rate}});
     },
     {{"fut_value", -1}, {"no_periods", -1}, {"pres_value", -1}}},
    {"fsxvsn",
     {real("fut_value", 2000), real("interest", 0.12), real("pres_value", 1000),
      integer("speriod_opt", 1), integer("comp_period", 12)},
     [](const Args &a) { return value_or_code(fsxvsn(a[0].r, a[1].r, a[2].r, a[3].i, a[4].i)); },
     {{"fut_value", -1}, {"interest", -1}, {"pres_value", -1}}},
};

// ---- Annuities and the schedule ----------------------------------------------

const hostile::Row kAnnuityRows[] = {
    {"fspva",
     {integer("comp_period", 4), integer("pay_period", 12), integer("no_payments", 14),
      real("interest", 0.12), real("amount", 100), integer("speriod_opt", 1), integer("timing", 0)},
     [](const Args &a) {
         // Every Arg has both an r and an i, so reading the wrong one compiles and quietly yields
         // 0; the member must match the kind in the baseline. With five integers at four values
         // and two reals at three, this row makes 26 calls besides the baseline.
         return value_or_code(fspva(a[0].i, a[1].i, a[2].i, a[3].r, a[4].r, a[5].i, a[6].i));
     },
     {{"interest", -1}, {"amount", -1}}},
    {"fspvp",
     {integer("comp_period", 4), integer("pay_period", 12), integer("no_pays", 14),
      real("interest", 0.12), real("pres_value", 1000), integer("speriod_opt", 1),
      integer("timing", 1)},
     [](const Args &a) {
         return value_or_code(fspvp(a[0].i, a[1].i, a[2].i, a[3].r, a[4].r, a[5].i, a[6].i));
     },
     {{"interest", -1}, {"pres_value", -1}}},
    {"fspvn",
     {real("pres_value", 1000), integer("pay_period", 12), real("amount", 100),
      real("interest", 0.12), integer("comp_period", 4), integer("speriod_opt", 1),
      integer("timing", 0)},
     [](const Args &a) {
         // The function returns an int, which cannot hold a NaN, so the remainder is the one place
         // where a NaN could come out.
         double remainder = 0;
         const int n = fspvn(a[0].r, a[1].i, a[2].r, a[3].r, a[4].i, &remainder, a[5].i, a[6].i);
         // A count of 0 is also a success, and the remainder must then be a number as well.
         return count_or_code(n, {{"remainder", remainder}});
     },
     {{"pres_value", -1}, {"amount", -1}, {"interest", -1}}},
    {"fspvi",
     {real("pres_value", 1000), integer("pay_period", 12), real("amount", 100),
      integer("no_pays", 12), integer("comp_period", 12), integer("speriod_opt", 0),
      integer("timing", 0)},
     [](const Args &a) {
         // The rate pointer goes before speriod_opt here but after it in fsfvi, so the two calls
         // cannot be copied from each other.
         double rate = 0;
         const int s = fspvi(a[0].r, a[1].i, a[2].r, a[3].i, a[4].i, &rate, a[5].i, a[6].i);
         return status(s, {{"rate", rate}});
     },
     {{"pres_value", -1}, {"amount", -1}}},
    {"fsfva",
     {integer("dep_period", 12), integer("no_deposits", 14), integer("timing", 1),
      real("amount", 100), real("interest", 0.12), integer("speriod_opt", 1),
      integer("comp_period", 4)},
     [](const Args &a) {
         return value_or_code(fsfva(a[0].i, a[1].i, a[2].i, a[3].r, a[4].r, a[5].i, a[6].i));
     },
     {{"amount", -1}, {"interest", -1}}},
    {"fsfvp",
     {real("fut_value", 1300), integer("dep_period", 12), integer("deposits", 14),
      real("interest", 0.12), integer("comp_period", 4), integer("speriod_opt", 1),
      integer("timing", 0)},
     [](const Args &a) {
         return value_or_code(fsfvp(a[0].r, a[1].i, a[2].i, a[3].r, a[4].i, a[5].i, a[6].i));
     },
     {{"fut_value", -1}, {"interest", -1}}},
    {"fsfvn",
     {real("fut_value", 1300), integer("dep_period", 12), real("amount", 100),
      real("interest", 0.12), integer("comp_period", 4), integer("speriod_opt", 1),
      integer("timing", 0)},
     [](const Args &a) {
         // Claimed along with the count, so a count of 0 or more with a NaN in reached is
         // reported.
         double reached = 0;
         const int n = fsfvn(a[0].r, a[1].i, a[2].r, a[3].r, a[4].i, &reached, a[5].i, a[6].i);
         return count_or_code(n, {{"reached", reached}});
     },
     {{"fut_value", -1}, {"amount", -1}, {"interest", -1}}},
    {"fsfvi",
     {real("fut_value", 1300), integer("dep_period", 12), real("amount", 100),
      integer("cash_flows", 12), integer("comp_period", 12), integer("speriod_opt", 0),
      integer("timing", 0)},
     [](const Args &a) {
         // Here the pointer stands between a[5] and a[6]; the baseline lists only the inputs, so
         // its positions do not match the parameter positions from that point on.
         double rate = 0;
         const int s = fsfvi(a[0].r, a[1].i, a[2].r, a[3].i, a[4].i, a[5].i, &rate, a[6].i);
         return status(s, {{"rate", rate}});
     },
     {{"fut_value", -1}, {"amount", -1}}},
    {"fspvda",
     {real("disc_rate", 0.12), integer("no_pays", 12), integer("pay_period", 12),
      integer("no_periods", 7), real("amount", 100), integer("speriod_opt", 1),
      integer("comp_period", 4)},
     [](const Args &a) {
         return value_or_code(fspvda(a[0].r, a[1].i, a[2].i, a[3].i, a[4].r, a[5].i, a[6].i));
     },
     {{"disc_rate", -1}, {"amount", -1}}},
    {"fspvdp",
     {real("disc_rate", 0.12), integer("no_pays", 12), integer("pay_period", 12),
      integer("no_periods", 7), real("pres_value", 1000), integer("speriod_opt", 1),
      integer("comp_period", 4)},
     [](const Args &a) {
         return value_or_code(fspvdp(a[0].r, a[1].i, a[2].i, a[3].i, a[4].r, a[5].i, a[6].i));
     },
     {{"disc_rate", -1}, {"pres_value", -1}}},
    {"fspvpc",
     {integer("comp_period", 12), integer("pay_period", 12), count("no_pays", 3),
      real("interest", 0.12), real("pres_value", 1000), integer("timing", 1),
      real("amount", 336.65), integer("decimals", 0)},
     [](const Args &a) {
         // The arrays follow the swept count: 3 gives three rows, while 0, -1 and INT_MIN give
         // one, so a negative count is never cast to a huge size and data() points at a real
         // element. INT_MAX does not occur because no_pays is a count.
         const std::size_t n = static_cast<std::size_t>(std::max(a[2].i, 1));
         // The elements start at zero, so a row the call leaves unwritten reads as 0 and not as a
         // NaN.
         std::vector<double> ip(n), pp(n), bal(n);
         const int s = fspvpc(a[0].i, a[1].i, a[2].i, a[3].r, a[4].r, a[5].i, a[6].r, ip.data(),
                              pp.data(), bal.data(), a[7].i);
         // Each row adds three claims, nine for the baseline's three payments, labelled with the
         // index so that a report names the exact element.
         hostile::Claims rows;
         for (std::size_t j = 0; j < n; ++j) {
             rows.emplace_back("interest_part[" + std::to_string(j) + "]", ip[j]);
             rows.emplace_back("principal_part[" + std::to_string(j) + "]", pp[j]);
             rows.emplace_back("balance[" + std::to_string(j) + "]", bal[j]);
         }
         return status(s, rows);
     },
     {{"interest", -1}, {"pres_value", -1}, {"amount", -1}}},
};

// ---- Even cash-flow series ---------------------------------------------------

const hostile::Row kEvenSeriesRows[] = {
    {"fscfpa",
     {real("interest", 0.12), count("no_cflows", 4), integer("cflow_period", 12),
      reals("cash_flows", {100, -50, 100, 200}), integer("timing", 0), integer("speriod_opt", 1),
      integer("comp_period", 4)},
     [](const Args &a) {
         // The array has four elements and no_cflows must not exceed that, hence its kind count.
         // Each element is replaced by NaN and both infinities in turn, making twelve calls. No
         // code is named for cash_flows, so any negative whole code is accepted for a NaN there.
         double result = 0;
         const int s = fscfpa(a[0].r, a[1].i, a[2].i, a[3].v.data(), &result, a[4].i, a[5].i,
                              a[6].i);
         return status(s, {{"result", result}});
     },
     {{"interest", -1}}},
    {"fscffa",
     {count("no_cflows", 4), integer("cflow_period", 12), real("interest", 0.12),
      reals("cash_flows", {100, -50, 100, 200}), integer("timing", 1), integer("speriod_opt", 1),
      integer("comp_period", 4)},
     [](const Args &a) {
         // The count comes first and the interest third in this function, unlike fscfpa. The array
         // keeps its four elements when the count is swept down to 0 or below.
         double result = 0;
         const int s = fscffa(a[0].i, a[1].i, a[2].r, a[3].v.data(), &result, a[4].i, a[5].i,
                              a[6].i);
         return status(s, {{"result", result}});
     },
     {{"interest", -1}}},
};

// ---- Calendar, periods between dates, stepping and parsing --------------------

// A record with the given fields set and the rest zero.
std::tm record(int year, int mon, int mday, int yday) {
    // The fields follow the C library: years since 1900, months and days of the year from 0, days
    // of the month from 1. So 124 is 2024, month 2 is March, and day 59 of 2024 is 29 February.
    std::tm t{};
    t.tm_year = year;
    t.tm_mon = mon;
    t.tm_mday = mday;
    t.tm_yday = yday;
    return t;
}

// Rows with only integers and no claims never receive a NaN, so their variants may succeed or fail
// as they like; what is held against them is a crash or a slow call. The baseline must still
// succeed.
const hostile::Row kCalendarRows[] = {
    {"fspfly", {integer("year", 2024)}, [](const Args &a) { return count_or_code(fspfly(a[0].i)); }},
    {"fsdim", {integer("year", 2024), integer("month", 2)},
     [](const Args &a) {
         // Integer out-parameters are not claimed, since an int cannot be NaN; they only give the
         // call somewhere to write.
         int before = 0, in_year = 0;
         return count_or_code(fsdim(a[0].i, a[1].i, &before, &in_year));
     }},
    {"fsdtjul", {integer("tm_year", 124), integer("tm_mon", 2), integer("tm_mday", 1)},
     [](const Args &a) {
         // A new record is built for every call, so whatever a call does to it cannot reach the
         // next variant.
         std::tm t = record(a[0].i, a[1].i, a[2].i, 0);
         return count_or_code(fsdtjul(&t));
     }},
    {"fsdfjul", {integer("tm_year", 124), integer("tm_yday", 59)},
     [](const Args &a) {
         // Only the year and the day of the year are set; month and day of the month stay 0.
         std::tm t = record(a[0].i, 0, 0, a[1].i);
         return count_or_code(fsdfjul(&t));
     }},
    {"fsdofw", {integer("tm_year", 124), integer("tm_yday", 59), integer("abbreviated", 1)},
     [](const Args &a) {
         std::tm t = record(a[0].i, 0, 0, a[1].i);
         // Room for nine letters and the NUL, as many as Wednesday needs. The abbreviated flag is
         // swept as well, so the buffer cannot be sized for a short name.
         char name[10];
         return count_or_code(fsdofw(&t, name, a[2].i));
     }},
    {"fsdtmo", {integer("year", 2024), integer("day_of_year", 60)},
     [](const Args &a) {
         int day = 0, in_year = 0, in_month = 0;
         return count_or_code(fsdtmo(a[0].i, a[1].i, &day, &in_year, &in_month));
     }},
    {"fstdte3",
     {integer("tm_year", 124), integer("tm_mon", 1), integer("tm_mday", 29),
      integer("tm_yday", 59)},
     [](const Args &a) {
         // The baseline describes 29 February 2024 twice, by month and day and by day of the year.
         // Replacing one field makes the two disagree: tm_yday=0 says 1 January beside an
         // unchanged 29 February.
         std::tm t = record(a[0].i, a[1].i, a[2].i, a[3].i);
         return count_or_code(fstdte3(&t));
     }},
    {"fstdte4", {integer("date", 20240229)},
     [](const Args &a) {
         std::tm t{};
         return count_or_code(fstdte4(&t, a[0].i));
     }},
    {"fspfd", {integer("start_date", 20240115), integer("end_date", 20241020), integer("periods", 4)},
     [](const Args &a) { return value_or_code(fspfd(a[0].i, a[1].i, a[2].i)); }},
    {"fspf3", {integer("start_date", 20240131), integer("end_date", 20240331), integer("periods", 12)},
     [](const Args &a) { return value_or_code(fspf3(a[0].i, a[1].i, a[2].i)); }},
    {"fspfdm",
     {integer("start_year", 2023), integer("end_year", 2023), integer("start_month", 3),
      integer("end_month", 5), integer("start_day", 29), integer("end_day", 31),
      integer("start_month_length", 31)},
     [](const Args &a) {
         // The month length is an argument of its own, so the sweep also passes lengths that
         // contradict start_month.
         return value_or_code(fspfdm(a[0].i, a[1].i, a[2].i, a[3].i, a[4].i, a[5].i, a[6].i));
     }},
    {"fsyart", {real("total_return", 0.21), integer("start_date", 20000101), integer("end_date", 20020101)},
     [](const Args &a) {
         // The success test is written out below because the shared helper for conversions knows
         // other codes. A NaN result differs from both codes, so it counts as success and is then
         // caught as a NaN claim.
         double years = 0;
         const double v = fsyart(a[0].r, a[1].i, a[2].i, &years);
         // A rate may be negative: the codes are -1 and -2.
         hostile::Outcome o{v != -1 && v != -2, v, {{"result", v}, {"years", years}}};
         return o;
     },
     {{"total_return", -2}}},
    {"fsdtpp", {integer("date", 20240115), real("n", 1.5), integer("frequency", 2)},
     [](const Args &a) {
         // Must start at 0, because 0 is read as success and any other value as the failure code.
         int err = 0;
         const int d = fsdtpp(a[0].i, a[1].r, a[2].i, &err);
         return date_or_err(d, err);
     }},
    {"fsdtpd", {integer("year", 2024), integer("month", 2), integer("day", 28), real("days", -1.5)},
     [](const Args &a) {
         // No code is named for days, so a NaN there may set err to any negative number.
         int err = 0;
         const int d = fsdtpd(a[0].i, a[1].i, a[2].i, a[3].r, &err);
         return date_or_err(d, err);
     }},
    {"fsdtpa", {integer("year", 2024), integer("month", 1), integer("day", 15), real("years", 1.5)},
     [](const Args &a) {
         // For a NaN in years, err must end up as exactly -4; -1 would be reported as differing
         // from the documented code.
         int err = 0;
         const int d = fsdtpa(a[0].i, a[1].i, a[2].i, a[3].r, &err);
         return date_or_err(d, err);
     },
     {{"years", -4}}},
    {"fsdtpm", {integer("year", 2024), integer("month", 1), integer("day", 31), real("months", 1.5)},
     [](const Args &a) {
         int err = 0;
         const int d = fsdtpm(a[0].i, a[1].i, a[2].i, a[3].r, &err);
         return date_or_err(d, err);
     },
     {{"months", -4}}},
    {"fsdtpmn", {integer("date", 20240331), integer("months", 13)},
     [](const Args &a) {
         // The months are an int here, so unlike fsdtpmnd this row has no NaN variant.
         int err = 0;
         const int d = fsdtpmn(a[0].i, a[1].i, &err);
         return date_or_err(d, err);
     }},
    {"fsdtpmnd", {integer("date", 20240331), real("months", -1.5)},
     [](const Args &a) {
         int err = 0;
         const int d = fsdtpmnd(a[0].i, a[1].r, &err);
         return date_or_err(d, err);
     },
     {{"months", -4}}},
    {"fsdtps",
     {integer("year", 2024), integer("month", 1), integer("day", 15), real("n", 2.25),
      integer("step", 3)},
     [](const Args &a) {
         int err = 0;
         const int d = fsdtps(a[0].i, a[1].i, a[2].i, a[3].r, a[4].i, &err);
         return date_or_err(d, err);
     },
     {{"n", -4}}},
    {"fsdtpsn", {integer("date", 20240715), real("n", -1.5), integer("step", 6)},
     [](const Args &a) {
         // The date is a single number, year, month and day in one, so the sweep replaces it
         // whole; fsdtps takes the three parts separately.
         int err = 0;
         const int d = fsdtpsn(a[0].i, a[1].r, a[2].i, &err);
         return date_or_err(d, err);
     },
     {{"n", -4}}},
    {"fsdteprs", {text("format", "b d, Y I:M p"), text("text", "Sept 5, 2024 12:30 AM")},
     [](const Args &a) {
         // Both the format and the text are swept, five texts each. Their labels are list
         // positions, such as format=text3, so reordering the hostile texts changes what a known
         // failure refers to.
         std::tm t{};
         return count_or_code(fsdteprs(&t, a[0].s.c_str(), a[1].s.c_str()));
     }},
    {"fsgetint", {integer("max_digits", 5), text("str", "ab-12x")},
     [](const Args &a) {
         // The separator is fixed in the call and is not swept. The result is one int, so
         // max_digits may be swept with INT_MAX without any buffer to match.
         int value = 0;
         return count_or_code(fsgetint(&value, a[0].i, a[1].s.c_str(), '-'));
     }},
    {"fsgetalp", {integer("max_letters", 3), text("str", "  January")},
     [](const Args &a) {
         // Room as the header asks: max_letters + 1, or the text's length + 1.
         const std::size_t room =
             std::min<std::size_t>(static_cast<std::size_t>(std::max(a[0].i, 1)) + 1,
                                   a[1].s.size() + 1);
         // The buffer has exactly the required room: 4 for the baseline, 10 when max_letters is
         // INT_MAX (nine characters and the NUL), 2 when it is 0 or negative, 1 for an empty text.
         // Widening before adding 1 keeps INT_MAX from overflowing.
         std::vector<char> out(room);
         return count_or_code(fsgetalp(out.data(), a[0].i, a[1].s.c_str()));
     }},
};

// Calls the sweep finds at fault, by function and substituted argument.
}  // namespace

// Without a second argument no failure is tolerated. The function name becomes the test name, so a
// function may have only one row in a table.
INSTANTIATE_TEST_SUITE_P(LumpSums, HostileArguments, hostile::cases(kLumpSumRows),
                         hostile::case_name);
INSTANTIATE_TEST_SUITE_P(Annuities, HostileArguments, hostile::cases(kAnnuityRows),
                         hostile::case_name);
// The prefix, EvenSeries here, must differ from that of the other instantiations of this suite.
INSTANTIATE_TEST_SUITE_P(EvenSeries, HostileArguments,
                         hostile::cases(kEvenSeriesRows), hostile::case_name);
// To tolerate a failure, pass a Known array as second argument. Entries are matched by function
// name against the rows of the same table only, so an entry must go with the table that holds its
// function.
INSTANTIATE_TEST_SUITE_P(Calendar, HostileArguments, hostile::cases(kCalendarRows),
                         hostile::case_name);
