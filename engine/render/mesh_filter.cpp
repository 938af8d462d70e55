/*
 * Finds the mesh behind the designer's resource name and keeps it until that name changes, so
 * repeated calls cost one string comparison.
 */
#include "engine/render/mesh_filter.h"

#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

std::shared_ptr<Mesh> MeshFilter::shared_mesh() {
    if (resolved_once_ && resolved_name_ == mesh.name) return resolved_;
    // Recorded before loading, so a failure is remembered as null and not retried or reported
    // again until the name changes.
    resolved_once_ = true;
    resolved_name_ = mesh.name;
    resolved_.reset();
    if (mesh.empty()) return nullptr;
    try {
        resolved_ = RenderAssets::of(world()).mesh(mesh.name);
    } catch (const ContentError& e) {
        world().report_content_error(object().name() + ": MeshFilter.mesh: " + e.what());
    }
    return resolved_;
}

void MeshFilter::set_shared_mesh(std::shared_ptr<Mesh> m) {
    mesh.name = m ? m->name : "";
    // Matching names make shared_mesh() return this mesh instead of loading one.
    resolved_name_ = mesh.name;
    resolved_ = std::move(m);
    resolved_once_ = true;
}

MG_COMPONENT(MeshFilter) {
    c.field(MG_F(mesh));
}

}  // namespace eng
