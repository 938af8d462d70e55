/*
 * The class adds nothing to Link_Click beyond its choice of page.
 */
#include "menus/on_youtube_click.h"

#include "engine/scene/registry.h"

MG_DECLARE(On_Youtube_Click);
