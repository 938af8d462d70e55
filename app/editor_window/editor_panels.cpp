/*
 * Draws the editor's side windows from the session's world and turns what is clicked, typed or
 * dropped there into edits. Selection changes at once on a click, but scene edits are handed to
 * later() as closures, because the drawing loops hold references into child and component lists
 * that an edit may change. run_pending() therefore has to run outside draw(). The closures reach
 * the session as script commands, labelled world edits, field edits or operation calls, and
 * report() puts the outcome in status. World edits look their object up again with an
 * ObjectLocator and answer "gone" when it is not found.
 */
#include "app/editor_window/editor_panels.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "authoring/obstacle_container.h"
#include "engine/editor/edit_session.h"
#include "engine/editor/object_locator.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {

// The kit's pieces, in the order the course kit lists them.
const char* const kPieces[] = {
    "Track_Start",   "Track_Straight",     "Track_Left_45", "Track_Right_45",
    "Track_Left_90", "Track_Right_90",     "Track_Ramp_Up", "Track_Ramp_Down",
    "Track_Hill",    "Track_Banked_Curve", "Track_Narrow",  "Track_Wide_Green",
    "Track_S_Bend",  "Track_Drop",         "Track_End",     "Track_End_Long"};

// Fields from this one on stand under the inspector's heading for the assembler's working state.
struct Heading {
    // Compared through is_a(), while first_field has to equal the field's name exactly; the text
    // is drawn above that field.
    const char* cls;
    const char* first_field;
    const char* text;
};
const Heading kHeadings[] = {{"Construct_Track", "Track_Number", "Will be used at runt time"}};

// The field's value as a scene file spells it, for editing.
std::string value_text(const eng::FieldInfo& f, eng::Component& c) {
    // Vectors, colours and quaternions swap round brackets for square ones, so (1, 2, 3) is edited
    // as [1, 2, 3]. Strings and resources gain quotes, with a backslash before each inner quote or
    // backslash: a"b becomes "a\"b". Other kinds keep the formatter's text.
    std::string t = eng::format_field(f, c);
    switch (f.kind) {
        case eng::FieldKind::Vec3:
        case eng::FieldKind::Color:
        case eng::FieldKind::Quat:
            std::replace(t.begin(), t.end(), '(', '[');
            std::replace(t.begin(), t.end(), ')', ']');
            return t;
        case eng::FieldKind::String:
        case eng::FieldKind::Resource: {
            std::string q = "\"";
            for (char ch : t) {
                if (ch == '"' || ch == '\\') q += '\\';
                q += ch;
            }
            return q + "\"";
        }
        default:
            return t;
    }
}

std::string range_text(const eng::FieldInfo& f) {
    std::string out = eng::field_kind_name(f.kind);
    if (f.is_list) out += " list";
    if (f.is_enum) out += " (enum)";
    // The bounds are tested for being present, not for their value, so a minimum of 0 still shows.
    // With only that minimum and the unit m, the text ends in ", 0 to .., m".
    if (f.min || f.max)
        out += ", " + (f.min ? eng::format_float(float(*f.min)) : std::string("..")) + " to " +
               (f.max ? eng::format_float(float(*f.max)) : std::string(".."));
    if (!f.unit.empty()) out += ", " + f.unit;
    return out;
}

}  // namespace

