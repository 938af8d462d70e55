/*
 * Streams a scene's objects in begin, then checks their references in chunks through check_some; a
 * fault in either step hands the text to the whole-tree reader, whose data or error stands.
 */
#include "engine/scene/scene_parser.h"

#include <algorithm>

#include "engine/scene/content_error.h"
#include "engine/scene/scene_checks.h"
#include "engine/scene/scene_stream.h"

namespace eng {

void SceneParser::begin(std::string_view text) {
    text_ = text;
    data_.source = source_;
    const SceneChecks checks(source_, resources_);
    if (!SceneStream(checks, data_, refs_).read(text)) fall_back();
}

bool SceneParser::check_some(size_t budget) {
    // Subtracting first keeps a budget of SIZE_MAX from overflowing: with 900 of 1000 objects
    // checked, it ends at 1000.
    const size_t end = checked_ + std::min(budget, data_.objects.size() - checked_);
    if (streamed_) {
        try {
            SceneChecks(source_, resources_).check_references(data_, refs_, checked_, end);
        } catch (const ContentError&) {
            fall_back();
            return true;
        }
    }
    checked_ = end;
    if (checked_ < data_.objects.size()) return false;
    // Nothing reads the text again.
    text_ = {};
    std::vector<std::vector<FieldRefs>>().swap(refs_);
    return true;
}

float SceneParser::fraction_checked() const {
    // An empty scene would otherwise divide zero by zero.
    return data_.objects.empty()
               ? 1.0f
               : static_cast<float>(checked_) / static_cast<float>(data_.objects.size());
}

void SceneParser::fall_back() {
    // What the stream made goes first: a refused file should not cost both at once.
    data_ = SceneData();
    std::vector<std::vector<FieldRefs>>().swap(refs_);
    streamed_ = false;
    data_ = parse_scene_tree(text_, source_, resources_);
    // The tree reader's data counts as checked, so a later check_some has an empty range and
    // returns true.
    checked_ = data_.objects.size();
    text_ = {};
}

SceneData SceneParser::take() {
    std::vector<std::vector<FieldRefs>>().swap(refs_);
    return std::move(data_);
}

}  // namespace eng
