// The record of a thread's last failed call, and fc_last_failure, which
// hands it to a host with the reason in words: the argument and what was
// wrong with it, or the calculation's status with its meaning from the
// table of codes (fcstatus.inc) and the values of the arguments it names.
#include "fcfailure.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace fc {

// Each thread has its own record, so a failure has to be asked for on the thread where it
// happened. constinit demands constant defaults in FailureRecord; a kind of none means there is
// nothing to report.
constinit thread_local FailureRecord last_failure;

// Starts the record and returns a reference to it, so that the caller can fill in the argument,
// element, status and other details. `args` must hold at least `cells` cells, and `cells` must not
// exceed recorded_cells, the size of the arrays filled here.
FailureRecord &begin_failure(const char *wrapper, uint16_t code, Failure kind, const fc_cell *args, int cells) {
    FailureRecord &r = last_failure;
    // The whole record is reset first, otherwise an element or detail of an earlier failure would
    // turn up in the words for this one.
    r = FailureRecord{};
    r.wrapper = wrapper;
    r.services = call_services != nullptr ? call_services : quorbix_xffuncs;
    r.code = code;
    r.kind = kind;
    r.cells = cells;
    for (int i = 0; i < cells; ++i) {
        r.tags[i] = args[i].tag;
        // The number is read only under the number tag. Other cells leave 0 in `numbers`, so a
        // reader must check the tag before using the value.
        if (args[i].tag == FC_TAG_NUMBER) r.numbers[i] = args[i].v.number;
    }
    return r;
}

