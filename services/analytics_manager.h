#pragma once
#include <string>

#include "engine/scene/component.h"

// Opens the analytics session when its scene starts and offers the game's two class-wide
// logging operations, each an event with exactly one entry.
class Analytics_Manager : public eng::Component {
public:
    static constexpr int kContinueSessionMs = 6000;

    // "ScreenView" with ScreenName -> "Viewed".
    static void Log_Screen(std::string ScreenName);
    // EventCategory with EventName -> EventValue.
    static void Log_Event(std::string EventCategory, std::string EventName, std::string EventValue);

    static void describe(eng::ClassBuilder<Analytics_Manager>& c);

protected:
    void on_first_frame() override;
};
