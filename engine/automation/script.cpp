#include "engine/automation/script.h"

#include <charconv>
#include <map>

namespace eng {

namespace {

struct Arity {
    size_t min, max;
};

// Argument counts per verb; SIZE_MAX: any number.
const std::map<std::string, Arity, std::less<>> kVerbs = {
    {"wait", {1, 1}},        {"frames", {1, 1}},      {"wait-until", {1, SIZE_MAX}},
    {"click", {1, 1}},       {"drag", {3, 3}},        {"release", {0, 0}},
    {"touches", {1, 1}},     {"key", {1, 1}},         {"set", {3, 3}},
    {"call", {1, SIZE_MAX}}, {"print", {1, 2}},       {"expect-log", {1, SIZE_MAX}},
    {"expect", {2, SIZE_MAX}}, {"quit", {0, 0}},   {"screenshot", {1, 1}},
};

bool is_number(const std::string& s) {
    double v;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Within the range of the game's 32-bit integers.
bool is_integer(const std::string& s) {
    int v;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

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

std::string check(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.verb == "wait" && (!is_number(a[0]) || std::stod(a[0]) < 0)) return "wait needs seconds >= 0";
    if (c.verb == "frames" && (!is_integer(a[0]) || std::stoi(a[0]) < 0)) return "frames needs a count >= 0";
    if (c.verb == "touches" && (!is_integer(a[0]) || std::stoi(a[0]) < 0)) return "touches needs a count >= 0";
    if (c.verb == "drag" && (!is_number(a[1]) || !is_number(a[2]))) return "drag needs NAME X Y";
    if (c.verb == "set") {
        if (a[1] != "int" && a[1] != "float") return "set needs KEY int|float VALUE";
        if (a[1] == "int" ? !is_integer(a[2]) : !is_number(a[2])) return "set: '" + a[2] + "' is not " + (a[1] == "int" ? "an integer" : "a number");
    }
    if ((c.verb == "call" || c.verb == "expect") && a[0].find('.') == std::string::npos)
        return c.verb + " needs TYPE." + (c.verb == "call" ? "OPERATION" : "FIELD");
    if (c.verb == "print") {
        if (a.size() == 1 && a[0].find('.') == std::string::npos) return "print needs TYPE.FIELD, settings KEY or object NAME";
        if (a.size() == 2 && a[0] != "settings" && a[0] != "object") return "print needs TYPE.FIELD, settings KEY or object NAME";
    }
    return "";
}

}  // namespace

bool parse_script(const std::string& text, const std::string& source, Script& out, std::string& error) {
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand c;
        c.line = line_no;
        std::vector<std::string> tokens;
        std::string problem;
        if (!tokenize(line, tokens, problem)) {
            error = source + ":" + std::to_string(line_no) + ": " + problem;
            return false;
        }
        c.verb = tokens.front();
        c.args.assign(tokens.begin() + 1, tokens.end());
        size_t verb_end = line.find_first_of(" \t", first);
        if (verb_end != std::string::npos) {
            size_t rest = line.find_first_not_of(" \t", verb_end);
            if (rest != std::string::npos) c.rest = line.substr(rest);
        }
        auto verb = kVerbs.find(c.verb);
        if (verb == kVerbs.end()) {
            error = source + ":" + std::to_string(line_no) + ": unknown command '" + c.verb + "'";
            return false;
        }
        if (c.args.size() < verb->second.min || c.args.size() > verb->second.max) {
            error = source + ":" + std::to_string(line_no) + ": wrong number of arguments for '" + c.verb + "'";
            return false;
        }
        problem = check(c);
        if (!problem.empty()) {
            error = source + ":" + std::to_string(line_no) + ": " + problem;
            return false;
        }
        out.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return true;
}

}  // namespace eng
