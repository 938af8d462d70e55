#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/editor/edit_command.h"

namespace eng {

// The edits done so far and the ones undone, in order. A new edit drops the undone ones.
// Bounded: past kMaxCommands edits or kMaxBytes of held scene text the oldest edits are
// forgotten (they can no longer be undone; the history says how many went).
class CommandHistory {
public:
    static constexpr size_t kMaxCommands = 500;
    static constexpr size_t kMaxBytes = size_t(512) << 20;

    // Applies the command and keeps it; "" or what is wrong (then nothing changed or is kept).
    std::string run(World& world, std::unique_ptr<EditCommand> command);
    // Keeps a command whose edit has already been done.
    void push_done(std::unique_ptr<EditCommand> command);
    // False when there is nothing to undo or redo.
    bool undo(World& world);
    bool redo(World& world);

    bool can_undo() const { return done_ > 0; }
    bool can_redo() const { return done_ < commands_.size(); }
    // Every kept command's label, oldest first; the first done() of them are in effect.
    std::vector<std::string> labels() const;
    size_t done() const { return done_; }
    size_t forgotten() const { return forgotten_; }

private:
    void trim();

    std::deque<std::unique_ptr<EditCommand>> commands_;
    size_t done_ = 0;
    size_t bytes_ = 0;
    size_t forgotten_ = 0;
};

}  // namespace eng
