/*
 * Describes the kit's four template references to the class registry.
 */
#include "authoring/track_list.h"

MG_COMPONENT(Track_List) {
    c.field(MG_F(Track_Objs))
        .field(MG_F(End_Objss))
        .field(MG_F(Start_Obj))
        .field(MG_F(EmptyObject));
}
