#!/usr/bin/env bash
# The installed window started as the applications menu starts it: the
# desktop entry's Exec line, from the home folder. It opens on the user's own
# data (the loading step counts its phrase base), learns into it, and shows
# its icon; without its sample it reports that in an error box.
source "$(dirname "$0")/lib.sh"

desktop="$INSTALL_DATA/applications/$APP_ID.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -n "$exec_line" ] || fail "no Exec line in $desktop"

start_xvfb
fresh_home
# The user's own phrase base (its header only) and statement replies that
# hold the phrase to be said; the rest comes from the installed sample on
# this first start.
mkdir -p "$WORK/Base"
put_lines Words.Dat 'Фразы'
put_lines W2.Dat 'Понятно.' 'Привет.'

# A menu runs the Exec line's words with the program found on PATH.
read -r -a command <<<"$exec_line"
(cd "$HOME" && PATH="$INSTALL_BIN:$PATH" exec "${command[@]}") >"$E2E_DIR/app.log" 2>&1 &
APP_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "$TITLE" | head -n1) ||
  fail "no window appeared: $(cat "$E2E_DIR/app.log")"
wait_until 30 "the loading step" loaded
[ -f "$WORK/Base/Pause.Dat" ] || fail "the sample was not copied to $WORK"
xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (16 x 16)' || fail "the window has no icon"

xdotool windowfocus --sync "$WINDOW"
wait_until 10 "the window to take the focus" focused
sleep 0.2
say 'привет'
learned() { dump Words.Dat | grep -qx 'ПРИВЕТ.^'; }
wait_until 5 "the user's phrase base to learn «ПРИВЕТ.»" learned
[ ! -e "$HOME/Base" ] || fail "a Base was made in the home folder"

"$X_HELPER" close "$WINDOW"
expect_exit_within 10

# An installation that lacks its sample: an error box instead of the window,
# and the program ends once it is dismissed.
mkdir -p "$E2E_DIR/moved/bin"
cp "$INSTALL_BIN/besedka" "$E2E_DIR/moved/bin/"
fresh_home
(cd "$HOME" && exec "$E2E_DIR/moved/bin/besedka" --user-data) >"$E2E_DIR/app.log" 2>&1 &
APP_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Besedka$' | head -n1) ||
  fail "no error box: $(cat "$E2E_DIR/app.log")"
grep -qF "besedka: Cannot open folder $E2E_DIR/moved/share/besedka/Base." "$E2E_DIR/app.log" ||
  fail "message: $(cat "$E2E_DIR/app.log")"
xdotool windowfocus --sync "$WINDOW" key Return
wait_until 10 "besedka to end" app_ended
status=0
wait "$APP_PID" || status=$?
APP_PID=
[ "$status" -eq 1 ] || fail "ended with status $status after the error box"
echo ok
