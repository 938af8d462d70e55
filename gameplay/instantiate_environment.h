#pragma once
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

// Creates the shared scenery around the courses once per run of the game; the copy survives
// scene changes through its own DontDestroy_OnLOad.
class Instantiate_Environment : public eng::Component {
public:
    static inline bool isLoaded = false;  // class-wide: the environment exists in this run
    eng::ResourceRef Env;

    static void describe(eng::ClassBuilder<Instantiate_Environment>& c);

protected:
    void on_create() override;
};
