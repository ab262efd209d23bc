#!/usr/bin/env bash
# A conversation that ends with «пока»: the window drifts away, the program
# ends by itself, and the log holds one block with what was said.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

start_xvfb
prepare_work
start_app

say 'привет'
say 'как дела'
say 'пока'
# 80 ticks of at least 10 ms, and some slack for a slow (sanitizer) build.
expect_exit_within 15

[ "$(log_blocks)" -eq 1 ] || fail "log blocks: $(log_blocks)"
dump Log.Brimox >"$E2E_DIR/log.txt"
grep -qx -- "$(printf -- '-%.0s' $(seq 80))" "$E2E_DIR/log.txt" || fail "no line of 80 hyphens"
grep -q '^                      Дата - .*   |   Время -[0-9]' "$E2E_DIR/log.txt" || fail "no date line"
users=$(grep '^USER:     ' "$E2E_DIR/log.txt")
expected=$'USER:     Привет.\nUSER:     Как дела.\nUSER:     Пока.'
[ "$users" = "$expected" ] || fail "user lines in the log: $users"
[ "$(grep -c '^CPU:     ' "$E2E_DIR/log.txt")" -eq 3 ] || fail "expected three replies in the log"
# The transcript is the last thing before the closing line.
tail -n 2 "$E2E_DIR/log.txt" | head -n 1 | grep -q '^CPU:     ' || fail "the block does not end with the farewell's reply"
echo "ok"
