#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz (sanitizers on) and runs
# each for SECONDS (default 60), seeded from its committed corpus (tests/fuzz/corpus/<target>)
# and the real files of its kind under assets/ and tests/. Fails on any crash, leak, timeout,
# memory blow-up or sanitizer report. FUZZ_JOBS targets run at once (default 2); the inputs a
# failing target found are kept in build-fuzz/findings/<target>/, its output in
# build-fuzz/logs/<target>.log. Run after scripts/setup.sh (the build makes the meshes and sounds).
# FUZZ_TARGETS="ogg wav" runs only those. FUZZ_KNOWN_FAULTS=1 tolerates the faults listed in
# tests/fuzz/fuzz_support.h again (all fixed; only for bisecting an old revision).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
JOBS=${FUZZ_JOBS:-2}
OUT=build-fuzz
KNOWN=${FUZZ_KNOWN_FAULTS:-0}

scripts/install_packages.sh clang libclang-rt-14-dev
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMG_FUZZ=ON -DMG_BUILD_TESTS=OFF -DMG_BUILD_BENCH=OFF \
  -DMG_FUZZ_KNOWN_FAULTS=$([ "$KNOWN" = 1 ] && echo ON || echo OFF) ${CMAKE_ARGS:-} >/dev/null
cmake --build "$OUT" --target mg_fuzzers -j"${FUZZ_BUILD_JOBS:-$(nproc)}"

# The real files each target starts from besides its corpus (the corpora are not among
# them). Files above 256 KB would only slow the mutations down (the
# music, the course scene).
seeds() {
  seed_files "$@" | { grep -v '^tests/fuzz/' || true; }
}
seed_files() {
  case $1 in
    settings_store|links) find tests -name '*.json' -path '*settings*' ;;
    scene) find assets/scenes tests -name '*.json' ! -name build.json ;;
    template) find assets/templates -name '*.json' ;;
    material) find assets tests -name '*.mat' ;;
    mesh) find assets tests -name '*.mesh' ;;
    texture) find assets tests -name '*.png' ;;
    wav) find assets tests -name '*.wav' ;;
    ogg) find assets tests -name '*.ogg' ;;
    script) find tests/scripts -name '*.txt' ;;
    edit_script) find tests/editor -name '*.txt' ;;
    analytics_config) find tests -name 'analytics*.json' ;;
    events) find tests -name '*.jsonl' ;;
    sent_marker) find tests -name 'sent*.json' ;;
  esac
}

read -r -a TARGETS <<<"${FUZZ_TARGETS:-settings_store links scene template material mesh texture wav ogg script edit_script analytics_config events sent_marker}"
rm -rf "$OUT/findings" "$OUT/logs" "$OUT/seeds"
mkdir -p "$OUT/logs"
for t in "${TARGETS[@]}"; do
  mkdir -p "$OUT/seeds/$t" "$OUT/findings/$t" "$OUT/corpus/$t" "tests/fuzz/corpus/$t"
  seeds "$t" | while read -r f; do
    [ "$(stat -c %s "$f")" -le 262144 ] && cp "$f" "$OUT/seeds/$t/$(echo "$f" | tr / _)"
  done
done

# Leaks are checked at exit and after every input that grew the heap; an allocation past the
# RSS cap and an input slower than the timeout count as faults too.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:handle_abort=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {
  local t=$1 extra=()
  # libpng, libogg and libvorbis come uninstrumented from Debian, so libFuzzer sees no new
  # coverage inside them: keep every seed (varied files) in play rather than the few it keeps.
  case $t in texture|ogg) extra=(-keep_seed=1 -cross_over_uniform_dist=1) ;; esac
  # The working corpus in build-fuzz/corpus/<target> grows from run to run; new inputs go there.
  if "$OUT/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb=2048 \
      -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$OUT/findings/$t/" "${extra[@]}" \
      "$OUT/corpus/$t" "tests/fuzz/corpus/$t" "$OUT/seeds/$t" >"$OUT/logs/$t.log" 2>&1; then
    echo "fuzz $t: ok, $(grep -o 'number_of_executed_units: [0-9]*' "$OUT/logs/$t.log" | grep -o '[0-9]*$') runs"
  else
    echo "fuzz $t: FAILED (see $OUT/logs/$t.log, input in $OUT/findings/$t/)"
    grep -m3 -E 'ERROR: |SUMMARY: |uncaught exception' "$OUT/logs/$t.log" | sed 's/^/    /'
    return 1
  fi
}
export -f run
export OUT SECONDS_EACH
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run {}'
