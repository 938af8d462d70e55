#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (benchmarks left out) and runs every test, automation scripts included. A memory fault, a leak
# or undefined behaviour fails the test that hits it: nothing recovers. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Exit code 23 for every report, so a script test that expects the game to exit 1 cannot mistake
# a report for its own failure.
export ASAN_OPTIONS=exitcode=23:detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=exitcode=23:print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=exitcode=23
BUILD_DIR=build-asan CMAKE_ARGS="-DMG_SANITIZE=ON -DMG_BUILD_BENCH=OFF ${CMAKE_ARGS:-}" scripts/setup.sh
# Tests that draw whole frames through Mesa's llvmpipe leave two 56-byte blocks that only the
# driver's own globals point to: once EGL unloads the driver at exit those pointers are gone, and
# the blocks read as leaks from "<unknown module>". These tests run with the driver preloaded
# (after the sanitizer runtime, which must come first), so it stays loaded and the leak check
# stays on. Only these gtest programs get the preload: a shell or Python test would take the
# sanitizer runtime into an uninstrumented interpreter. A new test that draws whole frames and
# reports those two blocks belongs in this list.
DRAWN='^(CoursePicture\.|TopDownPicture\.|Levels/TopDownOfLevel\.|Levels/AimLinePicture\.|GlRenderer\.UploadedTextures)'
GL_DRIVER=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
# LeakSanitizer's tracer can itself crash ("LeakSanitizer has encountered a fatal error") when an
# llvmpipe thread exits while it stops the world: a fault of the tool, not a finding, seen on about
# one run in ten of a drawing test under load. Only a test that failed by that fault alone, with no
# report of its own, runs once more (scripts/tool_fault_tests.py picks them from ctest's report);
# every other failure stands, and the reruns are counted in the output.
TOOL_FAULT_RERUNS=0
PRELOAD=()  # set for the drawing tests: only ctest and what it starts get it, not this script's tools
run() {
  local report status=0 again
  report=$(mktemp --suffix=.xml)
  "${PRELOAD[@]}" ctest --test-dir build-asan --output-on-failure -j"$(nproc)" \
    --timeout "${TEST_TIMEOUT:-300}" --output-junit "$report" "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    again=$(python3 scripts/tool_fault_tests.py "$report")
    local failed
    failed=$(grep -c 'status="fail"' "$report" || true)
    if [ -n "$again" ] && [ "$(echo "$again" | tr '|' '\n' | wc -l)" -eq "$failed" ]; then
      TOOL_FAULT_RERUNS=$((TOOL_FAULT_RERUNS + failed))
      echo "test-sanitize: $failed test(s) failed by LeakSanitizer's tracer fault alone; running them once more"
      status=0
      "${PRELOAD[@]}" ctest --test-dir build-asan --output-on-failure \
        --timeout "${TEST_TIMEOUT:-300}" -R "$again" || status=$?
    fi
  fi
  rm -f "$report"
  return "$status"
}
run -E "$DRAWN" "$@"
if [ -f "$GL_DRIVER" ]; then
  PRELOAD=(env "LD_PRELOAD=$(gcc -print-file-name=libasan.so) $GL_DRIVER")
  run -R "$DRAWN" "$@"
else
  echo "test-sanitize: no $GL_DRIVER to keep loaded; the drawing tests run without the leak check"
  ASAN_OPTIONS=${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0} run -R "$DRAWN" "$@"
fi
echo "test-sanitize: $TOOL_FAULT_RERUNS test(s) rerun after LeakSanitizer's tracer fault"
