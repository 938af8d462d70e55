#!/usr/bin/env python3
"""Writes the 50 courses' edit scripts (tools/courses/scripts/course_NN.txt) and the course list
(tools/courses/courses.json) from the plan in course_plan.py.

For each level it looks for the first seed from which the editor's assembler draws pieces that
fit the plan: the hand-drawn pieces of levels 1 to 5; for the others a course that does not
cross itself, stays in the scenery's clearing and above the ground, mixes what its band asks for
and opens with three pieces no other course opens with. The editor is then run with that seed.
Run: python3 tools/courses/make_scripts.py (tools/courses/build_courses.py runs it first)."""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import course_plan as plan  # noqa: E402
import kit_layout  # noqa: E402
import pcg  # noqa: E402

KIT_ORDER = ["Track_Straight", "Track_Left_45", "Track_Right_45", "Track_Left_90", "Track_Right_90", "Track_Ramp_Up",
             "Track_Ramp_Down", "Track_Hill", "Track_Banked_Curve", "Track_Narrow", "Track_Wide_Green",
             "Track_S_Bend", "Track_Drop"]
ENDS = ["Track_End", "Track_End_Long"]
MAX_EXTENT = 24.0  # metres across either way
MAX_REACH = 15.0  # metres from the course's centre: the scenery's trees stand from 16 m out
MAX_HEIGHT = 1.1
SEED_LIMIT = 200000


def draw(seed, pool, ends, count):
    """The middle pieces and the end piece the assembler draws with `seed` (Construct_Track:
    one draw per middle piece, then one for the end)."""
    r = pcg.Random(seed)
    middles = [pool[r.range_int(0, len(pool))] for _ in range(max(1, count - 2))]
    return middles, ends[r.range_int(0, len(ends))]


def fits_ground(names):
    """Whether the chained pieces keep off each other, inside the clearing and above the ground."""
    placed = kit_layout.chain(names)
    if kit_layout.crosses(placed):
        return False
    x0, x1, z0, z1 = kit_layout.extent(placed)
    if x1 - x0 > MAX_EXTENT or z1 - z0 > MAX_EXTENT:
        return False
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    if any(math.hypot(x - cx, z - cz) + p.half_width() > MAX_REACH for p in placed for x, z in p.points()):
        return False
    return all(-1e-6 <= h <= MAX_HEIGHT for h in kit_layout.heights(placed))


def band_of(level):
    return next(b for b in plan.BANDS if b[0] <= level <= b[1])


def band_fits(level, middles, openings, obstacles):
    """Whether drawn middle pieces make the course the level's band asks for."""
    kinds = set(middles)
    if not kinds & plan.CURVES or not kinds & plan.HEIGHTS:
        return False
    if any(n not in middles for n in plan.NEEDS.get(level, [])):
        return False
    if level >= 11 and len(kinds - {"Track_Straight"}) < 4:
        return False
    # The hole is never just round a corner: the last middle piece runs straight on.
    if middles[-1] in plan.CURVES:
        return False
    if sum(1 for m in middles if m in plan.TURNS) > 2 + level // 20:
        return False
    greens = middles.count("Track_Wide_Green")
    if greens < (level in plan.PORTALS) + (level in plan.WATER):
        return False
    if len(slots(middles, level)) < obstacles:
        return False
    if ("Track_Start",) + tuple(middles[:2]) in openings:
        return False
    return True


def slots(middles, level):
    """Piece numbers (2 = the first middle piece) whose slots can take an obstacle, the
    wide green that carries the portal aside."""
    out = []
    taken = {portal_piece(middles, level), water_piece(middles, level)}
    for i, name in enumerate(middles):
        number = i + 2
        # Met from a bend, an obstacle is played at a slant and stops a ball that a player
        # could only steer round by luck: the pieces either side run straight.
        before = middles[i - 1] if i > 0 else "Track_Start"
        after = middles[i + 1] if i + 1 < len(middles) else "Track_End"
        # Nothing stands on the piece after the tee: the first shot plays the way, not round
        # an obstacle the camera looks over the ball at.
        if (name in plan.SLOTTED and number > 2 and number not in taken and before not in plan.CURVES
                and after not in plan.CURVES):
            out.append(number)
    return out


def portal_piece(middles, level):
    if level not in plan.PORTALS:
        return None
    return next(i + 2 for i, n in enumerate(middles) if n == "Track_Wide_Green")


def water_piece(middles, level):
    """The wide green that holds the water: the first one the portal leaves free."""
    if level not in plan.WATER:
        return None
    portal = portal_piece(middles, level)
    return next(i + 2 for i, n in enumerate(middles) if n == "Track_Wide_Green" and i + 2 != portal)


