#!/usr/bin/env bash
# Test names must not change from one build to the next: a case shown as its bytes ("24-byte
# object <...>") carries pointers and padding, so every build lists different tests. Give the
# case a PrintTo and the table a name generator (tests/kit/param_name.h).
set -euo pipefail
build=${1:?usage: check_test_names.sh <build dir>}
listing=$(ctest --test-dir "$build" -N)
if bad=$(grep -E -- '-byte object|GetParam\(\) = 0x' <<<"$listing"); then
  echo "test names that change with every build:"
  echo "$bad"
  exit 1
fi
echo "$(grep -c 'Test *#' <<<"$listing") test names, none shown as bytes"
