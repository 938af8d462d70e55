#pragma once
#include <vector>

#include "engine/ui/ui_rect.h"

namespace eng {

class Canvas;
class Object;
class Transform;
class World;

// The rect that `t` is laid out in: its parent's widget rect, or the canvas rect when the parent
// is a root canvas. Objects without a RectTransform count as an empty rect at their origin.
UiRect parent_rect_of(const Transform& t);
// The safe part of that rect (the canvas's safe rect, or the parent widget's safe rect).
UiRect parent_safe_rect_of(const Transform& t);

// Lays out every RectTransform below `node`, whose own rect (in its local units) is `node_rect`
// and the part of it inside the screen's safe area `node_safe`.
void layout_subtree(Transform& node, const UiRect& node_rect, const UiRect& node_safe);

// Every Canvas in the world in creation order, on inactive objects too when asked. Compares
// registered classes rather than casting, since it passes every component of the scene.
std::vector<Canvas*> all_canvases(const World& world, bool include_inactive);

// Lays out every root canvas of the world, on active objects or not. Cheap enough per frame:
// one visit per object below a canvas.
void layout_all_canvases(World& world);

// The root canvas above (or on) `object`, or nullptr when it is not part of an interface.
Canvas* root_canvas_of(const Object& object);

}  // namespace eng
