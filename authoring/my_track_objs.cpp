/*
 * Registers the list that Construct_Track fills and other tools read.
 */
#include "authoring/my_track_objs.h"

MG_COMPONENT(My_Track_Objs) {
    c.field(MG_F(My_Objs));
}
