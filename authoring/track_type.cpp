/*
 * Registers the marker with an empty description, having no fields.
 */
#include "authoring/track_type.h"

MG_COMPONENT(Track_Type) {}
