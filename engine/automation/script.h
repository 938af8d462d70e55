#pragma once
#include <string>
#include <vector>

namespace eng {

// One line of an automation script: the verb and its arguments as written. Quoted arguments
// ("Ad is ready") keep their spaces; `rest` is the raw text after the verb.
struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;
};

struct Script {
    std::string source;
    std::vector<ScriptCommand> commands;
};

// Ranges of the numbers a script may give; anything outside is a malformed script.
inline constexpr double kMaxScriptSeconds = 86400;  // wait, wait-until: one day of game time
inline constexpr double kMaxScriptPixels = 100000;  // drag: screen points either side of 0
inline constexpr int kMaxScriptTouches = 10;        // touches

// A decimal number as a script spells it ("2", "-0.5", "1e3"); false for anything else,
// inf, nan and numbers a double cannot hold. Never throws.
bool parse_script_number(const std::string& text, double& out);
// Spelled as a number, even one too large or too small for a double ("1e400").
bool looks_numeric(const std::string& text);

// Parses and checks a whole script before anything runs: unknown verbs, missing or extra
// arguments and malformed numbers are reported as "FILE:LINE: what is wrong".
bool parse_script(const std::string& text, const std::string& source, Script& out, std::string& error);

}  // namespace eng
