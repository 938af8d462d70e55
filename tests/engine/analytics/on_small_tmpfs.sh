#!/usr/bin/env bash
# Runs a test program with MG_SMALL_TMPFS set to a 64 KB tmpfs of its own and MG_READ_ONLY_TMPFS
# to a read-only one, mounted in a private mount namespace (unshare: root, or an unprivileged user
# namespace). Where neither is to be had the program runs without them and the tests that need
# them report themselves skipped.
# Usage: on_small_tmpfs.sh PROGRAM [ARGS...]
set -uo pipefail
if unshare -rm true 2>/dev/null; then
  exec unshare -rm bash -c 'd=$(mktemp -d) && r=$(mktemp -d) &&
    mount -t tmpfs -o size=64k mg-small "$d" && mount -t tmpfs -o ro,size=4k mg-ro "$r" &&
    MG_SMALL_TMPFS=$d MG_READ_ONLY_TMPFS=$r exec "$@"' _ "$@"
fi
exec "$@"
