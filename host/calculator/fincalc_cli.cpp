// fincalc: evaluates calls of the pack's routines from the command line or
// from standard input, one call a line, or one call for every row of a CSV
// table, through the reference host, and writes one record per call.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_format.h"
#include "cli_parse.h"
#include "refhost.h"
#include "routine_docs.h"

namespace {

using fccli::Format;
using fccli::Style;
using fchost::Value;

// ---- Finding the pack -------------------------------------------------------

std::string own_directory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string p(path, size_t(n));
    return p.substr(0, p.rfind('/'));
}

// Beside the calculator in a build tree, or in the library directory of the
// prefix it was installed into.
std::string default_pack() {
    const std::string dir = own_directory();
    for (const std::string &candidate :
         {dir + "/" FINCALC_RELATIVE_LIBDIR "/" FINCALC_LIBRARY_NAME, dir + "/" FINCALC_LIBRARY_NAME})
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    return dir + "/" FINCALC_RELATIVE_LIBDIR "/" FINCALC_LIBRARY_NAME;
}

// ---- Standard output --------------------------------------------------------

// A write of standard output that fails (a full disk, a closed descriptor,
// a pipe whose reader has gone while SIGPIPE is ignored) ends the run with
// status 1. All output goes through put, which hands it to the system at
// once, so that the first result line lost stops a batch and the reason is
// the failed write's own.
int lost_output_errno = 0;
bool lost_output_told = false;

// Records why the output was lost, if it just was: the error of the write
// that failed, which nothing has replaced yet.
bool output_lost() {
    if (lost_output_errno == 0 && (!std::cout || std::ferror(stdout))) lost_output_errno = errno != 0 ? errno : EIO;
    return lost_output_errno != 0;
}

// Writes `text`; false when it, or earlier output, was lost.
bool put(const std::string &text) {
    if (output_lost()) return false;
    errno = 0;
    std::cout << text << std::flush;
    return !output_lost();
}

// Says, once, that the output was lost and why.
void tell_lost_output(const std::string &where, const char *consequence) {
    if (lost_output_told) return;
    lost_output_told = true;
    std::cerr << "fincalc: " << where << "cannot write to standard output (" << std::strerror(lost_output_errno) << ")"
              << consequence << "\n";
}

// The exit status of a run that would end with `status`: 1 instead when
// its output did not all reach standard output.
int finish(int status) {
    if (put("")) return status;
    tell_lost_output("", "");
    return 1;
}

// ---- Commands ---------------------------------------------------------------

void list_catalogue(const fchost::Pack &pack, std::ostream &out) {
    std::string category;
    for (const fc_descriptor *d = pack.catalogue(); d->signature != nullptr; ++d) {
        if (category != d->category) {
            category = d->category;
            out << (d == pack.catalogue() ? "" : "\n") << category << "\n";
        }
        out << "  " << d->signature << "\n";
    }
}

// The arguments of a routine, one a line: name and kind in columns, then
// what it means, the values it takes and its unit; then how they differ
// from the signature, and the familiar names the routine answers to.
void print_arguments(const fcdocs::Routine &routine, std::ostream &out) {
    size_t name_width = 0, kind_width = 0;
    for (const fcdocs::Argument &a : routine.arguments) {
        name_width = std::max(name_width, a.name.size());
        kind_width = std::max(kind_width, a.kind.size());
    }
    out << "arguments:\n";
    for (const fcdocs::Argument &a : routine.arguments) {
        out << "  " << a.name << std::string(name_width - a.name.size() + 2, ' ') << a.kind;
        if (!a.meaning.empty()) {
            out << std::string(kind_width - a.kind.size() + 2, ' ') << a.meaning;
            if (!a.allowed.empty()) out << "; " << a.allowed;
            if (!a.unit.empty()) out << " [" << a.unit << "]";
        }
        out << "\n";
    }
    if (!routine.note.empty()) out << "differs from the signature: " << routine.note << "\n";
    for (const fcdocs::Familiar *f : routine.familiar)
        out << "as " << f->name << " (" << f->origin << "): " << f->mapping << "\n  e.g. " << f->example << "\n";
}

