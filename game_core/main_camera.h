#pragma once
#include "engine/scene/object.h"
#include "engine/scene/world.h"

// The scene's main camera is the first active object tagged "MainCamera"; several game classes
// sit on it (Replay_System, Level_Max_Hits, Music_Manager).
namespace main_camera {

inline eng::Object* find(const eng::World& world) { return world.find_with_tag("MainCamera"); }

template <class T>
T* find_component(const eng::World& world) {
    eng::Object* camera = find(world);
    return camera ? camera->get_component<T>() : nullptr;
}

}  // namespace main_camera
