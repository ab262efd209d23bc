#!/usr/bin/env bash
# Runs the engine benchmarks and prints their table: bench/engine/run.sh BUILD_DIR
# (a Release build configured with -DBESEDKA_BUILD_BENCH=ON).
set -euo pipefail
build=$(cd "${1:-build/bench}" && pwd)
bench="$build/bench/engine/besedka_engine_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DBESEDKA_BUILD_BENCH=ON" >&2; exit 1; }

out=$(mktemp)
context=$(mktemp)
trap 'rm -f "$out" "$context"' EXIT
if ! "$bench" --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>"$context"; then
  cat "$context" >&2
  exit 1
fi
grep -E '^(Run on|Load Average)' "$context" || true
echo

python3 - "$out" <<'PY'
import json, re, sys

runs = {}
errors = []
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("error_occurred"):
        errors.append(f"{b['name']}: {b.get('error_message', '')}")
    if b.get("aggregate_name") != "median":
        continue
    parts = re.match(r"BM_(\w+)/(\d+)(?:/(\d+))?/", b["run_name"])
    name, keys, variant = parts.group(1), int(parts.group(2)), parts.group(3)
    runs[(name, keys, variant)] = b

TARGETS = {
    ("LearningTurn", 100000, None): 250.0,
    ("KeyScan", 100000, "0"): 5.0,
    ("KeyScan", 100000, "1"): 5.0,
}
LABEL = {
    "LearningTurn": "learning turn",
    "KeyScan": "key scan, 255 chars",
    "PhraseBaseLoad": "phrase-base load",
    "PhraseBaseSave": "phrase-base save",
}

def what(name, variant):
    if name == "KeyScan":
        return LABEL[name] + (", sentences" if variant == "1" else ", no end marks")
    return LABEL[name]

rows = []
for (name, keys, variant), b in runs.items():
    target = TARGETS.get((name, keys, variant))
    verdict = ""
    if target is not None:
        ok = b["real_time"] <= target
        verdict = ("ok" if ok else "OVER") + f" (<= {target:g} ms)"
    extra = ""
    if "rtf_MB" in b:
        extra = f"{b['rtf_MB']:.1f} MB RTF"
    rows.append((what(name, variant), f"{keys:,}", f"{b['real_time']:.3f}",
                 f"{b['cpu_time']:.3f}", extra, verdict))

head = ("benchmark", "keys", "median ms", "cpu ms", "phrase base", "target")
widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
fmt = "  ".join("{:<%d}" % w if i in (0, 4, 5) else "{:>%d}" % w for i, w in enumerate(widths))
print(fmt.format(*head))
print(fmt.format(*("-" * w for w in widths)))
for r in rows:
    print(fmt.format(*r))

for error in errors:
    print("ERROR", error)

print()
for name, variant in (("LearningTurn", None), ("KeyScan", "0")):
    small, large = runs.get((name, 1000, variant)), runs.get((name, 100000, variant))
    if small and large:
        growth = large["real_time"] / small["real_time"]
        ok = growth <= 100 * 1.25
        print(f"{what(name, variant)}: x{growth:.1f} time for x100 keys "
              f"({'no faster than the size' if ok else 'FASTER than the size'})")
# A missed target is shown in the table; only a benchmark error fails the run.
sys.exit(1 if errors else 0)
PY
