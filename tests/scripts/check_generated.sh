#!/usr/bin/env bash
# Generated content is what its generator makes now. Scenes, templates, meshes, sprites and
# textures are committed under assets/ (so they can be read and diffed): each must match a fresh
# run. The sounds are made by the build into its own assets folder: that must match too. And no
# file is left under assets/ that no generator makes (the hand-written materials aside): the game
# indexes every file there by name, so a leftover could still be loaded.
#   check_generated.sh SOUNDGEN BUILT_SOUNDS_DIR   (ctest passes the build's; about 10 s)
set -euo pipefail
shopt -s nullglob
[ $# -eq 2 ] || { echo "usage: $0 SOUNDGEN BUILT_SOUNDS_DIR" >&2; exit 2; }
soundgen=$1
built_sounds=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The slow ones (sprites and textures take some seconds each) run side by side.
declare -A how=(
  [scenes]="python3 tools/scenes/build_scenes.py"
  [templates]="python3 tools/scenes/build_scenes.py"
  [meshes]="python3 tools/render_assets/make_meshes.py"
  [sprites]="python3 tools/sprites/make_sprites.py"
  [textures]="python3 tools/render_assets/make_textures.py"
)
pids=()
python3 "$root/tools/scenes/build_scenes.py" --out "$out" >"$out.log.scenes" 2>&1 & pids+=($!)
python3 "$root/tools/render_assets/make_meshes.py" --out "$out/meshes" >"$out.log.meshes" 2>&1 & pids+=($!)
python3 "$root/tools/sprites/make_sprites.py" --out "$out/sprites" >"$out.log.sprites" 2>&1 & pids+=($!)
python3 "$root/tools/render_assets/make_textures.py" --out "$out/textures" >"$out.log.textures" 2>&1 & pids+=($!)
"$soundgen" "$out/sounds" >"$out.log.sounds" 2>&1 & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
if [ $failed -ne 0 ]; then
  cat "$out".log.* >&2
  rm -f "$out".log.*
  echo "a generator failed" >&2
  exit 1
fi
rm -f "$out".log.*

status=0
for kind in "${!how[@]}"; do
  for f in "$out/$kind"/*; do
    name=$(basename "$f")
    if [ ! -e "$root/assets/$kind/$name" ]; then
      echo "assets/$kind/$name is missing: run ${how[$kind]}"
      status=1
    elif ! cmp -s "$f" "$root/assets/$kind/$name"; then
      echo "assets/$kind/$name is out of date: run ${how[$kind]}"
      status=1
    fi
  done
done

while IFS= read -r -d '' f; do
  rel=${f#"$root"/assets/}
  case $rel in materials/*.mat) continue ;; esac
  if [ ! -e "$out/$rel" ] || [ "${rel%%/*}" = sounds ]; then
    echo "assets/$rel: no generator makes it (remove it, or make it in a generator)"
    status=1
  fi
done < <(find "$root/assets" \( -type f -o -type l \) -print0 | sort -z)

for f in "$out/sounds"/*; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$built_sounds/$name"; then
    echo "$built_sounds/$name is missing or out of date: build the target mg_sounds"
    status=1
  fi
done
for f in "$built_sounds"/*; do
  [ -e "$out/sounds/$(basename "$f")" ] || { echo "$f: the sound generator does not make it"; status=1; }
done
exit $status