// The routines a text finds, best first, one a line: the name, then how a
// familiar name maps onto it or else its description. False when none is.
bool search(const fchost::Pack &pack, const std::string &text, std::ostream &out) {
    const std::vector<fcdocs::Match> found = fcdocs::search(text);
    size_t width = 0;
    for (const fcdocs::Match &m : found) width = std::max(width, m.routine->host_name.size());
    bool any = false;
    for (const fcdocs::Match &m : found) {
        if (pack.find(std::string(m.routine->host_name)) == nullptr) continue;
        out << m.routine->host_name << std::string(width - m.routine->host_name.size() + 2, ' ');
        const auto familiar = std::find_if(m.routine->familiar.begin(), m.routine->familiar.end(),
                                           [&](const fcdocs::Familiar *f) { return m.by.starts_with(f->name); });
        if (familiar != m.routine->familiar.end()) out << m.by << ": " << (*familiar)->mapping << "\n";
        else out << m.routine->description << "\n";
        any = true;
    }
    if (!any) std::cerr << "fincalc: no routine matches \"" << text << "\" (fincalc --list shows them all)\n";
    return any;
}

bool describe(const fchost::Pack &pack, std::string name, std::ostream &out) {
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const fchost::Routine *r = pack.find(name);
    if (r == nullptr || r->descriptor == nullptr) {
        std::cerr << "fincalc: unknown routine \"" << name << "\"" << fcdocs::did_you_mean(name) << "\n";
        return false;
    }
    out << r->descriptor->signature << "\n"
        << r->descriptor->description << "\n"
        << "category: " << r->descriptor->category
        << "; result: " << (r->descriptor->kind == FC_KIND_ARRAY ? "array" : "number") << "; reads " << r->args
        << " argument" << (r->args == 1 ? "" : "s") << (r->entry ? "" : "; not available in this pack") << "\n";
    if (const fcdocs::Routine *docs = fcdocs::find(name)) print_arguments(*docs, out);
    return true;
}

// ---- Records ----------------------------------------------------------------

// Writes the records of a run, the csv header before the first of them.
class Output {
  public:
    explicit Output(const Style &style) : style_(style), header_due_(style.header) {}
    Style &style() { return style_; }

    // The record of a call of `routine` that gave `result`.
    void result(std::string_view routine, std::string_view call, const Value &result, const fc_failure *why) {
        header(routine, &result);
        put(fccli::result_lines(style_, call, result, why));
    }
    // The record of a call that could not be made; without the call's text
    // when there is no memory to repeat it (a line of many megabytes
    // refused for its size), so that the call keeps its record.
    void refusal(std::string_view routine, std::string_view call, const std::string &reason) {
        header(routine, nullptr);
        try {
            put(fccli::failure_line(style_, call, reason));
        } catch (const std::bad_alloc &) {
            put(fccli::failure_line(style_, "", reason));
        }
    }
    // The header of a run that wrote no record.
    void finish() { header("", nullptr); }

  private:
    // The columns are those of the first record's routine and result.
    void header(std::string_view routine, const Value *result) {
        if (!header_due_) return;
        header_due_ = false;
        put(fccli::header_line(style_, fccli::result_columns(routine, result)));
    }

    Style style_;
    bool header_due_;
};

// ---- Calls ------------------------------------------------------------------

// The routine `call` names, when it can take the call's arguments; null
// with the reason otherwise.
const fchost::Routine *routine_for(const fchost::Pack &pack, const fccli::Call &call, std::string &reason) {
    const fchost::Routine *r = pack.find(call.name);
    if (r == nullptr) {
        reason = "unknown routine \"" + call.name + "\"" + fcdocs::did_you_mean(call.name);
    } else if (r->entry == nullptr) {
        reason = "routine \"" + call.name + "\" is not available in this pack";
    } else if (int(call.args.size()) != r->args) {
        reason = "\"" + call.name + "\" takes " + std::to_string(r->args) + " argument" + (r->args == 1 ? "" : "s") +
                 ", " + std::to_string(call.args.size()) + " given";
    } else {
        return r;
    }
    return nullptr;
}

