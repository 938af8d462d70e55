#pragma once
#include "authoring/my_track_objs.h"
#include "engine/scene/registry.h"

// Builds a track root's walkthrough curve on its first per-frame call (editor-time): a copy of
// "Cam_Path" named "Walkthrough_Path" under the root, the pieces' path nodes moved into it as
// control nodes named by piece index, and Track_Data.S set to it; then removes itself.
class Create_Camera_Path : public eng::Component {
public:
    // Past 100 pieces the node names stop sorting in piece order ("00100" < "0011").
    static constexpr int kMaxPieces = 100;

    eng::Handle<My_Track_Objs> MTO;
    eng::Handle<eng::Object> Prefab_Spline;

    static void describe(eng::ClassBuilder<Create_Camera_Path>& c);
    // "0000", "0007", "0010", "0099", "00100".
    static std::string node_name(int index);

protected:
    void on_update() override;

private:
    std::string check_preconditions();
};