// Climbs from the object to its root, putting each parent's name in front: Cup under Hole under
// Course gives Course/Hole/Cup. Siblings with equal names give equal paths, so the world edits use
// the path as text and find the object through its locator.
std::string EditorPanels::path_of(const eng::Object& object) {
    std::string path = object.name();
    for (const eng::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

void EditorPanels::run_pending() {
    // Taken first: an edit may draw nothing, but it must not see a half-run list.
    std::vector<std::function<void()>> edits = std::move(pending_);
    // A moved-from vector has no promised content, so it is emptied explicitly. An edit queued
    // while the loop below runs lands in pending_ and waits for the next call, leaving the list
    // being walked untouched.
    pending_.clear();
    for (auto& edit : edits) edit();
}

// An empty error means success, which is why the edit closures return "" when they have done their
// work.
void EditorPanels::report(const std::string& error, const std::string& done) {
    status = error.empty() ? done : "refused: " + error;
}

void EditorPanels::draw(float width, float height) {
    // The height left between the menu bar and a 24 pixel strip at the bottom. Each column's
    // shares must add up to 1 to fill it: 0.62 and 0.38 on the left, 0.7 and 0.3 on the right.
    const float body = height - kMenuHeight - 24.0f;
    ImGui::SetNextWindowPos(ImVec2(0, kMenuHeight));
    ImGui::SetNextWindowSize(ImVec2(kLeftWidth, body * 0.62f));
    if (ImGui::Begin("Scene", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize)) {
        for (eng::Object* root : eng::edited_roots(session_.world())) tree(*root);
        // Dropped on the empty space under the tree: to the top level.
        ImGui::Dummy(ImVec2(-1, 40));
        if (ImGui::BeginDragDropTarget()) {
            if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload("object")) {
                // The payload's bytes are an object pointer, not an object, hence the extra
                // dereference. It must match what tree() stores under the same "object" tag.
                eng::Object* moved = *static_cast<eng::Object* const*>(p->Data);
                const eng::ObjectLocator at = eng::ObjectLocator::of(*moved);
                later([=, this] {
                    report(session_.edit_with("reparent " + path_of(*moved) + " /",
                                              [at](eng::World& w) -> std::string {
                                                  eng::Object* o = at.find(w);
                                                  if (o) o->transform().set_parent(nullptr, true);
                                                  return o ? "" : "gone";
                                              }),
                           "moved to the top level");
                });
            }
            ImGui::EndDragDropTarget();
        }
    }
    // ImGui wants End() for every Begin(), even when Begin() returned false for a collapsed
    // window, so it stays outside the if.
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(0, kMenuHeight + body * 0.62f));
    ImGui::SetNextWindowSize(ImVec2(kLeftWidth, body * 0.38f));
    if (ImGui::Begin("Templates", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize))
        templates();
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(width - kRightWidth, kMenuHeight));
    ImGui::SetNextWindowSize(ImVec2(kRightWidth, body * 0.7f));
    if (ImGui::Begin("Inspector", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize)) {
        if (eng::Object* o = session_.selected())
            inspector(*o);
        else
            ImGui::TextDisabled("Nothing selected: click a piece in the view or the tree.");
    }
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(width - kRightWidth, kMenuHeight + body * 0.7f));
    ImGui::SetNextWindowSize(ImVec2(kRightWidth, body * 0.3f));
    if (ImGui::Begin("History", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize))
        history();
    ImGui::End();
}

