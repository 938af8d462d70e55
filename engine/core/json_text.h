#pragma once
// Engine-internal: reading the JSON of files a player, a designer or a damaged disk may have
// written (settings, links, scenes, templates, materials, the build list).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Deepest nesting of arrays and objects a file may have. A scene needs two levels per object
// level (the object and its "children" list) plus a few for components and fields, so this
// leaves room for the scene depth limit with a wide margin, while keeping every recursive walk
// over a parsed document (dump, copy, our readers) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 1000;

struct JsonProblem {
    std::string what;  // "parse error at line 2, column 5: ...", "number overflow parsing '1e400'"
    size_t byte = 0;   // offset of the fault when the parser knows it (syntax errors), else 0
    size_t line = 0;   // 1-based line and column of `byte`; 0 when there is none
    size_t column = 0;
    // The problem without a byte of the file's text, for files that hold secrets: "a syntax
    // error at line 2, column 5", "a number out of range", "nesting deeper than 1000 levels".
    std::string where() const;
};

// Parses a whole document. Never throws for any input: a syntax error, a number a double cannot
// hold (1e400) or nesting deeper than `max_depth` returns false with what is wrong. The text of
// the problem quotes bytes of the file only as printable ASCII (others as \xNN), so a binary
// file cannot put raw bytes or terminal escapes into a log line.
bool parse_json_text(std::string_view text, nlohmann::json& out, JsonProblem& problem,
                     int max_depth = kMaxJsonDepth);

// `text` with every byte outside printable ASCII written as \xNN (and backslash as \\).
std::string printable_bytes(std::string_view text);

}  // namespace eng
