#!/usr/bin/env bash
# The scene and template files are generated but committed (so they can be read and diffed):
# regenerating them must give exactly what is in the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/scenes/build_scenes.py" --out "$out" >/dev/null
status=0
for dir in scenes templates; do
  for f in "$out/$dir"/*; do
    name=$(basename "$f")
    if ! cmp -s "$f" "$root/assets/$dir/$name"; then
      echo "assets/$dir/$name is out of date: run python3 tools/scenes/build_scenes.py"
      status=1
    fi
  done
done
exit $status