// Draws one node and calls itself for the children while the node is open. Each node is a drag
// source, a drop target that takes the dragged object as a child, and the owner of a context menu.
void EditorPanels::tree(eng::Object& object) {
    // A pointer for the queued closures: capturing the reference by value with [=] would copy the
    // object itself.
    eng::Object* self = &object;
    const auto& kids = object.transform().children();
    // With OpenOnArrow a single click on the name leaves the node as it is, so that click can
    // serve to select.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (kids.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    const bool selected = session_.selected() == &object;
    if (selected) flags |= ImGuiTreeNodeFlags_Selected;
    // The selection's ancestors open, so a click in the view shows where the piece sits.
    if (eng::Object* s = session_.selected())
        if (s != &object && s->transform().is_child_of(object.transform()))
            ImGui::SetNextItemOpen(true, ImGuiCond_Always);
    // The pop below repeats this test, and the two must agree or ImGui's colour stack is left
    // unbalanced. Nothing between them changes the active state.
    if (!object.active_in_hierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address is the ImGui ID, so siblings with the same name keep separate open
    // states.
    const bool open =
        ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name().c_str());
    if (!object.active_in_hierarchy()) ImGui::PopStyleColor();
    // A click on the arrow also counts as a click on the item; the second test keeps folding a
    // node from changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) session_.select(&object);
    if (selected && ImGui::IsItemVisible() && ImGui::IsWindowAppearing()) ImGui::SetScrollHereY();
    if (ImGui::BeginDragDropSource()) {
        eng::Object* p = &object;
        // ImGui copies these bytes, so passing the address of the local p is enough; the pointer's
        // value travels with the drag.
        ImGui::SetDragDropPayload("object", &p, sizeof p);
        ImGui::Text("%s", object.name().c_str());
        ImGui::EndDragDropSource();
    }
    if (ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload("object")) {
            eng::Object* moved = *static_cast<eng::Object* const*>(p->Data);
            const eng::ObjectLocator what = eng::ObjectLocator::of(*moved);
            const eng::ObjectLocator where = eng::ObjectLocator::of(object);
            later([=, this] {
                report(session_.edit_with("reparent " + path_of(*moved) + " " + path_of(*self),
                                          [what, where](eng::World& w) -> std::string {
                                              eng::Object* o = what.find(w);
                                              eng::Object* parent = where.find(w);
                                              if (!o || !parent) return "gone";
                                              // A false result is reported as an attempt to put an
                                              // object below itself or one of its own descendants,
                                              // which would make the hierarchy a loop.
                                              if (!o->transform().set_parent(&parent->transform(),
                                                                             true))
                                                  return "an object cannot go below itself";
                                              return "";
                                          }),
                       "re-parented");
            });
        }
        ImGui::EndDragDropTarget();
    }
    if (ImGui::BeginPopupContextItem()) {
        // The verbs below act on "@", the selection, so the object under the menu has to be
        // selected before one of them runs.
        session_.select(&object);
        const std::string path = path_of(object);
        // The script's own verbs on the selection ("@"): the same edit either way.
        auto verb = [&](const char* v) {
            eng::ScriptCommand c;
            c.verb = v;
            c.args = {"@"};
            c.rest = "@";
            later([=, this] { report(session_.run(c).error, std::string(v) + " " + path); });
        };
        if (ImGui::MenuItem(object.active_self() ? "Deactivate" : "Activate"))
            verb(object.active_self() ? "deactivate" : "activate");
        if (ImGui::MenuItem("Duplicate", "Ctrl+D")) verb("duplicate");
        if (ImGui::MenuItem("Delete", "Del")) {
            verb("remove");
            // Queued behind the removal, because clearing the selection first would leave "@" with
            // nothing to name.
            later([this] { session_.select(nullptr); });
        }
        ImGui::EndPopup();
    }
    if (open) {
        // A copy: an edit from a menu below may change the list.
        const std::vector<eng::Transform*> copy = object.transform().children();
        for (eng::Transform* k : copy) tree(k->object());
        // Needed for leaves too: without NoTreePushOnOpen they report themselves open and push a
        // level.
        ImGui::TreePop();
    }
}

