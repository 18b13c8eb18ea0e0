// The column path against the host call: every identity row, and rows made
// from it with bad and edge values in its cells, give through
// fc_columns_apply exactly what the reference host's call gives, value and
// code bit for bit, whether a row runs alone or among others in one call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "fccolumns.h"
#include "identity.h"
#include "pack.h"

namespace {

using fchost::Value;
using identity::Row;
using testpack::column_api;

// Two records of a failure say the same.
void expect_same_failure(const fc_failure &column, const fc_failure &host, const std::string &where) {
    EXPECT_EQ(column.code, host.code) << where;
    EXPECT_EQ(column.kind, host.kind) << where;
    EXPECT_EQ(column.argument, host.argument) << where;
    EXPECT_EQ(column.element, host.element) << where;
    EXPECT_STREQ(column.routine, host.routine) << where;
    EXPECT_STREQ(column.reason, host.reason) << where;
}

// One argument over many rows: a number per row, or a list per row.
struct Column {
    bool lists = false;
    int32_t width = 0;
    std::vector<double> values;
    std::vector<int64_t> offsets{0};

    // Adds a row; false when the value cannot be one of this column's
    // (a number among lists, or the other way round).
    bool add(const Value &v) {
        if (values.empty() && offsets.size() == 1) {
            lists = v.kind == Value::Kind::Array;
            width = lists && v.extents.size() == 2 ? v.extents[1] : 0;
        }
        if (!lists) {
            if (v.kind != Value::Kind::Number) return false;
            values.push_back(v.number);
            offsets.push_back(0);
            return true;
        }
        if (v.kind != Value::Kind::Array || (v.extents.size() == 2 ? v.extents[1] : 0) != width) return false;
        // Lists are given row by row; the host keeps the first index fastest.
        const int d0 = v.extents[0], d1 = width > 0 ? width : 1;
        for (int i0 = 0; i0 < d0; ++i0)
            for (int i1 = 0; i1 < d1; ++i1) values.push_back(v.number_at(size_t(i1) * size_t(d0) + size_t(i0)));
        offsets.push_back(int64_t(values.size()));
        return true;
    }
    fc_column view() const {
        return {values.data(), lists ? offsets.data() : nullptr, int64_t(offsets.size() - 1), width};
    }
};

// The rows' outcomes as host values: a number, an error, or an array.
std::vector<Value> through_columns(const std::string &routine, const std::vector<std::vector<Value>> &rows) {
    std::vector<Column> columns(rows.at(0).size());
    for (const auto &row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            if (!columns[c].add(row[c])) ADD_FAILURE() << "row does not fit its column";
    std::vector<fc_column> views;
    for (const Column &c : columns) views.push_back(c.view());
    const auto n = int64_t(rows.size());
    std::vector<double> values(rows.size());
    std::vector<int32_t> codes(rows.size());
    fc_array_rows arrays{};
    const int status = column_api().apply(column_api().index(routine.c_str()), views.data(), int(views.size()), n, 0, n,
                                          values.data(), codes.data(), &arrays);
    EXPECT_EQ(status, FC_COLUMNS_OK);
    std::vector<Value> out;
    for (int64_t r = 0; r < n && status == FC_COLUMNS_OK; ++r) {
        if (codes[size_t(r)] != 0) {
            out.push_back(Value::err(codes[size_t(r)]));
            continue;
        }
        const int32_t d0 = arrays.extents[2 * r], d1 = arrays.extents[2 * r + 1];
        if (arrays.offsets[r + 1] == arrays.offsets[r] && d0 == 0) {
            out.push_back(Value::num(values[size_t(r)]));
            continue;
        }
        const double *numbers = arrays.values + arrays.offsets[r];
        if (d1 == 0) {
            out.push_back(Value::list(std::vector<double>(numbers, numbers + d0)));
            continue;
        }
        std::vector<std::vector<double>> matrix(static_cast<size_t>(d0));
        for (int32_t i = 0; i < d0; ++i)
            matrix[size_t(i)].assign(numbers + int64_t(i) * d1, numbers + int64_t(i + 1) * d1);
        out.push_back(Value::table(matrix));
    }
    column_api().free_rows(&arrays);
    return out;
}

Value host_call(const std::string &routine, const std::vector<Value> &args) {
    return testpack::call(routine.c_str(), args);
}

// Cells a hostile caller sends: non-finite, signed zeros, the bounds of
// doubles and of 32-bit integers, halves, and dates far out.
const double edge_numbers[] = {
    std::nan(""), -std::nan(""), INFINITY,     -INFINITY,     0.0,  -0.0, -1,   1, 0.5,   -0.5,    1e308,   -1e308,
    5e-324,       2147483647.5,  2147483648.0, -2147483649.0, 1e10, 365,  12.7, 2, 45306, 2958465, -700000, 1.7e50};

// A list made worse: empty, one element, an edge number inside, doubled.
Value edge_list(const Value &list, std::mt19937 &random) {
    std::vector<double> numbers(list.size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = list.number_at(i);
    switch (random() % 5) {
    case 0: return Value::list({});
    case 1: return Value::list({numbers.empty() ? 1.0 : numbers[0]});
    case 2:
        if (!numbers.empty()) numbers[random() % numbers.size()] = edge_numbers[random() % std::size(edge_numbers)];
        break;
    case 3: numbers.insert(numbers.end(), numbers.begin(), numbers.end()); break;
    default: return Value::num(1);  // a number where a list goes
    }
    return Value::list(numbers);
}

// Variants of a row: each one-dimensional cell replaced now and then.
std::vector<std::vector<Value>> variants(const Row &row, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::vector<Value>> out{row.args};
    for (int k = 1; k < count; ++k) {
        auto args = row.args;
        for (Value &cell : args) {
            if (random() % 3 != 0) continue;
            if (cell.kind == Value::Kind::Number) cell = Value::num(edge_numbers[random() % std::size(edge_numbers)]);
            else if (cell.kind == Value::Kind::Array && cell.extents.size() == 1) cell = edge_list(cell, random);
        }
        out.push_back(std::move(args));
    }
    return out;
}

// The variants whose cells keep the row's kinds, so that they can share
// columns (a number where the others hold lists cannot).
std::vector<std::vector<Value>> column_variants(const Row &row, int count, unsigned seed) {
    std::vector<std::vector<Value>> rows;
    for (auto &args : variants(row, count, seed)) {
        bool fits = true;
        for (size_t c = 0; c < args.size(); ++c) fits &= args[c].kind == row.args[c].kind;
        if (fits) rows.push_back(std::move(args));
    }
    return rows;
}

class ColumnPath : public ::testing::TestWithParam<Row> {};

// A row that fails leaves the record its host call leaves, on the thread
// that ran it.
TEST_P(ColumnPath, EachRowAloneIsTheHostCall) {
    const Row &r = GetParam();
    for (const auto &args : variants(r, 48, 7)) {
        const Value host = host_call(r.routine, args);
        const fc_failure host_why = testpack::last_failure();
        const auto column = through_columns(r.routine, {args});
        ASSERT_EQ(column.size(), 1u);
        EXPECT_TRUE(identity::same(column[0], host))
            << "column " << identity::show(column[0]) << ", host " << identity::show(host);
        const fc_failure column_why = testpack::last_failure();
        if (host.kind == Value::Kind::Error) expect_same_failure(column_why, host_why, identity::show(host));
        else EXPECT_EQ(column_why.kind, FC_FAILURE_NONE) << column_why.reason;
    }
}

// Rows of one call share the cells and the array output: every row must
// still come out as it would alone.
TEST_P(ColumnPath, ManyRowsInOneCallAreEachTheHostCall) {
    const Row &r = GetParam();
    const auto rows = column_variants(r, 64, 11);
    const auto column = through_columns(r.routine, rows);
    const fc_failure column_why = testpack::last_failure();
    ASSERT_EQ(column.size(), rows.size());
    fc_failure last_host_why{};
    for (size_t k = 0; k < rows.size(); ++k) {
        const Value host = host_call(r.routine, rows[k]);
        if (host.kind == Value::Kind::Error) last_host_why = testpack::last_failure();
        EXPECT_TRUE(identity::same(column[k], host))
            << "row " << k << ": column " << identity::show(column[k]) << ", host " << identity::show(host);
    }
    // The call's record is that of its last row that failed.
    expect_same_failure(column_why, last_host_why, "the last row that failed");
}

// A call that asks for the values alone (the usual volume call, which takes
// a shorter way) gives each row's number, NaN where the host call gives an
// error or an array.
TEST_P(ColumnPath, ValuesAloneAreTheHostCallsNumbers) {
    const Row &r = GetParam();
    const auto rows = column_variants(r, 64, 13);
    std::vector<Column> columns(r.args.size());
    for (const auto &row : rows)
        for (size_t c = 0; c < row.size(); ++c) ASSERT_TRUE(columns[c].add(row[c]));
    std::vector<fc_column> views;
    for (const Column &c : columns) views.push_back(c.view());
    const auto n = int64_t(rows.size());
    std::vector<double> values(rows.size());
    ASSERT_EQ(column_api().apply(column_api().index(r.routine.c_str()), views.data(), int(views.size()), n, 0, n,
                                 values.data(), nullptr, nullptr),
              FC_COLUMNS_OK);
    for (size_t k = 0; k < rows.size(); ++k) {
        const Value host = host_call(r.routine, rows[k]);
        const Value got = host.kind == Value::Kind::Number ? Value::num(values[k]) : host;
        EXPECT_TRUE(identity::same(got, host)) << "row " << k << ": " << values[k] << ", host " << identity::show(host);
        if (host.kind != Value::Kind::Number) {
            EXPECT_TRUE(std::isnan(values[k])) << "row " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ColumnPath, ::testing::ValuesIn(identity::registry()),
                         [](const ::testing::TestParamInfo<Row> &row) {
                             return row.param.variant.empty() ? row.param.routine
                                                              : row.param.routine + "_" + row.param.variant;
                         });

// The payment of a loan over columns that broadcast: one rate and one term
// for every principal, and a slice of the rows.
TEST(ColumnCall, BroadcastsAndSlices) {
    const int routine = column_api().index("pvpayamount");
    const double comp = 12, pay = 12, term = 360, rate = 0.06, zero = 0;
    const double principal[] = {100000, 250000, -5, 400000};
    const fc_column columns[] = {{&comp, nullptr, 1, 0}, {&pay, nullptr, 1, 0},      {&term, nullptr, 1, 0},
                                 {&rate, nullptr, 1, 0}, {principal, nullptr, 4, 0}, {&zero, nullptr, 1, 0},
                                 {&zero, nullptr, 1, 0}};
    double values[2];
    int32_t codes[2];
    ASSERT_EQ(column_api().apply(routine, columns, 7, 4, 1, 3, values, codes, nullptr), FC_COLUMNS_OK);
    for (int k = 0; k < 2; ++k) {
        const Value host = host_call("pvpayamount", testpack::nums({12, 12, 360, 0.06, principal[k + 1], 0, 0}));
        EXPECT_TRUE(identity::same(codes[k] ? Value::err(codes[k]) : Value::num(values[k]), host)) << k;
    }
    EXPECT_EQ(codes[1], 47);
    EXPECT_TRUE(std::isnan(values[1]));
}

// A call remembers the dates it decoded last, since a book's dates mostly
// repeat: every row must still read its own. The maturities come back,
// alternate, cycle among three, differ by a time of day or a zero's sign, or
// are no date; the settlement date is one for all rows, then one per row.
TEST(ColumnCall, DatesThatRepeatAreEachRowsOwn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> maturities = {49383, 49383, 49384, 49383, 49385,   49384,   49383, 49383.75, -0.0,
                                            0.0,   nan,   49383, 49384, 2958466, -700000, 49385, 49383,    49384};
    std::vector<double> settlements(maturities.size());
    for (size_t k = 0; k < settlements.size(); ++k) settlements[k] = k % 3 == 0 ? 45809 : 45809 + double(k % 2);
    const int routine = column_api().index("bndprice");
    const auto n = int64_t(maturities.size());
    const double value = 1000, yield = 0.06, two = 2, coupon = 0.05, zero = 0, settlement = 45809;
    for (const bool one_settlement : {true, false}) {
        const fc_column columns[8] = {
            {&value, nullptr, 1, 0},
            {&yield, nullptr, 1, 0},
            {&two, nullptr, 1, 0},
            {&coupon, nullptr, 1, 0},
            {&two, nullptr, 1, 0},
            {maturities.data(), nullptr, n, 0},
            one_settlement ? fc_column{&settlement, nullptr, 1, 0} : fc_column{settlements.data(), nullptr, n, 0},
            {&zero, nullptr, 1, 0}};
        std::vector<double> values(maturities.size()), values_alone(maturities.size());
        std::vector<int32_t> codes(maturities.size());
        ASSERT_EQ(column_api().apply(routine, columns, 8, n, 0, n, values.data(), codes.data(), nullptr),
                  FC_COLUMNS_OK);
        ASSERT_EQ(column_api().apply(routine, columns, 8, n, 0, n, values_alone.data(), nullptr, nullptr),
                  FC_COLUMNS_OK);
        for (size_t k = 0; k < maturities.size(); ++k) {
            const double settled = one_settlement ? settlement : settlements[k];
            const Value host =
                host_call("bndprice", testpack::nums({value, yield, two, coupon, two, maturities[k], settled, zero}));
            const Value got = codes[k] != 0 ? Value::err(codes[k]) : Value::num(values[k]);
            EXPECT_TRUE(identity::same(got, host))
                << "row " << k << ": " << identity::show(got) << ", host " << identity::show(host);
            EXPECT_TRUE(std::memcmp(&values[k], &values_alone[k], sizeof(double)) == 0) << "row " << k;
        }
        EXPECT_EQ(codes[10], 47) << "a NaN maturity is no date";
        EXPECT_EQ(codes[14], 47) << "a maturity before the settlement";
        EXPECT_EQ(codes[0], 0);
    }
}

// What is wrong with a call as a whole is said before any row runs.
TEST(ColumnCall, RefusesColumnsThatDoNotFit) {
    const int routine = column_api().index("cfpvalue");
    ASSERT_GE(routine, 0);
    EXPECT_EQ(column_api().index("nosuchroutine"), -1);
    const double number = 1, flows[] = {100, 200, 300};
    const int64_t offsets[] = {0, 3}, backwards[] = {0, 3, 2}, negative[] = {-1, 2};
    const double two[] = {0.1, 0.2};
    fc_column columns[6] = {{&number, nullptr, 1, 0}, {&number, nullptr, 1, 0}, {flows, offsets, 1, 0},
                            {&number, nullptr, 1, 0}, {&number, nullptr, 1, 0}, {&number, nullptr, 1, 0}};
    double value = 0;
    EXPECT_EQ(column_api().apply(routine, columns, 6, 1, 0, 1, &value, nullptr, nullptr), FC_COLUMNS_OK);
    EXPECT_EQ(column_api().apply(-1, columns, 6, 1, 0, 1, &value, nullptr, nullptr), FC_COLUMNS_NO_ROUTINE);
    EXPECT_EQ(column_api().apply(routine, columns, 5, 1, 0, 1, &value, nullptr, nullptr), FC_COLUMNS_ARGUMENTS);
    EXPECT_EQ(column_api().apply(routine, columns, 6, 1, 0, 2, &value, nullptr, nullptr), FC_COLUMNS_ROWS);
    EXPECT_EQ(column_api().apply(routine, columns, 6, 1, 1, 0, &value, nullptr, nullptr), FC_COLUMNS_ROWS);
    columns[0] = {two, nullptr, 2, 0};
    EXPECT_EQ(column_api().apply(routine, columns, 6, 3, 0, 3, &value, nullptr, nullptr), FC_COLUMNS_LENGTH);
    columns[0] = {two, nullptr, 2, 0};
    columns[2] = {flows, backwards, 2, 0};
    EXPECT_EQ(column_api().apply(routine, columns, 6, 2, 0, 2, &value, nullptr, nullptr), FC_COLUMNS_OFFSETS);
    columns[2] = {flows, negative, 1, 0};
    EXPECT_EQ(column_api().apply(routine, columns, 6, 2, 0, 2, &value, nullptr, nullptr), FC_COLUMNS_OFFSETS);
}

// A list a host array cannot hold is the argument error of its row alone.
TEST(ColumnCall, AListBeyondAHostArrayIsItsRowsArgumentError) {
    const int routine = column_api().index("cfpvalue");
    std::vector<double> flows(65536 + 3, 1.0);
    const int64_t offsets[] = {0, 65536, 65536 + 3};
    const double rate = 0.1, period = 12, zero = 0;
    const fc_column columns[6] = {{&rate, nullptr, 1, 0}, {&period, nullptr, 1, 0}, {flows.data(), offsets, 2, 0},
                                  {&zero, nullptr, 1, 0}, {&zero, nullptr, 1, 0},   {&period, nullptr, 1, 0}};
    double values[2];
    int32_t codes[2];
    ASSERT_EQ(column_api().apply(routine, columns, 6, 2, 0, 2, values, codes, nullptr), FC_COLUMNS_OK);
    EXPECT_EQ(codes[0], 12);
    EXPECT_EQ(codes[1], 0);
    const fc_failure why = testpack::last_failure();
    EXPECT_EQ(why.kind, FC_FAILURE_ARRAY);
    EXPECT_EQ(why.argument, 3);
    EXPECT_STREQ(why.reason,
                 "argument 3 (cash_flows): its list of 65536 numbers is longer than the 65535 a host array holds "
                 "along an index");
    const Value host = host_call("cfpvalue", {Value::num(0.1), Value::num(12), Value::list({1, 1, 1}), Value::num(0),
                                              Value::num(0), Value::num(12)});
    EXPECT_TRUE(identity::same(Value::num(values[1]), host));
}

}  // namespace

namespace {

// A list with a width is a two-dimensional host array, read as the host
// reads one (here a correlation table where the pairs go).
TEST(ColumnCall, ListsWithAWidthAreTwoDimensionalArrays) {
    const std::vector<Value> args = {Value::list({0.1, 0.05, -0.02}), Value::list({0.3, 0.5, 0.2}),
                                     Value::list({0.2, 0.1, 0.05}), Value::table({{0.3, -0.2, 0.4}, {0.1, 0.2, 0.3}})};
    const Value host = host_call("pfreturn", args);
    ASSERT_EQ(host.kind, Value::Kind::Array);
    const auto column = through_columns("pfreturn", {args});
    EXPECT_TRUE(identity::same(column.at(0), host)) << identity::show(column.at(0)) << " " << identity::show(host);
}

}  // namespace
