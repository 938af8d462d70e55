#pragma once
#include <functional>
#include <string>

#include "engine/editor/edit_command.h"

namespace eng {

// An edit whose way back is the whole scene as it was: the scene's text is taken before and
// after, and undo or redo rebuilds the scene from it. Used for the edits that make, remove or
// move objects about in the tree and for tool runs, whose effects no smaller record would cover.
// Costs a write and a rebuild of the scene (the course scene's 3.5 MB: well under a second).
class SnapshotCommand : public EditCommand {
public:
    using Action = std::function<std::string(World&)>;
    SnapshotCommand(std::string label, Action action)
        : label_(std::move(label)), action_(std::move(action)) {}
    // An edit that has already happened (a tool run over frames), from the texts around it.
    SnapshotCommand(std::string label, std::string before, std::string after)
        : label_(std::move(label)), before_(std::move(before)), after_(std::move(after)) {}

    // Runs the action; when it fails, or reports success but cannot be undone, the scene is put
    // back as it was.
    std::string apply(World& world) override;
    void undo(World& world) override;
    void redo(World& world) override;
    std::string label() const override { return label_; }
    size_t held_bytes() const override { return sizeof(*this) + before_.size() + after_.size(); }
    // False when the action left the scene as it found it.
    bool changed() const { return before_ != after_; }

private:
    std::string label_;
    Action action_;
    std::string before_, after_;
};

}  // namespace eng