void EditorPanels::inspector(eng::Object& object) {
    const eng::ObjectLocator at = eng::ObjectLocator::of(object);
    const std::string path = path_of(object);
    ImGui::TextDisabled("%s", path.c_str());
    // Filled only when another object is shown; copying the name on every frame would overwrite
    // what is being typed.
    if (named_ != &object) {
        std::snprintf(name_buf_, sizeof name_buf_, "%s", object.name().c_str());
        named_ = &object;
    }
    if (ImGui::InputText("Name", name_buf_, sizeof name_buf_,
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
        const std::string name = name_buf_;
        later([=, this] {
            report(session_.edit_with("rename " + path + " " + name,
                                      [at, name](eng::World& w) -> std::string {
                                          // A slash inside a name would look like a step between
                                          // parent and child in the text path_of() builds.
                                          if (name.empty() ||
                                              name.find_first_of("/*") != std::string::npos)
                                              return "a name cannot be empty or hold '/' or '*'";
                                          eng::Object* o = at.find(w);
                                          if (o) o->set_name(name);
                                          return o ? "" : "gone";
                                      }),
                   "renamed");
        });
        // Forces a refill from the object at the next draw, so a refused name does not linger in
        // the box.
        named_ = nullptr;
    }
    // The checkbox flips this local copy; the object keeps its state until the queued edit runs.
    bool active = object.active_self();
    if (ImGui::Checkbox("Active", &active))
        later([=, this] {
            report(session_.edit_with((active ? "activate " : "deactivate ") + path,
                                      [at, active](eng::World& w) -> std::string {
                                          eng::Object* o = at.find(w);
                                          if (o) o->set_active(active);
                                          return o ? "" : "gone";
                                      }),
                   "done");
        });
    ImGui::Separator();
    ImGui::Text("Transform (local)");
    eng::Transform& t = object.transform();
    struct Row {
        const char* label;
        const char* verb;
        eng::Vec3 value;
    };
    const Row rows[] = {{"Position m", "move", t.local_position()},
                        {"Rotation deg", "rotate", t.local_euler_angles()},
                        {"Scale", "scale", t.local_scale()}};
    for (const Row& r : rows) {
        float v[3] = {r.value.x, r.value.y, r.value.z};
        // Enter in one box sends all three numbers: typing 2 over the 1 of position (1, 0, 3) runs
        // "move @ 2 0 3". Leaving the box without Enter makes no edit.
        if (ImGui::InputFloat3(r.label, v, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue)) {
            eng::ScriptCommand c;
            c.verb = r.verb;
            c.args = {"@", eng::format_float(v[0]), eng::format_float(v[1]),
                      eng::format_float(v[2])};
            c.rest = "@ " + c.args[1] + " " + c.args[2] + " " + c.args[3];
            later([=, this] { report(session_.run(c).error, std::string(r.verb) + " " + path); });
        }
    }
    ImGui::Separator();
    components(object);
}

void EditorPanels::components(eng::Object& object) {
    eng::Object* self = &object;
    const eng::ObjectLocator at = eng::ObjectLocator::of(object);
    const std::string path = path_of(object);
    const auto& comps = object.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        eng::Component& c = *comps[i];
        const eng::ClassInfo& cls = c.class_info();
        // Components reuse labels such as "##enabled" and "x", so the index keeps their widget IDs
        // apart. Every way out of the loop body needs the matching PopID().
        ImGui::PushID(int(i));
        bool enabled = c.enabled();
        if (ImGui::Checkbox("##enabled", &enabled))
            later([=, this] {
                report(session_.edit_with(
                           (enabled ? "enable " : "disable ") + path + " #" + std::to_string(i),
                           [at, i, enabled](eng::World& w) -> std::string {
                               eng::Object* o = at.find(w);
                               // The index was taken while drawing and the list may be shorter
                               // when the edit runs: index 2 in a list of two answers "gone"
                               // instead of reading past the end.
                               if (!o || i >= o->components().size()) return "gone";
                               o->components()[i]->set_enabled(enabled);
                               return "";
                           }),
                       "done");
            });
        ImGui::SameLine();
        // AllowItemOverlap lets the "x" button, drawn on top of the full-width header, receive its
        // own clicks.
        const bool open =
            ImGui::CollapsingHeader(cls.name().c_str(), ImGuiTreeNodeFlags_DefaultOpen |
                                                            ImGuiTreeNodeFlags_AllowItemOverlap);
        ImGui::SameLine(ImGui::GetWindowWidth() - 36);
        if (ImGui::SmallButton("x")) {
            const std::string type = cls.name();
            later([=, this] {
                report(session_.edit_with("remove " + path + " " + type,
                                          [at, i](eng::World& w) -> std::string {
                                              eng::Object* o = at.find(w);
                                              if (!o || i >= o->components().size()) return "gone";
                                              w.destroy_immediate(*o->components()[i]);
                                              return "";
                                          }),
                       "component removed");
            });
            // Balances PushID(i) before leaving early. The remaining components and the "Add
            // component" row are skipped for this frame.
            ImGui::PopID();
            return;  // the list changed
        }
        if (open) {
            bool state_heading = false;
            for (const eng::FieldInfo& f : cls.fields()) {
                // Checked before the designer test below, so the heading appears even when its
                // first field is shown as read-only state.
                for (const Heading& h : kHeadings)
                    if (cls.is_a(h.cls) && f.name == h.first_field) {
                        ImGui::Spacing();
                        ImGui::TextColored(ImVec4(0.95f, 0.8f, 0.4f, 1), "%s", h.text);
                        ImGui::Separator();
                    }
                // Fields not meant for the designer are plain text without an input, under a
                // heading drawn once per component, at the first such field.
                if (!f.designer) {
                    if (!state_heading) {
                        ImGui::TextDisabled("run-time state");
                        state_heading = true;
                    }
                    ImGui::TextDisabled("  %s = %s", f.name.c_str(),
                                        eng::format_field(f, c).c_str());
                    continue;
                }
                ImGui::PushID(f.name.c_str());
                const std::string hint = range_text(f);
                const std::string field = f.name;
                // Value, name, then the kind (range and unit in the tooltip): fixed columns.
                ImGui::SetNextItemWidth(120);
                if (f.kind == eng::FieldKind::Bool && !f.is_list) {
                    bool b = eng::format_field(f, c) == "true";
                    if (ImGui::Checkbox("##v", &b))
                        later([=, this] {
                            report(session_.edit_field(*self, i, field, b ? "true" : "false"),
                                   field + " set");
                        });
                } else if (f.is_list || f.kind == eng::FieldKind::ObjectRef ||
                           f.kind == eng::FieldKind::ComponentRef) {
                    // Lists and references can be read here but not edited. Text over 16
                    // characters is cut to 15 plus "..", with the whole value in the tooltip.
                    const std::string v = eng::format_field(f, c);
                    ImGui::TextDisabled(
                        "%s", v.size() > 16 ? (v.substr(0, 15) + "..").c_str() : v.c_str());
                    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", v.c_str());
                } else {
                    // Refilled from the component on every frame. ImGui holds the text itself
                    // while the box is active, so typing survives the refill, and only Enter
                    // queues an edit.
                    char buf[512];
                    std::snprintf(buf, sizeof buf, "%s", value_text(f, c).c_str());
                    if (ImGui::InputText("##v", buf, sizeof buf,
                                         ImGuiInputTextFlags_EnterReturnsTrue)) {
                        const std::string text = buf;
                        later([=, this] {
                            report(session_.edit_field(*self, i, field, text), field + " set");
                        });
                    }
                }
                ImGui::SameLine(130);
                ImGui::Text("%s", f.name.c_str());
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hint.c_str());
                ImGui::SameLine(ImGui::GetWindowWidth() - 92);
                ImGui::TextDisabled("%s", hint.substr(0, 12).c_str());
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hint.c_str());
                ImGui::PopID();
            }
            for (const eng::OperationInfo& op : cls.operations()) {
                // A button has no place to enter arguments, so operations with parameters get none
                // and the call below passes an empty list.
                if (!op.params.empty()) continue;
                if (ImGui::Button(op.name.c_str())) {
                    // Pointers again, since [=] would copy the component and the operation behind
                    // the references.
                    eng::Component* target = &c;
                    const eng::OperationInfo* call = &op;
                    later([=, this] {
                        report(session_.call(*target, *call, {}), call->name + " done");
                    });
                }
                ImGui::SameLine();
            }
            // Ends the row that the last button's SameLine() left open, so what follows starts on
            // a new line.
            if (!cls.operations().empty()) ImGui::NewLine();
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    std::vector<const eng::ClassInfo*> classes;
    for (const eng::ClassInfo* c : eng::Registry::global().all())
        if (c->creatable()) classes.push_back(c);
    // add_class_ is an index into this sorted list, so the order must be the same on each frame
    // for the choice to hold.
    std::sort(classes.begin(), classes.end(), [](const eng::ClassInfo* a, const eng::ClassInfo* b) {
        return a->name() < b->name();
    });
    // Must come before the clamp, whose upper bound would be -1, below its lower bound of 0.
    if (classes.empty()) return;
    add_class_ = std::clamp(add_class_, 0, int(classes.size()) - 1);
    ImGui::SetNextItemWidth(220);
    if (ImGui::BeginCombo("##add", classes[size_t(add_class_)]->name().c_str())) {
        for (size_t k = 0; k < classes.size(); ++k)
            if (ImGui::Selectable(classes[k]->name().c_str(), int(k) == add_class_))
                add_class_ = int(k);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button("Add component")) {
        // The class is fixed when the button is pressed, so the queued edit does not depend on
        // add_class_ or on the local list.
        const eng::ClassInfo* cls = classes[size_t(add_class_)];
        later([=, this] {
            report(session_.edit_with("add " + path + " " + cls->name(),
                                      [at, cls](eng::World& w) -> std::string {
                                          eng::Object* o = at.find(w);
                                          if (!o) return "gone";
                                          o->add_component(*cls);
                                          return "";
                                      }),
                   cls->name() + " added");
        });
    }
}

