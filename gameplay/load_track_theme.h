#pragma once
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

// Applies the chosen course colour theme: textures on the first and third shared materials of a
// course renderer, which every course piece shares.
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
};
