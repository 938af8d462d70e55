#include "engine/render/sky.h"

namespace eng {

void Sky::describe(ClassBuilder<Sky>& c) {
    c.field("top", &Sky::top)
        .field("horizon", &Sky::horizon)
        .field("bottom", &Sky::bottom)
        .field("texture", &Sky::texture);
}

}  // namespace eng
