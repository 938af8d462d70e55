#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

namespace eng {

class Material;

// Draws the object's MeshFilter mesh, sub-mesh i with material slot i (the last slot covers any
// further sub-meshes).
//
// Shared and own materials work as in the usual engines: shared_materials() are the materials
// the renderer currently uses, loaded by resource name and shared with every renderer naming
// them, so editing one changes them all. materials() replaces each slot, on first access, with a
// copy that only this renderer uses, and returns those copies; from then on shared_materials()
// returns the copies too, and edits to the original no longer reach this renderer. Assigning
// shared materials ends the copies.
class MeshRenderer : public Component {
public:
    std::vector<ResourceRef> material_names;  // designer-set "materials": one resource per slot
    bool cast_shadows = true;
    bool receive_shadows = true;

    const std::vector<std::shared_ptr<Material>>& shared_materials();
    std::shared_ptr<Material> shared_material();  // slot 0, or nullptr with no slots
    void set_shared_materials(std::vector<std::shared_ptr<Material>> materials);
    void set_shared_material(std::shared_ptr<Material> material);  // makes it the only slot

    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();  // slot 0's own copy, or nullptr with no slots

    // Whether slot i holds this renderer's own copy.
    bool has_own_copy(size_t slot) const { return slot < own_.size() && own_[slot]; }

    static void describe(ClassBuilder<MeshRenderer>& c);

private:
    void resolve();

    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> own_;
    std::vector<ResourceRef> resolved_names_;
    bool resolved_once_ = false;
};

}  // namespace eng
