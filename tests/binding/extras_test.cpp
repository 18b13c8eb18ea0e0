// Array marshalling between host array cells and plain arrays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "fchost.h"
#include "refhost.h"

namespace {

using fchost::CallFrame;
using fchost::Faults;
using fchost::Trace;
using fchost::Value;

// Calls the exported converters and the host's element services from inside a running call frame,
// and compares both the arrays and the recorded order of host calls. CallFrame::run takes a plain
// function, so the bodies reach their frame through static pointers set just before the run;
// with_frame does this for the tests that read arguments. A failed conversion from the host gives
// null, while a failed result array leaves an error in the result cell. Arrays the converters
// return belong to the caller and are released with free, through this deleter.
struct Free {
    void operator()(void *p) const { std::free(p); }
};
// The default deleter of unique_ptr would use delete, which does not match blocks that have to go
// back through free.
template <class T>
using Owned = std::unique_ptr<T, Free>;

class Extras : public ::testing::Test {
  protected:
    void SetUp() override { BDMain(fchost::services(), nullptr, nullptr); }
};

// Runs `body` with the services of a call frame holding `args` in force.
template <class Body>
void with_frame(const std::vector<Value> &args, Body body, const Faults &faults = {}, Trace *trace = nullptr) {
    CallFrame frame(args, faults, trace);
    // Static because the lambda given to run may not capture. Each Body type has its own pair, set
    // anew on every call and meaningful only while run is active.
    static Body *current;
    static CallFrame *frame_of;
    current = &body;
    frame_of = &frame;
    frame.run([](fc_cell *, fc_cell *) { (*current)(*frame_of); });
}

TEST_F(Extras, FetchesTheFirstIndexFastest) {
    Trace trace;
    with_frame({Value::table({{1, 2, 3}, {4, 5, 6}})}, [](CallFrame &f) {
        EXPECT_EQ(arraydim(f.args()), 6u);
        Owned<double> values(makedoublearray(f.args()));
        ASSERT_NE(values, nullptr);
        // The table has two rows and three columns and is laid out column by column: 1, 4, then 2,
        // 5, then 3, 6.
        const double expected[] = {1, 4, 2, 5, 3, 6};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(values.get()[i], expected[i]);
    }, {}, &trace);
    const std::vector<std::array<uint16_t, 2>> order = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
    EXPECT_EQ(trace.get_indexes, order);
}

TEST_F(Extras, ConversionFailuresGiveNull) {
    with_frame({Value::list({}), Value::list({1, 2}), Value::num(1)}, [](CallFrame &f) {
        EXPECT_EQ(makedoublearray(&f.cells()[0]), nullptr);  // no elements
        EXPECT_EQ(makeintarray(&f.cells()[2]), nullptr);     // not an array
        fc_cell four_dims = f.cells()[1];
        // Byte 5 of the cell's value holds the number of dimensions. Four is more than the
        // converters accept, so the count is 0 and the array null. The change is made on a copy,
        // which leaves the frame's own cell intact.
        four_dims.v.bytes[5] = 4;
        EXPECT_EQ(makedoublearray(&four_dims), nullptr);
        EXPECT_EQ(arraydim(&four_dims), 0u);
        EXPECT_EQ(makechararray(&f.cells()[1]), nullptr);  // numbers are not texts
    });
    auto mixed = Value::list({1, 2, 3});
    mixed.set(1, Value::err(7));
    with_frame({mixed}, [](CallFrame &f) { EXPECT_EQ(makedoublearray(f.args()), nullptr); });
    Faults refuse;
    // The second read is refused, so the conversion has to give up after one element has already
    // arrived.
    refuse.refuse_get_at = 1;
    with_frame({Value::list({1, 2, 3})}, [](CallFrame &f) { EXPECT_EQ(makelongarray(f.args()), nullptr); },
               refuse);
}

// Lists are read four elements a round and the rest one by one: every
// length up to three rounds reads each element once and in place, and a
// refused read or a wrong element at any position gives null.
TEST_F(Extras, ListsOfEveryLengthAndEveryBadPosition) {
    // Thirteen is three rounds of four and one over, so each possible remainder occurs, including
    // lengths too short for a full round.
    for (int n = 1; n <= 13; ++n) {
        std::vector<double> numbers;
        // Every value is different and tied to its index, so an element that is skipped, repeated
        // or misplaced shows.
        for (int i = 0; i < n; ++i) numbers.push_back(i + 0.5);
        with_frame({Value::list(numbers)}, [&](CallFrame &f) {
            Owned<double> values(makedoublearray(f.args()));
            ASSERT_NE(values, nullptr) << n;
            for (int i = 0; i < n; ++i) EXPECT_EQ(values.get()[i], i + 0.5) << n << " " << i;
        });
        for (int bad = 0; bad < n; ++bad) {
            Faults refuse;
            // Reads are made once per element and in order, so the number of the refused read is
            // also the index of the bad element.
            refuse.refuse_get_at = bad;
            with_frame({Value::list(numbers)}, [](CallFrame &f) { EXPECT_EQ(makedoublearray(f.args()), nullptr); },
                       refuse);
            auto with_error = Value::list(numbers);
            with_error.set(size_t(bad), Value::err(7));
            with_frame({with_error}, [](CallFrame &f) { EXPECT_EQ(makedoublearray(f.args()), nullptr); });
        }
    }
}

// The reference host hands out the numbers of the array it read last
// without looking the array up again; setting an element must end that, and
// another array or an index past the end must not take that way.
TEST_F(Extras, HostElementsStayTrueAfterASet) {
    with_frame({Value::list({1, 2, 3}), Value::list({7, 8})}, [](CallFrame &f) {
        const auto get = reinterpret_cast<fc_get_element_fn>(fchost::services()[FC_SLOT_GET_ELEMENT]);
        const auto set_text = reinterpret_cast<fc_set_text_fn>(fchost::services()[FC_SLOT_SET_TEXT]);
        fc_cell *first = &f.cells()[0], *second = &f.cells()[1];
        const uint16_t at0[3] = {0, 0, 0}, at1[3] = {1, 0, 0}, at2[3] = {2, 0, 0}, at3[3] = {3, 0, 0};
        fc_cell e{};
        ASSERT_EQ(get(first, at0, &e), 1);
        EXPECT_EQ(e.v.number, 1);
        ASSERT_EQ(get(second, at1, &e), 1);
        EXPECT_EQ(e.v.number, 8);
        // Index 2 is past the end of the two-number array but valid in the first one, so an answer
        // taken from the wrong array would succeed here instead of giving 0.
        EXPECT_EQ(get(second, at2, &e), 0);
        ASSERT_EQ(get(first, at2, &e), 1);
        EXPECT_EQ(e.v.number, 3);
        EXPECT_EQ(get(first, at3, &e), 0);
        // Host texts start with a length byte, here 2, followed by the characters without a
        // terminator.
        const unsigned char text[] = {2, 'h', 'i'};
        ASSERT_EQ(set_text(first, at1, text), 1);
        ASSERT_EQ(get(first, at1, &e), 1);
        ASSERT_EQ(e.tag, FC_TAG_TEXT);
        EXPECT_EQ(std::memcmp(e.v.text, text, 3), 0);
        // The set replaced one element only; its neighbour must still read as the number 3.
        ASSERT_EQ(get(first, at2, &e), 1);
        EXPECT_EQ(e.tag, FC_TAG_NUMBER);
        EXPECT_EQ(e.v.number, 3);
    });
}

TEST_F(Extras, DimensionByteZeroReadsAsThreeDimensions) {
    with_frame({Value::table({{1, 2}, {3, 4}})}, [](CallFrame &f) {
        fc_cell cell = f.cells()[0];
        cell.v.bytes[5] = 0;
        const uint16_t d2 = 1;
        // With the dimension byte at 0 the third extent counts as well, so it is given a definite
        // 1, and the count is 2 * 2 * 1 = 4.
        std::memcpy(cell.v.bytes + 10, &d2, 2);
        EXPECT_EQ(arraydim(&cell), 4u);
    });
}

TEST_F(Extras, IntegersTruncateTowardZero) {
    // The exported converters take a NaN to the bound of its sign; only the
    // wrappers' own conversion refuses it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    with_frame({Value::list({2.7, -2.7, 1e300, -1e300, nan, -nan})}, [](CallFrame &f) {
        // Both converters share one signature and must give the same ints, so they go through the
        // same checks.
        for (auto make : {makeintarray, makelongarray}) {
            Owned<int> values(make(f.args()));
            ASSERT_NE(values, nullptr);
            EXPECT_EQ(values.get()[0], 2);
            EXPECT_EQ(values.get()[1], -2);
            EXPECT_EQ(values.get()[2], INT32_MAX);
            EXPECT_EQ(values.get()[3], INT32_MIN);
            EXPECT_EQ(values.get()[4], INT32_MAX);
            EXPECT_EQ(values.get()[5], INT32_MIN);
        }
    });
}

