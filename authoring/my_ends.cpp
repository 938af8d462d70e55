/*
 * Registers the marker list that Construct_Track and Create_Ends use.
 */
#include "authoring/my_ends.h"

MG_COMPONENT(My_Ends) {
    c.field(MG_F(Ends));
}
