#!/usr/bin/env bash
# besedka-base on a 100,000-key Base: check and stats, dump and export beside
# unrtf on the same file, and train on a 100,000-line dialogue:
# bench/tools/run.sh BUILD_DIR   (a Release build with -DBESEDKA_BUILD_BENCH=ON)
# TRAIN_LINES=N trains on the first N lines only (default: all 100,000).
set -euo pipefail
build=$(cd "${1:-build/bench}" && pwd)
bench="$build/bench/tools/besedka_tools_bench"
tool="$build/tools/besedka-base"
for program in "$bench" "$tool"; do
  [ -x "$program" ] || { echo "no $program: build with -DBESEDKA_BUILD_BENCH=ON" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-base="$work/data" --keys=100000 --lines=100000
if ! "$bench" --benchmark_out="$work/out.json" --benchmark_out_format=json >/dev/null \
     2>"$work/context"; then
  cat "$work/context" >&2
  exit 1
fi
grep -E '^(Run on|Load Average)' "$work/context" || true
echo

python3 - "$work" "$tool" "${TRAIN_LINES:-100000}" <<'PY'
import json, os, resource, shutil, statistics, subprocess, sys, time

work, tool, train_lines = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = os.path.join(work, "data")
words = os.path.join(data, "Base", "Words.Dat")

def timed(args, cwd=data, runs=1):
    """Median wall and CPU seconds of `runs` runs, output to /dev/null."""
    walls, cpus = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        result = subprocess.run(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        walls.append(time.monotonic() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        if result.returncode not in (0, 1):  # check finds problems: 1
            sys.exit(f"{' '.join(args)}: {result.stderr.decode()}")
    return statistics.median(walls), statistics.median(cpus)

analysis = None
for b in json.load(open(os.path.join(work, "out.json")))["benchmarks"]:
    if b["run_name"].startswith("BM_AnalysePhraseBase/100000") and b.get("aggregate_name") == "median":
        analysis = (b["real_time"] / 1e3, b["cpu_time"] / 1e3)

rows = [("analysis alone (check, stats)", analysis, "")]
rows.append(("check", timed([tool, "check"], runs=3), "about 1 s"))
rows.append(("stats", timed([tool, "stats"], runs=3), ""))
streams = {}
for label, args in (("dump", ["dump", "Base/Words.Dat"]),
                    ("export --json", ["export", "--json", "Base/Words.Dat"]),
                    ("export --csv", ["export", "--csv", "Base/Words.Dat"])):
    streams[label] = timed([tool] + args, runs=5)
    rows.append((label + " > /dev/null", streams[label], ">= 25 x unrtf"))
unrtf = None
if shutil.which("unrtf"):
    unrtf = timed(["unrtf", "--text", words])
    rows.append(("unrtf --text > /dev/null", unrtf, ""))

dialogue = os.path.join(work, "dialogue.txt")
if train_lines < 100000:
    with open(os.path.join(data, "dialogue.txt")) as source, open(dialogue + ".part", "w") as part:
        kept = 0
        for line in source:
            part.write(line)
            kept += line.strip() != ""
            if kept >= train_lines:
                break
    dialogue += ".part"
else:
    shutil.copy(os.path.join(data, "dialogue.txt"), dialogue)
fresh = os.path.join(work, "train")
shutil.copytree(os.path.join(data, "Base"), os.path.join(fresh, "Base"))
train = timed([tool, "train", dialogue], cwd=fresh)
rows.append((f"train {train_lines:,} lines", train, "reasonable"))

mb = os.path.getsize(words) / 1e6
print(f"Base: 100,000 keys, phrase base {mb:.1f} MB of RTF; "
      f"every dialogue line learns (no key is ever found in it)")
print(f"{'':32}{'wall s':>10}{'cpu s':>10}   target")
for label, (wall, cpu), target in rows:
    print(f"{label:32}{wall:10.3f}{cpu:10.3f}   {target}")
print()
print(f"check: {rows[1][1][0]:.2f} s wall, {rows[1][1][1]:.2f} s cpu (target about 1 s)")
if unrtf:
    for label, (wall, cpu) in streams.items():
        ratio = (unrtf[0] / wall, unrtf[1] / cpu)
        verdict = "ok" if ratio[0] >= 25 else "BELOW TARGET"
        print(f"{label}: {ratio[0]:.0f}x unrtf in wall time, {ratio[1]:.0f}x in cpu "
              f"(target >= 25x): {verdict}")
else:
    print("unrtf is not installed: no comparison")
print(f"train: {train_lines / train[0]:,.0f} lines/s wall, {train[0]:.0f} s for "
      f"{train_lines:,} lines on 100,000 keys")
PY
