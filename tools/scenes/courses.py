"""The courses' shared measures and materials, and their wall: the course kit (track_kit.py)
builds every piece with them, so all pieces meet alike and both colour themes apply to all."""

CELL = 1.0
BALL_RADIUS = 0.1
FLOOR_THICKNESS = 0.2
WALL_HEIGHT = 0.22
WALL_THICKNESS = 0.08

# The catch object under every course. The top of the power bar launches the ball at under 20 m/s,
# which carries it less than 41 m even at the best angle; boosters add a few m/s. The catch spans
# CATCH_REACH each way from where it stands, past the scenery's 160 m ground.
CATCH_TOP = -FLOOR_THICKNESS
CATCH_THICKNESS = 1.0
CATCH_REACH = 120.0

FLOOR = {"friction": 0.5, "rolling_friction": 0.005, "bounciness": 0.1}
WALL = {"friction": 0.2, "bounciness": 0.6}


def wall(parent, position, yaw, length, pitch=0.0):
    w = parent.child("Wall", position=position, rotation=(pitch, yaw, 0), scale=(1, 1, length))
    w.add("BoxCollider", center=(0, WALL_HEIGHT / 2, 0), size=(WALL_THICKNESS, WALL_HEIGHT, 1), **WALL)
    # "BackColor" in the name: drawn solid, until the occluder fading gives it the see-through
    # shader, which shows the material's alpha.
    w.add("MeshFilter", mesh="wall_segment").add("MeshRenderer", materials=["BackColor_course_wall"])
    return w
