// fincalc: evaluates calls of the pack's routines from the command line or
// from standard input, one call a line, through the reference host, and
// writes one result line per call.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_format.h"
#include "cli_parse.h"
#include "refhost.h"

namespace {

using fccli::Format;
using fccli::Style;
using fchost::Value;

// What each routine takes, beside the catalogue's signature.
struct ArgumentRow {
    const char *host_name;
    const char *arguments; // "name kind, name kind, ..."
    const char *note;      // how they differ from the signature, or ""
};

constexpr ArgumentRow argument_rows[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) {host_name, arguments, note},
#include "fcroutines.inc"
#undef FC_ROUTINE
};

const ArgumentRow *arguments_of(std::string_view host_name) {
    for (const ArgumentRow &row : argument_rows)
        if (host_name == row.host_name) return &row;
    return nullptr;
}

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

// The arguments of a row, one a line with their kinds in a column.
void print_arguments(const ArgumentRow &row, std::ostream &out) {
    std::vector<std::pair<std::string, std::string>> args;
    size_t width = 0;
    for (std::string_view list = row.arguments; !list.empty();) {
        const size_t comma = list.find(", ");
        const std::string_view item = list.substr(0, comma);
        const size_t blank = item.find(' ');
        args.emplace_back(item.substr(0, blank), item.substr(blank + 1));
        width = std::max(width, args.back().first.size());
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 2);
    }
    out << "arguments:\n";
    for (const auto &[name, kind] : args)
        out << "  " << name << std::string(width - name.size() + 2, ' ') << kind << "\n";
    if (*row.note != '\0') out << "differs from the signature: " << row.note << "\n";
}

bool describe(const fchost::Pack &pack, std::string name, std::ostream &out) {
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const fchost::Routine *r = pack.find(name);
    if (r == nullptr || r->descriptor == nullptr) {
        std::cerr << "fincalc: unknown routine \"" << name << "\"\n";
        return false;
    }
    out << r->descriptor->signature << "\n"
        << r->descriptor->description << "\n"
        << "category: " << r->descriptor->category
        << "; result: " << (r->descriptor->kind == FC_KIND_ARRAY ? "array" : "number") << "; reads " << r->args
        << " argument" << (r->args == 1 ? "" : "s") << (r->entry ? "" : "; not available in this pack") << "\n";
    if (const ArgumentRow *row = arguments_of(name)) print_arguments(*row, out);
    return true;
}

// The line for a call that could not be made; without the call's text when
// there is no memory to repeat it (a line of many megabytes refused for its
// size), so that the call keeps its line.
std::string refusal_line(const Style &style, std::string_view call, const std::string &reason) {
    try {
        return fccli::failure_line(style, call, reason);
    } catch (const std::bad_alloc &) {
        return fccli::failure_line(style, "", reason);
    }
}

// Evaluates one call and writes its result line, or for a call that could
// not be made a failure line, with the reason on standard error too. True
// when the call gave a value. Whatever goes wrong stays with this call.
bool evaluate(const fchost::Pack &pack, std::string_view line, const std::string &where, const Style &style) {
    std::string_view shown = line;
    std::string reason;
    try {
        fccli::Call call = fccli::parse_call(line);
        shown = call.text;
        const fchost::Routine *r = pack.find(call.name);
        if (r == nullptr) {
            reason = "unknown routine \"" + call.name + "\"";
        } else if (r->entry == nullptr) {
            reason = "routine \"" + call.name + "\" is not available in this pack";
        } else if (int(call.args.size()) != r->args) {
            reason = "\"" + call.name + "\" takes " + std::to_string(r->args) + " argument" +
                     (r->args == 1 ? "" : "s") + ", " + std::to_string(call.args.size()) + " given";
        } else {
            const Value result = pack.call(*r, call.args);
            fc_failure why;
            const bool explained = result.kind == Value::Kind::Error && pack.last_failure(why);
            put(fccli::result_line(style, shown, result, explained ? &why : nullptr));
            return result.kind != Value::Kind::Error;
        }
    } catch (const fccli::ParseError &e) {
        reason = std::string("cannot read the call: ") + e.what();
    } catch (const std::bad_alloc &) {
        reason = "out of memory";
    } catch (const std::exception &e) {
        reason = e.what();
    } catch (...) {
        reason = "the call failed";
    }
    std::cerr << "fincalc: " << where << reason << "\n";
    put(refusal_line(style, shown, reason));
    return false;
}

