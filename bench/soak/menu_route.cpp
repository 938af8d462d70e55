/*
 * Walks the game's menus by tapping named buttons, from the play button, the pause menu or a
 * finished level to the wanted level. Each step runs only if the one before succeeded, so reason_
 * keeps the first failure.
 */
#include "bench/soak/menu_route.h"

#include "bench/soak/soak_session.h"
#include "engine/scene/world.h"
#include "menus/level_panel_selectino.h"

namespace {

constexpr double kButtonLimit = 30.0;  // game seconds for a button to come up
constexpr int kLevelsPerPage = 10;
constexpr int kPages = Level_Panel_Selectino::kLastPanel + 1;

}  // namespace

bool MenuRoute::tap(const char* name) {
    if (session_.tap(name, kButtonLimit)) return true;
    reason_ = std::string("the button ") + name + " never came up";
    return false;
}

bool MenuRoute::open_level(int level) {
    if (!tap("Button_Play")) return false;
    Level_Panel_Selectino* pages = nullptr;
    session_.wait_for(
        [&] {
            // The pages may appear some frames after the tap, so the search repeats; pages stays
            // null on a timeout.
            return (pages = session_.world().find_first_component<Level_Panel_Selectino>()) !=
                   nullptr;
        },
        kButtonLimit);
    if (!pages) {
        reason_ = "the level selection has no pages";
        return false;
    }
    // The arrows wrap, so the shorter way round is taken, as a player would.
    int page = (level - 1) / kLevelsPerPage;
    // Levels 1 to 10 are on page 0, level 11 on page 1. The turn limit ends the loop if the arrows
    // never reach the page.
    for (int turns = 0; pages->Current_Panel != page && turns < kPages; ++turns) {
        // Adding kPages keeps the remainder from going negative: from page 2 to page 0 it is
        // kPages - 2 steps ahead.
        int ahead = (page - pages->Current_Panel + kPages) % kPages;
        if (!tap(ahead <= kPages / 2 ? "Button_Next_Page" : "Button_Previous_Page")) return false;
    }
    if (pages->Current_Panel != page) {
        reason_ = "the page arrows never reached page " + std::to_string(page + 1);
        return false;
    }
    return tap(std::to_string(level).c_str());
}

bool MenuRoute::next_level() {
    return tap("Button_Next");
}

bool MenuRoute::via_menu(const char* menu_button, int level) {
    return tap(menu_button) && open_level(level);
}

bool MenuRoute::abandon(int next) {
    return tap("Button_Pause") && via_menu("Button_Menu_Pause", next);
}
