#pragma once
#include "engine/scene/handle.h"

namespace eng {

class Object;
class Text;
class World;

// The full-screen card the stand-in shows while a video "plays" in the window build: the game's
// own logo on a dark card, the seconds left, and a close button once closing is allowed. It sits
// above every other canvas and survives scene changes; it is built on show and destroyed at the
// end of the video.
class VideoCard {
public:
    void open(World& world);
    // `seconds_left` rounded up; the close button shows once `can_close`.
    void update(float seconds_left, bool can_close);
    void close();
    bool is_open() const;

private:
    Handle<Object> root_;
    Handle<Text> countdown_;
    Handle<Object> close_button_;
};

}  // namespace eng
