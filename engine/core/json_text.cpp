#include "engine/core/json_text.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

using Json = nlohmann::json;

// Thrown to stop at the first container past the limit, before anything below it is built.
struct TooDeep {};

// nlohmann's own tree builder with a depth count. Its parser callback could count depth too, but
// it runs the callback's bookkeeping over the whole enclosing container each time an element
// closes, so a list of n objects costs n squared: 40,000 empty objects took a third of a
// second, and a hostile 3 MB settings file would hold start-up for minutes.
class DepthLimitedDom : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    DepthLimitedDom(Json& out, int max_depth) : Base(out, true), max_depth_(max_depth) {}
    bool start_object(std::size_t n) {
        enter();
        return Base::start_object(n);
    }
    bool start_array(std::size_t n) {
        enter();
        return Base::start_array(n);
    }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

private:
    void enter() {
        if (++depth_ > max_depth_) throw TooDeep{};
    }
    int max_depth_;
    int depth_ = 0;
};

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

std::string JsonProblem::where() const {
    if (line > 0)
        return "a syntax error at line " + std::to_string(line) + ", column " +
               std::to_string(column);
    if (what.rfind("arrays and objects nested", 0) == 0) return what;
    return byte > 0 ? "a syntax error" : "a number out of range";
}

bool parse_json_text(std::string_view text, Json& out, JsonProblem& problem, int max_depth) {
    try {
        DepthLimitedDom dom(out, max_depth);
        Json::sax_parse(text, &dom);
        return true;
    } catch (const TooDeep&) {
        problem = {"arrays and objects nested deeper than " + std::to_string(max_depth) + " levels",
                   0};
    } catch (const Json::parse_error& e) {
        problem = {printable_bytes(without_tag(e.what())), e.byte};
        // nlohmann's byte is 1-based and may point one past the end (a text cut short).
        const size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        problem.line = 1;
        problem.column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++problem.line;
                problem.column = 1;
            } else {
                ++problem.column;
            }
        }
    } catch (const Json::exception& e) {
        // out_of_range: a number too large for a double (1e400, -1e400).
        problem = {printable_bytes(without_tag(e.what())), 0};
    }
    out = Json();
    return false;
}

}  // namespace eng
