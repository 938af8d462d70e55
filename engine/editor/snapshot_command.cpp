/*
 * Runs an action between two writes of the scene, whose texts undo() and redo() rebuild from.
 */
#include "engine/editor/snapshot_command.h"

#include "engine/editor/scene_rebuild.h"
#include "engine/scene/scene_writer.h"

namespace eng {

std::string SnapshotCommand::apply(World& world) {
    before_ = write_scene(world, 0);
    std::string error = action_(world);
    after_ = write_scene(world, 0);
    if (!error.empty()) {
        // A failed action that changed nothing is spared the rebuild, so its objects stay the same
        // ones.
        if (after_ != before_) rebuild_scene(world, before_);
        after_ = before_;
    }
    return error;
}

void SnapshotCommand::undo(World& world) {
    rebuild_scene(world, before_);
}

void SnapshotCommand::redo(World& world) {
    rebuild_scene(world, after_);
}

}  // namespace eng