// Calls `r` and writes its record; true when it gave a value.
bool make_call(const fchost::Pack &pack, const fchost::Routine &r, const std::vector<Value> &args,
               std::string_view shown, Output &out) {
    const Value result = pack.call(r, args);
    fc_failure why;
    const bool explained = result.kind == Value::Kind::Error && pack.last_failure(why);
    out.result(r.host_name, shown, result, explained ? &why : nullptr);
    return result.kind != Value::Kind::Error;
}

// Why the call being made threw, in words; called inside a catch.
std::string thrown_reason() {
    try {
        throw;
    } catch (const fccli::ParseError &e) {
        return std::string("cannot read the call: ") + e.what();
    } catch (const std::bad_alloc &) {
        return "out of memory";
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "the call failed";
    }
}

// Writes the record of a call that could not be made, with the reason on
// standard error too; false, as the call gave no value.
bool refuse(Output &out, std::string_view routine, std::string_view shown, const std::string &where,
            const std::string &reason) {
    std::cerr << "fincalc: " << where << reason << "\n";
    out.refusal(routine, shown, reason);
    return false;
}

// Evaluates one call and writes its record, or for a call that could not be
// made a failure line. True when the call gave a value. Whatever goes wrong
// stays with this call.
bool evaluate(const fchost::Pack &pack, std::string_view line, const std::string &where, Output &out) {
    std::string_view shown = line;
    std::string routine, reason;
    try {
        const fccli::Call call = fccli::parse_call(line);
        shown = call.text;
        routine = call.name;
        if (const fchost::Routine *r = routine_for(pack, call, reason))
            return make_call(pack, *r, call.args, shown, out);
    } catch (...) {
        reason = thrown_reason();
    }
    return refuse(out, routine, shown, where, reason);
}

bool run_batch(const fchost::Pack &pack, std::istream &in, Output &out) {
    bool ok = true;
    std::string line;
    long number = 1;
    for (; std::getline(in, line); ++number) {
        if (number == 1 && line.starts_with(fccli::byte_order_mark)) line.erase(0, fccli::byte_order_mark.size());
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string_view call = std::string_view(line).substr(first, line.find_last_not_of(" \t\r") - first + 1);
        ok = evaluate(pack, call, "line " + std::to_string(number) + ": ", out) && ok;
        if (output_lost()) {
            tell_lost_output("line " + std::to_string(number) + ": ", "; the batch stops here");
            return false;
        }
    }
    // A line that could not be read (one too long to hold, say) ends the batch.
    if (in.bad()) {
        std::cerr << "fincalc: line " << number << ": cannot be read; the batch stops here\n";
        out.refusal("", "", "the line cannot be read");
        return false;
    }
    return ok;
}

// ---- One call over the rows of a table --------------------------------------

// A call whose arguments may name columns of a table, with the place in the
// table's header of each column it names.
struct Mapping {
    fccli::Call call;
    const fchost::Routine *routine = nullptr;
    std::vector<size_t> fields;  // one per call.columns entry
    size_t width = 0;            // the header's number of fields
};

// The header's columns quoted, for a message.
std::string quoted_list(const std::vector<std::string> &names) {
    std::string out;
    for (const std::string &name : names) {
        if (!out.empty()) out += ", ";
        out += '"';
        out += name;
        out += '"';
    }
    return out;
}

// Finds every column the call names among the header's; the reason when one
// is missing or named twice.
std::string place_columns(Mapping &m, const std::string &table, const std::vector<std::string> &header) {
    m.width = header.size();
    for (const fccli::ColumnName &column : m.call.columns) {
        const auto found = std::find(header.begin(), header.end(), column.name);
        if (found == header.end())
            return table + " has no column \"" + column.name + "\"; its columns: " + quoted_list(header);
        if (std::find(found + 1, header.end(), column.name) != header.end())
            return table + " has two columns named \"" + column.name + "\"";
        m.fields.push_back(size_t(found - header.begin()));
    }
    return "";
}

// The call as it reads with a row's fields in place of the names: what the
// row's record shows, a call that can be made again alone. Line ends and
// tabs inside a field show as blanks, so that the record keeps its line.
std::string call_of_row(const Mapping &m, const fccli::CsvRecord &row) {
    const std::string_view text = m.call.text;
    std::string out;
    size_t from = 0;
    for (size_t k = 0; k < m.call.columns.size(); ++k) {
        const fccli::ColumnName &column = m.call.columns[k];
        out += text.substr(from, column.at - from);
        out += fccli::one_line(row.fields[m.fields[k]]);
        from = column.at + column.size;
    }
    out += text.substr(from);
    return out;
}

