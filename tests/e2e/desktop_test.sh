#!/usr/bin/env bash
# The window on a desktop with a window manager: its frame is centred, and the
# farewell drift is exact while the X server is kept busy (screenshots in a
# loop): every step the frame really took goes up and left, never back, and
# it reaches the full drift, 3 pixels left and 2 up per tick.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

# Room enough that the drift stays on the screen, where no window manager has
# a say in it.
start_xvfb 1600x900
start_wm
prepare_work
start_app

frame() { "$X_HELPER" frame "$WINDOW"; }
centred() {
  local x y w h screen_w screen_h
  read -r x y w h screen_w screen_h < <(frame)
  local dx=$((2 * x + w - screen_w)) dy=$((2 * y + h - screen_h))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
read -r _ _ frame_w frame_h _ < <(frame)
[ "$frame_w" -gt 624 ] && [ "$frame_h" -gt 380 ] || fail "no frame around the window: $(frame)"
wait_until 10 "the frame to be centred (now $(frame))" centred

say 'привет'

start_busy_x
"$X_HELPER" track "$WINDOW" 90 >"$E2E_DIR/track.txt" &
track_pid=$!
HELPER_PIDS+=("$track_pid")
tracking() { [ -s "$E2E_DIR/track.txt" ]; }
wait_until 10 "the tracker" tracking

say 'пока'
expect_exit_within 60
stop_busy_x
# The tracker ends when the frame goes.
wait "$track_pid" || true

# x y width height of the frame: first as it was, then after each change.
awk '
  NR == 1 { x0 = $1; y0 = $2 }
  NR > 1 && ($1 > x || $2 > y) { printf "moved back at line %d: %s\n", NR, $0; bad = 1 }
  # Below a few dozen pixels the window manager has its own rules for a frame.
  NR > 1 && (($3 > w && w > 40) || ($4 > h && h > 40)) { printf "grew at line %d: %s\n", NR, $0; bad = 1 }
  { x = $1; y = $2; w = $3; h = $4 }
  END {
    dx = x0 - x; dy = y0 - y
    # Tick 79 is the last step shown; the 80th may come before the window goes.
    if (!((dx == 237 && dy == 158) || (dx == 240 && dy == 160))) {
      printf "drifted %d left and %d up\n", dx, dy; bad = 1
    }
    exit bad
  }' "$E2E_DIR/track.txt" >"$E2E_DIR/drift.txt" || fail "$(cat "$E2E_DIR/drift.txt")"
echo "ok"
