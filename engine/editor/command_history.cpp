/*
 * Keeps done and undone commands in one deque, split at done_: entries before it are in effect,
 * the rest can be redone. bytes_ stays right only while a command's held_bytes() is the same when
 * pushed and when dropped.
 */
#include "engine/editor/command_history.h"

namespace eng {

std::string CommandHistory::run(World& world, std::unique_ptr<EditCommand> command) {
    std::string error = command->apply(world);
    if (error.empty()) push_done(std::move(command));
    return error;
}

void CommandHistory::push_done(std::unique_ptr<EditCommand> command) {
    while (commands_.size() > done_) {
        bytes_ -= commands_.back()->held_bytes();
        commands_.pop_back();
    }
    bytes_ += command->held_bytes();
    commands_.push_back(std::move(command));
    ++done_;
    trim();
}

void CommandHistory::trim() {
    // The newest command stays even if it alone exceeds kMaxBytes. push_done has just made done_
    // equal the size, so done_ cannot drop below one.
    while (commands_.size() > 1 && (commands_.size() > kMaxCommands || bytes_ > kMaxBytes)) {
        bytes_ -= commands_.front()->held_bytes();
        commands_.pop_front();
        --done_;
        ++forgotten_;
    }
}

bool CommandHistory::undo(World& world) {
    if (!can_undo()) return false;
    commands_[--done_]->undo(world);
    return true;
}

bool CommandHistory::redo(World& world) {
    if (!can_redo()) return false;
    commands_[done_++]->redo(world);
    return true;
}

std::vector<std::string> CommandHistory::labels() const {
    std::vector<std::string> out;
    for (const auto& c : commands_) out.push_back(c->label());
    return out;
}

}  // namespace eng
