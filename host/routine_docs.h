// What the hosts tell a user about the routines beyond the catalogue: what
// each argument means (arguments.inc), the names users know from
// spreadsheets and numpy-financial (familiar.inc), a search over those and
// the routine rows, and the routines nearest to a name that is not one.
// Built from the lists at compile time, so it speaks of this build's
// routines; a host that loads another pack checks a name against that
// pack's own table.
#ifndef FINCALC_ROUTINE_DOCS_H
#define FINCALC_ROUTINE_DOCS_H

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fchost.h"

namespace fcdocs {

struct Argument {
    std::string_view name, kind, meaning, allowed, unit;
};

// A familiar name (familiar.inc): the familiar function's value for its
// example is `sign` times the example's result, or times element `element`
// of it (-1 for a number), to a relative `tolerance`.
struct Familiar {
    std::string_view name, origin, routine, mapping, example, familiar_example;
    double familiar_value;
    int sign, element;
    double tolerance;
};

struct Routine {
    std::string_view host_name, category, signature, description, note;
    bool gives_array;
    std::vector<Argument> arguments;
    std::vector<const Familiar *> familiar;
};

namespace detail {

struct RoutineRow {
    std::string_view host_name, category, signature, description, arguments, note;
    int kind;
};

inline constexpr RoutineRow routine_rows[] = {
#define FC_ROUTINE(wrapper, host_name, args, category, signature, description, kind, arguments, note) \
    {host_name, category, signature, description, arguments, note, kind},
#include "fcroutines.inc"
#undef FC_ROUTINE
};

struct MeaningRow {
    std::string_view name, routines, meaning, allowed, unit;
};

inline constexpr MeaningRow meaning_rows[] = {
#define FC_ARGUMENT(name, routines, meaning, allowed, unit) {name, routines, meaning, allowed, unit},
#include "arguments.inc"
#undef FC_ARGUMENT
};

inline constexpr Familiar familiar_rows[] = {
#define FC_FAMILIAR(name, origin, routine, mapping, example, familiar_example, familiar_value, sign, element, \
                    tolerance)                                                                                \
    {name, origin, routine, mapping, example, familiar_example, familiar_value, sign, element, tolerance},
#include "familiar.inc"
#undef FC_FAMILIAR
};

// Whether `routine` is one of the blank-separated names in `list`.
inline bool names(std::string_view list, std::string_view routine) {
    while (!list.empty()) {
        const size_t blank = list.find(' ');
        if (list.substr(0, blank) == routine) return true;
        list = blank == std::string_view::npos ? std::string_view() : list.substr(blank + 1);
    }
    return false;
}

// The row that says what argument `name` of `routine` means: the one made
// for that routine, else the one for every routine; null when none is.
inline const MeaningRow *meaning_of(std::string_view routine, std::string_view name) {
    const MeaningRow *general = nullptr;
    for (const MeaningRow &row : meaning_rows) {
        if (row.name != name) continue;
        if (row.routines.empty()) general = &row;
        else if (names(row.routines, routine)) return &row;
    }
    return general;
}

// "name kind, name kind, ...", the kind being everything after the first
// blank, with what each name means.
inline std::vector<Argument> arguments_of(const RoutineRow &row) {
    std::vector<Argument> out;
    for (std::string_view list = row.arguments; !list.empty();) {
        const size_t comma = list.find(", ");
        const std::string_view item = list.substr(0, comma);
        const size_t blank = item.find(' ');
        Argument argument{
            item.substr(0, blank), blank == std::string_view::npos ? "" : item.substr(blank + 1), {}, {}, {}};
        if (const MeaningRow *meaning = meaning_of(row.host_name, argument.name)) {
            argument.meaning = meaning->meaning;
            argument.allowed = meaning->allowed;
            argument.unit = meaning->unit;
        }
        out.push_back(argument);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 2);
    }
    return out;
}

