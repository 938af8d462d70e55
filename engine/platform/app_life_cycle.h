#pragma once
#include <string>

#include "engine/window/app_event.h"

namespace eng {

class Engine;

// What the game does as the phone's system moves it off and back onto the screen.
//
// Leaving (the first of WillEnterBackground / DidEnterBackground): the settings are saved (the
// system may end a background app without a word), the sound is suspended and game time stops
// (time scale 0; the frame loop also stops stepping the world and drawing). Coming back (the
// first of WillEnterForeground / DidEnterForeground): the sound goes on and the time scale the
// game had is put back, so a paused course stays paused. LowMemory lets go of what loads again
// on demand: decoded sounds no source holds, and meshes and textures from files nothing uses.
// Terminating saves the settings; the window then reports quit.
//
// The player is away while the app is in the background or its window lacks the focus: the
// analytics hear app_left when that starts and app_returned when both are over, which is how
// the continue-session window is measured on a phone and on the desktop alike. Focus alone
// stops nothing else: a desktop window behind another keeps playing.
class AppLifeCycle {
public:
    explicit AppLifeCycle(Engine& engine) : engine_(engine) {}

    void handle(AppEvent event);

    bool in_background() const { return in_background_; }
    // True once after coming back: the next frame's duration is not the time spent away.
    bool take_came_back();

private:
    void leave();
    void come_back();
    void free_memory();
    void update_away();

    Engine& engine_;
    bool in_background_ = false;
    bool came_back_ = false;
    bool focused_ = true;
    bool away_ = false;        // what the analytics were told last
    float time_scale_ = 1.0f;  // the game's own, kept while away
};

}  // namespace eng
