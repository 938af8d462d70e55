#pragma once
#include <cstddef>
#include <string>

namespace eng {

class World;

// One edit of the scene being edited, with its way back. The window's panels and the edit
// script's verbs make the same commands, so a test of a verb tests the button too.
//
// apply() does the edit the first time and returns what is wrong, or "": a command that fails
// has changed nothing. undo() puts the scene back as it was before apply (the scene writer gives
// the same text, byte for byte); redo() makes it as it was after apply. Both are called only in
// the state the command left or found (the history keeps that order), so a command may find its
// objects by where they sit in the tree.
class EditCommand {
public:
    virtual ~EditCommand() = default;
    virtual std::string apply(World& world) = 0;
    virtual void undo(World& world) = 0;
    virtual void redo(World& world) { apply(world); }
    // What the history shows ("move Track__0/1_Start").
    virtual std::string label() const = 0;
    // Bytes the command holds on to, for the history's budget.
    virtual size_t held_bytes() const { return sizeof(*this); }
};

}  // namespace eng
