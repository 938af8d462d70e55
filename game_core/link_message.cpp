#include "game_core/link_message.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// Above the scenes' canvases and the loading controller's screens.
constexpr int kSortOrder = 150;
// Long addresses are cut so the note stays one line on a phone.
constexpr size_t kMaxAddress = 48;

// At the top of the screen: the bottom holds the menus' Store, More Games and social buttons and
// the course's controls, which a note there covered.
eng::RectTransform& top_centre(eng::Object& o, eng::Vec3 position, eng::Vec3 size) {
    auto* rect = o.add_component<eng::RectTransform>();
    rect->anchor_min = rect->anchor_max = eng::Vec3{0.5f, 1.0f, 0.0f};
    rect->pivot = eng::Vec3{0.5f, 1.0f, 0.0f};
    rect->position = position;
    rect->size = size;
    return *rect;
}

}  // namespace

MG_COMPONENT(Link_Message) {
    c.field(MG_F(Seconds)).unit("s").field(MG_F(Label));
}

std::string Link_Message::text_for(const std::string& address) {
    // The limit counts the dots: an address of 60 characters is shown whole, while one of 61 keeps
    // its first 57 and gains "...", which makes 60 again.
    std::string shown =
        address.size() > kMaxAddress ? address.substr(0, kMaxAddress - 3) + "..." : address;
    return "Could not open " + shown;
}

void Link_Message::show(eng::World& world, const std::string& address) {
    Link_Message* note = world.find_first_component<Link_Message>();
    if (!note) {
        eng::Object& root = world.create_object("Link_Message");
        auto* canvas = root.add_component<eng::Canvas>();
        canvas->sort_order = kSortOrder;
        eng::Object& card = world.create_object("Link_Message Card", &root.transform());
        top_centre(card, {0, -20, 0}, {900, 70, 0});
        auto* back = card.add_component<eng::Image>();
        back->sprite.name = "ui_button";
        back->color = eng::Color{0.08f, 0.1f, 0.14f, 0.9f};
        back->raycast_target = false;  // a note, not a control: touches go to what is below
        eng::Object& text_object = world.create_object("Link_Message Text", &card.transform());
        auto* rect = text_object.add_component<eng::RectTransform>();
        rect->anchor_min = eng::Vec3{0, 0, 0};
        rect->anchor_max = eng::Vec3{1, 1, 0};
        rect->size = eng::Vec3{-40, 0, 0};
        auto* text = text_object.add_component<eng::Text>();
        text->font_size = 26;
        text->color = eng::Color{1, 1, 1, 1};
        text->alignment = eng::Text::Alignment::MiddleCenter;
        text->raycast_target = false;
        note = root.add_component<Link_Message>();
        note->Label = text;
    }
    if (eng::Text* text = note->Label.get()) text->text = text_for(address);
    note->Shown_At = world.time().real_time_since_startup;
}

void Link_Message::on_update() {
    if (world().time().real_time_since_startup - Shown_At > double(Seconds))
        world().destroy(object());
}