def water(pieces, middles, level, centre):
    """Where the course's water goes: the piece, and the second variant's template with the
    world pose it stands at once the course scene has centred the course."""
    n = water_piece(middles, level)
    if n is None:
        return None
    p = kit_layout.chain(pieces)[n - 1]
    return {"piece": n, "template": "Water_Only_%d" % level,
            "position": [round(p.x - centre[0], 4), round(p.y, 4), round(p.z - centre[1], 4)], "yaw": p.yaw}


def obstacle_count(level):
    return band_of(level)[4] if level > 5 else 0


def piece_count(level):
    first, last, _, (lo, hi), _ = band_of(level)
    return lo + (hi - lo) * (level - first) // max(1, last - first)


def lay_out(level, openings):
    if level in plan.TAUGHT:
        middles_wanted, end, _ = plan.TAUGHT[level]
        pool = [k for k in KIT_ORDER if k in middles_wanted]
        ends = [end]
        count = len(middles_wanted) + 2
        ok = lambda m, e: m == middles_wanted
    else:
        pool = band_of(level)[2]
        ends = ENDS
        count = piece_count(level)
        ok = lambda m, e: band_fits(level, m, openings, obstacle_count(level))
    skip = plan.REDRAWN.get(level, 0)
    for seed in range(1, SEED_LIMIT):
        middles, end = draw(seed, pool, ends, count)
        if ok(middles, end) and fits_ground(["Track_Start"] + middles + [end]):
            if skip == 0:
                return seed, pool, ends, count, middles, end
            skip -= 1
    raise SystemExit("level %d: no seed below %d gives a course that fits the plan" % (level, SEED_LIMIT))


def place_obstacles(level, middles, queue):
    """(piece number, piece name, kind) for the level's obstacles, taken from the front of the
    queue: a kind with no free slot of its sort on this course waits for a later one."""
    if level in plan.TAUGHT:
        return [(n, (["Track_Start"] + middles)[n - 1], k) for n, k in plan.TAUGHT[level][2]]
    free = slots(middles, level)
    out = []
    want = obstacle_count(level)
    i = 0
    while len(out) < want and i < len(queue):
        kind = queue[i]
        # A blocking kind stands on a wide green's side lane, the others on a straight's middle
        # (on the side lane their gaps would open on the wrong line).
        spots = [n for n in free if (middles[n - 2] == "Track_Wide_Green") == (kind in plan.BLOCKING)
                 and all(abs(n - m) > 1 for m, _, _ in out)]
        if spots:
            # Spread along the course: the slot farthest from those taken, the later one on a tie.
            n = max(spots, key=lambda s: (min([abs(s - m) for m, _, _ in out] or [99]), s))
            out.append((n, middles[n - 2], kind))
            free.remove(n)
            queue.pop(i)
        else:
            i += 1
    return sorted(out)


PIECE_SHOTS = {"Track_Left_90": 1.0, "Track_Right_90": 1.0, "Track_S_Bend": 1.0, "Track_Left_45": 1.0,
               "Track_Right_45": 1.0, "Track_Banked_Curve": 1.0, "Track_Narrow": 0.5, "Track_Ramp_Up": 0.5,
               "Track_Hill": 0.5, "Track_Drop": 0.5}