bool run_batch(const fchost::Pack &pack, std::istream &in, Style style) {
    style.echo = true;
    bool ok = true;
    std::string line;
    long number = 1;
    for (; std::getline(in, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string_view call =
            std::string_view(line).substr(first, line.find_last_not_of(" \t\r") - first + 1);
        ok = evaluate(pack, call, "line " + std::to_string(number) + ": ", style) && ok;
        if (output_lost()) {
            tell_lost_output("line " + std::to_string(number) + ": ", "; the batch stops here");
            return false;
        }
    }
    // A line that could not be read (one too long to hold, say) ends the batch.
    if (in.bad()) {
        std::cerr << "fincalc: line " << number << ": cannot be read; the batch stops here\n";
        put(fccli::failure_line(style, "", "the line cannot be read"));
        return false;
    }
    return ok;
}

std::string usage() {
    return "usage: fincalc [OPTION...] 'routine(arg, ...)' ...\n"
           "       fincalc [OPTION...] [-]     read one call a line from standard input\n"
           "       fincalc [--pack PATH] --list        the catalogue, by category\n"
           "       fincalc [--pack PATH] --help NAME   one routine's signature, description and arguments\n"
           "       fincalc --help | --version\n"
           "options:\n"
           "  --pack PATH                the pack to load (default: the one beside or below the calculator)\n"
           "  --format text|csv|json     how results are written (default text); one line per call\n"
           "  --fixed N                  numbers with N decimals (0 to 20)\n"
           "arguments: numbers, dates 2024-01-15, arrays [1, 2, 3] and [[1, 2], [3, 4]], \"text\";\n"
           "a # after a call starts a comment\n"
           "exit status: 0 every call gave a value; 1 a call gave a host error or could not be read,\n"
           "or standard output could not be written; 2 a usage error or a pack that cannot be loaded\n";
}

int usage_error(const std::string &what) {
    std::cerr << "fincalc: " << what << "\n(fincalc --help gives the usage)\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::string pack_path;
    std::vector<std::string> calls, help;
    bool list = false, from_stdin = false;
    Style style;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], value;
        const size_t equals = a.find('=');
        const bool inline_value = a.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inline_value) {
            value = a.substr(equals + 1);
            a.resize(equals);
        }
        if (inline_value && a != "--pack" && a != "--format" && a != "--fixed" && a != "--help")
            return usage_error(a + " takes no value");
        if (a == "--pack" || a == "--format" || a == "--fixed") {
            if (!inline_value) {
                if (i + 1 == argc) return usage_error(a + " needs a value");
                value = argv[++i];
            }
            if (a == "--pack") {
                if (value.empty()) return usage_error("the pack path is empty");
                pack_path = value;
            } else if (a == "--format") {
                if (value == "text") style.format = Format::Text;
                else if (value == "csv") style.format = Format::Csv;
                else if (value == "json") style.format = Format::Json;
                else return usage_error("unknown format '" + value + "'");
            } else {
                if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(value) > 20)
                    return usage_error("--fixed takes a number of decimals from 0 to 20");
                style.fixed = std::stoi(value);
            }
        } else if (a == "--help") {
            // A name may follow; without one, the usage.
            if (inline_value) help.push_back(value);
            else if (i + 1 < argc && argv[i + 1][0] != '-') help.push_back(argv[++i]);
            else {
                put(usage());
                return finish(0);
            }
        } else if (a == "-h" || a == "--usage") {
            put(usage());
            return finish(0);
        } else if (a == "--version") {
            put("fincalc " FINCALC_VERSION "\n");
            return finish(0);
        } else if (a == "--list") {
            list = true;
        } else if (a == "-") {
            from_stdin = true;
        } else if (a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1]))) {
            return usage_error("unknown option " + a);
        } else {
            calls.push_back(argv[i]);
        }
    }
    if (pack_path.empty()) pack_path = default_pack();
    std::string error;
    auto pack = fchost::Pack::open(pack_path, error);
    if (pack == nullptr) {
        std::cerr << "fincalc: cannot load the pack: " << error << "\n";
        return 2;
    }
    bool ok = true;
    std::ostringstream listing;
    if (list) list_catalogue(*pack, listing);
    for (const std::string &name : help) ok = describe(*pack, name, listing) && ok;
    if (!put(listing.str())) return finish(1);
    for (const std::string &call : calls) {
        ok = evaluate(*pack, call, "", style) && ok;
        if (output_lost()) return finish(1);
    }
    if (from_stdin || (calls.empty() && !list && help.empty())) ok = run_batch(*pack, std::cin, style) && ok;
    return finish(ok ? 0 : 1);
}
