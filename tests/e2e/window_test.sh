#!/usr/bin/env bash
# The real window under Xvfb: its size, a Cyrillic phrase typed and sent
# with Insert that the program learns, and the close box, which writes no log.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

start_xvfb
prepare_work
# A phrase base with its header only and a statement list that already holds
# the phrase: the turn ends in the fallback reply and learns a new key.
put_lines Words.Dat 'Фразы'
put_lines W2.Dat 'Понятно.' 'Привет.'
cp "$WORK/Base/Log.Brimox" "$E2E_DIR/log-before"
start_app

# No window manager draws a frame: the X window is the client area plus the
# menu bar above it.
read -r width height < <(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
[ "$width" -eq 624 ] || fail "width $width, expected 624"
menu=$((height - 361))
[ "$menu" -ge 15 ] && [ "$menu" -le 40 ] || fail "height $height is not 361 plus a menu bar"

say 'привет'
learned() { dump Words.Dat | grep -qx 'ПРИВЕТ.^'; }
wait_until 5 "the phrase base to learn «ПРИВЕТ.»" learned
[ "$(dump Words.Dat | wc -l)" -eq 2 ] || fail "phrase base: $(dump Words.Dat)"

"$X_HELPER" close "$WINDOW"
expect_exit_within 10
cmp -s "$E2E_DIR/log-before" "$WORK/Base/Log.Brimox" || fail "the close box wrote the log"
echo "ok"
