#include "authoring/set_hit_numbers.h"

#include "authoring/my_track_objs.h"
#include "engine/scene/object.h"

MG_COMPONENT(Set_Hit_Numbers) {
    c.runs_in_editor().field(MG_F(C));
}

void Set_Hit_Numbers::on_update() {
    // Without a piece list there is nothing to count: 0, rather than a fault every frame.
    My_Track_Objs* list = object().get_component<My_Track_Objs>();
    C = list ? int(list->My_Objs.size()) : 0;
}
