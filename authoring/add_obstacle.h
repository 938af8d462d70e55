#pragma once
#include "authoring/obstacle_container.h"
#include "engine/scene/registry.h"

// Adds, replaces or deletes the one obstacle of its slot, copied from the template named after
// the obstacle kind, on its first per-frame call after being added or enabled (editor-time);
// prints what it did and disables itself, remembering the obstacle.
class Add_Obstacle : public eng::Component {
public:
    enum class Obstacle_Operation : int { Add, Replace, Delete };

    eng::Handle<eng::Object> Current_Obstacle;
    eng::Handle<eng::Object> Pos;
    Obstacle_Container::Obstacle obstacle = Obstacle_Container::Obstacle::Arc_1;
    Obstacle_Operation Operation = Obstacle_Operation::Add;

    static void describe(eng::ClassBuilder<Add_Obstacle>& c);

    void Add_New_Obstacle();
    void Delete_Obstacle();

protected:
    void on_update() override;
};
