#!/usr/bin/env bash
# Builds the Android APK (debug unless BUILD=release) on a machine with the Android SDK and NDK;
# see docs/android.md for the versions and what each step is for.
#  1. Fetches the release sources of SDL2 (its Java activity and its native library), Bullet,
#     nlohmann/json and stb into android/deps/ (not committed), once.
#  2. Builds the generators natively in build/ and runs them, so assets/ holds the sounds and
#     meshes the APK packs; the NDK build is given the native sound generator.
#  3. Runs Gradle in android/, which builds libmain.so through the repository's CMake.
set -euo pipefail
cd "$(dirname "$0")/.."

SDL_VERSION=2.26.5
BULLET_VERSION=3.24
JSON_VERSION=3.11.2
STB_COMMIT=8b5f1f37b5b75829fc72d38e7b5d4bcbf8a26d55
DEJAVU_VERSION=2.37

: "${ANDROID_HOME:?set ANDROID_HOME to the Android SDK (see docs/android.md)}"
command -v gradle >/dev/null || { echo "gradle (8.2 or later) is needed on PATH"; exit 1; }

deps=android/deps
mkdir -p "$deps"
fetch() {  # fetch URL DIR: unpacks the archive at URL into $deps/DIR, unless already there
  local url=$1 dir=$2
  [ -d "$deps/$dir" ] && return
  echo "Fetching $url"
  local tmp
  tmp=$(mktemp -d)
  curl -fsSL "$url" -o "$tmp/archive"
  mkdir "$tmp/x"
  tar -xf "$tmp/archive" -C "$tmp/x"
  mv "$tmp/x"/* "$deps/$dir"
  rm -rf "$tmp"
}
fetch "https://github.com/libsdl-org/SDL/releases/download/release-$SDL_VERSION/SDL2-$SDL_VERSION.tar.gz" SDL2
fetch "https://github.com/bulletphysics/bullet3/archive/refs/tags/$BULLET_VERSION.tar.gz" bullet3
fetch "https://github.com/nlohmann/json/releases/download/v$JSON_VERSION/json.tar.xz" json
fetch "https://github.com/nothings/stb/archive/$STB_COMMIT.tar.gz" stb
fetch "https://github.com/dejavu-fonts/dejavu-fonts/releases/download/version_${DEJAVU_VERSION//./_}/dejavu-fonts-ttf-$DEJAVU_VERSION.tar.bz2" dejavu
# Debian splits stb_vorbis into a header and a library; the engine includes the header.
[ -f "$deps/stb/stb_vorbis.h" ] ||
  printf '#define STB_VORBIS_HEADER_ONLY\n#include "stb_vorbis.c"\n' >"$deps/stb/stb_vorbis.h"
mkdir -p "$deps/fonts"
cp "$deps/dejavu/ttf/DejaVuSans.ttf" "$deps/fonts/DejaVuSans.ttf"

# SDL's Java side, from the same release as its native library.
java=android/app/src/main/java/org/libsdl/app
mkdir -p "$java"
cp "$deps/SDL2/android-project/app/src/main/java/org/libsdl/app/"*.java "$java/"

# The generators run here, natively.
BUILD_DIR=${HOST_BUILD_DIR:-build-host-tools}  # its own, so build/ keeps its tests
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMG_BUILD_TESTS=OFF \
  -DMG_BUILD_BENCH=OFF ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" --target mg_sounds render_meshes
soundgen=$(realpath "$BUILD_DIR/tools/sounds/mg_soundgen")

cd android
if [ "${BUILD:-debug}" = release ]; then task=assembleRelease; else task=assembleDebug; fi
gradle --no-daemon "$task" -PmgHostSoundgen="$soundgen"
find app/build/outputs/apk -name '*.apk' -print
