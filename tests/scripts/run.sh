#!/usr/bin/env bash
# Runs one automation script headless, twice from a fresh data folder each time, and checks the
# exit code (0, or the one a "# exit: N" line in the script names) and that both runs printed
# the same log byte for byte. A "# scene: N" line starts the game in scene N instead of 0.
# Usage: run.sh [EMULATOR...] GAME SCRIPT: a cross build puts its emulator (qemu) before the game.
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 [EMULATOR...] GAME SCRIPT"
  exit 2
fi
script=${*: -1}
game=("${@:1:$#-1}")
want=$(sed -n 's/^# exit: *\([0-9]\+\).*/\1/p' "$script" | head -1)
want=${want:-0}
scene=$(sed -n 's/^# scene: *\([0-9]\+\).*/\1/p' "$script" | head -1)
scene=${scene:-0}
# "# ads: MODE" runs the stand-in video service in that mode (default ready).
ads=$(sed -n 's/^# ads: *\([a-z]\+\).*/\1/p' "$script" | head -1)
ads=${ads:-ready}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  mkdir -p "$work/data$run"
  "${game[@]}" --headless --ads "$ads" --scene "$scene" --data "$work/data$run" --script "$script" >"$work/out$run" 2>&1
  code=$?
  if [ "$code" != "$want" ]; then
    cat "$work/out$run"
    echo "run $run of $script exited $code, expected $want"
    exit 1
  fi
done
if ! cmp -s "$work/out1" "$work/out2"; then
  diff "$work/out1" "$work/out2" | head -20
  echo "$script: two runs printed different logs"
  exit 1
fi
tail -5 "$work/out1"
