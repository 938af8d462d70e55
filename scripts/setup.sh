#!/usr/bin/env bash
# Installs the Debian packages the build needs (when root or with sudo), then configures and
# builds into build/. Sourced by play.sh and test.sh so both start from the same set-up.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev libsdl2-dev libgles-dev libegl-dev
  libstb-dev libvorbis-dev libpng-dev python3-matplotlib fonts-dejavu-core xvfb xauth python3
  clang-format libcurl4-openssl-dev libimgui-dev xdotool
)
# scripts/test-arm64.sh derives its cross packages from this list.
if [ "${1:-}" = --list-packages ]; then printf '%s\n' "${PACKAGES[@]}"; exit 0; fi

scripts/install_packages.sh "${PACKAGES[@]}"

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
