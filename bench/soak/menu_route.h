#pragma once
#include <string>

class SoakSession;

// The menu side of a player's way between levels, by taps on the real buttons: the main menu's
// play button, the level pages, a level button; and the panels' ways out of a course.
class MenuRoute {
public:
    explicit MenuRoute(SoakSession& session) : session_(session) {}

    // From the main menu (or the splash before it) to the loading of `level`, 1..50.
    bool open_level(int level);
    // From a completed level's panel to the loading of the level after it.
    bool next_level();
    // From a panel's menu button (or the pause panel's) back to the main menu and on to `level`.
    bool via_menu(const char* menu_button, int level);
    // Out of a level whose ball is still moving: pause, then the pause panel's menu button.
    bool abandon(int next);

    // Where the last route stopped, when it did.
    const std::string& reason() const { return reason_; }

private:
    bool tap(const char* name);

    SoakSession& session_;
    std::string reason_;
};
