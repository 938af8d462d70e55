#pragma once
#include "engine/scene/object.h"
#include "engine/scene/world.h"

// The in-game interface object tagged "Cam_UI" carries the shot control and the level's
// interface; the course's trigger components reach both through it.
namespace cam_ui {

template <class T>
T* find_component(const eng::World& world) {
    eng::Object* o = world.find_with_tag("Cam_UI");
    return o ? o->get_component<T>() : nullptr;
}

}  // namespace cam_ui
