#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format, naming each file and line.
# Fix with: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/setup.sh installs it)"; exit 1; }
git ls-files -z '*.h' '*.cpp' | xargs -0 -r -P "$(nproc)" -n 50 clang-format --dry-run -Werror --style=file
