// fincalc as SQL functions: a SQLite loadable extension that is a host of
// the pack. Loading it registers every routine of the pack's routine table
// as a deterministic SQL function under its host name, a table-valued
// function `<name>_rows` per routine that gives an array result as rows,
// and the catalogue as the table-valued function `fincalc_routines`.
//
// Values: numbers from REAL or INTEGER, or from text that SQLite's math
// functions take for a number; dates as 'YYYY-MM-DD' text, with a time after
// it if wanted (or as host serial days); arrays as JSON text, a
// two-dimensional array as a list of rows; array results come back as JSON
// text. A NULL argument gives a NULL result, as SQL functions do. A host
// error is a SQL error naming the routine and the code, and the pack's
// reason for it.
#include <dlfcn.h>
#include <sqlite3ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fccolumns.h"
#include "refhost.h"
#include "routine_docs.h"
#include "sql_values.h"

// Both the scalar functions and the rows tables reach the pack through call_routine, which turns
// SQL values into host values and makes the call. They differ in how the result goes back: as one
// SQL value, or as rows that a cursor steps through. The entry point passes the routine's address
// as user data, so a callback knows what to run without a lookup by name. The catalogue walks the
// same routine list with a plain index and calls no routine. The callbacks rely on the pack being
// loaded, which holds because registration follows a successful load.
SQLITE_EXTENSION_INIT1

namespace {

using fchost::Value;
using json = nlohmann::json;

// ---- The pack ---------------------------------------------------------------

// The pack is the library beside this extension (in the build tree and in
// an installed library directory alike). It is loaded once per process and
// stays loaded: the services it was given belong to this extension.
const fchost::Pack *pack(std::string &error) {
    static std::string load_error;
    // The initialiser runs once, so a failed load is remembered too: later calls get the same null
    // and the same text without a second try. load_error has to be declared first because the
    // initialiser writes to it.
    static const std::unique_ptr<fchost::Pack> loaded = [] {
        Dl_info self{};
        std::string dir = ".";
        // The address of a function in this library makes dladdr report the library's own path.
        // For /opt/lib/x.so the last slash is at 8, which gives /opt/lib; a path without a slash
        // leaves the current directory.
        if (dladdr(reinterpret_cast<void *>(&pack), &self) != 0 && self.dli_fname != nullptr) {
            const std::string path = self.dli_fname;
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos) dir = path.substr(0, slash);
        }
        return fchost::Pack::open(dir + "/" + FINCALC_LIBRARY_NAME, load_error);
    }();
    error = load_error;
    return loaded.get();
}

// ---- The exception boundary -------------------------------------------------

// SQLite is C: an exception unwinding through its frames ends the process.
// Every callback handed to SQLite is `guarded<f>`, which runs `f` and turns
// an exception into SQLite's own failure: std::bad_alloc is its
// out-of-memory error, anything else an error whose message names the
// routine (or the catalogue) and says what failed.

// What the exception being handled means to SQLite; called in a handler.
struct Failure {
    int code;
    const char *what;
};

Failure in_flight() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc &) {
        return {SQLITE_NOMEM, nullptr};
    } catch (const std::exception &e) {
        return {SQLITE_ERROR, e.what()};
    } catch (...) {
        return {SQLITE_ERROR, "unexpected exception"};
    }
}

// The routine of a `_rows` table; null for the catalogue (defined with the
// tables).
const fchost::Routine *table_routine(const sqlite3_vtab *vtab);

// "<routine>: <what>", or "fincalc_routines: <what>" for the catalogue; null
// for a lack of memory.
char *failure_message(const Failure &f, const fchost::Routine *routine) noexcept {
    if (f.code == SQLITE_NOMEM) return nullptr;
    const char *name = routine != nullptr ? routine->host_name.c_str() : "fincalc_routines";
    return sqlite3_mprintf("%s: %s", name, f.what);
}

int report(const Failure &f, char **err, char *message) noexcept {
    if (message == nullptr) return SQLITE_NOMEM;
    sqlite3_free(*err);
    *err = message;
    return f.code;
}

