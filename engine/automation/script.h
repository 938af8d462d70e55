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

// Parses and checks a whole script before anything runs: unknown verbs, missing or extra
// arguments and malformed numbers are reported as "FILE:LINE: what is wrong".
bool parse_script(const std::string& text, const std::string& source, Script& out, std::string& error);

}  // namespace eng
