// The native half of the Python module: a host of the pack built on the
// reference host. It loads the pack, calls routines with Python values,
// runs one routine over many scalar arguments at once, and reaches the
// direct C functions that no routine exposes.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <algorithm>

#include "fincalc.h"
#include "refhost.h"

#ifndef FINCALC_DEFAULT_LIBRARY
#define FINCALC_DEFAULT_LIBRARY ""
#endif

namespace py = pybind11;
using fchost::Value;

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

const fchost::Routine &routine(const std::string &name) {
    const fchost::Routine *r = pack().find(name);
    if (r == nullptr || r->entry == nullptr) throw py::value_error("fincalc: no routine " + name);
    return *r;
}

// ---- Values -----------------------------------------------------------------

// Arguments arrive from the Python layer as floats, texts or float64 arrays
// of one or two dimensions (dates already turned into serial days).
Value to_value(const py::handle &arg) {
    if (py::isinstance<py::str>(arg)) return Value::str(arg.cast<std::string>());
    if (py::isinstance<py::array>(arg)) {
        auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(arg);
        if (!a || a.ndim() < 1 || a.ndim() > 2) throw py::value_error("arrays have one or two dimensions");
        Value v;
        v.kind = Value::Kind::Array;
        const py::ssize_t rows = a.shape(0), cols = a.ndim() == 2 ? a.shape(1) : 1;
        v.extents.push_back(int(rows));
        if (a.ndim() == 2) v.extents.push_back(int(cols));
        v.numbers.reserve(size_t(rows * cols));
        // The host stores the first index fastest.
        for (py::ssize_t c = 0; c < cols; ++c)
            for (py::ssize_t r = 0; r < rows; ++r) v.numbers.push_back(a.data()[r * cols + c]);
        return v;
    }
    return Value::num(arg.cast<double>());
}

// An array result as a float64 array of its dimensions.
py::array_t<double> to_array(const Value &v) {
    const py::ssize_t rows = v.extents.empty() ? 0 : v.extents[0];
    if (v.extents.size() == 1) {
        py::array_t<double> out(rows);
        for (py::ssize_t r = 0; r < rows; ++r) out.mutable_at(r) = v.number_at(size_t(r));
        return out;
    }
    const py::ssize_t cols = v.extents[1];
    py::array_t<double> out({rows, cols});
    for (py::ssize_t r = 0; r < rows; ++r)
        for (py::ssize_t c = 0; c < cols; ++c) out.mutable_at(r, c) = v.at(int(r), int(c)).number;
    return out;
}

// (0, value) on success, (code, None) for a host error.
py::tuple call(const std::string &name, const py::sequence &args) {
    const fchost::Routine &r = routine(name);
    std::vector<Value> values;
    for (const py::handle &a : args) values.push_back(to_value(a));
    Value result;
    try {
        result = pack().call(r, values);
    } catch (const std::invalid_argument &e) {
        throw py::value_error(name + ": " + e.what());
    }
    switch (result.kind) {
    case Value::Kind::Number: return py::make_tuple(0, result.number);
    case Value::Kind::Array: return py::make_tuple(0, to_array(result));
    case Value::Kind::Error: return py::make_tuple(result.error, py::none());
    default: return py::make_tuple(FC_ERR_ARGUMENT, py::none());
    }
}

// Runs a routine once per element of the broadcast arguments. `args` holds
// every argument; at the positions in `varying` it holds float64 arrays of
// `count` elements, read one element per call. The cells are built once and
// only the varying numbers change between calls. Gives the results, NaN
// where a call failed, and the host codes, 0 where it succeeded.
py::tuple call_many(const std::string &name, const py::sequence &args, const std::vector<int> &varying,
                    py::ssize_t count) {
    const fchost::Routine &r = routine(name);
    std::vector<Value> first;
    std::vector<py::array_t<double, py::array::c_style | py::array::forcecast>> columns;
    for (size_t i = 0; i < py::len(args); ++i) {
        const bool varies = std::find(varying.begin(), varying.end(), int(i)) != varying.end();
        if (!varies) {
            first.push_back(to_value(args[i]));
            continue;
        }
        columns.push_back(py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(args[i]));
        if (!columns.back() || columns.back().size() != count) throw py::value_error("broadcast shapes differ");
        first.push_back(Value::num(0));
    }
    if (int(first.size()) != r.args) throw py::value_error(name + ": wrong number of arguments");
    py::array_t<double> values(count);
    py::array_t<int> codes(count);
    double *out = values.mutable_data();
    int *code = codes.mutable_data();
    {
        fchost::CallFrame frame(first);
        std::vector<fc_cell> &cells = frame.cells();
        for (py::ssize_t k = 0; k < count; ++k) {
            for (size_t v = 0; v < varying.size(); ++v) {
                fc_cell &cell = cells[size_t(varying[v])];
                cell.v.number = columns[v].data()[k];
                cell.tag = FC_TAG_NUMBER;
            }
            frame.run(r.entry);
            const fc_cell *result = frame.result();
            if (result->tag == FC_TAG_ARRAY)
                throw py::type_error(name + " gives an array: broadcasting is for routines that give a number");
            if (result->tag == FC_TAG_NUMBER) {
                out[k] = result->v.number;
                code[k] = 0;
            } else {
                out[k] = std::nan("");
                code[k] = result->v.error;
            }
        }
    }
    return py::make_tuple(values, codes);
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

// The arguments each routine really takes: name, kinds as "a integer, b
// number array, ..." and a note where they differ from the catalogue.
py::dict arguments() {
    py::dict out;
#define FC_ARGUMENTS(name, args, note) out[name] = py::make_tuple(args, note);
#include "fcarguments.inc"
#undef FC_ARGUMENTS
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
        std::string buffer(size_t(size > 0 ? size : 0) + 64, '\0');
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
    m.def("call", &call);
    m.def("call_many", &call_many);
    m.def("routines", &routines);
    m.def("arguments", &arguments);
    add_direct_functions(m);
}