void EditorPanels::templates() {
    ImGui::TextDisabled("Pick one, then click the piece to join");
    // Always one line, so the rows below stay where they are.
    if (armed_.empty())
        ImGui::TextDisabled("(none picked)");
    else
        ImGui::TextColored(ImVec4(1, 0.85f, 0.3f, 1), "picked: %s (Esc: none)", armed_.c_str());
    if (ImGui::TreeNodeEx("Kit pieces", ImGuiTreeNodeFlags_DefaultOpen)) {
        // armed_ is a string, so this compares the text and not addresses. One name is shared by
        // both groups, so picking an obstacle replaces a picked kit piece.
        for (const char* p : kPieces)
            if (ImGui::Selectable(p, armed_ == p)) armed_ = p;
        ImGui::TreePop();
    }
    if (ImGui::TreeNodeEx("Obstacles", ImGuiTreeNodeFlags_DefaultOpen)) {
        // Relies on the obstacle values running from 0 to kObstacleCount - 1 without gaps, as each
        // index is cast straight to one.
        for (int i = 0; i < Obstacle_Container::kObstacleCount; ++i) {
            const char* name = Obstacle_Container::name_of(Obstacle_Container::Obstacle(i));
            if (ImGui::Selectable(name, armed_ == name)) armed_ = name;
        }
        ImGui::TreePop();
    }
}

void EditorPanels::history() {
    const eng::CommandHistory& h = session_.history();
    const auto labels = h.labels();
    if (h.forgotten()) ImGui::TextDisabled("(%zu older edits forgotten)", h.forgotten());
    ImGui::TextDisabled("%zu edits, %zu in effect (Ctrl+Z, Ctrl+Shift+Z)", labels.size(), h.done());
    for (size_t i = 0; i < labels.size(); ++i) {
        // The first done() labels are in effect and the rest can be redone: with five labels and
        // done() at 3, rows 4 and 5 are greyed as undone.
        if (i < h.done())
            ImGui::Text("%zu  %s", i + 1, labels[i].c_str());
        else
            ImGui::TextDisabled("%zu  %s (undone)", i + 1, labels[i].c_str());
    }
    // Follows new entries only while the list is already at its end, so scrolling up to read older
    // edits is not undone on the next frame.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
}
