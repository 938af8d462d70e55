#pragma once
#include <cstdint>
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
// reported. A file that cannot be used (unreadable, no regular file, over its cap, bad JSON, wrong
// format or version, "values" not an object) gives one warning naming the file and what is wrong,
// JSON syntax errors with their line and column, and no overrides. A single entry whose value is
// not text is skipped with a warning naming the file and the entry; the other entries still apply.
class TextSettingsFile {
public:
    static constexpr int kVersion = 1;

    // `format` is the name the file must carry ("minigolf-links"); a file over `max_bytes` is
    // refused whole (file_caps in regular_file.h).
    explicit TextSettingsFile(std::string format, std::uint64_t max_bytes = 256 * 1024)
        : format_(std::move(format)), max_bytes_(max_bytes) {}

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
    std::uint64_t max_bytes_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace eng
