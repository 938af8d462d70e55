#pragma once
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

// Designer-set references may be empty or point at something a broken scene never had; the
// game treats a missing target as nothing to show, hide or write, rather than crashing.
namespace scene_refs {

inline void set_active(const eng::Handle<eng::Object>& object, bool active) {
    if (eng::Object* o = object.get()) o->set_active(active);
}

inline void set_text(const eng::Handle<eng::Text>& label, std::string text) {
    if (eng::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace scene_refs
