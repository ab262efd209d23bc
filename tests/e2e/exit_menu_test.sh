#!/usr/bin/env bash
# "Выход" chosen in the menu with the keyboard writes one log block and ends
# the program.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

start_xvfb
prepare_work
start_app

say 'привет'
# Alt alone puts the menu bar in keyboard mode; Down opens "Система" on its
# first item, a second Down skips the separator to "Выход".
xdotool key alt
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Return
expect_exit_within 10

[ "$(log_blocks)" -eq 1 ] || fail "log blocks: $(log_blocks)"
[ "$(dump Log.Brimox | grep -c '^USER:     Привет\.$')" -eq 1 ] || fail "the phrase is not in the log"
echo "ok"