// A scalar function: the routine's SQL error.
void report(const Failure &f, sqlite3_context *ctx, int, sqlite3_value **) noexcept {
    const auto *routine = static_cast<const fchost::Routine *>(sqlite3_user_data(ctx));
    char *message = failure_message(f, routine);
    if (message == nullptr) return sqlite3_result_error_nomem(ctx);
    sqlite3_result_error(ctx, message, -1);
    sqlite3_free(message);
}

// The methods of a table and of its cursors: the message the table holds
// for SQLite. (xEof has no error to give: any code reads as the end.)
template <class... Rest>
int report(const Failure &f, sqlite3_vtab *vtab, Rest...) noexcept {
    return report(f, &vtab->zErrMsg, failure_message(f, table_routine(vtab)));
}

template <class... Rest>
int report(const Failure &f, sqlite3_vtab_cursor *cursor, Rest...) noexcept {
    return report(f, cursor->pVtab);
}

// Connecting a table, before there is one to hold the message.
int report(const Failure &f, sqlite3 *, void *routine, int, const char *const *, sqlite3_vtab **, char **err) noexcept {
    return report(f, err, failure_message(f, static_cast<const fchost::Routine *>(routine)));
}

// Loading: the message comes from `api` itself, which may not be taken yet.
// A lack of memory is named too, as SQLite shows only this message.
int report(const Failure &f, sqlite3 *, char **err, const sqlite3_api_routines *api) noexcept {
    *err = api->mprintf("fincalc: %s", f.code == SQLITE_NOMEM ? "out of memory" : f.what);
    return *err != nullptr ? f.code : SQLITE_NOMEM;
}

template <auto f>
struct Guarded;

template <class R, class... A, R (*f)(A...)>
struct Guarded<f> {
    static R call(A... a) noexcept {
        try {
            return f(a...);
        } catch (...) {
            return report(in_flight(), a...);
        }
    }
};

template <auto f>
constexpr auto guarded = &Guarded<f>::call;

// ---- Calling a routine ------------------------------------------------------

// The pack's column interface, through which every call is made: it needs
// no host services, so another host registering with the pack in the same
// process (the Python module, say) cannot disturb these calls.
struct ColumnApi {
    decltype(&fc_routine_index) index;
    decltype(&fc_columns_apply) apply;
    decltype(&fc_array_rows_free) free_rows;
    decltype(&fc_last_failure) failure;  // null for a pack that keeps no record
};

const ColumnApi &column_api(const fchost::Pack &p) {
    static const ColumnApi api{reinterpret_cast<decltype(&fc_routine_index)>(p.symbol("fc_routine_index")),
                               reinterpret_cast<decltype(&fc_columns_apply)>(p.symbol("fc_columns_apply")),
                               reinterpret_cast<decltype(&fc_array_rows_free)>(p.symbol("fc_array_rows_free")),
                               reinterpret_cast<decltype(&fc_last_failure)>(p.symbol("fc_last_failure"))};
    if (api.index == nullptr || api.apply == nullptr || api.free_rows == nullptr)
        throw std::runtime_error("the pack has no column interface");
    return api;
}

// The routine's index in the pack's catalogue, looked up once per routine.
int routine_index(const fchost::Pack &p, const fchost::Routine &routine) {
    static const std::vector<int> indexes = [&p] {
        std::vector<int> out;
        for (const fchost::Routine &r : p.routines()) out.push_back(column_api(p).index(r.host_name.c_str()));
        return out;
    }();
    return indexes.at(size_t(&routine - p.routines().data()));
}

bool gives_array(const fchost::Routine &routine) {
    return routine.descriptor != nullptr && routine.descriptor->kind == FC_KIND_ARRAY;
}

// One row of columns from the SQL arguments: numbers as they are, dates as
// serial days, JSON arrays as lists (row by row), other text as a cell that
// is not a number.
struct SqlRow {
    double numbers[FC_ROUTINE_MAX_ARGS];
    fc_column columns[FC_ROUTINE_MAX_ARGS];
    // Lists, made only for the arguments that are arrays.
    std::vector<std::vector<double>> lists;
    int64_t offsets[FC_ROUTINE_MAX_ARGS][2];

