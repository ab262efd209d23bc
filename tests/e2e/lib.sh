# shellcheck shell=bash
# Shared steps of the end-to-end runs: a private Xvfb, a working folder with
# a copy of the sample base, the real besedka started in it, and its window.
# Expects BESEDKA, BESEDKA_BASE, X_HELPER and SAMPLE_BASE in the environment
# (tests/e2e/CMakeLists.txt sets them).
set -euo pipefail

: "${BESEDKA:?path of the besedka program}"
: "${BESEDKA_BASE:?path of the besedka-base tool}"
: "${X_HELPER:?path of the x_helper tool}"
: "${SAMPLE_BASE:?path of data/Base}"

readonly TITLE='^Беседка v1\.35$'
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/besedka-e2e-XXXXXX")
WORK="$E2E_DIR/work"
XVFB_PID=
WM_PID=
APP_PID=
WINDOW=
HELPER_PIDS=()

# The sanitizer build's leak report at exit would be about Qt's and X's
# caches, not about us; the unit tests check our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

cleanup() {
  rm -f "$E2E_DIR/busy"
  for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then kill "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_DIR"
}
trap cleanup EXIT

# Reports a failure; with E2E_KEEP set, the folder stays, with a screenshot.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_KEEP:-}" ]; then
    [ -n "$WINDOW" ] && import -window root "$E2E_DIR/fail.png" 2>/dev/null
    echo "kept $E2E_DIR" >&2
  fi
  exit 1
}

# Starts Xvfb on a free display and exports DISPLAY once it is ready. The
# server must not reset when its last client leaves, or it would forget the
# key map set up here before the program connects.
#   start_xvfb [WIDTHxHEIGHT]      (1024x768 by default)
start_xvfb() {
  local display_file="$E2E_DIR/display"
  if [ -n "${BESEDKA_WINE_DISPLAY:-}" ]; then
    # Under wine, the display of the whole run: wine's desktop process,
    # shared by all its programs, stays on the display it first met.
    export DISPLAY=$BESEDKA_WINE_DISPLAY
    setxkbmap -layout "${E2E_KEYBOARD_LAYOUT:-us}"
    return
  fi
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$display_file" 2>"$E2E_DIR/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  [ -s "$display_file" ] || fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
  export DISPLAY=":$(tr -d '\n' <"$display_file")"
  if [ -n "${E2E_KEYBOARD_LAYOUT:-}" ]; then
    # A program that reads the keyboard layout once as a whole (a Windows
    # program under wine) needs a real layout that holds the letters.
    setxkbmap -layout "$E2E_KEYBOARD_LAYOUT"
  else
    "$X_HELPER" cyrillic-keys
  fi
}

# Starts openbox, a window manager as on a real desktop: it frames the window,
# places and focuses it, and reports its moves late when it is busy.
start_wm() {
  openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
  WM_PID=$!
  wait_until 30 "the window manager" wm_running
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Keeps the X server busy, as a desktop's other programs do: screenshots of
# the whole screen in a loop, until stop_busy_x.
start_busy_x() {
  touch "$E2E_DIR/busy"
  (while [ -e "$E2E_DIR/busy" ]; do import -window root png:- >/dev/null 2>&1 || true; done) &
  HELPER_PIDS+=($!)
}
stop_busy_x() { rm -f "$E2E_DIR/busy"; }

# A working folder holding a copy of the sample base.
prepare_work() {
  mkdir -p "$WORK"
  cp -r "$SAMPLE_BASE" "$WORK/Base"
}

# Replaces Base/<file> with the given lines (UTF-8 here, Windows-1251 there).
put_lines() {
  local file=$1
  shift
  printf '%s\n' "$@" | "$BESEDKA_BASE" import - "$WORK/Base/$file" >/dev/null
}

# The lines of Base/<file> in UTF-8.
dump() { "$BESEDKA_BASE" dump "$WORK/Base/$1"; }

# Starts besedka in the working folder and waits for its window.
start_app() {
  (cd "$WORK" && exec "$BESEDKA") >"$E2E_DIR/app.log" 2>&1 &
  APP_PID=$!
  WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "$TITLE" | head -n1) ||
    fail "no window appeared: $(cat "$E2E_DIR/app.log")"
  # The input line is locked until the loading step has counted the phrase
  # base; keys typed before that are refused, as they should be.
  wait_until 30 "the loading step" loaded
  # Without a window manager, give the window the keyboard focus ourselves.
  xdotool windowfocus --sync "$WINDOW"
  wait_until 10 "the window to take the focus" focused
  sleep 0.2
}

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ]; }

# The count of learned phrases in the status bar's second panel shows that
# loading is done: look for its dark text pixels there.
loaded() {
  local height
  height=$(xwininfo -id "$WINDOW" | awk '/Height:/ {print $2}')
  local darkest
  darkest=$(import -window "$WINDOW" -crop "300x13+200+$((height - 16))" +repage \
    -format '%[fx:minima.intensity]' info: 2>/dev/null) || return 1
  awk -v d="$darkest" 'BEGIN {exit !(d < 0.3)}'
}

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 20))
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  fail "timed out waiting for $what"
}

# Types a phrase into the input line and sends it with Insert.
say() {
  xdotool type --delay 40 "$1"
  sleep 0.2
  xdotool key Insert
  sleep 0.3
}

app_running() { kill -0 "$APP_PID" 2>/dev/null; }
app_ended() { ! app_running; }

# Waits for the program to end and checks that it ended well.
expect_exit_within() {
  wait_until "$1" "besedka to end" app_ended
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq 0 ] || fail "besedka ended with status $status: $(cat "$E2E_DIR/app.log")"
}

# Lines of the 53 equals signs that close each block of the log.
log_blocks() { dump Log.Brimox | grep -c '^=====================================================$' || true; }
