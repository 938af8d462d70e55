/*
 * Builds the card as a tree of scene objects under one canvas, keeps its countdown and close
 * button up to date, and takes it down again. Opening stores handles to the root, the countdown
 * text and the close button; later calls go through those handles and check each one, so they do
 * nothing for an object that is gone. A press on the close button does not come back to this
 * class: it goes to the VideoCardCloser component on the button's own object.
 */
#include "engine/ads/video_card.h"

#include <cmath>
#include <string>

#include "engine/ads/video_card_closer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// Above the loading cover and every scene's interface.
constexpr int kCardSortOrder = 1000;

// Makes a child of `parent` with its rectangle set. Equal anchors pin it to one point of the
// parent at the given size; anchors from 0 to 1 with size 0 make it fill the parent.
Object& widget(World& world, Object& parent, const char* name, Vec3 anchor_min, Vec3 anchor_max,
               Vec3 size, Vec3 position = {}) {
    Object& o = world.create_object(name, &parent.transform());
    auto* rect = o.add_component<RectTransform>();
    rect->anchor_min = anchor_min;
    rect->anchor_max = anchor_max;
    rect->size = size;
    rect->position = position;
    return o;
}

}  // namespace

void VideoCard::open(World& world) {
    // A second tree would overwrite the handles to the first, which close() could then no longer
    // destroy.
    if (is_open()) return;
    Object& root = world.create_object("Video Card");
    root.mark_survives_scene_change();
    root.add_component<Canvas>()->sort_order = kCardSortOrder;
    const Vec3 all_min{0, 0, 0}, all_max{1, 1, 0}, mid{0.5f, 0.5f, 0};

    Object& back = widget(world, root, "Backdrop", all_min, all_max, {0, 0, 0});
    auto* shade = back.add_component<Image>();
    shade->color = {0.02f, 0.05f, 0.08f, 1.0f};  // takes every press: nothing below is playable

    Object& card = widget(world, root, "Card", mid, mid, {720, 480, 0});
    auto* card_image = card.add_component<Image>();
    card_image->sprite.name = "ui_panel";
    // The panel, logo and countdown let presses through, which leaves them to the backdrop and the
    // close button.
    card_image->raycast_target = false;
    // The logo's sprite is square: drawn square, not squashed.
    Object& logo = widget(world, card, "Logo", mid, mid, {250, 250, 0}, {0, 50, 0});
    auto* logo_image = logo.add_component<Image>();
    logo_image->sprite.name = "ui_logo";
    logo_image->raycast_target = false;

    Object& count = widget(world, card, "Countdown", mid, mid, {600, 80, 0}, {0, -150, 0});
    auto* text = count.add_component<Text>();
    text->font_size = 40;
    text->color = {0.12f, 0.16f, 0.22f, 1.0f};  // ink on the white card
    text->alignment = Text::Alignment::MiddleCenter;
    text->raycast_target = false;

    // A child of the root, not of the panel, so it sits in the corner of the screen.
    Object& close =
        widget(world, root, "Close Video", {1, 1, 0}, {1, 1, 0}, {96, 96, 0}, {-70, -70, 0});
    close.add_component<Image>()->sprite.name = "ui_icon_close";
    close.add_component<VideoCardCloser>();
    auto* button = close.add_component<Button>();
    button->target = &close;
    // The button finds its action by these two names, so they must change together with the class
    // and its method.
    button->component = "VideoCardCloser";
    button->operation = "Close";
    // Hidden until update() is called with can_close true.
    close.set_active(false);

    root_ = &root;
    countdown_ = text;
    close_button_ = &close;
}

void VideoCard::update(float seconds_left, bool can_close) {
    // Rounding up keeps 0 off the card until the time is up: 14.2 shows 15 and 0.3 shows 1. A time
    // below zero shows 0.
    if (Text* text = countdown_.get())
        text->text = "Reward in " +
                     std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds_left)))) +
                     " s";
    if (Object* close = close_button_.get()) close->set_active(can_close);
}

bool VideoCard::is_open() const {
    return root_.alive();
}

void VideoCard::close() {
    // The children hang from the root and go with it. The handles are reset even when the root is
    // already gone, so closing twice does no harm.
    if (Object* root = root_.get()) root->world().destroy(*root);
    root_.reset();
    countdown_.reset();
    close_button_.reset();
}

}  // namespace eng
