"""Writes docs/courses.md: every course's pieces, obstacles, allowance and the course bot's shot
count, from tools/courses/courses.json and the bot's results."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
DOC = os.path.normpath(os.path.join(HERE, "..", "..", "docs", "courses.md"))
SHOTS = re.compile(r"level (\d+): (-?\d+) shots of (\d+)")


def read_shots(path):
    """{level: shots} from lines as the CourseBot test prints them, or from the table already
    in docs/courses.md when no results are given."""
    shots = {}
    if path:
        with open(path, encoding="utf-8") as f:
            for m in SHOTS.finditer(f.read()):
                shots[int(m.group(1))] = int(m.group(2))
    elif os.path.exists(DOC):
        with open(DOC, encoding="utf-8") as f:
            for line in f:
                cells = [c.strip() for c in line.split("|")]
                if len(cells) > 6 and cells[1].isdigit() and cells[5].lstrip("-").isdigit():
                    shots[int(cells[1])] = int(cells[5])
    return shots


def short(piece):
    return piece.replace("Track_", "")


def write(courses, shots_file=None):
    shots = read_shots(shots_file)
    lines = [
        "# The courses",
        "",
        "Made by `python3 tools/courses/build_courses.py` (see tools/courses/): each course is the",
        "editor's run of its edit script `tools/courses/scripts/course_NN.txt` over the course kit,",
        "with the seed in `tools/courses/courses.json`, which lists every course's pieces,",
        "obstacles and allowance for tools to read. \"Bot\" is the shots the course bot",
        "(tests/gameplay/course_bot_test.cpp) took to hole out; pass its output with `--shots FILE`",
        "to refresh that column.",
        "",
        "| level | pieces | obstacles | allowance | bot |",
        "|---|---|---|---|---|",
    ]
    for c in courses:
        pieces = ", ".join(short(p) for p in c["pieces"])
        obstacles = ["%s on %d" % (kind, n) for n, _, kind in c["obstacles"]]
        if c.get("portal"):
            obstacles.append("portal on %d" % c["portal"])
        if c.get("water"):
            obstacles.append("water on %d" % c["water"]["piece"])
        bot = shots.get(c["level"])
        lines.append("| %d | %s | %s | %d | %s |" % (c["level"], pieces, ", ".join(obstacles) or "-", c["allowance"],
                                                     "-" if bot is None else bot))
    with open(DOC, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
