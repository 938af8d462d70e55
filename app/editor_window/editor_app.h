#pragma once
#include <filesystem>
#include <string>

#include "app/editor_window/editor_panels.h"
#include "app/editor_window/editor_viewport.h"
#include "app/editor_window/transform_handles.h"

namespace eng {
class EditSession;
class Engine;
class GlRenderer;
class SdlWindow;
}  // namespace eng
union SDL_Event;

// minigolf-editor SCENE.json with no script: the scene in a window. The viewport is drawn by the
// game's renderer from the designer's camera (right drag orbits, middle or Shift+right drag pans,
// the wheel zooms, F frames the selection, A the whole scene, T looks straight down); a click
// selects the piece under the pointer and W, E, R switch the handles between move, rotate and
// scale (grid and 15 degree snapping; hold Alt for none). Ctrl+Z undoes, Ctrl+Shift+Z (or Ctrl+Y)
// redoes, Ctrl+D duplicates, Delete removes, Ctrl+S saves, F5 plays and stops, F12 writes a
// screenshot. Every edit is printed as the script line that makes it. Closing the window with
// edits not saved asks once (close again to discard them).
class EditorApp {
public:
    EditorApp(eng::Engine& engine, eng::EditSession& session, eng::SdlWindow& window,
              eng::GlRenderer& renderer)
        : engine_(engine),
          session_(session),
          window_(window),
          renderer_(renderer),
          panels_(session) {}

    // Runs until the window is closed; the exit code (0, or 4 when a save failed last).
    int run();

private:
    bool on_event(const SDL_Event& e);
    void on_click(float x, float y);
    void key(int sym, bool ctrl, bool shift);
    void menu_bar();
    void overlay();
    void toggle_play();
    void save();
    void commit_drag();
    void log(const std::string& line);

    eng::Engine& engine_;
    eng::EditSession& session_;
    eng::SdlWindow& window_;
    eng::GlRenderer& renderer_;
    EditorPanels panels_;
    EditorViewport viewport_;
    TransformHandles handles_;
    // Pointer state of the viewport: which button is held and where it went down.
    int held_ = 0;
    bool moved_ = false;
    float down_x_ = 0, down_y_ = 0, last_x_ = 0, last_y_ = 0;
    std::string armed_;       // the template last reported as picked
    std::string saved_text_;  // what the file holds, to tell unsaved edits at closing
    bool save_failed_ = false;
    int shots_ = 0;
    bool screenshot_ = false;
};
