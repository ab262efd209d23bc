#!/usr/bin/env bash
# Runs the tests of a Windows build tree under wine:
#   scripts/test-windows.sh BUILD_DIR [ctest arguments...]
# The tree's own wine prefix is made on first use; one wineserver serves the
# whole run (starting one per test program would cost seconds each) and is
# stopped at the end, whatever the outcome.
set -euo pipefail
build=$(cd "$1" && pwd)
shift

export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the wine prefix $WINEPREFIX (once per build tree)"
  if ! wine wineboot --init >"$build/wineboot.log" 2>&1; then
    cat "$build/wineboot.log" >&2
    exit 1
  fi
  wineserver --wait
fi

# One X display for the run, before any wine program starts: wine's desktop
# process, shared by all programs of the server, stays on the display it
# first met, so the window tests use this one in turn.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$display_file")" BESEDKA_WINE_DISPLAY=":$(tr -d '\n' <"$display_file")"
rm -f "$display_file"

# Fails when a server for this prefix runs already; that one serves as well.
wineserver --persistent 2>/dev/null || true
trap 'wineserver --kill 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
# The first program of a server starts wine's own services, which live on
# and would hold the output pipes of whichever test started them: start them
# here, with nothing to hold.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
cd "$build"
ctest --output-on-failure "$@"
