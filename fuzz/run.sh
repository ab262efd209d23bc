#!/usr/bin/env bash
# Runs the fuzz targets one after the other: fuzz/run.sh BUILD_DIR SECONDS
# (SECONDS for each). Each corpus grows in BUILD_DIR/fuzz/corpus-TARGET,
# seeded from the test fixtures and the sample data; crashes and hangs are
# written to BUILD_DIR/fuzz/artifacts. Fails when either target found one.
set -euo pipefail
build=$(cd "${1:-build/fuzz}" && pwd)
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"
# A smaller quarantine than ASan's 256 MB keeps freed memory warm for reuse
# (a third more executions) and still catches a use after free within a run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"

# fuzz TARGET DICT MAX_LEN TIMEOUT: one target for the given time.
fuzz() {
  local target=$1 dict=$2 max_len=$3 timeout=$4
  "$build/fuzz/$target" "$build/fuzz/corpus-$target" -dict="$dict" \
    -artifact_prefix="$artifacts/$target-" -max_total_time="$seconds" -timeout="$timeout" \
    -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1
}

loader_corpus="$build/fuzz/corpus-fuzz_loader"
mkdir -p "$loader_corpus"
cp -n "$here"/../tests/storage/fixtures/*.* "$loader_corpus"/

# The engine's input: the eight files, each ended by the separator, then a
# script (see engine_fuzzer.cpp). Seeds: the sample base as delivered (its
# phrase base cut to 40 lines, so that the seed fits the length limit), and
# with RTF answer lists.
engine_corpus="$build/fuzz/corpus-fuzz_engine"
mkdir -p "$engine_corpus"
separator=$'\n--8<--\n'
script=$(printf '%s\n' "привет" "как дела?" "что нового" "/u" "новая фраза" "/i"$'\x5a' \
  "/e" "/c" "/n" "ещё одна фраза" "/r"$'\x02' "третья фраза" "пока" | iconv -f UTF-8 -t CP1251)
seed() {
  local name=$1 w1=$2 w2=$3
  {
    head -n 40 Words.Dat
    printf '%s' "$separator"
    for file in "$w1" "$w2" X.Dat Povtor.Dat BigString.Dat Pause.Dat Log.Brimox; do
      cat "$file"
      printf '%s' "$separator"
    done
    printf '%s\n' "$script"
  } >"$engine_corpus/$name"
}
(cd "$here/../data/Base" && seed seed-sample W1.Dat W2.Dat)
fixtures="$here/../tests/storage/fixtures"
(cd "$here/../data/Base" && seed seed-rtf "$fixtures/lo_from_txt.rtf" "$fixtures/handmade_unicode.rtf")
engine_dict="$build/fuzz/engine-and-rtf.dict"
cat "$here/engine.dict" "$here/rtf.dict" >"$engine_dict"

status=0
fuzz fuzz_loader "$here/rtf.dict" 65536 5 || status=1
# A run of the engine writes real files: it may take seconds on a busy machine.
fuzz fuzz_engine "$engine_dict" 16384 30 || status=1
exit $status
