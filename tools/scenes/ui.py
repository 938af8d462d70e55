"""Interface widgets for scene generators: RectTransform layout plus Image, Text and Button."""

WHITE = (1, 1, 1, 1)
INK = (0.12, 0.16, 0.22, 1)

# Text alignment values of the engine's Text component.
UPPER_LEFT, UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER = 0, 1, 3, 4
# The Canvas's screen match mode that never gives a side fewer units than the reference.
EXPAND = 1


def canvas(o, **fields):
    """Makes `o` a canvas laid out at 1280x720. Expand keeps every side at least that many units
    on any screen shape; the spare room of a long phone or a 4:3 tablet goes to the edges."""
    o.add("Canvas", reference_resolution=(1280, 720, 0), screen_match_mode=EXPAND, **fields)
    return o


def rect(o, anchor=(0.5, 0.5), size=(100, 100), position=(0, 0), pivot=None, stretch=False):
    if stretch:
        o.add("RectTransform", anchor_min=(0, 0, 0), anchor_max=(1, 1, 0), size=(0, 0, 0), position=(0, 0, 0))
        return o
    pivot = pivot or anchor
    o.add("RectTransform", anchor_min=(anchor[0], anchor[1], 0), anchor_max=(anchor[0], anchor[1], 0),
          pivot=(pivot[0], pivot[1], 0), size=(size[0], size[1], 0), position=(position[0], position[1], 0))
    return o


def image(parent, name, sprite=None, color=WHITE, raycast=True, active=None, **layout):
    o = rect(parent.child(name, active=active), **layout)
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycast_target"] = False
    o.add("Image", **fields)
    return o


def label(parent, name, text, font_size=32, color=INK, alignment=MIDDLE_CENTER, **layout):
    o = rect(parent.child(name), **layout)
    o.add("Text", text=text, font_size=font_size, color=color, alignment=alignment, raycast_target=False)
    return o


def bind(target, component, operation, arguments=None):
    fields = {"target": target, "component": component, "operation": operation}
    if arguments:
        fields["arguments"] = [str(a) for a in arguments]
    return fields


def button(parent, name, text, target, component, operation, arguments=None, color=(0.2, 0.55, 0.95, 1),
           sprite="ui_button", font_size=30, text_color=WHITE, **layout):
    o = image(parent, name, sprite=sprite, color=color, **layout)
    o.add("Button", **bind(target, component, operation, arguments))
    if text:
        label(o, name + " Label", text, font_size=font_size, color=text_color, stretch=True)
    return o


def panel_card(parent, name, title_name, title, size=(640, 440), color=WHITE, dim=0.55, anchor=(0.5, 0.5),
               position=(0, 0), sprite="ui_panel"):
    """A card over a screen dimmed by `dim` (alpha), centred unless `anchor` puts it elsewhere;
    returns (panel, card, title label)."""
    panel = rect(parent.child(name), stretch=True)
    panel.add("Image", color=(0.02, 0.05, 0.08, dim))
    card = image(panel, name + " Card", sprite=sprite, color=color, size=size, anchor=anchor,
                 position=position)
    title_label = label(card, title_name, title, font_size=44, anchor=(0.5, 1), pivot=(0.5, 1),
                        position=(0, -34), size=(size[0] - 60, 110))
    return panel, card, title_label
