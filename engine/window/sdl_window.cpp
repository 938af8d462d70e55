#include "engine/window/sdl_window.h"

#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/input/input_state.h"
#include "engine/render/gl/gl_api.h"

namespace eng {

namespace {

void* sdl_proc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Context flavours to try, best first: ES 3.0 is what phones give; a desktop 3.3 core context
// also compiles "#version 300 es" shaders on Mesa (ARB_ES3_compatibility).
struct ContextKind {
    int profile, major, minor;
    const char* label;
};
constexpr ContextKind kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

std::optional<AppEvent> app_event(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
        return std::nullopt;
    }
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::WillEnterBackground;
        case SDL_APP_DIDENTERBACKGROUND:
            return AppEvent::DidEnterBackground;
        case SDL_APP_WILLENTERFOREGROUND:
            return AppEvent::WillEnterForeground;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::DidEnterForeground;
        case SDL_APP_LOWMEMORY:
            return AppEvent::LowMemory;
        case SDL_APP_TERMINATING:
            return AppEvent::Terminating;
        default:
            return std::nullopt;
    }
}

std::string key_name(const SDL_Keysym& k) {
    if (k.sym >= SDLK_a && k.sym <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (k.sym - SDLK_a)));
    switch (k.sym) {
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        default:
            break;
    }
    if (k.scancode == SDL_SCANCODE_AC_BACK) return "Escape";
    return "";
}

}  // namespace

SdlWindow::~SdlWindow() {
    close();
}

bool SdlWindow::open(const WindowDef& def) {
    close();
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    sdl_started_ = true;
    // A phone game is played sideways, either way up.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // On Android SDL would otherwise stop this thread inside the event pump as the app leaves
    // the screen, before the game has seen (and saved for) the event that says so; the frame
    // loop idles by itself while in the background.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

#if defined(__SANITIZE_ADDRESS__)
    // Mesa's EGL and llvmpipe drivers, which SDL loads here and unloads at SDL_Quit, never free
    // their start-up allocations; unloaded, the leak checker can no longer name them, so what
    // they allocate while the window and context are made is not leak-checked.
    __lsan::ScopedDisabler driver_start_up;
#endif
    std::string attempts;
    for (const ContextKind& kind : kContexts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, def.depth_buffer ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Anti-aliasing happens in the renderer's own multisampled target, which every ES 3.0
        // context has; the window itself needs no samples.
        window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
        if (!window_) {
            attempts += std::string(attempts.empty() ? "" : "; ") + kind.label +
                        ": window: " + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            attempts +=
                std::string(attempts.empty() ? "" : "; ") + kind.label + ": " + SDL_GetError();
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            continue;
        }
        std::string missing;
        if (!gl::load(sdl_proc, missing)) {
            attempts += std::string(attempts.empty() ? "" : "; ") + kind.label + ": " + missing;
            SDL_GL_DeleteContext(context_);
            SDL_DestroyWindow(window_);
            context_ = nullptr;
            window_ = nullptr;
            continue;
        }
        gl_description_ = std::string(kind.label) + ": " +
                          reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " (" +
                          reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) + ")";
        break;
    }
    if (!window_) {
        error_ = "no OpenGL context could be made (" + attempts + ")";
        close();
        return false;
    }
    SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
    SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_);
    SDL_GetWindowSize(window_, &window_w_, &window_h_);
    return true;
}

void SdlWindow::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl_started_ = false;
}

void SdlWindow::update_size(InputState& input) {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_);
    SDL_GetWindowSize(window_, &window_w_, &window_h_);
    input.set_screen_size(drawable_w_, drawable_h_);
    pointer_.set_sizes(window_w_, window_h_, drawable_w_, drawable_h_);
}

bool SdlWindow::pump_events(InputState& input) {
    update_size(input);
    bool keep_running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) keep_running = false;
        if (auto event = app_event(e)) app_events_.push_back(*event);
        if (filter_ && filter_(e)) continue;
        handle(e, input);
    }
    return keep_running;
}

void SdlWindow::handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                update_size(input);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.reset(input);
            break;
        // Touch screens also send made-up mouse events (which == SDL_TOUCH_MOUSEID); the finger
        // events already tell, so those are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_.mouse_down(input, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointer_.mouse_move(input, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_.mouse_up(input, e.button.x, e.button.y);
            break;
        case SDL_FINGERDOWN:
            pointer_.finger_down(input, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x,
                                 e.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            pointer_.finger_move(input, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x,
                                 e.tfinger.y);
            break;
        case SDL_FINGERUP:
            pointer_.finger_up(input, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x,
                               e.tfinger.y);
            break;
        // A finger held as the app leaves the screen is never lifted in its sight.
        case SDL_APP_WILLENTERBACKGROUND:
            pointer_.reset(input);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                if (auto name = key_name(e.key.keysym); !name.empty()) input.key_down(name);
            break;
        case SDL_KEYUP:
            if (auto name = key_name(e.key.keysym); !name.empty()) input.key_up(name);
            break;
        default:
            break;
    }
}

std::vector<AppEvent> SdlWindow::take_app_events() {
    return std::exchange(app_events_, {});
}

void SdlWindow::wait_for_event(int ms) {
    if (sdl_started_) SDL_WaitEventTimeout(nullptr, ms);
}

void SdlWindow::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::read_pixels(std::vector<unsigned char>& pixels) {
    if (!window_) {
        error_ = "no window is open";
        return false;
    }
    pixels.assign(static_cast<size_t>(drawable_w_) * drawable_h_ * 4, 0);
    while (gl::GetError() != GL_NO_ERROR) {
    }  // errors left by earlier drawing are not this read's
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, drawable_w_, drawable_h_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum err = gl::GetError(); err != GL_NO_ERROR) {
        error_ = "reading the picture failed (GL error " + std::to_string(err) + ")";
        return false;
    }
    // The window has no transparency.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return true;
}

bool SdlWindow::screenshot(const std::string& path) {
    std::vector<unsigned char> pixels;
    if (!read_pixels(pixels)) {
        error_ = "screenshot " + path + ": " + error_;
        return false;
    }
    // GL rows start at the bottom; PNG rows at the top.
    const int w = drawable_w_, h = drawable_h_;
    const int stride = w * 4;
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data() + static_cast<size_t>(h - 1) * stride,
                        -stride)) {
        error_ = "screenshot " + path + ": the file could not be written";
        return false;
    }
    return true;
}

void SdlWindow::set_screen_sleep(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace eng