// The arguments of a row's call; the reason instead when a field the call
// names does not read as an argument.
std::string row_arguments(const Mapping &m, const fccli::CsvRecord &row, std::vector<Value> &args) {
    args = m.call.args;
    for (size_t k = 0; k < m.call.columns.size(); ++k) {
        const std::string &name = m.call.columns[k].name, &field = row.fields[m.fields[k]];
        if (fccli::one_line(field).empty()) return "column \"" + name + "\" is empty";
        try {
            args[m.call.columns[k].argument] = fccli::parse_value(field);
        } catch (const fccli::ParseError &e) {
            return "column \"" + name + "\": " + e.reason;
        }
    }
    return "";
}

// Calls the mapped routine with one row's fields and writes its record;
// true when it gave a value.
bool evaluate_row(const fchost::Pack &pack, const Mapping &m, const fccli::CsvRecord &row, const std::string &where,
                  Output &out) {
    std::string shown(m.call.text), reason = row.fault;
    try {
        if (reason.empty() && row.fields.size() != m.width)
            reason = "the row has " + std::to_string(row.fields.size()) + " fields where the header has " +
                     std::to_string(m.width);
        if (reason.empty()) {
            shown = call_of_row(m, row);
            std::vector<Value> args;
            reason = row_arguments(m, row, args);
            if (reason.empty()) return make_call(pack, *m.routine, args, shown, out);
        }
    } catch (...) {
        reason = thrown_reason();
    }
    return refuse(out, m.routine->host_name, shown, where, reason);
}

// The call `call_text` once per row of the CSV table at `path` (standard
// input for -), in the order of the rows. The exit status: 0 when every row
// gave a value, 1 when one did not or the output was lost, 2 when the table
// or the call cannot be used at all.
int run_map(const fchost::Pack &pack, const std::string &path, std::string_view call_text, Output &out) {
    const std::string table = path == "-" ? "standard input" : path;
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            std::cerr << "fincalc: cannot open " << path << " (" << std::strerror(errno) << ")\n";
            return 2;
        }
    }
    Mapping m;
    std::string reason;
    try {
        m.call = fccli::parse_call_over_columns(call_text);
        m.routine = routine_for(pack, m.call, reason);
    } catch (const fccli::ParseError &e) {
        reason = std::string("cannot read the call: ") + e.what();
    }
    if (m.routine == nullptr) {
        std::cerr << "fincalc: --map: " << reason << "\n";
        return 2;
    }
    fccli::CsvReader reader(path == "-" ? std::cin : file);
    fccli::CsvRecord row;
    if (!reader.next(row)) {
        std::cerr << "fincalc: " << table << " is empty: its first line names the columns\n";
        return 2;
    }
    if (!row.fault.empty()) {
        std::cerr << "fincalc: " << table << " line " << row.line << ": cannot read the header: " << row.fault << "\n";
        return 2;
    }
    std::vector<std::string> header;
    for (const std::string &name : row.fields) header.push_back(fccli::one_line(name));
    if (const std::string fault = place_columns(m, table, header); !fault.empty()) {
        std::cerr << "fincalc: " << fault << "\n";
        return 2;
    }
    bool ok = true;
    for (;;) {
        try {
            if (!reader.next(row)) break;
        } catch (const std::bad_alloc &) {
            std::cerr << "fincalc: " << table << ": a row too large to hold; the map stops here\n";
            return 1;
        }
        const std::string where = table + " line " + std::to_string(row.line) + ": ";
        ok = evaluate_row(pack, m, row, where, out) && ok;
        if (output_lost()) {
            tell_lost_output(where, "; the map stops here");
            return 1;
        }
    }
    return ok ? 0 : 1;
}

// ---- Options ----------------------------------------------------------------

struct Options {
    std::string pack_path;
    std::vector<std::string> calls, help, search;
    std::optional<std::string> map;  // the table the one call is mapped over
    bool list = false, from_stdin = false;
    Style style;
    std::optional<std::string> at_once;  // what to print, ending the run, before any pack is loaded
};

