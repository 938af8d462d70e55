#pragma once

namespace eng {

// What the phone's system tells the app about its life, in the order it can come: the app is
// about to leave the screen and has left it, is about to come back and is back; the system is
// short of memory; the app is about to be killed. The desktop build never gets them.
enum class AppEvent {
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,
    Terminating,
};

}  // namespace eng
