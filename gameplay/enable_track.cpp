/*
 * Picks the course for the saved level when the object is created, connects it to the interface
 * and the curve follower, then destroys the selector.
 */
#include "gameplay/enable_track.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"
#include "gameplay/track_data.h"
#include "gameplay/ui_manager.h"

MG_COMPONENT(Enable_Track) {
    c.field(MG_F(Tracks))
        .state(MG_F(Selected_Track))
        .field(MG_F(SA))
        .field(MG_F(UM));
}

void Enable_Track::on_create() {
    // The read keeps the level within 1 to 50, so subtracting 1 below cannot wrap around.
    Selected_Track = saved_keys::read(world().settings(), saved_keys::Selected_Level);
    // A scene holding fewer courses than levels plays the last one it has rather than indexing
    // past the list.
    size_t index = size_t(Selected_Track - 1);
    if (index >= Tracks.size()) {
        world().log().warning("Enable_Track: no course for level " + std::to_string(Selected_Track) + " (" +
                              std::to_string(Tracks.size()) + " in the scene)");
        // With 30 courses, level 40 gives index 39 and falls back to 29; an empty list gives 0,
        // which the next test turns into no course.
        index = Tracks.empty() ? 0 : Tracks.size() - 1;
    }
    eng::Object* course = index < Tracks.size() ? Tracks[index].get() : nullptr;
    if (course) {
        course->set_active(true);
        // The course must leave this hierarchy before the destroy at the end, which would
        // otherwise take it along.
        course->transform().set_parent(nullptr, true);
        if (auto* data = course->get_component<Track_Data>()) {
            if (UI_Manager* ui = UM.get()) ui->LD = data->LD;
            if (eng::SplineFollower* follower = SA.get()) follower->spline = data->S;
        }
    }
    world().destroy_immediate(object());
}
