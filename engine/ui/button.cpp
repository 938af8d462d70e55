#include "engine/ui/button.h"

#include "engine/scene/object.h"
#include "engine/ui/ui_binding.h"

namespace eng {

namespace {
UiBinding binding_of(const Button& b) {
    return {"click", b.target, b.component, b.operation, b.arguments};
}
}  // namespace

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("target", &Button::target)
        .field("component", &Button::component)
        .field("operation", &Button::operation)
        .field("arguments", &Button::arguments)
        .field("target_graphic", &Button::target_graphic)
        .field("normal_color", &Button::normal_color)
        .field("pressed_color", &Button::pressed_color)
        .field("disabled_color", &Button::disabled_color);
}

void Button::on_create() {
    binding_of(*this).check(*this, reported_);
}

Color Button::tint() const {
    if (!interactable || !enabled()) return disabled_color;
    return pressed_ ? pressed_color : normal_color;
}

Image* Button::graphic() const {
    if (Image* img = target_graphic.get()) return img;
    return object().get_component<Image>();
}

bool Button::click() {
    if (!interactable || !is_active_and_enabled()) return false;
    binding_of(*this).call(*this, reported_);
    return true;
}

}  // namespace eng
