#pragma once
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

// On the main camera of every scene with music: says which playlist the scene wants, creates
// the one music player of the run, and is the scene's sound switch.
class Music_Manager : public eng::Component {
public:
    enum class Scene_Type : int { Menu = 0, Gameplay = 1 };

    eng::ResourceRef MS_Prefab;  // template of the music player
    bool Audio_Enabled = false;
    eng::Handle<eng::Image> Image_Button;
    eng::ResourceRef Audio_ON;              // sprite while sound is on
    eng::ResourceRef Audio_OFF;             // sprite while sound is off
    static inline bool MusicExist = false;  // class-wide: the player exists in this run
    Scene_Type SceneType = Scene_Type::Menu;

    void Switch_Audio_Status();

    static void describe(eng::ClassBuilder<Music_Manager>& c);

protected:
    void on_first_frame() override;
};
