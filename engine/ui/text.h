#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

namespace eng {

// A text label drawn inside its object's rect. '\n' starts a new line; lines are placed by
// `alignment` inside the rect and are not wrapped.
class Text : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    ResourceRef font;    // empty: the engine's default font
    int font_size = 14;  // canvas units (pixels at scale 1)
    Color color{0.2f, 0.2f, 0.2f, 1.0f};
    Alignment alignment = Alignment::UpperLeft;
    float line_spacing = 1.0f;   // multiple of the font's line height
    bool raycast_target = true;  // a label on a button still lets the button take the press

    static void describe(ClassBuilder<Text>& c);

    // The text split at '\n' (a trailing '\n' gives an empty last line).
    std::vector<std::string_view> lines() const;
    // 0 left, 1 centre, 2 right / 0 upper, 1 middle, 2 lower. A stored value outside the
    // enumeration reads as UpperLeft.
    int horizontal_alignment() const { return alignment_index() % 3; }
    int vertical_alignment() const { return alignment_index() / 3; }

private:
    int alignment_index() const {
        int a = static_cast<int>(alignment);
        return a >= 0 && a <= 8 ? a : 0;
    }
};

}  // namespace eng
