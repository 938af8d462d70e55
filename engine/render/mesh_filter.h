#pragma once
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

namespace eng {

class Mesh;

// Which mesh an object shows (and a mesh collider uses). The designer names a mesh resource;
// code may hand it a mesh directly (the chosen ball's mesh), which also rewrites the name so
// saving and copying keep the choice.
class MeshFilter : public Component {
public:
    ResourceRef mesh;  // designer-set: mesh resource name

    // The mesh, loaded on first use; nullptr when none is named or it cannot be loaded (the fault
    // is reported once as a content error naming the object).
    std::shared_ptr<Mesh> shared_mesh();
    void set_shared_mesh(std::shared_ptr<Mesh> mesh);

    static void describe(ClassBuilder<MeshFilter>& c);

private:
    std::shared_ptr<Mesh> resolved_;
    std::string resolved_name_;
    bool resolved_once_ = false;
};

}  // namespace eng