    void number(int i, double v) {
        numbers[i] = v;
        columns[i] = {&numbers[i], nullptr, 1, 0};
    }
    void text(int i) { columns[i] = {nullptr, nullptr, 1, 0}; }
    void list(int i, const Value &array) {
        const int d0 = array.extents.at(0), width = array.extents.size() > 1 ? array.extents[1] : 0;
        if (lists.empty()) lists.resize(FC_ROUTINE_MAX_ARGS);
        std::vector<double> &values = lists[size_t(i)];
        values.reserve(array.size());
        for (int r = 0; r < d0; ++r)
            for (int c = 0; c < std::max(width, 1); ++c) values.push_back(array.number_at(size_t(c) * d0 + r));
        offsets[i][0] = 0;
        offsets[i][1] = int64_t(values.size());
        columns[i] = {values.data(), offsets[i], 1, width};
    }
};

// The row's result as a host value: a number, an error, or an array.
Value row_result(const fc_array_rows &arrays, double value, int32_t code) {
    if (code != 0) return Value::err(code);
    if (arrays.rows == 0) return Value::num(value);
    const int32_t d0 = arrays.extents[0], d1 = arrays.extents[1];
    if (d0 == 0 && arrays.offsets[1] == 0) return Value::num(value);
    const double *numbers = arrays.values;
    if (d1 == 0) return Value::list(std::vector<double>(numbers, numbers + d0));
    std::vector<std::vector<double>> rows(static_cast<size_t>(d0));
    for (int32_t r = 0; r < d0; ++r) rows[size_t(r)].assign(numbers + int64_t(r) * d1, numbers + int64_t(r + 1) * d1);
    return Value::table(rows);
}

// The pack's reason for the host error of a call that just failed on this
// thread, "" when it gives none. A text the routine refused is quoted, the
// pack only knowing that it was a text, and where a date goes a text that
// begins with one is told what is wrong after it.
std::string failure_reason(const ColumnApi &api, int argc, sqlite3_value **argv) {
    fc_failure why;
    if (api.failure == nullptr || api.failure(&why) == 0) return "";
    const int at = why.argument - 1;
    if (why.kind != FC_FAILURE_KIND || why.given != FC_TAG_TEXT || at < 0 || at >= argc ||
        sqlite3_value_type(argv[at]) != SQLITE_TEXT)
        return why.reason;
    const std::string_view text(reinterpret_cast<const char *>(sqlite3_value_text(argv[at])),
                                size_t(sqlite3_value_bytes(argv[at])));
    const std::string expected = why.expected;
    const char *what = expected.find("array") != std::string::npos ? "an array"
                       : expected == "date"                        ? "a date"
                       : expected == "integer"                     ? "an integer"
                                                                   : "a number";
    std::string reason = "argument " + std::to_string(why.argument);
    if (why.argument_name[0] != '\0') reason += std::string(" (") + why.argument_name + ")";
    reason += ": " + fcsql::shown(text) + " is not " + what;
    const char *fault = expected == "date" ? fcsql::date_fault(text) : nullptr;
    return fault != nullptr ? reason + ": " + fault : reason;
}

// Whether argument `at` of a routine of this build takes a date.
bool takes_date(const fchost::Routine &routine, int at) {
    const fcdocs::Routine *docs = fcdocs::find(routine.host_name);
    return docs != nullptr && size_t(at) < docs->arguments.size() && docs->arguments[size_t(at)].kind == "date";
}

