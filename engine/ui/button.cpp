/*
 * Turns a click into a call on the bound target and picks the tint for the button's state; the
 * creation check and later clicks share one reported_ flag.
 */
#include "engine/ui/button.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_binding.h"

namespace eng {

namespace {
// Built anew for each use, so a target or operation changed at run time counts from the next
// click.
UiBinding binding_of(const Button& b) {
    return {"click", b.target, b.component, b.operation, b.arguments};
}
}  // namespace

MG_COMPONENT(Button) {
    c.field(MG_F(interactable))
        .field(MG_F(target))
        .field(MG_F(component))
        .field(MG_F(operation))
        .field(MG_F(arguments))
        .field(MG_F(target_graphic))
        .field(MG_F(normal_color))
        .field(MG_F(pressed_color))
        .field(MG_F(disabled_color));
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
    // True means the call was made; its outcome isn't looked at.
    return true;
}

}  // namespace eng
