// Routines applied to columns of arguments. Each row is one call of the
// routine's own wrapper on cells built from the row's values, so a row
// gives exactly what the host call gives. For the length of a column call
// the pack's services are this unit's (see fc::service): lists are read
// straight from the caller's columns, host dates are serial day numbers, and
// array results are written into one growing block of the call's.
#include "fccolumns.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "fcfailure.h"
#include "fcserial.h"

#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    extern "C" void wrapper(fc_cell *result, fc_cell *cells) noexcept;
#include "fcroutines.inc"
#undef FC_ROUTINE

namespace fc {

constinit thread_local const fc_service *call_services = nullptr;
constinit thread_local RecentDates *recent_dates = nullptr;

namespace {

struct ColumnRoutine {
    const char *host_name;
    int args;
    fc_wrapper wrapper;
    const char *symbol;
};

// In catalogue order, so that an index is also the routine's ext_funcs entry.
constexpr ColumnRoutine column_routines[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {host_name, args, wrapper, #wrapper},
#include "fcroutines.inc"
#undef FC_ROUTINE
};
static_assert(std::size(column_routines) == FC_ROUTINE_COUNT);

constexpr int max_cells = FC_ROUTINE_MAX_ARGS;
static_assert(std::all_of(std::begin(column_routines), std::end(column_routines),
                          [](const ColumnRoutine &r) { return r.args <= max_cells; }));

// ---- Host dates ---------------------------------------------------------------

// A serial day split into its parts; a serial that is no date gives 0, 0, 0,
// which no calculation takes.
void date_parts(const double *serial, int *day, int *month, int *year) {
    if (!fcserial::civil_from_serial(*serial, *year, *month, *day)) *day = *month = *year = 0;
}

// ---- One column call ----------------------------------------------------------

// The list a cell of the current row stands for.
struct RowList {
    const double *data = nullptr;
    uint16_t rows = 0;   // first extent
    uint16_t width = 0;  // second extent, 0 for a one-dimensional list
};

// Array results of the call: the numbers of the rows done so far, and the
// array of the current row while the wrapper fills it.
struct ArrayOutput {
    WorkArray<double> values;
    int64_t used = 0, capacity = 0;
    int dims = 0;
    uint16_t d0 = 0, d1 = 0;
    bool created = false;

    // Room for `count` more numbers after those used.
    bool reserve(int64_t count) {
        if (count <= capacity - used) return true;
        int64_t wanted = capacity < 1024 ? 1024 : capacity;
        while (wanted - used < count) wanted *= 2;
        if (static_cast<uint64_t>(wanted) > SIZE_MAX / sizeof(double)) return false;
        void *grown = std::realloc(values.get(), static_cast<size_t>(wanted) * sizeof(double));
        if (grown == nullptr) return false;
        (void)values.release();
        values.reset(static_cast<double *>(grown));
        capacity = wanted;
        return true;
    }
};

struct ColumnCall {
    RowList lists[max_cells];
    ArrayOutput output;
    RecentDates dates;
};

constinit thread_local ColumnCall *current = nullptr;

// A list cell names its argument position in bytes 12 to 15, which the pack
// leaves to the host.
void set_position(fc_cell *cell, uint32_t position) { std::memcpy(cell->v.bytes + 12, &position, 4); }
uint32_t position_of(const fc_cell *cell) {
    uint32_t position;
    std::memcpy(&position, cell->v.bytes + 12, 4);
    return position;
}

void set_extents(fc_cell *cell, int dims, uint16_t d0, uint16_t d1) {
    const uint16_t extents[3] = {d0, dims == 2 ? d1 : uint16_t(1), 1};
    cell->tag = FC_TAG_ARRAY;
    cell->v.bytes[5] = static_cast<unsigned char>(dims);
    std::memcpy(cell->v.bytes + 6, extents, sizeof extents);
}

int get_element(const fc_cell *cell, const uint16_t *index, fc_cell *element) {
    const uint32_t at = position_of(cell);
    if (current == nullptr || cell->tag != FC_TAG_ARRAY || at >= max_cells) return 0;
    const RowList &list = current->lists[at];
    if (index[0] >= list.rows) return 0;
    size_t offset = index[0];
    if (list.width > 0) {
        if (index[1] >= list.width) return 0;
        offset = size_t(index[0]) * list.width + index[1];
    }
    element->v.number = list.data[offset];
    element->tag = FC_TAG_NUMBER;
    return 1;
}

int create_array(fc_cell *cell, int dims, const uint16_t *extents) {
    ArrayOutput *out = current == nullptr ? nullptr : &current->output;
    if (out == nullptr || out->created || dims < 1 || dims > 2) return 0;
    const uint16_t d1 = dims == 2 ? extents[1] : 1;
    if (!out->reserve(int64_t(extents[0]) * d1)) return 0;
    std::memset(out->values.get() + out->used, 0, size_t(extents[0]) * d1 * sizeof(double));
    out->dims = dims;
    out->d0 = extents[0];
    out->d1 = d1;
    out->created = true;
    set_extents(cell, dims, extents[0], d1);
    return 1;
}

// Stores element (i0, i1) of the row's array, row by row in the output.
int set_number(fc_cell *cell, const uint16_t *index, const double *value) {
    ArrayOutput *out = current == nullptr ? nullptr : &current->output;
    if (out == nullptr || !out->created || cell->tag != FC_TAG_ARRAY || index[0] >= out->d0) return 0;
    const uint16_t i1 = out->dims == 2 ? index[1] : 0;
    if (i1 >= out->d1) return 0;
    out->values[out->used + int64_t(index[0]) * out->d1 + i1] = *value;
    return 1;
}

// No routine gives texts; a column call has nowhere to keep them.
int set_text(fc_cell *, const uint16_t *, const unsigned char *) { return 0; }

struct ServiceTable {
    fc_service slots[FC_SERVICE_SLOTS] = {};
    ServiceTable() {
        slots[FC_SLOT_CREATE_ARRAY] = reinterpret_cast<fc_service>(&create_array);
        slots[FC_SLOT_SET_NUMBER] = reinterpret_cast<fc_service>(&set_number);
        slots[FC_SLOT_SET_TEXT] = reinterpret_cast<fc_service>(&set_text);
        slots[FC_SLOT_GET_ELEMENT] = reinterpret_cast<fc_service>(&get_element);
        slots[FC_SLOT_DATE_PARTS] = reinterpret_cast<fc_service>(&date_parts);
    }
};
const ServiceTable services;

// ---- Checking the columns -----------------------------------------------------

bool is_text(const fc_column &column) { return column.values == nullptr && column.offsets == nullptr; }

// Every column holds one row or all of them; a column that is not a
// number has no rows to count.
bool lengths_fit(const fc_column *columns, int count, int64_t rows) {
    for (int c = 0; c < count; ++c)
        if (!is_text(columns[c]) && columns[c].length != 1 && columns[c].length != rows) return false;
    return true;
}

int64_t row_in(const fc_column &column, int64_t row) { return column.length == 1 ? 0 : row; }

// Offsets of every row used are non-negative and do not decrease.
bool offsets_sound(const fc_column *columns, int count, int64_t first, int64_t last) {
    for (int c = 0; c < count; ++c) {
        const fc_column &column = columns[c];
        if (column.offsets == nullptr) continue;
        if (column.width < 0) return false;
        const int64_t from = row_in(column, first), to = column.length == 1 ? 1 : last;
        if (column.offsets[from] < 0) return false;
        for (int64_t r = from; r < to; ++r)
            if (column.offsets[r + 1] < column.offsets[r]) return false;
    }
    return true;
}

// The list of `row` in `column` as a host array: false when it cannot be
// one (more than 65535 elements along an index, or a length that is not a
// whole number of rows of its width).
bool list_cell(const fc_column &column, int64_t row, RowList &list, fc_cell &cell, uint32_t position) {
    const int64_t r = row_in(column, row);
    const int64_t begin = column.offsets[r], length = column.offsets[r + 1] - begin;
    list.data = column.values + begin;
    int64_t rows = length;
    if (column.width > 0) {
        if (length % column.width != 0) return false;
        rows = length / column.width;
    }
    if (rows > max_extent || column.width > max_extent) return false;
    list.rows = static_cast<uint16_t>(rows);
    list.width = static_cast<uint16_t>(column.width);
    set_extents(&cell, column.width > 0 ? 2 : 1, list.rows, list.width);
    set_position(&cell, position);
    return true;
}

// ---- The rows -----------------------------------------------------------------

// Where the rows' outcomes go; any of them may be null. Array results are
// gathered in the call's output whether or not the caller takes them.
struct Outputs {
    double *values;
    int32_t *codes;
    int64_t *offsets;
    int32_t *extents;
};

// Takes the row's outcome from the result cell. An array the wrapper
// created but then refused (an element it could not store) is dropped.
void record_row(const fc_cell &result, int64_t k, const Outputs &out, ArrayOutput &a) {
    const bool number = result.tag == FC_TAG_NUMBER;
    const bool array = result.tag == FC_TAG_ARRAY && a.created;
    if (out.values != nullptr) out.values[k] = number ? result.v.number : std::numeric_limits<double>::quiet_NaN();
    if (out.codes != nullptr) out.codes[k] = number || array ? 0 : result.v.error;
    if (array) a.used += int64_t(a.d0) * a.d1;
    if (out.offsets != nullptr) {
        out.offsets[k + 1] = a.used;
        out.extents[2 * k] = array ? a.d0 : 0;
        out.extents[2 * k + 1] = array && a.dims == 2 ? a.d1 : 0;
    }
    a.created = false;
}

// The cells of a call: those that stay as they are for every row are set
// once; each row then sets only its own numbers and lists.
struct RowCells {
    fc_cell cells[max_cells];
    int numbers[max_cells];  // cells with a number per row
    int lists[max_cells];    // cells with a list per row
    int number_count = 0, list_count = 0;

    RowCells(const ColumnRoutine &routine, const fc_column *columns) {
        for (int c = 0; c < routine.args; ++c) {
            const fc_column &column = columns[c];
            cells[c] = fc_cell{};
            if (is_text(column)) {
                cells[c].tag = FC_TAG_TEXT;  // no text behind it: no routine reads one
            } else if (column.offsets != nullptr) {
                lists[list_count++] = c;
            } else {
                cells[c].v.number = column.values[0];
                cells[c].tag = FC_TAG_NUMBER;
                if (column.length != 1) numbers[number_count++] = c;
            }
        }
    }

    // The column whose list cannot be a host array in this row, or -1.
    int set_row(const fc_column *columns, int64_t row, ColumnCall &call) {
        for (int k = 0; k < number_count; ++k) cells[numbers[k]].v.number = columns[numbers[k]].values[row];
        for (int k = 0; k < list_count; ++k) {
            const int c = lists[k];
            if (!list_cell(columns[c], row, call.lists[c], cells[c], uint32_t(c))) return c;
        }
        return -1;
    }
};

// The usual volume call: numbers in, a number out, nothing else asked. The
// routine's own loop (fc::number_rows) copies each row's numbers into
// their cells and keeps the result's number, which is what the general
// loop does with its other outputs absent.
void run_number_rows(NumberRows rows, const ColumnRoutine &routine, const RowCells &row_cells, const fc_column *columns,
                     int64_t first, int64_t last, double *values) {
    const double *column_numbers[max_cells];
    const int n = row_cells.number_count;
    for (int k = 0; k < n; ++k) column_numbers[k] = columns[row_cells.numbers[k]].values;
    rows(row_cells.cells, routine.args, row_cells.numbers, n, column_numbers, first, last, values);
}

// A row whose list in `column` cannot be a host array: the argument error,
// recorded as the routine's.
[[gnu::cold]] void refuse_list(const ColumnRoutine &routine, const fc_column *columns, int column, int64_t row,
                               const RowCells &row_cells, fc_cell &result) {
    write_error(&result, FC_ERR_ARGUMENT);
    const fc_column &c = columns[column];
    const int64_t r = row_in(c, row), length = c.offsets[r + 1] - c.offsets[r];
    FailureRecord &f = begin_failure(routine.symbol, FC_ERR_ARGUMENT, Failure::array, row_cells.cells, column);
    f.argument = column;
    f.length = length;
    f.needed = c.width;
    f.detail = c.width > 0 && length % c.width != 0 ? Detail::list_not_rows : Detail::list_too_long;
}

void run_rows(const ColumnRoutine &routine, const fc_column *columns, int64_t first, int64_t last, const Outputs &out,
              ColumnCall &call) {
    RowCells row_cells(routine, columns);
    const NumberRows number_loop = number_rows[&routine - column_routines];
    if (number_loop != nullptr && row_cells.list_count == 0 && out.values != nullptr && out.codes == nullptr &&
        out.offsets == nullptr)
        return run_number_rows(number_loop, routine, row_cells, columns, first, last, out.values);
    for (int64_t row = first; row < last; ++row) {
        fc_cell result;
        const int unfit = row_cells.set_row(columns, row, call);
        if (unfit < 0) routine.wrapper(&result, row_cells.cells);
        else refuse_list(routine, columns, unfit, row, row_cells, result);
        record_row(result, row - first, out, call.output);
    }
}

}  // namespace
}  // namespace fc

using fc::ColumnCall;

extern "C" {

FC_API int fc_routine_index(const char *name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < FC_ROUTINE_COUNT; ++i)
        if (std::strcmp(fc::column_routines[i].host_name, name) == 0) return i;
    return -1;
}

FC_API int fc_routine_arguments(int routine) {
    return routine >= 0 && routine < FC_ROUTINE_COUNT ? fc::column_routines[routine].args : -1;
}

FC_API int fc_columns_apply(int routine, const fc_column *columns, int count, int64_t rows, int64_t first, int64_t last,
                            double *values, int32_t *codes, fc_array_rows *arrays) {
    if (arrays != nullptr) *arrays = fc_array_rows{};
    if (routine < 0 || routine >= FC_ROUTINE_COUNT) return FC_COLUMNS_NO_ROUTINE;
    const fc::ColumnRoutine &r = fc::column_routines[routine];
    if (count != r.args || columns == nullptr) return FC_COLUMNS_ARGUMENTS;
    if (rows < 0 || first < 0 || first > last || last > rows) return FC_COLUMNS_ROWS;
    if (!fc::lengths_fit(columns, count, rows)) return FC_COLUMNS_LENGTH;
    if (first == last) return FC_COLUMNS_OK;
    if (!fc::offsets_sound(columns, count, first, last)) return FC_COLUMNS_OFFSETS;

    fc::WorkArray<int64_t> offsets;
    fc::WorkArray<int32_t> extents;
    if (arrays != nullptr) {
        // Two extents a row: rows beyond what a size can count are refused.
        const auto n = static_cast<uint64_t>(last - first);
        if (n >= SIZE_MAX / (2 * sizeof(int64_t))) return FC_COLUMNS_MEMORY;
        offsets = fc::allocate<int64_t>(n + 1);
        extents = fc::allocate<int32_t>(2 * n);
        if (offsets == nullptr || extents == nullptr) return FC_COLUMNS_MEMORY;
        offsets[0] = 0;
    }
    ColumnCall call;
    const fc::Outputs out{values, codes, offsets.get(), extents.get()};

    // The services and the call are this thread's until the rows are done;
    // then those in force before come back, so that a column call made
    // within another's row would leave the outer call intact.
    ColumnCall *const outer_call = fc::current;
    const fc_service *const outer_services = fc::call_services;
    fc::RecentDates *const outer_dates = fc::recent_dates;
    fc::current = &call;
    fc::call_services = fc::services.slots;
    fc::recent_dates = &call.dates;
    fc::run_rows(r, columns, first, last, out, call);
    fc::current = outer_call;
    fc::call_services = outer_services;
    fc::recent_dates = outer_dates;

    if (arrays != nullptr) {
        arrays->values = call.output.values.release();
        arrays->offsets = offsets.release();
        arrays->extents = extents.release();
        arrays->rows = last - first;
    }
    return FC_COLUMNS_OK;
}

FC_API void fc_array_rows_free(fc_array_rows *arrays) {
    if (arrays == nullptr) return;
    std::free(arrays->values);
    std::free(arrays->offsets);
    std::free(arrays->extents);
    *arrays = fc_array_rows{};
}

}  // extern "C"
