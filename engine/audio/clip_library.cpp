/*
 * Turns a resource name into a shared clip and remembers either the clip or the content error, so
 * repeated plays skip the search and decoding. Dropping unused clips leaves remembered errors
 * alone.
 */
#include "engine/audio/clip_library.h"

#include "engine/scene/content_error.h"
#include "engine/scene/resources.h"

namespace eng {

ClipLibrary::Result ClipLibrary::get(const Resources& resources, const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return {it->second, {}, false};
    if (auto it = failures_.find(name); it != failures_.end()) return {nullptr, it->second, false};
    Result result;
    try {
        auto file = resources.find(name, {".wav", ".ogg"});
        if (!file) throw ContentError("no sound named '" + name + "' among the resources");
        result.clip = AudioClip::load(*file, sample_rate_, kStreamLongerThan);
        clips_.emplace(name, result.clip);
    } catch (const ContentError& e) {
        result.error = e.what();
        result.first_failure = true;
        failures_.emplace(name, result.error);
    }
    return result;
}

size_t ClipLibrary::drop_unused() {
    // A count of 1 means the map holds the sole reference; a holder elsewhere makes it at least 2.
    return std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace eng
