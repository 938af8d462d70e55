#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class EditSession;
class Object;
}  // namespace eng

// The editor's ImGui panels over the viewport: the scene tree (select, rename, activate,
// duplicate, delete, drag onto another object to re-parent), the inspector (name, active flag,
// the transform's exact numbers, every component with its enabled switch and its designer fields
// as the registry declares them: kind, range and unit; operations as buttons; add and remove
// components), the templates (the kit pieces and the obstacles) and the history. Every change
// goes through the session's command set.
class EditorPanels {
public:
    explicit EditorPanels(eng::EditSession& session) : session_(session) {}

    // Lays the panels out for a window `width` x `height` (fixed places, so they are where a
    // designer left them and where the window test looks).
    void draw(float width, float height);
    // The edits the last draw asked for. They wait until the panels are drawn: an edit may
    // rebuild the scene (a failed one is undone that way), and the panels hold its objects.
    void run_pending();
    // The template picked in the browser, to drop onto the next piece clicked ("" for none).
    const std::string& armed_template() const { return armed_; }
    void disarm() { armed_.clear(); }
    // A line for the status bar.
    std::string status;

    static std::string path_of(const eng::Object& object);
    // Panel places: the viewport is what they leave free.
    static constexpr float kLeftWidth = 290.0f;
    static constexpr float kRightWidth = 360.0f;
    static constexpr float kMenuHeight = 40.0f;

private:
    void tree(eng::Object& object);
    void inspector(eng::Object& object);
    void components(eng::Object& object);
    void templates();
    void history();
    void report(const std::string& error, const std::string& done);
    void later(std::function<void()> edit) { pending_.push_back(std::move(edit)); }

    eng::EditSession& session_;
    std::vector<std::function<void()>> pending_;
    std::string armed_;
    char name_buf_[256] = {};
    eng::Object* named_ = nullptr;
    int add_class_ = 0;
};
