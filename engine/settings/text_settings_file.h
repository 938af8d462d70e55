#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace eng {

// A small hand-editable file of named text values that override built-in defaults without a
// rebuild (the web addresses the game opens, for one). Format (JSON):
//     {"format": "<format>", "version": 1, "values": {"name": "text", ...}}
//
// Reading never throws and never stops the game. A missing file means no overrides and is not
// reported. A file that cannot be used (unreadable, bad JSON, wrong format or version, "values"
// not an object) gives one warning naming the file and what is wrong, JSON syntax errors with
// their line and column, and no overrides. A single entry whose value is not text is skipped
// with a warning naming the file and the entry; the other entries still apply.
class TextSettingsFile {
public:
    static constexpr int kVersion = 1;

    // `format` is the name the file must carry ("minigolf-links").
    explicit TextSettingsFile(std::string format) : format_(std::move(format)) {}

    // Replaces the values with those in `file`; problems go to `log` as warnings.
    void read(const std::filesystem::path& file, Log& log);

    // The value named `name`, or nullptr when the file does not set it.
    const std::string* find(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

private:
    // What is wrong with the text as a whole (empty when usable); fills values_ when usable.
    std::string take(const std::string& text, Log& log);

    std::string format_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace eng
