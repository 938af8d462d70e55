#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

namespace eng {
class Material;
}

// Applies the chosen course colour theme: textures on the first and third shared materials of a
// course renderer, which every course piece shares.
//
// `R1` must outlive the course enabler, which destroys every course but the chosen one on its
// creation step: the course scene gives it a carrier renderer of its own that draws nothing.
// The shared materials are the run's loaded assets, also used by other scenes (the menus'
// scenery), so the textures this component put on them are taken back when it is destroyed with
// its scene: a theme shows in the course scene only, and each load applies the then-chosen one.
class Load_Track_Theme : public eng::Component {
public:
    eng::ResourceRef T1_1;  // theme 0, first material
    eng::ResourceRef T1_2;  // theme 0, third material
    eng::ResourceRef T2_1;  // theme 1, first material
    eng::ResourceRef T2_2;  // theme 1, third material
    eng::Handle<eng::MeshRenderer> R1;

    static void describe(eng::ClassBuilder<Load_Track_Theme>& c);

protected:
    void on_first_frame() override;
    void on_destroy() override;

private:
    void apply(const std::shared_ptr<eng::Material>& material, const eng::ResourceRef& texture);

    // The materials changed and the textures they had before, in the order they were changed.
    std::vector<std::pair<std::shared_ptr<eng::Material>, eng::ResourceRef>> changed_;
};
