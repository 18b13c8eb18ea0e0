// The pointers the public headers allow to be NULL, called with NULL. A
// header names each such parameter as "`name` may be NULL"; every name found
// so needs a case below, and every case a name in its header, so that the
// notes and the behaviour cannot drift apart. Arrays whose size comes to 0
// or less, which the shared rule lets be NULL, get a table of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fchost.h"
#include "fincalc.h"

namespace {

// The headers sit side by side.
std::string header_path(const std::string &name) {
    const std::string main = FINCALC_PUBLIC_HEADER;
    return main.substr(0, main.rfind('/') + 1) + name;
}

// Every parameter a header says may be NULL, as "header:name".
std::set<std::string> documented_in(const std::string &header) {
    std::ifstream in(header_path(header));
    std::stringstream text;
    text << in.rdbuf();
    // Comment lines joined, so that a note may break across them.
    const std::string s = std::regex_replace(text.str(), std::regex(R"(\s*\n\s*\*?\s*)"), " ");
    std::set<std::string> names;
    const std::regex note("`([a-z_0-9]+)` may be NULL");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), note); it != std::sregex_iterator(); ++it)
        names.insert(header + ":" + (*it)[1].str());
    return names;
}

// BDMain writes the host's globals; each case puts them back.
class NullPointers : public ::testing::Test {
  protected:
    void TearDown() override {
        quorbix_xffuncs = services_;
        quorbix_callbacks = callbacks_;
    }

  private:
    fc_service *services_ = quorbix_xffuncs;
    void *callbacks_ = quorbix_callbacks;
};

// ---- A host with only what the cases need ----------------------------------

fc_cell number_cell(double v) {
    fc_cell c{};
    c.tag = FC_TAG_NUMBER;
    c.v.number = v;
    return c;
}

fc_cell list_cell(uint16_t n) {
    fc_cell c{};
    c.tag = FC_TAG_ARRAY;
    c.v.bytes[5] = 1;
    std::memcpy(c.v.bytes + 6, &n, sizeof n);
    return c;
}

bool is_error(const fc_cell &c, uint16_t code) { return c.tag == FC_TAG_ERROR && c.v.error == code; }

int create_array(fc_cell *cell, int, const uint16_t *) {
    cell->tag = FC_TAG_ARRAY;
    return 1;
}
int set_number(fc_cell *, const uint16_t *, const double *) { return 1; }
int set_text(fc_cell *, const uint16_t *, const unsigned char *) { return 1; }
// Every element is the number 1.
int get_number(const fc_cell *, const uint16_t *, fc_cell *element) {
    *element = fc_cell{};
    element->tag = FC_TAG_NUMBER;
    element->v.number = 1;
    return 1;
}
// Every element is a text cell without a text.
int get_null_text(const fc_cell *, const uint16_t *, fc_cell *element) {
    *element = fc_cell{};
    element->tag = FC_TAG_TEXT;
    element->v.text = nullptr;
    return 1;
}

struct Services {
    fc_service slots[FC_SERVICE_SLOTS] = {};
    Services() {
        slots[FC_SLOT_CREATE_ARRAY] = reinterpret_cast<fc_service>(create_array);
        slots[FC_SLOT_SET_NUMBER] = reinterpret_cast<fc_service>(set_number);
        slots[FC_SLOT_SET_TEXT] = reinterpret_cast<fc_service>(set_text);
        slots[FC_SLOT_GET_ELEMENT] = reinterpret_cast<fc_service>(get_number);
    }
};

}  // namespace

// Wrappers the pack exports, called here without a host's services.
extern "C" void fcfspfd(fc_cell *result, fc_cell *args);
extern "C" void fcfspvpc(fc_cell *result, fc_cell *args);
extern "C" void fcfsstar(fc_cell *result, fc_cell *args);

