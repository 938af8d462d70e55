#pragma once
#include "menus/link_click.h"

// Opens the studio's YouTube channel.
class On_Youtube_Click : public Link_Click<external_links::Youtube, On_Youtube_Click> {};
