#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_still_items.h"

namespace eng {

class Material;
class Mesh;
struct DrawItem;

// Merges the still opaque geometry of a scene into a few meshes, so a course frame makes a few
// draw calls where it made one a sub-mesh: each draw costs the driver work of its own (about
// 7 us of the main thread under Mesa's llvmpipe, and phone drivers pay too), and nearly all of a
// course and its scenery never moves after load.
//
// An opaque item is batched when it is still (GlStillItems: at once when first seen, else after
// kSettleFrames without moving), has a material, its mesh is not dense (fewer triangles than the
// `dense_triangles` given: dense meshes keep their coarse copy when drawn small) and its sub-mesh
// is not empty. Batched items of one material (by pointer) and shadow choice whose centres lie in
// one kCellSize square of the ground (XZ) form a group, drawn in one call from a mesh merged in
// world space with an identity model matrix: positions through the model matrix, normals through
// the surface vertex shader's formula (each axis divided by its squared length, then normalised),
// UVs and each triangle's vertex order as they are, so lighting, shadows, culling and facing come
// out as the items' own. A material that lays its texture from world position (world_uv) gets
// its UVs worked out here instead, as the surface shader would per pixel, along the axis each
// triangle faces most (its corners' normals summed): a batch with world_uv_baked is drawn by a
// shader variant that reads UVs as they are, which spares software renderers that projection on
// every pixel of ground and walls. A group of one item is drawn as that item, unless it is laid
// from world position (the ground is one big block).
//
// A group's mesh is rebuilt only when its members change (one joins, leaves, moves, its mesh is
// edited or replaced): a scene at rest rebuilds nothing, and a ball coming to rest or rolling off
// rebuilds its own group at most. The meshes a batch was built from are held until it is rebuilt
// or freed, so none can be freed and another made at its address unseen. Groups gone from the
// scene free their buffers in the next update.
//
// Cost: update() is linear in the opaque items, plus a sort of each group's members, and does not
// allocate while the groups stay as they are. A rebuild reads its members' vertices once and
// uploads 32 bytes a vertex and 4 an index; no CPU copy is kept. Level 50 holds 31 batches of
// 17 078 vertices in all, 860 KB on the GPU besides the meshes' own copies.
class GlStaticBatches {
public:
    // Metres. Measured on levels 1 and 50 (draw calls, triangles drawn; item by item 60, 9.4k and
    // 154, 14.7k): 8 m cells 31, 10.1k and 43, 15.3k; 16 m 25, 13.6k and 27, 15.9k; 32 m and more
    // 20, 22.3k and 23, 21.2k, a whole course in one patch, drawn behind the camera too. Frame
    // times were within the machine's noise of each other, so the cell keeps the triangles near.
    static constexpr float kCellSize = 16.0f;

    struct Batch {
        const Material* material = nullptr;
        bool receive_shadows = true;
        Vec3 center;       // of the merged mesh's bounding box, world space
        float radius = 0;  // around `center`, holds the merged mesh
        GlMeshCache::Buffers buffers;
        uint32_t vertex_count = 0;
        uint32_t index_count = 0;
        uint32_t members = 0;         // the items it draws
        bool world_uv_baked = false;  // UVs laid from world position at the material's world_uv
    };
    // One draw of the opaque pass: an item of the list, or else a batch.
    struct Entry {
        const DrawItem* item = nullptr;
        const Batch* batch = nullptr;
    };

    GlStaticBatches() = default;
    GlStaticBatches(const GlStaticBatches&) = delete;
    GlStaticBatches& operator=(const GlStaticBatches&) = delete;
    ~GlStaticBatches();

    // Sorts the frame's opaque items (nearest first, as collect_draw_list gives them; they must
    // outlive the frame's drawing) into loose items and batches, rebuilds what changed and puts
    // both in order(), nearest first, a batch by its nearest member. Needs the GL context current;
    // `frame` counts up by one from call to call.
    void update(const std::vector<DrawItem>& opaque, uint64_t frame, size_t dense_triangles);
    // Batching switched off: every item loose, in list order; frees every batch.
    void update_loose(const std::vector<DrawItem>& opaque);
    const std::vector<Entry>& order() const { return order_; }

    // Merged meshes built since construction (each rebuild counts).
    uint64_t rebuilds() const { return rebuilds_; }
    // The batches there are now, and their merged meshes' vertices and GPU bytes in all.
    size_t batch_count() const;
    size_t vertex_count() const;
    size_t gpu_bytes() const;

private:
    struct Key {
        const Material* material;
        bool receive_shadows;
        int32_t cell_x, cell_z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Group {
        Batch batch;
        std::vector<const DrawItem*> members;           // this update's, emptied at its end
        std::vector<std::shared_ptr<const Mesh>> held;  // what the batch was built from
        uint64_t signature = 0;                         // of its members when built
        bool built = false;
        float nearest = 0;  // this update's nearest member
    };
    struct Placed {
        float distance;
        Entry entry;
    };
    void build(Group& g);
    static void release(Group& g);

    GlStillItems still_items_;
    std::unordered_map<Key, Group, KeyHash> groups_;
    std::vector<const DrawItem*> loose_;  // this update's, nearest first
    std::vector<Placed> placed_;          // this update's batches and groups of one
    std::vector<Entry> order_;
    uint64_t rebuilds_ = 0;
};

}  // namespace eng
