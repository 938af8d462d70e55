/*
 * Runs the scene editor's window: a loop that takes in SDL events, steps the engine, draws the
 * scene and lays the ImGui panels over it. Events come in through on_event, which is set as the
 * window's filter and hands them to key, on_click and the transform handles. Changes to the scene
 * go through the session, whose history serves undo and redo; a handle drag follows the pointer
 * and becomes one command on release. While the session is playing, the panels and the editing
 * keys are off and the game gets the input outside the toolbar.
 */
#include "app/editor_window/editor_app.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "app/editor_window/piece_attach.h"
#include "app/editor_window/scene_picker.h"
#include "camera/check_cam_path.h"
#include "engine/editor/edit_session.h"
#include "engine/editor/transform_command.h"
#include "engine/platform/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/window/sdl_window.h"

namespace {

// The engine advances by this much on each pass of the loop, whatever time the pass really took.
constexpr float kDt = 1.0f / 60.0f;

std::string vec_text(eng::Vec3 v) {
    return eng::format_float(v.x) + " " + eng::format_float(v.y) + " " + eng::format_float(v.z);
}

// Any template whose name does not begin with "Track_" counts as an obstacle. on_click uses this
// to choose between the piece's obstacle slot and attach_piece.
bool is_obstacle(const std::string& name) {
    return name.rfind("Track_", 0) != 0;
}

}  // namespace

// Sends one line both to standard output and to the status bar. The flush lets a program reading
// through a pipe see the line at once.
void EditorApp::log(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    panels_.status = line;
}

// Owns the ImGui context from start to end and returns 4 if the last save failed, otherwise 0; a
// later save that succeeds clears the failure.
int EditorApp::run() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panels keep fixed places: nothing to remember
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_.sdl_window(), window_.gl_context());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    window_.set_event_filter([this](const SDL_Event& e) { return on_event(e); });

    eng::World& world = engine_.world();
    viewport_.frame_scene(world);
    log("editing " + session_.out().string());
    size_t edits_seen = 0;
    // Unsaved edits are found by comparing the scene's text with this copy, not by a flag, so an
    // edit that is undone to the same text leaves nothing to ask about.
    saved_text_ = session_.scene_text();
    bool warned = false;
    while (true) {
        if (!window_.pump_events(engine_.input())) {
            // Closing with edits not saved asks once: nothing is lost by a stray click.
            if (warned || session_.playing() || session_.scene_text() == saved_text_) break;
            warned = true;
            log("unsaved edits: Ctrl+S saves them; close the window again to discard them");
            continue;
        }
        // Tools an edit has just added or armed do their work in the next frames: that work is
        // an edit of its own in the history (the frame after an edit is watched, then settled).
        const size_t edits = session_.history().labels().size() + session_.history().done();
        const bool watch = edits != edits_seen && !session_.playing();
        edits_seen = edits;
        // frames_coming and settle must enclose the step, because what the step changes is what
        // gets recorded.
        if (watch) session_.frames_coming();
        engine_.step(kDt);
        if (watch) {
            session_.settle();
            // Counted again because settling may add an entry of its own, which would otherwise
            // look like a new edit in the next pass.
            edits_seen = session_.history().labels().size() + session_.history().done();
        }
        const float w = float(window_.drawable_width()), h = float(window_.drawable_height());
        // The scene is drawn first; ImGui's draw data goes over it near the end of the pass.
        viewport_.draw(world, renderer_, int(w), int(h));

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        menu_bar();
        // The toolbar's button may just have started or stopped play, so the state is asked for
        // after menu_bar and not before it.
        if (!session_.playing()) {
            panels_.draw(w, h);
            overlay();
        }
        ImGui::SetNextWindowPos(ImVec2(0, h - 24));
        ImGui::SetNextWindowSize(ImVec2(w, 24));
        ImGui::Begin("status", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                         ImGuiWindowFlags_NoBackground);
        ImGui::Text("%s", panels_.status.c_str());
        ImGui::End();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        // Called after ImGui::Render has closed the frame, so the panels' pending work does not
        // run in the middle of building it.
        panels_.run_pending();
        // Compares with the last pass, so a pick is logged once. Disarming also updates armed_,
        // but logs nothing.
        if (panels_.armed_template() != armed_) {
            armed_ = panels_.armed_template();
            if (!armed_.empty()) log("picked template " + armed_);
        }
        if (screenshot_) {
            // F12 only sets the flag. The picture is taken here, when the panels are drawn and the
            // frame is not yet presented. The first file is editor-shot-1.png.
            screenshot_ = false;
            const std::string file = "editor-shot-" + std::to_string(++shots_) + ".png";
            log(window_.screenshot(file) ? "screenshot " + file : "screenshot failed");
        }
        window_.present();
    }
    if (session_.playing()) session_.stop_play();
    // The filter calls into this object and into ImGui, so it is taken off before the context
    // goes. The two backends must also shut down while the context still exists.
    window_.set_event_filter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return save_failed_ ? 4 : 0;
}

