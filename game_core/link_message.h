#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace eng {
class World;
}

// The short note on screen when a web page could not be opened (no opener installed, or an
// address the opener refuses): "Could not open" and the address, at the bottom of the screen
// over every interface, for `Seconds` of real time (it also goes away while the game is paused).
// A second failure while a note shows replaces its text and starts its time again.
class Link_Message : public eng::Component {
public:
    float Seconds = 4.0f;
    double Shown_At = 0.0;  // real time since start-up when the text was last set
    eng::Handle<eng::Text> Label;

    // Shows (or renews) the note for `address` in the current scene.
    static void show(eng::World& world, const std::string& address);
    static std::string text_for(const std::string& address);

    static void describe(eng::ClassBuilder<Link_Message>& c);

protected:
    void on_update() override;
};