// Converts the SQL arguments and calls the routine. False with `message`
// set when an argument cannot be read; a NULL argument sets `null_seen`. A
// host error leaves its message, routine and code and reason, in `message`.
bool call_routine(const fchost::Pack &p, const fchost::Routine &routine, int argc, sqlite3_value **argv, Value &result,
                  std::string &message, bool &null_seen) {
    null_seen = false;
    if (argc > FC_ROUTINE_MAX_ARGS) throw std::invalid_argument("too many arguments");
    SqlRow row;
    for (int i = 0; i < argc; ++i) {
        fcsql::Argument a{};
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: null_seen = true; return false;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: row.number(i, sqlite3_value_double(argv[i])); continue;
        case SQLITE_TEXT:
            a = fcsql::Argument::text_of(std::string_view(
                reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), size_t(sqlite3_value_bytes(argv[i]))));
            break;
        default: a = fcsql::Argument::blob(); break;
        }
        std::string why;
        Value v;
        if (!fcsql::to_value(a, v, why)) {
            message = routine.host_name + ": argument " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        // Any other text is a cell that is not a number: the routine
        // refuses it when it comes to it. So is numeric text where a date
        // goes: '20240115' is no serial day a user means.
        if (v.kind == Value::Kind::Number && a.kind == fcsql::Argument::Kind::Text && takes_date(routine, i) &&
            !fcsql::is_date_text(a.text))
            row.text(i);
        else if (v.kind == Value::Kind::Number) row.number(i, v.number);
        else if (v.kind == Value::Kind::Array) row.list(i, v);
        else row.text(i);
    }
    const ColumnApi &api = column_api(p);
    double value = 0;
    int32_t code = 0;
    fc_array_rows arrays{};
    const int status = api.apply(routine_index(p, routine), row.columns, argc, 1, 0, 1, &value, &code,
                                 gives_array(routine) ? &arrays : nullptr);
    if (status == FC_COLUMNS_MEMORY) throw std::bad_alloc();
    if (status != FC_COLUMNS_OK) throw std::invalid_argument("the pack refused the call's columns");
    const std::unique_ptr<fc_array_rows, decltype(api.free_rows)> release(&arrays, api.free_rows);
    result = row_result(arrays, value, code);
    if (code != 0) {
        const std::string reason = failure_reason(api, argc, argv);
        message = fcsql::error_message(routine.host_name, code) + (reason.empty() ? "" : ": " + reason);
    }
    return true;
}

void routine_function(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    const auto *routine = static_cast<const fchost::Routine *>(sqlite3_user_data(ctx));
    std::string error;
    const fchost::Pack *p = pack(error);
    Value result;
    std::string message;
    bool null_seen = false;
    if (!call_routine(*p, *routine, argc, argv, result, message, null_seen)) {
        if (null_seen) return sqlite3_result_null(ctx);
        return sqlite3_result_error(ctx, message.c_str(), -1);
    }
    switch (result.kind) {
    case Value::Kind::Number: return sqlite3_result_double(ctx, result.number);
    case Value::Kind::Error: return sqlite3_result_error(ctx, message.c_str(), -1);
    case Value::Kind::Array: {
        const std::string text = fcsql::to_json(result);
        return sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    }
    default: return sqlite3_result_error(ctx, (routine->host_name + ": no result").c_str(), -1);
    }
}

// ---- Array results as rows --------------------------------------------------

// A table-valued function over one routine: the routine's arguments are
// hidden columns, and each row is one first index of the result with its
// values across the second index.
struct RowsTable {
    // Must stay the first member: SQLite holds a pointer to it, and the callbacks cast that
    // pointer back to the whole struct.
    sqlite3_vtab base{};
    // Not owned; points into the pack's routine list.
    const fchost::Routine *routine = nullptr;
    // The number of columns between i and the first argument column.
    int value_columns = 1;
};

// One scan over a result. rows_filter computes the whole result up front and rows_next only moves
// the index, so stepping never calls the routine again.
struct RowsCursor {
    sqlite3_vtab_cursor base{};
    fcsql::Rows rows;
    long at = 0;
};

// A routine that gives one value has no rows to give: its table refuses to
// be used, and says so, rather than give none.
int rows_connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **err) {
    const auto *routine = static_cast<const fchost::Routine *>(aux);
    if (!gives_array(*routine)) {
        const char *name = routine->host_name.c_str();
        *err = sqlite3_mprintf("%s_rows: %s gives a single value, not rows: call %s(...) instead", name, name, name);
        return *err != nullptr ? SQLITE_ERROR : SQLITE_NOMEM;
    }
    const std::vector<std::string> names = fcsql::result_columns(routine->host_name);
    std::string schema = "CREATE TABLE x(i INTEGER";
    for (const std::string &n : names) schema += ", \"" + n + "\" REAL";
    for (int k = 1; k <= routine->args; ++k) schema += ", arg" + std::to_string(k) + " HIDDEN";
    schema += ")";
    const int rc = sqlite3_declare_vtab(db, schema.c_str());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto table = std::make_unique<RowsTable>();
    table->routine = routine;
    table->value_columns = int(names.size());
    *out = &table.release()->base;
    return SQLITE_OK;
}

