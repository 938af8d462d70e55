/*
 * Runs each pointer press from start to end. begin picks the targets for click, drag and release
 * once, at the moment of pressing, and keeps them as handles in press_; later frames act on those
 * targets, not on what lies under the pointer by then. Only the click asks again where the pointer
 * is, in finish.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_layout.h"

namespace eng {

namespace {

using Event = PointerHandler::Event;

bool takes(const Object& o, Event e) {
    if (e == Event::Click)
        for (Button* b : o.get_components<Button>())
            if (b->enabled()) return true;
    for (PointerHandler* h : o.get_components<PointerHandler>())
        if (h->handles(e)) return true;
    return false;
}

// The object itself is tried first, then its parents: a press on a label inside a button finds
// nothing on the label and climbs to the button. A null object gives nullptr.
Object* nearest_taking(Object* o, Event e) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (takes(t->object(), e)) return &t->object();
    return nullptr;
}

template <class T>
std::vector<Handle<Component>> handles_of(Object& o) {
    std::vector<Handle<Component>> out;
    for (T* c : o.get_components<T>()) out.emplace_back(c);
    return out;
}

// Sends `e` to every handler on `o`, re-checking each one before its call: an earlier call may
// have destroyed it.
void send(Object* o, Event e) {
    if (!o) return;
    Handle<Object> alive(o);
    if (e == Event::Click)
        for (auto& h : handles_of<Button>(*o))
            if (auto* b = static_cast<Button*>(h.get()); b && alive) b->click();
    for (auto& h : handles_of<PointerHandler>(*o))
        if (auto* p = static_cast<PointerHandler*>(h.get()); p && alive && p->handles(e))
            p->send(e);
}

Object* hit_object(World& world, Vec3 at) {
    std::vector<UiDrawItem> items = ui_draw_list(world);
    const UiDrawItem* hit = ui_hit_test(items, at);
    return hit ? hit->object : nullptr;
}

}  // namespace

// Works on press_.click, so begin calls it after filling press_ and finish before clearing it.
void UiSystem::set_buttons_pressed(bool pressed) {
    if (Object* o = press_.click.get())
        for (Button* b : o->get_components<Button>()) b->set_pressed(pressed && b->interactable);
}

void UiSystem::begin(World& world, Vec3 at) {
    Object* hit = hit_object(world, at);
    press_ = Press{};
    press_.active = true;
    press_.hit = hit;
    press_.click = nearest_taking(hit, Event::Click);
    press_.drag = nearest_taking(hit, Event::Drag);
    press_.release = nearest_taking(hit, Event::Release);
    press_.last = at;
    set_buttons_pressed(true);
}

void UiSystem::finish(World& world, Vec3 at) {
    // Work goes on from a copy and press_ is cleared before any handler runs, so handlers already
    // see pressed_object() as nullptr.
    Press p = press_;
    set_buttons_pressed(false);
    press_ = Press{};
    send(p.release.get(), Event::Release);
    // Read only after the release was sent, as its handlers may have destroyed or hidden the
    // target.
    Object* click = p.click.get();
    if (click && click->active_in_hierarchy() &&
        nearest_taking(hit_object(world, at), Event::Click) == click)
        send(click, Event::Click);
}

void UiSystem::before_update(World& world) {
    // Widgets moved by game code last frame, or a resized screen, are placed before any hit test.
    layout_all_canvases(world);
    const InputState& in = world.input();
    Vec3 at = in.pointer_position();
    bool pressed = in.pointer_pressed_this_frame();
    // A second press while one is active ends the old one first, at the new position, since the
    // frame has just one.
    if (press_.active && (pressed || in.pointer_released_this_frame())) finish(world, at);
    if (pressed) {
        begin(world, at);
        if (!in.pointer_held()) finish(world, at);
    } else if (press_.active && in.pointer_held() && at != press_.last) {
        // Moves on even when nothing takes the drag, so an object shown again gets no drag for
        // earlier motion.
        press_.last = at;
        Object* d = press_.drag.get();
        if (d && d->active_in_hierarchy()) send(d, Event::Drag);
    }
}

}  // namespace eng
