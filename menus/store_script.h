#pragma once
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace eng {
class SettingsStore;
}

// The store (scene 2, on its main camera): pages through the balls and the two course themes.
// Two independent pairs of state: the ball shown and the ball chosen, the theme shown and the
// theme chosen. Only a choice reaches the settings store, at the moment it is made; paging,
// swapping and leaving write nothing.
class Store_Script : public eng::Component {
public:
    std::vector<eng::Handle<eng::Object>> Balls;  // the models on display; entry i is ball i + 1
    eng::Handle<eng::Text> T_You_Have;            // "You have N Credits", every frame
    eng::Handle<eng::Text> T_Ball_Label;          // "Selected" under the chosen ball, else empty
    int Current_Ball = 0;                         // index of the ball shown
    int Selected_Ball = 1;                        // number of the chosen ball
    eng::Handle<eng::Object> Button_Select;       // chooses the ball shown
    eng::Handle<eng::Object> Loading_Screen;      // the store's own loading cover
    // Class-wide, outlives the store: true asks the main menu to open on its level selection
    // (set or cleared by the two ways out, consumed by the menu's first frame).
    static inline bool Level_Request = false;
    // Designer-set: reset the saved progress on entering the store. Only inside the development
    // editor; everywhere else the store clears it on its first frame and resets nothing.
    bool Do_Rest = false;
    eng::Handle<eng::Text> T_Track_Label;          // "Selected" under the chosen theme, else empty
    eng::Handle<eng::Object> Button_Track_Select;  // chooses the theme shown
    int Current_Track = 0;                         // 0 or 1: the theme in the preview
    int Selected_Track = 0;                        // 0 or 1: the chosen theme
    eng::Handle<eng::MeshRenderer> Track_Obj;      // the course-piece preview, 3+ material slots
    eng::ResourceRef T1_1;                         // theme 0: slot 0 and slot 2 textures
    eng::ResourceRef T1_2;
    eng::ResourceRef T2_1;  // theme 1: slot 0 and slot 2 textures
    eng::ResourceRef T2_2;

    void On_Click_Next();
    void On_Click_Previous();
    void On_Click_Select();
    void Swap_Track();
    void Select_Track();
    void On_Click_Play();
    void On_Click_Main_Menu();
    void On_More_Games_Clicked();
    // Shows ball index `Ball_Num` only, and the select button or the "Selected" label.
    void Show_Ball(int Ball_Num);
    // The theme select button or the "Selected" label, for the theme shown.
    void Set_Track();

    // Whether this build is the development editor (the one place the progress reset may run).
    // The game and its tests are never the editor.
    static constexpr bool kDevelopmentEditor = false;
    // The editor's reset: "Selected_Ball" 1, "Credits" 0, "Levels_Played" 0, saved; every other
    // key is left alone.
    static void reset_progress(eng::SettingsStore& settings);

    static void describe(eng::ClassBuilder<Store_Script>& c);

    // The balance as displayed, read from the saved credits on the first frame.
    int total_credits() const { return Total_Credits; }
    // Credits added to the balance and saved at once (a watched video's reward); the label
    // follows on the next frame. Saturates at the highest int.
    void grant_credits(int count);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    int Total_Credits = 0;

    // Puts the shown theme's textures on the preview's own material copies (slots 0 and 2).
    void show_theme();
    void leave_to_menu(bool level_selection);
};
