/*
 * Maps each pointer event to its own four fields as a short-lived UiBinding, which does the
 * checking and the call. Creation checks all the bindings, and later sends go through the same
 * per-event flag, so a binding reported at creation is not reported again when its event fires.
 */
#include "engine/ui/pointer_handler.h"

#include "engine/scene/registry.h"
#include "engine/ui/ui_binding.h"

namespace eng {

namespace {
// The result holds references into `h`, so it must not outlive the handler; the methods below use
// it within a single expression.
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

// An event's value also indexes `reported_`, so a new event needs a slot there, an entry here and
// a case in binding_of.
constexpr PointerHandler::Event kEvents[] = {
    PointerHandler::Event::Drag, PointerHandler::Event::Release, PointerHandler::Event::Click};
}  // namespace

MG_COMPONENT(PointerHandler) {
    c.field(MG_F(drag_target))
        .field(MG_F(drag_component))
        .field(MG_F(drag_operation))
        .field(MG_F(drag_arguments))
        .field(MG_F(release_target))
        .field(MG_F(release_component))
        .field(MG_F(release_operation))
        .field(MG_F(release_arguments))
        .field(MG_F(click_target))
        .field(MG_F(click_component))
        .field(MG_F(click_operation))
        .field(MG_F(click_arguments));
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
