/*
 * Registers the node handle that Create_Camera_Path follows for each piece.
 */
#include "authoring/my_spline_node.h"

MG_COMPONENT(My_Spline_Node) {
    c.field(MG_F(Node));
}
