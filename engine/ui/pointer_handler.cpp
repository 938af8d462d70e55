#include "engine/ui/pointer_handler.h"

#include "engine/ui/ui_binding.h"

namespace eng {

namespace {
UiBinding binding_of(const PointerHandler& h, PointerHandler::Event e) {
    switch (e) {
        case PointerHandler::Event::Drag:
            return {"drag", h.drag_target, h.drag_component, h.drag_operation, h.drag_arguments};
        case PointerHandler::Event::Release:
            return {"release", h.release_target, h.release_component, h.release_operation,
                    h.release_arguments};
        case PointerHandler::Event::Click:
            break;
    }
    return {"click", h.click_target, h.click_component, h.click_operation, h.click_arguments};
}

constexpr PointerHandler::Event kEvents[] = {
    PointerHandler::Event::Drag, PointerHandler::Event::Release, PointerHandler::Event::Click};
}  // namespace

void PointerHandler::describe(ClassBuilder<PointerHandler>& c) {
    c.field("drag_target", &PointerHandler::drag_target)
        .field("drag_component", &PointerHandler::drag_component)
        .field("drag_operation", &PointerHandler::drag_operation)
        .field("drag_arguments", &PointerHandler::drag_arguments)
        .field("release_target", &PointerHandler::release_target)
        .field("release_component", &PointerHandler::release_component)
        .field("release_operation", &PointerHandler::release_operation)
        .field("release_arguments", &PointerHandler::release_arguments)
        .field("click_target", &PointerHandler::click_target)
        .field("click_component", &PointerHandler::click_component)
        .field("click_operation", &PointerHandler::click_operation)
        .field("click_arguments", &PointerHandler::click_arguments);
}

void PointerHandler::on_create() {
    for (Event e : kEvents) binding_of(*this, e).check(*this, reported_[static_cast<int>(e)]);
}

bool PointerHandler::handles(Event e) const {
    return enabled() && binding_of(*this, e).bound();
}

void PointerHandler::send(Event e) {
    if (!enabled()) return;
    binding_of(*this, e).call(*this, reported_[static_cast<int>(e)]);
}

}  // namespace eng
