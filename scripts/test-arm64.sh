#!/usr/bin/env bash
# Cross-builds the game and its tests for 64-bit ARM (aarch64) into build-arm64 and runs every
# test, automation scripts included, through qemu-user. Installs the cross toolchain, qemu and
# the :arm64 libraries first (when root or with password-less sudo). The sound generator the
# build runs comes from the native build in build/ (its mg_soundgen target only), so nothing is
# synthesised under emulation. The Android glue (android/CMakeLists.txt) is configured and built
# in the same build, so it keeps building. Benchmarks are left out: timing emulated code says
# nothing. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
JOBS=${JOBS:-$(nproc)}
ARM_BUILD_DIR=${ARM_BUILD_DIR:-build-arm64}
HOST_BUILD_DIR=${BUILD_DIR:-build}

# The libraries the native build links, for arm64 (benchmarks are not built here), plus the
# host's own list for the tools that run on the build machine.
mapfile -t host_packages < <(scripts/setup.sh --list-packages)
packages=("${host_packages[@]}" crossbuild-essential-arm64 qemu-user)
for p in "${host_packages[@]}"; do
  case "$p" in
    libbenchmark-dev) ;;
    lib*-dev) packages+=("$p:arm64") ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "Missing packages. Install them with:"
      echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update"
      echo "  sudo apt-get install ${missing[*]}"
      exit 1
    fi
  fi
  dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo[@]}" dpkg --add-architecture arm64
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The generator, built for this machine.
if [ ! -f "$HOST_BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$HOST_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
    ${CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$HOST_BUILD_DIR" -j"$JOBS" --target mg_soundgen
soundgen=$(realpath "$HOST_BUILD_DIR/tools/sounds/mg_soundgen")

cmake -S . -B "$ARM_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DMG_BUILD_BENCH=OFF \
  -DMG_HOST_SOUNDGEN="$soundgen" -DMG_ANDROID_GLUE=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$ARM_BUILD_DIR" -j"$JOBS"
# Every test program and the game run under the emulator (the toolchain file names it for
# gtest discovery and ctest, and tests/CMakeLists.txt hands it to tests/scripts/run.sh).
# A hung test fails after TEST_TIMEOUT seconds (the slowest takes some 45 s under the emulator).
ctest --test-dir "$ARM_BUILD_DIR" --output-on-failure -j"$JOBS" --timeout "${TEST_TIMEOUT:-600}" "$@"
