#!/usr/bin/env bash
# Runs a test program with MG_SMALL_TMPFS set to a 64 KB tmpfs of its own, mounted in a private
# mount namespace (unshare: root, or an unprivileged user namespace). Where neither is to be had
# the program runs without it and its full-disk test reports itself skipped.
# Usage: on_small_tmpfs.sh PROGRAM [ARGS...]
set -uo pipefail
if unshare -rm true 2>/dev/null; then
  exec unshare -rm bash -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k mg-small "$d" &&
    MG_SMALL_TMPFS=$d exec "$@"' _ "$@"
fi
exec "$@"
