#include "authoring/assign_materials.h"

#include "engine/scene/object.h"

MG_COMPONENT(Assign_Materials) {
    c.runs_in_editor().field(MG_F(Objs)).field(MG_F(Set_Mat)).field(MG_F(Mat));
}

void Assign_Materials::on_update() {
    if (!Set_Mat) return;
    Objs.clear();
    for (eng::MeshRenderer* r : object().get_components_in_children<eng::MeshRenderer>()) {
        Objs.push_back(r);
        // The designer-set slot list is what a scene file keeps.
        r->material_names = {Mat};
    }
}
