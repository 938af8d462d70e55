#pragma once
#include <set>
#include <string>

#include "engine/render/frame_packet.h"

namespace eng {

class Camera;
class World;

// The scene side of drawing: reads what a frame draws out of a world into a FramePacket, the
// only value the renderer is handed. The main camera (Camera::main), the first enabled Light,
// the first Sky when it is enabled, every visible MeshRenderer (collect_draw_list), every enabled
// TrailRenderer with two points or more, and the textures their materials and the sky name. The
// world's interface is left to the renderer's overlay through FramePacket::overlay_world.
//
// Kept from frame to frame so that a texture that fails to load is reported to the world once
// (World::report_content_error), not every frame. The packet is the caller's: drawn and dropped,
// it holds no mesh or texture, nor any pointer into the world, past its frame.
class FrameCollector {
public:
    // What the main camera sees, with the world's interface over it. `width` and `height`: the
    // window's pixels.
    FramePacket collect(World& world, int width, int height);
    // What `camera` sees, whatever the main camera is, with no interface: a view of the scene
    // from outside it, as the editor's viewport draws.
    FramePacket collect_view(World& world, const Camera& camera, int width, int height);

private:
    FramePacket collect_from(World& world, const Camera* camera, int width, int height,
                             bool with_interface);
    void collect_textures(World& world, FramePacket& p);
    void add_texture(World& world, FramePacket& p, const std::string& name);

    std::set<std::string> failed_textures_;
};

}  // namespace eng