// True keeps the event for the editor, false lets it through to the game's input. During play only
// F5 and mouse buttons pressed or released over the toolbar or an open popup are kept. ImGui is
// given every event first, whoever gets it afterwards.
bool EditorApp::on_event(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    // While a text field has the keyboard, letters must not act as shortcuts: typing "w" in a name
    // would otherwise switch the handles to Move.
    if (e.type == SDL_KEYDOWN && !io.WantTextInput) {
        const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        key(e.key.keysym.sym, ctrl, shift);
        // key may just have switched play on, so playing() already gives the new state here. F5 is
        // named separately to keep the key that started play from reaching the game.
        return !session_.playing() || e.key.keysym.sym == SDLK_F5;
    }
    const float h = float(window_.drawable_height());
    // Whose the pointer is: ImGui's own answer dates from the last frame, when the pointer may
    // have been elsewhere (a move and a click often arrive together), so the panels' fixed
    // places decide, and an open popup (a menu, a list) has it wherever it is.
    auto panels_have = [&](int x, int y) {
        if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return true;
        const float w = float(window_.drawable_width());
        if (float(y) < EditorPanels::kMenuHeight) return true;
        // During play the side panels are not drawn, so only the toolbar strip and popups claim
        // the pointer.
        return !session_.playing() &&
               (float(x) < EditorPanels::kLeftWidth || float(x) > w - EditorPanels::kRightWidth);
    };
    if (session_.playing())  // the game has the pointer and the keys, below the toolbar
        return (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
               panels_have(e.button.x, e.button.y);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (panels_have(e.button.x, e.button.y)) return true;
            // held_ is the button pressed over the scene, 0 for none. Motion and release do
            // nothing while it is 0, so a press on a panel that is released over the scene is not
            // taken for a click.
            held_ = e.button.button;
            moved_ = false;
            down_x_ = last_x_ = float(e.button.x);
            down_y_ = last_y_ = float(e.button.y);
            eng::Object* sel = session_.selected();
            eng::Camera* cam = viewport_.camera(engine_.world());
            // A press may take hold of a handle of the selected object; dragging() tells the
            // motion and release cases whether it did.
            if (held_ == SDL_BUTTON_LEFT && sel && cam)
                handles_.begin_drag(*cam, *sel, down_x_, down_y_, float(window_.drawable_width()),
                                    h);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (!held_) return false;
            const float x = float(e.motion.x), y = float(e.motion.y);
            const float dx = x - last_x_, dy = y - last_y_;
            last_x_ = x;
            last_y_ = y;
            // The distance is |dx| + |dy| from the press, so 2 across and 2 down make 4 and count
            // as a move. The flag stays set until the next press: coming back to the start does
            // not make it a click again.
            if (std::fabs(x - down_x_) + std::fabs(y - down_y_) > 3) moved_ = true;
            const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
            // Read on each move, so pressing or releasing Alt changes the snapping in the middle
            // of a drag.
            handles_.snap = (SDL_GetModState() & KMOD_ALT) == 0;
            // A handle drag goes before the view controls. A left drag that holds no handle moves
            // nothing, but it sets moved_ and so does not select on release.
            if (handles_.dragging()) {
                if (eng::Object* sel = session_.selected()) handles_.drag(*sel, x, y);
            } else if (held_ == SDL_BUTTON_MIDDLE || (held_ == SDL_BUTTON_RIGHT && shift)) {
                viewport_.view.pan(dx, dy, h);
            } else if (held_ == SDL_BUTTON_RIGHT) {
                viewport_.view.orbit(dx, dy);
            }
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (!held_) return true;
            const int button = held_;
            held_ = 0;
            if (handles_.dragging()) {
                commit_drag();
            } else if (button == SDL_BUTTON_LEFT && !moved_) {
                on_click(float(e.button.x), float(e.button.y));
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (io.WantCaptureMouse) return true;  // a panel under the pointer scrolls
            viewport_.view.zoom(float(e.wheel.y));
            return true;
        default:
            return false;
    }
}

// Turns a finished drag into one history entry, however many moves it took. When end_drag gives no
// value, no command is made.
void EditorApp::commit_drag() {
    eng::Object* sel = session_.selected();
    if (!sel) return;
    const TransformHandles::Mode mode = handles_.mode;
    std::optional<eng::Vec3> value = handles_.end_drag(*sel);
    if (!value) return;
    using Part = eng::TransformCommand::Part;
    const Part part = mode == TransformHandles::Mode::Move     ? Part::Position
                      : mode == TransformHandles::Mode::Rotate ? Part::Rotation
                                                               : Part::Scale;
    const std::string path = EditorPanels::path_of(*sel);
    // An empty string means the edit was made; otherwise it holds the reason, logged after
    // "refused: ". edit_with, run, start_play and stop_play are read the same way in this class.
    const std::string e = session_.edit(
        std::make_unique<eng::TransformCommand>(eng::ObjectLocator::of(*sel), path, part, *value));
    const char* verb = part == Part::Position   ? "move"
                       : part == Part::Rotation ? "rotate"
                                                : "scale";
    log(e.empty() ? std::string(verb) + " \"" + path + "\" " + vec_text(*value) : "refused: " + e);
}

// With a template armed, a click on a piece places the template there; any other click selects
// what is under the pointer. Clicking on nothing clears the selection and leaves the template
// armed.
void EditorApp::on_click(float x, float y) {
    eng::World& world = engine_.world();
    eng::Camera* cam = viewport_.camera(world);
    if (!cam) return;
    const float w = float(window_.drawable_width()), h = float(window_.drawable_height());
    // SDL counts y from the top and the picker from the bottom: in a window 720 high, y = 100
    // becomes 620.
    eng::Object* piece = ScenePicker::pick(world, *cam, {x, h - y, 0}, w, h);
    const std::string armed = panels_.armed_template();
    if (!armed.empty() && piece) {
        // The edits below hold a locator and not the pointer, so the piece is looked up again when
        // the edit runs, and the edit is refused if it is gone.
        const eng::ObjectLocator at = eng::ObjectLocator::of(*piece);
        const std::string path = EditorPanels::path_of(*piece);
        std::string e;
        if (is_obstacle(armed)) {
            // An obstacle goes onto the piece's slot, as the obstacle tool places it.
            e = session_.edit_with(
                "place " + armed + " on " + path, [at, armed](eng::World& w) -> std::string {
                    eng::Object* p = at.find(w);
                    if (!p) return "gone";
                    eng::Transform* slot = p->transform().find("Obstacle_Slot");
                    if (!slot) return "'" + p->name() + "' has no Obstacle_Slot";
                    const eng::Transform& s = *slot;
                    // The slot gives the position and rotation, but the transform passed with them
                    // is the piece's own, not the slot's.
                    if (!w.resources().instantiate(w, armed, s.position(), s.rotation(),
                                                   &p->transform()))
                        return "template '" + armed + "' is missing or broken";
                    return "";
                });
        } else {
            e = session_.edit_with("attach " + armed + " " + path,
                                   [at, armed](eng::World& w) -> std::string {
                                       eng::Object* p = at.find(w);
                                       return p ? attach_piece(w, armed, *p) : "gone";
                                   });
        }
        log(e.empty() ? "attach " + armed + " \"" + path + "\"" : "refused: " + e);
        // Disarmed only on success, so after a refusal the next click can try another piece.
        if (e.empty()) panels_.disarm();
        return;
    }
    session_.select(piece);
    log(piece ? "select \"" + EditorPanels::path_of(*piece) + "\"" : "select");
}

// F5 and F12 come before the check for play, so they work in both states. The keys after it edit
// the scene or move the editor's view and are ignored while the game runs.
void EditorApp::key(int sym, bool ctrl, bool shift) {
    eng::Object* sel = session_.selected();
    if (sym == SDLK_F5) return toggle_play();
    if (sym == SDLK_F12) {
        screenshot_ = true;
        return;
    }
    if (session_.playing()) return;
    if (ctrl && sym == SDLK_z) {
        const bool ok = shift ? session_.redo() : session_.undo();
        log(ok ? (shift ? "redo" : "undo") : shift ? "nothing to redo" : "nothing to undo");
    } else if (ctrl && sym == SDLK_y) {
        log(session_.redo() ? "redo" : "nothing to redo");
    } else if (ctrl && sym == SDLK_s) {
        save();
    } else if (ctrl && sym == SDLK_d && sel) {
        // Built as a script command, so the key does the same as the verb in a script; "@" stands
        // for the selected object.
        eng::ScriptCommand c{0, "duplicate", {"@"}, "@"};
        const std::string path = EditorPanels::path_of(*sel);
        const std::string e = session_.run(c).error;
        log(e.empty() ? "duplicate \"" + path + "\"" : "refused: " + e);
    } else if (sym == SDLK_DELETE && sel) {
        eng::ScriptCommand c{0, "remove", {"@"}, "@"};
        // The path is taken before the command runs, because sel may no longer be valid once its
        // object is removed. The selection is cleared on success for the same reason.
        const std::string path = EditorPanels::path_of(*sel);
        const std::string e = session_.run(c).error;
        if (e.empty()) session_.select(nullptr);
        log(e.empty() ? "remove \"" + path + "\"" : "refused: " + e);
    } else if (sym == SDLK_w) {
        handles_.mode = TransformHandles::Mode::Move;
    } else if (sym == SDLK_e) {
        handles_.mode = TransformHandles::Mode::Rotate;
    } else if (sym == SDLK_r) {
        handles_.mode = TransformHandles::Mode::Scale;
    } else if (sym == SDLK_f && sel) {
        // An object without bounds leaves the view as it is.
        if (auto b = ScenePicker::bounds(*sel)) viewport_.view.frame(b->min, b->max);
    } else if (sym == SDLK_a) {
        viewport_.frame_scene(engine_.world());
    } else if (sym == SDLK_t) {
        viewport_.view.top_down();
    } else if (sym == SDLK_ESCAPE) {
        panels_.disarm();
    }
}

void EditorApp::toggle_play() {
    const std::string e = session_.playing() ? session_.stop_play() : session_.start_play();
    // playing() now gives the state after the switch, so "play" is logged for a start and "stop"
    // for a stop.
    log(e.empty() ? (session_.playing() ? "play" : "stop") : "refused: " + e);
    if (!e.empty() || !session_.playing()) return;
    // In the game the loading screen's tap starts the course's flight; the editor plays the
    // scene without that screen, so it taps for the player (Escape then skips the flight).
    if (auto* walk = engine_.world().find_first_component<Check_Cam_Path>())
        walk->Enable_Walkthrough();
}

// saved_text_ moves on only when the save succeeds, so after a failed save closing the window
// still asks about unsaved edits.
void EditorApp::save() {
    std::string error;
    save_failed_ = !session_.save(session_.out(), error);
    if (!save_failed_) saved_text_ = session_.scene_text();
    log(save_failed_ ? "cannot save: " + error : "saved " + session_.out().string());
}

void EditorApp::menu_bar() {
    const float w = float(window_.drawable_width());
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, EditorPanels::kMenuHeight));
    ImGui::Begin("toolbar", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    if (session_.playing()) {
        if (ImGui::Button("Stop (F5)")) toggle_play();
        ImGui::SameLine();
        ImGui::TextColored(ImVec4(0.4f, 1, 0.5f, 1),
                           "Playing: the edited scene comes back on Stop");
        // ImGui needs an End for each Begin, so this early return must close the window itself.
        ImGui::End();
        return;
    }
    if (ImGui::Button("Play (F5)")) toggle_play();
    ImGui::SameLine();
    if (ImGui::Button("Save (Ctrl+S)")) save();
    ImGui::SameLine();
    ImGui::BeginDisabled(!session_.history().can_undo());
    if (ImGui::Button("Undo")) log(session_.undo() ? "undo" : "nothing to undo");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!session_.history().can_redo());
    if (ImGui::Button("Redo")) log(session_.redo() ? "redo" : "nothing to redo");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::TextDisabled("|");
    // The order must follow TransformHandles::Mode, because the index is cast to and from it.
    const char* names[] = {"Move (W)", "Rotate (E)", "Scale (R)"};
    for (int i = 0; i < 3; ++i) {
        ImGui::SameLine();
        if (ImGui::RadioButton(names[i], int(handles_.mode) == i))
            handles_.mode = TransformHandles::Mode(i);
    }
    ImGui::SameLine();
    ImGui::Checkbox("Snap", &handles_.snap);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(60);
    ImGui::InputFloat("grid m", &handles_.grid, 0, 0, "%.2f");
    ImGui::SameLine();
    if (ImGui::Button("Top (T)")) viewport_.view.top_down();
    ImGui::SameLine();
    if (ImGui::Button("Frame (F)"))
        if (eng::Object* sel = session_.selected())
            if (auto b = ScenePicker::bounds(*sel)) viewport_.view.frame(b->min, b->max);
    ImGui::End();
}

