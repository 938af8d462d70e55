#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {

// Pointer events on its object, each bound to an operation by name like a Button's click:
// - drag: every frame the pointer moves while held after a press on this object;
// - release: when that pointer is lifted, wherever it is (so a drag always ends);
// - click: a press and a release both over this object.
// Several handlers on one object all receive the events. A disabled handler receives none.
class PointerHandler : public Component {
public:
    Handle<Object> drag_target;
    std::string drag_component;
    std::string drag_operation;
    std::vector<std::string> drag_arguments;
    Handle<Object> release_target;
    std::string release_component;
    std::string release_operation;
    std::vector<std::string> release_arguments;
    Handle<Object> click_target;
    std::string click_component;
    std::string click_operation;
    std::vector<std::string> click_arguments;

    static void describe(ClassBuilder<PointerHandler>& c);

    enum class Event { Drag, Release, Click };
    bool handles(Event e) const;
    // Called by the interface system.
    void send(Event e);

protected:
    void on_create() override;

private:
    bool reported_[3] = {false, false, false};
};

}  // namespace eng
