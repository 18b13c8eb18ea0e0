#include "refhost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "fcserial.h"

namespace fchost {

Value Value::num(double v) {
    Value r;
    r.kind = Kind::Number;
    r.number = v;
    return r;
}

Value Value::str(std::string s) {
    Value r;
    r.kind = Kind::Text;
    r.text = std::move(s);
    return r;
}

Value Value::err(int code) {
    Value r;
    r.kind = Kind::Error;
    r.error = code;
    return r;
}

void Value::set(size_t i, Value v) {
    if (!numbers.empty() && v.kind == Kind::Number) {
        numbers[i] = v.number;
        return;
    }
    for (double n : numbers) elements.push_back(num(n));
    numbers.clear();
    elements[i] = std::move(v);
}

void Value::append(Value v) {
    if (!numbers.empty() && v.kind == Kind::Number) return numbers.push_back(v.number);
    for (double n : numbers) elements.push_back(num(n));
    numbers.clear();
    elements.push_back(std::move(v));
}

Value Value::list(const std::vector<double> &values) {
    Value r;
    r.kind = Kind::Array;
    r.extents = {int(values.size())};
    r.numbers = values;
    return r;
}

Value Value::table(const std::vector<std::vector<double>> &rows) {
    Value r;
    r.kind = Kind::Array;
    const size_t d0 = rows.size(), d1 = rows.empty() ? 0 : rows[0].size();
    r.extents = {int(d0), int(d1)};
    r.numbers.resize(d0 * d1);
    for (size_t i0 = 0; i0 < d0; ++i0) {
        if (rows[i0].size() != d1) throw std::invalid_argument("rows of different lengths");
        for (size_t i1 = 0; i1 < d1; ++i1) r.numbers[i1 * d0 + i0] = rows[i0][i1];
    }
    return r;
}

// ---- Calendar -----------------------------------------------------------

double serial_from_civil(int year, int month, int day) {
    return double(fcserial::days_from_civil(year, unsigned(month), unsigned(day)) - fcserial::epoch);
}

bool civil_from_serial(double serial, int &year, int &month, int &day) {
    return fcserial::civil_from_serial(serial, year, month, day);
}

// ---- Storage of one call ----------------------------------------------------

namespace {

// An array given as plain numbers keeps them as they are, so that building
// it is one copy and the element service reads a double. Other arrays keep
// their elements as ready-made cells, so that a number or an error is handed
// over with one copy. Elements that are not plain numbers or errors (texts,
// which the pack converts in place and so must get a fresh copy each time,
// and anything else) are kept as values.
constexpr int16_t kept_as_value = -1;

struct HostArray {
    int dims = 1;
    uint16_t extents[3] = {0, 1, 1};
    std::vector<double> numbers; // all the elements of an array of numbers; `cells` is then empty
    std::vector<fc_cell> cells;
    std::vector<Value> values; // empty, or one per element for the kept_as_value cells

    bool compact() const { return !numbers.empty(); }

    // Sets a zeroed cell from a value: a number or an error is made ready,
    // anything else is marked to be kept as a value.
    static bool make_ready(fc_cell &c, const Value &v) {
        if (v.kind == Value::Kind::Number) {
            c.v.number = v.number;
            c.tag = FC_TAG_NUMBER;
            return true;
        }
        if (v.kind == Value::Kind::Error) {
            c.v.error = static_cast<uint16_t>(v.error);
            c.tag = FC_TAG_ERROR;
            return true;
        }
        c.tag = kept_as_value;
        return false;
    }

    void assign(const Value &array) {
        if (!array.numbers.empty()) {
            numbers = array.numbers;
            return;
        }
        const auto is_number = [](const Value &v) { return v.kind == Value::Kind::Number; };
        if (!array.elements.empty() && std::all_of(array.elements.begin(), array.elements.end(), is_number)) {
            numbers.reserve(array.elements.size());
            for (const Value &v : array.elements) numbers.push_back(v.number);
            return;
        }
        cells.assign(array.elements.size(), fc_cell{});
        bool all_ready = true;
        for (size_t i = 0; i < cells.size(); ++i) all_ready &= make_ready(cells[i], array.elements[i]);
        if (!all_ready) values = array.elements;
    }

