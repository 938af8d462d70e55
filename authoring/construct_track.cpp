#include "authoring/construct_track.h"

#include "authoring/my_ends.h"
#include "authoring/my_track_objs.h"
#include "authoring/tool_fault.h"
#include "engine/core/random.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/world.h"

MG_COMPONENT(Construct_Track) {
    c.runs_in_editor()
        .field(MG_F(TL))
        .field(MG_F(NextTrack))
        .field(MG_F(Max_Objs))
        .field(MG_F(Track_Number))
        .field(MG_F(Total_Tracks))
        .field(MG_F(Total_Ends))
        .field(MG_F(Current_Parent))
        .field(MG_F(Track_Parent))
        .field(MG_F(Current_Track_Number));
}

namespace {

std::string root_name(int number) {
    return "Track__" + std::to_string(number);
}

// The root component of a template's data named `cls`, or null.
const eng::ComponentData* root_component(const eng::SceneData& data, const char* cls) {
    if (data.objects.empty()) return nullptr;
    for (const eng::ComponentData& c : data.objects[0].components)
        if (c.cls && c.cls->name() == cls) return &c;
    return nullptr;
}

}  // namespace

std::string Construct_Track::check_preconditions() {
    Track_List* tl = TL.get();
    if (!tl) return "TL names no Track_List";
    if (tl->Start_Obj.empty()) return "the Track_List has no Start_Obj";
    if (tl->EmptyObject.empty()) return "the Track_List has no EmptyObject";
    if (tl->Track_Objs.empty()) return "the Track_List has no middle pieces (Track_Objs)";
    if (tl->End_Objss.empty()) return "the Track_List has no end pieces (End_Objss)";
    if (Max_Objs > kMaxPieces)
        return "Max_Objs " + std::to_string(Max_Objs) + " is over " + std::to_string(kMaxPieces);
    if (NextTrack && !Track_Parent.get())
        return "NextTrack is set but there is no previous track root";
    auto& resources = world().resources();
    std::vector<eng::ResourceRef> pieces = tl->Track_Objs;
    pieces.insert(pieces.end(), tl->End_Objss.begin(), tl->End_Objss.end());
    pieces.push_back(tl->Start_Obj);
    try {
        for (const eng::ResourceRef& p : pieces) {
            if (p.empty()) return "the Track_List holds an empty template entry";
            const eng::ComponentData* ends =
                root_component(resources.template_data(p.name), "My_Ends");
            const auto* list =
                ends && ends->fields.contains("Ends") ? &ends->fields["Ends"] : nullptr;
            if (!list || list->empty() || (*list)[0].is_null())
                return "piece template '" + p.name +
                       "' has no My_Ends with an exit marker (entry 0)";
        }
        if (!root_component(resources.template_data(tl->EmptyObject.name), "My_Track_Objs"))
            return "EmptyObject template '" + tl->EmptyObject.name + "' has no My_Track_Objs";
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "";
}

void Construct_Track::on_update() {
    if (std::string fault = check_preconditions(); !fault.empty()) {
        report_tool_fault(*this, fault);
        return;
    }
    Clear_All_Tracks();
    Set_Track_Parent();
    Set_Start_Object();
    Generate_One_Object();
}

My_Track_Objs* Construct_Track::pieces() const {
    eng::Object* root = Track_Parent.get();
    return root ? root->get_component<My_Track_Objs>() : nullptr;
}

void Construct_Track::Clear_All_Tracks() {
    if (NextTrack) {
        Track_Number += 1;
        if (eng::Object* root = Track_Parent.get()) root->set_active(false);
    } else if (eng::Object* root = Track_Parent.get()) {
        if (My_Track_Objs* list = pieces()) list->My_Objs.clear();
        if (root->name() == root_name(Track_Number)) world().destroy_immediate(*root);
    }
    Current_Track_Number = 0;
}

void Construct_Track::Set_Track_Parent() {
    Total_Tracks = int(TL->Track_Objs.size());
    Total_Ends = int(TL->End_Objss.size());
    eng::Object* root =
        world().resources().instantiate(world(), TL->EmptyObject.name, {}, eng::Quat{});
    root->set_name(root_name(Track_Number));
    Track_Parent = root;
}

void Construct_Track::place(const eng::ResourceRef& piece, eng::Vec3 position, eng::Quat rotation) {
    eng::Object* copy = world().resources().instantiate(world(), piece.name, position, rotation);
    copy->transform().set_parent(&Track_Parent->transform(), true);
    copy->set_name(std::to_string(Current_Track_Number) + "_" + template_name(piece.name));
    pieces()->My_Objs.push_back(copy);
    My_Ends* ends = copy->get_component<My_Ends>();
    Current_Parent = ends->Ends[0];
}

void Construct_Track::Set_Start_Object() {
    Current_Track_Number += 1;
    eng::Transform& root = Track_Parent->transform();
    place(TL->Start_Obj, root.position(), root.rotation());
}

void Construct_Track::Generate_One_Object() {
    // A loop where the description repeats the step: the same pieces, without deep recursion.
    do {
        Current_Track_Number += 1;
        const int i = world().random().range_int(0, Total_Tracks);
        eng::Transform& at = Current_Parent->transform();
        place(TL->Track_Objs[size_t(i)], at.position(), at.rotation());
    } while (Current_Track_Number < Max_Objs - 1);
    Set_End_Object();
}

void Construct_Track::Set_End_Object() {
    Current_Track_Number += 1;
    const int j = world().random().range_int(0, Total_Ends);
    eng::Transform& at = Current_Parent->transform();
    place(TL->End_Objss[size_t(j)], at.position(), at.rotation());
    set_enabled(false);
    NextTrack = false;
}
