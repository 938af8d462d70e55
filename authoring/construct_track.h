#pragma once
#include "authoring/track_list.h"
#include "engine/scene/registry.h"

class My_Track_Objs;

// Chains the kit's start piece, a run of random middle pieces and a random end piece into a new
// track root named "Track__" + Track_Number, on its first per-frame call (editor-time); then
// disables itself. Every piece's pivot sits on the previous piece's exit marker, turned as it is.
class Construct_Track : public eng::Component {
public:
    // Longest track built: beyond this a mistyped Max_Objs would fill the scene (and memory).
    static constexpr int kMaxPieces = 1000;

    eng::Handle<Track_List> TL;
    bool NextTrack = false;
    int Max_Objs = 0;
    int Track_Number = 0;
    // Will be used at runt time
    int Total_Tracks = 0;
    int Total_Ends = 0;
    eng::Handle<eng::Object> Current_Parent;
    eng::Handle<eng::Object> Track_Parent;
    int Current_Track_Number = 0;

    static void describe(eng::ClassBuilder<Construct_Track>& c);

    void Clear_All_Tracks();
    void Set_Track_Parent();
    void Set_Start_Object();
    void Generate_One_Object();
    void Set_End_Object();

protected:
    void on_update() override;

private:
    // What is missing for a run, or "".
    std::string check_preconditions();
    // What is wrong with one template of the kit (a piece, or the root), or "".
    std::string check_template(const eng::ResourceRef& piece, bool is_root);
    // A copy of the template at the pose, a child of the track root, named and listed.
    void place(const eng::ResourceRef& piece, eng::Vec3 position, eng::Quat rotation);
    My_Track_Objs* pieces() const;
};