void EditorApp::overlay() {
    eng::World& world = engine_.world();
    eng::Camera* cam = viewport_.camera(world);
    if (!cam) return;
    const float w = float(window_.drawable_width()), h = float(window_.drawable_height());
    // The background list lies over the scene and under the ImGui windows, so the grid and handles
    // never cover a panel.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // The grid on the ground plane around the focus, 1 m apart, every fifth line brighter.
    const eng::Vec3 f = viewport_.view.focus;
    const int half = 20;
    // Rounded so that the lines stay on whole metres of the world while the view pans: a focus at
    // x = 2.4 gives lines from -18 to 22, with the brighter ones at multiples of 5.
    const float cx = std::round(f.x), cz = std::round(f.z);
    auto line = [&](eng::Vec3 a, eng::Vec3 b, ImU32 colour) {
        const eng::Vec3 sa = cam->world_to_screen_point(a, w, h);
        const eng::Vec3 sb = cam->world_to_screen_point(b, w, h);
        // A point behind the camera has no meaningful place on the screen, so a line with such an
        // end is left out whole. The y values are flipped because ImGui counts from the top.
        if (sa.z > 0 && sb.z > 0)
            list.AddLine(ImVec2(sa.x, h - sa.y), ImVec2(sb.x, h - sb.y), colour, 1.0f);
    };
    for (int i = -half; i <= half; ++i) {
        const ImU32 c =
            (int(cx) + i) % 5 == 0 ? IM_COL32(255, 255, 255, 70) : IM_COL32(255, 255, 255, 28);
        line({cx + float(i), 0, cz - half}, {cx + float(i), 0, cz + half}, c);
        const ImU32 d =
            (int(cz) + i) % 5 == 0 ? IM_COL32(255, 255, 255, 70) : IM_COL32(255, 255, 255, 28);
        line({cx - half, 0, cz + float(i)}, {cx + half, 0, cz + float(i)}, d);
    }
    if (eng::Object* sel = session_.selected()) {
        if (auto b = ScenePicker::bounds(*sel)) {
            // The selection's box, as the outline of its corners.
            const eng::Vec3 lo = b->min, hi = b->max;
            // Three axes with four parallel edges each. Edge 5 has axis 1 and k = 1: it starts at
            // lo with z raised to hi.z and runs along y up to hi.y.
            for (int edge = 0; edge < 12; ++edge) {
                const int axis = edge / 4, k = edge % 4;
                eng::Vec3 p0 = lo;
                if (k & 1) p0[(axis + 1) % 3] = hi[(axis + 1) % 3];
                if (k & 2) p0[(axis + 2) % 3] = hi[(axis + 2) % 3];
                eng::Vec3 p1 = p0;
                p1[axis] = hi[axis];
                line(p0, p1, IM_COL32(255, 200, 60, 220));
            }
        }
        // Drawn last, so the handles lie over the grid and the box; they appear even when the
        // object has no bounds.
        handles_.draw(list, *cam, *sel, w, h);
    }
}