    // Element `at` set to `v`; an array of numbers first becomes cells, as
    // `v` need not be a number.
    void store(size_t at, const Value &v) {
        if (compact()) {
            cells.assign(numbers.size(), fc_cell{});
            for (size_t i = 0; i < cells.size(); ++i) {
                cells[i].v.number = numbers[i];
                cells[i].tag = FC_TAG_NUMBER;
            }
            numbers.clear();
        }
        cells[at] = fc_cell{};
        if (make_ready(cells[at], v)) return;
        if (values.empty()) values.resize(cells.size());
        values[at] = v;
    }

    Value element(size_t at) const {
        if (compact()) return Value::num(numbers[at]);
        const fc_cell &c = cells[at];
        if (c.tag == FC_TAG_NUMBER) return Value::num(c.v.number);
        if (c.tag == FC_TAG_ERROR) return Value::err(c.v.error);
        return values[at];
    }

    // The position of an index triple, or -1 outside the array. Only the
    // positions up to the number of dimensions are read.
    long position(const uint16_t *index) const {
        if (dims == 1) return index[0] < extents[0] ? long(index[0]) : -1;
        long at = 0, stride = 1;
        for (int k = 0; k < dims; ++k) {
            if (index[k] >= extents[k]) return -1;
            at += index[k] * stride;
            stride *= extents[k];
        }
        return at;
    }
};

// Array cells keep the host's handle (index + 1 into the call's arrays) in
// bytes 12 to 15, which the pack leaves alone.
void set_handle(fc_cell *cell, uint32_t handle) { std::memcpy(cell->v.bytes + 12, &handle, 4); }
uint32_t get_handle(const fc_cell *cell) {
    uint32_t handle;
    std::memcpy(&handle, cell->v.bytes + 12, 4);
    return handle;
}

} // namespace

struct CallFrame::Context {
    Faults faults;
    // Nothing to refuse and nothing to record: the services take their
    // shortest way.
    bool plain = true;
    // The array of numbers of one dimension that the element service looked
    // up last: its handle (0 for none) and its numbers. A handle names one
    // array for the whole call; setting an element forgets it, as that may
    // turn the numbers into cells.
    uint32_t last_handle = 0;
    const double *last_numbers = nullptr;
    size_t last_count = 0;

    void forget_last_array() {
        last_handle = 0;
        last_count = 0;
    }
    Trace *trace = nullptr;
    std::vector<std::unique_ptr<HostArray>> arrays;
    std::vector<std::unique_ptr<unsigned char[]>> texts;
    long set_calls = 0;
    long get_calls = 0;
    long service_calls = 0;

    // Counts a call of a service that can refuse; true when this one must.
    bool refuse_this_call() {
        if (trace != nullptr) ++trace->service_calls;
        return service_calls++ == faults.refuse_call_at;
    }

    HostArray *array_of(const fc_cell *cell) const {
        if (cell->tag != FC_TAG_ARRAY) return nullptr;
        const uint32_t handle = get_handle(cell);
        return handle >= 1 && handle <= arrays.size() ? arrays[handle - 1].get() : nullptr;
    }

    // A new array of the given shape in `cell`, its elements not yet set.
    HostArray *make_array_cell(fc_cell *cell, int dims, const uint16_t *extents) {
        auto array = std::make_unique<HostArray>();
        array->dims = dims;
        for (int k = 0; k < 3; ++k) array->extents[k] = k < dims ? extents[k] : 1;
        arrays.push_back(std::move(array));
        cell->tag = FC_TAG_ARRAY;
        cell->v.bytes[5] = static_cast<unsigned char>(dims);
        for (int k = 0; k < 3; ++k) std::memcpy(cell->v.bytes + 6 + 2 * k, &arrays.back()->extents[k], 2);
        set_handle(cell, uint32_t(arrays.size()));
        return arrays.back().get();
    }

