/*
 * Registers the label's fields and splits its text into lines that are views into `text`, so they
 * hold only until that string changes.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT(Text) {
    c.field(MG_F(text))
        .field(MG_F(font))
        .field(MG_F(font_size))
        .unit("canvas units")
        .field(MG_F(color))
        .field(MG_F(alignment))
        .range(0, 8)
        .field(MG_F(line_spacing))
        .field(MG_F(raycast_target));
}

std::vector<std::string_view> Text::lines() const {
    std::vector<std::string_view> out;
    std::string_view rest = text;
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
        out.push_back(rest.substr(0, nl));
    // Runs even with nothing left, so an empty text still gives one line.
    out.push_back(rest);
    return out;
}

}  // namespace eng
