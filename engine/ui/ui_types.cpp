/*
 * Ties each interface component type to its string name in Registry::global(), the registry
 * by_name::first and by_name::on search; until a class is entered there, they return nullptr.
 */
#include "engine/ui/ui_types.h"

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

void register_ui_types() {
    Registry& r = Registry::global();
    r.add<Camera>("Camera");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<PointerHandler>("PointerHandler");
}

}  // namespace eng