    // Length byte, characters, and room for the NUL a converted text gains.
    unsigned char *make_text(const std::string &s) {
        if (s.size() > 255) throw std::invalid_argument("a host text holds at most 255 characters");
        auto buffer = std::make_unique<unsigned char[]>(s.size() + 2);
        buffer[0] = static_cast<unsigned char>(s.size());
        std::memcpy(buffer.get() + 1, s.data(), s.size());
        buffer[s.size() + 1] = 0;
        texts.push_back(std::move(buffer));
        return texts.back().get();
    }

    void fill(fc_cell *cell, const Value &value) {
        std::memset(cell, 0, sizeof *cell);
        switch (value.kind) {
        case Value::Kind::Number:
            cell->v.number = value.number;
            cell->tag = FC_TAG_NUMBER;
            break;
        case Value::Kind::Text:
            cell->v.text = make_text(value.text);
            cell->tag = FC_TAG_TEXT;
            break;
        case Value::Kind::Error:
        case Value::Kind::Empty:
            cell->v.error = static_cast<uint16_t>(value.error);
            cell->tag = FC_TAG_ERROR;
            break;
        case Value::Kind::Array: {
            const size_t dims = value.extents.size();
            if (dims < 1 || dims > 3) throw std::invalid_argument("arrays have 1 to 3 dimensions");
            uint16_t extents[3] = {1, 1, 1};
            size_t count = 1;
            for (size_t k = 0; k < dims; ++k) {
                if (value.extents[k] < 0 || value.extents[k] > 65535)
                    throw std::invalid_argument("an array extent is beyond 65535");
                extents[k] = static_cast<uint16_t>(value.extents[k]);
                count *= extents[k];
            }
            if (count != value.size()) throw std::invalid_argument("array size mismatch");
            make_array_cell(cell, int(dims), extents)->assign(value);
            break;
        }
        }
    }

