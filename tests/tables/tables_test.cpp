// The routine table and the catalogue as a host reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fchost.h"

namespace {

// The layout hosts are built against: 32-bit pointers give exactly these
// sizes and offsets; wider pointers keep the same fields, naturally aligned.
static_assert(sizeof(fc_cell) == 24 && offsetof(fc_cell, tag) == 16);
#if UINTPTR_MAX == 0xffffffffu
// 71 entries of 12 bytes follow an 8-byte header: 8 + 71 * 12 = 860. Adding a routine changes this
// number along with every 71 in the tests below.
static_assert(sizeof(fc_rout) == 860);
static_assert(offsetof(fc_rout, pack_text) == 4 && offsetof(fc_rout, entries) == 8);
// The wrapper and host name pointers take bytes 0 to 7, type and args one byte each, and reserved
// starts at 10, so the entry fills 12 bytes.
static_assert(sizeof(fc_rout_entry) == 12 && offsetof(fc_rout_entry, host_name) == 4 &&
              offsetof(fc_rout_entry, type) == 8 && offsetof(fc_rout_entry, args) == 9 &&
              offsetof(fc_rout_entry, reserved) == 10);
// 1152 / 16 gives 72 slots: 71 descriptors and the zeroed one that ends the list.
static_assert(sizeof ext_funcs == 1152 && sizeof(fc_descriptor) == 16);
static_assert(offsetof(fc_descriptor, signature) == 4 && offsetof(fc_descriptor, description) == 8 &&
              offsetof(fc_descriptor, kind) == 12);
#endif

// BDMain runs only on the first call, because the result is kept in a function-local static. The
// callback variable is static too, so the address handed to BDMain stays valid after this function
// returns. Later calls return the same table without passing the host pointers again.
const fc_rout &table() {
    static int callbacks;
    static const fc_rout *rout = BDMain(nullptr, &callbacks, nullptr);
    return *rout;
}

// The name is length-prefixed: byte 0 holds the count and the characters start at byte 1. For
// "bndconvexity" byte 0 is 12, and exactly 12 characters are copied, without relying on the
// closing NUL.
std::string host_name(const fc_rout_entry &e) {
    return std::string(reinterpret_cast<const char *>(e.host_name) + 1, e.host_name[0]);
}

// Cuts the signature at its first parenthesis and lower-cases the rest so it can be compared with
// routine-table names: "pvSchedule(comp_period, ...)" gives "pvschedule". A signature with no
// parenthesis would be taken whole. The signature must not be null.
std::string catalogue_name(const fc_descriptor &d) {
    std::string name(d.signature, std::strcspn(d.signature, "("));
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a signed char can hold.
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Host names in routine-table order, as the pack documents them.
const std::vector<std::string> rout_order = {
    "bndconvexity", "bndduration", "bndprice", "bndpricechange", "bndestprice", "bndcmpxprice",
    "bndsensitivity", "bndyield", "bndcmpxyield", "cffvalue", "cfescfvalue", "cfcmpxfvalue",
    "cfxctfvalue", "cffinterest", "cffescinterest", "cffxctinterest", "cffpayments", "cffinitdeposit",
    "cfpvalue", "cfescpvalue", "cfcmpxpvalue", "cfxctpvalue", "cfpinterest", "cfpescinterest",
    "cfpxctinterest", "cfppayments", "cfpinitdeposit", "dpdbdepreciation", "dpfydepreciation",
    "dpsldepreciation", "dpsmdepreciation", "pfyield", "pfcallvalue", "pfreturn", "pfintreturn",
    "pfwghtreturn", "pfavgreturn", "pfstndevreturn", "pfcmpxintreturn", "pfcmpxwghtreturn", "fvvalue",
    "fvdrate", "fvdeposits", "fvdepamount", "fvinterest", "invorder", "invservicelevel",
    "invsafetystock", "dtfperiods", "dtperiods", "pvvalue", "pvdefvalue", "pvdefpayvalue",
    "pvdiscountrate", "pvpayments", "pvpayamount", "pvschedule", "pvpresentvalue", "dectofrac",
    "dbtendbal", "dbtdvalue", "dbtdiscount", "dbtinterest", "dbtvalue", "expsmooth", "zscoreprob",
    "pfalphabeta", "pfregression", "probzscore", "fvgrowthrate", "fvgrowthtime"};

// Host names in catalogue order.
const std::vector<std::string> catalogue_order = {
    "fvvalue", "fvdrate", "fvdeposits", "fvdepamount", "fvinterest", "fvgrowthrate", "fvgrowthtime",
    "pvvalue", "pvdefvalue", "pvdefpayvalue", "pvdiscountrate", "pvpayments", "pvpayamount",
    "pvschedule", "pvpresentvalue", "cffvalue", "cfescfvalue", "cfcmpxfvalue", "cfpvalue",
    "cfescpvalue", "cfcmpxpvalue", "cffinterest", "cffescinterest", "cfpinterest", "cfpescinterest",
    "cffpayments", "cfppayments", "cffinitdeposit", "cfpinitdeposit", "cfxctfvalue", "cfxctpvalue",
    "cffxctinterest", "cfpxctinterest", "dbtendbal", "dbtdvalue", "dbtdiscount", "dbtinterest",
    "dbtvalue", "bndconvexity", "bndduration", "bndprice", "bndestprice", "bndpricechange",
    "bndcmpxprice", "bndsensitivity", "bndyield", "bndcmpxyield", "pfyield", "pfcallvalue",
    "pfreturn", "pfintreturn", "pfwghtreturn", "pfavgreturn", "pfstndevreturn", "pfcmpxintreturn",
    "pfcmpxwghtreturn", "pfalphabeta", "pfregression", "dpdbdepreciation", "dpfydepreciation",
    "dpsldepreciation", "dpsmdepreciation", "invorder", "invservicelevel", "invsafetystock",
    "dtperiods", "dtfperiods", "dectofrac", "expsmooth", "zscoreprob", "probzscore"};

TEST(RoutineTable, HeaderAndEnds) {
    const fc_rout &r = table();
    EXPECT_EQ(r.count, 71);
    EXPECT_EQ(r.reserved, 0);
    // The field points to the four-letter text "NULL"; a null pointer would fail this check.
    EXPECT_STREQ(r.pack_text, "NULL");
    EXPECT_STREQ(r.entries[0].wrapper, "fcfsbncnv");
    EXPECT_EQ(host_name(r.entries[0]), "bndconvexity");
    EXPECT_STREQ(r.entries[70].wrapper, "fcfsxvsn");
    EXPECT_EQ(host_name(r.entries[70]), "fvgrowthtime");
    // The first and last routines both happen to take five arguments, so one loop can check both
    // ends of the array.
    for (const fc_rout_entry *e : {&r.entries[0], &r.entries[70]}) {
        EXPECT_EQ(e->type, 4);
        EXPECT_EQ(e->args, 5);
        EXPECT_EQ(e->reserved, 0);
    }
}

TEST(RoutineTable, EntriesSortedByWrapperWithDocumentedNames) {
    const fc_rout &r = table();
    // A fatal assertion, since the loop indexes rout_order up to 70 and would read past the end of
    // a shorter list.
    ASSERT_EQ(rout_order.size(), 71u);
    for (int i = 0; i < 71; ++i) {
        const fc_rout_entry &e = r.entries[i];
        EXPECT_EQ(host_name(e), rout_order[i]) << "entry " << i;
        // Length byte, the characters, then a NUL.
        EXPECT_EQ(e.host_name[0], std::strlen(reinterpret_cast<const char *>(e.host_name) + 1));
        // With the check above holding, the length byte leads to the terminator: for "bndprice" it
        // is 8, the characters fill bytes 1 to 8, and the NUL is at byte 9.
        EXPECT_EQ(e.host_name[e.host_name[0] + 1], 0);
        EXPECT_EQ(e.type, 4);
        EXPECT_EQ(e.reserved, 0);
        // Both limits are reached: fcfsstp takes 1 argument and fcfsbnpt takes 11.
        EXPECT_GE(e.args, 1);
        EXPECT_LE(e.args, 11);
        EXPECT_EQ(std::strncmp(e.wrapper, "fcfs", 4), 0);
        if (i > 0) {
            // Strictly ascending byte order also rules out duplicate wrappers. A prefix sorts
            // before the longer name, so fcfsbnp comes before fcfsbnpt.
            EXPECT_LT(std::strcmp(r.entries[i - 1].wrapper, e.wrapper), 0);
        }
    }
}

// Ties chosen wrappers to their host name and argument count, looking them up by wrapper so that
// position plays no part. The count agrees with the parameters in the catalogue signature where
// that is quoted below: bndPrice lists 8 and its entry holds 8.
TEST(RoutineTable, TellingEntries) {
    const std::map<std::string, std::pair<std::string, int>> expected = {
        {"fcfsbnp", {"bndprice", 8}},       {"fcfsbnpt", {"bndcmpxprice", 11}},
        {"fcfspvpc", {"pvschedule", 8}},    {"fcfsstp", {"zscoreprob", 1}},
        {"fcfsstz", {"probzscore", 1}},     {"fcfseqpr1", {"pfintreturn", 3}},
        {"fcfseqpr2", {"pfwghtreturn", 3}}, {"fcfseqpr3", {"pfavgreturn", 3}},
        {"fcfseqpr4", {"pfstndevreturn", 3}}, {"fcfscffa", {"cffvalue", 6}},
        {"fcfscfpi", {"cfpinterest", 7}},   {"fcfscffne", {"cffpayments", 8}},
        {"fcfspvsa", {"pvpresentvalue", 5}}, {"fcfsfvsa", {"fvinterest", 5}},
        {"fcfsxvsi", {"fvgrowthrate", 4}},  {"fcfsxvsn", {"fvgrowthtime", 5}}};
    size_t found = 0;
    for (const fc_rout_entry &e : table().entries) {
        auto it = expected.find(e.wrapper);
        if (it == expected.end()) continue;
        ++found;
        EXPECT_EQ(host_name(e), it->second.first);
        EXPECT_EQ(e.args, it->second.second) << e.wrapper;
    }
    // Wrappers that aren't expected are skipped in the loop, so a missing or renamed one would go
    // unnoticed without this count.
    EXPECT_EQ(found, expected.size());
}

TEST(Catalogue, OrderCategoriesAndKinds) {
    ASSERT_EQ(catalogue_order.size(), 71u);
    // Consecutive runs in catalogue order, which is why this is a vector and not a sorted map.
    // Future Value covers entries 0 to 6, Present Value 7 to 14, and so on; the counts must add up
    // to 71.
    const std::vector<std::pair<std::string, int>> categories = {
        {"Future Value", 7}, {"Present Value", 8}, {"Exact Cash Flow", 14},
        {"Exact Timing Cash Flow", 4}, {"Short Term Debt", 5}, {"Bond", 9},
        {"Stock Portfolio", 11}, {"Depreciation", 4}, {"Inventory", 3}, {"Dates", 2},
        {"Statistics", 4}};
    // Routines whose descriptor must have kind 9; all others must have 1. Depreciation is mixed:
    // dpfydepreciation is absent here and so expects 1.
    const std::set<std::string> arrays = {"pvschedule", "pfreturn", "pfalphabeta", "pfregression",
                                          "dpdbdepreciation", "dpsldepreciation", "dpsmdepreciation",
                                          "expsmooth"};
    // Runs on across categories and is not reset for each one, so it indexes both ext_funcs and
    // catalogue_order.
    int at = 0;
    for (const auto &[category, count] : categories)
        for (int k = 0; k < count; ++k, ++at) {
            const fc_descriptor &d = ext_funcs[at];
            EXPECT_STREQ(d.category, category.c_str()) << "entry " << at;
            EXPECT_EQ(catalogue_name(d), catalogue_order[at]);
            EXPECT_EQ(d.kind, arrays.count(catalogue_order[at]) ? 9u : 1u) << catalogue_order[at];
            // Stops the test here on a null description, because the next line passes it to
            // strlen.
            ASSERT_NE(d.description, nullptr);
            EXPECT_GT(std::strlen(d.description), 0u);
        }
    EXPECT_EQ(at, 71);
    // The slot after the last routine has every field zero, which lets a reader walk the catalogue
    // without knowing its length.
    const fc_descriptor &end = ext_funcs[71];
    EXPECT_TRUE(end.category == nullptr && end.signature == nullptr && end.description == nullptr &&
                end.kind == 0);
}

// Seeds each routine name with zero, then adds one per catalogue entry. A catalogue name unknown
// to the table would add a 72nd key, a repeated one would count 2, and a missing one would stay at
// 0, so the two checks together prove a one-to-one match.
TEST(Catalogue, MatchesEveryRoutineOnce) {
    std::map<std::string, int> seen;
    for (const fc_rout_entry &e : table().entries) seen[host_name(e)] = 0;
    for (int i = 0; i < 71; ++i) ++seen[catalogue_name(ext_funcs[i])];
    EXPECT_EQ(seen.size(), 71u);
    for (const auto &[name, n] : seen) EXPECT_EQ(n, 1) << name;
}

TEST(Catalogue, QuotedEntries) {
    // Texts are compared character for character, including capitals and the missing spaces after
    // commas. Adjacent literals are joined with nothing between them, so a space at a break must
    // be written inside the quotes.
    const struct { int at; const char *category, *signature, *description; unsigned kind; } quoted[] = {
        {13, "Present Value",
         "pvSchedule(comp_period, pay_period, no_pays, interest, pres_value, timing, amount, speriod_opt)",
         "Returns an array [no_pays,3] with interest,principal and balance left of an amortization "
         "schedule based on compounding periods per year,payments per year,number of payments,interest "
         "rate,present value,payment timing,payment value and short period option",
         9},
        {40, "Bond", "bndPrice(value, return, comp_period, cpn_rate, cpn_period, mat_date, pur_date, cal)",
         "Returns price of a bond based on face value,expected return,compounding periods per "
         "year,coupon rate,coupon periods per year,maturity date,purchase date,calendar type",
         1},
        {69, "Statistics", "zscoreProb(zscore)", "Obtains probability from a Z score", 1},
        {14, "Present Value", "pvPresentValue(fut_value, interest, no_periods, speriod_opt, comp_period)",
         "Returns present value of a future lump sum payment based on future value interest "
         "rate,compounding periods before payment,short period option and compounding periods per year",
         1},
        {5, "Future Value", "fvGrowthRate(fut_value, no_periods, pres_value, comp_period)",
         "Returns interest rate required for change between present value and future value based on "
         "future value,number of periods,present value and compounding periods per year",
         1},
    };
    for (const auto &q : quoted) {
        const fc_descriptor &d = ext_funcs[q.at];
        EXPECT_STREQ(d.category, q.category);
        EXPECT_STREQ(d.signature, q.signature);
        EXPECT_STREQ(d.description, q.description);
        EXPECT_EQ(d.kind, q.kind);
    }
}

// Two calls with different arrays and callbacks show that the second set replaces the first, while
// the returned table stays the same object.
TEST(Entry, StoresTheLatestHostTables) {
    fc_service first[FC_SERVICE_SLOTS] = {}, second[FC_SERVICE_SLOTS] = {};
    int cb1, cb2;
    const fc_rout *a = BDMain(first, &cb1, nullptr);
    const fc_rout *b = BDMain(second, &cb2, &cb1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(quorbix_xffuncs, second);
    // The second call passes &cb1 as its third argument, so this also shows that the stored
    // pointer comes from the second argument.
    EXPECT_EQ(quorbix_callbacks, &cb2);
    // The arrays and callbacks are locals, so nulls are passed before they go out of scope to
    // avoid leaving the globals pointing at dead stack memory.
    BDMain(nullptr, nullptr, nullptr);
}

}  // namespace
