#include "engine/core/json_text.h"

#include <cstdio>

namespace eng {

namespace {

using Json = nlohmann::json;

// Thrown from the parser callback to stop at the first container past the limit, before the
// parser has built anything below it.
struct TooDeep {};

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest (line,
// column, what was expected) is the useful part.
std::string without_tag(const std::string& text) {
    if (!text.empty() && text.front() == '[') {
        const size_t end = text.find("] ");
        if (end != std::string::npos) return text.substr(end + 2);
    }
    return text;
}

}  // namespace

std::string printable_bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

bool parse_json_text(std::string_view text, Json& out, JsonProblem& problem, int max_depth) {
    const Json::parser_callback_t limit = [max_depth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= max_depth)
            throw TooDeep{};
        return true;
    };
    try {
        out = Json::parse(text, limit);
        return true;
    } catch (const TooDeep&) {
        problem = {"arrays and objects nested deeper than " + std::to_string(max_depth) + " levels",
                   0};
    } catch (const Json::parse_error& e) {
        problem = {printable_bytes(without_tag(e.what())), e.byte};
    } catch (const Json::exception& e) {
        // out_of_range: a number too large for a double (1e400, -1e400).
        problem = {printable_bytes(without_tag(e.what())), 0};
    }
    out = Json();
    return false;
}

}  // namespace eng
