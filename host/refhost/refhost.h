// The reference host: loads the pack by path, hands it a services table,
// reads its routine and catalogue tables and calls its wrappers. Arguments
// and results are host values; dates are serial day numbers counted from
// 1899-12-30, and arrays and texts live in storage the host owns for the
// length of one call.
#ifndef FINCALC_REFHOST_H
#define FINCALC_REFHOST_H

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fchost.h"

namespace fchost {

struct Value {
    enum class Kind { Empty, Number, Text, Error, Array };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
    int error = 0;
    std::vector<int> extents; // arrays: one extent per dimension
    // Array elements, the first index fastest: an array of numbers keeps
    // them in `numbers` alone (8 bytes each), any other in `elements`.
    std::vector<double> numbers;
    std::vector<Value> elements;

    static Value num(double v);
    static Value str(std::string s);
    static Value err(int code);
    // A one-dimensional array of numbers.
    static Value list(const std::vector<double> &values);
    // A two-dimensional array given row by row: rows[i0][i1].
    static Value table(const std::vector<std::vector<double>> &rows);

    bool is_number() const { return kind == Kind::Number; }
    bool is_error(int code) const { return kind == Kind::Error && error == code; }
    // The number of elements of an array, and one of them.
    size_t size() const { return numbers.empty() ? elements.size() : numbers.size(); }
    Value element(size_t i) const { return numbers.empty() ? elements[i] : num(numbers[i]); }
    double number_at(size_t i) const { return numbers.empty() ? elements[i].number : numbers[i]; }
    // Changes or adds an element; an array of numbers given another kind of
    // element leaves its compact form.
    void set(size_t i, Value v);
    void append(Value v);
    // Element (i0, i1) of a two-dimensional array.
    Value at(int i0, int i1) const { return element(size_t(i1) * size_t(extents[0]) + size_t(i0)); }
};

// Serial day numbers of the host calendar.
double serial_from_civil(int year, int month, int day);
// False for a non-finite or far-out serial.
bool civil_from_serial(double serial, int &year, int &month, int &day);

// Ways a host can refuse its services during one call, and a record of
// what the pack asked of them.
struct Faults {
    bool refuse_create = false;
    long refuse_set_at = -1; // the n-th set-number call (from 0) fails
    long refuse_get_at = -1; // the n-th get-element call (from 0) fails
    // The n-th call (from 0) of any service that can refuse (create, set
    // number, set text, get element) fails: a loop over n fails each in turn.
    long refuse_call_at = -1;
    // Replaces the host calendar behind the date-parts service.
    std::function<void(double, int &day, int &month, int &year)> date_parts;
};

struct Trace {
    std::vector<int> create_dims;
    std::vector<std::array<uint16_t, 3>> create_extents;
    std::vector<std::array<uint16_t, 3>> set_indexes;
    std::vector<std::array<uint16_t, 2>> get_indexes; // the positions the pack set
    long date_calls = 0;
    long service_calls = 0; // calls of the services that can refuse
};

struct Routine {
    std::string host_name;
    std::string wrapper;
    int args = 0;
    fc_wrapper entry = nullptr; // null when the pack does not export it
    const fc_descriptor *descriptor = nullptr;
};

class Pack {
  public:
    // Loads the pack at `path` and registers it; null with `error` set on failure.
    static std::unique_ptr<Pack> open(const std::string &path, std::string &error);
    ~Pack();
    Pack(const Pack &) = delete;
    Pack &operator=(const Pack &) = delete;

    const fc_rout *rout() const { return rout_; }
    const fc_descriptor *catalogue() const { return catalogue_; }
    const std::vector<Routine> &routines() const { return routines_; }
    const Routine *find(std::string_view host_name) const;
    void *symbol(const char *name) const;

    // Calls a routine with `args`, which must number exactly what it reads.
    Value call(const Routine &routine, const std::vector<Value> &args, const Faults &faults = {},
               Trace *trace = nullptr) const;
    Value call(std::string_view host_name, const std::vector<Value> &args,
               const Faults &faults = {}, Trace *trace = nullptr) const;

    // Why the last call that failed on this thread failed, as the pack
    // records it (fc_last_failure); false when nothing is recorded or the
    // pack keeps no record. Reading takes the record.
    bool last_failure(fc_failure &out) const;

  private:
    Pack() = default;
    void *handle_ = nullptr;
    const fc_rout *rout_ = nullptr;
    const fc_descriptor *catalogue_ = nullptr;
    int (*failure_)(fc_failure *) = nullptr;
    std::vector<Routine> routines_;
};

// One call's cells built from host values, with the host storage behind
// them (the arrays and texts of the arguments, the arrays the pack creates
// for its result) and the state the services read while it runs (faults
// and trace). Pack::call runs every call in one, except a call of numbers
// alone to a routine that gives a number, with no faults or trace, whose
// cells live on the stack; the calculator and every test that calls
// through Pack::call rely on it. Tests and benchmarks also build one
// themselves, to look at or change the cells, to run a wrapper of their own
// on them, to count the arrays the host still holds, or to time a wrapper
// without the building of its cells.
class CallFrame {
  public:
    CallFrame(const std::vector<Value> &args, const Faults &faults = {}, Trace *trace = nullptr);
    ~CallFrame();
    CallFrame(const CallFrame &) = delete;
    CallFrame &operator=(const CallFrame &) = delete;

    fc_cell *result() { return &result_; }
    fc_cell *args() { return cells_.data(); }
    std::vector<fc_cell> &cells() { return cells_; }
    // Runs `wrapper` with this frame's services in force.
    void run(fc_wrapper wrapper);
    // The result cell as a host value.
    Value result_value() const;
    // The arrays the host created in this call and holds now.
    size_t live_arrays() const;

    struct Context;

  private:
    std::unique_ptr<Context> context_;
    fc_cell result_{};
    std::vector<fc_cell> cells_;
};

// The services table handed to BDMain.
fc_service *services();

} // namespace fchost

#endif
