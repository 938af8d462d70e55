#!/usr/bin/env bash
# An include that climbs out of its file's folder ("../menus/loading_manager.h") is found next to
# the file, before the include roots are searched, so it would slip past the layers: refuse it.
set -euo pipefail
cd "$(dirname "$0")/../.."
if found=$(git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' -- '*.h' '*.cpp'); then
  printf '%s\n' "$found" | sed 's/$/   <- include it by its path from the tree root/'
  exit 1
fi
echo "no include climbs out of its folder"
