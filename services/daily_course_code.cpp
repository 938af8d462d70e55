/*
 * Exposes the daily course's code as a field of its component.
 */
#include "services/daily_course_code.h"

#include "engine/scene/registry.h"

MG_COMPONENT(Daily_Course_Code) {
    c.field(MG_F(Code));
}
