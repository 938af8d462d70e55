#pragma once
#include "engine/scene/component.h"

namespace eng {

// The card's close button calls Close, which ends the playing stand-in video skipped.
class VideoCardCloser : public Component {
public:
    void Close();

    static void describe(ClassBuilder<VideoCardCloser>& c);
};

}  // namespace eng
