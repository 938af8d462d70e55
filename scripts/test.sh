#!/usr/bin/env bash
# Builds everything and runs all tests: unit tests and the automation scripts under tests/scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
# No display and no sound card needed: the tests run headless.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scripts/setup.sh
# A hung test fails after TEST_TIMEOUT seconds instead of holding the run (the slowest takes 6 s).
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout "${TEST_TIMEOUT:-120}" "$@"