namespace {

// ---- The documented exceptions ---------------------------------------------

struct Exception {
    std::vector<std::string> parameters;  // "header:name"
    std::function<void()> check;
};

const std::vector<Exception> &exceptions() {
    static const std::vector<Exception> table = {
        {{"fincalc.h:locale"},
         [] {
             char with_null[64], with_record[64];
             const int n = fscfmt(-1234.5, with_null, nullptr, 40, 0, 0);
             EXPECT_EQ(n, fscfmt(-1234.5, with_record, fsuslocs(), 40, 0, 0));
             EXPECT_STREQ(with_null, "-$1,234.50");
             EXPECT_STREQ(with_null, with_record);
         }},
        {{"fincalc.h:correlations"},
         [] {
             const eq_asset one = {0.08, 0.7, 0.2};
             double stdev = -1, ret = -1;
             EXPECT_EQ(fseqpe(1, &one, &stdev, &ret, nullptr), 0);
             EXPECT_DOUBLE_EQ(stdev, 0.7 * 0.2);
             EXPECT_DOUBLE_EQ(ret, 0.7 * 0.08);
         }},
        {{"fchost.h:services", "fchost.h:callbacks", "fchost.h:extra"},
         [] {
             ASSERT_NE(BDMain(nullptr, nullptr, nullptr), nullptr);
             EXPECT_EQ(quorbix_xffuncs, nullptr);
             EXPECT_EQ(quorbix_callbacks, nullptr);
             // Every service missing: the wrappers end with their errors.
             fc_cell result{};
             fc_cell dates[] = {number_cell(45292), number_cell(45658), number_cell(12)};
             fcfspfd(&result, dates);
             EXPECT_TRUE(is_error(result, FC_ERR_ARGUMENT));
             fc_cell lists[] = {list_cell(3), list_cell(2)};
             fcfsstar(&result, lists);
             EXPECT_TRUE(is_error(result, FC_ERR_MEMORY));
             fc_cell loan[] = {number_cell(12),   number_cell(12), number_cell(3),      number_cell(0.12),
                               number_cell(1000), number_cell(0),  number_cell(340.02), number_cell(2)};
             fcfspvpc(&result, loan);
             EXPECT_TRUE(is_error(result, FC_ERR_ARRAY));
         }},
    };
    return table;
}

TEST_F(NullPointers, EveryDocumentedExceptionHasACase) {
    std::set<std::string> documented = documented_in("fincalc.h");
    const std::set<std::string> host = documented_in("fchost.h");
    documented.insert(host.begin(), host.end());
    std::set<std::string> covered;
    for (const Exception &e : exceptions()) covered.insert(e.parameters.begin(), e.parameters.end());
    EXPECT_EQ(documented, covered);
}

TEST_F(NullPointers, DocumentedExceptionsAcceptNull) {
    for (const Exception &e : exceptions()) {
        SCOPED_TRACE(e.parameters.front());
        e.check();
    }
}

// A missing slot is a service that refuses, and a text element without a
// text is refused by the text converter.
TEST_F(NullPointers, MissingSlotsAndNullTexts) {
    Services host;
    BDMain(host.slots, nullptr, nullptr);
    fc_cell list = list_cell(2);
    double *values_read = makedoublearray(&list);
    EXPECT_NE(values_read, nullptr);
    std::free(values_read);
    host.slots[FC_SLOT_GET_ELEMENT] = nullptr;
    EXPECT_EQ(makedoublearray(&list), nullptr);
    host.slots[FC_SLOT_GET_ELEMENT] = reinterpret_cast<fc_service>(get_null_text);
    EXPECT_EQ(makechararray(&list), nullptr);

    host.slots[FC_SLOT_SET_NUMBER] = nullptr;
    fc_cell result{};
    const double values[] = {1, 2};
    makenumpvalarray(&result, values, 2);
    EXPECT_TRUE(is_error(result, FC_ERR_ARRAY));
    host.slots[FC_SLOT_CREATE_ARRAY] = nullptr;
    char text[] = "abc";
    char *strings[] = {text};
    makestrpvalarray(&result, strings, 1);
    EXPECT_TRUE(is_error(result, FC_ERR_ARRAY));
}

// ---- Arrays of no elements ---------------------------------------------------

struct Empty {
    const char *call;
    std::function<int()> run;
    int expected;
};

TEST_F(NullPointers, ArraysOfNoElementsMayBeNull) {
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    const double two[] = {1, 1};
    const std::vector<Empty> cases = {
        {"fspvpc", [&] { return fspvpc(12, 12, 0, 0.12, 1000, 0, 100, nullptr, nullptr, nullptr, 2); }, -1},
        {"fscfpa", [&] { return fscfpa(0.12, 0, 12, nullptr, &a, 0, 0, 12); }, -1},
        {"fscffa", [&] { return fscffa(0, 12, 0.12, nullptr, &a, 0, 0, 12); }, -1},
        {"fscfpag", [&] { return fscfpag(0, 12, nullptr, &a, 0, 12); }, -1},
        {"fscffag", [&] { return fscffag(0, 12, nullptr, &a, 0, 12); }, -1},
        {"fscfpax", [&] { return fscfpax(0, 12, nullptr, &a, 0); }, -1},
        {"fscffaxl", [&] { return fscffaxl(0, nullptr, &a, 0, 12); }, -1},
        {"fscffaxs", [&] { return fscffaxs(0, nullptr, &a, 0, 12); }, -1},
        {"fscfpi", [&] { return fscfpi(0, 12, nullptr, 0.1, &a, &b, 0, 0, 12, 0); }, -1},
        {"fscffi", [&] { return fscffi(0, 1000, 12, nullptr, 0.1, &a, &b, 0, 0, 12); }, -1},
        {"fscfpix", [&] { return fscfpix(0, 12, nullptr, 0.1, &a, &b, 0, 0); }, -1},
        {"fscffix", [&] { return fscffix(0, 12, nullptr, 0.1, &a, &b, 0, 1000, 1); }, -1},
        {"fsbnpt", [&] { return int(fsbnpt(100, 0.1, 0.05, 2, 20300101, 20240101, 0, &a, &b, nullptr, 0, 0, &c, 0)); },
         -13},
        {"fsbnyt", [&] { return fsbnyt(100, 95, 0.05, 2, 20300101, 20240101, 0, nullptr, 0, 0, &a, 0, &b); }, -13},
        {"fseqpe n 0", [&] { return fseqpe(0, nullptr, &a, &b, nullptr); }, -1},
        {"fseqpr", [&] { return fseqpr(nullptr, 0, 12, &a, &b, &c, &d); }, -1},
        {"fseqprx", [&] { return fseqprx(nullptr, 0, &a, &b); }, -1},
        {"fssta", [&] { return fssta(nullptr, &a, 0); }, -1},
        {"fsstv", [&] { return fsstv(nullptr, 0, &a, 0, &b); }, -1},
        {"fsstv2", [&] { return fsstv2(nullptr, 0, &a, 0, &b, 1); }, -1},
        {"fsstwa", [&] { return fsstwa(nullptr, nullptr, &a, 0); }, -1},
        {"fsstr", [&] { return fsstr(nullptr, nullptr, 0, &a, &b, &c, &d, &e); }, -1},
        // No weights and no series still leave one place of `out`.
        {"fsstar nw 0", [&] { return fsstar(nullptr, &a, nullptr, 0, 0); }, -1},
        // More weights than values: no window, so no place of `out`.
        {"fsstar nw > ns", [&] { return fsstar(two, nullptr, two, 2, 1); }, -2},
        {"fsdpsl life -1", [&] { return fsdpsl(-1, 0, 1000, nullptr, 1); }, -1},
        {"fsdpsy life -1", [&] { return fsdpsy(-1, 0, 1000, nullptr, 1); }, -1},
        {"fsdpdb life -1", [&] { return fsdpdb(-1, 0, 1000, nullptr, 1, 1, 2); }, -1},
        {"fsgetalp max_letters -1", [&] { return fsgetalp(nullptr, -1, "abc"); }, -2},
    };
    for (const Empty &t : cases) EXPECT_EQ(t.run(), t.expected) << t.call;

    // The host's result builders with no values to store.
    Services host;
    BDMain(host.slots, nullptr, nullptr);
    fc_cell result{};
    makenumpvalarray(&result, nullptr, 0);
    EXPECT_EQ(result.tag, FC_TAG_ARRAY);
    result = fc_cell{};
    make2dnumpvalarray(&result, nullptr, 0, 3);
    EXPECT_EQ(result.tag, FC_TAG_ARRAY);
    result = fc_cell{};
    makestrpvalarray(&result, nullptr, 0);
    EXPECT_EQ(result.tag, FC_TAG_ARRAY);
}

}  // namespace
