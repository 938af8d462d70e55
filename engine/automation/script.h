#pragma once
#include <functional>
#include <map>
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

// A verb a program adds to the automation script (the editor's edit verbs): its argument counts
// and a check of one use, run before anything runs, returning what is wrong or "".
struct ScriptVerb {
    size_t min = 0;
    size_t max = 0;
    std::function<std::string(const ScriptCommand&)> check;
};
using ScriptVerbs = std::map<std::string, ScriptVerb, std::less<>>;

// Parses and checks a whole script before anything runs: unknown verbs, missing or extra
// arguments and malformed numbers are reported as "FILE:LINE: what is wrong". `extra` adds
// verbs; one that shares a name with an automation verb is not taken.
bool parse_script(const std::string& text, const std::string& source, Script& out,
                  std::string& error, const ScriptVerbs* extra = nullptr);

// Reads a script file for parse_script: a regular file of at most file_caps::kScript (4 MB),
// opened without blocking. False with "cannot read script 'FILE': what is wrong" (no such file,
// a folder or pipe or device, larger than 4 MB, the system's reason) otherwise.
bool read_script_file(const std::string& file, std::string& text, std::string& error);

}  // namespace eng
