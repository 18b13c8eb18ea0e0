// The native half of the Python module. It loads the pack with the
// reference host's loader, applies a routine to columns of arguments
// through the pack's column interface (so that it needs no host services,
// and another host in the process cannot disturb it), and reaches the direct
// C functions that no routine exposes.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "fccolumns.h"
#include "fincalc.h"
#include "refhost.h"
#include "routine_docs.h"

#ifndef FINCALC_DEFAULT_LIBRARY
#define FINCALC_DEFAULT_LIBRARY ""
#endif

namespace py = pybind11;

namespace {

std::unique_ptr<fchost::Pack> &loaded() {
    static std::unique_ptr<fchost::Pack> pack;
    return pack;
}

const fchost::Pack &pack() {
    if (loaded() == nullptr) throw std::runtime_error("fincalc: the pack is not loaded");
    return *loaded();
}

void load(const std::string &path) {
    if (loaded() != nullptr) return;
    std::string error;
    loaded() = fchost::Pack::open(path, error);
    if (loaded() == nullptr) throw std::runtime_error("fincalc: cannot load " + path + ": " + error);
}

// ---- The column path -------------------------------------------------------

struct ColumnApi {
    decltype(&fc_routine_index) index = nullptr;
    decltype(&fc_columns_apply) apply = nullptr;
    decltype(&fc_array_rows_free) free_rows = nullptr;
    decltype(&fc_last_failure) failure = nullptr;  // null for a pack that keeps no record
};

const ColumnApi &columns_api() {
    static const ColumnApi api = [] {
        ColumnApi a;
        a.index = reinterpret_cast<decltype(a.index)>(pack().symbol("fc_routine_index"));
        a.apply = reinterpret_cast<decltype(a.apply)>(pack().symbol("fc_columns_apply"));
        a.free_rows = reinterpret_cast<decltype(a.free_rows)>(pack().symbol("fc_array_rows_free"));
        a.failure = reinterpret_cast<decltype(a.failure)>(pack().symbol("fc_last_failure"));
        return a;
    }();
    if (api.index == nullptr || api.apply == nullptr || api.free_rows == nullptr)
        throw std::runtime_error("fincalc: the pack has no column interface (fc_columns_apply)");
    return api;
}

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Offsets = py::array_t<int64_t, py::array::c_style | py::array::forcecast>;

// The columns of one call, and the arrays that keep their memory alive.
struct Columns {
    std::vector<fc_column> views;
    std::vector<py::object> keep;
};

// Each argument arrives from the Python layer as None (not a number),
// a float64 array of the row count or of one, or a tuple of a float64
// array, int64 offsets (rows + 1) and a width, for one list per row.
Columns to_columns(const py::sequence &args) {
    Columns out;
    for (const py::handle &arg : args) {
        fc_column c{};
        if (arg.is_none()) {
            out.views.push_back(c);
            continue;
        }
        if (py::isinstance<py::tuple>(arg)) {
            const auto t = arg.cast<py::tuple>();
            auto values = Doubles::ensure(t[0]);
            auto offsets = Offsets::ensure(t[1]);
            if (!values || !offsets || offsets.ndim() != 1 || offsets.size() < 2)
                throw py::value_error("fincalc: a list column needs values and at least two offsets");
            const int64_t *o = offsets.data();
            const py::ssize_t n = offsets.size();
            if (o[0] < 0 || o[n - 1] > values.size())
                throw py::value_error("fincalc: list offsets run outside their values");
            c.values = values.data();
            c.offsets = o;
            c.length = n - 1;
            c.width = t[2].cast<int32_t>();
            out.keep.push_back(values);
            out.keep.push_back(offsets);
        } else {
            auto values = Doubles::ensure(arg);
            if (!values || values.ndim() != 1 || values.size() < 1)
                throw py::value_error("fincalc: a number column is a one-dimensional float64 array");
            c.values = values.data();
            c.length = values.size();
            out.keep.push_back(values);
        }
        out.views.push_back(c);
    }
    return out;
}

// The rows of one call are taken in blocks by every thread in turn. A
// block grows while it runs quickly, so that cheap routines pay little for
// the sharing and an expensive one still comes back to the interpreter
// often enough to notice Ctrl-C.
class Blocks {
  public:
    explicit Blocks(int64_t rows) : rows_(rows) {}
    // The next block [first, last) for a thread whose last block took
    // `seconds` over `size` rows; false when none is left or the call stops.
    bool next(int64_t &size, double seconds, int64_t &first, int64_t &last) {
        if (stop.load(std::memory_order_relaxed)) return false;
        if (seconds < 0.005 && size < (int64_t(1) << 16)) size *= 2;
        else if (seconds > 0.05 && size > 1) size /= 2;
        first = next_.fetch_add(size);
        if (first >= rows_) return false;
        last = std::min(rows_, first + size);
        return true;
    }
    std::atomic<bool> stop{false};

