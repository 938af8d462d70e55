#pragma once
#include <string>

#include "engine/editor/edit_command.h"
#include "engine/editor/object_locator.h"

namespace eng {

// The small settings of one object or component that undo exactly: the object's name, its
// active flag, or whether its component number `component` is enabled.
class ObjectFlagCommand : public EditCommand {
public:
    enum class What { Name, Active, Enabled };
    static ObjectFlagCommand rename(ObjectLocator where, std::string path, std::string name);
    static ObjectFlagCommand active(ObjectLocator where, std::string path, bool on);
    static ObjectFlagCommand enabled(ObjectLocator where, std::string path, size_t component,
                                     bool on);

    std::string apply(World& world) override;
    void undo(World& world) override;
    std::string label() const override;

private:
    ObjectFlagCommand(What what, ObjectLocator where, std::string path)
        : what_(what), where_(std::move(where)), path_(std::move(path)) {}
    void set(World& world, const std::string& name, bool on);

    What what_;
    ObjectLocator where_;
    std::string path_;
    size_t component_ = 0;
    std::string name_, old_name_;
    bool on_ = false, old_on_ = false;
};

}  // namespace eng
