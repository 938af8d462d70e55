#include "engine/ui/text.h"

#include <algorithm>

namespace eng {

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text)
        .field("font", &Text::font)
        .field("font_size", &Text::font_size)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("line_spacing", &Text::line_spacing)
        .field("raycast_target", &Text::raycast_target);
}

std::vector<std::string_view> Text::lines() const {
    std::vector<std::string_view> out;
    std::string_view rest = text;
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
        out.push_back(rest.substr(0, nl));
    out.push_back(rest);
    return out;
}

}  // namespace eng
