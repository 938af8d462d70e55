#pragma once
#include "menus/link_click.h"

// Opens the studio's Facebook page.
class On_Facebook_Click : public Link_Click<external_links::Facebook, On_Facebook_Click> {};
