#pragma once
#include "app/editor_window/editor_camera.h"
#include "engine/render/frame_collector.h"
#include "engine/scene/handle.h"

namespace eng {
class Camera;
class GlRenderer;
class Object;
class World;
}  // namespace eng

// The viewport's camera in the world: an object of its own outside the edited scene (kept with
// the objects that survive scene changes, so the scene writer never sees it), made again when
// a rebuild of the scene took it. Drawing hands the game's renderer a packet of what the
// designer's view sees, without the scene's own cameras or interface; the scene is not touched.
class EditorViewport {
public:
    EditorCamera view;

    // The camera, made if missing; in play mode the game's own camera is used instead (nullptr).
    eng::Camera* camera(eng::World& world);
    void draw(eng::World& world, eng::GlRenderer& renderer, int width, int height);
    // The whole edited scene in view.
    void frame_scene(eng::World& world);

private:
    eng::Handle<eng::Object> object_;
    eng::FrameCollector collector_;
};
