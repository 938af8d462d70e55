#pragma once
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Mesh;
}

// At level start: gives the ball the chosen ball's mesh and stands it, and the aim pivot, on the
// active course's start marker.
class Start_Game : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Mesh>> Ball_Meshes;  // the seven ball meshes, in ball order
    eng::Handle<eng::Object> Ball;
    eng::Handle<eng::Object> Start_Pos;
    eng::Handle<eng::Object> Ball_Follower;

    static void describe(eng::ClassBuilder<Start_Game>& c);

protected:
    void on_first_frame() override;

private:
    std::shared_ptr<eng::Mesh> ball_mesh(int number);
};
