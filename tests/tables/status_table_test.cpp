// The table of what every calculation function's codes mean (fcstatus.inc)
// against the public header, which lists them in "Codes of ..." sentences:
// the same functions, the same codes and the same meanings, both ways.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Codes = std::map<int, std::string>;  // code -> meaning

// One FC_STATUS line as written. The rows stay a plain list because a map would swallow a repeated
// function and code, which MeaningsArePlainPhrases has to see.
struct Row {
    const char *function;
    int code;
    const char *meaning;
};

// The macro turns each line of the list into one initializer; #function makes a string of the bare
// function name.
const Row rows[] = {
#define FC_STATUS(function, code, meaning) {#function, code, meaning},
#include "fcstatus.inc"
#undef FC_STATUS
};

// A header that cannot be opened gives an empty string, hence no lists and no declarations; the
// minimum count in EveryFunctionHasOneCodeList turns that into a failure.
std::string header_text() {
    std::ifstream in(FINCALC_PUBLIC_HEADER);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each comment of the header as one line: the comment marks and the leading
// asterisks gone, every run of blanks one blank.
std::vector<std::string> comments(const std::string &header) {
    std::vector<std::string> out;
    for (size_t open = header.find("/*"); open != std::string::npos; open = header.find("/*", open)) {
        const size_t close = header.find("*/", open + 2);
        std::istringstream lines(header.substr(open + 2, close - open - 2));
        std::string text;
        for (std::string line; std::getline(lines, line);) {
            const size_t star = line.find_first_not_of(" \t");
            // Only an asterisk that is the first non-blank of a line goes, together with the
            // blanks before it; one inside the text stays.
            if (star != std::string::npos && line[star] == '*') line.erase(0, star + 1);
            for (char ch : line) {
                const bool blank = ch == ' ' || ch == '\t';
                if (!blank) text += ch;
                else if (!text.empty() && text.back() != ' ') text += ' ';
            }
            // A line end counts as a blank, so a sentence broken over two lines reads as one and
            // the searches for ": ", ". " and "; " still match.
            if (!text.empty() && text.back() != ' ') text += ' ';
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.push_back(text);
        open = close;
    }
    return out;
}

// Splits `text` at every `separator`.
std::vector<std::string> split(const std::string &text, const std::string &separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + separator.size())
        parts.push_back(text.substr(at, next - at));
    // The rest after the last separator is a part too, so a text without the separator comes back
    // whole and the result is never empty.
    parts.push_back(text.substr(at));
    return parts;
}

// "Codes of f, g and h: -1 meaning; 3 meaning." or "Codes of f: none.", the
// list ending at a full stop followed by a blank or the comment's end.
struct Listed {
    // Faults are collected rather than raised, because two tests read the lists and only
    // EveryFunctionHasOneCodeList reports them.
    std::map<std::string, Codes> codes;
    std::vector<std::string> faults;
};

// Reads each list in three cuts: functions up to ": ", entries up to the full stop, then code and
// meaning. In "Codes of f, g and h: -1 low; 3 high." the functions start at offset 9 and the colon
// is at 19, which gives "f, g and h"; the body starts at 21 and splits into "-1 low" and "3 high".
// All three functions get both codes.
Listed listed_in_header() {
    Listed out;
    const std::regex item(R"((-?[0-9]+) (.+))");
    const std::string lead = "Codes of ";
    for (const std::string &c : comments(header_text()))
        for (size_t at = c.find(lead); at != std::string::npos; at = c.find(lead, at)) {
            const size_t colon = c.find(": ", at);
            size_t stop = c.find(". ", colon);
            // A list that ends its comment has no blank after its full stop, so the last character
            // is tried as well.
            if (stop == std::string::npos) stop = c.back() == '.' ? c.size() - 1 : std::string::npos;
            if (colon == std::string::npos || stop == std::string::npos) {
                out.faults.push_back("a code list without its end: " + c.substr(at, 60));
                // Without an end there is no sure place to resume, so the rest of this comment is
                // given up; the other comments are still read.
                break;
            }
            const std::string functions = c.substr(at + lead.size(), colon - at - lead.size());
            const std::string body = c.substr(colon + 2, stop - colon - 2);
            // Moves past the lead before the continue below; otherwise the next search would find
            // the same sentence again and never finish.
            at += lead.size();
            // Prose that only speaks of the lists names no function.
            if (functions.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789, ") != std::string::npos) continue;
            at = stop;
            Codes codes;
            // "none" leaves the codes empty, but the functions are still recorded and so count as
            // having a list.
            if (body != "none")
                for (const std::string &entry : split(body, "; ")) {
                    std::smatch m;
                    if (!std::regex_match(entry, m, item)) {
                        out.faults.push_back(functions + ": \"" + entry + "\" is no code and meaning");
                        continue;
                    }
                    // emplace keeps the first meaning when a code comes twice, and its false
                    // result reports the repeat.
                    if (!codes.emplace(std::stoi(m[1]), m[2]).second)
                        out.faults.push_back(functions + ": code " + m[1].str() + " listed twice");
                }
            // Commas are split first, then "and": "f, g and h" gives "f" and "g and h", and the
            // second gives "g" and "h".
            for (const std::string &some : split(functions, ", "))
                for (const std::string &name : split(some, " and "))
                    if (!out.codes.emplace(name, codes).second) out.faults.push_back(name + " has two code lists");
        }
    return out;
}

std::set<std::string> declared_functions() {
    const std::string h = header_text();
    std::set<std::string> names;
    // Barring ';' and '(' between FC_API and the name keeps a match inside one declaration. Only
    // names that start with fs, in lower case and digits, count as calculation functions.
    const std::regex declaration(R"(FC_API[^;(]*\b(fs[a-z0-9]+)\s*\()");
    for (auto it = std::sregex_iterator(h.begin(), h.end(), declaration); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

std::map<std::string, Codes> tabled() {
    std::map<std::string, Codes> out;
    // A repeated function and code would keep the later meaning here; MeaningsArePlainPhrases
    // catches the repeat.
    for (const Row &r : rows) out[r.function][r.code] = r.meaning;
    return out;
}

TEST(StatusTable, EveryFunctionHasOneCodeList) {
    const Listed header = listed_in_header();
    for (const std::string &fault : header.faults) ADD_FAILURE() << fault;
    const std::set<std::string> declared = declared_functions();
    // Guards against an unreadable header or a pattern that stops matching, either of which would
    // leave the loop over the declarations with nothing to check.
    ASSERT_GT(declared.size(), 90u);
    for (const std::string &f : declared) EXPECT_TRUE(header.codes.count(f)) << f << " has no \"Codes of\" list";
    for (const auto &[f, codes] : header.codes) EXPECT_TRUE(declared.count(f)) << f << " is listed but not declared";
}

TEST(StatusTable, AgreesWithTheHeaderBothWays) {
    const Listed header = listed_in_header();
    const std::map<std::string, Codes> table = tabled();
    for (const auto &[f, codes] : header.codes) {
        const auto row = table.find(f);
        for (const auto &[code, meaning] : codes) {
            // A function listed as "none" has no codes, so this loop is empty for it and its
            // absence from the table is no error.
            if (row == table.end() || !row->second.count(code)) {
                ADD_FAILURE() << f << " " << code << " is in the header but not in fcstatus.inc";
                continue;
            }
            EXPECT_EQ(row->second.at(code), meaning) << f << " " << code;
        }
    }
    // The way back checks presence only; the loop above has already compared the meanings of codes
    // that both sides have.
    for (const auto &[f, codes] : table)
        for (const auto &[code, meaning] : codes) {
            const auto listed = header.codes.find(f);
            EXPECT_TRUE(listed != header.codes.end() && listed->second.count(code))
                << f << " " << code << " (" << meaning << ") is in fcstatus.inc but not in the header";
        }
}

// What a host shows must read as one phrase: no full stop inside, no
// separator of the header's lists, nothing a message would have to escape.
TEST(StatusTable, MeaningsArePlainPhrases) {
    std::set<std::pair<std::string, int>> seen;
    for (const Row &r : rows) {
        const std::string m = r.meaning;
        EXPECT_TRUE(seen.emplace(r.function, r.code).second) << r.function << " " << r.code << " twice";
        EXPECT_FALSE(m.empty()) << r.function << " " << r.code;
        // "; " would split one meaning into two entries of a header list, and ". " in the next
        // check would end the list early.
        EXPECT_EQ(m.find("; "), std::string::npos) << r.function << " " << r.code;
        EXPECT_EQ(m.find(". "), std::string::npos) << r.function << " " << r.code;
        EXPECT_EQ(m.find_first_of("\"\\\n"), std::string::npos) << r.function << " " << r.code;
        EXPECT_NE(r.code, 0) << r.function << ": 0 is success";
    }
}

}  // namespace
