#pragma once
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "game_core/external_links.h"

// A clickable object that opens one of the studio's pages. A PointerHandler on the same object
// binds its click to OnPointerClick. `Self` is the concrete class, for its registration.
template <const external_links::Link& Page, class Self>
class Link_Click : public eng::Component {
public:
    void OnPointerClick() { external_links::open(world(), Page); }

    static void describe(eng::ClassBuilder<Self>& c) {
        c.op("OnPointerClick", static_cast<void (Self::*)()>(&Self::OnPointerClick));
    }
};