int rows_disconnect(sqlite3_vtab *vtab) {
    delete reinterpret_cast<RowsTable *>(vtab);
    return SQLITE_OK;
}

// Every argument column must be given by equality; they are handed to the
// filter in column order.
int rows_best_index(sqlite3_vtab *vtab, sqlite3_index_info *info) {
    const auto *table = reinterpret_cast<RowsTable *>(vtab);
    const int first_arg = 1 + table->value_columns;
    int given = 0;
    for (int c = 0; c < info->nConstraint; ++c) {
        const auto &k = info->aConstraint[c];
        // Constraints on i, the values or the rowid (column -1) are not claimed, so SQLite checks
        // them itself.
        if (k.iColumn < first_arg) continue;
        // This rejects one plan, not the query: SQLite can still offer another, such as a join
        // order that reads the argument's source first.
        if (!k.usable || k.op != SQLITE_INDEX_CONSTRAINT_EQ) return SQLITE_CONSTRAINT;
        // argvIndex counts from 1, since 0 means "not passed". With three value columns first_arg
        // is 4, so column 4 becomes 1 and column 5 becomes 2.
        info->aConstraintUsage[c].argvIndex = k.iColumn - first_arg + 1;
        // Asks SQLite not to test the equality again on the rows, as rows_column does not give the
        // argument values back.
        info->aConstraintUsage[c].omit = 1;
        ++given;
    }
    if (given != table->routine->args) return SQLITE_CONSTRAINT;
    info->estimatedCost = 10;
    return SQLITE_OK;
}

int rows_open(sqlite3_vtab *, sqlite3_vtab_cursor **out) {
    *out = &(new RowsCursor)->base;
    return SQLITE_OK;
}

int rows_close(sqlite3_vtab_cursor *cursor) {
    delete reinterpret_cast<RowsCursor *>(cursor);
    return SQLITE_OK;
}

int rows_filter(sqlite3_vtab_cursor *base, int, const char *, int argc, sqlite3_value **argv) {
    auto *cursor = reinterpret_cast<RowsCursor *>(base);
    auto *table = reinterpret_cast<RowsTable *>(base->pVtab);
    std::string error;
    const fchost::Pack *p = pack(error);
    Value result;
    std::string message;
    bool null_seen = false;
    cursor->rows = {};
    cursor->at = 0;
    if (!call_routine(*p, *table->routine, argc, argv, result, message, null_seen)) {
        if (null_seen) return SQLITE_OK;
        table->base.zErrMsg = sqlite3_mprintf("%s", message.c_str());
        return SQLITE_ERROR;
    }
    if (result.kind == Value::Kind::Error) {
        table->base.zErrMsg = sqlite3_mprintf("%s", message.c_str());
        return SQLITE_ERROR;
    }
    cursor->rows = fcsql::as_rows(result);
    return SQLITE_OK;
}

int rows_next(sqlite3_vtab_cursor *base) {
    ++reinterpret_cast<RowsCursor *>(base)->at;
    return SQLITE_OK;
}

int rows_eof(sqlite3_vtab_cursor *base) {
    const auto *cursor = reinterpret_cast<RowsCursor *>(base);
    return cursor->at >= cursor->rows.count;
}

