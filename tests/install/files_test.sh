#!/usr/bin/env bash
# The installed files: --help and --version of each program without a display
# or a Base, the desktop entry and metainfo through their validators, the
# icon in the sizes its folders promise, readable manual pages, and the sample
# data as shipped.
source "$(dirname "$0")/lib.sh"

fresh_home
mkdir "$E2E_DIR/empty"
cd "$E2E_DIR/empty"
for program in besedka besedka-tty besedka-base; do
  [ -x "$INSTALL_BIN/$program" ] || continue
  for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$INSTALL_BIN/$program" "$option") ||
      fail "$program $option failed"
    case $option in
      --help) expected="Usage: $program" ;;
      --version) expected="$program $VERSION" ;;
    esac
    [[ "$out" == "$expected"* ]] || fail "$program $option printed: $out"
  done
  [ -z "$(ls -A .)" ] && [ -z "$(ls -A "$HOME")" ] ||
    fail "$program $option left files: $(ls -AR . "$HOME")"

  page="$INSTALL_MAN/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

id=$APP_ID
desktop-file-validate "$INSTALL_DATA/applications/$id.desktop" >"$E2E_DIR/validate" 2>&1 ||
  fail "desktop entry: $(cat "$E2E_DIR/validate")"
[ ! -s "$E2E_DIR/validate" ] || fail "desktop entry: $(cat "$E2E_DIR/validate")"
appstreamcli validate --no-net "$INSTALL_DATA/metainfo/$id.metainfo.xml" >"$E2E_DIR/validate" 2>&1 ||
  fail "metainfo: $(cat "$E2E_DIR/validate")"

icon=$(sed -n 's/^Icon=//p' "$INSTALL_DATA/applications/$id.desktop")
[ -f "$INSTALL_DATA/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
sizes=0
for png in "$INSTALL_DATA"/icons/hicolor/*x*/apps/"$icon".png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png")" = "$folder" ] || fail "$png is not $folder"
  sizes=$((sizes + 1))
done
[ "$sizes" -ge 4 ] || fail "the icon comes in $sizes sizes only"

diff -r "$SAMPLE_BASE" "$INSTALL_DATA/besedka/Base" || fail "the installed sample differs"
writable=$(find "$INSTALL_DATA/besedka/Base" -type f -perm /022)
[ -z "$writable" ] || fail "sample files writable by others: $writable"
echo ok