TEST_F(Extras, TextsBecomeCStringsInPlace) {
    // The zeros only fix the length; both elements are then replaced by texts.
    auto texts = Value::list({0, 0});
    texts.set(0, Value::str("abc"));
    texts.set(1, Value::str(""));
    with_frame({texts}, [](CallFrame &f) {
        // Only the array of pointers is freed; the strings are the host's own texts, converted
        // where they lie.
        Owned<char *> strings(makechararray(f.args()));
        ASSERT_NE(strings, nullptr);
        EXPECT_STREQ(strings.get()[0], "abc");
        EXPECT_STREQ(strings.get()[1], "");
    });
}

TEST_F(Extras, NumbersToAHostArray) {
    Trace trace;
    CallFrame frame({}, {}, &trace);
    static CallFrame *f;
    f = &frame;
    frame.run([](fc_cell *, fc_cell *) {
        const double values[] = {1.5, 2.5, 3.5};
        makenumpvalarray(f->result(), values, 3);
    });
    const Value r = frame.result_value();
    ASSERT_EQ(r.extents, std::vector<int>{3});
    EXPECT_EQ(r.number_at(1), 2.5);
    EXPECT_EQ(trace.create_extents[0], (std::array<uint16_t, 3>{3, 1, 1}));
    // The first index runs from 0, while the positions of the dimensions not in use hold 1, as
    // they do in the extents passed to create.
    const std::vector<std::array<uint16_t, 3>> indexes = {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}};
    EXPECT_EQ(trace.set_indexes, indexes);
}

