#include "replay/register_replay_types.h"

#include "camera/register_camera_types.h"
#include "engine/scene/registry.h"
#include "replay/replay_system.h"

void register_replay_types() {
    register_camera_types();  // the aim pivot's Ball_Follow, which playback switches off
    eng::Registry::global().add<Replay_System>("Replay_System");
}
