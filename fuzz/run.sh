#!/usr/bin/env bash
# Runs the loader fuzzer: fuzz/run.sh BUILD_DIR SECONDS
# The corpus grows in BUILD_DIR/fuzz/corpus, seeded from the test fixtures;
# crashes and hangs are written to BUILD_DIR/fuzz/artifacts.
set -euo pipefail
build=$(cd "${1:-build/fuzz}" && pwd)
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
fuzzer="$build/fuzz/fuzz_loader"
corpus="$build/fuzz/corpus"
artifacts="$build/fuzz/artifacts"
mkdir -p "$corpus" "$artifacts"
cp -n "$here"/../tests/storage/fixtures/* "$corpus"/ 2>/dev/null || true
exec "$fuzzer" "$corpus" -dict="$here/rtf.dict" -artifact_prefix="$artifacts/" \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1
