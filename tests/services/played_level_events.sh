#!/usr/bin/env bash
# Plays the road of one level headless with an API key configured, then checks the events file:
# one session start, the Level events of the level played, every line a JSON object, and the
# key in neither the log nor the events file. Each scene names itself in the log once per entry.
set -euo pipefail
game=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
key=QK7T2M9XW4RZ8B1N6C3V
printf '{"api_key": "%s"}\n' "$key" > "$work/analytics.json"
"$game" --headless --data "$work" --script "$script" > "$work/log" 2>&1
events="$work/analytics/events.jsonl"
python3 - "$events" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
names = [(e["event"], e["params"]) for e in lines]
assert names[0][0] == "session_start", names[0]
assert sum(1 for n, _ in names if n == "session_start") == 1, names
assert ("Level", {"Started": "2"}) in names and ("Level", {"Completed": "2"}) in names, names
assert len({e["session"] for e in lines}) == 1
PY
if grep -q "$key" "$work/log" "$events"; then echo "the API key leaked"; exit 1; fi
for scene in splash main_menu course; do
  grep -qx "$scene" "$work/log" || { echo "no line naming the scene $scene"; exit 1; }
done
echo "events file: $(wc -l < "$events") lines, key not found"
