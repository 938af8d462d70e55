/*
 * Turns the text of an automation script into a list of checked commands, or into one message with
 * source and line. parse_script takes the text line by line: it drops blank and comment lines,
 * splits the others into tokens, looks the verb up and tests the argument count, and only then
 * calls the check for that verb's values. That order matters, because the checks index arguments
 * without testing how many there are. Names of classes, fields and operations are not looked up
 * here, only their dotted form is tested.
 */
#include "engine/automation/script.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/regular_file.h"
#include "engine/core/utf8.h"

namespace eng {

// from_chars neither skips blanks nor takes a leading '+', and the end pointer must reach the end
// of the text, so "2s" and "" fail. It does accept "inf" and "nan", which is why isfinite is
// tested. `out` is left alone on failure.
bool parse_script_number(const std::string& text, double& out) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool looks_numeric(const std::string& text) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Out of range still spells a number: "1e400" is a bad time-out, not part of the text.
    return (r.ec == std::errc() || r.ec == std::errc::result_out_of_range) &&
           r.ptr == text.data() + text.size();
}

namespace {

// Fixed notation keeps a limit such as 100000 from printing as "1e+05". The buffer fits the limits
// used in this file's messages, the longest being -2147483648; a number like 1e300 would not fit.
std::string format_number(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// Both bounds are inclusive and count the arguments after the verb; a quoted argument counts as
// one.
struct Arity {
    size_t min, max;
};

// Argument counts per verb; SIZE_MAX: any number.
const std::map<std::string, Arity, std::less<>> kVerbs = {
    {"wait", {1, 1}},          {"frames", {1, 1}}, {"wait-until", {1, SIZE_MAX}},
    {"click", {1, 1}},         {"drag", {3, 3}},   {"release", {0, 0}},
    {"touches", {1, 1}},       {"key", {1, 1}},    {"set", {3, 3}},
    {"call", {1, SIZE_MAX}},   {"print", {1, 2}},  {"expect-log", {1, SIZE_MAX}},
    {"expect", {2, SIZE_MAX}}, {"quit", {0, 0}},   {"screenshot", {1, 1}},
};

// Within the range of the game's 32-bit integers.
bool is_integer(const std::string& s) {
    int v;
    // from_chars reports 2147483648 as out of range instead of wrapping, so std::stoi on a text
    // that passed here cannot throw.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A decimal number from `lo` to `hi` (which excludes inf and nan).
bool number_in(const std::string& s, double lo, double hi) {
    double v = 0;
    return parse_script_number(s, v) && v >= lo && v <= hi;
}

// A float the settings file can hold exactly as written: zero or a normal float. A value a
// float would hold as 0 or with fewer digits (1e-40) is refused rather than silently changed.
bool is_float_value(const std::string& s) {
    double v = 0;
    if (!parse_script_number(s, v)) return false;
    // The magnitude is tested, so negative values follow the same limits. The upper one also keeps
    // a later cast to float within range.
    const double m = std::fabs(v);
    return m == 0 || (m >= FLT_MIN && m <= FLT_MAX);
}

// A quote opens a quoted token only at the token's start, and there is no escape for a quote
// inside it. `"a b"c` gives `a b` and `c`, `""` gives an empty argument, and `x"a b"` splits at
// the blank into `x"a` and `b"`.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            token = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            token = line.substr(i, end - i);
            i = end;
        }
        out.push_back(std::move(token));
    }
    return true;
}

std::string range(double lo, double hi) {
    return format_number(lo) + " to " + format_number(hi);
}

