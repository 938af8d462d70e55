#pragma once
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace eng {

// A click target: a press and release over it calls `operation` of the `component` class on
// `target` with `arguments` (scene file, e.g. "target": {"object": 7}, "component": "UI_Manager",
// "operation": "On_Click_Pause"). A non-interactable or disabled button takes presses (it still
// covers what lies below) but calls nothing. The button needs a hittable graphic (an Image or
// Text) on its object or below it.
class Button : public Component {
public:
    bool interactable = true;
    Handle<Object> target;
    std::string component;
    std::string operation;
    std::vector<std::string> arguments;
    // The look: the graphic's colour is multiplied by the colour of the current state.
    Handle<Image> target_graphic;  // null: the Image on the button's own object
    Color normal_color = Color::white();
    Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    static void describe(ClassBuilder<Button>& c);

    // Held down now (the look-ahead button acts while it is held, not on release).
    bool is_pressed() const { return pressed_; }
    // The tint for the current state: disabled wins over pressed.
    Color tint() const;
    // The image this button tints.
    Image* graphic() const;

    // Called by the interface system.
    void set_pressed(bool pressed) { pressed_ = pressed; }
    // Runs the bound operation if the button is interactable and enabled; returns whether it did.
    bool click();

protected:
    void on_create() override;

private:
    bool pressed_ = false;
    bool reported_ = false;
};

}  // namespace eng
