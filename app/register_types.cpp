/*
 * Gathers the registration calls of the engine and game modules in one place, engine first, so
 * that scenes can name their components. A new module with components needs its call added here,
 * or its classes stay unknown to scene loading.
 */
#include "app/register_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/render_types.h"
#include "engine/spline/register_spline_types.h"
#include "engine/ui/ui_types.h"
#include "audio/register_audio_types.h"
#include "camera/register_camera_types.h"
#include "course/register_course_types.h"
#include "gameplay/register_gameplay_types.h"
#include "menus/register_menus_types.h"
#include "replay/register_replay_types.h"
#include "ui/register_ui_effects.h"

void register_all_types() {
    eng::register_physics_types();
    eng::register_render_types();
    eng::register_ui_types();
    // Registers the engine's audio components; the game's own come from register_game_audio_types
    // below, declared in a header of the same file name.
    eng::register_audio_types();
    eng::register_spline_types();
    register_gameplay_types();
    register_course_types();
    register_game_audio_types();
    register_ui_effects_types();
    register_camera_types();
    register_replay_types();
    register_menus_types();
}