// Returns the first problem found, or "" when the values are fine. The argument count must have
// been tested before. In the conditions is_integer comes before std::stoi, which would throw on
// other text.
std::string check(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.verb == "wait" && !number_in(a[0], 0, kMaxScriptSeconds))
        return "wait needs seconds from " + range(0, kMaxScriptSeconds);
    // Only a last argument after some text is a time-out: `wait-until Ad ready 5` has one, while
    // `wait-until 5` waits for the text "5".
    if (c.verb == "wait-until" && a.size() >= 2 && looks_numeric(a.back()) &&
        !number_in(a.back(), 0, kMaxScriptSeconds))
        return "wait-until needs a time-out in seconds from " + range(0, kMaxScriptSeconds);
    if (c.verb == "frames" && (!is_integer(a[0]) || std::stoi(a[0]) < 0))
        return "frames needs a count >= 0";
    if (c.verb == "touches" &&
        (!is_integer(a[0]) || std::stoi(a[0]) < 0 || std::stoi(a[0]) > kMaxScriptTouches))
        return "touches needs a count from " + range(0, kMaxScriptTouches);
    if (c.verb == "drag" && (!number_in(a[1], -kMaxScriptPixels, kMaxScriptPixels) ||
                             !number_in(a[2], -kMaxScriptPixels, kMaxScriptPixels)))
        return "drag needs NAME X Y, X and Y in pixels from " +
               range(-kMaxScriptPixels, kMaxScriptPixels);
    if (c.verb == "set") {
        if (a[1] != "int" && a[1] != "float") return "set needs KEY int|float VALUE";
        if (a[1] == "int" && !is_integer(a[2]))
            return "set: '" + a[2] + "' is not an integer from " + range(INT_MIN, INT_MAX);
        if (a[1] == "float" && !is_float_value(a[2]))
            return "set: '" + a[2] + "' is not a float (0, or 1.2e-38 to 3.4e38 either side of it)";
    }
    if ((c.verb == "call" || c.verb == "expect") && a[0].find('.') == std::string::npos)
        return c.verb + " needs TYPE." + (c.verb == "call" ? "OPERATION" : "FIELD");
    if (c.verb == "print") {
        if (a.size() == 1 && a[0].find('.') == std::string::npos)
            return "print needs TYPE.FIELD, settings KEY or object NAME";
        if (a.size() == 2 && a[0] != "settings" && a[0] != "object")
            return "print needs TYPE.FIELD, settings KEY or object NAME";
    }
    return "";
}

}  // namespace

// Stops at the first problem, with `error` set and `out` holding the commands parsed up to then,
// so a caller must not run `out` after false. An empty text is a valid script with no commands.
bool parse_script(const std::string& text, const std::string& source, Script& out,
                  std::string& error, const ScriptVerbs* extra) {
    out.source = source;
    out.commands.clear();
    int line_no = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        // Files with CRLF line ends would otherwise give verbs such as "quit\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // '#' starts a comment only as the first non-blank character; later in a line it is part
        // of an argument. Skipped lines still count towards the line numbers.
        if (first == std::string::npos || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        // Names and texts go on into logs, settings and (in the editor) scene files, whose
        // writers refuse what is not UTF-8; better the line than a failed save later.
        if (const size_t bad = first_invalid_utf8(line); bad != std::string_view::npos) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[bad]));
            error = source + ":" + std::to_string(line_no) + ": not valid UTF-8 text (byte " +
                    byte + " at column " + std::to_string(bad + 1) + ")";
            return false;
        }
        ScriptCommand c;
        c.line = line_no;
        std::vector<std::string> tokens;
        std::string problem;
        if (!tokenize(line, tokens, problem)) {
            error = source + ":" + std::to_string(line_no) + ": " + problem;
            return false;
        }
        // The line has a non-blank character, so a successful tokenize has produced at least one
        // token.
        c.verb = tokens.front();
        c.args.assign(tokens.begin() + 1, tokens.end());
        // `rest` is cut from the raw line, so it keeps quotes and repeated blanks that the tokens
        // lose.
        size_t verb_end = line.find_first_of(" \t", first);
        if (verb_end != std::string::npos) {
            size_t rest = line.find_first_not_of(" \t", verb_end);
            if (rest != std::string::npos) c.rest = line.substr(rest);
        }
        // The built-in table is searched first, which is why an added verb cannot replace one of
        // its entries.
        auto verb = kVerbs.find(c.verb);
        const ScriptVerb* added = nullptr;
        if (verb == kVerbs.end() && extra) {
            auto it = extra->find(c.verb);
            if (it != extra->end()) added = &it->second;
        }
        if (verb == kVerbs.end() && !added) {
            error = source + ":" + std::to_string(line_no) + ": unknown command '" + c.verb + "'";
            return false;
        }
        const size_t min = added ? added->min : verb->second.min;
        const size_t max = added ? added->max : verb->second.max;
        if (c.args.size() < min || c.args.size() > max) {
            error = source + ":" + std::to_string(line_no) + ": wrong number of arguments for '" +
                    c.verb + "'";
            return false;
        }
        // An added verb may leave its check empty; its argument count is then the only test.
        problem = added ? (added->check ? added->check(c) : std::string()) : check(c);
        if (!problem.empty()) {
            error = source + ":" + std::to_string(line_no) + ": " + problem;
            return false;
        }
        out.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return true;
}

bool read_script_file(const std::string& file, std::string& text, std::string& error) {
    std::string why;
    if (read_regular_file(file, file_caps::kScript, text, why) == FileRead::Done) return true;
    error = "cannot read script '" + file + "': " + why;
    return false;
}

}  // namespace eng
