/*
 * Builds a whole track within one update call. The preconditions are tested first, because the
 * later steps use handles and components without checking them, and a fault stops the run before
 * the old track is touched. After that the order is fixed: clear, create the root, place the start
 * piece, the middle pieces and the end piece. Current_Parent carries the exit marker from each
 * placed piece to the next, Track_Parent holds the root, and Current_Track_Number counts the
 * pieces.
 */
#include "authoring/construct_track.h"

#include "authoring/my_ends.h"
#include "authoring/my_track_objs.h"
#include "authoring/tool_fault.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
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

// Used both to name a new root and to recognise it in Clear_All_Tracks, so the two cannot drift
// apart.
std::string root_name(int number) {
    return "Track__" + std::to_string(number);
}

}  // namespace

// Judges a template by making a trial copy, since an existing name does not prove that the content
// loads or carries the needed components.
std::string Construct_Track::check_template(const eng::ResourceRef& piece, bool is_root) {
    if (piece.empty()) return "the Track_List holds an empty template entry";
    if (!world().resources().exists(piece.name)) return "no template named '" + piece.name + "'";
    // A look at a copy below an inactive holder: nothing in it starts, and it goes at once.
    eng::Object& holder = world().create_object("Construct_Track check");
    holder.set_active(false);
    // Taken before the copy is made, so that errors counted earlier are not blamed on this
    // template.
    const size_t errors = world().content_error_count();
    eng::Object* copy =
        world().resources().instantiate(world(), piece.name, {}, eng::Quat{}, &holder.transform());
    std::string fault;
    if (!copy || world().content_error_count() > errors) {
        fault = "template '" + piece.name + "' is broken";
    } else if (is_root) {
        if (!copy->get_component<My_Track_Objs>())
            fault = "EmptyObject template '" + piece.name + "' has no My_Track_Objs";
    } else {
        My_Ends* ends = copy->get_component<My_Ends>();
        // End pieces need an exit marker as well, although nothing follows them, because place()
        // reads entry 0 of every piece.
        if (!ends || ends->Ends.empty() || !ends->Ends[0].get())
            fault =
                "piece template '" + piece.name + "' has no My_Ends with an exit marker (entry 0)";
    }
    // The trial copy sits below the holder and goes with it, whatever the outcome.
    world().destroy_immediate(holder);
    return fault;
}

// Reports the first fault found. The plain field tests come before the trial copies, which are the
// costly part.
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
    // A copy of the list, so that adding the end and start pieces leaves the kit itself unchanged.
    std::vector<eng::ResourceRef> pieces = tl->Track_Objs;
    pieces.insert(pieces.end(), tl->End_Objss.begin(), tl->End_Objss.end());
    pieces.push_back(tl->Start_Obj);
    for (const eng::ResourceRef& p : pieces)
        if (std::string fault = check_template(p, false); !fault.empty()) return fault;
    return check_template(tl->EmptyObject, true);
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

// With NextTrack set, the number goes up and the old root is kept but inactive: after Track__3 the
// new root is Track__4. Otherwise the old root is destroyed to be rebuilt under the same number,
// but only if it still bears the expected name, so a renamed root stays in the scene.
void Construct_Track::Clear_All_Tracks() {
    if (NextTrack) {
        Track_Number += 1;
        if (eng::Object* root = Track_Parent.get()) root->set_active(false);
    } else if (eng::Object* root = Track_Parent.get()) {
        // The list is emptied even where the name test below then spares the root.
        if (My_Track_Objs* list = pieces()) list->My_Objs.clear();
        if (root->name() == root_name(Track_Number)) world().destroy_immediate(*root);
    }
    Current_Track_Number = 0;
}

void Construct_Track::Set_Track_Parent() {
    // Both totals are refreshed on each run because they bound the random picks, and a value left
    // from another kit could index past its lists.
    Total_Tracks = int(TL->Track_Objs.size());
    Total_Ends = int(TL->End_Objss.size());
    eng::Object* root =
        world().resources().instantiate(world(), TL->EmptyObject.name, {}, eng::Quat{});
    root->set_name(root_name(Track_Number));
    Track_Parent = root;
}

// Expects Track_Parent to be set and Current_Track_Number to be raised already, as the number
// becomes the name's prefix. It ends by pointing Current_Parent at the new piece's exit, which is
// where the next call takes its pose from.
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
        // The start piece is number 1, so Max_Objs = 10 gives middle pieces 2 to 9 and end piece
        // 10. The body runs before the test, so a Max_Objs of 3 or less, even 0, still yields
        // three pieces.
        Current_Track_Number += 1;
        const int i = world().random().range_int(0, Total_Tracks);
        // Looked up anew on each turn, because place() has moved Current_Parent on to the latest
        // piece.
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
    // Disabling rather than destroying keeps Track_Parent and Track_Number for a later run. With
    // NextTrack cleared, that run replaces this track unless the flag is set again.
    set_enabled(false);
    NextTrack = false;
}