std::string usage() {
    return std::string(
               "usage: fincalc [OPTION...] 'routine(arg, ...)' ...\n"
               "       fincalc [OPTION...] [-]     read one call a line from standard input\n"
               "       fincalc [OPTION...] --map FILE 'routine(arg, column, ...)'\n"
               "                                   the call once per row of the CSV table FILE\n"
               "       fincalc [--pack PATH] --list        the catalogue, by category\n"
               "       fincalc [--pack PATH] --help NAME   one routine's signature, description, its arguments\n"
               "                                   explained and the familiar names it answers to\n"
               "       fincalc [--pack PATH] --search TEXT the routines whose names, familiar names (PMT, IRR,\n"
               "                                   XIRR, DAYS360, ...), descriptions or arguments hold every\n"
               "                                   word of TEXT, best first\n"
               "       fincalc --help | --version\n"
               "options:\n"
               "  --pack PATH                the pack to load (default: the one beside or below the calculator)\n"
               "  --format text|csv|json     how results are written (default text); one record per call\n") +
           (fccli::json_built() ? "" : "                             (json is not in this build)\n") +
           "  --fixed N                  numbers with N decimals (0 to 20)\n"
           "  --with-call                lead each record with its call: text 'call = result', csv a first field\n"
           "  --header                   csv: first a line naming the columns: value, or for pvschedule\n"
           "                             interest,principal,balance (after call with --with-call)\n"
           "  --map FILE                 FILE (- for standard input) is a CSV table whose first line names\n"
           "                             its columns; a name in the call stands for the row's field, which\n"
           "                             reads as an argument does; one record per row, in order\n"
           "arguments: numbers, dates 2024-01-15, arrays [1, 2, 3] and [[1, 2], [3, 4]], \"text\";\n"
           "a # after a call starts a comment\n"
           "csv: a number, or an array's rows a line each (a list's elements a line each);\n"
           "error,47,calculation error,reason for a host error; error,,reason for a call not made\n"
           "exit status: 0 every call (every row) gave a value; 1 a call gave a host error or could not be\n"
           "read, or standard output could not be written; 2 a usage error, a pack that cannot be loaded,\n"
           "or a table that cannot be opened, lacks a column the call names, or a call that cannot be mapped\n";
}

std::string set_format(Options &o, const std::string &value) {
    if (value == "text") o.style.format = Format::Text;
    else if (value == "csv") o.style.format = Format::Csv;
    else if (value == "json" && fccli::json_built()) o.style.format = Format::Json;
    else if (value == "json") return "--format json is not in this build (it needs nlohmann-json3-dev to build)";
    else return "unknown format '" + value + "'";
    return "";
}

std::string set_fixed(Options &o, const std::string &value) {
    if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(value) > 20)
        return "--fixed takes a number of decimals from 0 to 20";
    o.style.fixed = std::stoi(value);
    return "";
}

// How an option reads its value: none, the next argument (or =value), or a
// name that may follow (--help NAME).
enum class Takes { Nothing, Value, MaybeName };

// An option, and what it does to the options read so far: the usage error,
// or "".
struct OptionRow {
    const char *name;
    Takes takes;
    std::string (*apply)(Options &, const std::string &value);
};

constexpr OptionRow option_rows[] = {
    {"--pack", Takes::Value,
     [](Options &o, const std::string &v) -> std::string {
         if (v.empty()) return "the pack path is empty";
         o.pack_path = v;
         return "";
     }},
    {"--format", Takes::Value, set_format},
    {"--fixed", Takes::Value, set_fixed},
    {"--with-call", Takes::Nothing,
     [](Options &o, const std::string &) -> std::string {
         o.style.with_call = true;
         return "";
     }},
    {"--header", Takes::Nothing,
     [](Options &o, const std::string &) -> std::string {
         o.style.header = true;
         return "";
     }},
    {"--map", Takes::Value,
     [](Options &o, const std::string &v) -> std::string {
         if (v.empty()) return "the table's path is empty";
         o.map = v;
         return "";
     }},
    {"--list", Takes::Nothing,
     [](Options &o, const std::string &) -> std::string {
         o.list = true;
         return "";
     }},
    {"--search", Takes::Value,
     [](Options &o, const std::string &v) -> std::string {
         o.search.push_back(v);
         return "";
     }},
    {"--help", Takes::MaybeName,
     [](Options &o, const std::string &name) -> std::string {
         if (name.empty()) o.at_once = usage();
         else o.help.push_back(name);
         return "";
     }},
    {"-h", Takes::Nothing,
     [](Options &o, const std::string &) -> std::string {
         o.at_once = usage();
         return "";
     }},
    {"--usage", Takes::Nothing,
     [](Options &o, const std::string &) -> std::string {
         o.at_once = usage();
         return "";
     }},
    {"--version", Takes::Nothing,
     [](Options &o, const std::string &) -> std::string {
         o.at_once = "fincalc " FINCALC_VERSION "\n";
         return "";
     }},
};

