#pragma once
// Runs the built minigolf-editor on a scene and an edit script in a folder of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/kit/temp_dir.h"

// A path in single quotes for the shell (the test folders hold no quote).
inline std::string quoted(const std::filesystem::path& p) {
    std::string q = "'";
    q += p.string();
    q += '\'';
    return q;
}

struct EditorRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

class EditorFolder {
public:
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        return temp.write(name, text);
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // `args` are appended as they are (quote them for the shell).
    EditorRun run(const std::string& args) const {
        EditorRun r;
        const std::string cmd =
            std::string(MG_EDITOR) + " " + args + " --data '" + (dir / "data").string() + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    kit::TempDir temp{"mg-editor"};
    const std::filesystem::path& dir = temp.path();
};
