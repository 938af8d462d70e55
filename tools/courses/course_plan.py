"""The designer's plan of the 50 courses: what each level teaches or mixes, which kit pieces
its assembler may draw, how many, and what stands on it. make_scripts.py turns the plan into
one edit script per course.

Levels 1 to 5 are drawn by hand, one new thing each: a straight, one turn, a ramp, a gentle
slope, a first obstacle. From level 6 the assembler draws from a growing part of the kit, and
each course must mix a curve and a change of height with what its band adds (banks, drops,
wide greens, S-bends, narrows); courses grow longer and carry more obstacles as the levels go
up. Where a level's designer wants a piece seen, it is listed under `needs`.
"""

OBSTACLES = ["Arc_1", "Arc_2", "AutoDoor", "Box_1", "Box_2", "Box_3", "Box_4", "Box_5", "Box_6", "Box_7",
             "Box_8", "Hill", "Jumper", "Loop", "Ramp_1", "Roto_1", "Roto_2", "Roto_3"]
MOVING = {"AutoDoor", "Box_5", "Roto_1", "Roto_2", "Roto_3"}
# Solid blocks across the middle of a one-cell lane: they stand on the wide green's side lane.
BLOCKING = {"Box_1", "Box_2", "Box_3", "Box_7", "Box_8"}
# Pieces whose slot takes an obstacle: the straight's middle and the wide green's side lane.
SLOTTED = ("Track_Straight", "Track_Wide_Green")

CURVES = {"Track_Left_45", "Track_Right_45", "Track_Left_90", "Track_Right_90", "Track_Banked_Curve",
          "Track_S_Bend"}
HEIGHTS = {"Track_Ramp_Up", "Track_Ramp_Down", "Track_Hill", "Track_Drop", "Track_Banked_Curve"}
TURNS = {"Track_Left_90", "Track_Right_90"}

# Hand-drawn levels: the middle pieces in order, the end piece, the obstacles as
# (piece number, kind).
TAUGHT = {
    1: (["Track_Straight", "Track_Straight", "Track_Straight"], "Track_End", []),
    2: (["Track_Straight", "Track_Right_90", "Track_Straight"], "Track_End", []),
    3: (["Track_Straight", "Track_Ramp_Up", "Track_Straight"], "Track_End_Long", []),
    4: (["Track_Hill", "Track_Straight", "Track_Left_45", "Track_Straight"], "Track_End", []),
    5: (["Track_Straight", "Track_Left_90", "Track_Straight", "Track_Straight"], "Track_End_Long",
        [(5, "Box_4")]),
}

S, L45, R45, L90, R90 = "Track_Straight", "Track_Left_45", "Track_Right_45", "Track_Left_90", "Track_Right_90"
UP, DOWN, HILL, BANK = "Track_Ramp_Up", "Track_Ramp_Down", "Track_Hill", "Track_Banked_Curve"
NARROW, WIDE, SBEND, DROP = "Track_Narrow", "Track_Wide_Green", "Track_S_Bend", "Track_Drop"

# Bands of levels: (first level, last level, the pieces the assembler draws from (a piece listed
# twice comes twice as often), pieces per course (start and end included), obstacles per course).
BANDS = [
    (6, 10, [S, S, S, L45, R45, L90, R90, UP, HILL, WIDE], (7, 8), 1),
    (11, 20, [S, S, S, L45, R45, L90, R90, UP, DOWN, HILL, BANK, WIDE, DROP, NARROW, SBEND], (8, 10), 2),
    (21, 35, [S, S, S, L45, R45, L90, R90, UP, DOWN, HILL, BANK, WIDE, WIDE, DROP, NARROW, SBEND], (10, 12), 3),
    (36, 50, [S, S, S, L45, R45, L90, R90, UP, DOWN, HILL, BANK, WIDE, WIDE, DROP, NARROW, SBEND], (13, 15), 4),
]

# What a level's designer wants on it beyond its band's mix, so that every piece is seen early.
NEEDS = {
    6: [WIDE], 7: [UP], 8: [HILL], 9: [L45], 10: [R45],
    11: [BANK], 12: [DROP], 13: [NARROW], 14: [SBEND], 15: [DOWN], 16: [WIDE], 17: [WIDE], 18: [WIDE],
    19: [WIDE], 20: [BANK, DROP],
}

# Levels whose wide green carries a portal instead of an obstacle.
PORTALS = {16, 23, 31, 38, 44, 49}
# Levels whose wide green holds the course water (both variants, with the buttons that choose).
WATER = {12, 19, 27, 34, 41, 47}

# The obstacle kinds in the order courses meet them: gentle ones first, the moving ones once the
# player knows the way round. Each level takes the next ones it has room for; a kind that must
# stand on a wide green waits for the next course that has one free.
OBSTACLE_ORDER = ["Hill", "Ramp_1", "Box_6", "Arc_1", "Jumper", "Loop", "Arc_2", "Box_1", "AutoDoor", "Box_4",
                  "Box_2", "Roto_1", "Box_5", "Box_3", "Jumper", "Roto_2", "Box_7", "Box_8", "Roto_3", "Jumper"]


def credits(level):
    """Credits grow with the level; a repeat pays half."""
    full = 100 + 10 * (level - 1)
    return full, full // 2

# Levels the designer had the assembler draw again, and how many times: the first fitting
# layouts played badly (a ball could lodge at an S-bend's inner corner, or the way asked far
# more shots than the level before).
REDRAWN = {14: 1, 22: 1, 24: 1}
