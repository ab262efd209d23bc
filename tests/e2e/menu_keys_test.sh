#!/usr/bin/env bash
# The keyboard after a menu: once a menu opened with the mouse is closed with
# one Escape, a phrase typed next reaches the input line (the menu bar does
# not keep the keyboard), and Enter sends it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

start_xvfb
start_wm
prepare_work
# As in window_test.sh: the phrase is learned as a new key when it is sent.
put_lines Words.Dat 'Фразы'
put_lines W2.Dat 'Понятно.' 'Привет.'
start_app

# The program's visible windows: the main window, and a menu while one is open.
windows() { xdotool search --onlyvisible --classname besedka 2>/dev/null | wc -l; }
menu_open() { [ "$(windows)" -gt 1 ]; }
menu_closed() { [ "$(windows)" -eq 1 ]; }
# "Система" drawn in the highlight colour (blue) rather than on grey.
highlighted() {
  local blueness
  blueness=$(import -window "$WINDOW" -crop 40x10+8+4 +repage -format '%[fx:mean.b-mean.r]' info: 2>/dev/null) ||
    return 1
  awk -v b="$blueness" 'BEGIN {exit !(b > 0.2)}'
}
plain() { ! highlighted; }

xdotool mousemove --window "$WINDOW" 30 8 click 1
wait_until 10 "the menu to open" menu_open
highlighted || fail "the open menu's title is not highlighted: the check would prove nothing"
xdotool key Escape
wait_until 10 "the menu to close" menu_closed
wait_until 10 "the menu bar to let go of the keyboard" plain

xdotool type --delay 40 'привет'
sleep 0.2
xdotool key Return
learned() { dump Words.Dat | grep -qx 'ПРИВЕТ.^'; }
wait_until 10 "the phrase typed after the menu to be sent and learned" learned

"$X_HELPER" close "$WINDOW"
expect_exit_within 10
echo "ok"
