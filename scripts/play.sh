#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see `minigolf --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/app/minigolf "$@"
