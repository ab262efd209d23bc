#!/usr/bin/env bash
# The installer under wine, as a user meets it: installed silently (/S) into
# Program Files; the Start-menu entry's target started with its arguments in
# its working folder shows the window on the user's own data, which the first
# start fills from the installed sample; the silent uninstall removes the
# program and its entry and leaves the user's data.
# Expects INSTALLER, SHORTCUT_INFO, WINE, WINEPREFIX, X_HELPER and SAMPLE_BASE.
set -euo pipefail
: "${INSTALLER:?}" "${SHORTCUT_INFO:?}" "${WINE:?}" "${WINEPREFIX:?}" "${X_HELPER:?}" "${SAMPLE_BASE:?}"

readonly TITLE='^Беседка v1\.35$'
work=$(mktemp -d "${TMPDIR:-/tmp}/besedka-installer-XXXXXX")
XVFB_PID=
APP_PID=
cleanup() {
  [ -z "$APP_PID" ] || kill "$APP_PID" 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
unix_path() { winepath -u "$1" 2>/dev/null; }
wait_for() {  # wait_for SECONDS WHAT COMMAND...
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# The run's display (wine's desktop process stays on the display it first
# met), or a private one started before any wine program.
if [ -n "${BESEDKA_WINE_DISPLAY:-}" ]; then
  export DISPLAY=$BESEDKA_WINE_DISPLAY
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  XVFB_PID=$!
  wait_for 10 "Xvfb" test -s "$work/display"
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
fi

installed="$WINEPREFIX/drive_c/Program Files/Besedka"
user_data=$(unix_path "$("$WINE" cmd /c 'echo %APPDATA%' | tr -d '\r')\\Besedka")
rm -rf "$installed" "$user_data"

"$WINE" "$INSTALLER" /S
for file in besedka.exe besedka-tty.exe besedka-base.exe Qt6Core.dll platforms/qwindows.dll \
            Base/Words.Dat uninstall.exe; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done

# The Start-menu entry for all users, read by Windows' own shell link object.
link='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Беседка.lnk'
[ -f "$(unix_path "$link")" ] || fail "no Start-menu entry"
mapfile -t entry < <("$WINE" "$SHORTCUT_INFO" "$link" | tr -d '\r')
[ "${entry[0]}" = 'C:\Program Files\Besedka\besedka.exe' ] || fail "entry target: ${entry[0]}"
[ "${entry[1]}" = '--user-data' ] || fail "entry arguments: ${entry[1]}"

# As the Start menu starts it: the entry's target, arguments and folder.
(cd "$(unix_path "${entry[2]}")" && exec "$WINE" "$(unix_path "${entry[0]}")" "${entry[1]}") \
  >"$work/app.log" 2>&1 &
APP_PID=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$TITLE" | head -n1) ||
  fail "no window appeared: $(cat "$work/app.log")"
for file in "$SAMPLE_BASE"/*; do
  cmp -s "$file" "$user_data/Base/$(basename "$file")" || fail "not copied: $(basename "$file")"
done
"$X_HELPER" close "$window"
wait_for 20 "the window to close" bash -c "! kill -0 $APP_PID 2>/dev/null"
APP_PID=

"$WINE" "$installed/uninstall.exe" /S
# The uninstaller goes on in a copy of itself: wait for it to finish.
wait_for 60 "the uninstaller" bash -c "[ ! -e '$installed' ]"
[ ! -e "$(unix_path "$link")" ] || fail "the Start-menu entry is still there"
[ -f "$user_data/Base/Words.Dat" ] || fail "the uninstaller took the user's data"
if "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Besedka' \
     >/dev/null 2>&1; then
  fail "the uninstall entry is still registered"
fi
echo "ok: installed, started from its entry, uninstalled; $(du -k "$INSTALLER" | cut -f1) KB"
