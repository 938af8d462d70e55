/*
 * Walks the world's mesh renderers once, turns each sub-mesh into a draw item with its world
 * placement, and sorts the items into two lists by distance from the eye. Placement is worked out
 * per renderer, so all sub-meshes of a mesh share one centre, radius and distance. No view test is
 * made here: items behind the eye are listed too.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng {

DrawList collect_draw_list(World& world, Vec3 eye) {
    DrawList list;
    for (MeshRenderer* r : world.find_all_components<MeshRenderer>()) {
        if (!r->enabled()) continue;
        MeshFilter* filter = r->object().get_component<MeshFilter>();
        if (!filter) continue;
        auto mesh = filter->shared_mesh();
        if (!mesh || mesh->submeshes.empty()) continue;
        const auto& materials = r->shared_materials();
        const Transform& t = r->transform();
        const Vec3 scale = t.lossy_scale();
        const Mat4 model = Mat4::trs(t.position(), t.rotation(), scale);
        const Vec3 local_center = (mesh->bounds_min() + mesh->bounds_max()) * 0.5f;
        const Vec3 center = model.transform_point(local_center);
        const float max_scale =
            std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        // The largest axis scale keeps the sphere around the mesh under uneven scaling: a 2 x 2 x
        // 2 box has a half diagonal of about 1.73, and scale (1, 3, 1) makes the radius about 5.2.
        const float radius =
            ((mesh->bounds_max() - mesh->bounds_min()) * 0.5f).length() * max_scale;
        for (uint32_t s = 0; s < mesh->submeshes.size(); ++s) {
            DrawItem item;
            item.renderer = r;
            item.mesh = mesh;
            item.submesh = s;
            if (!materials.empty())
                item.material = materials[std::min<size_t>(s, materials.size() - 1)].get();
            item.model = model;
            item.center = center;
            item.radius = radius;
            item.distance = distance(eye, center);
            item.cast_shadows = r->cast_shadows;
            item.receive_shadows = r->receive_shadows;
            bool transparent = item.material && item.material->shader == ShaderKind::Transparent;
            (transparent ? list.transparent : list.opaque).push_back(item);
        }
    }
    // Stable, so sub-meshes of one mesh, which tie on distance, keep their order from frame to
    // frame.
    std::stable_sort(list.opaque.begin(), list.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Farthest first, and the surfaces drawn on top after all the others.
    const auto on_top = [](const DrawItem& i) { return i.material && i.material->on_top; };
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [&](const DrawItem& a, const DrawItem& b) {
                         // When just one of the two is on top, the other goes first whatever their
                         // distances.
                         if (on_top(a) != on_top(b)) return on_top(b);
                         return a.distance > b.distance;
                     });
    return list;
}

}  // namespace eng
