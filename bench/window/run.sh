#!/usr/bin/env bash
# Figures of the real window under Xvfb: time from start to the window shown,
# resident memory after start, CPU use over 30 idle seconds.
#   bench/window/run.sh BUILD_DIR        (a Release build of besedka)
# Targets: shown within 300 ms, at most 60 MB resident, at most 1 % of one
# core while idle.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
besedka="$build/app/besedka"
sample="$here/../../data/Base"
runs=${BENCH_WINDOW_RUNS:-5}
idle_seconds=${BENCH_WINDOW_IDLE_SECONDS:-30}
title='^Беседка v1\.35$'

[ -x "$besedka" ] || { echo "no $besedka: build the window first" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/besedka-bench-XXXXXX")
xvfb_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '\n' <"$tmp/display")"
# A desktop's X server has long been running: let this one do its one-time
# work for a first client (compiling the key map) before anything is timed.
xdotool getmouselocation >/dev/null
mkdir -p "$tmp/work"
cp -r "$sample" "$tmp/work/Base"

now_ns() { date +%s%N; }

# Starts besedka and prints the milliseconds until its window is mapped.
start_and_time() {
  local start end
  start=$(now_ns)
  (cd "$tmp/work" && exec "$besedka") >/dev/null 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    kill -0 "$app_pid" 2>/dev/null || { echo "besedka ended at start" >&2; exit 1; }
  done
  end=$(now_ns)
  echo $(((end - start) / 1000000))
}

stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

times=()
for _ in $(seq "$runs"); do
  times+=("$(start_and_time)")
  stop_app
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
slowest=$(echo "$sorted" | tail -n1)
echo "start to window shown: median ${median} ms, slowest ${slowest} ms over $runs starts (target 300 ms)"
echo "  each start: ${times[*]} ms"

start_and_time >/dev/null
sleep 1  # the loading step has run
rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
echo "resident memory after start: $((rss_kb / 1024)) MB ($rss_kb kB) (target 60 MB)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
sleep "$idle_seconds"
after=$(cpu_ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" \
  'BEGIN {printf "CPU use while idle: %.2f %% of one core over %d s (target 1 %%)\n", 100 * t / hz / s, s}'
stop_app