inline std::vector<Routine> build() {
    std::vector<Routine> out;
    for (const RoutineRow &row : routine_rows) {
        Routine routine{row.host_name,     row.category,
                        row.signature,     row.description,
                        row.note,          row.kind == FC_KIND_ARRAY,
                        arguments_of(row), {}};
        for (const Familiar &familiar : familiar_rows)
            if (familiar.routine == row.host_name) routine.familiar.push_back(&familiar);
        out.push_back(std::move(routine));
    }
    return out;
}

// Appends the parts to `out`. (Text is built by appending throughout: it
// reads as plainly as a chain of + and copies nothing twice.)
inline void append(std::string &out, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) out.append(part);
}

// Appends `part` to `out`, after `separator` unless `out` is empty.
inline void append_item(std::string &out, std::string_view separator, std::string_view part) {
    if (!out.empty()) out.append(separator);
    out.append(part);
}

inline std::string lower(std::string_view text) {
    std::string out(text);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

inline bool contains(std::string_view haystack, std::string_view lowered_needle) {
    return lower(haystack).find(lowered_needle) != std::string::npos;
}

// Levenshtein distance, for names of a few dozen letters.
inline size_t distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace detail

// Every routine of this build, in catalogue order.
inline const std::vector<Routine> &routines() {
    static const std::vector<Routine> all = detail::build();
    return all;
}

inline const Routine *find(std::string_view host_name) {
    for (const Routine &routine : routines())
        if (routine.host_name == host_name) return &routine;
    return nullptr;
}

inline const auto &familiar_names() { return detail::familiar_rows; }

// "comp_period (integer): compounding periods per year; 0 for continuous
// compounding, or 1 to 365 [periods per year]".
inline std::string explained(const Argument &argument) {
    std::string out;
    detail::append(out, {argument.name, " (", argument.kind, ")"});
    if (!argument.meaning.empty()) detail::append(out, {": ", argument.meaning});
    if (!argument.allowed.empty()) detail::append(out, {"; ", argument.allowed});
    if (!argument.unit.empty()) detail::append(out, {" [", argument.unit, "]"});
    return out;
}

// Every argument of a routine explained, one line each, in host order.
inline std::string arguments_explained(const Routine &routine) {
    std::string out;
    for (const Argument &argument : routine.arguments) detail::append_item(out, "\n", explained(argument));
    return out;
}

// "PMT (spreadsheet, numpy-financial): <mapping> e.g. <example>", one line
// for each familiar name of a routine; empty when it has none.
inline std::string familiar_explained(const Routine &routine) {
    std::string out;
    for (const Familiar *familiar : routine.familiar) {
        detail::append_item(out, "\n", familiar->name);
        detail::append(out, {" (", familiar->origin, "): ", familiar->mapping, " e.g. ", familiar->example});
    }
    return out;
}

// The familiar names of a routine, "PMT, PV"; empty when it has none.
inline std::string familiar_list(const Routine &routine) {
    std::string out;
    for (const Familiar *familiar : routine.familiar) {
        if (out.find(familiar->name) != std::string::npos) continue;
        detail::append_item(out, ", ", familiar->name);
    }
    return out;
}

// A routine a search found, and what it was found by: a familiar name
// ("PMT (spreadsheet, numpy-financial)"), its "name", or "description and
// arguments".
struct Match {
    const Routine *routine;
    std::string by;
};

// The routines whose text (host name, description, familiar names and
// their mappings, argument names and meanings) holds every word of `text`,
// ignoring case, best first: those known by exactly that familiar name (in
// the order of the familiar list, the usual routine before the variants),
// then those whose own name holds every word, then those with a familiar
// name that does, then the rest, the more words in their names the sooner.
// Ties keep catalogue order.
inline std::vector<Match> search(std::string_view text) {
    std::vector<std::string> words;
    for (std::string_view rest = text; !rest.empty();) {
        const size_t blank = rest.find(' ');
        if (blank != 0) words.push_back(detail::lower(rest.substr(0, blank)));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    if (words.empty()) return {};
    std::string whole;
    for (const std::string &word : words) detail::append_item(whole, " ", word);
    const auto count_in = [&](std::string_view field) {
        return int(std::count_if(words.begin(), words.end(),
                                 [&](const std::string &word) { return detail::contains(field, word); }));
    };
    const int all = int(words.size());
    struct Ranked {
        int tier, order;
        Match match;
    };
    std::vector<Ranked> found;
    for (const Routine &routine : routines()) {
        std::string text_of;
        detail::append(text_of, {routine.host_name, "\n", routine.description});
        std::string names = std::string(routine.host_name);
        for (const Familiar *familiar : routine.familiar) {
            detail::append(text_of, {"\n", familiar->name, "\n", familiar->mapping});
            detail::append(names, {"\n", familiar->name});
        }
        for (const Argument &argument : routine.arguments)
            detail::append(text_of, {"\n", argument.name, "\n", argument.meaning});
        if (count_in(text_of) < all) continue;
        Ranked ranked{3, all - count_in(names), {&routine, "description and arguments"}};
        for (const Familiar *familiar : routine.familiar) {
            const int row = int(familiar - detail::familiar_rows);
            std::string label;
            detail::append(label, {familiar->name, " (", familiar->origin, ")"});
            if (detail::lower(familiar->name) == whole && (ranked.tier > 0 || row < ranked.order))
                ranked = {0, row, {&routine, label}};
            else if (ranked.tier > 2 && count_in(familiar->name) == all) ranked = {2, 0, {&routine, label}};
        }
        if (ranked.tier > 1 && count_in(routine.host_name) == all) ranked = {1, 0, {&routine, "name"}};
        found.push_back(std::move(ranked));
    }
    std::stable_sort(found.begin(), found.end(), [](const Ranked &a, const Ranked &b) {
        return a.tier != b.tier ? a.tier < b.tier : a.order < b.order;
    });
    std::vector<Match> out;
    for (Ranked &ranked : found) out.push_back(std::move(ranked.match));
    return out;
}

// The routines a user who typed `name`, which is no routine, most likely
// meant: those known by that familiar name (PMT, irr, ...), else the
// routines whose names are a few letters away or hold it, nearest first;
// at most `limit`.
inline std::vector<std::string_view> suggestions(std::string_view name, size_t limit = 3) {
    std::vector<std::string_view> out;
    const std::string wanted = detail::lower(name);
    for (const Familiar &familiar : familiar_names())
        if (detail::lower(familiar.name) == wanted && std::find(out.begin(), out.end(), familiar.routine) == out.end())
            out.push_back(familiar.routine);
    if (!out.empty() || wanted.empty()) return out;
    struct Near {
        size_t distance;
        std::string_view host_name;
    };
    std::vector<Near> near;
    const size_t allowed = std::max<size_t>(2, wanted.size() / 4);
    for (const Routine &routine : routines()) {
        const size_t d = detail::distance(wanted, routine.host_name);
        if (d <= allowed) near.push_back({d, routine.host_name});
        else if (wanted.size() >= 3 && routine.host_name.find(wanted) != std::string_view::npos)
            near.push_back({allowed + 1, routine.host_name});
    }
    std::stable_sort(near.begin(), near.end(), [](const Near &a, const Near &b) { return a.distance < b.distance; });
    for (const Near &n : near) {
        if (out.size() == limit) break;
        out.push_back(n.host_name);
    }
    return out;
}

// "; did you mean pvpayamount?" or "; did you mean dtperiods or
// dtfperiods?", empty when nothing is near.
inline std::string did_you_mean(std::string_view name) {
    const std::vector<std::string_view> near = suggestions(name);
    if (near.empty()) return {};
    std::string out = "; did you mean ";
    for (size_t i = 0; i < near.size(); ++i) {
        if (i > 0) out += i + 1 == near.size() ? " or " : ", ";
        out += near[i];
    }
    return out + "?";
}

}  // namespace fcdocs

#endif
