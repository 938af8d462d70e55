#pragma once
#include <memory>
#include <string>

namespace eng {

class GlProgram;
class GlTextureCache;
class Texture;
class World;

// What the renderer lends an overlay for one frame: its colour programs (the textured one and
// the SOLID variant for untextured quads) and its texture cache.
struct GlOverlayTools {
    GlProgram& textured;
    GlProgram& solid;
    GlTextureCache& textures;
};

// Drawn over the finished frame in window pixels, after the 3D scene is resolved to the window:
// the interface (engine/ui/gl's painter), which sits above this backend and is handed to it by
// whoever builds the renderer, so the backend depends on nothing above engine/render. It reads
// the world the frame packet names (FramePacket::overlay_world) itself, textures included.
class GlOverlay {
public:
    virtual ~GlOverlay() = default;
    // Returns how many items were drawn (the frame statistics' interface count).
    virtual int draw(World& world, int width, int height, const GlOverlayTools& tools) = 0;
};

}  // namespace eng
