/*
 * Performs one add, replace or delete on an obstacle slot within a single on_update, then disables
 * itself. What placing needs, a spot and a template, is checked before objects are touched.
 * Current_Obstacle carries the result to the next use, where it decides whether the slot counts as
 * taken.
 */
#include "authoring/add_obstacle.h"

#include "authoring/tool_fault.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

MG_COMPONENT(Add_Obstacle) {
    c.runs_in_editor()
        .field(MG_F(Current_Obstacle))
        .field(MG_F(Pos))
        .field(MG_F(obstacle))
        .range(0, Obstacle_Container::kObstacleCount - 1)
        .field(MG_F(Operation))
        .range(0, 2);
}

void Add_Obstacle::on_update() {
    const bool live = Current_Obstacle.get() != nullptr;
    // Replace places an obstacle in any case, Add only in an empty slot, and Delete never, so
    // deleting works without Pos or a template.
    const bool places =
        Operation == Obstacle_Operation::Replace || (Operation == Obstacle_Operation::Add && !live);
    if (places) {
        // Checked before anything is destroyed, so a failed replace keeps the old obstacle.
        const std::string kind = Obstacle_Container::name_of(obstacle);
        if (!Pos.get()) return report_tool_fault(*this, "Pos is not set: no spot for the obstacle");
        if (!world().resources().exists(kind))
            return report_tool_fault(*this, "no obstacle template named '" + kind + "'");
    }
    std::string line;
    switch (Operation) {
        case Obstacle_Operation::Add:
            if (live) {
                line = "Obstacle already added. Will not add new obstacle";
            } else {
                Add_New_Obstacle();
                line = "Obstacle Added..";
            }
            break;
        case Obstacle_Operation::Replace:
            if (live) {
                // The handle is not cleared here, since Add_New_Obstacle points it at the new
                // copy.
                world().destroy_immediate(*Current_Obstacle.get());
                line = "Obstacle Replaced..";
            } else {
                line = "There was no obstacle to replace with, Hence added a new obstacle";
            }
            // Shared by both branches: replacing in an empty slot amounts to adding.
            Add_New_Obstacle();
            break;
        default:
            if (live) {
                Delete_Obstacle();
                line = "Obstacle Deleted..";
            } else {
                line = "No obstacle to delete..";
            }
    }
    world().log().info(line);
    // Makes the tool act once per enabling; switching it on again runs whatever Operation is then
    // set.
    set_enabled(false);
}

void Add_Obstacle::Add_New_Obstacle() {
    const std::string kind = Obstacle_Container::name_of(obstacle);
    eng::Transform& at = Pos->transform();
    // The copy is created at the spot's world position and rotation, then put under the slot's own
    // parent, so it becomes a sibling of the slot and not its child.
    eng::Object* copy =
        world().resources().instantiate(world(), kind, at.position(), at.rotation());
    if (!copy) return;  // reported by the resources as a content error
    Current_Obstacle = copy;
    copy->set_name(kind);
    copy->transform().set_parent(transform().parent(), true);
}

void Add_Obstacle::Delete_Obstacle() {
    if (eng::Object* o = Current_Obstacle.get()) world().destroy_immediate(*o);
    // Cleared even if there was nothing to destroy, so the slot counts as empty afterwards.
    Current_Obstacle = nullptr;
}
