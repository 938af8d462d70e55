#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/window/app_event.h"
#include "engine/window/window_input.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class InputState;

// How the window opens. Defaults: a landscape phone screen.
struct WindowDef {
    std::string title = "Mini Golf";
    int width = 1280;  // window size in screen points; high-density screens get more pixels
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    // A depth buffer for the window itself. Without one, a GlRenderer draws the 3D scene into
    // a target of its own, as it does anyway at a render scale below 1 or with anti-aliasing,
    // and the window's depth would be memory no pixel uses (3.5 MB at 1280x720).
    bool depth_buffer = true;
};

// The game's window: an SDL2 window with an OpenGL ES 3.0 context (falling back to a desktop
// context that runs "#version 300 es" shaders when ES is not offered), with the GL functions
// loaded. Works with SDL_VIDEODRIVER=offscreen (no display at all) and under Xvfb.
//
// Input goes to an InputState in its terms: positions in drawable pixels from the bottom-left;
// the mouse acts as one touch (touch count 1 while a button is held); finger events count every
// finger down and the first finger drives the pointer; keys "A".."Z", "Space", "Escape" (the
// Android back key arrives as "Escape").
//
// One frame: pump_events, run the world (its renderer draws into the back buffer), optionally
// screenshot, then present.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with error() saying why, when SDL, the window or a GL context cannot be made.
    bool open(const WindowDef& def);
    void close();
    bool is_open() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    // "OpenGL ES 3.0 Mesa ... (llvmpipe ...)": what the context turned out to be.
    const std::string& gl_description() const { return gl_description_; }

    // Handles every pending event, feeding `input` (and its screen size). False once the user
    // or the system asked to quit (including a system about to end the app).
    bool pump_events(InputState& input);
    // The life-cycle events the last pumps found, oldest first; handing them over clears them.
    std::vector<AppEvent> take_app_events();
    // Sleeps until an event arrives or `ms` milliseconds pass (a game in the background draws
    // nothing and has nothing to do until then).
    void wait_for_event(int ms);
    void present();

    // Drawable size in pixels (what the renderer's viewport covers).
    int drawable_width() const { return drawable_w_; }
    int drawable_height() const { return drawable_h_; }

    // Writes the back buffer as drawn so far (call before present) to a PNG file. False, with
    // error() set, when reading or writing fails.
    bool screenshot(const std::string& path);
    // The back buffer as drawn so far: drawable_width() x drawable_height() RGBA pixels, bottom
    // row first, alpha 255. False, with error() set, when there is no window or reading fails.
    bool read_pixels(std::vector<unsigned char>& rgba);

    // Whether the screen may dim and sleep while the game runs.
    void set_screen_sleep(bool allowed);

    // For a tool that draws its own panels over the game's view (the editor): sees every event
    // first; returning true keeps it from the game's input.
    void set_event_filter(std::function<bool(const SDL_Event&)> filter) {
        filter_ = std::move(filter);
    }
    SDL_Window* sdl_window() const { return window_; }
    void* gl_context() const { return context_; }

private:
    void handle(const SDL_Event& e, InputState& input);
    void update_size(InputState& input);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdl_started_ = false;
    std::string error_;
    std::string gl_description_;
    int drawable_w_ = 0, drawable_h_ = 0;
    int window_w_ = 0, window_h_ = 0;
    WindowInput pointer_;
    std::vector<AppEvent> app_events_;
    std::function<bool(const SDL_Event&)> filter_;
};

}  // namespace eng
