"""The 50 course maps. The first five are drawn by hand; the rest are laid out by a seeded
walk on the 1 m grid: straight runs joined by right-angle turns, some runs two cells wide,
never touching an earlier part of the course, so every course is one winding fairway from tee
to hole. Later levels get more and longer runs. The same seed always gives the same course.

A map row is a string, top row farthest; see courses.py for the cell letters."""
import random

HAND_DRAWN = [
    [".H.",
     "...",
     ".R.",
     " / ",
     " . ",
     " S "],
    ["....H",
     ".R...",
     ".    ",
     "/    ",
     ".    ",
     "S    "],
    ["  ..H",
     "  R..",
     "  .  ",
     "...  ",
     "..   ",
     ".S   "],
    ["H..   ",
     "..R   ",
     "  ..  ",
     "   .. ",
     "    ..",
     "    .S"],
    ["...  ...",
     ".H.  .R.",
     "...  ...",
     " .    . ",
     " ...... ",
     "   S    "],
]

DIRS = [(0, 1), (1, 0), (0, -1), (-1, 0)]
MAX_EXTENT = 16  # cells across, so neighbouring courses 40 m apart never meet


def _walk(level, rnd):
    runs = min(2 + level // 8, 7)
    cells = [(0, 0)]
    owner = {(0, 0): 0}  # cell -> run index, to keep runs from touching older ones
    heading = 0
    for run in range(runs):
        length = rnd.randint(2, 3 + min(level // 10, 3))
        wide = rnd.random() < 0.35
        side = rnd.choice((-1, 1))
        for _ in range(length):
            x, z = cells[-1]
            dx, dz = DIRS[heading]
            nxt = (x + dx, z + dz)
            extra = (nxt[0] + dz * side, nxt[1] - dx * side) if wide else None
            if not _free(nxt, owner, run) or (extra and not _free(extra, owner, run)):
                return None
            cells.append(nxt)
            owner[nxt] = run + 1
            if extra:
                owner[extra] = run + 1
        heading = (heading + rnd.choice((1, 3))) % 4
    xs = [c[0] for c in owner]
    zs = [c[1] for c in owner]
    if max(xs) - min(xs) >= MAX_EXTENT or max(zs) - min(zs) >= MAX_EXTENT:
        return None
    return cells, owner


def _free(cell, owner, run):
    """A cell may be used when no cell of a run older than the previous one is next to it."""
    if cell in owner:
        return False
    x, z = cell
    for dx in (-1, 0, 1):
        for dz in (-1, 0, 1):
            o = owner.get((x + dx, z + dz))
            if o is not None and o < run:
                return False
    return True


def generated(level):
    rnd = random.Random(1000 + level)
    while True:
        result = _walk(level, rnd)
        if result:
            break
    path, owner = result
    xs = [c[0] for c in owner]
    zs = [c[1] for c in owner]
    x0, z1 = min(xs), max(zs)
    grid = {c: "." for c in owner}
    grid[path[0]] = "S"
    grid[path[-1]] = "H"
    grid[path[max(1, len(path) - 4)]] = "R"
    rows = []
    for z in range(z1, min(zs) - 1, -1):
        rows.append("".join(grid.get((x, z), " ") for x in range(x0, max(xs) + 1)))
    return rows


def all_maps():
    return HAND_DRAWN + [generated(level) for level in range(len(HAND_DRAWN) + 1, 51)]


if __name__ == "__main__":
    for i, rows in enumerate(all_maps(), 1):
        print("level", i)
        print("\n".join(rows))
