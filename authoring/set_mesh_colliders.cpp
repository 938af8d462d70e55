/*
 * Walks the mesh filters at and below its object and adds the missing mesh colliders in a single
 * pass. The component then removes itself, even if no filter was found.
 */
#include "authoring/set_mesh_colliders.h"

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

MG_COMPONENT(Set_Mesh_Colliders) {
    c.runs_in_editor();
}

void Set_Mesh_Colliders::on_update() {
    for (eng::MeshFilter* filter : object().get_components_in_children<eng::MeshFilter>()) {
        eng::Object& o = filter->object();
        // An existing mesh collider keeps its own mesh, and an object with two filters gets one
        // collider, from the first filter visited.
        if (o.get_component<eng::MeshCollider>()) continue;
        eng::MeshCollider* collider = o.add_component<eng::MeshCollider>();
        // The collider takes the filter's mesh by name, as a scene file would give it.
        if (const eng::FieldInfo* mesh = collider->class_info().find_field("mesh"))
            *static_cast<eng::ResourceRef*>(mesh->address(*collider)) = filter->mesh;
        world().log().info("Mesh Colliders set");
    }
    world().destroy_immediate(*this);
}