const OptionRow *option_named(std::string_view name) {
    for (const OptionRow &row : option_rows)
        if (name == row.name) return &row;
    return nullptr;
}

// What the options ask for together; the usage error, or "".
std::string check_options(const Options &o) {
    if (o.style.header && o.style.format != Format::Csv) return "--header goes with --format csv";
    if (!o.map) return "";
    if (o.calls.size() != 1) return "--map takes one call, the one made for every row";
    if (o.from_stdin) return "--map reads its table, not calls, from standard input (--map -)";
    return "";
}

// Reads the command line into `o`; the usage error, or "".
std::string read_options(int argc, char **argv, Options &o) {
    for (int i = 1; i < argc && !o.at_once; ++i) {
        std::string a = argv[i], value;
        const size_t equals = a.find('=');
        const bool inline_value = a.starts_with("--") && equals != std::string::npos;
        if (inline_value) {
            value = a.substr(equals + 1);
            a.resize(equals);
        }
        const OptionRow *option = option_named(a);
        if (option == nullptr) {
            if (a == "-") o.from_stdin = true;
            else if (a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1])))
                return "unknown option " + a;
            else o.calls.push_back(argv[i]);
            continue;
        }
        if (inline_value && option->takes == Takes::Nothing) return a + " takes no value";
        if (!inline_value && option->takes == Takes::Value) {
            if (i + 1 == argc) return a + " needs a value";
            value = argv[++i];
        }
        if (!inline_value && option->takes == Takes::MaybeName && i + 1 < argc && argv[i + 1][0] != '-')
            value = argv[++i];
        if (std::string error = option->apply(o, value); !error.empty()) return error;
    }
    return o.at_once ? "" : check_options(o);
}

int usage_error(const std::string &what) {
    std::cerr << "fincalc: " << what << "\n(fincalc --help gives the usage)\n";
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    Options o;
    if (const std::string error = read_options(argc, argv, o); !error.empty()) return usage_error(error);
    if (o.at_once) {
        put(*o.at_once);
        return finish(0);
    }
    if (o.pack_path.empty()) o.pack_path = default_pack();
    std::string error;
    auto pack = fchost::Pack::open(o.pack_path, error);
    if (pack == nullptr) {
        std::cerr << "fincalc: cannot load the pack: " << error << "\n";
        return 2;
    }
    bool ok = true;
    std::ostringstream listing;
    if (o.list) list_catalogue(*pack, listing);
    for (const std::string &name : o.help) ok = describe(*pack, name, listing) && ok;
    for (const std::string &text : o.search) ok = search(*pack, text, listing) && ok;
    if (!put(listing.str())) return finish(1);
    Output out(o.style);
    if (o.map) {
        const int status = run_map(*pack, *o.map, o.calls.front(), out);
        if (status == 2) return status;
        out.finish();
        return finish(ok && status == 0 ? 0 : 1);
    }
    for (const std::string &call : o.calls) {
        ok = evaluate(*pack, call, "", out) && ok;
        if (output_lost()) return finish(1);
    }
    // From standard input the text format puts the call before its result.
    if (o.style.format == Format::Text) out.style().with_call = true;
    if (o.from_stdin || (o.calls.empty() && !o.list && o.help.empty() && o.search.empty()))
        ok = run_batch(*pack, std::cin, out) && ok;
    out.finish();
    return finish(ok ? 0 : 1);
}