namespace {

// ---- The tables the words come from -------------------------------------------

struct RoutineRow {
    // `arguments` is a list of "name kind" items parted by a comma and one blank, the form
    // argument_of splits.
    std::string_view wrapper, host_name, arguments;
};

// Every wrapper with the routine it serves and that routine's arguments;
// "cfxctfvalue" hands its cells on to a wrapper of its own.
constexpr RoutineRow routine_rows[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {#wrapper, host_name, arguments},
#include "fcroutines.inc"
#undef FC_ROUTINE
    {"fcfscffaxs", "cfxctfvalue", ""},
};

struct Status {
    std::string_view function;
    int code;
    std::string_view meaning;
};

constexpr Status statuses[] = {
#define FC_STATUS(function, code, meaning) {#function, code, meaning},
#include "fcstatus.inc"
#undef FC_STATUS
};

std::string_view host_name_of(std::string_view wrapper) {
    for (const RoutineRow &r : routine_rows)
        if (r.wrapper == wrapper) return r.host_name;
    // An empty name matches no argument list later on, so the reason is still formed, but without
    // argument names.
    return {};
}

bool has_codes(std::string_view function) {
    for (const Status &s : statuses)
        if (s.function == function) return true;
    return false;
}

// A wrapper is "fc" and its calculation's name; a routine that shares a
// calculation with others adds a digit (fcfseqpr1 for fseqpr).
std::string_view function_of(std::string_view wrapper) {
    // A wrapper without this prefix has no calculation name, and status_words then speaks of "the
    // calculation".
    if (wrapper.substr(0, 4) != "fcfs") return {};
    std::string_view name = wrapper.substr(2);
    // The full name is tried before digits are removed, so a calculation whose own name ends in a
    // digit keeps it if the table lists it. For fcfseqpr1, "fseqpr1" is looked up first, and
    // "fseqpr" is the answer when that has no codes.
    if (has_codes(name)) return name;
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    return name;
}

std::string_view meaning_of(std::string_view function, int code) {
    for (const Status &s : statuses)
        if (s.function == function && s.code == code) return s.meaning;
    // Empty stands both for a function without codes and for a code not listed under it.
    return {};
}

// One argument of a routine: its name and kind ("number", "date array", ...).
struct Argument {
    std::string_view name, kind;
};

// Argument `at` (from 0) of the routine, or none.
Argument argument_of(std::string_view host_name, int at) {
    // Callers pass a record's argument straight in, and that is -1 when no argument is at fault.
    if (at < 0) return {};
    for (const RoutineRow &row : routine_rows) {
        if (row.host_name != host_name) continue;
        std::string_view rest = row.arguments;
        // Each round drops one item from the front. With "a number, b date array" and `at` 1, one
        // round leaves "b date array", which splits below into the name "b" and the kind "date
        // array".
        for (int k = 0; k < at; ++k) {
            const size_t comma = rest.find(", ");
            if (comma == std::string_view::npos) return {};
            rest.remove_prefix(comma + 2);
        }
        const std::string_view item = rest.substr(0, rest.find(", "));
        const size_t blank = item.find(' ');
        // The split is at the first blank, so a kind of two words stays whole. An item without a
        // blank gives a name and an empty kind, for which the phrases fall back on the record's
        // Expect.
        return {item.substr(0, blank), blank == std::string_view::npos ? std::string_view() : item.substr(blank + 1)};
    }
    return {};
}

// The position (from 0) of the routine's argument named `name`, or -1.
int argument_named(std::string_view host_name, std::string_view name) {
    // Arguments past recorded_cells are not searched, as the record has no values for them.
    for (int at = 0; at < recorded_cells; ++at) {
        const Argument a = argument_of(host_name, at);
        // An empty name marks the end of the routine's list.
        if (a.name.empty()) return -1;
        if (a.name == name) return at;
    }
    return -1;
}

// ---- Words ------------------------------------------------------------------------

// Text appended into a fixed buffer, cut short (never overrun) when full.
class Text {
  public:
    // `size` must be at least 1, because the terminator is written at once. The buffer belongs to
    // the caller and must outlive this object.
    Text(char *buffer, size_t size) : buffer_(buffer), size_(size) { buffer_[0] = '\0'; }
    Text &operator<<(std::string_view s) {
        for (char c : s) {
            // One byte is kept back for the terminator: a buffer of 4 takes three characters. This
            // keeps used_ below size_, so the write of the terminator after the loop stays inside
            // the buffer.
            if (used_ + 1 >= size_) break;
            buffer_[used_++] = c;
        }
        buffer_[used_] = '\0';
        return *this;
    }
    Text &operator<<(int64_t n) {
        // The longest int64_t, the lowest negative one, takes 20 characters, so the conversion
        // cannot fail and its error code is not looked at.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return *this << std::string_view(digits, size_t(end - digits));
    }
    // A double must come through here: given to <<, it would convert silently to int64_t and lose
    // its fraction. to_chars writes the shortest digits that read back as the same double, so 0.1
    // stays "0.1".
    Text &number(double v) {
        char digits[32];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
        return *this << (ec == std::errc() ? std::string_view(digits, size_t(end - digits)) : "?");
    }

  private:
    char *buffer_;
    size_t size_;
    size_t used_ = 0;
};

void copy(char *out, size_t size, std::string_view s) { Text(out, size) << s; }

std::string_view tag_phrase(int tag) {
    switch (tag) {
    case FC_TAG_NUMBER: return "a number";
    case FC_TAG_TEXT: return "a text";
    case FC_TAG_ERROR: return "an error value";
    case FC_TAG_ARRAY: return "an array";
    default: return "a cell of another kind";
    }
}

// What an argument of `kind` must be, in words; `expect` when the list has
// no kind for it.
std::string_view kind_phrase(std::string_view kind, Expect expect) {
    // The kind from the routine's list goes first because it says more than Expect, which cannot
    // tell an array of dates from one of numbers.
    if (kind == "number") return "a number";
    if (kind == "integer") return "an integer";
    if (kind == "date") return "a date";
    if (kind == "number array") return "an array of numbers";
    if (kind == "integer array") return "an array of integers";
    if (kind == "date array") return "an array of dates";
    switch (expect) {
    case Expect::number: return "a number";
    case Expect::integer: return "an integer";
    case Expect::date: return "a date";
    case Expect::array: return "an array";
    case Expect::any: break;
    }
    return "another kind of value";
}

std::string_view element_phrase(std::string_view kind) {
    if (kind == "integer array") return "an integer";
    if (kind == "text array") return "a text";
    return "a number";
}

// Unlike kind_phrase, this gives the bare word without an article, for the `expected` field of
// fc_failure.
std::string_view expected_word(std::string_view kind, Expect expect) {
    if (!kind.empty()) return kind;
    switch (expect) {
    case Expect::number: return "number";
    case Expect::integer: return "integer";
    case Expect::date: return "date";
    case Expect::array: return "array";
    case Expect::any: break;
    }
    return "";
}

// The value of a recorded argument cell as the calculation took it: an
// integer truncated, a date read back through the host's date service.
void value_words(Text &text, const FailureRecord &r, int at, std::string_view kind) {
    const double v = r.numbers[at];
    if (kind == "integer") {
        text << int64_t{to_int32(v)};
        return;
    }
    // The services are those kept with the record, not those in force when the host asks. Without
    // a date service the date is shown as its plain number.
    if (kind == "date" && r.services != nullptr && r.services[FC_SLOT_DATE_PARTS] != nullptr) {
        auto parts = reinterpret_cast<fc_date_parts_fn>(r.services[FC_SLOT_DATE_PARTS]);
        // The service takes a pointer, so it gets a copy and the record stays as it was.
        double copy = v;
        // Should the service leave these unset, month 0 fails the check below and the parts are
        // written out as they are.
        int day = 0, month = 0, year = 0;
        parts(&copy, &day, &month, &year);
        char date[40];
        // Only parts in these ranges fit the ten-character form, such as 2024-03-09. Others are
        // spelled out, and snprintf cuts that text to fit if the numbers are very long.
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 0 && year <= 9999)
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        else std::snprintf(date, sizeof date, "day %d of month %d of year %d", day, month, year);
        text << date;
        return;
    }
    text.number(v);
}

// " (here a 1, b 2)": the arguments a meaning names, with their values.
// Returns the position of the argument when it names one alone, else -1.
int named_values(Text &text, const FailureRecord &r, std::string_view host_name, std::string_view meaning) {
    if (host_name.empty()) return -1;
    // An argument named twice in a meaning is shown once.
    bool seen[recorded_cells] = {};
    int shown = 0, alone = -1;
    for (size_t at = 0; at < meaning.size();) {
        // Capitals part words just as blanks do, so an argument is found only where the meaning
        // writes its name in lower case.
        const auto word_char = [](char c) { return (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9'); };
        if (!word_char(meaning[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < meaning.size() && word_char(meaning[end])) ++end;
        // The whole word must equal an argument's name. For "rate <= -1 or n = 0" and a routine
        // with the numbers rate and n, the words "1", "or" and "0" match nothing, and the text
        // becomes " (here rate -2, n 0)".
        const int position = argument_named(host_name, meaning.substr(at, end - at));
        at = end;
        // Beyond r.cells nothing was recorded, and a cell that was not a number holds a 0 the
        // caller never gave.
        if (position < 0 || position >= r.cells || seen[position] || r.tags[position] != FC_TAG_NUMBER) continue;
        const Argument a = argument_of(host_name, position);
        if (a.kind != "number" && a.kind != "integer" && a.kind != "date") continue;
        seen[position] = true;
        // This holds the last argument shown, so it counts only when `shown` ends at 1.
        alone = position;
        text << (shown++ == 0 ? " (here " : ", ") << a.name << " ";
        value_words(text, r, position, a.kind);
    }
    if (shown > 0) text << ")";
    return shown == 1 ? alone : -1;
}

// "fspvp gave -1: <meaning> (here ...)". Returns the position of the
// argument the meaning is about when it names one alone, else -1.
int status_words(Text &text, const FailureRecord &r, std::string_view host_name, std::string_view function) {
    const double s = r.status;
    // The bounds keep the cast to int below defined; NaN and the infinities fail them. A status of
    // 2.5 is not whole and so is never looked up as code 2.
    const bool whole = s > -1e9 && s < 1e9 && s == std::trunc(s);
    if (function.empty()) {
        text << "the calculation gave ";
        text.number(s);
        return -1;
    }
    text << function << " gave ";
    text.number(s);
    const std::string_view meaning = whole ? meaning_of(function, static_cast<int>(s)) : std::string_view();
    if (meaning.empty()) {
        text << (whole ? ", a code its documentation does not list" : ", which is no value this routine gives");
        return -1;
    }
    text << ": " << meaning;
    return named_values(text, r, host_name, meaning);
}

void argument_words(Text &text, const FailureRecord &r, const Argument &a) {
    if (r.argument < 0) return;
    text << "argument " << int64_t{r.argument + 1};
    if (!a.name.empty()) text << " (" << a.name << ")";
    text << ": ";
}

// The reason in words. Returns the position of the argument a calculation's
// status is about, when its meaning names one alone, else -1.
int reason_words(Text &text, const FailureRecord &r, std::string_view host_name, std::string_view function) {
    // With no argument at fault this is empty, and the phrases below then rest on r.expected.
    const Argument a = argument_of(host_name, r.argument);
    argument_words(text, r, a);
    const int64_t element = r.element + 1;
    switch (r.kind) {
    case Failure::kind: text << kind_phrase(a.kind, r.expected) << " is needed, not " << tag_phrase(r.given); break;
    case Failure::nan:
        if (r.element >= 0) text << "element " << element << " is NaN, where an integer goes";
        else text << "NaN where an integer goes";
        break;
    case Failure::date:
        if (r.element >= 0) text << "element " << element << ": ";
        text << "the host has no date service to read it";
        break;
    case Failure::empty: text << "the array has no elements"; break;
    case Failure::element:
        text << "element " << element << " is " << tag_phrase(r.given) << ", not " << element_phrase(a.kind);
        break;
    case Failure::array:
        // The two list details are tested before the ArrayFault reason, which is consulted only
        // when neither applies.
        if (r.detail == Detail::list_too_long)
            text << "its list of " << r.length << " numbers is longer than the 65535 a host array holds along an index";
        else if (r.detail == Detail::list_not_rows)
            text << "its list of " << r.length << " numbers is not whole rows of " << r.needed;
        else if (r.array == ArrayFault::Reason::refused) text << "the host refused to give element " << element;
        else if (r.array == ArrayFault::Reason::no_service) text << "the host has no service to read array elements";
        else text << "the array has more than three dimensions or more elements than an int counts";
        break;
    case Failure::short_array: {
        // Reads, for example, "3 elements, fewer than the 5 of argument 2 (n)" when another
        // argument sets the count.
        text << r.length << " element" << (r.length == 1 ? "" : "s") << ", fewer than the " << r.needed;
        if (r.other >= 0) {
            const Argument counted = argument_of(host_name, r.other);
            text << " of argument " << int64_t{r.other + 1};
            if (!counted.name.empty()) text << " (" << counted.name << ")";
        } else {
            text << " the call needs";
        }
        break;
    }
    case Failure::memory:
        // An argument at fault means the memory ran out while reading it; otherwise a status other
        // than 0 is put into words like any calculation's. The position status_words returns is
        // dropped here, so the failure is not pinned on an argument.
        if (r.argument >= 0) text << "no memory to read the array";
        else if (r.status != 0) status_words(text, r, host_name, function);
        else text << "no memory for the call's working storage";
        break;
    case Failure::calculation: return status_words(text, r, host_name, function);
    case Failure::result:
        switch (r.detail) {
        case Detail::minus_one:
            text << "the result ";
            text.number(r.status) << " is -1 or below, which this routine cannot give";
            break;
        case Detail::host_refused:
            // For this detail `needed` is the number of columns: 10 rows of 3 read "10 x 3", while
            // a single column reads "10".
            text << "the host refused the result array of " << r.length << (r.needed > 1 ? " x " : "");
            if (r.needed > 1) text << r.needed;
            text << " numbers";
            break;
        case Detail::beyond_extent:
            text << "the result needs " << r.length << " rows and " << r.needed
                 << " columns, more than the 65535 a host array holds along an index";
            break;
        default:
            text << "the result ";
            text.number(r.status) << " is not a finite number";
            break;
        }
        break;
    case Failure::none: break;
    }
    return -1;
}

}  // namespace
}  // namespace fc

// Fills `failure`, which must not be null, and returns 1, or returns 0 with it cleared when
// nothing is recorded. Reading uses the record up: a second call without a new failure between
// gives 0.
extern "C" FC_API int fc_last_failure(fc_failure *failure) {
    using namespace fc;
    *failure = fc_failure{};
    failure->given = -1;
    // The copy lets the record be cleared before the words are formed. Forming them may call the
    // host's date service, and a failure recorded on this thread during that call is then kept.
    const FailureRecord r = last_failure;
    if (r.kind == Failure::none) return 0;
    last_failure = FailureRecord{};

    // Building a string_view from a null pointer is undefined, hence the test.
    const std::string_view wrapper = r.wrapper != nullptr ? std::string_view(r.wrapper) : std::string_view();
    const std::string_view host_name = host_name_of(wrapper), function = function_of(wrapper);
    Text reason(failure->reason, sizeof failure->reason);
    const int about = reason_words(reason, r, host_name, function);
    // The argument recorded at the failure wins; the one found in the status's meaning serves only
    // when there is none.
    const int argument = r.argument >= 0 ? r.argument : about;
    const Argument a = argument_of(host_name, argument);
    failure->code = r.code;
    failure->kind = static_cast<int>(r.kind);
    // Positions go out counted from 1, so 0 means no argument, and likewise for the element below.
    failure->argument = argument + 1;
    failure->given = r.kind == Failure::kind || r.kind == Failure::element ? r.given : -1;
    failure->element = r.element + 1;
    failure->status = r.status;
    copy(failure->routine, sizeof failure->routine, host_name);
    copy(failure->function, sizeof failure->function, function);
    copy(failure->argument_name, sizeof failure->argument_name, a.name);
    // Without an argument the field stays the empty string set at the start.
    if (argument >= 0) copy(failure->expected, sizeof failure->expected, expected_word(a.kind, r.expected));
    return 1;
}