// Value column c reads second index c - 1, and columns past the result's width give NULL. For a
// pvschedule result of width 3, arg1 at column 4 fails 3 < 3 and so is NULL.
int rows_column(sqlite3_vtab_cursor *base, sqlite3_context *ctx, int column) {
    const auto *cursor = reinterpret_cast<RowsCursor *>(base);
    if (column == 0) {
        sqlite3_result_int64(ctx, cursor->at);
    } else if (column - 1 < cursor->rows.width) {
        sqlite3_result_double(ctx, cursor->rows.at(cursor->at, column - 1));
    } else {
        sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
}

// The position serves as rowid, so it is unique within one scan only.
int rows_rowid(sqlite3_vtab_cursor *base, sqlite_int64 *rowid) {
    *rowid = reinterpret_cast<RowsCursor *>(base)->at;
    return SQLITE_OK;
}

sqlite3_module rows_module() {
    sqlite3_module m{};
    m.xConnect = guarded<rows_connect>;
    m.xBestIndex = guarded<rows_best_index>;
    m.xDisconnect = guarded<rows_disconnect>;
    m.xOpen = guarded<rows_open>;
    m.xClose = guarded<rows_close>;
    m.xFilter = guarded<rows_filter>;
    m.xNext = guarded<rows_next>;
    m.xEof = guarded<rows_eof>;
    m.xColumn = guarded<rows_column>;
    m.xRowid = guarded<rows_rowid>;
    return m;
}

// ---- The catalogue ----------------------------------------------------------

struct CatalogueCursor {
    sqlite3_vtab_cursor base{};
    size_t at = 0;
};

int catalogue_connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **out, char **) {
    const int rc = sqlite3_declare_vtab(
        db, "CREATE TABLE x(name TEXT, signature TEXT, description TEXT, category TEXT, arity INTEGER, "
        "kind INTEGER, arguments TEXT, note TEXT, arguments_explained TEXT, familiar_names TEXT, "
        "familiar TEXT)");
    if (rc != SQLITE_OK) return rc;
    *out = new sqlite3_vtab{};
    return SQLITE_OK;
}

int catalogue_disconnect(sqlite3_vtab *vtab) {
    delete vtab;
    return SQLITE_OK;
}

// Claims no constraint, so a scan runs over the full list and SQLite applies the WHERE clause
// itself.
int catalogue_best_index(sqlite3_vtab *, sqlite3_index_info *info) {
    info->estimatedCost = 100;
    return SQLITE_OK;
}

int catalogue_open(sqlite3_vtab *, sqlite3_vtab_cursor **out) {
    *out = &(new CatalogueCursor)->base;
    return SQLITE_OK;
}

int catalogue_close(sqlite3_vtab_cursor *cursor) {
    delete reinterpret_cast<CatalogueCursor *>(cursor);
    return SQLITE_OK;
}

// The static empty list gives the returned reference something lasting to bind to when there is no
// pack.
const std::vector<fchost::Routine> &catalogue_routines() {
    static const std::vector<fchost::Routine> none;
    std::string error;
    const fchost::Pack *p = pack(error);
    return p != nullptr ? p->routines() : none;
}

int catalogue_filter(sqlite3_vtab_cursor *base, int, const char *, int, sqlite3_value **) {
    reinterpret_cast<CatalogueCursor *>(base)->at = 0;
    return SQLITE_OK;
}

int catalogue_next(sqlite3_vtab_cursor *base) {
    ++reinterpret_cast<CatalogueCursor *>(base)->at;
    return SQLITE_OK;
}

int catalogue_eof(sqlite3_vtab_cursor *base) {
    return reinterpret_cast<CatalogueCursor *>(base)->at >= catalogue_routines().size();
}

