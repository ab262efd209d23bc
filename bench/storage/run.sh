#!/usr/bin/env bash
# Load and save throughput of a 100,000-key phrase base beside unrtf's on the
# same file: bench/storage/run.sh BUILD_DIR
# (a Release build configured with -DBESEDKA_BUILD_BENCH=ON).
set -euo pipefail
build=$(cd "${1:-build/bench}" && pwd)
bench="$build/bench/storage/besedka_storage_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DBESEDKA_BUILD_BENCH=ON" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-sample="$work/Words.Dat"
if ! "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
     --benchmark_out="$work/out.json" --benchmark_out_format=json >/dev/null 2>"$work/context"; then
  cat "$work/context" >&2
  exit 1
fi
grep -E '^(Run on|Load Average)' "$work/context" || true
echo

python3 - "$work/out.json" "$work/Words.Dat" <<'PY'
import json, os, resource, shutil, subprocess, sys, time

runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit(f"{b['name']}: {b.get('error_message', '')}")
    if b.get("aggregate_name") == "median":
        runs[b["run_name"].split("/")[0]] = b

sample = sys.argv[2]
mb = os.path.getsize(sample) / 1e6

def ours(name):
    b = runs[name]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return mb / (b["real_time"] * scale), mb / (b["cpu_time"] * scale)

unrtf = None
if shutil.which("unrtf"):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run(["unrtf", "--text", sample], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    unrtf = (mb / wall, mb / cpu)

print(f"phrase base: 100,000 key lines, {mb:.1f} MB of RTF")
print(f"{'':26}{'MB/s wall':>12}{'MB/s cpu':>12}")
rows = [("load (LoadFromFile)", ours("BM_Load")),
        ("  into a list holding it", ours("BM_Reload")), ("save (SaveToFile)", ours("BM_Save")),
        ("  RTF read alone", ours("BM_ParseRtf")), ("  RTF write alone", ours("BM_WriteRtf")),
        ("  file read alone", ours("BM_ReadFileAlone")),
        ("  file write+flush alone", ours("BM_WriteFileAlone"))]
if unrtf:
    rows.append(("unrtf --text", unrtf))
for label, (wall, cpu) in rows:
    print(f"{label:26}{wall:12.1f}{cpu:12.1f}")
print()
load, save = ours("BM_Load"), ours("BM_Save")
if unrtf:
    ratio = [load[i] / unrtf[i] for i in range(2)]
    verdict = "ok" if ratio[0] >= 25 else "BELOW TARGET"
    print(f"load / unrtf: {ratio[0]:.0f}x wall, {ratio[1]:.0f}x cpu "
          f"(target >= 25x, aim 50x): {verdict}")
else:
    print("unrtf is not installed: no comparison")
ratio = [save[i] / load[i] for i in range(2)]
verdict = ("ok" if ratio[0] >= 1 else
           "ok in cpu, SLOWER in wall time (the disk flush)" if ratio[1] >= 1 else
           "SLOWER THAN LOAD")
print(f"save / load: {ratio[0]:.2f}x wall, {ratio[1]:.2f}x cpu (target >= 1x): {verdict}")
floor = ours("BM_WriteFileAlone")[0]
print(f"  (a save waits for its bytes to reach the disk; writing and flushing them alone: "
      f"{floor:.0f} MB/s here)")
PY