    Value value_of(const fc_cell *cell) const {
        switch (cell->tag) {
        case FC_TAG_NUMBER: return Value::num(cell->v.number);
        case FC_TAG_ERROR: return Value::err(cell->v.error);
        case FC_TAG_TEXT: {
            const unsigned char *t = cell->v.text;
            return Value::str(std::string(reinterpret_cast<const char *>(t) + 1, t[0]));
        }
        case FC_TAG_ARRAY:
            if (const HostArray *array = array_of(cell)) {
                Value r;
                r.kind = Value::Kind::Array;
                for (int k = 0; k < array->dims; ++k) r.extents.push_back(array->extents[k]);
                if (array->compact()) {
                    r.numbers = array->numbers;
                    return r;
                }
                // An array of numbers comes back in the compact form.
                bool numbers = true;
                for (const fc_cell &c : array->cells) numbers &= c.tag == FC_TAG_NUMBER;
                if (numbers) {
                    r.numbers.reserve(array->cells.size());
                    for (const fc_cell &c : array->cells) r.numbers.push_back(c.v.number);
                    return r;
                }
                r.elements.reserve(array->cells.size());
                for (size_t i = 0; i < array->cells.size(); ++i) r.elements.push_back(array->element(i));
                return r;
            }
            break;
        }
        return Value::err(-1);
    }
};

namespace {

// The call in progress on this thread, which every service reads, the
// element service once per element. It uses the initial-exec model: a read
// is a load at a fixed offset from the thread pointer, where the general
// model of position-independent code may call __tls_get_addr. The Python
// module and the SQLite extension are libraries built on this host and
// loaded after the program starts; the variable's eight bytes then come
// from the static room the loader keeps for such libraries.
[[gnu::tls_model("initial-exec")]] thread_local CallFrame::Context *current = nullptr;

// The pack calls the services from wrappers that throw nothing: a service
// that runs out of memory (or meets any other exception) refuses instead,
// which the pack reports as the memory or the array error.
template <auto service, class... A>
int refusing_on_exception(A... args) noexcept {
    try {
        return service(args...);
    } catch (...) {
        return 0;
    }
}

int create_array(fc_cell *cell, int dims, const uint16_t *extents) {
    if (current == nullptr || current->refuse_this_call() || current->faults.refuse_create || dims < 1 ||
        dims > 2)
        return 0;
    if (Trace *t = current->trace) {
        t->create_dims.push_back(dims);
        t->create_extents.push_back({extents[0], extents[1], extents[2]});
    }
    HostArray *array = current->make_array_cell(cell, dims, extents);
    size_t count = 1;
    for (int k = 0; k < dims; ++k) count *= extents[k];
    array->cells.assign(count, fc_cell{});
    for (fc_cell &c : array->cells) c.tag = kept_as_value;
    array->values.resize(count);
    return 1;
}

HostArray *target(const fc_cell *cell, const uint16_t *index, long &at) {
    current->forget_last_array();
    HostArray *array = current->array_of(cell);
    at = array == nullptr ? -1 : array->position(index);
    return at < 0 ? nullptr : array;
}

int set_number(fc_cell *cell, const uint16_t *index, const double *value) {
    if (current == nullptr || current->refuse_this_call() || current->set_calls++ == current->faults.refuse_set_at)
        return 0;
    if (Trace *t = current->trace) t->set_indexes.push_back({index[0], index[1], index[2]});
    long at;
    HostArray *array = target(cell, index, at);
    if (array == nullptr) return 0;
    array->store(size_t(at), Value::num(*value));
    return 1;
}

int set_text(fc_cell *cell, const uint16_t *index, const unsigned char *text) {
    if (current == nullptr || current->refuse_this_call()) return 0;
    long at;
    HostArray *array = target(cell, index, at);
    if (array == nullptr) return 0;
    array->store(size_t(at), Value::str(std::string(reinterpret_cast<const char *>(text) + 1, text[0])));
    return 1;
}

// The element service in full: faults, the trace, elements kept as cells
// or values, and the first element of an array of numbers, which it
// remembers for the fast way below.
[[gnu::noinline, gnu::cold]] int get_element_slowly(CallFrame::Context *c, const fc_cell *cell, const uint16_t *index,
                                         fc_cell *element) {
    if (c == nullptr) return 0;
    if (!c->plain && (c->refuse_this_call() || c->get_calls++ == c->faults.refuse_get_at)) return 0;
    const HostArray *array = c->array_of(cell);
    const long at = array == nullptr ? -1 : array->position(index);
    if (at < 0) return 0;
    if (Trace *t = c->trace) t->get_indexes.push_back({index[0], array->dims > 1 ? index[1] : uint16_t(0)});
    if (array->compact()) {
        if (c->plain && array->dims == 1) {
            c->last_handle = get_handle(cell);
            c->last_numbers = array->numbers.data();
            c->last_count = array->numbers.size();
        }
        element->v.number = array->numbers[size_t(at)];
        element->tag = FC_TAG_NUMBER;
        return 1;
    }
    const fc_cell &ready = array->cells[size_t(at)];
    if (ready.tag != kept_as_value) {
        *element = ready;
        return 1;
    }
    c->fill(element, array->values[size_t(at)]);
    return 1;
}

// The way a pack reading a list of numbers takes, once per element after
// the first: an element of the array of numbers looked up last, with
// nothing to refuse or record (no array is remembered otherwise). It calls
// nothing, so that it costs a few loads and two stores.
int get_element(const fc_cell *cell, const uint16_t *index, fc_cell *element) {
    CallFrame::Context *const c = current;
    if (c != nullptr && cell->tag == FC_TAG_ARRAY && get_handle(cell) == c->last_handle &&
        index[0] < c->last_count) {
        element->v.number = c->last_numbers[index[0]];
        element->tag = FC_TAG_NUMBER;
        return 1;
    }
    return refusing_on_exception<&get_element_slowly>(c, cell, index, element);
}

void date_parts(const double *date, int *day, int *month, int *year) {
    if (current != nullptr) {
        if (current->trace) ++current->trace->date_calls;
        if (current->faults.date_parts) return current->faults.date_parts(*date, *day, *month, *year);
    }
    if (!civil_from_serial(*date, *year, *month, *day)) *year = *month = *day = 0;
}

fc_service service_table[FC_SERVICE_SLOTS] = {};

} // namespace

fc_service *services() {
    service_table[FC_SLOT_CREATE_ARRAY] =
        reinterpret_cast<fc_service>(&refusing_on_exception<&create_array, fc_cell *, int, const uint16_t *>);
    service_table[FC_SLOT_SET_NUMBER] =
        reinterpret_cast<fc_service>(&refusing_on_exception<&set_number, fc_cell *, const uint16_t *, const double *>);
    service_table[FC_SLOT_SET_TEXT] = reinterpret_cast<fc_service>(
        &refusing_on_exception<&set_text, fc_cell *, const uint16_t *, const unsigned char *>);
    service_table[FC_SLOT_GET_ELEMENT] = reinterpret_cast<fc_service>(&get_element);
    service_table[FC_SLOT_DATE_PARTS] = reinterpret_cast<fc_service>(&date_parts);
    return service_table;
}

// ---- One call ---------------------------------------------------------------

CallFrame::CallFrame(const std::vector<Value> &args, const Faults &faults, Trace *trace)
    : context_(std::make_unique<Context>()), cells_(args.size()) {
    context_->faults = faults;
    context_->plain = trace == nullptr && faults.refuse_call_at < 0 && faults.refuse_get_at < 0 &&
                      faults.refuse_set_at < 0 && !faults.refuse_create;
    context_->trace = trace;
    for (size_t i = 0; i < args.size(); ++i) context_->fill(&cells_[i], args[i]);
}

CallFrame::~CallFrame() = default;

void CallFrame::run(fc_wrapper wrapper) {
    Context *outer = current;
    current = context_.get();
    wrapper(&result_, cells_.data());
    current = outer;
}

Value CallFrame::result_value() const { return context_->value_of(&result_); }

size_t CallFrame::live_arrays() const { return context_->arrays.size(); }

// ---- The pack ---------------------------------------------------------------

namespace {

// What makes the tables a pack handed over unusable, or "" when they can be
// read: a routine table at most FC_ROUTINE_COUNT long whose entries name
// their wrapper and host name, and a catalogue that ends within
// FC_ROUTINE_COUNT + 1 entries, each with its category and description.
std::string table_fault(const fc_rout *rout, const fc_descriptor *catalogue) {
    if (rout == nullptr) return "BDMain returned no routine table";
    if (rout->count > FC_ROUTINE_COUNT)
        return "its routine table counts " + std::to_string(rout->count) + " routines, more than the " +
               std::to_string(FC_ROUTINE_COUNT) + " it holds";
    for (int i = 0; i < rout->count; ++i) {
        const fc_rout_entry &e = rout->entries[i];
        if (e.wrapper == nullptr) return "routine " + std::to_string(i) + " of its table names no wrapper";
        if (e.host_name == nullptr) return "routine " + std::to_string(i) + " of its table has no host name";
    }
    for (int i = 0; i <= FC_ROUTINE_COUNT; ++i) {
        const fc_descriptor &d = catalogue[i];
        if (d.signature == nullptr) return "";
        if (d.category == nullptr || d.description == nullptr)
            return "entry " + std::to_string(i) + " of its catalogue has no " +
                   (d.category == nullptr ? "category" : "description");
    }
    return "its catalogue does not end within " + std::to_string(FC_ROUTINE_COUNT + 1) + " entries";
}

}  // namespace

std::unique_ptr<Pack> Pack::open(const std::string &path, std::string &error) {
    std::unique_ptr<Pack> pack(new Pack);
    pack->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pack->handle_ == nullptr) {
        error = dlerror();
        return nullptr;
    }
    using Entry = const fc_rout *(*)(fc_service *, void *, void *);
    auto entry = reinterpret_cast<Entry>(pack->symbol("BDMain"));
    pack->catalogue_ = static_cast<const fc_descriptor *>(pack->symbol("ext_funcs"));
    if (entry == nullptr || pack->catalogue_ == nullptr) {
        error = path + " is not a function pack (no BDMain or ext_funcs)";
        return nullptr;
    }
    static int callbacks = 0;
    pack->rout_ = entry(services(), &callbacks, nullptr);
    pack->failure_ = reinterpret_cast<int (*)(fc_failure *)>(pack->symbol("fc_last_failure"));
    if (const std::string fault = table_fault(pack->rout_, pack->catalogue_); !fault.empty()) {
        error = path + ": " + fault;
        return nullptr;
    }
    for (int i = 0; i < pack->rout_->count; ++i) {
        const fc_rout_entry &e = pack->rout_->entries[i];
        Routine r;
        r.host_name.assign(reinterpret_cast<const char *>(e.host_name) + 1, e.host_name[0]);
        r.wrapper = e.wrapper;
        r.args = e.args;
        r.entry = reinterpret_cast<fc_wrapper>(pack->symbol(e.wrapper));
        for (const fc_descriptor *d = pack->catalogue_; d->signature != nullptr; ++d) {
            std::string name(d->signature, std::strcspn(d->signature, "("));
            for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (name == r.host_name) r.descriptor = d;
        }
        pack->routines_.push_back(std::move(r));
    }
    return pack;
}

