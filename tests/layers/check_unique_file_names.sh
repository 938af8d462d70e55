#!/usr/bin/env bash
# No two C++ files in the tree share a file name (engine/audio and the game's audio/ included):
# a name then says which file it is in a log, a stack trace or an include line.
set -euo pipefail
cd "$(dirname "$0")/../.."
files=$(git ls-files '*.h' '*.cpp')
dups=$(printf '%s\n' "$files" | xargs -n1 basename | sort | uniq -d)
if [ -n "$dups" ]; then
  for name in $dups; do
    echo "file name used more than once: $name"
    printf '%s\n' "$files" | grep -E "(^|/)${name//./\\.}\$" | sed 's/^/  /'
  done
  exit 1
fi
echo "$(printf '%s\n' "$files" | wc -l) C++ files, every file name used once"
