#!/usr/bin/env bash
# Runs every benchmark and prints its figures: bench/run-all.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build/bench}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for part in storage engine tools window; do
  if [ -x "$here/$part/run.sh" ]; then
    echo "== $part =="
    "$here/$part/run.sh" "$build"
    echo
  fi
done
