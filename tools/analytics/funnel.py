#!/usr/bin/env python3
"""Draws, per level, how many times it was started, completed and failed, from the game's
analytics events file (analytics/events.jsonl in the data folder), so a designer sees where
players give up.

    tools/analytics/funnel.py EVENTS.jsonl --png OUT.png

Lines that are not JSON objects are counted and skipped (a file from a killed process may end
in a partial line); the totals are printed too."""
import argparse
import collections
import json
import sys

KINDS = ("Started", "Completed", "Failed")


def count(path):
    counts = {kind: collections.Counter() for kind in KINDS}
    bad = 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            try:
                event = json.loads(line)
            except ValueError:
                bad += 1
                continue
            if not isinstance(event, dict) or event.get("event") != "Level":
                continue
            params = event.get("params")
            for kind, value in (params.items() if isinstance(params, dict) else ()):
                if kind in counts and str(value).isdigit():
                    counts[kind][int(value)] += 1
    return counts, bad


def draw(counts, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    levels = sorted(set().union(*(c.keys() for c in counts.values()))) or [1]
    width = 0.27
    fig, ax = plt.subplots(figsize=(max(6, len(levels) * 0.5), 4))
    for i, (kind, colour) in enumerate(zip(KINDS, ("#3b82f6", "#22c55e", "#ef4444"))):
        ax.bar([l + (i - 1) * width for l in levels], [counts[kind][l] for l in levels], width, label=kind,
               color=colour)
    ax.set_xlabel("level")
    ax.set_ylabel("times")
    ax.set_title("Starts, completions and failures per level")
    ax.set_xticks(levels)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("events")
    parser.add_argument("--png", required=True)
    args = parser.parse_args()
    try:
        counts, bad = count(args.events)
    except OSError as e:
        sys.exit("funnel.py: %s" % e)
    for level in sorted(set().union(*(c.keys() for c in counts.values()))):
        print("level %d: %s" % (level, ", ".join("%s %d" % (k, counts[k][level]) for k in KINDS)))
    if bad:
        print("skipped %d lines that are not JSON" % bad)
    draw(counts, args.png)


if __name__ == "__main__":
    main()
