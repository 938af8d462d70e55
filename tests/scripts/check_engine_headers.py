#!/usr/bin/env python3
"""The JSON library stays inside the engine: no engine header that code outside engine/ includes,
directly or through other engine headers, may include <nlohmann/...>. JSON-using declarations
belong in .cpp files or in headers that only engine .cpp files include."""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*"(engine/[^"]+)"', re.M)
JSON = re.compile(r'^\s*#\s*include\s*<nlohmann/', re.M)


def sources():
    for top, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for f in files:
            if f.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(top, f), ROOT)


def read(rel):
    try:
        with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def main():
    # reached[header] = the outside file and the chain that first reached it
    reached = {}
    queue = []
    for rel in sources():
        if rel.startswith("engine" + os.sep):
            continue
        for inc in INCLUDE.findall(read(rel)):
            if inc not in reached:
                reached[inc] = [rel, inc]
                queue.append(inc)
    while queue:
        header = queue.pop()
        for inc in INCLUDE.findall(read(header)):
            if inc not in reached:
                reached[inc] = reached[header] + [inc]
                queue.append(inc)
    bad = sorted(h for h in reached if JSON.search(read(h)))
    for h in bad:
        print(f"{h} includes <nlohmann/...> but is public: " + " -> ".join(reached[h]))
    if bad:
        return 1
    print(f"{len(reached)} engine headers reached from outside engine/, none includes nlohmann")
    return 0


if __name__ == "__main__":
    sys.exit(main())
