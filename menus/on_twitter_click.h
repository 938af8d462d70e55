#pragma once
#include "menus/link_click.h"

// Opens the studio's Twitter account.
class On_Twitter_Click : public Link_Click<external_links::Twitter, On_Twitter_Click> {};
