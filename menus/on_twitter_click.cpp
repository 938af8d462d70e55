/*
 * Link_Click supplies the behaviour; the class only picks the page to open.
 */
#include "menus/on_twitter_click.h"

#include "engine/scene/registry.h"

MG_DECLARE(On_Twitter_Click);
