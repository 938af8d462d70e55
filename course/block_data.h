#pragma once
#include "engine/scene/component.h"

// Marks scenery that may stand between the play camera and the ball.
class Block_Data : public eng::Component {
public:
    bool isBlocking = false;

    static void describe(eng::ClassBuilder<Block_Data>& c);

protected:
    void on_create() override { isBlocking = true; }
};