TEST_F(Extras, TwoDimensionalResult) {
    Trace trace;
    CallFrame frame({}, {}, &trace);
    static CallFrame *f;
    f = &frame;
    frame.run([](fc_cell *, fc_cell *) {
        double values[12];
        // The values lie column by column, so with four rows the element at row 2, column 1 is
        // number 1 * 4 + 2 = 6, and it is also the seventh one stored.
        for (int i = 0; i < 12; ++i) values[i] = i;
        make2dnumpvalarray(f->result(), values, 4, 3);
    });
    const Value r = frame.result_value();
    ASSERT_EQ(r.extents, (std::vector<int>{4, 3}));
    EXPECT_EQ(r.at(2, 1).number, 6);
    EXPECT_EQ(trace.create_dims, std::vector<int>{2});
    EXPECT_EQ(trace.create_extents[0], (std::array<uint16_t, 3>{4, 3, 1}));
    EXPECT_EQ(trace.set_indexes[6], (std::array<uint16_t, 3>{2, 1, 1}));
}

TEST_F(Extras, RefusedResultArrays) {
    // The modes refuse the array itself, the first store and the last store; all three must end in
    // the same error, with no partly filled array as the result.
    for (int mode = 0; mode < 3; ++mode) {
        Faults faults;
        if (mode == 0) faults.refuse_create = true;
        if (mode == 1) faults.refuse_set_at = 0;
        if (mode == 2) faults.refuse_set_at = 2;
        CallFrame frame({}, faults);
        static CallFrame *f;
        f = &frame;
        frame.run([](fc_cell *, fc_cell *) {
            const double values[] = {1, 2, 3};
            makenumpvalarray(f->result(), values, 3);
        });
        EXPECT_TRUE(frame.result_value().is_error(4803)) << mode;
    }
}

TEST_F(Extras, TextsToAHostArray) {
    CallFrame frame({});
    static CallFrame *f;
    f = &frame;
    frame.run([](fc_cell *, fc_cell *) {
        // The buffers must be writable, since the conversion to length-prefixed form overwrites
        // them.
        char a[8] = "one", b[8] = "";
        char *strings[] = {a, b};
        makestrpvalarray(f->result(), strings, 2);
        EXPECT_EQ(a[0], 3);  // the caller's strings are turned in place
    });
    const Value r = frame.result_value();
    ASSERT_EQ(r.extents, std::vector<int>{2});
    EXPECT_EQ(r.element(0).text, "one");
    EXPECT_EQ(r.element(1).text, "");
}

TEST(Strings, LengthPrefixedAndBack) {
    char s[8] = "xyz";
    c2pstr(s);
    // The characters move up one place over the terminator to make room for the length, so "xyz"
    // takes four bytes in either form and needs no larger buffer.
    EXPECT_EQ(std::memcmp(s, "\3xyz", 4), 0);
    p2cstr(s);
    EXPECT_STREQ(s, "xyz");
    char empty[2] = "";
    EXPECT_STREQ(p2cstr(c2pstr(empty)), "");
    // An empty string is only its length byte, so the byte after it must keep its initial 0.
    EXPECT_EQ(empty[1], 0);
}

}  // namespace