Pack::~Pack() {
    if (handle_ != nullptr) dlclose(handle_);
}

void *Pack::symbol(const char *name) const { return dlsym(handle_, name); }

bool Pack::last_failure(fc_failure &out) const { return failure_ != nullptr && failure_(&out) != 0; }

const Routine *Pack::find(std::string_view host_name) const {
    for (const Routine &r : routines_)
        if (r.host_name == host_name) return &r;
    return nullptr;
}

namespace {

// A call that needs no storage of the host's: a routine that gives a number,
// all of its arguments numbers, nothing to refuse or record. Its cells can
// live on the stack, and no service it may use (the date parts) needs the
// call's context.
bool plain_numbers(const Routine &routine, const std::vector<Value> &args, const Faults &faults, const Trace *trace) {
    constexpr size_t most_cells = 16;
    if (trace != nullptr || faults.refuse_call_at >= 0 || faults.refuse_get_at >= 0 || faults.refuse_set_at >= 0 ||
        faults.refuse_create || faults.date_parts || args.size() > most_cells)
        return false;
    if (routine.descriptor == nullptr || routine.descriptor->kind != FC_KIND_NUMBER) return false;
    return std::all_of(args.begin(), args.end(), [](const Value &v) { return v.kind == Value::Kind::Number; });
}

Value call_on_numbers(const Routine &routine, const std::vector<Value> &args) {
    fc_cell cells[16];
    for (size_t i = 0; i < args.size(); ++i) {
        cells[i] = fc_cell{};
        cells[i].v.number = args[i].number;
        cells[i].tag = FC_TAG_NUMBER;
    }
    fc_cell result{};
    CallFrame::Context *outer = current;
    current = nullptr;
    routine.entry(&result, cells);
    current = outer;
    return result.tag == FC_TAG_NUMBER ? Value::num(result.v.number) : Value::err(result.v.error);
}

}  // namespace

Value Pack::call(const Routine &routine, const std::vector<Value> &args, const Faults &faults,
                 Trace *trace) const {
    if (routine.entry == nullptr) throw std::invalid_argument(routine.host_name + " is not in this pack");
    if (int(args.size()) != routine.args) throw std::invalid_argument("wrong number of arguments");
    if (plain_numbers(routine, args, faults, trace)) return call_on_numbers(routine, args);
    CallFrame frame(args, faults, trace);
    frame.run(routine.entry);
    return frame.result_value();
}

Value Pack::call(std::string_view host_name, const std::vector<Value> &args, const Faults &faults,
                 Trace *trace) const {
    const Routine *routine = find(host_name);
    if (routine == nullptr) throw std::invalid_argument("no routine " + std::string(host_name));
    return call(*routine, args, faults, trace);
}

} // namespace fchost
