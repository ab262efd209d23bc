#!/usr/bin/env bash
# The installed besedka-tty on the user's own data: the sample is copied on
# first start and a file the user has is never overwritten, a conversation
# teaches it, a second start keeps what it learned, and without its sample
# it says so clearly.
source "$(dirname "$0")/lib.sh"

talk() { "$INSTALL_BIN/besedka-tty" --user-data --plain --no-idle --seed 1; }
installed_sample="$INSTALL_DATA/besedka/Base"

fresh_home
# A reply list of the user's own, named in other letters than the sample's.
mkdir -p "$WORK/Base"
put_lines x.dat 'Моя реплика.'
cp "$WORK/Base/x.dat" "$E2E_DIR/x-before"

# Started from anywhere: the data folder does not depend on the current one.
cd "$E2E_DIR"
talk </dev/null >"$E2E_DIR/out" 2>&1 || fail "first start: $(cat "$E2E_DIR/out")"
for file in "$installed_sample"/*; do
  name=$(basename "$file")
  [ "$name" = X.Dat ] && continue
  cmp -s "$file" "$WORK/Base/$name" || fail "$name was not copied as installed"
done
[ ! -e "$WORK/Base/X.Dat" ] || fail "the sample's X.Dat was copied beside the user's x.dat"
cmp -s "$E2E_DIR/x-before" "$WORK/Base/x.dat" || fail "the user's x.dat was overwritten"

# A phrase base with its header only and a statement list that holds the
# phrase already: «привет» ends in the fallback reply and becomes a new key.
put_lines Words.Dat 'Фразы'
put_lines W2.Dat 'Понятно.' 'Привет.'
printf 'привет\n' | talk >"$E2E_DIR/out" || fail "conversation: $(cat "$E2E_DIR/out")"
[ "$(head -n1 "$E2E_DIR/out")" = 'Привет.' ] && [ "$(wc -l <"$E2E_DIR/out")" -eq 2 ] ||
  fail "dialogue: $(cat "$E2E_DIR/out")"
[ "$(dump Words.Dat)" = $'Фразы\nПРИВЕТ.^' ] || fail "nothing learned: $(dump Words.Dat)"

# Second start: what it learned is still there, and a farewell writes the log
# into the user's folder.
printf 'пока\n' | talk >"$E2E_DIR/out" || fail "second start: $(cat "$E2E_DIR/out")"
[ "$(dump Words.Dat)" = $'Фразы\nПРИВЕТ.^' ] || fail "phrase base: $(dump Words.Dat)"
[ "$(log_blocks)" -eq 1 ] || fail "no log block: $(dump Log.Brimox)"
cmp -s "$E2E_DIR/x-before" "$WORK/Base/x.dat" || fail "the user's x.dat was changed"

# A program whose installation lacks the sample data.
mkdir -p "$E2E_DIR/moved/bin"
cp "$INSTALL_BIN/besedka-tty" "$E2E_DIR/moved/bin/"
fresh_home
status=0
"$E2E_DIR/moved/bin/besedka-tty" --user-data --plain </dev/null >/dev/null 2>"$E2E_DIR/err" ||
  status=$?
[ "$status" -eq 1 ] || fail "without a sample: status $status, $(cat "$E2E_DIR/err")"
expected="besedka-tty: Cannot open folder $E2E_DIR/moved/share/besedka/Base. (No such file or directory)"
[ "$(cat "$E2E_DIR/err")" = "$expected" ] || fail "without a sample: $(cat "$E2E_DIR/err")"
[ ! -e "$WORK" ] || fail "a data folder was made without a sample"
echo ok
