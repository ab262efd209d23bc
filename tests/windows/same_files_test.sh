#!/usr/bin/env bash
# The same scripted conversation, once with the Linux besedka-tty and once
# with besedka-tty.exe under wine, each on its own copy of the sample base,
# leaves byte-identical data files. The log differs only in its date line,
# which follows each system's regional settings.
# Expects TTY_LINUX, TTY_WINDOWS, WINE and SAMPLE_BASE in the environment.
set -euo pipefail
: "${TTY_LINUX:?}" "${TTY_WINDOWS:?}" "${WINE:?}" "${SAMPLE_BASE:?}"

work=$(mktemp -d "${TMPDIR:-/tmp}/besedka-same-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Greetings the base knows, phrases it does not (so it learns them: the
# answer lists, new keys and answers to keys all change), a repetition, an
# undo, and the exit that writes the log.
cat >"$work/script" <<'SCRIPT'
привет
как дела?
у меня сегодня выходной
зяблики щебечут над рекой
а у тебя?
зяблики щебечут над рекой
/undo
мой кот любит спать на подоконнике
ты любишь чай или кофе?
я люблю зелёный чай
/exit
SCRIPT

mkdir "$work/l" "$work/w"
cp -r "$SAMPLE_BASE" "$work/l/Base"
cp -r "$SAMPLE_BASE" "$work/w/Base"
(cd "$work/l" && "$TTY_LINUX" --plain --no-idle --seed 1 <"$work/script" >"$work/l.out")
(cd "$work/w" && "$WINE" "$TTY_WINDOWS" --plain --no-idle --seed 1 <"$work/script" >"$work/w.out")

status=0
if ! cmp "$work/l.out" "$work/w.out"; then
  echo "FAIL: the dialogues differ" >&2
  diff "$work/l.out" "$work/w.out" >&2 || true
  status=1
fi

# The date line, "Дата - <date>   |   Время -<time>", as RTF escapes.
date_line="s/c4.'e0.'f2.'e0.'20- .*/(date line)/"
changed=0
for file in "$work/l/Base/"*; do
  name=$(basename "$file")
  cmp -s "$file" "$SAMPLE_BASE/$name" || changed=$((changed + 1))
  if [ "$name" = Log.Brimox ]; then
    if ! cmp -s <(sed "$date_line" "$file") <(sed "$date_line" "$work/w/Base/$name"); then
      echo "FAIL: $name differs beyond its date line" >&2
      status=1
    fi
  elif ! cmp "$file" "$work/w/Base/$name"; then
    echo "FAIL: $name differs" >&2
    status=1
  fi
done
# The phrase base, an answer list and the log at least: the run must learn.
if [ "$changed" -lt 3 ]; then
  echo "FAIL: only $changed data files changed; the script no longer makes the program learn" >&2
  status=1
fi
[ "$status" -ne 0 ] || echo "same data files: $(ls "$work/l/Base" | wc -l) compared, $changed written"
exit "$status"
