/*
 * The click handling and its description both come from the Link_Click template.
 */
#include "menus/on_facebook_click.h"

#include "engine/scene/registry.h"

MG_DECLARE(On_Facebook_Click);
