/*
 * Turns the path nodes of a track's pieces into the control nodes of a copied spline. The
 * preconditions follow every link that the build uses later, so on_update can go from piece to
 * node without checks and a fault leaves the scene unchanged. The curve is placed first, then the
 * nodes are moved under it, and the result is handed to Track_Data.
 */
#include "authoring/create_camera_path.h"

#include "authoring/my_spline_node.h"
#include "authoring/tool_fault.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_node.h"
#include "gameplay/track_data.h"

MG_COMPONENT(Create_Camera_Path) {
    c.runs_in_editor().field(MG_F(MTO)).field(MG_F(Prefab_Spline));
}

// Pads by digit count, not to a fixed width: 7 gets three zeros, while 42 and 100 both get two, so
// names grow to five characters from 100 on.
std::string Create_Camera_Path::node_name(int index) {
    std::string digits = std::to_string(index);
    return (digits.size() == 1 ? "000" : "00") + digits;
}

std::string Create_Camera_Path::check_preconditions() {
    eng::Object* source = world().find("Cam_Path");
    if (!source || !source->get_component<eng::Spline>())
        return "no active object named \"Cam_Path\" with a Spline";
    auto* list = object().get_component<My_Track_Objs>();
    if (!list || list->My_Objs.empty())
        return "needs My_Track_Objs with at least one piece on its object";
    if (!object().get_component<Track_Data>()) return "needs Track_Data on its object";
    // Exactly kMaxPieces is still accepted, since the last index is then 99 and its name \"0099\"
    // has four characters.
    if (list->My_Objs.size() > size_t(kMaxPieces))
        return std::to_string(list->My_Objs.size()) +
               " pieces: the curve's nodes would be out of order past " +
               std::to_string(kMaxPieces);
    // A single gap refuses the whole run, so a curve is never built with a node missing in the
    // middle.
    for (size_t i = 0; i < list->My_Objs.size(); ++i) {
        eng::Object* piece = list->My_Objs[i].get();
        if (!piece) return "piece " + std::to_string(i) + " of the piece list is gone";
        auto* node = piece->get_component<My_Spline_Node>();
        if (!node || !node->Node.get())
            return "piece '" + piece->name() + "' has no path node (My_Spline_Node.Node)";
    }
    return "";
}

void Create_Camera_Path::on_update() {
    if (std::string fault = check_preconditions(); !fault.empty()) {
        report_tool_fault(*this, fault);
        return;
    }
    eng::Object* source = world().find("Cam_Path");
    Prefab_Spline = source;
    MTO = object().get_component<My_Track_Objs>();
    const int n = int(MTO->My_Objs.size());
    eng::Transform& from = source->transform();
    eng::Object& curve = world().instantiate(*source, from.position(), from.rotation());
    curve.transform().set_parent(&transform(), true);
    curve.set_name("Walkthrough_Path");
    // Scale and rotation are local, so they are reset after the parent is set; this lines the
    // curve up with the track root whatever pose Cam_Path had.
    curve.transform().set_local_scale({1, 1, 1});
    curve.transform().set_local_euler_angles({0, 0, 0});
    eng::Object* last = MTO->My_Objs[size_t(n - 1)]->get_component<My_Spline_Node>()->Node.get();
    // Done before the nodes move in, because moving the curve afterwards would carry them along. A
    // last node at (10, 0, 50) puts the curve's origin at (12, 2, 52).
    curve.transform().set_position(last->transform().position() + eng::Vec3{2, 2, 2});
    for (int i = n - 1; i >= 0; --i) {
        eng::Object* node = MTO->My_Objs[size_t(i)]->get_component<My_Spline_Node>()->Node.get();
        // The name comes from the piece index, so piece 0 is \"0000\" although the loop attaches
        // it last.
        node->set_name(node_name(i));
        node->transform().set_parent(&curve.transform(), true);
        node->add_component<eng::SplineNode>();
    }
    object().get_component<Track_Data>()->S = curve.get_component<eng::Spline>();
    world().destroy_immediate(*this);
}
