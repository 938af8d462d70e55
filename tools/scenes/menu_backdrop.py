"""What the splash, the main menu and the store share: the sun, the main camera with its sky,
the run's one copy of the course scenery, a screen-space canvas, and a small decorative green in
3D behind the interface, built from the course pieces' meshes and materials."""
from ui import canvas, rect

SKY = {"top": (0.3, 0.56, 0.9, 1), "horizon": (0.8, 0.9, 0.97, 1), "bottom": (0.55, 0.68, 0.5, 1)}
BALL_RADIUS = 0.1


def stage(s, camera_position, camera_rotation, field_of_view=50, min_aspect=None):
    """Sun, main camera (tag "MainCamera") and the scenery; returns the camera object. With
    `min_aspect` the camera keeps that aspect's width on narrower screens (see the Camera)."""
    sun = s.obj("Sun", position=(0, 10, 0), rotation=(48, -35, 0))
    sun.add("Light", color=(1, 0.97, 0.9, 1), intensity=1.1, shadows=True)
    camera = s.obj("Main Camera", tag="MainCamera", position=camera_position, rotation=camera_rotation)
    lens = {"min_aspect": min_aspect} if min_aspect else {}
    camera.add("Camera", field_of_view=field_of_view, near_clip_plane=0.05, far_clip_plane=300, **lens)
    camera.add("Sky", **SKY)
    # The scenery is made once per run, by whichever scene comes first, and then survives.
    s.obj("Scenery").add("Instantiate_Environment", Env="Environment")
    return camera


def screen_canvas(s, name, sort_order=0):
    """A canvas in screen space (no camera) laid out at 1280x720 and scaled to the screen."""
    return canvas(s.obj(name), sort_order=sort_order)


def _block(parent, name, position, scale, materials, mesh="cube", rotation=None):
    o = parent.child(name, position=position, scale=scale, rotation=rotation)
    o.add("MeshFilter", mesh=mesh).add("MeshRenderer", materials=materials)
    return o


def green(s, name, origin, yaw, width=2, length=5, ball=None, hole_column=None):
    """A walled strip of fairway `width` x `length` m running along its own +z from `origin`,
    with the hole and flag near the far end (in the middle column, or `hole_column` counted from
    the left) and, when `ball` (a ball mesh name) is given, a ball resting near the tee. Returns
    the root object."""
    root = s.obj(name, position=origin, rotation=(0, yaw, 0))
    hx = width / 2
    hole_z = length - 0.5
    _block(root, "Fairway", (0, -0.1, (length - 1) / 2), (width, 0.2, length - 1), ["course_floor"])
    hole_column = width // 2 if hole_column is None else hole_column
    for column in range(width):
        if column != hole_column:
            _block(root, "Fairway End", (column + 0.5 - hx, -0.1, hole_z), (1, 0.2, 1), ["course_floor"])
    hole = _block(root, "Hole", (hole_column + 0.5 - hx, 0, hole_z), (1, 1, 1),
                  ["course_floor", "hole_cup", "hole_rim"], mesh="hole")
    flag = hole.child("Flag")
    flag.add("MeshFilter", mesh="flag").add("MeshRenderer", materials=["flag_pole", "flag_cloth"])
    _block(root, "Fairway Sides", (0, -0.101, length / 2), (width + 0.004, 0.196, length + 0.004), ["course_side"])
    for side in (-1, 1):
        _block(root, "Wall", (side * (hx + 0.04), 0, length / 2), (1, 1, length + 0.16), ["course_wall"],
               mesh="wall_segment")
    for z, label in ((-0.04, "Wall Tee"), (length + 0.04, "Wall End")):
        _block(root, label, (0, 0, z), (1, 1, width + 0.16), ["course_wall"], mesh="wall_segment", rotation=(0, 90, 0))
    if ball:
        _block(root, "Ball", (0.2, BALL_RADIUS, 0.8), (1, 1, 1), ["ball_main", "ball_accent"], mesh=ball)
    return root


def fill(parent, name, color, sprite=None, **props):
    """A child that covers its parent, drawn as a plain colour (or a sprite)."""
    o = rect(parent.child(name, **props), stretch=True)
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    o.add("Image", **fields)
    return o


SHADOW = (0.02, 0.08, 0.05, 0.55)


def shadowed_label(parent, name, text, font_size, color, position, size, offset=3, **layout):
    """A label with a soft dark copy behind it, readable over the sky and the scenery."""
    from ui import label
    label(parent, name + " Shadow", text, font_size=font_size, color=SHADOW,
          position=(position[0] + offset, position[1] - offset), size=size, **layout)
    return label(parent, name, text, font_size=font_size, color=color, position=position, size=size, **layout)