  private:
    std::atomic<int64_t> next_{0};
    const int64_t rows_;
};

struct BlockArrays {
    int64_t first;
    fc_array_rows rows;
};

// One call's shared state: its columns and outputs, and what its blocks
// leave behind.
struct Run {
    const ColumnApi &api;
    int routine;
    const Columns &columns;
    int64_t rows;
    double *values;
    int32_t *codes;
    bool arrays;
    Blocks blocks;
    std::vector<BlockArrays> kept;
    std::mutex keeping;
    std::atomic<int> failed{FC_COLUMNS_OK};
    // Why the row of a one-row call failed, read on the thread that ran it.
    bool explained = false;
    fc_failure why{};

    // Keeps a block's array results. Nothing may throw on a worker thread,
    // so a block that cannot be kept stops the call as out of memory.
    void keep(int64_t first, fc_array_rows &block) {
        std::lock_guard<std::mutex> lock(keeping);
        try {
            kept.push_back({first, block});
        } catch (const std::bad_alloc &) {
            api.free_rows(&block);
            failed = FC_COLUMNS_MEMORY;
            blocks.stop = true;
        }
    }

    // Runs blocks until none is left, calling `between` after each.
    template <class Between>
    void work(Between between) {
        int64_t size = 16, first = 0, last = 0;
        double seconds = 0;
        while (blocks.next(size, seconds, first, last)) {
            const auto start = std::chrono::steady_clock::now();
            fc_array_rows block{};
            const int status =
                api.apply(routine, columns.views.data(), int(columns.views.size()), rows, first, last, values + first,
                          codes == nullptr ? nullptr : codes + first, arrays ? &block : nullptr);
            if (status != FC_COLUMNS_OK) {
                failed = status;
                blocks.stop = true;
            }
            if (rows == 1 && status == FC_COLUMNS_OK && codes != nullptr && codes[0] != 0 && api.failure != nullptr)
                explained = api.failure(&why) != 0;
            if (arrays) keep(first, block);
            const auto now = std::chrono::steady_clock::now();
            seconds = std::chrono::duration<double>(now - start).count();
            between(now);
        }
    }
};

std::string column_problem(int status) {
    switch (status) {
    case FC_COLUMNS_ARGUMENTS: return "wrong number of arguments";
    case FC_COLUMNS_LENGTH: return "the argument columns differ in length";
    case FC_COLUMNS_OFFSETS: return "list offsets decrease or start below 0";
    case FC_COLUMNS_MEMORY: return "out of memory for the array results";
    case FC_COLUMNS_ROWS: return "a negative row count";
    default: return "no such routine";
    }
}

// The array results of every block in row order, as flat values, offsets
// (rows + 1) and extents (two per row).
py::tuple join_arrays(const ColumnApi &api, std::vector<BlockArrays> &kept, int64_t rows) {
    std::sort(kept.begin(), kept.end(), [](const BlockArrays &a, const BlockArrays &b) { return a.first < b.first; });
    int64_t total = 0;
    for (const BlockArrays &b : kept) total += b.rows.rows > 0 ? b.rows.offsets[b.rows.rows] : 0;
    py::array_t<double> values(total);
    py::array_t<int64_t> offsets(rows + 1);
    py::array_t<int32_t> extents({rows, py::ssize_t(2)});
    double *v = values.mutable_data();
    int64_t *o = offsets.mutable_data();
    int32_t *e = extents.mutable_data();
    o[0] = 0;
    int64_t at = 0;
    for (BlockArrays &b : kept) {
        const int64_t n = b.rows.rows, used = n > 0 ? b.rows.offsets[n] : 0;
        if (used > 0) std::memcpy(v + at, b.rows.values, size_t(used) * sizeof(double));
        for (int64_t r = 0; r < n; ++r) o[b.first + r + 1] = at + b.rows.offsets[r + 1];
        if (n > 0) std::memcpy(e + 2 * b.first, b.rows.extents, size_t(2 * n) * sizeof(int32_t));
        at += used;
        api.free_rows(&b.rows);
    }
    return py::make_tuple(values, offsets, extents);
}

// The pack's record of why a row failed, for fincalc.Error.
py::dict failure_dict(const fc_failure &f) {
    py::dict d;
    d["kind"] = f.kind;
    d["argument"] = f.argument;
    d["argument_name"] = std::string(f.argument_name);
    d["expected"] = std::string(f.expected);
    d["given"] = f.given;
    d["element"] = f.element;
    d["status"] = f.status;
    d["function"] = std::string(f.function);
    d["reason"] = std::string(f.reason);
    return d;
}

// Applies a routine to columns of `rows` rows on `threads` threads, without
// the interpreter's lock. Gives the values (NaN where a row failed), the
// host codes when asked (0 where a row succeeded), the array results when
// asked, as (values, offsets, extents), and for a call of one row that
// failed (with its code asked) the pack's record of why, else None.
py::tuple apply(const std::string &name, const py::sequence &args, int64_t rows, int threads, bool want_codes,
                bool want_arrays) {
    const ColumnApi &api = columns_api();
    const int routine = api.index(name.c_str());
    if (routine < 0) throw py::value_error("fincalc: no routine " + name + fcdocs::did_you_mean(name));
    const Columns columns = to_columns(args);
    py::array_t<double> values(rows);
    py::array_t<int32_t> codes(want_codes ? rows : 0);
    // The columns as a whole are checked before any thread starts.
    const int status =
        api.apply(routine, columns.views.data(), int(columns.views.size()), rows, 0, 0, nullptr, nullptr, nullptr);
    if (status != FC_COLUMNS_OK) throw py::value_error(name + ": " + column_problem(status));
    threads = int(std::max<int64_t>(1, std::min<int64_t>(threads, rows)));

    Run run{
        api,         routine,      columns, rows, values.mutable_data(), want_codes ? codes.mutable_data() : nullptr,
        want_arrays, Blocks(rows), {},      {},   {FC_COLUMNS_OK},       false,
        {}};
    bool interrupted = false;
    {
        py::gil_scoped_release unlocked;
        std::vector<std::thread> helpers;
        // A thread the system refuses leaves its share to the others.
        try {
            for (int t = 1; t < threads; ++t) helpers.emplace_back([&run] { run.work([](auto) {}); });
        } catch (const std::system_error &) {
        } catch (const std::bad_alloc &) {
        }
        // This thread works too, and between its blocks looks for a signal.
        auto checked = std::chrono::steady_clock::now();
        run.work([&](std::chrono::steady_clock::time_point now) {
            if (now - checked < std::chrono::milliseconds(100)) return;
            checked = now;
            py::gil_scoped_acquire locked;
            if (PyErr_CheckSignals() != 0) {
                interrupted = true;
                run.blocks.stop = true;
            }
        });
        for (std::thread &h : helpers) h.join();
    }
    if (interrupted || run.failed != FC_COLUMNS_OK) {
        for (BlockArrays &b : run.kept) api.free_rows(&b.rows);
        if (interrupted) throw py::error_already_set();
        if (run.failed == FC_COLUMNS_MEMORY) throw std::bad_alloc();
        throw py::value_error(name + ": " + column_problem(run.failed));
    }
    py::object arrays = want_arrays ? py::object(join_arrays(api, run.kept, rows)) : py::object(py::none());
    py::object why = run.explained ? failure_dict(run.why) : py::object(py::none());
    return py::make_tuple(values, want_codes ? py::object(codes) : py::object(py::none()), arrays, why);
}

py::list routines() {
    py::list out;
    for (const fchost::Routine &r : pack().routines()) {
        const fc_descriptor *d = r.descriptor;
        out.append(py::make_tuple(r.host_name, d ? d->signature : "", d ? d->description : "",
                                  d ? d->category : "", r.args, d ? d->kind : 0, r.entry != nullptr));
    }
    return out;
}

// What each routine's arguments are, in host order, as (name, kind,
// meaning, allowed, unit), with the note where they differ from the
// catalogue, the familiar names it answers to, as (name, origin, mapping,
// example, familiar example), and the arguments explained one per line.
py::dict documentation() {
    py::dict out;
    for (const fcdocs::Routine &routine : fcdocs::routines()) {
        py::list arguments, familiar;
        for (const fcdocs::Argument &a : routine.arguments)
            arguments.append(py::make_tuple(a.name, a.kind, a.meaning, a.allowed, a.unit));
        for (const fcdocs::Familiar *f : routine.familiar)
            familiar.append(py::make_tuple(f->name, f->origin, f->mapping, f->example, f->familiar_example));
        out[py::str(std::string(routine.host_name))] =
            py::make_tuple(arguments, routine.note, familiar, fcdocs::arguments_explained(routine));
    }
    return out;
}

// The routines a text finds, best first, as (host name, found by).
py::list search(const std::string &text) {
    py::list out;
    for (const fcdocs::Match &match : fcdocs::search(text))
        out.append(py::make_tuple(match.routine->host_name, match.by));
    return out;
}

// ---- Direct functions -------------------------------------------------------

// The pack's own export of a C function, looked up by name.
template <class Fn>
Fn direct(const char *name) {
    void *f = pack().symbol(name);
    if (f == nullptr) throw std::runtime_error(std::string("fincalc: the pack has no ") + name);
    return reinterpret_cast<Fn>(f);
}

// Date steppers report failure through an error out-parameter.
py::tuple stepped(int date, int err) { return py::make_tuple(date, err); }

void add_direct_functions(py::module_ &m) {
    m.def("_fsippp", [](int c, int p) { return direct<decltype(&fsippp)>("fsippp")(c, p); });
    m.def("_fsirtc", [](double r, int c, int p) { return direct<decltype(&fsirtc)>("fsirtc")(r, c, p); });
    m.def("_fsirtp", [](double r, int c) { return direct<decltype(&fsirtp)>("fsirtp")(r, c); });
    m.def("_fsirt", [](double r, int c) { return direct<decltype(&fsirt)>("fsirt")(r, c); });
    m.def("_fsirs", [](double r, int c) { return direct<decltype(&fsirs)>("fsirs")(r, c); });
    m.def("_fsdtpp", [](int date, double n, int frequency) {
        int err = 0;
        const int d = direct<decltype(&fsdtpp)>("fsdtpp")(date, n, frequency, &err);
        return stepped(d, err);
    });
    m.def("_fsdtpd", [](int y, int mo, int d, double days) {
        int err = 0;
        return stepped(direct<decltype(&fsdtpd)>("fsdtpd")(y, mo, d, days, &err), err);
    });
    m.def("_fsdtpm", [](int y, int mo, int d, double months) {
        int err = 0;
        return stepped(direct<decltype(&fsdtpm)>("fsdtpm")(y, mo, d, months, &err), err);
    });
    m.def("_fsdtpa", [](int y, int mo, int d, double years) {
        int err = 0;
        return stepped(direct<decltype(&fsdtpa)>("fsdtpa")(y, mo, d, years, &err), err);
    });
    m.def("_fscfmt", [](double value, int mode, int size) {
        // Room for the number part, three more characters and the sign
        // and symbol strings of the built-in record (a few characters each).
        // No number part is longer than 874 characters (309 digits, as many
        // separators, the point and 255 decimals), so a larger size needs no
        // more room.
        const size_t number_part = size_t(std::clamp(size, 0, 1024));
        std::string buffer(number_part + 64, '\0');
        const int n = direct<decltype(&fscfmt)>("fscfmt")(value, buffer.data(), nullptr, size, 0, mode);
        return py::make_tuple(n, n >= 0 ? buffer.substr(0, size_t(n)) : std::string());
    });
    m.def("_fsdteprs", [](const std::string &format, const std::string &text) {
        struct tm t;
        std::memset(&t, 0, sizeof t);
        const int used = direct<decltype(&fsdteprs)>("fsdteprs")(&t, format.c_str(), text.c_str());
        return py::make_tuple(used, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    });
}

}  // namespace

PYBIND11_MODULE(_fincalc, m) {
    m.doc() = "Native host of the fincalc pack.";
    // The library this module was built against, tried after FINCALC_LIBRARY.
    m.attr("default_library") = FINCALC_DEFAULT_LIBRARY;
    m.def("load", &load);
    m.def("apply", &apply);
    m.def("routines", &routines);
    m.def("documentation", &documentation);
    m.def("search", &search);
    m.def("did_you_mean", [](const std::string &name) { return fcdocs::did_you_mean(name); });
    add_direct_functions(m);
}
