#pragma once

namespace eng {

// What the phone's system tells the app about its life, in the order it can come: the app is
// about to leave the screen and has left it, is about to come back and is back; the system is
// short of memory; the app is about to be killed. The desktop build never gets these.
// Both builds also hear the window lose and regain the keyboard focus (on a phone, a system
// panel pulled over the game, or the first step of leaving).
enum class AppEvent {
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,
    Terminating,
    FocusLost,
    FocusGained,
};

}  // namespace eng
