/*
 * Loads named text overrides from a JSON file, refusing the file as a whole or skipping single
 * entries. read() fetches the text and hands it to take(), which checks the shape step by step and
 * stores entries only once the header has passed. Both failure routes end in one string, where
 * empty means success, so read() logs at most one warning about the whole file. find() then serves
 * lookups from the stored map.
 */
#include "engine/settings/text_settings_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/regular_file.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// A JSON value as the file spells it, cut short for a log line.
std::string spelled(const Json& value) {
    constexpr size_t kMaxQuoted = 60;
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw, and reading must not.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > kMaxQuoted ? text.substr(0, kMaxQuoted) + "..." : text;
}

}  // namespace

void TextSettingsFile::read(const std::filesystem::path& file, Log& log) {
    // Set before anything can fail, since take() names the file in its per-entry warnings.
    file_ = file;
    values_.clear();
    std::string text;
    std::string why;
    std::string problem;
    switch (read_regular_file(file, max_bytes_, text, why)) {
        case FileRead::Done:
            problem = take(text, log);
            break;
        case FileRead::Missing:
            return;
        case FileRead::NotRegular:
        case FileRead::TooLarge:
        case FileRead::Unreadable:
            problem = why;
            break;
    }
    if (problem.empty()) return;
    values_.clear();
    log.warning(file.string() + ": " + problem + "; using the built-in values");
}

std::string TextSettingsFile::take(const std::string& text, Log& log) {
    Json doc;
    JsonProblem problem;
    if (!parse_json_text(text, doc, problem)) return "not valid JSON: " + problem.what;
    if (!doc.is_object())
        return std::string("the top level is ") + doc.type_name() + ", expected an object";
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != format_)
        return "\"format\" is " +
               (format == doc.end() ? std::string("missing") : spelled(*format)) + ", expected \"" +
               format_ + "\"";
    auto version = doc.find("version");
    // The integer test is needed because the comparison alone would also accept 1.0, which equals
    // 1 as a number.
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
        return "\"version\" is " +
               (version == doc.end() ? std::string("missing") : spelled(*version)) +
               ", this game reads version " + std::to_string(kVersion);
    auto values = doc.find("values");
    if (values == doc.end()) return "";  // a file that overrides nothing
    if (!values->is_object())
        return "\"values\" is " + std::string(values->type_name()) + ", expected an object";
    for (const auto& [name, value] : values->items()) {
        if (!value.is_string()) {
            log.warning(file_.string() + ": \"" + name + "\" is " + spelled(value) +
                        ", expected text; using its built-in value");
            continue;
        }
        values_.emplace(name, value.get<std::string>());
    }
    return "";
}

const std::string* TextSettingsFile::find(std::string_view name) const {
    auto it = values_.find(name);
    // Points into the map, so the next read() invalidates it.
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace eng