def need(pieces, obstacles):
    """Shots a careful player needs: the approach, the putt and one to spare, a shot per bend (the way
    beyond cannot be seen from before it; half one per climb, hill, drop or narrow), one per eight metres of way between tee and hole pieces, three per moving
    obstacle, which may throw the ball back, and one per two others (pads and portals help)."""
    length = sum(math.hypot(kit_layout.EXITS[p][0], kit_layout.EXITS[p][2]) for p in pieces[1:-1])
    moving = sum(1 for _, _, k in obstacles if k in plan.MOVING)
    still = sum(1 for _, _, k in obstacles if k not in plan.MOVING and k not in ("Jumper", "Loop"))
    return 3 + math.ceil(sum(PIECE_SHOTS.get(p, 0) for p in pieces)) + int(length // 8) + 3 * moving + still // 2


def allowances(needs):
    """Each level's need, never below a floor that rises a shot every seven levels and never more
    than one below the level before, so the allowance rises with the level."""
    out = []
    for number, n in enumerate(needs, 1):
        out.append(max(n, 3 + (number - 1) // 7, out[-1] - 1 if out else 0))
    return out


def script(c):
    n = c["level"]
    root = "Track__%d" % n
    lines = [
        "# Course %d, made by tools/courses/make_scripts.py from tools/courses/course_plan.py." % n,
        "# Run with --seed %d: the assembler then draws %s." % (c["seed"], ", ".join(c["pieces"][1:])),
        "",
        "# The kit: the pieces this course's assembler draws from.",
        "new Kit",
        "add Kit Track_List",
        'field Kit Track_List.Start_Obj "Track_Start"',
        "field Kit Track_List.Track_Objs %s" % json.dumps(c["track_objs"]),
        "field Kit Track_List.End_Objss %s" % json.dumps(c["ends"]),
        'field Kit Track_List.EmptyObject "Track_Root"',
        "new Assembler",
        "add Assembler Construct_Track",
        'field Assembler Construct_Track.TL "Kit"',
        "field Assembler Construct_Track.Max_Objs %d" % len(c["pieces"]),
        "field Assembler Construct_Track.Track_Number %d" % n,
        "# One frame assembles; the next gives every piece its path node.",
        "frames 2",
        "expect Construct_Track.Current_Track_Number %d" % len(c["pieces"]),
        "",
        "# The walkthrough curve, from the source curve, which then goes.",
        "new Cam_Path Cam_Path",
        "add %s Create_Camera_Path" % root,
        "frames 1",
        "remove Cam_Path",
    ]
    if c["obstacles"]:
        lines += ["", "# The obstacles, each on its piece's slot."]
        for number, piece, kind in c["obstacles"]:
            slot = "%s/%d_%s/Obstacle_Slot" % (root, number, piece)
            lines += ["add %s Add_Obstacle_Pos" % slot, "add %s Add_Obstacle" % slot,
                      "field %s Add_Obstacle.obstacle %d" % (slot, plan.OBSTACLES.index(kind))]
        lines += ["frames 1"]
    if c["portal"]:
        lines += ["", "# A portal across the wide green.",
                  "new %s/%d_Track_Wide_Green/Portal_Pair Portal_Pair" % (root, c["portal"])]
    if c["water"]:
        feature = "%s/%d_Track_Wide_Green/Water_Feature" % (root, c["water"]["piece"])
        lines += ["", "# The water on a wide green: the first variant's pond here, the second's in its own",
                  "# template; the course scene gives it the buttons that choose.",
                  "new %s Water_Feature" % feature,
                  'field %s Water_Solutions.Water_Only "%s"' % (feature, c["water"]["template"])]
    full, half = plan.credits(n)
    lines += [
        "",
        "# The catch object, the replay trigger and the course's credits.",
        "add %s Assign_Fall_Detector" % root,
        'field %s Assign_Fall_Detector.Prefab_FD "Fall_Detector"' % root,
        "add %s Assign_Replay_Trigger" % root,
        'field %s Assign_Replay_Trigger.Prefab_Replay "Replay_Trigger"' % root,
        "frames 1",
        "field %s Level_Details.Full_Credits %d" % (root, full),
        "field %s Level_Details.Half_Credits %d" % (root, half),
        "",
        "# The kit and the assembler leave the course.",
        "remove Kit",
        "remove Assembler",
    ]
    return "\n".join(lines) + "\n"


def plan_courses():
    openings = set()
    queue = plan.OBSTACLE_ORDER * 8
    out = []
    for level in range(1, 51):
        seed, pool, ends, count, middles, end = lay_out(level, openings)
        pieces = ["Track_Start"] + middles + [end]
        openings.add(tuple(pieces[:3]))
        obstacles = place_obstacles(level, middles, queue)
        x0, x1, z0, z1 = kit_layout.extent(kit_layout.chain(pieces))
        centre = [round((x0 + x1) / 2, 3), round((z0 + z1) / 2, 3)]
        out.append({"level": level, "centre": centre, "water": water(pieces, middles, level, centre), "root": "Track__%d" % level, "seed": seed, "track_objs": pool, "ends": ends,
                    "pieces": pieces, "obstacles": [list(o) for o in obstacles],
                    "portal": portal_piece(middles, level), "need": need(pieces, obstacles),
                    "script": "scripts/course_%02d.txt" % level, "made": "made/course_%02d.json" % level})
    for c, a in zip(out, allowances([c["need"] for c in out])):
        c["allowance"] = a
    return out


def write(out_dir):
    """The scripts and the course list into `out_dir` (laid out as tools/courses)."""
    courses = plan_courses()
    os.makedirs(os.path.join(out_dir, "scripts"), exist_ok=True)
    for c in courses:
        with open(os.path.join(out_dir, c["script"]), "w") as f:
            f.write(script(c))
    with open(os.path.join(out_dir, "courses.json"), "w") as f:
        json.dump({"courses": courses}, f, indent=1)
        f.write("\n")
    return courses


def main(argv=None):
    argparse.ArgumentParser(description=__doc__.splitlines()[0], allow_abbrev=False).parse_args(argv)
    courses = write(HERE)
    print("wrote %d edit scripts and tools/courses/courses.json" % len(courses))


if __name__ == "__main__":
    main()
