#!/usr/bin/env bash
# The Windows zip as a user meets it: unpacked into UNPACKED (where the window
# tests then find besedka.exe), it holds what the README promises, every DLL
# a program loads is in it or part of Windows, and a scripted conversation
# run under wine from the unpacked folder talks, learns and writes its log.
# Expects ZIP, UNPACKED, WINE, OBJDUMP, WINDOW (1 when besedka.exe is built)
# and WINEPREFIX in the environment.
set -euo pipefail
: "${ZIP:?}" "${UNPACKED:?}" "${WINE:?}" "${OBJDUMP:?}" "${WINDOW:?}" "${WINEPREFIX:?}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$UNPACKED"
mkdir -p "$UNPACKED"
(cd "$UNPACKED" && cmake -E tar xf "$ZIP")
folder="$UNPACKED/Besedka"
[ -d "$folder" ] || fail "the zip holds no folder Besedka"

expected=(besedka-tty.exe besedka-base.exe README.txt LICENSE.txt
          Base/Words.Dat Base/W1.Dat Base/W2.Dat Base/X.Dat Base/Povtor.Dat
          Base/BigString.Dat Base/Pause.Dat Base/Log.Brimox)
if [ "$WINDOW" = 1 ]; then
  expected+=(besedka.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll)
fi
for file in "${expected[@]}"; do
  [ -f "$folder/$file" ] || fail "the zip lacks $file"
done
# Notepad's form: a byte-order mark and CR LF line ends.
head -c 3 "$folder/README.txt" | cmp -s - <(printf '\xef\xbb\xbf') || fail "README.txt has no BOM"
grep -q $'\r$' "$folder/README.txt" || fail "README.txt has no CR LF line ends"

# Every DLL imported by a program or a DLL of the folder: beside the program,
# or in Windows itself (system32, or an API set Windows resolves).
system32="$WINEPREFIX/drive_c/windows/system32"
missing=()
while IFS= read -r -d '' binary; do
  while read -r dll; do
    lower=${dll,,}
    [[ $lower == api-ms-win-* || $lower == ext-ms-* ]] && continue
    if ! find "$folder" -maxdepth 1 -iname "$dll" | grep -q . &&
       ! find "$system32" -maxdepth 1 -iname "$dll" | grep -q .; then
      missing+=("${binary#"$folder"/} needs $dll")
    fi
  done < <("$OBJDUMP" -p "$binary" | awk '/DLL Name:/ {print $3}')
done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ ${#missing[@]} -eq 0 ] || fail "DLLs missing: ${missing[*]}"

# A conversation from the unpacked folder, on its own Base.
cd "$folder"
cp Base/Words.Dat "$UNPACKED/Words.before"
out=$(printf 'привет\nзяблики щебечут над рекой\nпока\n' |
      "$WINE" besedka-tty.exe --plain --no-idle --seed 3)
lines=$(printf '%s\n' "$out" | wc -l)
[ "$lines" -eq 6 ] || fail "expected six dialogue lines, got: $out"
[ "$(printf '%s\n' "$out" | head -n 1)" = "Привет." ] || fail "first line: $out"
cmp -s Base/Words.Dat "$UNPACKED/Words.before" && fail "nothing was learned"
log=$("$WINE" besedka-base.exe dump 'Base\Log.Brimox')
[ "$(grep -c '^=====================================================$' <<<"$log")" -eq 1 ] ||
  fail "the log holds no single block: $log"
grep -q '^USER:     Зяблики щебечут над рекой\.$' <<<"$log" || fail "the log lacks the phrase: $log"
echo "ok: $(find "$folder" -type f | wc -l) files, $(du -sk "$ZIP" | cut -f1) KB zipped"