void text_or_null(sqlite3_context *ctx, const std::string &text) {
    if (text.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// The columns that explain a routine: its arguments ("name kind, ..."),
// the note where they differ from the signature, each argument's meaning
// (one line each), and the spreadsheet and numpy-financial names it answers
// to ("PMT") with how they map (one line each). NULL where there is nothing
// to say, and for a routine this build does not know (another pack's).
void documentation_column(sqlite3_context *ctx, const fcdocs::Routine *docs, int column) {
    if (docs == nullptr) return sqlite3_result_null(ctx);
    std::string listed;
    for (const fcdocs::Argument &a : docs->arguments)
        listed += (listed.empty() ? "" : ", ") + std::string(a.name) + ' ' + std::string(a.kind);
    switch (column) {
    case 6: return text_or_null(ctx, listed);
    case 7: return text_or_null(ctx, std::string(docs->note));
    case 8: return text_or_null(ctx, fcdocs::arguments_explained(*docs));
    case 9: return text_or_null(ctx, fcdocs::familiar_list(*docs));
    default: return text_or_null(ctx, fcdocs::familiar_explained(*docs));
    }
}

int catalogue_column(sqlite3_vtab_cursor *base, sqlite3_context *ctx, int column) {
    const fchost::Routine &r = catalogue_routines()[reinterpret_cast<CatalogueCursor *>(base)->at];
    const fc_descriptor *d = r.descriptor;
    switch (column) {
    case 0: sqlite3_result_text(ctx, r.host_name.c_str(), -1, SQLITE_TRANSIENT); break;
    case 1: sqlite3_result_text(ctx, d ? d->signature : "", -1, SQLITE_STATIC); break;
    case 2: sqlite3_result_text(ctx, d ? d->description : "", -1, SQLITE_STATIC); break;
    case 3: sqlite3_result_text(ctx, d ? d->category : "", -1, SQLITE_STATIC); break;
    case 4: sqlite3_result_int(ctx, r.args); break;
    case 5: sqlite3_result_int64(ctx, d ? sqlite3_int64(d->kind) : 0); break;
    default: documentation_column(ctx, fcdocs::find(r.host_name), column); break;
    }
    return SQLITE_OK;
}

int catalogue_rowid(sqlite3_vtab_cursor *base, sqlite_int64 *rowid) {
    *rowid = sqlite_int64(reinterpret_cast<CatalogueCursor *>(base)->at);
    return SQLITE_OK;
}

sqlite3_module catalogue_module() {
    sqlite3_module m{};
    m.xConnect = guarded<catalogue_connect>;
    m.xBestIndex = guarded<catalogue_best_index>;
    m.xDisconnect = guarded<catalogue_disconnect>;
    m.xOpen = guarded<catalogue_open>;
    m.xClose = guarded<catalogue_close>;
    m.xFilter = guarded<catalogue_filter>;
    m.xNext = guarded<catalogue_next>;
    m.xEof = guarded<catalogue_eof>;
    m.xColumn = guarded<catalogue_column>;
    m.xRowid = guarded<catalogue_rowid>;
    return m;
}

// SQLite keeps the module pointers it is given, so both structs need static storage.
const sqlite3_module rows = rows_module();
const sqlite3_module catalogue = catalogue_module();

const fchost::Routine *table_routine(const sqlite3_vtab *vtab) {
    return vtab->pModule == &rows ? reinterpret_cast<const RowsTable *>(vtab)->routine : nullptr;
}

// ---- Loading ----------------------------------------------------------------

// The API table is taken once per process: every load into one SQLite hands
// over the same table, and writing it again at each load would race with
// the calls of connections loaded before. A table from another copy of
// SQLite in the process is refused, since its connections would be called
// through this one's functions.
bool take_api(const sqlite3_api_routines *api) {
    static std::once_flag once;
    std::call_once(once, [api] { SQLITE_EXTENSION_INIT2(api); });
    return sqlite3_api == api;
}

// Registers the functions and tables on one connection.
int load(sqlite3 *db, char **err, const sqlite3_api_routines *api) {
    if (!take_api(api)) {
        *err = api->mprintf("fincalc: loaded already through another SQLite library in this process");
        return SQLITE_ERROR;
    }
    std::string error;
    const fchost::Pack *p = pack(error);
    if (p == nullptr) {
        *err = sqlite3_mprintf("fincalc: cannot load the pack: %s", error.c_str());
        return SQLITE_ERROR;
    }
    int rc = sqlite3_create_module(db, "fincalc_routines", &catalogue, nullptr);
    for (const fchost::Routine &r : p->routines()) {
        if (rc != SQLITE_OK) break;
        if (r.entry == nullptr) continue;
        void *routine = const_cast<fchost::Routine *>(&r);
        rc = sqlite3_create_function_v2(db, r.host_name.c_str(), r.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, routine,
                                        guarded<routine_function>, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_create_module(db, (r.host_name + "_rows").c_str(), &rows, routine);
    }
    if (rc != SQLITE_OK) *err = sqlite3_mprintf("fincalc: %s", sqlite3_errmsg(db));
    return rc;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_fincalcsqlite_init(sqlite3 *db, char **err,
                                                                                 const sqlite3_api_routines *api) {
    return guarded<load>(db, err, api);
}
