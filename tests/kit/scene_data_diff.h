#pragma once
// Comparing two parsed scenes (scene_data.h), as the two ways of reading a scene file must give.
#include <string>

#include "engine/scene/scene_data.h"

namespace kit {

// The first difference between `a` and `b`, told for a message, or "" when there is none: the
// same objects in the same order, each with the same id, name, tag, layer, active flag, pose (bit
// for bit), parent and components (class, enabled flag, field values), and the same id index.
std::string scene_data_difference(const eng::SceneData& a, const eng::SceneData& b);

}  // namespace kit
